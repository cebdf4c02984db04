// The hero skill as a player uses it, by pointer alone: its card dragged from its own place at the foot of the screen
// up to a slot, then aimed at an enemy unit, and cast in the fight; dragged sideways and let go on no tile, it goes
// back to its place. A spell dragged from the hand to a slot lies there face down, and the fight turns it up and casts
// it from there; the enemy's spells lie face down on its own slots in the same way.

#include <gmock/gmock.h>

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/widgets/battle_hud_kou_pai.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/entity.h"
#include "engine/scene/scene_object.h"
#include "story/dialog_manager.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

class BattleMovesTest : public BattleDriver {
protected:
    /// From the home screen through the swap, which keeps the opening hand, to the first deployment.
    void StartABattle() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
        ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 3000)) << Standing();
        StepSeconds(1);
    }

    /// Ends the deployment by the start button and steps until the next one, or the result.
    void FightTheRound() {
        const int32_t round = Round();
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil(
            [round] { return (InDeployment() && Round() == round + 1) || Open("UIPanelBattleResult"); }, 6000))
            << Standing();
        StepSeconds(1);
    }

    /// The slot index of the first unit that the server shows on the side's board, or -1.
    int32_t FirstUnitOf(int32_t side) {
        const Json board = Servers().BattleState("wren")["sides"][engine::Format("{0}", side)]["board"];
        for (const Json& unit : board.Items()) {
            if (unit["materialized"].AsBool() && unit["index"].AsInt() < kSlots) return unit["index"].AsInt();
        }
        return -1;
    }

    /// The unique id of a spell of that type that the true hand holds and can pay for, or 0.
    int32_t AffordableSpell(int32_t cid) {
        const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", kOwnSide)];
        for (const Json& card : own["hand"].Items()) {
            if (card["cid"].AsInt() == cid && card["cost"].AsInt() <= own["mana"].AsInt()) return card["uid"].AsInt();
        }
        return 0;
    }

    /// Whether a card in view shows the face of the card of that unique id, wherever it is.
    static bool FaceShown(int32_t uid) {
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (card->GetCard() && card->GetCard()->CardUID == uid && card->GetSceneObject()->IsActiveInHierarchy())
                return true;
        }
        return false;
    }

    /// Far enough into a card's show for its picture to show it whole.
    static constexpr int32_t kFramesIntoTheShow = 30;

    static Ref<engine::List<Ref<QVClient::Battle::BattleDeploymentAction>>> Moves() {
        return BattleDataManager::Ins()->BattleData()->GetPlayerActions();
    }
};

TEST_F(BattleMovesTest, TheHeroSkillDraggedUpFromItsPlaceToASlotAndAimedAtAnEnemyUnitIsCast) {
    PointerDriver mouse = Mouse();
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    int32_t aimed = -1;
    for (int32_t rounds = 0; (aimed = FirstUnitOf(kEnemySide)) < 0; ++rounds) {
        ASSERT_LT(rounds, 6) << "the enemy put no unit to aim at";
        ASSERT_NO_FATAL_FAILURE(FightTheRound());
        ASSERT_FALSE(Open("UIPanelBattleResult"));
    }
    const Ref<ZR::HandCard> skill = HeroSkillCard();
    ASSERT_TRUE(skill) << "no hero skill's card shows";
    const std::optional<ScreenSpot> slot = TileSpot(kOwnSide, 0);
    ASSERT_TRUE(slot);
    // The card lies below the board's own places: the hand goes straight up to the slot from it.
    const ScreenSpot from(skill->GetSceneObject()), to(*slot);
    ASSERT_GT(to.position.y - from.position.y, 0.5f * (to.position - from.position).Length())
        << "the way to the slot is not upward";
    mouse.Press(from);
    mouse.SlideTo(ScreenSpot((from.position + to.position) * 0.5f), 10);
    Screenshot("battle-skill-dragged");
    EXPECT_TRUE(BattleDataManager::Ins()->OperationData()->IsDragCardFollowing()) << "the skill's card was not lifted";
    mouse.SlideTo(to, 10);
    Screenshot("battle-skill-on-a-slot");
    mouse.Release();
    StepSeconds(1);
    ASSERT_EQ(Moves()->size(), 1u) << "the drop made no move";
    EXPECT_EQ(Moves()->at(0)->actionType, Protocol::DeployActionSimple::ActionType::SKILL);
    const std::optional<ScreenSpot> target = FigureSpot(kEnemySide, aimed);
    ASSERT_TRUE(target) << "the enemy's unit is not drawn";
    mouse.Click(*target);
    StepSeconds(0.5f);
    Screenshot("battle-skill-aimed");
    EXPECT_TRUE(Moves()->at(0)->CreatureTarget.IsValid()) << "the skill was not aimed";
    ASSERT_NO_FATAL_FAILURE(FightTheRound());
    EXPECT_GT(Servers().BattleState("wren")["sides"]["1"]["skillCD"].AsInt(), 0) << "the server took no skill";
}

TEST_F(BattleMovesTest, TheHeroSkillCardDraggedSidewaysFollowsThePointerAndLetGoOffTheBoardGoesBackToItsPlace) {
    PointerDriver mouse = Mouse();
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    const Ref<ZR::HandCard> skill = HeroSkillCard();
    ASSERT_TRUE(skill) << "no hero skill's card shows";
    const ScreenSpot from(skill->GetSceneObject());
    // Straight to the right, past the distance at which a stroke along the fan browses it: the skill's card is no
    // part of the fan, so it follows.
    mouse.Press(from);
    mouse.SlideTo(ScreenSpot(from.position.x + 60, from.position.y), 6);
    mouse.SlideTo(ScreenSpot(from.position.x + 160, from.position.y), 10);
    EXPECT_TRUE(BattleDataManager::Ins()->OperationData()->IsDragCardFollowing())
        << "a sideways drag did not lift the skill's card";
    mouse.Release();
    StepSeconds(1);
    EXPECT_TRUE(Moves()->empty()) << "a drop on no tile made a move";
    ASSERT_TRUE(HeroSkillCard()) << "the skill's card left its place";
    const ScreenSpot back(HeroSkillCard()->GetSceneObject());
    EXPECT_NEAR(back.position.x, from.position.x, 1.0f);
    EXPECT_NEAR(back.position.y, from.position.y, 1.0f);
}

TEST_F(BattleMovesTest, AHeroSkillTakenBackByTheUndoButtonLeavesTheBoardAndComesBackToItsPlaceWithItsMana) {
    PointerDriver mouse = Mouse();
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    int32_t aimed = -1;
    for (int32_t rounds = 0; (aimed = FirstUnitOf(kEnemySide)) < 0; ++rounds) {
        ASSERT_LT(rounds, 6) << "the enemy put no unit to aim at";
        ASSERT_NO_FATAL_FAILURE(FightTheRound());
        ASSERT_FALSE(Open("UIPanelBattleResult"));
    }
    const auto player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(kOwnSide);
    const int32_t mana = player->CurTotalSP();
    const Ref<ZR::HandCard> skill = HeroSkillCard();
    ASSERT_TRUE(skill) << "no hero skill's card shows";
    const std::optional<ScreenSpot> slot = TileSpot(kOwnSide, 0);
    ASSERT_TRUE(slot);
    mouse.Press(skill->GetSceneObject());
    mouse.SlideTo(*slot, 20);
    mouse.Release();
    StepSeconds(1);
    ASSERT_EQ(Moves()->size(), 1u) << "the drop made no move";
    ASSERT_EQ(Moves()->at(0)->actionType, Protocol::DeployActionSimple::ActionType::SKILL);
    const std::optional<ScreenSpot> target = FigureSpot(kEnemySide, aimed);
    ASSERT_TRUE(target) << "the enemy's unit is not drawn";
    mouse.Click(*target);
    StepSeconds(0.5f);
    ASSERT_FALSE(HeroSkillCard()) << "the skill's card still shows in its place";
    ASSERT_LT(player->CurTotalSP(), mana) << "the skill cost nothing";

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Return"));
    ASSERT_TRUE(StepUntil([] { return HeroSkillCard() != nullptr; }, 600)) << "the skill's card did not come back";
    StepSeconds(1);
    Screenshot("battle-skill-taken-back");
    EXPECT_TRUE(Moves()->empty());
    EXPECT_EQ(player->CurTotalSP(), mana) << "the mana did not come back";
    EXPECT_TRUE(HeroSkillCard()->GetSceneObject()->IsActiveInHierarchy());
    // The round goes on without the skill: the server is told of no move.
    ASSERT_NO_FATAL_FAILURE(FightTheRound());
    EXPECT_EQ(Servers().BattleState("wren")["sides"]["1"]["skillCD"].AsInt(), 0) << "the server took the skill";
}

TEST_F(BattleMovesTest, ThreePressesOfTheFightButtonAskForOneRoomWhoseBattlePlaysToItsEnd) {
    constexpr int32_t kCreateRoom = 10009;
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    for (int press = 0; press < 3; ++press) ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(PlayFromTheSwap([this](int32_t) {
        StepSeconds(1);
        return false;
    }));
    EXPECT_EQ(Received(kCreateRoom), 1u);
}

TEST_F(BattleMovesTest, ABattleAskedForBeforeTheTowerTheMailAndTheGiftCodeOpenedBeginsAloneAndLeadsHomeAlone) {
    constexpr int32_t kBattleStart = 25002;
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().Order("delay", engine::Format(R"({{"id": {0}}})", kBattleStart));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    // While the room is being set up, the player opens what the home screen offers, and the tower's entry begins to
    // tell its story.
    Lua("UI.Open('UIPanelMail') UI.OpenGiftCode() Tower.Open()");
    ASSERT_TRUE(StepUntil([] { return !ZR::DialogManager::Ins()->dialogList.empty(); }, 1200));
    Servers().Order("release");
    const auto moorShown = [] {
        return Lua<std::string>(
            "local shown = {} for _, name in ipairs { 'UIPanelUIMain', 'UIPanelMail', 'UIGiftCodeWindow', "
            "'UIPanelInfiTower', 'UIPanelInfiTitleNew', 'UIPanelInfiEntry' } do "
            "if UI.open[name] then shown[#shown + 1] = name end end return table.concat(shown, ' ')");
    };
    ASSERT_NO_FATAL_FAILURE(PlayFromTheSwap([&](int32_t round) {
        if (round == 1) {
            EXPECT_EQ(moorShown(), "");
            EXPECT_TRUE(ZR::DialogManager::Ins()->dialogList.empty());
        }
        StepSeconds(1);
        return false;
    }));
    EXPECT_EQ(BattleDataManager::Ins()->BattleData()->BattleType(), QVClient::BattleType::PVE);
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    EXPECT_EQ(moorShown(), "UIPanelUIMain");
}

TEST_F(BattleMovesTest, ASpellPutOnASlotLiesThereFaceDownAndTheFightTurnsItUpAndCastsItFromThere) {
    PointerDriver mouse = Mouse();
    using Tag = QVClient::ActionSeqBuilder::E_SEQTAG;
    constexpr int32_t kMarshLight = 2001;  // 2 damage to a unit aimed at
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    int32_t spell = 0, aimed = -1;
    for (int32_t rounds = 0; !(spell = AffordableSpell(kMarshLight)) || (aimed = FirstUnitOf(kEnemySide)) < 0;
         ++rounds) {
        ASSERT_LT(rounds, 6) << "no spell to cast, or no enemy unit to aim it at";
        ASSERT_NO_FATAL_FAILURE(FightTheRound());
        ASSERT_FALSE(Open("UIPanelBattleResult"));
    }
    int32_t slot = 0;
    while (UnitAt(kOwnSide, slot)) ++slot;
    ASSERT_LT(slot, kSlots);
    ASSERT_NO_FATAL_FAILURE(DragToTheBoard(spell, slot));
    ASSERT_EQ(Moves()->size(), 1u) << "the drop made no move";
    EXPECT_EQ(Moves()->at(0)->GenericIndex, slot);
    const std::optional<ScreenSpot> target = FigureSpot(kEnemySide, aimed);
    ASSERT_TRUE(target) << "the enemy's unit is not drawn";
    mouse.Click(*target);
    StepSeconds(0.5f);
    ASSERT_TRUE(Moves()->at(0)->CreatureTarget.IsValid()) << "the spell was not aimed";
    ASSERT_TRUE(UnitAt(kOwnSide, slot)) << "the spell does not lie on its slot";

    // The spell stays on its slot as the fight begins; it turns up there, its face shown, and is cast from it.
    const int32_t round = Round();
    ASSERT_NO_FATAL_FAILURE(PressStart());
    bool lay = true, cast = false;
    int32_t shownFor = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            Ref<QVClient::Battle::Entity> entity;
            const auto card = UnitAt(kOwnSide, slot, &entity);
            if (!cast) lay = lay && card && card->CardUID == spell;
            if (card && entity && entity->IfMagicCardForBuilder() && card->isBorned)
                cast = cast || entity->CurPlayingSeqTag() == Tag::SPELL_USING;
            if (FaceShown(spell) && ++shownFor == kFramesIntoTheShow) Screenshot("battle-spell-shown");
            return (InDeployment() && Round() == round + 1) || Open("UIPanelBattleResult");
        },
        6000))
        << Standing();
    EXPECT_TRUE(lay) << "the spell left its slot before it was cast";
    EXPECT_GE(shownFor, kFramesIntoTheShow) << "the spell's face was never shown";
    EXPECT_TRUE(cast) << "the spell was not cast from its slot";
    EXPECT_FALSE(UnitAt(kOwnSide, slot)) << "the spell stayed on its slot after the fight";
}

TEST_F(BattleMovesTest, AnEnemySpellLiesFaceDownOnItsSlotAndTheFightTurnsItUpThereAndCastsItFromThere) {
    using Tag = QVClient::ActionSeqBuilder::E_SEQTAG;
    // A battle in whose second round the enemy has a spell to lay, and a unit of the player's to aim it at.
    constexpr int32_t kSeed = 23;
    Servers().SetBattleSeed(kSeed);
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    // What one enemy spell is seen to do, from the fight's start, in which the enemy's deployment shows, to its cast.
    struct Seen {
        int32_t uid = 0, cid = 0, slot = -1;
        bool faceDown = false, lay = true, turnedUp = false, cast = false;
    } spell;
    int32_t shownFor = 0;
    const auto watch = [&] {
        for (int32_t index = 0; index < kSlots && !spell.uid; ++index) {
            Ref<QVClient::Battle::Entity> entity;
            const auto card = UnitAt(kEnemySide, index, &entity);
            if (card && entity && entity->IfMagicCardForBuilder()) spell = {card->CardUID, card->CardTypeID, index};
        }
        if (!spell.uid) return;
        Ref<QVClient::Battle::Entity> entity;
        const auto card = UnitAt(kEnemySide, spell.slot, &entity);
        if (!spell.cast) spell.lay = spell.lay && card && card->CardUID == spell.uid;
        if (!card || card->CardUID != spell.uid || !entity) return;
        if (!card->isBorned && CardBackShown(kEnemySide, spell.slot) && !spell.faceDown) {
            spell.faceDown = true;
            Screenshot("battle-enemy-spell-face-down");
        }
        if (card->isBorned) {
            spell.turnedUp = true;
            if (FaceShown(spell.uid) && ++shownFor == kFramesIntoTheShow) Screenshot("battle-enemy-spell-shown");
            spell.cast = spell.cast || entity->CurPlayingSeqTag() == Tag::SPELL_USING;
        }
    };
    // The player's units give the enemy's spells something to aim at.
    for (int32_t rounds = 0; !spell.uid; ++rounds) {
        ASSERT_LT(rounds, 8) << "the enemy laid no spell on a slot";
        ASSERT_NO_FATAL_FAILURE(FillTheBoard());
        const int32_t round = Round();
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil(
            [&] {
                watch();
                return (InDeployment() && Round() == round + 1) || Open("UIPanelBattleResult");
            },
            6000))
            << Standing();
        ASSERT_FALSE(Open("UIPanelBattleResult") && !spell.uid) << "the battle ended before the enemy laid a spell";
        StepSeconds(1);
    }
    EXPECT_TRUE(spell.faceDown) << "the enemy's spell never lay face down on its slot " << spell.slot;
    EXPECT_TRUE(spell.lay) << "the enemy's spell left its slot before it was cast";
    EXPECT_TRUE(spell.turnedUp) << "the enemy's spell was not turned up";
    EXPECT_GE(shownFor, kFramesIntoTheShow) << "the enemy's spell's face was never shown";
    EXPECT_TRUE(spell.cast) << "the enemy's spell was not cast from its slot";
    EXPECT_FALSE(UnitAt(kEnemySide, spell.slot)) << "the spell stayed on its slot after the fight";
    // The server took it as cast: its card lies in the enemy's cemetery.
    const Json enemy = Servers().BattleState("wren")["sides"][engine::Format("{0}", kEnemySide)];
    bool buried = false;
    for (const Json& cid : enemy["cemetery"].Items()) buried = buried || cid.AsInt() == spell.cid;
    EXPECT_TRUE(buried) << "the enemy's cemetery does not hold the spell " << spell.cid;
}

}  // namespace
}  // namespace testing_support
