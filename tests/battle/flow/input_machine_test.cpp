#include <string>

#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/formation_node.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_op_sms.h"
#include "battle/flow/qv_battle_op_state_base.h"
#include "battle/flow/qv_battle_op_states.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/ui/events/ui_event.h"
#include "events/game_event_service.h"
#include "lua/lua_event_extesion.h"
#include "support/game/script_fixture.h"
#include "ui/widgets/components/event_touch_blank.h"

namespace QVClient::Battle {
namespace {

using E_MACHINETYPE = QVBattleOpSMBase::E_MACHINETYPE;
using E_STATEENUM = QVBattleOpSMBase::E_STATEENUM;
using E_TRANSITIONEVT = QVBattleOpSMBase::E_TRANSITIONEVT;
using E_STATEOPTYPE = QVBattleOpStateBase::E_STATEOPTYPE;

constexpr int32_t kStartButton = 5101, kReturnButton = 5102;
using ActionType = Protocol::DeployActionSimple::ActionType;

/// An agent that notes, for each round start, whether it timed out and the kinds of the deployment actions sent.
class NotingAgent : public BattleProtoServer {
public:
    void SendRoundStart(bool isTimeout) override {
        std::string note = isTimeout ? "timed out:" : "in time:";
        for (const Ref<BattleDeploymentAction>& action : *BattleDataManager::Ins()->BattleData()->GetPlayerActions())
            note += action->actionType == ActionType::PUSH ? " push" : " put";
        sent.push_back(note);
    }
    std::vector<std::string> sent;
};

class InputMachineTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // Three cards whose pointing skills aim at a unit, at a place, or at either.
        BootScript(
            {{"Cards", R"({ ID = 9, Name = "Marsh Light", Cost = 1, SkillList = { 41 } },
                                 { ID = 10, Name = "Fen Beacon", Cost = 1, SkillList = { 42 } },
                                 { ID = 11, Name = "Mire Call", Cost = 1, SkillList = { 43 } })"},
             {"Skills", R"({ ID = 41, Pointing = 1, EffectTarget = 1 },
                                  { ID = 42, Pointing = 1, EffectTarget = 2 },
                                  { ID = 43, Pointing = 1, EffectTarget = 5 })"},
             {"Targets", R"({ ID = 1, TargetType = 1 }, { ID = 2, TargetType = 2 }, { ID = 5, TargetType = 5 })"},
             // The player's hero, whose builder the voices of a put are looked up in.
             {"Heroes", R"({ ID = 12, Name = "Moorwarden", BattleShowIndex = 900 })"},
             {"BattleUnit", R"({ ID = 900, BuilderPath = "Hero/Moorwarden" })"},
             {"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"}},
            std::string(kHearingEventer) + R"lua(
            Eventer.MapToCSEvent2ID = { BattleStartBtnClicked = 5101, BattleReturnBtnClicked = 5102,
                                        Battle_UpdateAutoFightState = 5103 }
        )lua");
        TimingMgr::Ins()->InitOnBattleStart();
        battle->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME())->SelectHero(12);
        battle->InitOperationSM();
        browsing = battle->CurrentOperationSM();
        Tick();
    }
    void TearDown() override {
        battle->UnInitOperationSM();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        browsing = nullptr;
        ScriptFixture::TearDown();
    }

    /// One logic tick: the current machine's update, then the battle's routines.
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            battle->UpdateCurrentOperationSM(static_cast<float>(kFrameTime));
            Step();
            TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
        }
    }
    [[nodiscard]] testing::AssertionResult TickUntil(const std::function<bool()>& condition, int maxTicks = 20) {
        for (int i = 0; i < maxTicks; ++i) {
            if (condition()) return testing::AssertionSuccess();
            Tick();
        }
        return condition() ? testing::AssertionSuccess() : testing::AssertionFailure() << "not within the ticks";
    }

    Ref<QVOperationData> Data() const { return battle->OperationData(); }
    Ref<QVBattleOpSMBase> Current() const { return battle->CurrentOperationSM(); }
    static int32_t StateOf(const Ref<QVBattleOpSMBase>& machine) { return machine->mWorkingData()->CurStateId(); }
    [[nodiscard]] testing::AssertionResult Reaches(const Ref<QVBattleOpSMBase>& machine, E_STATEENUM state) {
        return TickUntil([&] { return StateOf(machine) == static_cast<int32_t>(state); });
    }
    void Post(E_TRANSITIONEVT evt) { Data()->PostTransitionEvent(evt); }
    /// Whether the scripts heard an event of exactly this name, with or without values, since the last look.
    [[nodiscard]] static testing::AssertionResult HeardOne(std::string_view name) {
        const std::string heard = " " + Heard() + " ";
        for (std::string_view after : {" ", "(", "{"}) {
            if (heard.find(Format(" {0}{1}", name, after)) != std::string::npos) return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "heard only:" << heard;
    }

    /// Makes the deploying machine current, as the deployment phase does.
    void SwitchToDeploying() {
        const RoutineHandle switching = battle->StartOperationSM(E_MACHINETYPE::OPERATIONABLE);
        ASSERT_TRUE(TickUntil([&] { return !switching.IsRunning(); }));
        ASSERT_EQ(Current()->MachineType(), E_MACHINETYPE::OPERATIONABLE);
        Tick();
    }

    Ref<BattleDataManager> battle = BattleDataManager::Ins();
    Ref<QVBattleOpSMBase> browsing;
};

TEST_F(InputMachineTest, BrowsingLiftsACardAndABlankTouchPutsItBack) {
    ASSERT_EQ(StateOf(browsing), static_cast<int32_t>(E_STATEENUM::Normal));
    EXPECT_TRUE(browsing->GetCurrentState()->CurrentProc.IsRunning());

    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(browsing, E_STATEENUM::CardSelecting));
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::NONE);

    Scope::GameEventService::Fire(ZR::EventTouchBlank{});
    ASSERT_TRUE(Reaches(browsing, E_STATEENUM::Normal));
    EXPECT_EQ(browsing->mWorkingData()->LastStateId(), static_cast<int32_t>(E_STATEENUM::CardSelecting));
}

TEST_F(InputMachineTest, BrowsingEndsOnceTheFingerLeavesTheHandAndAnOpponentsCardIsOnlyLookedAt) {
    const auto dragFar = [] {
        HandCardPointerDragEvent drag;
        drag.opEvtData = Make<engine::PointerEvent>();
        drag.opEvtData->dragging = true;
        drag.opEvtData->position = engine::Vec2(900, 40);
        drag.handCardIndex = UIHandCardList::HandCardIndex(0, false, GlobalDataDefine::BATTLECAMP_ME());
        Scope::GameEventService::Fire(drag);
    };
    // Sliding a lifted card of the browsing machine to where no card of the hand lies ends the browsing.
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(browsing, E_STATEENUM::CardSelecting));
    dragFar();
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::CARDSEL_2_NORMAL_FINISHBROWSING);
    ASSERT_TRUE(Reaches(browsing, E_STATEENUM::Normal));

    // The opponent's card is only looked at: a drag means nothing, and a blank touch puts it back.
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_OPPONENT);
    ASSERT_TRUE(Reaches(browsing, E_STATEENUM::CardSelecting_Opponent));
    dragFar();
    Tick(2);
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::NONE);
    EXPECT_EQ(StateOf(browsing), static_cast<int32_t>(E_STATEENUM::CardSelecting_Opponent));
    Scope::GameEventService::Fire(ZR::EventTouchBlank{});
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::CARDSEL_2_NORMAL_OPPONENT);
    ASSERT_TRUE(Reaches(browsing, E_STATEENUM::Normal));
}

TEST_F(InputMachineTest, AnEventWithoutATransitionIsLoggedAndTheStateStays) {
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(browsing, E_STATEENUM::CardSelecting));
    Post(E_TRANSITIONEVT::CARDSEL_2_NORMAL_DROP);  // the browsing machine never drags a card
    ASSERT_TRUE(TickUntil([&] { return TimesLogged("Handle FSM EventFailed!") > 0; }));
    EXPECT_TRUE(TakeError("Handle FSM EventFailed! StateType : 1, EventId : 6"));
    EXPECT_EQ(StateOf(browsing), static_cast<int32_t>(E_STATEENUM::CardSelecting));
}

TEST_F(InputMachineTest, SwitchingToDeployingLeavesBrowsingInertAndListensToTheButtons) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    EXPECT_EQ(Data()->CurStateOpType(), E_STATEOPTYPE::OPERATIONABLE);
    EXPECT_FALSE(Data()->inSwitchSM());
    EXPECT_EQ(StateOf(deploying), static_cast<int32_t>(E_STATEENUM::Normal));
    EXPECT_TRUE(deploying->GetCurrentState()->CurrentProc.IsRunning());
    EXPECT_EQ(StateOf(browsing), static_cast<int32_t>(E_STATEENUM::Normal));
    EXPECT_FALSE(browsing->GetCurrentState()->CurrentProc.IsRunning());

    // The return button counts as a blank touch, which puts a lifted card back.
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::CardSelecting));
    Heard();
    LuaEventExtesion::FireEventFromLua(kReturnButton);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::Normal));
    EXPECT_TRUE(HeardOne("Guide_ReturnCard"));
}

TEST_F(InputMachineTest, ASwitchDropsATransitionThatNormalHasNotHandedOver) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    const RoutineHandle switching = battle->StartOperationSM(E_MACHINETYPE::BROWSING);
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::NONE);
    EXPECT_FALSE(deploying->GetCurrentState()->CurrentProc.IsRunning());
    ASSERT_TRUE(TickUntil([&] { return !switching.IsRunning(); }));
    EXPECT_EQ(StateOf(deploying), static_cast<int32_t>(E_STATEENUM::Normal));
    EXPECT_EQ(Current(), browsing);
    EXPECT_EQ(Data()->CurStateOpType(), E_STATEOPTYPE::BROWSING);
}

TEST_F(InputMachineTest, APutWithoutASlotStillReturnsToNormal) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::CardSelecting));
    Post(E_TRANSITIONEVT::CARDSEL_2_Done_TOUCH);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::CardPutDone));
    // No board stands behind the confirmed pointer here, so nothing can be put.
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::Normal));
    EXPECT_EQ(deploying->mWorkingData()->LastStateId(), static_cast<int32_t>(E_STATEENUM::CardPutDone));
    EXPECT_EQ(Heard().find("Guide_PutCardDataOK"), std::string::npos);
}

TEST_F(InputMachineTest, ADropHandedOverAsTheSwitchBeginsIsLetFinish) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::CardSelecting));

    // The drop's routine hands its event over in the battle step, and the deadline's switch comes before the
    // machine's next update takes it.
    Post(E_TRANSITIONEVT::CARDSEL_2_Done_DROP);
    for (int i = 0;
         i < 4 && deploying->mWorkingData()->EventId() != static_cast<int32_t>(E_TRANSITIONEVT::CARDSEL_2_Done_DROP);
         ++i) {
        Step();
        TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
    }
    ASSERT_EQ(deploying->mWorkingData()->EventId(), static_cast<int32_t>(E_TRANSITIONEVT::CARDSEL_2_Done_DROP));
    Heard();
    const RoutineHandle switching = battle->StartOperationSM(E_MACHINETYPE::BROWSING);
    ASSERT_TRUE(TickUntil([&] { return !switching.IsRunning(); }));
    EXPECT_EQ(Current(), browsing);
    EXPECT_EQ(StateOf(deploying), static_cast<int32_t>(E_STATEENUM::Normal));
    EXPECT_EQ(deploying->mWorkingData()->LastStateId(), static_cast<int32_t>(E_STATEENUM::CardPutDone));
    EXPECT_NE(Heard().find("Battle_SetReturnBtnState(0,0,0,0)"), std::string::npos);
}

TEST_F(InputMachineTest, ATimedOutStartWithholdsOnlyTheAimStillOpen) {
    SwitchToDeploying();
    const Ref<QVBattleOpSM_Operationable> deploying = Cast<QVBattleOpSM_Operationable>(Current());
    ASSERT_TRUE(deploying);
    // The deployment of round 1, as the server's deal opens it.
    battle->BattleData()->SetCurrentNormalRoundNum(1);
    ASSERT_TRUE(battle->BattleData()->GetCurRound());
    const Ref<List<Ref<BattleDeploymentAction>>> actions = battle->BattleData()->GetPlayerActions();
    ASSERT_TRUE(actions);
    const auto action = [](ActionType type) {
        Ref<BattleDeploymentAction> made = MemObjPool<BattleDeploymentAction>::GetObj();
        made->actionType = type;
        return made;
    };
    struct Case {
        E_STATEENUM state;
        std::vector<ActionType> list;
        size_t withheld;
    };
    const Case cases[] = {
        {E_STATEENUM::SpellSelecting, {ActionType::PUSH, ActionType::PUT}, 2},
        {E_STATEENUM::SpellSelecting, {ActionType::PUT, ActionType::PUT}, 1},
        {E_STATEENUM::SpellSelecting, {}, 0},
        {E_STATEENUM::Normal, {ActionType::PUSH, ActionType::PUT}, 0},
        {E_STATEENUM::CardSelecting, {ActionType::PUT}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        actions->clear();
        for (ActionType type : c.list) actions->push_back(action(type));
        const std::vector<Ref<BattleDeploymentAction>> before(actions->begin(), actions->end());
        deploying->mWorkingData()->ChangeState(static_cast<int32_t>(c.state));

        deploying->DoRemoveUnfinishActionData();
        EXPECT_EQ(deploying->tmpActionList.size(), c.withheld);
        EXPECT_EQ(actions->size(), before.size() - c.withheld);
        deploying->DoRevertUnfinishActionData();
        EXPECT_TRUE(deploying->tmpActionList.empty());
        EXPECT_EQ(std::vector<Ref<BattleDeploymentAction>>(actions->begin(), actions->end()), before);
    }
    actions->clear();
    deploying->mWorkingData()->ChangeState(static_cast<int32_t>(E_STATEENUM::Normal));
}

TEST_F(InputMachineTest, TheStartButtonSendsTheRoundWithoutAnOpenAimConfirmsItAndKeepsTheAimAfter) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    const Ref<NotingAgent> agent = Make<NotingAgent>();
    battle->SetSyncAgent(agent);
    battle->BattleData()->SetCurrentNormalRoundNum(1);
    const Ref<QVActionList> acts = battle->BattleData()->GetCurRound()->ActActionList;
    const Ref<List<Ref<BattleDeploymentAction>>> actions = battle->BattleData()->GetPlayerActions();
    for (ActionType type : {ActionType::PUT, ActionType::PUSH, ActionType::PUT}) {
        Ref<BattleDeploymentAction> made = MemObjPool<BattleDeploymentAction>::GetObj();
        made->actionType = type;
        actions->push_back(made);
    }
    const std::vector<Ref<BattleDeploymentAction>> before(actions->begin(), actions->end());
    // The put of a card with a pointing skill waits for its target when the deployment runs out.
    deploying->mWorkingData()->ChangeState(static_cast<int32_t>(E_STATEENUM::SpellSelecting));

    // Only a timed-out start waits for the battle's step, and asks for a reconnect when none comes.
    LuaEventExtesion::FireEventFromLua(kStartButton, Lua<binding::LuaTable>("return { false }"));
    StepSeconds(20);
    EXPECT_EQ(TimesLogged("Recon_BattleStartTimeOut"), 0);
    LuaEventExtesion::FireEventFromLua(kStartButton, Lua<binding::LuaTable>("return { true }"));
    deploying->mWorkingData()->ChangeState(static_cast<int32_t>(E_STATEENUM::Normal));
    EXPECT_EQ(agent->sent, (std::vector<std::string>{"in time: put push put", "timed out: put"}));
    EXPECT_EQ(std::vector<Ref<BattleDeploymentAction>>(actions->begin(), actions->end()), before);
    EXPECT_EQ(acts->CurPlayIndex(), QVActionList::LOCAL_CONFIRMED);
    StepSeconds(20);
    EXPECT_EQ(TimesLogged("Recon_BattleStartTimeOut"), 1);
    TakeErrors();
    battle->SetSyncAgent(nullptr);
    actions->clear();
}

TEST_F(InputMachineTest, LeavingBrowsingPutsBackACardLiftedOnEitherSide) {
    struct Case {
        E_TRANSITIONEVT lift;
        E_STATEENUM lifted;
    };
    for (const Case& c : {Case{E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH, E_STATEENUM::CardSelecting},
                          Case{E_TRANSITIONEVT::NORMAL_2_CARDSEL_OPPONENT, E_STATEENUM::CardSelecting_Opponent}}) {
        SCOPED_TRACE(static_cast<int>(c.lifted));
        Post(c.lift);
        ASSERT_TRUE(Reaches(browsing, c.lifted));
        SwitchToDeploying();
        EXPECT_EQ(StateOf(browsing), static_cast<int32_t>(E_STATEENUM::Normal));
        EXPECT_EQ(browsing->mWorkingData()->LastStateId(), static_cast<int32_t>(c.lifted));
        EXPECT_FALSE(browsing->GetCurrentState()->CurrentProc.IsRunning());

        const RoutineHandle back = battle->StartOperationSM(E_MACHINETYPE::BROWSING);
        ASSERT_TRUE(TickUntil([&] { return !back.IsRunning(); }));
        Tick();
        ASSERT_TRUE(browsing->GetCurrentState()->CurrentProc.IsRunning());
    }
}

TEST_F(InputMachineTest, AnAimNamesAUnitOrAPlaceAsTheSkillAsks) {
    battle->BattleData()->SetCurrentNormalRoundNum(1);
    ASSERT_TRUE(battle->BattleData()->GetCurRound());
    const Ref<List<Ref<BattleDeploymentAction>>> actions = battle->BattleData()->GetPlayerActions();
    ASSERT_TRUE(actions);
    const auto putOf = [&](int32_t cardTypeId) {
        Ref<BattleDeploymentAction> put = MemObjPool<BattleDeploymentAction>::GetObj();
        put->zrCardData = ZRCard::CreateCardByTypeId(cardTypeId);
        actions->clear();
        actions->push_back(put);
        return put;
    };
    constexpr int32_t kAtUnit = 9, kAtPlace = 10, kAtEither = 11;
    const Ref<QVBattleOpStateSpellSelecting> aiming = MemObjPool<QVBattleOpStateSpellSelecting>::GetObj();

    struct Case {
        int32_t card;
        BattlePosPointer target;
        bool unit;
    };
    const Case cases[] = {
        {kAtUnit, BattlePosPointer(2, 3), true},
        {kAtUnit, BattlePosPointer(2, 100), false},  // the hero is no unit: its place is named
        {kAtPlace, BattlePosPointer(2, 3), false},
        {kAtEither, BattlePosPointer(1, 4), false},  // nobody stands there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        const Ref<BattleDeploymentAction> put = putOf(c.card);
        aiming->TrySetSpellCardTarget(c.target, put->zrCardData, 77);
        if (c.unit) {
            EXPECT_EQ(put->CreatureTarget.ClientSide, 2);
            EXPECT_EQ(put->CreatureTarget.TargetUID, 77);
            EXPECT_FALSE(put->GenericFieldPtr.IsValid());
        } else {
            EXPECT_FALSE(put->CreatureTarget.IsValid());
            EXPECT_TRUE(put->GenericFieldPtr.IsEqualTo(c.target));
        }
        // The arrow aims at the slot for a unit target, and for either kind only once a unit was named.
        EXPECT_EQ(Data()->IfCurCardPointingPosition(), c.card == kAtUnit);
    }
    putOf(kAtEither)->SetCreatureTargetInfo(BattlePosPointer(2, 1), 5);
    EXPECT_TRUE(Data()->IfCurCardPointingPosition());

    // Only a confirm on a legal target counts; it names the target, chooses the way out and takes the touch. A
    // confirm elsewhere, the enemy's hero among them, takes the touch too, so that it is not read as a click on
    // nothing, which would take the card back.
    const Ref<BattleDeploymentAction> put = putOf(kAtPlace);
    Data()->HashSpellCardSelectingPtr()->push_back(BattlePosPointer(2, 3));
    EventInteractionWithSlot tap;
    struct Refused {
        BattlePosPointer pointer;
        EventInteractionWithSlot::E_INTERACTIONTYPE type;
        bool taken;
    };
    for (auto [pointer, type, taken] :
         {Refused{BattlePosPointer(2, 4), EventInteractionWithSlot::E_INTERACTIONTYPE::CONFIRM, true},
          Refused{BattlePosPointer(2, 100), EventInteractionWithSlot::E_INTERACTIONTYPE::CONFIRM, true},
          Refused{BattlePosPointer(2, 3), EventInteractionWithSlot::E_INTERACTIONTYPE::POINTER_DOWN, false}}) {
        tap.opEvtData = Make<engine::PointerEvent>();
        tap.touchPtr = pointer;
        tap.opType = type;
        aiming->OnEventInteractionWithSlot(tap);
        EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::NONE);
        EXPECT_EQ(tap.opEvtData->used, taken);
        EXPECT_FALSE(put->GenericFieldPtr.IsValid());
    }
    tap.opEvtData = Make<engine::PointerEvent>();
    tap.opType = EventInteractionWithSlot::E_INTERACTIONTYPE::CONFIRM;
    aiming->OnEventInteractionWithSlot(tap);
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::SPELLSEL_2_NORMAL_SUCCESS);
    EXPECT_TRUE(tap.opEvtData->used);
    EXPECT_TRUE(put->GenericFieldPtr.IsEqualTo(BattlePosPointer(2, 3)));
    // This battle has no HUD, so no aim gets its arrow, and each says so.
    for (const std::string& error : TakeErrors())
        EXPECT_NE(error.find("CreateArrowPointer"), std::string::npos) << error;

    Data()->ResetTransitionEvent();
    actions->clear();
    aiming->ReturnToPool();
}

TEST_F(InputMachineTest, ACardDroppedOffTheOwnSideGoesBackAndOneTakenByASlotIsHidden) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    battle->BattleData()->SetCurrentNormalRoundNum(1);
    ASSERT_TRUE(battle->BattleData()->GetCurRound());
    const auto dragged = [] {
        Ref<engine::PointerEvent> drag = Make<engine::PointerEvent>();
        drag->dragging = true;
        drag->dragTarget = engine::SceneObject::Create("Card");
        return drag;
    };

    // The enemy's slot refuses the drop and leaves the touch to the end of the drag, which takes the card back.
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::CardSelecting));
    Heard();
    const Ref<engine::PointerEvent> refused = dragged();
    EventInteractionWithSlot drop;
    drop.touchPtr = BattlePosPointer(2, 0);
    drop.opEvtData = refused;
    drop.opType = EventInteractionWithSlot::E_INTERACTIONTYPE::CONFIRM;
    Scope::GameEventService::Fire(drop);
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::NONE);
    EXPECT_FALSE(refused->used);
    HandCardPointerEndDragEvent endDrag;
    endDrag.opEvtData = refused;
    Scope::GameEventService::Fire(endDrag);
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::CARDSEL_2_NORMAL_DROP);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::Normal));
    EXPECT_TRUE(HeardOne("Guide_ReturnCard"));
    EXPECT_TRUE(refused->dragTarget->IsActive());
    EXPECT_TRUE(battle->BattleData()->GetPlayerActions()->empty());

    // A drop that a slot has taken hides the dragged card and chooses nothing more.
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::CardSelecting));
    const Ref<engine::PointerEvent> taken = dragged();
    taken->used = true;
    endDrag.opEvtData = taken;
    Scope::GameEventService::Fire(endDrag);
    EXPECT_FALSE(taken->dragTarget->IsActive());
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::NONE);
    Scope::GameEventService::Fire(ZR::EventTouchBlank{});
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::Normal));
}

TEST_F(InputMachineTest, ADragFromTheFanBrowsesOrLiftsByItsWayAndADragFromTheHeroSkillCardAlwaysLifts) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    battle->BattleData()->SetCurrentNormalRoundNum(1);
    // From the fan, sideways or downwards past the browsing distance browses, which here leaves the hand at once, as no
    // card lies under the pointer; within 60 degrees of straight up lifts the card, which this board has not got. The
    // hero-skill card lies apart from the fan, with no hand to browse: every way lifts it.
    struct Case {
        bool heroSkill;
        engine::Vec2 to;
        E_TRANSITIONEVT way;
    };
    for (auto [heroSkill, to, way] : {Case{false, {360, 180}, E_TRANSITIONEVT::CARDSEL_2_NORMAL_FINISHBROWSING},
                                      Case{false, {240, 200}, E_TRANSITIONEVT::CARDSEL_2_NORMAL_FINISHBROWSING},
                                      Case{true, {360, 180}, E_TRANSITIONEVT::CARDSEL_2_NORMAL_INVALID_CARD},
                                      Case{true, {240, 200}, E_TRANSITIONEVT::CARDSEL_2_NORMAL_INVALID_CARD},
                                      Case{true, {300, 150}, E_TRANSITIONEVT::CARDSEL_2_NORMAL_INVALID_CARD},
                                      Case{true, {330, 260}, E_TRANSITIONEVT::CARDSEL_2_NORMAL_INVALID_CARD},
                                      Case{false, {330, 260}, E_TRANSITIONEVT::CARDSEL_2_NORMAL_INVALID_CARD}}) {
        SCOPED_TRACE(engine::Format("hero skill {0}, to {1}, {2}", heroSkill, to.x, to.y));
        Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
        ASSERT_TRUE(Reaches(deploying, E_STATEENUM::CardSelecting));
        const Ref<engine::PointerEvent> drag = Make<engine::PointerEvent>();
        drag->dragging = true;
        drag->position = engine::Vec2(300, 200);
        Data()->RecordStartDragPosition(drag);
        drag->position = to;
        HandCardPointerDragEvent moved;
        moved.opEvtData = drag;
        moved.handCardIndex = UIHandCardList::HandCardIndex(0, heroSkill, GlobalDataDefine::BATTLECAMP_ME());
        Scope::GameEventService::Fire(moved);
        EXPECT_EQ(Data()->CurrentTransitionEvent(), way);
        EXPECT_FALSE(Data()->IsDragCardFollowing());
        ASSERT_TRUE(Reaches(deploying, E_STATEENUM::Normal));
    }
}

Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_yield TimingMgr::WaitEndOfFrame();
}

TEST_F(InputMachineTest, DeployingNormalLetsTheReturnsFinishBeforeItLeaves) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    const RoutineHandle returning = TimingMgr::RunBattleFiber(WaitFrames(6), Segment::Manual);
    Data()->CacheReturnHandler(returning);
    Heard();
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    Tick(3);
    ASSERT_TRUE(returning.IsRunning());
    EXPECT_EQ(StateOf(deploying), static_cast<int32_t>(E_STATEENUM::Normal));
    EXPECT_EQ(Heard().find("Guide_ReturnCardDataOK"), std::string::npos);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::CardSelecting));
    EXPECT_FALSE(returning.IsRunning());
    EXPECT_NE(Heard().find("Guide_ReturnCardDataOK"), std::string::npos);
    EXPECT_TRUE(Data()->mReturnHandlers.empty());
}

TEST_F(InputMachineTest, APutThatChoosesNoWayOutOfThePutIsLoggedByNameAndHidesTheReturnButton) {
    SwitchToDeploying();
    const Ref<QVBattleOpSM_Operationable> deploying = Cast<QVBattleOpSM_Operationable>(Current());
    ASSERT_TRUE(deploying);
    Heard();
    Post(E_TRANSITIONEVT::CARDSEL_2_NORMAL_TOUCH);
    const RoutineHandle waiting =
        TimingMgr::RunBattleFiber(deploying->waitForPutDoneState(deploying->mWorkingData()), Segment::Manual);
    // Only the battle's routines step here: the machine must not take the event, which no state of it has.
    for (int i = 0; i < 3 && waiting.IsRunning(); ++i) {
        Step();
        TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
    }
    ASSERT_FALSE(waiting.IsRunning());
    EXPECT_TRUE(TakeError("waitForPutDoneState Invalid Transition : CARDSEL_2_NORMAL_TOUCH"));
    EXPECT_NE(Heard().find("Battle_SetReturnBtnState(0,0,0,0)"), std::string::npos);
    deploying->ResetWorkingData();
    Tick();
    EXPECT_TRUE(deploying->GetCurrentState()->CurrentProc.IsRunning());
}

TEST_F(InputMachineTest, APutThatLeadsToAnAimIsLetFinishAndTheAimCancelledAtOnce) {
    SwitchToDeploying();
    const Ref<QVBattleOpSM_Operationable> deploying = Cast<QVBattleOpSM_Operationable>(Current());
    ASSERT_TRUE(deploying);
    const auto battleSteps = [&](int steps) {
        // Only the battle's routines step: the test moves the machine by hand.
        for (int i = 0; i < steps; ++i) {
            Step();
            TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
        }
    };
    // Normal's own run is stopped, so that nothing but the put's wait acts on what is posted here.
    deploying->GetCurrentState()->StopCurrentProc();
    deploying->mWorkingData()->ChangeState(static_cast<int32_t>(E_STATEENUM::CardPutDone));
    Heard();
    const RoutineHandle waiting =
        TimingMgr::RunBattleFiber(deploying->waitForPutDoneState(deploying->mWorkingData()), Segment::Manual);
    battleSteps(3);
    EXPECT_TRUE(waiting.IsRunning()) << "the put has chosen no way out yet";
    Post(E_TRANSITIONEVT::DONE_2_SPELLSEL);
    battleSteps(3);
    EXPECT_TRUE(waiting.IsRunning()) << "the aim is not entered yet";
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::DONE_2_SPELLSEL);
    EXPECT_EQ(Heard(), "");

    deploying->mWorkingData()->ChangeState(static_cast<int32_t>(E_STATEENUM::SpellSelecting));
    battleSteps(3);
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::SPELLSEL_2_NORMAL_CANCEL);
    EXPECT_EQ(Heard(), "Battle_SetReturnBtnState(0,0,0,0)");
    deploying->ResetWorkingData();
    Tick();
    EXPECT_TRUE(deploying->GetCurrentState()->CurrentProc.IsRunning());
}

TEST_F(InputMachineTest, BringingBackAStateThatNoMachineKnowsIsLoggedAndPostsNothing) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    struct Case {
        Ref<QVBattleOpSMBase> machine;
        bool leaving;
        const char* logged;
    };
    for (const Case& c : {Case{browsing, true, "Exit Browsing SM Exception! Invalid State: 7"},
                          Case{deploying, false, "Exit Operationable SM Exception! Invalid State: 7"}}) {
        SCOPED_TRACE(c.logged);
        c.machine->mWorkingData()->ChangeState(7);
        const RoutineHandle back = TimingMgr::RunBattleFiber(
            c.leaving ? c.machine->onSwitchSMExit(c.machine->mWorkingData()) : c.machine->CoResetSMState(false),
            Segment::Manual);
        EXPECT_FALSE(back.IsRunning());
        EXPECT_TRUE(TakeError(c.logged));
        EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::NONE);
        c.machine->mWorkingData()->ChangeState(static_cast<int32_t>(E_STATEENUM::Normal));
    }
}

TEST_F(InputMachineTest, ResettingTheShowBringsALiftedCardBackAndEmptiesTheRound) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    battle->BattleData()->SetCurrentNormalRoundNum(1);
    ASSERT_TRUE(battle->BattleData()->GetCurRound());
    battle->BattleData()->GetPlayerActions()->push_back(MemObjPool<BattleDeploymentAction>::GetObj());
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::CardSelecting));
    Heard();

    const RoutineHandle resetting = TimingMgr::RunBattleFiber(Data()->ResetOperationShow(), Segment::Manual);
    EXPECT_TRUE(battle->BattleData()->GetPlayerActions()->empty());
    ASSERT_TRUE(TickUntil([&] { return !resetting.IsRunning(); }));
    EXPECT_NE(Heard().find("Battle_SetReturnBtnState(0,0,0,0)"), std::string::npos);
    Tick(3);
    EXPECT_EQ(StateOf(deploying), static_cast<int32_t>(E_STATEENUM::Normal));
    ASSERT_TRUE(deploying->GetCurrentState()->CurrentProc.IsRunning());
    // Input goes on: a card can be lifted again.
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(deploying, E_STATEENUM::CardSelecting));
}

TEST_F(InputMachineTest, NormalRestartedUnderItselfHearsEachTouchOnce) {
    SwitchToDeploying();
    const Ref<QVBattleOpSMBase> deploying = Current();
    const RoutineHandle resetting = TimingMgr::RunBattleFiber(Data()->ResetOperationShow(), Segment::Manual);
    ASSERT_TRUE(TickUntil([&] { return !resetting.IsRunning(); }));
    Tick(2);
    ASSERT_TRUE(deploying->GetCurrentState()->CurrentProc.IsRunning());
    Heard();
    EventInteractionWithSlot lift;
    lift.touchPtr = BattlePosPointer(2, 1);
    lift.opEvtData = Make<engine::PointerEvent>();
    lift.opType = EventInteractionWithSlot::E_INTERACTIONTYPE::POINTER_UP;
    Scope::GameEventService::Fire(lift);
    const std::string heard = Heard();
    const std::string_view closing = "UIClosePanel{UIPanelBattleDetailInfo,true}";
    size_t times = 0;
    for (size_t at = heard.find(closing); at != std::string::npos; at = heard.find(closing, at + 1)) ++times;
    EXPECT_EQ(times, 1u) << heard;
}

TEST_F(InputMachineTest, ResettingTheShowWhileBrowsingLeavesNoLiftedCardListening) {
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(browsing, E_STATEENUM::CardSelecting));
    const RoutineHandle resetting = TimingMgr::RunBattleFiber(Data()->ResetOperationShow(), Segment::Manual);
    ASSERT_TRUE(TickUntil([&] { return !resetting.IsRunning(); }));
    Tick(2);
    ASSERT_EQ(StateOf(browsing), static_cast<int32_t>(E_STATEENUM::Normal));

    // A blank touch means nothing in Normal; input goes on.
    Scope::GameEventService::Fire(ZR::EventTouchBlank{});
    Tick(3);
    EXPECT_EQ(Data()->CurrentTransitionEvent(), E_TRANSITIONEVT::NONE);
    ASSERT_TRUE(browsing->GetCurrentState()->CurrentProc.IsRunning());
    Post(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(browsing, E_STATEENUM::CardSelecting));
}

}  // namespace
}  // namespace QVClient::Battle
