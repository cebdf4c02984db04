// What the battle screens' scripts read of a running battle, and the commands they give it, through the facade.

#include "lua/facades/battle_data_interface.h"

#include <gmock/gmock.h>

#include "battle/flow/battle_flow_events.h"
#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/battle_record_manager.h"
#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/players/side_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/camera_events.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/zr_user_info.h"
#include "engine/scene/scene_object.h"
#include "events/qv_scope.h"
#include "lua/facades/card_data_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/codec.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/replay.h"
#include "support/game/script_fixture.h"

namespace QVClient::LuaInterface {
namespace {

using Battle::BattleDataManager;
using Battle::BattlePosPointer;
using testing::ElementsAre;
using testing::HasSubstr;
using AttackType = Protocol::Action::AttackType;

// Tests below read cost 2 and attack 2 from a fresh card of this type, so those numbers rest on
// the sample's tables.
constexpr int32_t kHound = 1001;
constexpr int32_t kHeron = 1203;

// The tests run script snippets against the facade and compare the answers with the same native
// singletons, which live on from one test to the next. Whatever a test puts into them has to be
// taken out again in the destructor.
class BattleDataInterfaceTest : public testing_support::ScriptFixture {
protected:
    // Sets the Lua global Battle that the script snippets of all tests here, and of the derived
    // fixture, call.
    BattleDataInterfaceTest() {
        BootSample();
        Lua("Battle = QVClient.LuaInterface.BattleDataInterface");
    }

    ~BattleDataInterfaceTest() override {
        // Only BuildField sets this flag, so tests that never built a board skip the three
        // shutdown calls that undo it.
        if (fieldBuilt) {
            data->UnInitOnBattleEnd();
            Battle::EntityManager::Ins()->UnInitOnBattleEnd();
            TimingMgr::Ins()->UnInitOnBattleEnd();
        }
        // Runs with or without a board and drops the record, so that a test which expects no
        // battle can't meet one left by its predecessor.
        data->SetBattleData(nullptr);
    }

    /// A battle record with its two players, as at battle start.
    Ref<Battle::QVBattleData> StartBattle(BattleType type = BattleType::PVP) {
        // No record is created by hand: BattleData() has to yield one here, even though the last
        // test ended by setting it to null.
        data->BattleData()->SaveBattleTokenInfo("b", "r", type, false);
        return data->BattleData();
    }

    /// The board of a started battle, with the battle scheduler running.
    void BuildField() {
        // The scheduler is started before the board is initialised, and both need the record of
        // StartBattle, which the caller runs first.
        TimingMgr::Ins()->InitOnBattleStart();
        data->InitBattleField();
        // Set once the board stands; from here on the destructor shuts down the board, the
        // entities and the scheduler.
        fieldBuilt = true;
        // Drops whatever was logged while the board was built, so a later TakeErrors returns only
        // what the test itself caused.
        TakeErrors();
    }

    /// A unit with a card of that type on the board, shown or not yet.
    Ref<Battle::Entity> Place(BattlePosPointer pointer, int32_t cardType, bool visible) {
        // The unit is built in three steps: the entity, its card registered under the entity's id,
        // and the slot that holds the entity. Lookups by entity id need the second step, counts by
        // slot the third.
        const Ref<Battle::Entity> unit =
            Battle::EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
        Ref<Battle::ZRCard> card = MemObjPool<Battle::ZRCard>::GetObj();
        card->CardTypeID = cardType;
        // Attack 4 and health 6 are given to the card whatever its type, so a test can tell values
        // read from this card from those of the card table.
        card->AP = 4;
        card->SetHP(6);
        data->RegisterZRCard(unit->EntityId(), card);
        data->BattleFullField()->GetSlot(pointer)->SetMainEntity(unit);
        // Visibility is what separates the two counts: a shown unit counts as born, a hidden one
        // as new.
        unit->SetVisible(visible);
        return unit;
    }

    /// Every event of type T posted while `act` runs.
    template <class T, class Act>
    static std::vector<T> Heard(Act act) {
        // The listener holds a reference to this local vector, so the scope has to be cleared
        // before the function returns. The scope's name is fixed, so a Heard call inside `act`
        // would clear the outer listener too.
        std::vector<T> heard;
        Scope::QVScope::Create("globe.test")->Listen<T>([&](T& evt) { heard.push_back(evt); });
        act();
        Scope::QVScope::Clear("globe.test");
        return heard;
    }

    /// The results of a Lua call, joined by blanks.
    static std::string Results(std::string_view call) {
        // table.pack records the number of results in r.n, so nils in the middle or at the end are
        // kept, and tostring makes them and booleans fit for table.concat: 1, nil, false becomes
        // "1 nil false". In a list of calls Lua keeps just the first result of each but the last,
        // so a function with several results is asked on its own.
        return Lua<std::string>(Format(
            "local r = table.pack({0}) for i = 1, r.n do r[i] = tostring(r[i]) end return table.concat(r, ' ')", call));
    }

    // Member initialisers run before the constructor's body, so the instance is taken before
    // BootSample. A boot that replaced the instance would leave this reference on the old one.
    Ref<BattleDataManager> data = BattleDataManager::Ins();
    bool fieldBuilt = false;
};

// The job is the one figure here whose default is -1; with a record but no job chosen it is 0, as
// the next test shows, so scripts can tell the two cases apart.
TEST_F(BattleDataInterfaceTest, WithoutABattleEverySideAnswersItsDefaultAndNoRecordIsMade) {
    EXPECT_EQ(Results("Battle.GetPlayerJobID(1), Battle.GetPlayerHP(1), Battle.GetPlayerMaxSP(2), "
                      "Battle.GetPlayerData(1), Battle.IsQuickBattleOn(1), Battle.GetCurrentHeroSkillCardId(1)"),
              "-1 0 0 nil false 0");
    // Three empty strings joined by blanks leave exactly two blanks.
    EXPECT_EQ(Results("Battle.GetPlayerNameByCurBattle(2), Battle.GetSkillNamePath(1), Battle.GetPlayerDeckTexPath(1)"),
              "  ");
    EXPECT_EQ(Results("Battle.GetPlayerAppellationInfo(1)"), "0 0 0");
    EXPECT_EQ(Results("Battle.GetPlayerEuipIdsBySide(2)"), "0 0 0 0");
    EXPECT_EQ(Results("Battle.GetDeckOrGraveCardCount(1, 1, 1), Battle.CheckIsNewHandCard(3), Battle.GetCurRound()"),
              "0 false nil");
    EXPECT_EQ(
        Results("Battle.GetPenalyTimes(), Battle.GetPenalySecs(), Battle.IsLocalValid(), Battle.GetCurRoundNum()"),
        "0 0 false 0");
    EXPECT_EQ(Results("Battle.GetCurrentActionPlayPos(1, false)"), "0 0");
    EXPECT_FALSE(data->IfInBattlePhaseNow());
}

// The figures go in through the native record and come out through the facade, with a different
// value for each field, so a mix-up of two fields would show.
TEST_F(BattleDataInterfaceTest, PlayersAreReadFromTheirRecordsAtTheCall) {
    const Ref<Battle::QVBattleData> battle = StartBattle();
    auto info = Make<Protocol::BattlerInfoSimple>();
    info->name = "Ansel";
    info->job = 3;
    info->cardBack = 12;
    info->ladderLv = 4;
    info->ladderStar = 2;
    info->meritPoint = 310;
    info->playerTitle->assign({21, 22, 23});
    const Ref<Battle::BattlePlayerData> own = battle->GetBattlePlayerDataByCamp(1);
    own->ParsePlayerDataWhenBattleStart(*info);
    // Slots 0 and 3 are filled and 1 and 2 left alone, so the answer "7 0 0 9" shows both the
    // order of the slots and the 0 of an empty one.
    own->SetEquipIdBySlot(0, 7);
    own->SetEquipIdBySlot(3, 9);
    own->SetIsQuickBattleOn(true);
    EXPECT_EQ(Results("Battle.GetPlayerJobID(1), Battle.GetPlayerCardBackID(1), Battle.GetPlayerLadderLv(1), "
                      "Battle.GetPlayerLadderStar(1), Battle.GetPlayerLadderPoint(1), Battle.IsQuickBattleOn(1)"),
              "3 12 4 2 310 true");
    EXPECT_EQ(Results("Battle.GetPlayerAppellationInfo(1)"), "21 22 23");
    EXPECT_EQ(Results("Battle.GetPlayerEuipIdsBySide(1)"), "7 0 0 9");
    // Camps are 1 and 2. Any other, such as 3, gives nil to the script and also logs an error,
    // which the next line takes.
    EXPECT_TRUE(Lua<bool>("return Battle.GetPlayerData(1) ~= nil and Battle.GetPlayerData(3) == nil"));
    EXPECT_TRUE(TakeError("GetBattlePlayerDataByCamp Failed!! Camp Is : 3"));
    // The other side has no job yet.
    EXPECT_EQ(Lua<int32_t>("return Battle.GetPlayerJobID(2)"), 0);
}

// The same list of calls is evaluated twice, first without a battle and then with a filled record,
// so each default can be compared with its real value.
TEST_F(BattleDataInterfaceTest, TheSummonersFiguresTheEnemyAndTheAutoFightAreReadFromTheRecord) {
    const char* const figures =
        "Battle.GetPlayerTempSP(1), Battle.GetPlayerMaxHP(1), Battle.GetPlayerSkillID(1), "
        "Battle.GetPlayerSkillColdDown(1), Battle.GetPlayerHandCardCount(1), "
        "Battle.GetCurBattleHeroIDBySide(1)";
    EXPECT_EQ(Results(figures), "0 0 0 0 0 0");
    // The icon path is an empty string here, which is why the expected text ends in a blank.
    EXPECT_EQ(Results("Battle.GetCurrentEnemyID(), Battle.GetIsAutoFight(), Battle.GetPlayerJobIconPath(2)"),
              "0 false ");
    EXPECT_FALSE(data->IfInBattlePhaseNow());

    const Ref<Battle::QVBattleData> battle = StartBattle();
    auto info = Make<Protocol::BattlerInfoSimple>();
    info->hero = 1;
    const Ref<Battle::BattlePlayerData> own = battle->GetBattlePlayerDataByCamp(1);
    own->ParsePlayerDataWhenBattleStart(*info);
    own->SelectHero(1);
    // The setters follow SelectHero, so the figures read back are the ones given here, whatever
    // choosing the hero may have set before.
    own->SetMaxSp(9);
    // The second argument is the temporary amount: GetPlayerTempSP answers 3 below, not 2.
    own->SetCurSp(2, 3);
    own->SetMaxHP(40);
    own->SetHeroSkillID(4101);
    own->HeroSkillColdDown = 2;
    own->TakeToHand(Battle::ZRCard::CreateCardByTypeId(kHound));
    battle->SaveBattleEnemyIDByNet(77);
    battle->SetIsAutoFight(true);
    // The hero's id is compared with what the record itself reports instead of a literal, so this
    // check doesn't depend on the sample's hero table.
    EXPECT_EQ(Results(figures), Format("3 40 4101 2 1 {0}", own->PlayerTypeID()));
    EXPECT_EQ(Results("Battle.GetCurrentEnemyID(), Battle.GetIsAutoFight()"), "77 true");
    EXPECT_EQ(Lua<std::string>("return Battle.GetPlayerJobIconPath(1)"), own->GetJobIconPath());
    // Neither phase machine runs: the battle is in neither the deployment nor the fight.
    EXPECT_EQ(Results("Battle.IsEmbattleState(), Battle.IsActingState()"), "false false");
}

// The deck holds three cards of two types. With a last argument of 1 the deck answers 2 entries,
// with 0 it answers 3 cards. Types 2 and 0 both reach the graveyard and its single card.
TEST_F(BattleDataInterfaceTest, DeckCountsAreEntriesOrCardsAndAnyOtherTypeIsTheGraveyard) {
    const Ref<Battle::QVBattleData> battle = StartBattle();
    // The two Sync calls need this derived type, so the cast is checked before the pointer is
    // used.
    auto own = Cast<Battle::SeenCardPlayerData>(battle->GetBattlePlayerDataByCamp(1));
    ASSERT_TRUE(own);
    own->SyncBattleDeck({kHound, kHound, kHeron});
    own->SyncGraveCards({kHound});
    EXPECT_EQ(Results("Battle.GetDeckOrGraveCardCount(1, 1, 1), Battle.GetDeckOrGraveCardCount(1, 1, 0), "
                      "Battle.GetDeckOrGraveCardCount(1, 2, 1), Battle.GetDeckOrGraveCardCount(1, 0, 0)"),
              "2 3 1 1");
}

TEST_F(BattleDataInterfaceTest, CardsByUniqueIdFallBackToANewCardOfTheType) {
    StartBattle();
    // The instance is known under id 41 with a cost of 7. The lookups below pass type 0, so the
    // answers can only come from this instance and not from a new card.
    const Ref<Battle::ZRCard> known = Battle::ZRCard::CreateCardInstance(41, kHeron, 7, nullptr);
    known->count = 3;
    EXPECT_EQ(Results("Battle.GetZRCardCost(41, 0), Battle.GetZRCardCount(41, 0), Battle.GetZRCard(41, 0).CardTypeID"),
              "7 3 1203");
    // Id 42 is unknown, so each of the two calls makes a card of type 1001 and logs its own failed
    // lookup. The exact list of two errors also shows that the lookups of 41 before it logged
    // none.
    EXPECT_EQ(Results("Battle.GetZRCardCost(42, 1001), Battle.GetZRCard(42, 1001).CardTypeID"), "2 1001");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("QueryZRCard Failed! No Data of Id : 42"),
                                          HasSubstr("QueryZRCard Failed! No Data of Id : 42")));
    // A unique id of 0 is looked for silently.
    EXPECT_EQ(Lua<int32_t>("return Battle.GetZRCardCurAtkByUID(0, 1001)"), 2);

    // By entity: only a unit's card counts.
    EXPECT_TRUE(Lua<bool>("return Battle.GetZRCard(99) == nil"));
    // With one argument the number is an entity id, with two it is a unique card id. An
    // unregistered entity gives nil for the card and 0 for its health, and both calls log an
    // error.
    EXPECT_EQ(Lua<int32_t>("return Battle.GetZRCardCurHp(99)"), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("QueryCardDataModel Failed! No Data of Id : 99"),
                                          HasSubstr("QueryCardDataModel Failed! No Data of Id : 99")));
}

// Side 2 has two shown units, one hidden unit and a shown boss, side 1 has one shown unit. The
// expected "2 1 1 0 1" is therefore born and new of side 2, born and new of side 1, and born of
// side 0, which is answered like side 1. Had the boss been counted, the first number would be 3.
TEST_F(BattleDataInterfaceTest, UnitCountsTakeTheSideAskedForAndTheBossSlotItsOwn) {
    StartBattle();
    BuildField();
    Place(BattlePosPointer(1, 0), kHound, true);
    Place(BattlePosPointer(2, 0), kHound, true);
    Place(BattlePosPointer(2, 1), kHound, true);
    Place(BattlePosPointer(2, 2), kHound, false);
    // The slot index alone makes this unit the boss; it is placed like any other unit.
    const Ref<Battle::Entity> boss = Place(BattlePosPointer(2, data->GIANT_NODE_INDEX), kHeron, true);
    // Side 2 counts the opponent's slots; any other side the own ones, the boss never.
    EXPECT_EQ(Results("Battle.GetPlayerBornedChildCount(2), Battle.GetPlayerNewChildCount(2), "
                      "Battle.GetPlayerBornedChildCount(1), Battle.GetPlayerNewChildCount(1), "
                      "Battle.GetPlayerBornedChildCount(0)"),
              "2 1 1 0 1");
    EXPECT_EQ(Lua<uint32_t>("return Battle.GetBossEntityId(2)"), boss->EntityId());
    // A side without a boss answers 0 for both the entity and the card, not nil.
    EXPECT_EQ(Results("Battle.GetBossCardId(2), Battle.GetBossEntityId(1), Battle.GetBossCardId(1), "
                      "Battle.CheckHasBoss(2), Battle.CheckHasBoss(1)"),
              "1203 0 0 true false");
    // Health 6 and attack 4 are the values Place gave the card, so the entity's own card is read
    // and not the table row of its type.
    EXPECT_EQ(Results("Battle.GetZRCardCurHp(" + std::to_string(boss->EntityId()) + "), Battle.GetZRCardCurAtk(" +
                      std::to_string(boss->EntityId()) + ")"),
              "6 4");
    EXPECT_FALSE(Lua<bool>("return Battle.IsMyFieldFull()"));
}

// Puts the battle in round 3 with an empty action list, so each test only has to choose the phase,
// the entries and the play index on which the play position depends.
class PlayPositionTest : public BattleDataInterfaceTest {
protected:
    PlayPositionTest() {
        battle = StartBattle();
        // The number is set before GetCurRound is asked, so the action list hangs on the round
        // that the tests query as 3.
        battle->SetCurrentNormalRoundNum(3);
        list = MemObjPool<Battle::QVActionList>::GetObj();
        battle->GetCurRound()->ActActionList = list;
        // The two phase queries are answered by Lua functions that read the globals at each call.
        // A test changes the phase by assigning acting or embattle, without running a phase
        // machine.
        Lua(R"(acting, embattle = false, false
               Host.Replace(QVClient.Battle.BattleDataManager, "IfActingState", function() return acting end)
               Host.Replace(QVClient.Battle.BattleDataManager, "IfEmbattleState", function() return embattle end))");
    }

    // Entries are counted by their place in the list, so the order of the Add calls is the order
    // of play.
    void Add(AttackType type) {
        auto action = Make<Battle::ClientAction>();
        action->actionType = type;
        list->Value()->push_back(action);
    }

    Ref<Battle::QVBattleData> battle;
    Ref<Battle::QVActionList> list;
};

// The current round is 3, so round 2 is past and answers "-1 -1", while round 4 is still to come
// and answers "0 0". A second argument of true asks for the deal of the round: it is "0 0" until
// deployment begins, then "-1 -1".
TEST_F(PlayPositionTest, PastAndComingRoundsAndTheDealOfTheCurrentOne) {
    EXPECT_EQ(Results("Battle.GetCurrentActionPlayPos(2, false)"), "-1 -1");
    EXPECT_EQ(Results("Battle.GetCurrentActionPlayPos(4, true)"), "0 0");
    EXPECT_EQ(Results("Battle.GetCurrentActionPlayPos(3, true)"), "0 0");
    Lua("embattle = true");
    EXPECT_EQ(Results("Battle.GetCurrentActionPlayPos(3, true)"), "-1 -1");
    // Deploying, with the fight list not yet confirmed by the server.
    list->SetCurPlayIndex(Battle::QVActionList::LOCAL_CONFIRMED);
    EXPECT_EQ(Results("Battle.GetCurrentActionPlayPos(3, false)"), "-1 -1");
    // Only the play index differs from the call before, so the server's confirmation alone turns
    // "-1 -1" into "0 0".
    list->SetCurPlayIndex(Battle::QVActionList::SERVER_CONFIRMED);
    EXPECT_EQ(Results("Battle.GetCurrentActionPlayPos(3, false)"), "0 0");
    EXPECT_TRUE(Lua<bool>("return Battle.IsLocalValid()"));
}

// The play index runs one ahead of the entry playing, so the entries before index - 1 are counted.
// One is then taken off the warnings or, if there are none, off the steps.
TEST_F(PlayPositionTest, StepsAndWarningsBeforeTheActionPlayingAreCounted) {
    for (AttackType type : {AttackType::RoundBeginStep, AttackType::FieldWarn, AttackType::FieldWarn,
                            AttackType::RoundFightStep, AttackType::Born, AttackType::RoundEndStep}) {
        Add(type);
    }
    Lua("acting = true");
    // Entry 4, Born, is playing. Before it lie two steps and two warnings, and the warnings lose
    // one: "2 1".
    list->SetCurPlayIndex(5);
    EXPECT_EQ(Results("Battle.GetCurrentActionPlayPos(3, false)"), "2 1");
    // No warning played yet: the step count is lowered instead.
    list->SetCurPlayIndex(2);
    EXPECT_EQ(Results("Battle.GetCurrentActionPlayPos(3, false)"), "0 0");
    // One past the last entry: all six lie before it, giving three steps and two warnings, of
    // which one is taken off.
    list->SetCurPlayIndex(7);
    EXPECT_EQ(Results("Battle.GetCurrentActionPlayPos(3, false)"), "3 1");
}

TEST_F(BattleDataInterfaceTest, SpeedingUpStoresTheChoiceOnlyForPVE) {
    // The stored choice is cleared first, because the test then has to see that a call with false
    // as second argument leaves it unset.
    ZR::ZRUserInfo::SetPVEBattleAccelerate(0);
    const auto camera =
        Heard<Battle::BattleEventSwitchBattleCameraAnimation>([] { Lua("Battle.BattleSpeedUpOrNot(true, false)"); });
    ASSERT_EQ(camera.size(), 1u);
    // The camera animation is switched the opposite way to the speed: off when the battle speeds
    // up, on again at normal speed.
    EXPECT_FALSE(camera[0].isEnable);
    EXPECT_TRUE(data->IsGameSpeedUp());
    EXPECT_FALSE(Lua<bool>("return Battle.GetLocalSpeedSetting()"));

    // The second argument marks a PVE battle, and only with it does the choice reach the stored
    // setting. The first call changed the running speed alone.
    Lua("Battle.BattleSpeedUpOrNot(true, true)");
    EXPECT_TRUE(Lua<bool>("return Battle.GetLocalSpeedSetting()"));
    const auto normal =
        Heard<Battle::BattleEventSwitchBattleCameraAnimation>([] { Lua("Battle.BattleSpeedUpOrNot(false, true)"); });
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_TRUE(normal[0].isEnable);
    EXPECT_FALSE(data->IsGameSpeedUp());
    EXPECT_FALSE(Lua<bool>("return Battle.GetLocalSpeedSetting()"));
}

TEST_F(BattleDataInterfaceTest, TheSwapIsSentOnceAndEndsItsCountDownOnce) {
    const Ref<Battle::QVBattleData> battle = StartBattle();
    // The agent is of the RECORD kind, so the command can be given without a server agent.
    data->CreateSyncAgent(BattleDataManager::E_PROTOSYNCTYPE::RECORD);
    const auto first =
        Heard<Battle::EventUIBattleShowChangeCardCountDownEnd>([] { Lua("Battle.SendChangeCardMsg()"); });
    EXPECT_EQ(first.size(), 1u);
    // The first send leaves this mark on the starting round, and the second send then posts no
    // event.
    EXPECT_TRUE(battle->StartRound()->SwapLocalConfirm());
    const auto second =
        Heard<Battle::EventUIBattleShowChangeCardCountDownEnd>([] { Lua("Battle.SendChangeCardMsg()"); });
    EXPECT_TRUE(second.empty());
}

// The tables lack the list, hold a number in its place, hold a number as the second entry, or hold
// text as a message id. In the third the first entry is well formed, so a single bad entry rejects
// the whole record.
TEST_F(BattleDataInterfaceTest, ARecordTableOfAnotherShapeIsLoggedAndPlaysNothing) {
    for (const char* table : {"{}", "{battleInfo = 3}", "{battleInfo = {{msgid = 25002, msgInfo = 'x'}, 7}}",
                              "{battleInfo = {{msgid = 'first'}}}"}) {
        SCOPED_TRACE(table);
        Lua(Format("Battle.PlayRecord(1, {0})", table));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("BattleDataInterface::PlayRecord 播放录像失败了. ")));
        // No agent may exist after a refused record, so the shape has to be checked before
        // anything is set up for playing. This also keeps each pass of the loop independent of the
        // last.
        EXPECT_FALSE(data->SyncAgent());
    }
    Lua("Battle.PlayRecord(1, nil)");
    EXPECT_TRUE(TakeError("BattleDataInterface::PlayRecord 播放录像失败了. the record is not a table"));
}

// An empty list of frames has the right shape, unlike a table without the list, so an agent is
// created. What playing it logs is dropped and not part of the check.
TEST_F(BattleDataInterfaceTest, AnEmptyRecordTableStillPlays) {
    Lua("Battle.PlayRecord(1, {battleInfo = {}})");
    TakeErrors();
    ASSERT_TRUE(data->SyncAgent());
    EXPECT_EQ(data->SyncAgent()->Type(), BattleDataManager::E_PROTOSYNCTYPE::RECORD);
    EXPECT_TRUE(Lua<bool>("return Battle.CheckIsRecordProtoType()"));
}

TEST_F(BattleDataInterfaceTest, AStoredBattleFromTheServerPlaysFromItsReplysTableAtTheChosenBattleStart) {
    QVNetManager::Ins()->Init();
    // Three frames, two of them battle starts, whose bytes hold zeros and bytes above 127.
    auto reply = Make<Protocol::GetRecordDataResponse>();
    reply->record = Make<Protocol::BattleRecord>();
    // The frames must come through the encoder, the Lua string and the Lua table byte for byte. A
    // step that stopped at a zero or treated the bytes as text would change them.
    const std::pair<int32_t, Bytes> frames[] = {
        {25002, Bytes{12, 0, 0, 0, 1, 0, 0, 0, 0xAA, 0x61, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0}},
        {25010, Bytes{12, 0, 0, 0, 2, 0, 0, 0, 0xB2, 0x61, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0}},
        {25002, Bytes{12, 0, 0, 0, 3, 0, 0, 0, 0xAA, 0x61, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x01}},
    };
    for (const auto& [id, bytes] : frames) {
        auto unit = Make<Protocol::BattleRecordUnit>();
        unit->msgid = id;
        unit->msgInfo = bytes;
        reply->record->battleInfo->push_back(unit);
    }
    // The reply is encoded natively and handed over as a Lua string. The script decodes it with
    // the network manager's factory, which is why Init runs first, and DynamicProtoToLuaTable
    // fills the given table in place.
    QVLuaManager::Ins()->LuaEnv()->Globals().Set("replyBytes", Protocol::Codec::EncodeWithDefaults(*reply));
    Lua(R"lua(
        local router = QVClient.QVNetManager.Ins
        local message = router.Factory:Decode("Protocol.GetRecordDataResponse", engine.MemoryStream(replyBytes))
        local reply = {}
        router:DynamicProtoToLuaTable(message, reply)
        Battle.PlayRecord(2, reply.record))lua");
    ASSERT_TRUE(data->SyncAgent());
    EXPECT_EQ(data->SyncAgent()->Type(), BattleDataManager::E_PROTOSYNCTYPE::RECORD);
    const Ref<Battle::BattleRecordInfo> playing = Battle::BattleRecordManager::Ins()->currentPlaying;
    ASSERT_TRUE(playing && playing->Data);
    // Asserted, not just expected, because the loop indexes both lists by the same number.
    ASSERT_EQ(playing->Data->battleInfo->size(), std::size(frames));
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(playing->Data->battleInfo->at(i)->msgid, frames[i].first);
        EXPECT_EQ(playing->Data->battleInfo->at(i)->msgInfo, frames[i].second);
    }
    // The second battle start is fed first.
    Step(2);
    // The chosen start is the second frame with id 25002, at index 2; once it is fed, the index
    // stands one past it.
    EXPECT_EQ(playing->parseIndex, 3);
    // No handler is bound here to take it.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Play Record Unit Data Failed!! : 25002")));
    // The record manager is a singleton that the fixture's destructor doesn't touch, so the record
    // is let go here.
    Battle::BattleRecordManager::Ins()->currentPlaying = nullptr;
}

TEST_F(BattleDataInterfaceTest, ReLoginRemembersAPositiveResultWhenATokenIsMissing) {
    // A battle type that has no local match stores nothing, although the result 1 is positive.
    EXPECT_FALSE(Lua<bool>("return Battle.ReLoginBattleProcedure(-5, 'a', 'r', 1)"));
    EXPECT_EQ(Results("Battle.GetLastBattleResult()"), "None 0");
    StartBattle(BattleType::PVP);
    // The battle type goes as an enumerator or as its number.
    const int32_t pvp = Lua<int32_t>("return Battle.ChangeRoomTypeLocalToNet(Battle.GetCurrentBattleType())");
    EXPECT_EQ(
        Lua<int32_t>(Format("return Battle.ChangeRoomTypeLocalToNet({0})", static_cast<int32_t>(BattleType::PVP))),
        pvp);
    EXPECT_EQ(Lua<int32_t>(Format("return Battle.ChangeNetBattleTypeToLocal({0})", pvp)),
              static_cast<int32_t>(BattleType::PVP));
    // The type is valid this time and the first token is empty: the call still fails, but the
    // result 2 is remembered.
    EXPECT_FALSE(Lua<bool>(Format("return Battle.ReLoginBattleProcedure({0}, '', 'r', 2)", pvp)));
    EXPECT_EQ(Lua<int32_t>("local _, result = Battle.GetLastBattleResult() return result"), 2);
    Lua("Battle.ClearLastResult()");
    EXPECT_EQ(Lua<int32_t>("local _, result = Battle.GetLastBattleResult() return result"), 0);
}

TEST_F(BattleDataInterfaceTest, TheResultScreenTellsTheScriptsUnlessSkipped) {
    StartBattle(BattleType::PVP);
    RecordEvents();
    // The native event is posted even when the argument is true; what true suppresses is the
    // message to the scripts.
    const auto shown = Heard<ZR::EventUIBattleShowBattleResult>([] { Lua("Battle.ProcessBattleResult(true)"); });
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(TakeEvents(), "");
    Lua("Battle.ProcessBattleResult(false)");
    EXPECT_THAT(TakeEvents(), HasSubstr("Stronger_RefreshFailCount"));
}

TEST_F(BattleDataInterfaceTest, CommandsStoreVolumesAndChoicesAndAskTheScriptsToLeave) {
    // The two volumes differ so that swapped arguments would be noticed, and both are exact binary
    // fractions.
    Lua("Battle.SaveBattleSetting(0.25, 0.75)");
    EXPECT_FLOAT_EQ(ZR::ZRUserInfo::LoadBGMVolume(), 0.25f);
    EXPECT_FLOAT_EQ(ZR::ZRUserInfo::LoadSEVolume(), 0.75f);
    TakeErrors();

    // The setter takes a number and the getter answers a boolean: 0 reads back as false, 1 as
    // true.
    Lua("Battle.SetPVPBattleAccelerate(0)");
    EXPECT_FALSE(Lua<bool>("return Battle.LoadPVPBattleAccelerate()"));
    Lua("Battle.SetPVPBattleAccelerate(1)");
    EXPECT_TRUE(Lua<bool>("return Battle.LoadPVPBattleAccelerate()"));

    Lua("Battle.SetMatchWaitingToken('w-17')");
    // Setting the token also leaves a sync agent of the SERVER kind in place.
    ASSERT_TRUE(data->SyncAgent());
    EXPECT_EQ(data->SyncAgent()->Type(), BattleDataManager::E_PROTOSYNCTYPE::SERVER);
    EXPECT_EQ(data->MatchWaitingToken(), "w-17");

    RecordEvents();
    Lua("Battle.QuitRecordWatching()");
    EXPECT_EQ(TakeEvents(), "TryEnterMain(5,false)");
}

// A caller that wants to keep the tips beyond the next call has to copy them. After the second
// call the first reference already shows the heron's keyword.
TEST_F(BattleDataInterfaceTest, KeywordTipsShareOneListThatTheNextCallRefills) {
    const Ref<List<Battle::ZRBattleTipInfo>> first = CardDataInterface::GetSkillInfoById(kHound);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(first->at(0).name, "迅捷");
    const Ref<List<Battle::ZRBattleTipInfo>> second = CardDataInterface::GetSkillInfoById(kHeron);
    EXPECT_EQ(first, second);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(first->at(0).name, "飞行");
    // The list reaches the script as a native one, so its index starts at 0 and not at 1 as in a
    // Lua table.
    EXPECT_EQ(Lua<std::string>("return QVClient.LuaInterface.CardDataInterface.GetSkillInfoById(1001)[0].name"),
              "迅捷");
    // A card unknown to the battle leaves the list empty.
    EXPECT_TRUE(CardDataInterface::GetBuffInfoByUId(77)->empty());
    EXPECT_TRUE(TakeError("QueryZRCard Failed! No Data of Id : 77"));
}

}  // namespace
}  // namespace QVClient::LuaInterface
