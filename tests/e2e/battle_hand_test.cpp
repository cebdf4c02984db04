// The hand and the board as a player meets them at the window's sizes: the hero skill's card, which is no part of the
// fan, dragged straight from its place to every own tile; a card taken back by the undo button going back to where it
// lay; a spell aimed at a hero that it may not aim at staying on its slot with a word of why; a unit's name drawn
// over the hero's life where they meet; and the hand dimmed, playable cards too, behind the surrender box and behind a
// box that the host shows over the battle.

#include <algorithm>
#include <functional>
#include <vector>

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_op_sm_base.h"
#include "battle/flow/qv_battle_op_state_base.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list_item.h"
#include "battle/hud/widgets/battle_hud_hero_hp.h"
#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/hud_tip_events.h"
#include "engine/os/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/text/world_text.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "events/game_event_service.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

struct WindowSize {
    int32_t width, height;
    const char* name;
};

class BattleHandTest : public BattleDriver, public testing::WithParamInterface<WindowSize> {
protected:
    BattleHandTest() : BattleDriver(GetParam().width, GetParam().height) {}

    static Ref<engine::List<Ref<QVClient::Battle::BattleDeploymentAction>>> Moves() {
        return BattleDataManager::Ins()->BattleData()->GetPlayerActions();
    }

    static bool TheTipShows() {
        const Ref<engine::SceneObject> tip = Widget("UIPanelBattle", "Tip");
        return tip && tip->IsActiveInHierarchy();
    }

    /// What the deployment's input stands at, for a failure's message: the state of its machine (0 nothing selected,
    /// 1 a card lifted, 2 a spell aiming, 3 a put playing), the moves made, and whether the undo button shows.
    static std::string InputStanding() {
        const Ref<QVClient::Battle::QVBattleOpSMBase> machine = BattleDataManager::Ins()->CurrentOperationSM();
        const Ref<QVClient::Battle::QVBattleOpStateBase> state = machine ? machine->GetCurrentState() : nullptr;
        const Ref<engine::SceneObject> undo = Widget("UIPanelBattle", "Return");
        return engine::Format("input state {0}, {1} moves, the undo button {2}; {3}",
                              state ? state->StateTypeInt() : -1, Moves()->size(),
                              undo && undo->IsActiveInHierarchy() ? "shown" : "hidden", Standing());
    }

    /// How long the board may take, after a drop, to ask for a target or to take the next card.
    static constexpr int kSettleFrames = static_cast<int>(2 / kClientFrameTime);

    /// A point of the screen's left edge, halfway up, where nothing of the battle is drawn: a click there is a click
    /// on nothing.
    static ScreenSpot Nowhere() {
        const engine::Vec2 size = engine::Screen::Size();
        return ScreenSpot(engine::Vec2(size.x * 0.02f, size.y * 0.5f));
    }

    /// From the home screen through the swap, which keeps the opening hand, to the first deployment.
    void StartABattle() {
        // A large window draws at the quality's resolution, in the window's shape.
        const engine::Vec2 size = engine::Screen::Size();
        ASSERT_NEAR(size.x / size.y, static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height),
                    0.01f);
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

    /// The uids of the own hand as the client's model orders it.
    static std::vector<int32_t> HandOrder() {
        std::vector<int32_t> order;
        const auto player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(kOwnSide);
        for (int32_t i = 0; player && i < player->GetHandCardCount(); ++i) {
            if (const auto card = player->GetHandCardByIndex(i)) order.push_back(card->CardUID);
        }
        return order;
    }

    /// The uids of the fan's cards from left to right as the screen shows them.
    static std::vector<int32_t> FanFromLeftToRight() {
        std::vector<std::pair<float, int32_t>> seen;
        const auto list = GoCacheMgr::Ins()->GetHandCardList(kOwnSide);
        if (!list) return {};
        for (const Ref<ZR::HandCard>& card : list->GetHandCardList()) {
            if (!card || !card->GetCard() || card->GetCard()->IsHeroSkillCard()) continue;
            if (!card->GetSceneObject()->IsActiveInHierarchy()) continue;
            seen.emplace_back(ScreenSpot(card->GetSceneObject()).position.x, card->GetCard()->CardUID);
        }
        std::sort(seen.begin(), seen.end());
        std::vector<int32_t> order;
        order.reserve(seen.size());
        for (const auto& [x, uid] : seen) order.push_back(uid);
        return order;
    }

    /// A unit of the true hand that the player can pay for and that is not the last card of the hand, or 0.
    int32_t AffordableUnitBeforeTheLast() {
        const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", kOwnSide)];
        const std::vector<int32_t> order = HandOrder();
        for (const Json& card : own["hand"].Items()) {
            const int32_t uid = card["uid"].AsInt();
            const auto at = std::find(order.begin(), order.end(), uid);
            if (card["spell"].AsBool() || card["cost"].AsInt() > own["mana"].AsInt()) continue;
            if (at != order.end() && at + 1 != order.end()) return uid;
        }
        return 0;
    }

    /// The unique id of a Marsh Light that the true hand holds and can pay for, or 0.
    int32_t AffordableSpell() {
        const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", kOwnSide)];
        for (const Json& card : own["hand"].Items()) {
            if (card["cid"].AsInt() == kMarshLight && card["cost"].AsInt() <= own["mana"].AsInt())
                return card["uid"].AsInt();
        }
        return 0;
    }
    static constexpr int32_t kMarshLight = 2001;  // 2 damage to a unit aimed at, of either side
    static constexpr int32_t kHeroIndex = 100;
    static constexpr int32_t kMoorPony = 1106;
    static constexpr int32_t kPing = 7;
};

TEST_P(BattleHandTest, TheHeroSkillCardDraggedStraightFromItsPlaceIsTakenOnEveryOwnTile) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    int32_t sideways = 0;
    for (int32_t index = 0; index < kSlots; ++index) {
        SCOPED_TRACE(engine::Format("own tile {0}", index));
        const Ref<ZR::HandCard> skill = HeroSkillCard();
        ASSERT_TRUE(skill) << "no hero skill's card shows";
        const std::optional<ScreenSpot> tile = TileSpot(kOwnSide, index);
        ASSERT_TRUE(tile) << "the board shows no tile " << index;
        const ScreenSpot from(skill->GetSceneObject());
        const engine::Vec2 way = tile->position - from.position;
        if (std::abs(way.x) > way.y) ++sideways;
        PointerDriver mouse = Mouse();
        mouse.Press(from);
        mouse.SlideTo(*tile, 20);
        if (index == 0) Screenshot(engine::Format("battle-skill-straight-to-a-tile-{0}", GetParam().name));
        mouse.Release();
        ASSERT_TRUE(StepUntil(TheTipShows, kSettleFrames)) << "the drop asked for no target";
        ASSERT_EQ(Moves()->size(), 1u) << "the drop made no move";
        EXPECT_EQ(Moves()->at(0)->actionType, Protocol::DeployActionSimple::ActionType::SKILL);
        EXPECT_EQ(Moves()->at(0)->GenericIndex, index);
        // A click on nothing takes the skill back to its place, with its mana.
        mouse.Click(Nowhere());
        ASSERT_TRUE(StepUntil([] { return Moves()->empty() && HeroSkillCard() != nullptr; }, kSettleFrames * 2))
            << "the skill was not taken back";
        StepSeconds(1);
    }
    // The card lies low at one side: most tiles are further aside from it than above it.
    EXPECT_GT(sideways, 0) << "no tile lies more aside than above the skill's card";
}

TEST_P(BattleHandTest, ACardTakenBackByTheUndoButtonGoesBackToWhereItLayInTheHand) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    int32_t uid = 0;
    for (int32_t rounds = 0; !(uid = AffordableUnitBeforeTheLast()); ++rounds) {
        ASSERT_LT(rounds, 6) << "no unit to pay for before the hand's last card";
        ASSERT_NO_FATAL_FAILURE(FightTheRound());
        ASSERT_FALSE(Open("UIPanelBattleResult"));
    }
    const std::vector<int32_t> model = HandOrder(), shown = FanFromLeftToRight();
    ASSERT_EQ(shown, model) << "the fan does not show the hand in its order";
    int32_t slot = 0;
    while (UnitAt(kOwnSide, slot)) ++slot;
    ASSERT_LT(slot, kSlots);
    ASSERT_NO_FATAL_FAILURE(DragToTheBoard(uid, slot));
    ASSERT_EQ(Moves()->size(), 1u) << "the drop made no move";
    // As a player waits for the card to land: the put is counted a frame or two before it has played, and until then
    // the board hears no undo, though the button shows; the start button lights once it has.
    ASSERT_TRUE(StepUntil(TheStartButtonIsLit, kSettleFrames * 4)) << "the put does not end; " << InputStanding();
    const std::string before = InputStanding();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Return"));
    ASSERT_TRUE(StepUntil([] { return Moves()->empty(); }, kSettleFrames * 4))
        << "the card was not taken back; at the click " << before << "; now " << InputStanding();
    StepSeconds(1.5f);
    Screenshot(engine::Format("battle-card-taken-back-{0}", GetParam().name));
    EXPECT_EQ(HandOrder(), model) << "the hand's order changed";
    EXPECT_EQ(FanFromLeftToRight(), model) << "the fan does not show the card where it lay";
    // The card is played again from its place, and the server takes it.
    ASSERT_NO_FATAL_FAILURE(DragToTheBoard(uid, slot));
    ASSERT_EQ(Moves()->size(), 1u) << "the card taken back could not be played again";
    ASSERT_NO_FATAL_FAILURE(FightTheRound());
    EXPECT_TRUE(UnitAt(kOwnSide, slot)) << "the unit played again does not stand on its tile";
}

TEST_P(BattleHandTest, ASpellThatAimsAtUnitsClickedOnTheEnemyHeroStaysOnItsSlotAndTheTipSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    int32_t spell = 0;
    for (int32_t rounds = 0; !(spell = AffordableSpell()); ++rounds) {
        ASSERT_LT(rounds, 6) << "no spell to cast";
        ASSERT_NO_FATAL_FAILURE(FightTheRound());
        ASSERT_FALSE(Open("UIPanelBattleResult"));
    }
    int32_t slot = 0;
    while (UnitAt(kOwnSide, slot)) ++slot;
    ASSERT_LT(slot, kSlots);
    ASSERT_NO_FATAL_FAILURE(DragToTheBoard(spell, slot));
    ASSERT_TRUE(StepUntil(TheTipShows, kSettleFrames)) << "no tip asks for a target";
    ASSERT_EQ(Moves()->size(), 1u) << "the drop made no move";
    const std::string asked = Text("UIPanelBattle", "TipText");
    const std::optional<ScreenSpot> hero = FigureSpot(kEnemySide, kHeroIndex);
    ASSERT_TRUE(hero) << "the enemy's hero is not drawn";
    Mouse().Click(*hero);
    StepSeconds(0.5f);
    Screenshot(engine::Format("battle-spell-on-the-enemy-hero-{0}", GetParam().name));
    ASSERT_EQ(Moves()->size(), 1u) << "the spell went back to the hand";
    EXPECT_FALSE(Moves()->at(0)->CreatureTarget.IsValid()) << "the spell was aimed at the hero";
    EXPECT_TRUE(TheTipShows());
    EXPECT_EQ(Text("UIPanelBattle", "TipText"), "这张牌不能指向英雄。") << "asked first: " << asked;
    // The card still waits for its target: a click on nothing takes it back.
    Mouse().Click(Nowhere());
    ASSERT_TRUE(StepUntil([] { return Moves()->empty() && !TheTipShows(); }, kSettleFrames))
        << "the spell was not taken back";
}

TEST_P(BattleHandTest, ANameThatRisesWhereTheEnemyHerosLifeShowsIsDrawnOverIt) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    const auto hero = QVClient::Battle::EntityManager::Ins()->GetHeroEntity(kEnemySide);
    const auto life = QVClient::Battle::BattleHUDManager::Ins()->GetHUDHeroHpBySide(kEnemySide);
    ASSERT_TRUE(hero && life && life->hpText) << "the enemy hero or its life is not shown";
    // A new unit's name, as the board shows it when a unit turns up, laid where the hero's life stands.
    QVClient::Battle::EventHUDTipStatusShow shown;
    shown.EntityId = hero->EntityId();
    shown.BuffId = kMoorPony;
    shown.FollowEntity = false;
    QVClient::Scope::GameEventService::Fire(shown);
    Ref<QVClient::Battle::BattleHUDUITip> tip;
    for (const auto& each : SceneObject::FindComponents<QVClient::Battle::BattleHUDUITip>()) {
        if (each->GetSceneObject()->IsActiveInHierarchy() && each->FollowEntityId == hero->EntityId()) tip = each;
    }
    ASSERT_TRUE(tip && tip->textCtl) << "no name rose";
    tip->GetTransform()->SetPosition(life->hpText->GetTransform()->Position());
    StepSeconds(0.4f);
    const std::optional<ScreenSpot> number = ScreenSpot::Drawn(life->hpText->GetSceneObject(), {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(number) << "the hero's life is not drawn";
    // The number's own pixels, seen without the name, and then with it: the name hides them.
    tip->GetSceneObject()->SetActive(false);
    Step();
    const engine::Bitmap without = ScreenPixels();
    tip->GetSceneObject()->SetActive(true);
    Step();
    const engine::Bitmap with = Screenshot(engine::Format("battle-name-over-the-heros-life-{0}", GetParam().name));
    const engine::Color digit = life->hpText->color;
    const auto like = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.1f;
    };
    // Where the name's plate is seen.
    ASSERT_TRUE(tip->ImageCom);
    engine::Canvas::UpdateAll();
    const Ref<engine::UiTransform> plate = tip->ImageCom->GetUiTransform();
    const Ref<engine::Canvas> canvas = engine::Canvas::Around(tip->GetSceneObject());
    const Ref<engine::Camera> camera = canvas ? canvas->EventCamera() : engine::Camera::Main();
    const auto seen = [&](engine::Vec2 local) {
        return engine::UiTransform::WorldToScreen(plate->LocalToWorldPoint(engine::Vec3(local)), camera);
    };
    const engine::Rect area =
        engine::Rect::FromMinMax(engine::Vec2::Min(seen(plate->GetRect().Min()), seen(plate->GetRect().Max())),
                                 engine::Vec2::Max(seen(plate->GetRect().Min()), seen(plate->GetRect().Max())));
    int32_t digitPixels = 0, stillSeen = 0;
    for (int32_t dy = -12; dy <= 12; ++dy) {
        for (int32_t dx = -24; dx <= 24; ++dx) {
            const auto x = static_cast<int32_t>(number->position.x) + dx;
            const auto y = static_cast<int32_t>(number->position.y) + dy;
            if (!area.Contains(engine::Vec2(static_cast<float>(x), static_cast<float>(y))) ||
                !like(without.Pixel(x, y), digit))
                continue;
            ++digitPixels;
            stillSeen += like(with.Pixel(x, y), digit);
        }
    }
    ASSERT_GE(digitPixels, 4) << "the hero's life shows no digits under the name";
    EXPECT_LT(stillSeen, digitPixels / 4) << "the hero's life is drawn over the name: " << stillSeen << " of "
                                          << digitPixels << " of its pixels still show";
}

TEST_P(BattleHandTest, EveryBoxOverTheBattleDimsTheWholeHandThePlayableCardsToo) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    // The box that the player opens, and one that the host opens when the server refuses a request; each is closed
    // by its own button.
    struct Box {
        const char* name;
        std::function<void()> open;
        const char* text;
        const char* close;
    };
    const std::vector<Box> boxes{
        {"surrender", [this] { ClickWidget("UIPanelBattle", "Surrender"); }, "要投降吗？这一战将判负。", "Cancel"},
        {"refusal",
         [this] { Servers().Order("reject", engine::Format(R"({{"id": {0}, "error": "SESSION_NOT_FIND"}})", kPing)); },
         "登录已失效，请重新登录。", "Ok"},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(engine::Format("the {0} box", box.name));
        const std::vector<CardLight> before = HandLights(ScreenPixels());
        ASSERT_NO_FATAL_FAILURE(box.open());
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 3000)) << "no box showed";
        ASSERT_EQ(BoxText(), box.text);
        // Once it has come in whole.
        StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(
            ExpectTheHandDimmed(before, Screenshot(engine::Format("battle-{0}-box-{1}", box.name, GetParam().name))));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelMessageBox", box.close));
        ASSERT_TRUE(StepUntil([] { return !Open("UIPanelMessageBox"); })) << "the box did not close";
        StepSeconds(0.5f);
        ASSERT_TRUE(InDeployment()) << "the deployment is gone after the box; " << Standing();
    }
}

// The default window's shape and the two larger sizes at which players met these faults.
INSTANTIATE_TEST_SUITE_P(Windows, BattleHandTest,
                         testing::Values(WindowSize{640, 360, "wide"}, WindowSize{1280, 720, "large"},
                                         WindowSize{1600, 900, "larger"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
