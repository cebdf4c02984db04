// Shows a card's battle model outside a battle: idle on a face-down card base, with both entity ids for the scripts.
//
//   QVModelShowManager::Ins()->ShowModel(cardId);   // returns at once; the loading runs as a routine
//
// A spell card shows nothing. Each call runs on its own, and the scripts own the entities that it makes.

#pragma once

#include "core/runtime/singleton.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"

namespace Table {
class CardsDefine;
}
namespace ZR {
class UIModelShow;
}
namespace QVClient::Battle {
class Entity;
}

class QVModelShowManager : public QVClient::QVSingleton<QVModelShowManager> {
public:
    void Init() override;
    void UnInit() override;

    void ShowModel(int32_t cardId);
    engine::Routine DoShowModel(int32_t cardId);

    engine::Vec3 defaultPos{0, 0, 0};
    engine::Quat defaultRot = engine::Quat::FromEuler(0, 0, 0);
    engine::Vec3 defaultScale{24, 24, 24};
    /// Nothing sets or reads them: the scripts hold the shown entities by id.
    engine::Ref<QVClient::Battle::Entity> curEntity;
    engine::Ref<QVClient::Battle::Entity> koupaiEntity;
    /// Not set by the viewer; the scripts own what it shows.
    engine::Ref<Table::CardsDefine> card;
    engine::Weak<ZR::UIModelShow> uiModelShow;
};
