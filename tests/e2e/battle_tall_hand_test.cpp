// The own hand and the swap's title at the window's shapes: in a window taller than wide the hand's cards and the
// hero-skill card are drawn larger, using the room below the board, wholly inside the window and clear of what stands
// around them, and a unit dragged from the larger hand lands on the tile where it is dropped; at the square and wider
// the hand stands as authored. The opening hand's title and hint stand beside the dealt cards, clear of the board,
// both heroes and the buttons.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/ui_transform.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

using engine::Rect, engine::Vec2, engine::Vec3;

struct WindowShape {
    int32_t width, height;
    /// How many times larger than in a square window of its width the hand's cards are drawn at least.
    float growth;
    const char* name;
};

/// The part of the screen that a widget's rectangle covers, through its canvas's camera.
Rect WidgetOnScreen(const engine::Ref<engine::SceneObject>& widget) {
    engine::Canvas::UpdateAll();
    const engine::Ref<engine::UiTransform> rect = engine::Cast<engine::UiTransform>(widget->GetTransform());
    const engine::Ref<engine::Canvas> canvas = engine::Canvas::Around(widget);
    if (!rect) return {};
    constexpr float kFar = std::numeric_limits<float>::max();
    Vec2 low(kFar, kFar), high(-kFar, -kFar);
    for (const Vec3& corner : rect->WorldCorners()) {
        const Vec2 seen =
            engine::UiTransform::WorldToScreen(corner, canvas ? canvas->EventCamera() : engine::Camera::Main());
        low = Vec2::Min(low, seen);
        high = Vec2::Max(high, seen);
    }
    return Rect::FromMinMax(low, high);
}

/// The part of the screen that a box on the board covers, its base's middle at `base`.
Rect BoxOnScreen(Vec3 base, Vec3 size) {
    constexpr float kFar = std::numeric_limits<float>::max();
    Vec2 low(kFar, kFar), high(-kFar, -kFar);
    for (float x : {-0.5f, 0.5f})
        for (float y : {0.0f, 1.0f})
            for (float z : {-0.5f, 0.5f}) {
                const Vec2 seen =
                    engine::UiTransform::WorldToScreen(base + Vec3(x, y, z) * size, engine::Camera::Main());
                low = Vec2::Min(low, seen);
                high = Vec2::Max(high, seen);
            }
    return Rect::FromMinMax(low, high);
}

class BattleTallHandTest : public BattleDriver, public testing::WithParamInterface<WindowShape> {
protected:
    BattleTallHandTest() : BattleDriver(GetParam().width, GetParam().height) {}

    static bool Tall() { return engine::Screen::Height() > engine::Screen::Width(); }
    static Rect Screen() {
        return Rect(0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    }
    static bool Inside(const Rect& shown) {
        const Rect screen = Screen();
        return shown.x >= screen.x - 0.5f && shown.y >= screen.y - 0.5f && shown.XMax() <= screen.XMax() + 0.5f &&
               shown.YMax() <= screen.YMax() + 0.5f;
    }

    /// The board's tiles and both heroes, each with a name for a failure's message.
    static std::vector<std::pair<std::string, Rect>> TheBoard() {
        using QVClient::Battle::GoCacheMgr;
        std::vector<std::pair<std::string, Rect>> parts;
        const int32_t hero = QVClient::Battle::BattleDataManager::Ins()->HERO_NODE_INDEX;
        for (int32_t side : {kOwnSide, kEnemySide}) {
            if (const auto stand = GoCacheMgr::Ins()->GetSlotCharInitTrans(side, hero))
                parts.emplace_back(engine::Format("the hero of side {0}", side),
                                   BoxOnScreen(stand->Position(), kHeroSize));
            for (int32_t place = 0; place < kSlots; ++place) {
                if (const auto tile = GoCacheMgr::Ins()->GetSlotFanBanInitTrans(side, place))
                    parts.emplace_back(engine::Format("place {0} of side {1}", place, side),
                                       BoxOnScreen(tile->Position(), kTileSize));
            }
        }
        return parts;
    }

    static std::vector<Rect> DealtCards(int32_t side) {
        std::vector<Rect> cards;
        const auto player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        if (!player) return cards;
        for (const Ref<ZR::HandCard>& card : player->SwapCardSceneNodeList()) {
            if (card && card->GetSceneObject()->IsActiveInHierarchy())
                cards.push_back(WidgetOnScreen(card->GetSceneObject()));
        }
        return cards;
    }

    /// The swap's title and hint are inside the window, level with the own dealt cards and clear of them, of the
    /// opponent's, of the board, both heroes and the buttons.
    static void ExpectTheSwapsTitleBesideTheDealtCards() {
        const std::vector<Rect> own = DealtCards(kOwnSide);
        ASSERT_FALSE(own.empty()) << "no dealt card shows";
        float low = std::numeric_limits<float>::max(), high = -low;
        for (const Rect& card : own) {
            low = std::min(low, card.y);
            high = std::max(high, card.YMax());
        }
        std::vector<std::pair<std::string, Rect>> around = TheBoard();
        for (const Rect& card : own) around.emplace_back("an own dealt card", card);
        for (const Rect& card : DealtCards(kEnemySide)) around.emplace_back("an enemy dealt card", card);
        for (const char* key : {"Confirm", "CountDown"}) {
            const Ref<SceneObject> widget = Widget("UIPanelBattleChangeCard", key);
            if (widget && widget->IsActiveInHierarchy()) around.emplace_back(key, WidgetOnScreen(widget));
        }
        for (const char* key : {"MyInfo", "EnemyInfo", "Auto", "Speed", "Surrender", "Round"}) {
            const Ref<SceneObject> widget = Widget("UIPanelBattle", key);
            if (widget && widget->IsActiveInHierarchy()) around.emplace_back(key, WidgetOnScreen(widget));
        }
        for (const char* key : {"Title", "Hint"}) {
            SCOPED_TRACE(key);
            const Ref<SceneObject> widget = Widget("UIPanelBattleChangeCard", key);
            ASSERT_TRUE(widget && widget->IsActiveInHierarchy()) << "the swap shows no " << key;
            const Rect shown = WidgetOnScreen(widget);
            EXPECT_TRUE(Inside(shown)) << key << " at " << shown.ToString() << " is not wholly in the window";
            for (const auto& [what, part] : around)
                EXPECT_FALSE(shown.Overlaps(part))
                    << key << " at " << shown.ToString() << " covers " << what << " at " << part.ToString();
            if (std::string_view(key) == "Title") {
                EXPECT_TRUE(shown.Center().y >= low && shown.Center().y <= high)
                    << "the title at " << shown.ToString() << " is not level with the dealt cards, from " << low
                    << " to " << high;
            }
        }
    }

    /// The own fan's cards, the hero-skill card left out, as the screen shows them.
    static std::vector<Rect> HandOnScreen() {
        std::vector<Rect> cards;
        const Ref<ZR::HandCard> skill = HeroSkillCard();
        for (const Ref<ZR::HandCard>& card : ShownHand()) {
            if (card != skill) cards.push_back(WidgetOnScreen(card->GetSceneObject()));
        }
        return cards;
    }

    /// Every card of the own hand, and the hero-skill card, is wholly in the window, and apart from the own infos,
    /// the deck's count, the skill card's word and the buttons; the hand's cards from the skill card too.
    static void ExpectTheHandClear() {
        const std::vector<Rect> hand = HandOnScreen();
        ASSERT_FALSE(hand.empty()) << "no card of the hand shows";
        std::vector<std::pair<std::string, Rect>> around;
        for (const char* key : {"MyInfo", "MyDeck", "MySkillWait", "Start", "Return", "Auto", "Speed", "Surrender"}) {
            const Ref<SceneObject> widget = Widget("UIPanelBattle", key);
            if (widget && widget->IsActiveInHierarchy()) around.emplace_back(key, WidgetOnScreen(widget));
        }
        std::vector<Rect> cards = hand;
        if (const Ref<ZR::HandCard> skill = HeroSkillCard()) {
            const Rect shown = WidgetOnScreen(skill->GetSceneObject());
            cards.push_back(shown);
            for (const Rect& card : hand)
                EXPECT_FALSE(card.Overlaps(shown)) << "a card of the hand at " << card.ToString()
                                                   << " lies over the hero skill's card at " << shown.ToString();
        }
        for (const Rect& card : cards) {
            EXPECT_TRUE(Inside(card)) << "a card at " << card.ToString() << " is not wholly in the window "
                                      << Screen().ToString();
            for (const auto& [what, part] : around)
                EXPECT_FALSE(card.Overlaps(part))
                    << "a card at " << card.ToString() << " covers " << what << " at " << part.ToString();
        }
    }

    /// The tallest card of the hand, for the window's width: the canvas is matched by the width in every window of
    /// this test but the wide one.
    static float CardShare() {
        float tallest = 0;
        for (const Rect& card : HandOnScreen()) tallest = std::max(tallest, card.height);
        return tallest / static_cast<float>(engine::Screen::Width());
    }

    /// A unit of the true hand that the player can pay for, or 0.
    int32_t AffordableUnit() {
        const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", kOwnSide)];
        for (const Json& card : own["hand"].Items()) {
            if (!card["spell"].AsBool() && card["cost"].AsInt() <= own["mana"].AsInt()) return card["uid"].AsInt();
        }
        return 0;
    }

    /// Lets the canvases and the hand settle in a window of another size.
    void Reshape(int32_t width, int32_t height) {
        engine::Screen::ReportSize(width, height);
        StepSeconds(1);
    }

    static constexpr Vec3 kHeroSize{0.9f, 1.6f, 0.9f}, kTileSize{1.5f, 0.1f, 1.2f};
};

TEST_P(BattleTallHandTest, TheHandIsAsLargeAsTheWindowLetsAndTheSwapsTitleStandsBesideTheDealtCards) {
    const WindowShape shape = GetParam();
    // The opening hand holds a unit for the first round's mana, which the tall windows drop.
    Servers().Order("battle_cards", R"({"cards": [1001, 1001, 1001, 2001, 2001, 1101, 1001, 1001, 1001, 1001]})");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); })) << Standing();
    StepSeconds(0.5f);
    Screenshot(engine::Format("battle-hand-{0}-swap", shape.name));
    {
        SCOPED_TRACE("the swap");
        ASSERT_NO_FATAL_FAILURE(ExpectTheSwapsTitleBesideTheDealtCards());
    }
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();
    StepSeconds(1);
    Screenshot(engine::Format("battle-hand-{0}-deployment", shape.name));
    {
        SCOPED_TRACE("the deployment");
        ASSERT_NO_FATAL_FAILURE(ExpectTheHandClear());
    }
    const auto fan = QVClient::Battle::GoCacheMgr::Ins()->GetHandCardList(kOwnSide);
    ASSERT_TRUE(fan);
    if (!Tall()) {
        EXPECT_EQ(fan->FitScale(), 1.0f) << "the hand is drawn at another size than authored in a window no taller "
                                            "than wide";
        return;
    }

    // Larger than in a square window of the same width, and back again when the window takes its shape again.
    const float tall = CardShare();
    ASSERT_NO_FATAL_FAILURE(Reshape(shape.width, shape.width));
    const float square = CardShare();
    EXPECT_GE(tall, shape.growth * square)
        << "the hand's cards are " << tall << " of the width in the window and " << square << " in a square one";
    ASSERT_NO_FATAL_FAILURE(Reshape(shape.width, shape.height));
    EXPECT_NEAR(CardShare(), tall, 0.01f) << "the hand did not grow again with the window";
    {
        SCOPED_TRACE("the deployment, the window reshaped");
        ASSERT_NO_FATAL_FAILURE(ExpectTheHandClear());
    }

    // A unit dragged from where the larger hand shows it lands on the tile where it is let go.
    const int32_t unit = AffordableUnit();
    ASSERT_NE(unit, 0) << "the opening hand has no unit for its mana";
    ASSERT_NO_FATAL_FAILURE(DragToTheBoard(unit, 0));
    ASSERT_TRUE(StepUntil([] { return UnitAt(kOwnSide, 0) != nullptr; }))
        << "the unit did not land on place 0; " << Standing();
}

// Phones held upright at two sizes, a 3:4 window, a square and the common wide one.
INSTANTIATE_TEST_SUITE_P(Windows, BattleTallHandTest,
                         testing::Values(WindowShape{720, 1280, 1.6f, "tall"}, WindowShape{1080, 1920, 1.6f, "taller"},
                                         WindowShape{540, 720, 1.3f, "upright"}, WindowShape{1080, 1080, 1, "even"},
                                         WindowShape{1920, 1080, 1, "wide"}),
                         [](const testing::TestParamInfo<WindowShape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
