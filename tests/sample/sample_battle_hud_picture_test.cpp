// The battle's head-up display over the sample's board as a player sees it at 1136 x 640: a damage, a heal and a
// status tip over units, a flat number tip, the own hero's talk bubble, both heroes' life and a giant's bar. The
// picture is saved beside the build's others.

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/widgets/battle_hud_boss_info.h"
#include "battle/hud/widgets/battle_hud_hero_hp.h"
#include "battle/hud/widgets/battle_hud_ui_2d_tip.h"
#include "battle/hud/widgets/battle_hud_ui_talk_bubble.h"
#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/render/bitmap.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/world_text.h"
#include "engine/ui/graphics/label.h"
#include "sample_packs.h"
#include "support/engine/render_fixture.h"

namespace ZR {
namespace {

using namespace engine;
using namespace QVClient::Battle;
using Framework::AssetManager, QVClient::QVAssetMgr, QVClient::TimingMgr, QVClient::ActionSeqBuilder;
using QVClient::MemObjPool;
using Change = EventBattleHPChange::E_TYPE;

// Puts a battle together by hand and raises the display's events on it, without playing a round.
// The fixture starts the battle's singletons, and the test loads the board, preloads the widgets,
// places the figures, gives the heroes life and only then fires the events. The checks cover what
// can be counted, such as loaded widgets and the life text; how legible it all is has to be judged
// from the saved picture. Waiting goes through Frames(), because a plain Step() does not move the
// battle's own clocks.
constexpr int32_t kWidth = 1136, kHeight = 640;
// Battle time per rendered frame: 20 frames are two thirds of a second, 12 frames 0.4 seconds.
constexpr float kStep = 1.0f / 30;
constexpr uint32_t kNoId = GlobalDataDefine::INVALID_ID;

class SampleBattleHudPictureTest : public testing_support::RenderFixture {
protected:
    SampleBattleHudPictureTest() : RenderFixture(kWidth, kHeight) {
        OpenPacks();
        StartSampleUi();
        TimingMgr::Ins()->InitOnBattleStart();
        ActionSequenceService::Ins()->Init();
        // The battle data is in place before the display starts, and the destructor clears it only
        // after the managers have ended.
        BattleDataManager::Ins()->SetBattleData(MemObjPool<QVBattleData>::GetObj());
        BattleHUDManager::Ins()->InitOnBattleStart();
    }
    ~SampleBattleHudPictureTest() override {
        BattleHUDManager::Ins()->UnInitOnBattleEnd();
        EntityManager::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInit();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        // The data manager is a singleton that outlives the fixture, so the battle is taken out of
        // it for the next test.
        BattleDataManager::Ins()->SetBattleData(nullptr);
        ClosePacks();
    }

    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            Step();
            // Sequences move on before the timers in each frame, and both get the same fixed step,
            // so a run does not depend on the machine's speed.
            ActionSequenceService::Ins()->Update(kStep);
            TimingMgr::Ins()->Update(kStep);
        }
    }

    // Null if the builder, the entity or the anchor cannot be had; the test asserts its figures at
    // once. The board position and the world position are set separately, and both before the idle
    // sequence starts.
    Ref<Entity> Place(const std::string& builderPath, int32_t side, int32_t index) {
        const auto builder = QVAssetMgr::Load<ActionSeqBuilder>(builderPath);
        if (!builder) return nullptr;
        const Ref<Entity> entity = EntityManager::Ins()->CreateEntity(builder, kNoId, kNoId, nullptr);
        const Ref<Transform> anchor = GoCacheMgr::Ins()->GetSlotCharInitTrans(side, index);
        if (!entity || !anchor) return nullptr;
        entity->SetBattlePos(side, index);
        entity->InitPosition(anchor->Position(), anchor->Rotation());
        entity->StartBattleSequnce(ActionSeqBuilder::E_SEQTAG::IDLE, 1, false, ActionSeqBuilder::E_SEQTAG::MAX);
        return entity;
    }

    static void Hero(int32_t side, int32_t life, int32_t hurt) {
        const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        // The side's number also picks the hero: side 1 selects 1, side 2 selects 2.
        player->SelectHero(side);
        player->SetMaxHP(life);
        // Life is given as a maximum and a loss: Hero(2, 30, 7) leaves 30 - 7 = 23.
        player->SetCurHP(life - hurt);
        player->SetMaxSp(10);
        player->SetCurSp(6, 0);
    }
};

TEST_F(SampleBattleHudPictureTest, TipsBubblesAndLifeAreLegibleOverTheBoard) {
    AssetManager::LoadSingleScene("Peatfield");
    Frames(3);
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    data->BattleData()->SaveBattleTokenInfo("b", "r", QVClient::BattleType::None, false);
    data->InitBattleField();
    const Ref<BattleHUDManager> hud = BattleHUDManager::Ins();
    const RoutineHandle preloading = TimingMgr::RunBattleFiber(hud->CoPreLoadRes());
    // Preloading spreads over frames and moves only while the timers are updated. The limit of 120
    // frames, 4 seconds of battle time, keeps a stuck load from hanging the test; the assertion
    // below then tells it from a finished one.
    for (int i = 0; i < 120 && preloading.IsRunning(); ++i) Frames(1);
    ASSERT_FALSE(preloading.IsRunning());
    ASSERT_TRUE(hud->HUDRoot() && hud->HUD2DRoot());
    // The other pools' widgets may not all be in the sample yet; ours must be.
    for (const std::string& error : TakeErrors()) {
        // Matched by parts of the widget names. An error with none of these names is let through,
        // so a widget added to the picture needs its name added here.
        const bool ours = error.find("HUDTip") != std::string::npos || error.find("TalkBubble") != std::string::npos ||
                          error.find("Root_HeroHP") != std::string::npos ||
                          error.find("Root_BossUI") != std::string::npos || error.find("UIRoot") != std::string::npos;
        EXPECT_FALSE(ours) << error;
    }

    const Ref<Entity> hound = Place("Builder/BogHound", 1, 1);
    const Ref<Entity> heron = Place("Builder/SaltHeron", 1, 2);
    const Ref<Entity> wren = Place("Builder/Wren", 1, 100);
    const Ref<Entity> foe = Place("Builder/BogHound", 2, 1);
    const Ref<Entity> tamsin = Place("Builder/Tamsin", 2, 100);
    ASSERT_TRUE(hound && heron && wren && foe && tamsin);
    Hero(1, 30, 0);
    Hero(2, 30, 7);
    BattleAPI::FireEventShowPlayerHP(1);
    BattleAPI::FireEventShowPlayerHP(2);
    // The life widgets are asked for only after their events, and asserted because they are
    // dereferenced below.
    ASSERT_TRUE(hud->GetHUDHeroHpBySide(1) && hud->GetHUDHeroHpBySide(2));
    hud->GetHUDHeroHpBySide(1)->SubMana(0);
    // The enemy's giant, at its place, stronger than its card.
    const Ref<Entity> giant = Place("Builder/SaltHeron", 2, data->GIANT_NODE_INDEX);
    ASSERT_TRUE(giant);
    const Ref<ZRCard> giantCard = MemObjPool<ZRCard>::GetObj();
    giantCard->InitCard(1006);
    // Set after InitCard(), so that the bar shows these values and not the row's: an attack of 9,
    // and a life 2 below the maximum.
    giantCard->AP = 9;
    giantCard->SetHP(giantCard->MAXHP() - 2);
    data->RegisterZRCard(giant->EntityId(), giantCard);
    BattlePosPointer giantNode(2, data->GIANT_NODE_INDEX);
    // With the card registered under the entity's id and the entity in its slot, the giant can be
    // reached from its place. Both links are made before the event that shows the bar.
    data->BattleFullField()->GetSlot(giantNode)->SetMainEntity(giant);
    BattleAPI::FireEventBossVisible(2, true);
    Frames(20);

    BattleAPI::FireEventShowNumHUDTip(foe->EntityId(), Change::SUB, 3);
    BattleAPI::FireEventShowNumHUDTip(hound->EntityId(), Change::ADD, 2);
    BattleAPI::FireEventShowLosingTarget(heron->EntityId());
    // Measured from the flat root's own position, so the tip keeps its place on the screen
    // wherever that root stands.
    const Vec3 corner = hud->HUD2DRoot()->GetTransform()->Position() + Vec3(420, -200, 0);
    BattleAPI::FireEventShowNum2DHUDTip(corner, Change::ADD, 2, "Deck ");
    Ref<BattleHUDUITalkBubble> bubble;
    EXPECT_GT(hud->StartTalkBubble(1, wren, bubble), 0);
    // 0.4 seconds after the events, so the tips and the bubble are caught while they are on show.
    Frames(12);

    EXPECT_EQ(hud->GetHUDHeroHpBySide(2)->hpText->text, "23");
    SavePicture("sample_battle_hud");
    // The bubble was lent through the out parameter above; it goes back with the same speaker,
    // after the picture is taken.
    hud->ReturnTalkBubble(bubble, wren);
}

}  // namespace
}  // namespace ZR
