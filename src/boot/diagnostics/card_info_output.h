// A developer tool: renders every card of the Cards table with the game's own card view, and saves each picture as a
// PNG named after the card's ID. It sits in a tool scene beside a card view and a camera that renders it into
// `texture`, and starts the game's services itself, since that scene skips the normal start-up.
//
//   "导出" exports every card; "中断" stops after the current one.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine {
class RenderTexture;
}

namespace Table {
class CardsDefine;
}

namespace ZR {

class CardInfoOutPut : public Component {
public:
    /// What the camera renders the card view into.
    AUTHORED Ref<engine::RenderTexture> texture;
    /// The card view that the scripts' common-card control draws into.
    AUTHORED Ref<SceneObject> commonCard;

    /// The index of the next card to export among the Cards table's rows.
    int32_t curIndex = 0;
    Ref<Table::CardsDefine> zrcard;

    /// "F://IMG/" on Windows, where the tool was first used; elsewhere "IMG/" in the persistent data folder.
    static std::string OutputFolder();

    void StartOutput();
    /// Exports the card at `curIndex`, and then the next ones.
    void OutPut();
    void ShowCard(int32_t typeID, int32_t uID);
    /// Writes the texture's picture to the card's file.
    void Save(Ref<engine::RenderTexture> renderTexture, Ref<Table::CardsDefine> card);

    void OnEnable() override;
    void OnGui() override;

private:
    Routine Prepare();
    Routine SaveAndGoOn();
};

}  // namespace ZR
