// A deployment board for a card dragged over it: a test boot script with one hero, the board scene of both camps, the
// battle field and its input machines set up, and units stood on the own camp's nodes.
//
//   const Ref<Entity> unit = Stand(1);
//   battle->OperationData()->StartPushDetection(BattlePosPointer(1, 1));

#pragma once

#include <string>

#include "battle/flow/formation_node.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "core/runtime/timing_mgr.h"
#include "support/game/board_scene.h"
#include "support/game/script_fixture.h"

namespace testing_support {

class DragBoardFixture : public ScriptFixture {
protected:
    using BattleDataManager = QVClient::Battle::BattleDataManager;
    using BattleFieldsCache = QVClient::Battle::BattleFieldsCache;
    using FormationNode = QVClient::Battle::FormationNode;

    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript({{"Heroes", R"({ ID = 12, Name = "Moorwarden", BattleShowIndex = 900 })"},
                    {"BattleUnit", R"({ ID = 900, BuilderPath = "Hero/Moorwarden" })"},
                    {"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"}},
                   std::string(kHearingEventer) + R"lua(
            Eventer.MapToCSEvent2ID = {
                BattleStartBtnClicked = 5101, BattleReturnBtnClicked = 5102,
                Guide_SetHitFilterFunc = 5001, Guide_SetShowPointerFilterFunc = 5002, Guide_SetPushFilterFunc = 5003,
                Guide_ShowPushArrowFunc = 5004, Guide_BanHandcardExcludeFirst = 5005 }
        )lua");
        QVClient::TimingMgr::Ins()->InitOnBattleStart();
        field = BoardScene();
        battle->BattleData()->SaveBattleTokenInfo("b", "r", QVClient::BattleType::None, false);
        battle->InitBattleField();
        // The player's formation, which a push moves the unit's card in.
        battle->GetBattlePlayerDataByCamp(QVClient::Battle::GlobalDataDefine::BATTLECAMP_ME())->SelectHero(12);
        battle->InitOperationSM();
    }
    void TearDown() override {
        battle->UnInitOperationSM();
        battle->UnInitOnBattleEnd();
        QVClient::Battle::EntityManager::Ins()->UnInitOnBattleEnd();
        QVClient::TimingMgr::Ins()->UnInitOnBattleEnd();
        TakeErrors();
        ScriptFixture::TearDown();
    }

    /// A unit with a card, stood on the own camp's node.
    engine::Ref<QVClient::Battle::Entity> Stand(int32_t node) {
        using namespace QVClient::Battle;
        const engine::Ref<Entity> standing = EntityManager::Ins()->CreateEntity(engine::Make<QVClient::FanBuilder>(),
                                                                                engine::SceneObject::Create("Unit"));
        battle->RegisterZRCard(standing->EntityId(), engine::Make<ZRCard>());
        BattlePosPointer at(1, node);
        battle->BattleFullField()->GetSlot(at)->SetMainEntity(standing);
        return standing;
    }

    /// The own camp's input node.
    engine::Ref<FormationNode> Node(int32_t index) const {
        return field->campCache[0].nodeList[static_cast<size_t>(index)].nodeMB;
    }

    engine::Ref<BattleDataManager> battle = BattleDataManager::Ins();
    engine::Ref<BattleFieldsCache> field;
};

}  // namespace testing_support
