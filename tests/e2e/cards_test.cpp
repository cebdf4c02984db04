// Every card of the sample's catalogue played as a player plays it, by pointer alone: dragged from the hand to a
// slot, a hero's own skill from its place below the board, a spell aimed by a click on the unit's figure, and the
// fight started by its button. Each card's effect is then seen on the board, as the client draws it and as the
// server's rules hold it. A move that the server refuses, a put, an aimed spell, the hero's skill or a push, is told
// to the player in the player's language, and its card goes back to where it lay in the hand, a pushed unit to its
// tile.

#include "tables/rows/cards.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/widgets/battle_hud_boss_info.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_utils.h"
#include "battle/model/units/zr_card.h"
#include "engine/os/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/text/world_text.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/events/ui_event_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "support/game/battle_driver.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/zr_table.h"

namespace testing_support {
namespace {

engine::Ref<Table::CardsDefine> CardRow(int32_t cid) {
    return ZRTable::Instance()->card()->GetCardsByID(cid);
}

/// One card played: dragged to the slot, and for a spell that is aimed, clicked at the unit on the place named.
struct Play {
    int32_t cid;
    int32_t slot;
    int32_t aimSide = 0;  // 0 for none
    int32_t aimSlot = 0;
};

/// What the server's rules hold before a round's moves and after its fight, and the uids of the cards played.
struct RoundState {
    engine::Json before;
    engine::Json after;
    std::map<int32_t, int32_t> uids;           // by card id
    std::map<int32_t, std::string> castShows;  // the cost that the card shown as a spell was cast read, by card id
    std::string skillWait;                     // what the frame of the hero skill's card says after the fight
};

/// One round: the plays, and what their effect must be.
struct RoundPlan {
    std::vector<Play> plays;
    std::function<void(const RoundState&)> check;
};

/// A battle of chosen cards, dealt in order, three a round, against a side that does nothing.
struct CardBattle {
    const char* name;
    std::vector<int32_t> deck;
    std::map<int32_t, int32_t> enemy;  // slot to card id, awake from the start
    int32_t hurt = 0;
    std::vector<RoundPlan> rounds;
    int32_t hero = 0;                  // Wren unless named
    std::vector<int32_t> acting = {};  // the hero's skills that act by themselves, unplayed, whose effect it sees
};

constexpr int32_t kDraws = 3;
constexpr int32_t kPad = 1102;  // a cheap unit that keeps the deck from running out
constexpr int32_t kOwn = 1, kEnemy = 2;
// The heroes' own skills, each played as a card of its own from its place below the board; Tidewatch acts by itself.
constexpr int32_t kWren = 1, kTamsin = 2;
constexpr int32_t kLanternCall = 3001, kEbb = 3002, kTidewatch = 3003;

using engine::Json;

const Json& SideOf(const Json& state, int32_t side) {
    return state["sides"][engine::Format("{0}", side)];
}

/// The unit on the slot as the rules hold it; null when there is none.
Json UnitOn(const Json& state, int32_t side, int32_t slot) {
    for (const Json& unit : SideOf(state, side)["board"].Items()) {
        if (unit["index"].AsInt() == slot) return unit;
    }
    return Json();
}

std::vector<int32_t> Padded(std::vector<int32_t> cards) {
    cards.insert(cards.end(), 12, kPad);
    return cards;
}

/// The life of each unit of a side, by slot.
std::map<int32_t, int32_t> Lives(const Json& state, int32_t side) {
    std::map<int32_t, int32_t> lives;
    for (const Json& unit : SideOf(state, side)["board"].Items()) lives[unit["index"].AsInt()] = unit["life"].AsInt();
    return lives;
}

/// What the client's hand says a card of that type costs; -1 for none in the hand.
int32_t ShownCost(int32_t cid) {
    const auto player = QVClient::Battle::BattleDataManager::Ins()->GetBattlePlayerDataByCamp(kOwn);
    for (int32_t i = 0; player && i < player->GetHandCardCount(); ++i) {
        const engine::Ref<QVClient::Battle::ZRCard> card = player->GetHandCardByIndex(i);
        if (card && card->CardTypeID == cid) return card->Cost;
    }
    return -1;
}

/// The deck shrinks by the round's deal and by what the round's spells drew.
void ExpectDrawn(const RoundState& state, int32_t extra) {
    EXPECT_EQ(SideOf(state.after, kOwn)["deck"].AsInt(), SideOf(state.before, kOwn)["deck"].AsInt() - kDraws - extra);
}

const std::vector<CardBattle>& Battles() {
    static const std::vector<CardBattle> battles = {
        {"neutral",
         Padded({1001, 1002, 1003, 1004, 1005, 2001, 2104, 2002, kPad}),
         {},
         0,
         {
             // The bog hound's haste: it strikes the enemy hero in the round that it comes, while the others rest.
             {{{1001, 0}, {1002, 1}, {1003, 2}},
              [](const RoundState& state) {
                  EXPECT_EQ(SideOf(state.after, kEnemy)["life"].AsInt(),
                            SideOf(state.before, kEnemy)["life"].AsInt() - CardRow(1001)->Atk());
              }},
             // Marsh Light aimed at the own bog hound: 2 damage.
             {{{1004, 3}, {1005, 4}, {2001, 5, kOwn, 0}},
              [](const RoundState& state) { EXPECT_EQ(UnitOn(state.after, kOwn, 0)["life"].IntOr(0), 3 - 2); }},
             // Bell of the Tor: the fog bank in the hand costs 1 less from the next round, as the hand shows it too.
             {{{2104, 5}},
              [](const RoundState& state) {
                  for (const Json& card : SideOf(state.after, kOwn)["hand"].Items()) {
                      if (card["cid"].AsInt() == 2002) EXPECT_EQ(card["cost"].AsInt(), 3 - 1);
                  }
                  EXPECT_EQ(ShownCost(2002), 3 - 1);
              }},
             // Fog Bank: no unit strikes in the fight, though five of them are awake; it cost the lowered 2, which
             // the card shown as it is cast reads too.
             {{{2002, 5}},
              [](const RoundState& state) {
                  EXPECT_EQ(SideOf(state.after, kEnemy)["life"].AsInt(), SideOf(state.before, kEnemy)["life"].AsInt());
                  ASSERT_TRUE(state.castShows.contains(2002)) << "no card was shown as the spell was cast";
                  EXPECT_EQ(state.castShows.at(2002), "2");
              }},
         }},
        {"moorland",
         Padded({1101, 1102, 1103, 1104, kPad, kPad, 1105, 2102, kPad, 1107, kPad, kPad}),
         {},
         10,
         {
             {{{1101, 0}, {1102, 1}, {1103, 2}}, nullptr},
             {{{1104, 3}}, nullptr},
             // Lantern Oath on the heath witch: +2 attack, and a card drawn.
             {{{1105, 4}, {2102, 5, kOwn, 0}},
              [](const RoundState& state) {
                  EXPECT_EQ(UnitOn(state.after, kOwn, 0)["atk"].IntOr(0), 1 + 2);
                  ExpectDrawn(state, 1);
              }},
             // The lantern keeper: with 10 mana its charge heals the hero by 2 in the round that it comes.
             {{{1107, 5}},
              [](const RoundState& state) {
                  EXPECT_EQ(SideOf(state.after, kOwn)["life"].AsInt(), SideOf(state.before, kOwn)["life"].AsInt() + 2);
              }},
         }},
        {"tidewater",
         Padded({2101, 1201, 1206, 2201, 2103, 1202, 1203, 1204, 1106, 2203, kPad, kPad}),
         {{3, 1105}, {5, 1204}},
         0,
         {
             // Gorse Fire: 1 damage to each enemy unit. The enemy stands in the lanes where no unit of the player's
             // does, so nothing else touches them.
             {{{2101, 0}, {1201, 1}, {1206, 4}},
              [](const RoundState& state) {
                  EXPECT_EQ(Lives(state.after, kEnemy), (std::map<int32_t, int32_t>{{3, 4 - 1}, {5, 6 - 1}}));
              }},
             // Brackish Draught on the scorched tide caller: 4 health back, up to its most. Wren's Lantern Call
             // on the scorched heath watcher: 2 damage.
             {{{2201, 0, kEnemy, 5}, {kLanternCall, 3, kEnemy, 3}},
              [](const RoundState& state) {
                  EXPECT_EQ(UnitOn(state.after, kEnemy, 5)["life"].IntOr(0), 6);
                  EXPECT_EQ(UnitOn(state.after, kEnemy, 3)["life"].IntOr(0), 4 - 1 - 2);
                  const int32_t cooling = SideOf(state.after, kOwn)["skillCD"].AsInt();
                  EXPECT_GT(cooling, 0);
                  // Its card's frame, empty while the skill cools down, says so.
                  EXPECT_EQ(state.skillWait, engine::Format("技能冷却：{0}", cooling));
              }},
             // Peat Smoke: every enemy unit goes back to its owner's hand.
             {{{2103, 0}},
              [](const RoundState& state) {
                  EXPECT_TRUE(SideOf(state.after, kEnemy)["board"].Items().empty());
                  std::set<int32_t> hand;
                  for (const Json& card : SideOf(state.after, kEnemy)["hand"].Items()) hand.insert(card["cid"].AsInt());
                  EXPECT_TRUE(hand.contains(1105) && hand.contains(1204));
              }},
             {{{1202, 0}, {1203, 2}, {1106, 3}}, nullptr},
             // Undertow on the mud crab, of 3 health: it is gone.
             {{{2203, 5, kOwn, 1}},
              [](const RoundState& state) { EXPECT_TRUE(UnitOn(state.after, kOwn, 1).IsNull()); }},
             {{{1204, 1}}, nullptr},
         }},
        {"the giant and the tide",
         Padded({1205, 2202, 1006}),
         {},
         0,
         {
             {{{1205, 3}}, nullptr},
             // Spring Tide: two cards drawn.
             {{{2202, 5}}, [](const RoundState& state) { ExpectDrawn(state, 2); }},
             // The old giant takes its own place, whatever tile it is let go on.
             {{{1006, 2}},
              [](const RoundState& state) { EXPECT_EQ(UnitOn(state.after, kOwn, 98)["cid"].IntOr(0), 1006); }},
         }},
        {"flight",
         Padded({1203, 2002, kPad}),
         {{5, 1005}},
         0,
         {
             // The salt heron comes under the fog, which holds the cairn guard in its lane back too.
             {{{1203, 2}, {2002, 4}},
              [](const RoundState& state) {
                  EXPECT_EQ(SideOf(state.after, kEnemy)["life"].AsInt(), SideOf(state.before, kEnemy)["life"].AsInt());
              }},
             // Awake, it flies over the guard, whom only a flying unit could put in its way, to strike the hero.
             {{},
              [](const RoundState& state) {
                  EXPECT_EQ(SideOf(state.after, kEnemy)["life"].AsInt(),
                            SideOf(state.before, kEnemy)["life"].AsInt() - CardRow(1203)->Atk());
              }},
         }},
        {"tamsins skills",
         Padded({1005, kPad, kPad, 2002}),
         {{0, 1204}},
         10,
         {
             // The tide caller strikes the cairn guard, 4 of its 6 health; Tidewatch heals Tamsin by 2 by itself,
             // with 10 mana, in every round.
             {{{1005, 0}},
              [](const RoundState& state) {
                  EXPECT_EQ(UnitOn(state.after, kOwn, 0)["life"].IntOr(0), 6 - 4);
                  EXPECT_EQ(SideOf(state.after, kOwn)["life"].AsInt(), SideOf(state.before, kOwn)["life"].AsInt() + 2);
              }},
             // Her Ebb on the guard gives it 4 health back, and the fog keeps every unit from striking after it.
             {{{kEbb, 1, kOwn, 0}, {2002, 2}},
              [](const RoundState& state) {
                  EXPECT_EQ(UnitOn(state.after, kOwn, 0)["life"].IntOr(0), 6 - 4 + 4);
                  EXPECT_EQ(SideOf(state.after, kOwn)["life"].AsInt(), SideOf(state.before, kOwn)["life"].AsInt() + 2);
                  EXPECT_GT(SideOf(state.after, kOwn)["skillCD"].AsInt(), 0);
              }},
         },
         kTamsin,
         {kTidewatch}},
    };
    return battles;
}

class CardsTest : public BattleDriver {
protected:
    /// From the home screen through the swap, which keeps the opening hand, to the first deployment.
    void StartABattle() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
        ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 3000)) << Standing();
        StepSeconds(1);
    }

    /// Ends the deployment by the start button and steps until the next one, noting the cost that each card shown
    /// while its spell is cast reads.
    void FightTheRound() {
        const int32_t round = Round();
        castShows.clear();
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil(
            [this, round] {
                NoteTheCastShows();
                return InDeployment() && Round() == round + 1;
            },
            6000))
            << Standing();
        StepSeconds(1);
    }

    /// The spells' cards shown over the board as they are cast, which stand alone under the screen's canvas rather
    /// than in a hand.
    void NoteTheCastShows() {
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (!card->GetCard() || card->uiItem || card->GetSceneObject()->Name() != "HandCard" ||
                !card->GetSceneObject()->IsActiveInHierarchy())
                continue;
            const std::string cost =
                Lua<std::string>(engine::Format("local ui = QVClient.LuaInterface.UIInterface "
                                                "return ui.GetUILabelText(ui.GetChildByNameKey({0}, 'Cost')) or ''",
                                                card->GetSceneObject()->InstanceId()));
            if (!cost.empty()) castShows[card->GetCard()->CardTypeID] = cost;
        }
    }

    /// The cost that the cards shown as spells were cast read in the last fight, by card id.
    std::map<int32_t, std::string> castShows;

    /// The uid of a card of that type in the true hand.
    int32_t InHand(int32_t cid) {
        const Json state = Servers().BattleState("wren");
        for (const Json& card : SideOf(state, kOwn)["hand"].Items()) {
            if (card["cid"].AsInt() == cid) return card["uid"].AsInt();
        }
        return 0;
    }

    /// Drags the card to its slot and aims it where the play says, as a player does.
    void Make(const Play& play, std::map<int32_t, int32_t>& uids) {
        SCOPED_TRACE(engine::Format("card {0} to slot {1}", play.cid, play.slot));
        if (IsHeroSkill(play.cid)) {
            ASSERT_NO_FATAL_FAILURE(UseTheHeroSkill(play.slot, play.aimSide, play.aimSlot));
            (void)StepUntil(TheStartButtonIsLitOrGone, static_cast<int>(2 / kClientFrameTime));
            return;
        }
        const int32_t uid = InHand(play.cid);
        ASSERT_NE(uid, 0) << "the hand holds no card " << play.cid;
        uids[play.cid] = uid;
        const auto moves = BattleDataManager::Ins()->BattleData()->GetPlayerActions();
        const size_t made = moves ? moves->size() : 0;
        // Drawn straight up out of the hand first, as a player reaches a tile further aside than above the card.
        const std::optional<ScreenSpot> tile = TileSpot(kOwnSide, play.slot);
        ASSERT_TRUE(tile) << "the board shows no tile " << play.slot;
        ASSERT_NO_FATAL_FAILURE(DragTo(uid, *tile, true));
        if (BattleDataManager::Ins()->BattleData()->GetPlayerActions()->size() != made + 1)
            Screenshot(engine::Format("cards-no-move-{0}", play.cid));
        ASSERT_EQ(BattleDataManager::Ins()->BattleData()->GetPlayerActions()->size(), made + 1)
            << "the drop made no move";
        if (play.aimSide != 0) ASSERT_NO_FATAL_FAILURE(Aim(play.aimSide, play.aimSlot));
        (void)StepUntil(TheStartButtonIsLitOrGone, static_cast<int>(2 / kClientFrameTime));
    }

    /// Whether the battle asks for a target.
    static bool TheTipShows() {
        const Ref<engine::SceneObject> tip = Widget("UIPanelBattle", "Tip");
        return tip && tip->IsActiveInHierarchy();
    }

    /// Once the board asks for the target of the card just played, which on a busy machine may take some seconds,
    /// clicks the figure on the place, and holds that the move is aimed.
    void Aim(int32_t side, int32_t slot) {
        ASSERT_TRUE(StepUntil(TheTipShows, static_cast<int>(10 / kClientFrameTime))) << "the drop asked for no target";
        const std::optional<ScreenSpot> target = FigureSpot(side, slot);
        ASSERT_TRUE(target) << "no figure stands on " << side << ":" << slot;
        Mouse().Click(*target);
        StepSeconds(0.5f);
        const auto moves = BattleDataManager::Ins()->BattleData()->GetPlayerActions();
        ASSERT_TRUE(moves && !moves->empty());
        EXPECT_TRUE(moves->back()->CreatureTarget.IsValid()) << "the move was not aimed at " << side << ":" << slot;
    }

    /// The uids of the own hand from left to right, as the fan shows them.
    static std::vector<int32_t> HandFromTheLeft() {
        std::vector<std::pair<float, int32_t>> cards;
        for (const Ref<ZR::HandCard>& card : ShownHand()) {
            if (!card->GetCard() || card->GetCard()->IsHeroSkillCard()) continue;
            cards.emplace_back(ScreenSpot(card->GetSceneObject()).position.x, card->GetCard()->CardUID);
        }
        std::sort(cards.begin(), cards.end());
        std::vector<int32_t> uids;
        uids.reserve(cards.size());
        for (const auto& [x, uid] : cards) uids.push_back(uid);
        return uids;
    }

    /// Drags the hero skill's card from its place to the tile, and aims it at the figure on the place named.
    void UseTheHeroSkill(int32_t slot, int32_t aimSide, int32_t aimSlot) {
        const Ref<ZR::HandCard> skill = HeroSkillCard();
        ASSERT_TRUE(skill) << "no hero skill's card shows";
        const std::optional<ScreenSpot> tile = TileSpot(kOwnSide, slot);
        ASSERT_TRUE(tile);
        const auto moves = BattleDataManager::Ins()->BattleData()->GetPlayerActions();
        const size_t made = moves ? moves->size() : 0;
        PointerDriver mouse = Mouse();
        mouse.Press(skill->GetSceneObject());
        mouse.SlideTo(*tile, 20);
        mouse.Release();
        StepSeconds(1);
        ASSERT_EQ(BattleDataManager::Ins()->BattleData()->GetPlayerActions()->size(), made + 1)
            << "the drop made no move";
        ASSERT_NO_FATAL_FAILURE(Aim(aimSide, aimSlot));
    }

    static bool IsHeroSkill(int32_t cid) { return CardRow(cid)->IsFormal() == 0; }

    /// Whether the card is a unit's, and a giant's.
    static bool IsUnit(int32_t cid) { return !CardRow(cid)->IsMagic(); }
};

void PrintTo(const CardBattle& battle, std::ostream* out) {
    *out << battle.name;
}

class CardBattleTest : public CardsTest, public testing::WithParamInterface<CardBattle> {};

TEST_P(CardBattleTest, EachCardPlayedByPointerDoesWhatItsTextSaysOnTheBoard) {
    const CardBattle& battle = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Json enemy = Json::Object();
    for (const auto& [slot, cid] : battle.enemy) enemy.Set(std::to_string(slot), Json(cid));
    Json deck = Json::Array();
    for (const int32_t cid : battle.deck) deck.Append(Json(cid));
    Servers().Order(
        "battle_cards",
        engine::Format(R"({{"cards": {0}, "enemy": {1}, "draws": {2}, "hurt": {3}, "hero": {4}}})", deck.ToString(),
                       enemy.ToString(), kDraws, battle.hurt, battle.hero ? battle.hero : kWren));
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(StartABattle());

    std::set<int32_t> played;
    for (size_t number = 0; number < battle.rounds.size(); ++number) {
        const RoundPlan& round = battle.rounds[number];
        SCOPED_TRACE(engine::Format("round {0}", number + 1));
        RoundState state;
        state.before = Servers().BattleState("wren");
        for (const Play& play : round.plays) ASSERT_NO_FATAL_FAILURE(Make(play, state.uids));
        ASSERT_NO_FATAL_FAILURE(FightTheRound());
        state.after = Servers().BattleState("wren");
        state.castShows = castShows;
        state.skillWait = Lua<std::string>(
            "local p = UI.open.UIPanelBattle return p and "
            "QVClient.LuaInterface.UIInterface.GetUILabelText(p:Child('MySkillWait')) or 'closed'");
        if (!state.skillWait.empty() && state.skillWait != "closed") {
            Screenshot(engine::Format("cards-skill-cooling-{0}", battle.name));
        }
        EXPECT_FALSE(Open("UIPanelMessageBox")) << "a move was refused: " << BoxText();
        // Each card left the hand: the server took every move.
        for (const auto& [cid, uid] : state.uids) {
            for (const Json& card : SideOf(state.after, kOwn)["hand"].Items()) {
                EXPECT_NE(card["uid"].AsInt(), uid) << "the card " << cid << " is back in the hand";
            }
            played.insert(cid);
        }
        for (const Play& play : round.plays) {
            if (IsHeroSkill(play.cid)) played.insert(play.cid);
        }
        // A unit stands where it was put, and its figure is drawn there; the giant in its own place.
        const std::vector<std::string> shown = Shown(kOwnSide);
        for (const Play& play : round.plays) {
            if (!IsUnit(play.cid)) continue;
            const int32_t place = CardRow(play.cid)->IsHuge() ? kGiantIndex : play.slot;
            EXPECT_EQ(UnitOn(state.after, kOwn, place)["uid"].IntOr(0), state.uids[play.cid]) << play.cid;
            EXPECT_THAT(shown, testing::Contains(engine::Format("{0}:{1}", place, state.uids[play.cid])));
        }
        if (round.check) round.check(state);
        // What the client draws is what the rules hold.
        EXPECT_EQ(Model(kOwnSide), Truth(kOwnSide));
        EXPECT_EQ(Model(kEnemySide), Truth(kEnemySide));
        if (HasFailure()) Screenshot(engine::Format("cards-{0}-round-{1}", battle.name, number + 1));
    }
    for (const RoundPlan& round : battle.rounds) {
        for (const Play& play : round.plays) EXPECT_TRUE(played.contains(play.cid));
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CardBattleTest, testing::ValuesIn(Battles()),
                         [](const testing::TestParamInfo<CardBattle>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

/// A player's language, and what the box says when the server refuses a put of the bog hound.
struct RefusalLanguage {
    const char* tag;
    const char* told;
};

void PrintTo(const RefusalLanguage& language, std::ostream* out) {
    *out << language.tag;
}

class RefusedMoveTest : public CardsTest, public testing::WithParamInterface<RefusalLanguage> {};

TEST_P(RefusedMoveTest, AMoveThatTheServerRefusesIsToldAndItsCardGoesBackWhereItLay) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame(GetParam().tag));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    Servers().Order("battle_cards", R"({"cards": [1102, 1001, 1201, 1102, 1102, 1102], "draws": 1})");
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    // The opening three and the first round's card.
    const std::vector<int32_t> hand = HandFromTheLeft();
    ASSERT_EQ(hand.size(), 4u);
    const Json before = Servers().BattleState("wren");
    // The bog hound lies second in the hand; the server refuses the first move, the hound's, and takes the crab's.
    Servers().Order("battle_refuse", R"({"count": 1})");
    std::map<int32_t, int32_t> uids;
    ASSERT_NO_FATAL_FAILURE(Make({1001, 0}, uids));
    ASSERT_NO_FATAL_FAILURE(Make({1201, 1}, uids));
    ASSERT_EQ(uids[1001], hand[1]);
    const int32_t round = Round();
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 6000)) << "the refusal was not told";
    EXPECT_EQ(BoxText(), GetParam().told);
    // Only the crab's mana is spent.
    EXPECT_EQ(BattleDataManager::Ins()->GetBattlePlayerDataByCamp(kOwnSide)->CurTotalSP(),
              SideOf(before, kOwn)["mana"].AsInt() - CardRow(1201)->Cost());
    Screenshot(engine::Format("cards-refused-{0}", GetParam().tag));
    AnswerBox();
    ASSERT_TRUE(StepUntil([round] { return InDeployment() && Round() == round + 1; }, 6000)) << Standing();
    StepSeconds(1);

    // The hound is back where it lay, second, and the next round's card after it; the crab stands on its slot.
    const Json after = Servers().BattleState("wren");
    const std::vector<int32_t> now = HandFromTheLeft();
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[0], hand[0]);
    EXPECT_EQ(now[1], uids[1001]);
    EXPECT_EQ(now[2], hand[3]);
    EXPECT_TRUE(UnitOn(after, kOwn, 0).IsNull());
    EXPECT_EQ(UnitOn(after, kOwn, 1)["cid"].IntOr(0), 1201);
    EXPECT_EQ(Model(kOwnSide), Truth(kOwnSide));
    EXPECT_FALSE(Open("UIPanelMessageBox"));
}

INSTANTIATE_TEST_SUITE_P(Languages, RefusedMoveTest,
                         testing::Values(RefusalLanguage{"zh_CN", "这一步没有被接受，已经撤回：沼泽猎犬"},
                                         RefusalLanguage{"en", "That move was not taken, and is undone: Bog Hound"}),
                         [](const testing::TestParamInfo<RefusalLanguage>& info) {
                             return std::string(info.param.tag) == "en" ? "English" : "Chinese";
                         });

/// A player's language, and what the box says when the server refuses an aimed spell and the hero skill.
struct AimedRefusal {
    const char* tag;
    const char* told;
};

void PrintTo(const AimedRefusal& language, std::ostream* out) {
    *out << language.tag;
}

class RefusedAimTest : public CardsTest, public testing::WithParamInterface<AimedRefusal> {};

// Marsh Light, laid face down and aimed at an enemy unit, and the hero's Lantern Call aimed at the same unit, both
// refused: the box names both, the mana that they took is shown back while the fight plays, the spell's face-down card
// leaves its slot, the spell goes back to where it lay in the hand and the skill's card to its place, and the unit
// that they were aimed at is unhurt.
TEST_P(RefusedAimTest, ARefusedSpellAndHeroSkillAreToldAndComeBackWithTheirMana) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame(GetParam().tag));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    Servers().Order("battle_cards", R"({"cards": [1102, 2001, 1102, 1102, 1102, 1102], "enemy": {"0": 1204},
                                        "draws": 1})");
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    const std::vector<int32_t> hand = HandFromTheLeft();
    ASSERT_EQ(hand.size(), 4u);
    const auto player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(kOwnSide);
    const int32_t mana = player->CurTotalSP();
    ASSERT_EQ(mana, 10);
    Servers().Order("battle_refuse", R"({"count": 2})");
    std::map<int32_t, int32_t> uids;
    ASSERT_NO_FATAL_FAILURE(Make({2001, 5, kEnemy, 0}, uids));
    ASSERT_EQ(uids[2001], hand[1]);
    ASSERT_NO_FATAL_FAILURE(UseTheHeroSkill(4, kEnemySide, 0));
    ASSERT_LT(player->CurTotalSP(), mana - 1) << "the spell and the skill cost nothing";
    ASSERT_FALSE(HeroSkillCard()) << "the skill's card still shows in its place";
    const int32_t round = Round();
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 6000)) << "the refusal was not told";
    EXPECT_EQ(BoxText(), GetParam().told);
    EXPECT_EQ(player->CurTotalSP(), mana) << "the refused moves' mana is not shown back";
    StepSeconds(1);
    Screenshot(engine::Format("cards-refused-aim-{0}", GetParam().tag));
    EXPECT_FALSE(CardBackShown(kOwnSide, 5)) << "the refused spell still lies face down on its slot";
    AnswerBox();
    ASSERT_TRUE(StepUntil([round] { return InDeployment() && Round() == round + 1; }, 6000)) << Standing();
    StepSeconds(1);

    const Json after = Servers().BattleState("wren");
    const std::vector<int32_t> now = HandFromTheLeft();
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(now.begin(), now.begin() + 4), hand) << "the spell is not back where it lay";
    EXPECT_TRUE(HeroSkillCard()) << "the skill's card is not back in its place";
    EXPECT_EQ(SideOf(after, kOwn)["skillCD"].AsInt(), 0);
    EXPECT_EQ(UnitOn(after, kEnemy, 0)["life"].IntOr(0), 6);
    EXPECT_EQ(Model(kOwnSide), Truth(kOwnSide));
    EXPECT_EQ(Model(kEnemySide), Truth(kEnemySide));
    EXPECT_FALSE(CardBackShown(kOwnSide, 5));
    EXPECT_FALSE(Open("UIPanelMessageBox"));
}

INSTANTIATE_TEST_SUITE_P(Languages, RefusedAimTest,
                         testing::Values(AimedRefusal{"zh_CN", "这一步没有被接受，已经撤回：沼光、提灯召唤"},
                                         AimedRefusal{"en",
                                                      "That move was not taken, and is undone: Marsh Light, "
                                                      "Lantern Call"}),
                         [](const testing::TestParamInfo<AimedRefusal>& info) {
                             return std::string(info.param.tag) == "en" ? "English" : "Chinese";
                         });

class RefusedPushTest : public CardsTest, public testing::WithParamInterface<AimedRefusal> {
protected:
    /// Lets the card go on the own tile where a unit stands: the unit is pushed aside, and the card takes its tile.
    void PushAsideWith(int32_t cid, int32_t slot) {
        SCOPED_TRACE(engine::Format("card {0} onto the unit of tile {1}", cid, slot));
        const int32_t uid = InHand(cid);
        ASSERT_NE(uid, 0);
        const int32_t standing = UnitAt(kOwnSide, slot) ? UnitAt(kOwnSide, slot)->CardUID : 0;
        ASSERT_NE(standing, 0) << "no unit stands on the tile";
        const std::optional<ScreenSpot> tile = TileSpot(kOwnSide, slot);
        ASSERT_TRUE(tile);
        ASSERT_NO_FATAL_FAILURE(DragTo(uid, *tile, true));
        const auto moves = BattleDataManager::Ins()->BattleData()->GetPlayerActions();
        ASSERT_TRUE(moves && moves->size() == 2u) << "the drop made no push and put";
        using Type = Protocol::DeployActionSimple::ActionType;
        EXPECT_EQ(moves->at(0)->actionType, Type::PUSH);
        EXPECT_EQ(moves->at(1)->actionType, Type::PUT);
        EXPECT_NE(UnitAt(kOwnSide, slot) ? UnitAt(kOwnSide, slot)->CardUID : 0, standing) << "it was not pushed";
    }

    /// "index:uid" of each unit of the own side that the server holds.
    std::vector<std::string> TrueBoard() {
        std::vector<std::string> board;
        const Json state = Servers().BattleState("wren");
        for (const Json& unit : SideOf(state, kOwn)["board"].Items())
            board.push_back(engine::Format("{0}:{1}", unit["index"].AsInt(), unit["uid"].AsInt()));
        return board;
    }
};

// A mudflat crab let go on the tile of the curlew scout pushes the scout aside and takes its tile, and the server
// takes both. A second scout let go on the crab's tile pushes the crab aside in the same way, and the server refuses
// both: the box names the crab and the scout, the crab stands on its own tile again as the board draws it, and the
// scout is back where it lay in the hand.
TEST_P(RefusedPushTest, ARefusedPushAndThePutThatMadeItAreToldAndTheUnitStandsWhereItStood) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame(GetParam().tag));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    Servers().Order("battle_cards", R"({"cards": [1102, 1201, 1102, 1102, 1102, 1102, 1102], "draws": 1})");
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    std::map<int32_t, int32_t> uids;
    ASSERT_NO_FATAL_FAILURE(Make({1102, 1}, uids));
    ASSERT_NO_FATAL_FAILURE(FightTheRound());
    const int32_t crab = InHand(1201);
    ASSERT_NO_FATAL_FAILURE(PushAsideWith(1201, 1));
    ASSERT_NO_FATAL_FAILURE(FightTheRound());
    EXPECT_FALSE(Open("UIPanelMessageBox")) << "a push that the server took was told: " << BoxText();
    EXPECT_EQ(UnitOn(Servers().BattleState("wren"), kOwn, 1)["uid"].IntOr(0), crab);
    ASSERT_EQ(TrueBoard().size(), 2u);
    EXPECT_EQ(Shown(kOwnSide), TrueBoard());

    const std::vector<int32_t> hand = HandFromTheLeft();
    Servers().Order("battle_refuse", R"({"count": 2})");
    ASSERT_NO_FATAL_FAILURE(PushAsideWith(1102, 1));
    const int32_t round = Round();
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 6000)) << "the refusal was not told";
    EXPECT_EQ(BoxText(), GetParam().told);
    Screenshot(engine::Format("cards-refused-push-{0}", GetParam().tag));
    AnswerBox();
    ASSERT_TRUE(StepUntil([round] { return InDeployment() && Round() == round + 1; }, 6000)) << Standing();
    StepSeconds(1);

    EXPECT_EQ(UnitOn(Servers().BattleState("wren"), kOwn, 1)["uid"].IntOr(0), crab);
    EXPECT_EQ(Shown(kOwnSide), TrueBoard());
    const std::vector<int32_t> now = HandFromTheLeft();
    ASSERT_GE(now.size(), hand.size());
    EXPECT_EQ(std::vector<int32_t>(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(hand.size())), hand)
        << "the scout is not back where it lay";
    EXPECT_EQ(Model(kOwnSide), Truth(kOwnSide));
    EXPECT_FALSE(Open("UIPanelMessageBox"));
}

INSTANTIATE_TEST_SUITE_P(Languages, RefusedPushTest,
                         testing::Values(AimedRefusal{"zh_CN", "这一步没有被接受，已经撤回：泥滩蟹、杓鹬斥候"},
                                         AimedRefusal{"en",
                                                      "That move was not taken, and is undone: Mudflat Crab, "
                                                      "Curlew Scout"}),
                         [](const testing::TestParamInfo<AimedRefusal>& info) {
                             return std::string(info.param.tag) == "en" ? "English" : "Chinese";
                         });

class AutoFightCardsTest : public CardsTest {};

TEST_F(AutoFightCardsTest, TheServerDeployingForThePlayerPlaysItsSpellsAndSpendsItsMana) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // Three spells that are not aimed, and an enemy unit for the heath fire.
    Servers().Order("battle_cards", R"({"cards": [2104, 2101, 2202, 1102, 1102, 1102, 1102, 1102, 1102, 1102],
                                        "enemy": {"3": 1204}})");
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    const int32_t round = Round();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_TRUE(StepUntil([round] { return InDeployment() && Round() == round + 1; }, 6000)) << Standing();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    const Json state = Servers().BattleState("wren");
    const Json& own = SideOf(state, kOwn);
    std::multiset<int32_t> cemetery;
    for (const Json& cid : own["cemetery"].Items()) cemetery.insert(cid.AsInt());
    for (const int32_t spell : {2104, 2101, 2202}) EXPECT_TRUE(cemetery.contains(spell)) << spell << " was not played";
    // The units that the server put for the player may have struck it too.
    const std::map<int32_t, int32_t> lives = Lives(state, kEnemy);
    EXPECT_TRUE(!lives.contains(3) || lives.at(3) <= 6 - 1) << "the heath fire did not burn the enemy";
    EXPECT_FALSE(Open("UIPanelMessageBox"));
}

/// The hero skill's card beside a full hand, and the word over its empty frame while the skill cools down, in windows
/// of every shape.
class SkillWaitTest : public CardsTest {
protected:
    /// What a player drags the window to: its frame takes the new size, and the program hears of it.
    static void Reshape(int32_t width, int32_t height) {
        engine::Screen::ReportSize(width, height);
        engine::Canvas::UpdateAll();
    }

    /// The screen's rectangle around a rectangle of a UI object's own space, turned or not.
    static engine::Rect OnScreen(const Ref<engine::UiTransform>& rect, const engine::Rect& local) {
        const Ref<engine::Canvas> canvas = engine::Canvas::Around(rect->GetSceneObject());
        const Ref<engine::Camera> camera = canvas ? canvas->EventCamera() : engine::Camera::Main();
        engine::Vec2 low, high;
        bool first = true;
        for (const engine::Vec2 corner :
             {local.Min(), engine::Vec2(local.x, local.YMax()), engine::Vec2(local.XMax(), local.y), local.Max()}) {
            const engine::Vec2 at =
                engine::UiTransform::WorldToScreen(rect->LocalToWorldPoint(engine::Vec3(corner)), camera);
            low = first ? at : engine::Vec2::Min(low, at);
            high = first ? at : engine::Vec2::Max(high, at);
            first = false;
        }
        return engine::Rect::FromMinMax(low, high);
    }

    /// Where a card is drawn on the screen, as its frame's rectangle turns with it.
    static engine::Rect CardOnScreen(const Ref<ZR::HandCard>& card) {
        const auto rect = engine::Cast<engine::UiTransform>(card->GetSceneObject()->GetTransform());
        return OnScreen(rect, rect->GetRect());
    }

    /// Whether the rectangle lies in the other, but for less than a pixel, which no eye tells from none.
    static bool Within(const engine::Rect& inner, const engine::Rect& outer) {
        constexpr float kUnseen = 1;
        return inner.x > outer.x - kUnseen && inner.y > outer.y - kUnseen && inner.XMax() < outer.XMax() + kUnseen &&
               inner.YMax() < outer.YMax() + kUnseen;
    }

    static std::string Describe(const engine::Rect& rect) {
        return rect.Min().ToString() + " to " + rect.Max().ToString();
    }

    /// Whether the pointer at the spot reaches the card first, rather than whatever lies over it there.
    static bool ThePointerReaches(const Ref<ZR::HandCard>& card, engine::Vec2 spot) {
        const Ref<engine::UiEventSystem> events = engine::UiEventSystem::Current();
        if (!events) return false;
        auto pointer = engine::Make<engine::PointerEvent>();
        pointer->position = spot;
        std::vector<engine::PointerHit> hits;
        events->RaycastAll(pointer, hits);
        if (hits.empty()) return false;
        for (Ref<engine::Transform> at = hits.front().object->GetTransform(); at; at = at->Parent()) {
            if (at == card->GetTransform()) return true;
        }
        return false;
    }

    /// A point of the screen's left edge, halfway up, where nothing of the battle is drawn: a click there is a click
    /// on nothing, which takes back a card that waits for its target.
    static ScreenSpot Nowhere() {
        const engine::Vec2 size = engine::Screen::Size();
        return ScreenSpot(engine::Vec2(size.x * 0.02f, size.y * 0.5f));
    }

    static Ref<engine::List<Ref<QVClient::Battle::BattleDeploymentAction>>> Moves() {
        return BattleDataManager::Ins()->BattleData()->GetPlayerActions();
    }

    /// A card drawn up from where it is drawn and let go over no tile makes no move, and goes back to just where it
    /// lay: in the window's shape of now, whichever shape the hand was laid out in.
    void LetGoOverNothing(const Ref<ZR::HandCard>& card) {
        const engine::Rect before = CardOnScreen(card);
        const ScreenSpot from(card->GetSceneObject());
        PointerDriver mouse = Mouse();
        mouse.Press(from);
        mouse.SlideTo(engine::Vec2(from.position.x, engine::Screen::Size().y * 0.62f), 10);
        mouse.Release();
        StepSeconds(1);
        EXPECT_TRUE(Moves()->empty()) << "a card let go over no tile made a move";
        const engine::Rect after = CardOnScreen(card);
        constexpr float kNear = 2;
        EXPECT_TRUE(std::abs(after.x - before.x) < kNear && std::abs(after.y - before.y) < kNear &&
                    std::abs(after.XMax() - before.XMax()) < kNear && std::abs(after.YMax() - before.YMax()) < kNear)
            << "a card let go went back to " << Describe(after) << ", not to where it lay at " << Describe(before);
    }

    /// The hero skill's card, let go over nothing, goes back to its place; dragged from where it is drawn to the
    /// first own tile, it makes its move, and a click on nothing takes it back to its place.
    void DragTheSkillCardAndTakeItBack() {
        ASSERT_TRUE(HeroSkillCard());
        ASSERT_NO_FATAL_FAILURE(LetGoOverNothing(HeroSkillCard()));
        const Ref<ZR::HandCard> skill = HeroSkillCard();
        ASSERT_TRUE(skill);
        const std::optional<ScreenSpot> tile = TileSpot(kOwnSide, 0);
        ASSERT_TRUE(tile);
        PointerDriver mouse = Mouse();
        mouse.Press(skill->GetSceneObject());
        mouse.SlideTo(*tile, 20);
        mouse.Release();
        ASSERT_TRUE(StepUntil(TheTipShows, kSettleFrames)) << "the skill's drop asked for no target";
        ASSERT_EQ(Moves()->size(), 1u) << "the skill's drop made no move";
        EXPECT_EQ(Moves()->at(0)->actionType, Protocol::DeployActionSimple::ActionType::SKILL);
        mouse.Click(Nowhere());
        ASSERT_TRUE(StepUntil([] { return Moves()->empty() && HeroSkillCard() != nullptr; }, kSettleFrames * 2))
            << "the skill was not taken back";
        StepSeconds(0.5f);
    }

    /// The fan's first card, let go over nothing, goes back to its place; dragged from where it is drawn to the
    /// first own tile, it makes its move, and the undo button takes it back into the hand.
    void DragTheFirstCardAndTakeItBack() {
        const std::vector<int32_t> hand = HandFromTheLeft();
        ASSERT_FALSE(hand.empty());
        for (const Ref<ZR::HandCard>& card : ShownHand()) {
            if (card->GetCard()->CardUID == hand.front()) ASSERT_NO_FATAL_FAILURE(LetGoOverNothing(card));
        }
        ASSERT_NO_FATAL_FAILURE(DragTo(hand.front(), *TileSpot(kOwnSide, 0), true));
        ASSERT_EQ(Moves()->size(), 1u) << "the first card's drop made no move";
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Return"));
        ASSERT_TRUE(StepUntil([] { return Moves()->empty(); }, kSettleFrames * 4)) << "the card was not taken back";
        ASSERT_TRUE(StepUntil([hand] { return HandFromTheLeft() == hand; }, kSettleFrames * 2))
            << "the card taken back is not where it lay";
        // Until the cards have slid back into their places.
        StepSeconds(0.5f);
    }

    /// The most cards that a hand holds.
    static constexpr int32_t kFullHand = 10;
    /// How long the board may take, after a drop, to ask for a target or to take the card back.
    static constexpr int kSettleFrames = static_cast<int>(2 / kClientFrameTime);

    /// The shapes that desktops have, from tall through square to the widest, and the smallest window.
    struct Shape {
        int32_t width, height;
    };
    static constexpr Shape kShapes[] = {{1280, 720},  {1280, 800},  {1080, 720},  {1024, 768},
                                        {1000, 1000}, {720, 1280},  {480, 360},   {640, 360},
                                        {2000, 1000}, {2560, 1080}, {3840, 1080}, {2560, 720}};
};

// A player with a full hand and the hero's skill ready sees its card whole, in the window and apart from every card
// of the fan, and presses and drags either where it is drawn, in a window of each shape that desktops have, changed
// while the deployment shows. Once the skill is used, the word over its empty frame tells how many rounds it cools
// down, the whole word and in the window, clear of every card of the fan and of the deck's count, and every button
// beside the fan is reached. The enemy's word, once its side has played its own skill, reads on one line beside its
// empty frame, clear of the enemy's name, life, mana, deck and hand.
TEST_F(SkillWaitTest, TheSkillsCardOrItsCoolingWordAndTheButtonsStayClearOfAFullHandInEveryShape) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // Ten cards a round fill the hand at the first deal; the cairn guard takes the skill's blow.
    Json deck = Json::Array();
    for (int32_t i = 0; i < 3 * kFullHand; ++i) deck.Append(Json(kPad));
    Servers().Order("battle_cards", engine::Format(R"({{"cards": {0}, "enemy": {{"0": 1204}}, "draws": {1}}})",
                                                   deck.ToString(), kFullHand));
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    ASSERT_EQ(BattleDataManager::Ins()->GetBattlePlayerDataByCamp(kOwnSide)->GetHandCardCount(), kFullHand);

    for (const auto& [width, height] : kShapes) {
        const std::string shape = engine::Format("{0}x{1}", width, height);
        SCOPED_TRACE(shape + ", the skill ready");
        Reshape(width, height);
        StepSeconds(1);
        const engine::Rect screen(engine::Vec2::Zero(), engine::Screen::Size());
        const Ref<ZR::HandCard> skill = HeroSkillCard();
        ASSERT_TRUE(skill) << "no hero skill's card shows";
        const engine::Rect skillAt = CardOnScreen(skill);
        EXPECT_TRUE(Within(skillAt, screen)) << "the skill's card stands at " << Describe(skillAt) << ", outside";
        int32_t cards = 0;
        for (const Ref<ZR::HandCard>& card : ShownHand()) {
            if (card->GetCard()->IsHeroSkillCard()) continue;
            ++cards;
            const engine::Rect shown = CardOnScreen(card);
            EXPECT_TRUE(Within(shown, screen)) << "a card stands at " << Describe(shown) << ", outside the window";
            EXPECT_FALSE(shown.Overlaps(skillAt))
                << "a card at " << Describe(shown) << " runs into the skill's card at " << Describe(skillAt);
        }
        EXPECT_EQ(cards, kFullHand);
        EXPECT_TRUE(ThePointerReaches(skill, ScreenSpot(skill->GetSceneObject()).position))
            << "the skill's card is covered where it is drawn";
        const std::vector<int32_t> hand = HandFromTheLeft();
        ASSERT_FALSE(hand.empty());
        for (const Ref<ZR::HandCard>& card : ShownHand()) {
            if (card->GetCard()->CardUID != hand.front()) continue;
            EXPECT_TRUE(ThePointerReaches(card, ScreenSpot(card->GetSceneObject()).position))
                << "the fan's first card is covered where it is drawn";
        }
        // The enemy's skill card too stands whole in the window, clear of its fan.
        const auto enemyRoot = GoCacheMgr::Ins()->GetHeroSkillHandCardRootTrans(kEnemySide);
        ASSERT_TRUE(enemyRoot && enemyRoot->ChildCount() > 0) << "no enemy hero skill's card shows";
        const auto enemySkill = enemyRoot->Child(0)->GetSceneObject()->GetComponentInChildren<ZR::HandCard>();
        ASSERT_TRUE(enemySkill);
        const engine::Rect enemySkillAt = CardOnScreen(enemySkill);
        EXPECT_TRUE(Within(enemySkillAt, screen)) << "the enemy's skill card stands at " << Describe(enemySkillAt);
        for (const Ref<ZR::HandCard>& card : GoCacheMgr::Ins()->GetHandCardList(kEnemySide)->GetHandCardList()) {
            if (card == enemySkill || !card->GetSceneObject()->IsActiveInHierarchy()) continue;
            const engine::Rect shown = CardOnScreen(card);
            EXPECT_FALSE(shown.Overlaps(enemySkillAt)) << "an enemy's card at " << Describe(shown)
                                                       << " runs into its skill card at " << Describe(enemySkillAt);
        }
        Screenshot("cards-skill-ready-full-hand-" + shape);
        ASSERT_NO_FATAL_FAILURE(DragTheFirstCardAndTakeItBack());
        ASSERT_NO_FATAL_FAILURE(DragTheSkillCardAndTakeItBack());
    }

    Reshape(1280, 720);
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(UseTheHeroSkill(0, kEnemySide, 0));
    // A unit of the player's for the enemy's own skill to aim at, which it plays once its side stops passing.
    ASSERT_NO_FATAL_FAILURE(DragToTheBoard(HandFromTheLeft().front(), 1));
    Servers().MakeOpponentPass(false);
    ASSERT_NO_FATAL_FAILURE(FightTheRound());
    ASSERT_EQ(BattleDataManager::Ins()->GetBattlePlayerDataByCamp(kOwnSide)->GetHandCardCount(), kFullHand);
    ASSERT_GT(SideOf(Servers().BattleState("wren"), kEnemy)["skillCD"].AsInt(), 0) << "the enemy kept its skill";
    const auto waitWord = [](const char* key) {
        return Lua<std::string>(
            engine::Format("local p = UI.open.UIPanelBattle return p and "
                           "QVClient.LuaInterface.UIInterface.GetUILabelText(p:Child('{0}')) or ''",
                           key));
    };
    const std::string word = waitWord("MySkillWait");
    ASSERT_FALSE(word.empty()) << "the skill's frame says nothing while it cools down";
    const std::string enemyWord = waitWord("EnemySkillWait");
    ASSERT_FALSE(enemyWord.empty()) << "the enemy's skill frame says nothing while it cools down";
    const Ref<engine::SceneObject> wait = Widget("UIPanelBattle", "MySkillWait");
    ASSERT_TRUE(wait);
    const Ref<engine::Label> label = wait->GetComponent<engine::Label>();
    ASSERT_TRUE(label);
    const Ref<engine::SceneObject> enemyWait = Widget("UIPanelBattle", "EnemySkillWait");
    ASSERT_TRUE(enemyWait);
    const Ref<engine::Label> enemyLabel = enemyWait->GetComponent<engine::Label>();
    ASSERT_TRUE(enemyLabel);
    const auto inkOf = [](const Ref<engine::SceneObject>& shown) {
        const Ref<engine::Label> text = shown->GetComponent<engine::Label>();
        return OnScreen(engine::Cast<engine::UiTransform>(shown->GetTransform()), text->TextBounds());
    };

    for (const auto& [width, height] : kShapes) {
        const std::string shape = engine::Format("{0}x{1}", width, height);
        SCOPED_TRACE(shape + ", the skill cooling");
        Reshape(width, height);
        StepSeconds(1);
        const engine::Rect ink = OnScreen(engine::Cast<engine::UiTransform>(wait->GetTransform()), label->TextBounds());
        const engine::Rect screen(engine::Vec2::Zero(), engine::Screen::Size());
        EXPECT_TRUE(Within(ink, screen)) << "the word stands at " << Describe(ink) << ", outside the window";
        int32_t cards = 0;
        for (const Ref<ZR::HandCard>& card : ShownHand()) {
            if (card->GetCard()->IsHeroSkillCard()) continue;
            ++cards;
            const engine::Rect shown = CardOnScreen(card);
            EXPECT_FALSE(shown.Overlaps(ink))
                << "a card at " << Describe(shown) << " covers the word \"" << word << "\" at " << Describe(ink);
        }
        EXPECT_EQ(cards, kFullHand);
        // Nor does it run into the deck's count above it.
        const Ref<engine::SceneObject> deck = Widget("UIPanelBattle", "MyDeck");
        ASSERT_TRUE(deck);
        const Ref<engine::Label> count = deck->GetComponent<engine::Label>();
        const engine::Rect counted =
            OnScreen(engine::Cast<engine::UiTransform>(deck->GetTransform()), count->TextBounds());
        EXPECT_FALSE(counted.Overlaps(ink)) << "the deck's count at " << Describe(counted) << " runs into the word";
        // The enemy's word reads whole on one line beside its empty frame, clear of the enemy's name, life, mana,
        // deck and hand.
        const engine::Rect enemyInk = inkOf(enemyWait);
        EXPECT_TRUE(Within(enemyInk, screen)) << "the enemy's word stands at " << Describe(enemyInk) << ", outside";
        EXPECT_EQ(enemyLabel->LineCount(), 1) << "the enemy's word \"" << enemyWord << "\" takes more than a line";
        const auto frameRoot = GoCacheMgr::Ins()->GetHeroSkillHandCardRootTrans(kEnemySide);
        ASSERT_TRUE(frameRoot);
        const auto frameRect = engine::Cast<engine::UiTransform>(frameRoot);
        const engine::Rect frame = OnScreen(frameRect, frameRect->GetRect());
        EXPECT_FALSE(frame.Overlaps(enemyInk))
            << "the enemy's word at " << Describe(enemyInk) << " runs out over its frame at " << Describe(frame);
        EXPECT_TRUE(enemyInk.y >= frame.y - 1 && enemyInk.YMax() <= frame.YMax() + 1 &&
                    frame.x - enemyInk.XMax() < frame.width)
            << "the enemy's word at " << Describe(enemyInk) << " is not beside its frame at " << Describe(frame);
        for (const char* key : {"EnemyName", "EnemyLife", "EnemyMana", "EnemyDeck"}) {
            const engine::Rect other = inkOf(Widget("UIPanelBattle", key));
            EXPECT_FALSE(other.Overlaps(enemyInk))
                << key << " at " << Describe(other) << " runs into the enemy's word at " << Describe(enemyInk);
        }
        for (const Ref<ZR::HandCard>& card : GoCacheMgr::Ins()->GetHandCardList(kEnemySide)->GetHandCardList()) {
            if (!card->GetSceneObject()->IsActiveInHierarchy()) continue;
            const engine::Rect shown = CardOnScreen(card);
            EXPECT_FALSE(shown.Overlaps(enemyInk))
                << "an enemy's card at " << Describe(shown) << " covers its word at " << Describe(enemyInk);
        }
        // Nor does the fan cover a button beside it.
        for (const char* key : {"Start", "Return", "Auto", "Speed", "Surrender"}) {
            const Ref<engine::SceneObject> button = Widget("UIPanelBattle", key);
            if (!button || !button->IsActiveInHierarchy()) continue;
            const auto rect = engine::Cast<engine::UiTransform>(button->GetTransform());
            const engine::Rect at = OnScreen(rect, rect->GetRect());
            for (const Ref<ZR::HandCard>& card : ShownHand()) {
                const engine::Rect shown = CardOnScreen(card);
                EXPECT_FALSE(shown.Overlaps(at))
                    << "a card at " << Describe(shown) << " covers the button " << key << " at " << Describe(at);
            }
        }
        Screenshot("cards-skill-wait-full-hand-" + shape);
    }
}

class GiantTest : public CardsTest {
protected:
    /// The uids of the true hand, by card id.
    std::map<int32_t, int32_t> Hand() {
        std::map<int32_t, int32_t> hand;
        const Json state = Servers().BattleState("wren");
        for (const Json& card : SideOf(state, kOwn)["hand"].Items())
            hand.emplace(card["cid"].AsInt(), card["uid"].AsInt());
        return hand;
    }
};

// The player's own giant fills the side: while it stands, no card of the hand can be played. Each is greyed, a drag
// of a unit or a spell onto any own tile makes no move and tells the server nothing, and the rounds go on by the
// start button.
TEST_F(GiantTest, WhileTheOwnGiantStandsNoCardOfTheHandIsPlayedOnAnyOwnTile) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().Order("battle_cards", R"({"cards": [1006, 1102, 2202, 1001, 2001, 1102, 1102, 1102, 1102, 1102]})");
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    std::map<int32_t, int32_t> uids;
    ASSERT_NO_FATAL_FAILURE(Make({1006, 1}, uids));
    ASSERT_NO_FATAL_FAILURE(FightTheRound());
    ASSERT_EQ(UnitOn(Servers().BattleState("wren"), kOwn, kGiantIndex)["uid"].IntOr(0), uids[1006]);

    const std::map<int32_t, int32_t> before = Hand();
    EXPECT_EQ(QVClient::Battle::BattleUtils::SelHandCardsStatus(true), 0) << "a card of the hand is shown as playable";
    for (const int32_t cid : {1001, 2001}) {
        ASSERT_TRUE(before.contains(cid)) << cid;
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            SCOPED_TRACE(engine::Format("card {0} to tile {1}", cid, slot));
            const std::optional<ScreenSpot> tile = TileSpot(kOwnSide, slot);
            ASSERT_TRUE(tile);
            ASSERT_NO_FATAL_FAILURE(DragTo(before.at(cid), *tile, true));
            const auto moves = BattleDataManager::Ins()->BattleData()->GetPlayerActions();
            EXPECT_TRUE(!moves || moves->empty()) << "the drop made a move";
        }
    }
    ASSERT_NO_FATAL_FAILURE(FightTheRound());
    const Json after = Servers().BattleState("wren");
    for (const auto& [cid, uid] : before) EXPECT_EQ(Hand().count(cid), 1u) << cid << " left the hand";
    EXPECT_EQ(SideOf(after, kOwn)["board"].Items().size(), 1u) << "only the giant stands";
    EXPECT_EQ(Model(kOwnSide), Truth(kOwnSide));
    EXPECT_FALSE(Open("UIPanelMessageBox"));
}

// The enemy's giant shuts none of the player's tiles: the board then shows the giant's scene, whose tiles the player
// drags to; a unit goes onto each of them, and a spell aimed at the giant strikes it. The giant falls in the second
// fight, and stays gone in the third.
TEST_F(GiantTest, WithTheEnemysGiantStandingEveryOwnTileTakesACardAndASpellAimsAtTheGiant) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().Order("battle_cards", R"({"cards": [1001, 1002, 1003, 1004, 1005, 2001, 1102, 1102, 1102, 1102, 1102,
                                                  1102, 1102, 1102, 1102], "enemy": {"98": 1006}, "draws": 3})");
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    ASSERT_EQ(UnitOn(Servers().BattleState("wren"), kEnemy, kGiantIndex)["cid"].IntOr(0), 1006);
    const std::vector<std::vector<Play>> rounds = {
        {{1001, 0}, {1002, 1}, {1003, 2}}, {{1004, 3}, {1005, 4}, {2001, 5, kEnemy, kGiantIndex}}, {{1102, 5}}};
    for (const std::vector<Play>& plays : rounds) {
        const Json giant = UnitOn(Servers().BattleState("wren"), kEnemy, kGiantIndex);
        std::map<int32_t, int32_t> uids;
        for (const Play& play : plays) ASSERT_NO_FATAL_FAILURE(Make(play, uids));
        ASSERT_NO_FATAL_FAILURE(FightTheRound());
        const Json state = Servers().BattleState("wren");
        for (const Play& play : plays) {
            if (!IsUnit(play.cid)) {
                // Two of the giant's life gone to the spell, and maybe more to the units' blows.
                const Json now = UnitOn(state, kEnemy, kGiantIndex);
                EXPECT_TRUE(now.IsNull() || now["life"].AsInt() <= giant["life"].AsInt() - 2) << "the spell missed";
                continue;
            }
            // The server took the put: the unit stands where it was let go, unless the giant's blow felled it.
            const bool stands = UnitOn(state, kOwn, play.slot)["uid"].IntOr(0) == uids[play.cid];
            bool fell = false;
            for (const Json& cid : SideOf(state, kOwn)["cemetery"].Items()) fell = fell || cid.AsInt() == play.cid;
            EXPECT_TRUE(stands || fell) << play.cid << " is not on the tile " << play.slot;
            EXPECT_FALSE(Hand().contains(play.cid) && Hand().at(play.cid) == uids[play.cid]) << play.cid;
        }
        EXPECT_EQ(Model(kOwnSide), Truth(kOwnSide));
        EXPECT_EQ(Model(kEnemySide), Truth(kEnemySide));
        EXPECT_FALSE(Open("UIPanelMessageBox")) << "a move was refused: " << BoxText();
        if (HasFailure()) Screenshot("cards-enemy-giant");
    }
}

// A battle against the server's giant, fought on auto to its end. With this seed the giant falls in the last fight,
// and the board that is made again from the server's formation at the end puts it back on its node as another figure,
// whose bar then shows it: nothing is logged.
TEST_F(GiantTest, AFightAgainstTheEnemysGiantOnAutoRunsToItsEndWithNothingLogged) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().SetBattleSeed(7);
    Servers().Order("battle_scenario", R"({"name": "giant"})");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    // The giant's badges never show a number below zero, also in the frames of its fall.
    int32_t fallsSeen = 0;
    ASSERT_NO_FATAL_FAILURE(FightOnAuto(true, [&] {
        for (const Ref<QVClient::Battle::BattleHUDBossInfo>& bar :
             SceneObject::FindComponents<QVClient::Battle::BattleHUDBossInfo>()) {
            for (const Ref<engine::WorldText>& number : {bar->apText, bar->dpText}) {
                if (!number || !number->IsActiveAndEnabled() || number->text.empty()) continue;
                EXPECT_NE(number->text.front(), '-') << "the giant's badge shows " << number->text;
            }
            fallsSeen += bar->dpText && bar->dpText->IsActiveAndEnabled() && bar->dpText->text == "0";
        }
    }));
    EXPECT_GT(fallsSeen, 0) << "the giant's life was never seen to reach nothing";
    EXPECT_FALSE(Open("UIPanelMessageBox"));
}

class DeckCountTest : public CardsTest {};

TEST_F(DeckCountTest, TheDeckScreenCountsAndListsTheCardsThatItsBattleDeals) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Collection"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelCollection"); }));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelCollection", "Deck"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelDeck"); }));
    StepSeconds(0.5f);
    // The first deck lists a card that the account does not own, which the screen leaves out.
    const std::string listed = Lua<std::string>(
        "local ids = {} for _, id in ipairs(UI.open.UIPanelDeck.cards) do ids[#ids + 1] = id end "
        "table.sort(ids) return table.concat(ids, ' ')");
    const int32_t count =
        static_cast<int32_t>(std::count(listed.begin(), listed.end(), ' ') + (listed.empty() ? 0 : 1));
    EXPECT_EQ(Text("UIPanelDeck", "Status"), engine::Format("{0} / 40 张", count));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelDeck", "Close"));
    StepSeconds(0.5f);
    if (Open("UIPanelCollection")) ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelCollection", "Close"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    ASSERT_NO_FATAL_FAILURE(StartABattle());
    const Json state = Servers().BattleState("wren");
    const Json& own = SideOf(state, kOwn);
    std::vector<int32_t> dealt;
    for (const Json& card : own["hand"].Items()) dealt.push_back(card["cid"].AsInt());
    EXPECT_EQ(static_cast<int32_t>(dealt.size()) + own["deck"].AsInt(), count) << "the battle deals another deck";
    std::sort(dealt.begin(), dealt.end());
    for (const int32_t cid : dealt) EXPECT_THAT(listed, testing::HasSubstr(std::to_string(cid)));
}

// Every card of the catalogue, the heroes' own skills among them, is played by one of the battles above, or acts by
// itself in one.
class CardsCatalogueTest : public ScriptFixture {};

TEST_F(CardsCatalogueTest, TheBattlesPlayEveryCardOfTheCatalogue) {
    InstallSampleTables();
    LoadTables();
    std::set<int32_t> played;
    for (const CardBattle& battle : Battles()) {
        for (const RoundPlan& round : battle.rounds) {
            for (const Play& play : round.plays) played.insert(play.cid);
        }
        played.insert(battle.acting.begin(), battle.acting.end());
    }
    std::set<int32_t> catalogue;
    for (const auto& row : *ZRTable::Instance()->card()->Cards) {
        if (row) catalogue.insert(row->ID());
    }
    EXPECT_EQ(played, catalogue);
}

}  // namespace
}  // namespace testing_support
