/*
 * Runs the battle panel against a booted script world: each test fires a game event or calls the
 * panel, then compares what the scripts heard, as one string, with the expected calls in their
 * order. Events pass from the service to the panel, which reads the players and the battle record
 * from the shared data manager. Reading the heard calls also empties them, so each check covers
 * just what came since the last one. Some tests change state beyond the panel, such as the current
 * battle record, the battle timers or the test's own scope, and restore it before they end.
 */
#include "battle/hud/panel/ui_battle.h"

#include <regex>

#include <gmock/gmock.h>

#include "battle/acts/act_events.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/hud/panel/ui_touch_forward.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/camera_events.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/slot_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "support/game/script_fixture.h"

namespace ZR {
namespace {

using QVClient::TimingMgr;
using QVClient::Battle::BattleDataManager;
using QVClient::Battle::BattlePlayerData;
using QVClient::Battle::BattlePosPointer;
using QVClient::Battle::EventBattleHPChange;
using QVClient::Battle::QVBattleData;
using QVClient::Scope::GameEventService;

/// Keeps the last table that the host fired, to read its fields.
constexpr const char* kKeepingParams = R"lua(
    local fire = Eventer.CSFireEvent
    function Eventer.CSFireEvent(name, params)
        if params then lastParams = params end
        fire(name, params)
    end
)lua";

// Every test gets a freshly booted script world and one panel on its own root object. The panel is
// driven through events, so its fields stay unset unless a test fills them in.
class UIBattleTest : public testing_support::ScriptFixture {
protected:
    /// What the scripts heard, with tables by kind alone.
    static std::string HeardPlainly() { return std::regex_replace(Heard(), std::regex("table: 0x[0-9a-f]+"), "table"); }

    // The scripts are booted before the panel is made, so whatever the panel says while it comes
    // alive already has a listener. The script text that keeps the last table is appended to the
    // hearing one because it wraps the fire function found at that moment.
    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript({{"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"}},
                   std::string(kHearingEventer) + kKeepingParams);
        panelRoot = engine::SceneObject::Create("UIPanelBattle");
        panel = panelRoot->AddComponent<UIBattle>();
    }

    Ref<BattlePlayerData> Own() { return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(1); }

    /// A child of the panel, with the touch layer's component when asked.
    Ref<SceneObject> Child(const char* name) {
        Ref<SceneObject> child = engine::SceneObject::Create(name);
        // Children keep the order in which they are made, and the sibling test relies on that
        // order.
        child->GetTransform()->SetParent(panelRoot->GetTransform());
        return child;
    }

    Ref<SceneObject> panelRoot;
    Ref<UIBattle> panel;
};

// The glow is told as 1 or 0 in the first argument. It needs a count of zero together with a hero
// skill that is out of reach, either cooling down or already used.
TEST_F(UIBattleTest, StartButtonGlowsOnlyWhenNeitherCardsNorTheHeroSkillAreLeft) {
    struct Case {
        int32_t count;
        int32_t coolDown;
        bool used;
        const char* heard;
    };
    // The second and third rows each block the skill in one way, and either is enough for the
    // glow. The last row blocks it in both ways, yet three cards left still keep the glow off.
    const Case cases[] = {
        {0, 0, false, "Battle_SetStartBtnEffectState(0,0,0,0)"},
        {0, 2, false, "Battle_SetStartBtnEffectState(1,0,0,0)"},
        {0, 0, true, "Battle_SetStartBtnEffectState(1,0,0,0)"},
        {3, 2, true, "Battle_SetStartBtnEffectState(0,0,0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        // The event carries the card count alone. The skill's state is read from the player data
        // when the event arrives, so it has to be set first.
        Own()->HeroSkillColdDown = c.coolDown;
        Own()->usedSkill = c.used;
        GameEventService::Fire(EventUIBattleSelStartBtnShine{.count = c.count});
        EXPECT_EQ(Heard(), c.heard);
    }
}

// The flash needs three things at once: a loss, side 1, and the hero's index 100. Each row after
// the first breaks exactly one of them.
TEST_F(UIBattleTest, RedFlashOnlyWhenTheOwnHeroLosesLife) {
    using E_TYPE = EventBattleHPChange::E_TYPE;
    struct Case {
        E_TYPE type;
        BattlePosPointer pointer;
        bool flash;
    };
    const Case cases[] = {
        {E_TYPE::SUB, BattlePosPointer(1, 100), true},
        {E_TYPE::SUB, BattlePosPointer(2, 100), false},
        {E_TYPE::SUB, BattlePosPointer(1, 3), false},
        {E_TYPE::ADD, BattlePosPointer(1, 100), false},
    };
    for (const Case& c : cases) {
        // The first and last rows share a pointer and so show the same trace number; they differ
        // in the change type alone.
        SCOPED_TRACE(c.pointer.Index() + 10 * c.pointer.ClientSide());
        EventBattleHPChange evt;
        evt.hpChangeValue = 2;
        evt.changeType = c.type;
        evt.posPointer = c.pointer;
        GameEventService::Fire(evt);
        EXPECT_EQ(Heard(), c.flash ? "ShowHongping{Once}" : "");
    }
}

// The layer must lie over the rest of the panel but under the hero skill and the base info, which
// should stay touchable. The skill starts under a different parent, so the test also shows that it
// is brought into the panel.
TEST_F(UIBattleTest, TouchLayerSwitchesAndSitsBelowTheOwnHeroSkillAndBaseInfo) {
    const Ref<SceneObject> other = Child("Other");
    const Ref<SceneObject> layer = Child("TouchForward");
    panel->uiTouchForward = layer->AddComponent<UITouchForward>();
    const Ref<SceneObject> skillParent = engine::SceneObject::Create("SkillHolder");
    const Ref<SceneObject> skill = engine::SceneObject::Create("HeroSkill");
    skill->GetTransform()->SetParent(skillParent->GetTransform());
    const Ref<SceneObject> info = Child("BaseInfo");
    const Ref<SceneObject> later = Child("Later");
    panel->myHeroSkillTrans = skill->GetTransform();
    panel->myBaseInfoTrans = info->GetTransform();

    GameEventService::Fire(EventUIBattleSwitchTouchForward{.active = false});
    EXPECT_FALSE(layer->IsActive());
    GameEventService::Fire(EventUIBattleSwitchTouchForward{.active = true});
    EXPECT_TRUE(layer->IsActive());

    GameEventService::Fire(EventUIBattleSwitchTouchForwardSibling{.isFirst = true});
    EXPECT_EQ(panelRoot->GetTransform()->Child(0), layer->GetTransform());

    GameEventService::Fire(EventUIBattleSwitchTouchForwardSibling{.isFirst = false});
    const Ref<Transform> root = panelRoot->GetTransform();
    // Four children were made under the panel, and the skill moved over from its holder makes
    // five. The order goes from TouchForward, Other, BaseInfo, Later to Other, Later,
    // TouchForward, HeroSkill, BaseInfo. The count is asserted because the lines below index up to
    // 4.
    ASSERT_EQ(root->ChildCount(), 5);
    EXPECT_EQ(root->Child(0), other->GetTransform());
    EXPECT_EQ(root->Child(1), later->GetTransform());
    EXPECT_EQ(root->Child(2), layer->GetTransform());
    EXPECT_EQ(root->Child(3), skill->GetTransform());
    EXPECT_EQ(root->Child(4), info->GetTransform());
}

TEST_F(UIBattleTest, ManaSpentReachesTheScriptsAndLeavesTheRest) {
    const Ref<BattlePlayerData> own = Own();
    own->SelectHero(1);
    own->SetMaxSp(10);
    own->SetCurSp(6, 1);  // six, and one more that lasts the round
    // Six plus the one extra point make 7, and the cost of 2 leaves 5. The same 5 reaches the
    // scripts in the mana display, next to the maximum of 10.
    GameEventService::Fire(EventUIBattleSubSP{.player = own, .cost = 2});
    EXPECT_EQ(own->CurTotalSP(), 5);
    EXPECT_EQ(Heard(), "Battle_UseManaEffect(2,1,0,0) SelPlayerSP(1,0,0,0) Battle_UpdateManaShow(1,5,0,10)");
}

// Firing the event ends the countdown and the glow at once, while the result panel comes only
// after the timers have run. A draw shares the guide event of a defeat, but its own result type
// still reaches the panel.
TEST_F(UIBattleTest, TheResultOpensOneBattleStepLaterWithItsGuideEvent) {
    using Result = QVBattleData::E_BATTLERESULT;
    // The timers have to be started before the event is fired, since the opening of the result is
    // delayed through them.
    TimingMgr::Ins()->InitOnBattleStart();
    const Ref<QVBattleData> record = QVClient::MemObjPool<QVBattleData>::GetObj();
    record->SaveBattleTokenInfo("battle", "room", QVClient::BattleType::ARENA, false);
    BattleDataManager::Ins()->SetBattleData(record);
    struct Case {
        Result result;
        const char* opened;
    };
    const Case cases[] = {
        {Result::Win, "UIOpenLegacyPanel{UIPanelBattleResult,table} Guide_BattleWin"},
        {Result::Lose, "UIOpenLegacyPanel{UIPanelBattleResult,table} Guide_BattleLose"},
        {Result::Draw, "UIOpenLegacyPanel{UIPanelBattleResult,table} Guide_BattleLose"},
        {Result::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        record->SyncBattleResult(c.result, 0);
        GameEventService::Fire(EventUIBattleShowBattleResult{});
        // This is checked before any frame has run, which proves that the panel is not opened
        // straight away.
        EXPECT_EQ(Heard(), "Battle_EmbattleCountDownEnd(1,0,0,0) Battle_SetStartBtnEffectState(0,0,0,0)");

        for (int frame = 0; frame < 2; ++frame) {
            Step();
            TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
        }
        // The address of a Lua table differs from run to run, so it is cut down to the bare word
        // before comparing.
        EXPECT_EQ(HeardPlainly(), c.opened);
        if (c.result == Result::None) {
            // With no result nothing is opened, only an error is logged. The table checks are
            // skipped because lastParams would still hold the table of the draw before it.
            EXPECT_TRUE(TakeError("BattleResult is None!!!"));
            continue;
        }
        // The guide event comes after the panel's but brings no table, so lastParams still belongs
        // to the panel. Lua counts from 1: entry 1 is the panel's name and entry 2 its data.
        EXPECT_EQ(Lua<int>("return lastParams[2].battleType"), 2);
        EXPECT_EQ(Lua<int>("return lastParams[2].battleResultType"), static_cast<int>(c.result));
    }
    // The manager lets go of the record before it returns to the pool; otherwise it would point at
    // an object that may be handed out again.
    BattleDataManager::Ins()->SetBattleData(nullptr);
    record->ReturnToPool();
    TimingMgr::Ins()->UnInitOnBattleEnd();
}

TEST_F(UIBattleTest, AnUndoneDeploymentRefreshesTheOwnSide) {
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    ASSERT_TRUE(record);
    int hpUpdates = 0;
    // The listener holds a reference to a local counter, so the scope is cleared before the test
    // returns. Only updates for side 1 with the life flag set are counted.
    QVClient::Scope::QVScope::Create("globe.test")
        ->Listen<QVClient::Battle::PlayerHPManaUpdateEvent>(
            [&](QVClient::Battle::PlayerHPManaUpdateEvent& evt) { hpUpdates += evt.BattleSide == 1 && evt.selHP; });
    GameEventService::Fire(QVClient::Battle::BattleEventReturnActionFinish{});
    // The text is kept in a variable because a second read would come back empty.
    const std::string heard = Heard();
    QVClient::Scope::QVScope::Clear("globe.test");
    // The return button goes out with the last deployment, before the mana effect and the own infos.
    const auto at = [&](std::string_view what) { return heard.find(what); };
    // Presence is asserted before order: a failed find gives npos, the largest size, which would
    // pass as "later" in the comparisons below.
    ASSERT_NE(at("Battle_SetReturnBtnState(0,0,0,0)"), std::string::npos) << heard;
    ASSERT_NE(at("Battle_UseManaEffect(0,0,0,0)"), std::string::npos) << heard;
    ASSERT_NE(at("PlayerDeckUpdateEvent(1,1,1,0)"), std::string::npos) << heard;
    ASSERT_NE(at("SelPlayerSP(1,0,0,0)"), std::string::npos) << heard;
    EXPECT_LT(at("Battle_SetReturnBtnState"), at("Battle_UseManaEffect"));
    EXPECT_LT(at("Battle_UseManaEffect"), at("PlayerDeckUpdateEvent"));
    EXPECT_LT(at("PlayerDeckUpdateEvent"), at("SelPlayerSP"));
    EXPECT_EQ(hpUpdates, 1);
}

TEST_F(UIBattleTest, AGoneSpellGoesToItsSidesGraveyard) {
    const Ref<QVClient::Battle::ZRCard> spell = QVClient::MemObjPool<QVClient::Battle::ZRCard>::GetObj();
    GameEventService::Fire(
        QVClient::Battle::BattleEventMagicCardDead{.pointer = BattlePosPointer(2, 1), .card = spell});
    const std::vector<Ref<QVClient::Battle::ZRCard>>& grave =
        BattleDataManager::Ins()->GetBattlePlayerDataByCamp(2)->GetGraveCards();
    // The size is asserted first because front() on an empty vector is undefined.
    ASSERT_EQ(grave.size(), 1u);
    EXPECT_EQ(grave.front(), spell);
    EXPECT_THAT(Heard(), testing::EndsWith("PlayerDeckUpdateEvent(2,0,1,0)"));

    // A side without a player is left alone.
    GameEventService::Fire(
        QVClient::Battle::BattleEventMagicCardDead{.pointer = BattlePosPointer(3, 1), .card = spell});
    EXPECT_TRUE(TakeError("GetBattlePlayerDataByCamp Failed!! Camp Is : 3"));
    EXPECT_EQ(Heard(), "");
}

// Each player's deck update comes before that player's mana, and side 1 is finished before side 2
// begins.
TEST_F(UIBattleTest, ARefreshUpdatesEveryPlayerInCampOrder) {
    GameEventService::Fire(EventUIBattleSel{});
    const std::string heard = Heard();
    const size_t own = heard.find("PlayerDeckUpdateEvent(1,1,1,0)");
    const size_t enemy = heard.find("PlayerDeckUpdateEvent(2,1,1,0)");
    ASSERT_NE(own, std::string::npos) << heard;
    ASSERT_NE(enemy, std::string::npos) << heard;
    EXPECT_LT(own, heard.find("SelPlayerSP(1,0,0,0)"));
    EXPECT_LT(heard.find("SelPlayerSP(1,0,0,0)"), enemy);
    EXPECT_LT(enemy, heard.find("SelPlayerSP(2,0,0,0)"));
}

TEST_F(UIBattleTest, BeforeABattleTheSceneTakesTheFansAndTheCameraComesOn) {
    std::string bus;
    // Both listeners append to one string, so the order between two different events can be
    // checked too.
    QVClient::Scope::QVScope::Create("globe.test")
        ->Listen<QVClient::Battle::BattleEventSwitchBattleCamera>(
            [&](QVClient::Battle::BattleEventSwitchBattleCamera& evt) { bus += evt.open ? "camera " : "nocamera "; });
    QVClient::Scope::QVScope::Create("globe.test")
        ->Listen<QVClient::BattleEventHandCardHeroCardClear>(
            [&](QVClient::BattleEventHandCardHeroCardClear&) { bus += "clear "; });
    const Ref<QVClient::UIHandCardList> own = Child("OwnHand")->AddComponent<QVClient::UIHandCardList>();
    const Ref<QVClient::UIHandCardList> enemy = Child("EnemyHand")->AddComponent<QVClient::UIHandCardList>();
    // The position in this list decides the camp: the first fan is cached for camp 1, the second
    // for camp 2.
    panel->handCardListCache = {own, enemy};
    panel->InitBeforeBattle();
    QVClient::Scope::QVScope::Clear("globe.test");
    const Ref<QVClient::Battle::GoCacheMgr> cache = QVClient::Battle::GoCacheMgr::Ins();
    EXPECT_EQ(cache->GetHandCardList(1), own);
    EXPECT_EQ(cache->GetHandCardList(2), enemy);
    EXPECT_EQ(bus, "camera clear ");
    EXPECT_NE(Heard().find("UIPanelBlackScreen"), std::string::npos);

    // A panel that goes takes its fans out of the cache.
    panelRoot->Destroy();
    // The cache is read only after a frame has run, which gives the destruction time to be carried
    // out.
    Step();
    EXPECT_FALSE(cache->GetHandCardList(1));
}

// Listening follows the active state of the object. The single call heard at the end shows that
// the event missed while disabled is not made up for, and that enabling again does not listen
// twice.
TEST_F(UIBattleTest, ADisabledPanelHearsNothing) {
    panelRoot->SetActive(false);
    GameEventService::Fire(EventUIBattleSelStartBtnShine{.count = 1});
    EXPECT_EQ(Heard(), "");
    panelRoot->SetActive(true);
    GameEventService::Fire(EventUIBattleSelStartBtnShine{.count = 1});
    EXPECT_EQ(Heard(), "Battle_SetStartBtnEffectState(0,0,0,0)");
}

}  // namespace
}  // namespace ZR
