// A spell aimed as a player aims it: by a click where the player sees the unit, high on its figure, where it rises
// over the tile behind, and on its tile, for units of both sides in both lines, round after round of a battle in
// which units strike across lines, at each of the window's sizes. The spell is taken back after each aim.

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "battle/flow/qv_battle_data.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/ui_transform.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

struct WindowSize {
    int32_t width, height;
    const char* name;
};

class BattleAimTest : public BattleDriver, public testing::WithParamInterface<WindowSize> {
protected:
    BattleAimTest() : BattleDriver(GetParam().width, GetParam().height) {}

    /// A battle whose enemy stands in its front line early, and in both its lines by the fifth round, while the enemy
    /// plays its spells too.
    static constexpr int32_t kSeed = 2;
    static constexpr int32_t kMarshLight = 2001;  // 2 damage to a unit aimed at, of either side
    /// By then units have struck across lines, and both lines of both sides have stood.
    static constexpr int32_t kRounds = 7;
    /// How high on a figure the click lands: where its head hides the tile behind it.
    static constexpr float kHigh = 0.85f;

    static Ref<engine::List<Ref<QVClient::Battle::BattleDeploymentAction>>> Moves() {
        return BattleDataManager::Ins()->BattleData()->GetPlayerActions();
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

    static int32_t FreeOwnPlace() {
        for (int32_t index = 0; index < kSlots; ++index) {
            if (!UnitAt(kOwnSide, index)) return index;
        }
        return -1;
    }

    /// Drags every unit that the true hand can pay for, the cheapest first, to the free places, back and front line
    /// by turns, so that both own lines fill and units strike across lines.
    void DeployUnits() {
        const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", kOwnSide)];
        std::vector<std::pair<int32_t, int32_t>> units;  // cost, uid
        for (const Json& card : own["hand"].Items()) {
            if (!card["spell"].AsBool()) units.emplace_back(card["cost"].AsInt(), card["uid"].AsInt());
        }
        std::sort(units.begin(), units.end());
        int32_t mana = own["mana"].AsInt();
        for (const auto& [cost, uid] : units) {
            const auto free =
                std::find_if(kOrder.begin(), kOrder.end(), [](int32_t at) { return !UnitAt(kOwnSide, at); });
            if (free == kOrder.end() || cost > mana) break;
            ASSERT_NO_FATAL_FAILURE(DragToTheBoard(uid, *free));
            // The start button stays dark until the put has played and the board takes the next card.
            ASSERT_TRUE(StepUntil(TheStartButtonIsLit, kSettleFrames))
                << "the put of the unit on " << *free << " did not end";
            mana -= cost;
        }
    }
    static constexpr std::array<int32_t, 6> kOrder{3, 0, 4, 1, 5, 2};

    /// Each unit of the board with its unique id, its model's place and where its figure and tile are seen.
    static std::string Seen() {
        std::string seen;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                Ref<QVClient::Battle::Entity> entity;
                const auto unit = UnitAt(side, index, &entity);
                if (!unit) continue;
                const auto figure = FigureSpot(side, index, kHigh);
                const auto tile = TileSpot(side, index);
                const engine::Vec3 at =
                    entity->EntityGo() ? entity->EntityGo()->GetTransform()->Position() : engine::Vec3{};
                seen += engine::Format("[{0}/{1} uid {2} at {3} figure {4} tile {5}] ", side, index, unit->CardUID,
                                       at.ToString(), figure ? figure->position.ToString() : "-",
                                       tile ? tile->position.ToString() : "-");
            }
        }
        return seen;
    }

    /// The screen's rectangle around the corners of what an object draws, or none while it is not drawn.
    static std::optional<engine::Rect> DrawnRect(const Ref<engine::SceneObject>& object) {
        std::optional<engine::Rect> covered;
        for (const float x : {0.f, 1.f}) {
            for (const float y : {0.f, 1.f}) {
                for (const float z : {0.f, 1.f}) {
                    const auto corner = ScreenSpot::Drawn(object, {x, y, z});
                    if (!corner) continue;
                    covered = covered ? engine::Rect::FromMinMax(engine::Vec2::Min(covered->Min(), corner->position),
                                                                 engine::Vec2::Max(covered->Max(), corner->position))
                                      : engine::Rect(corner->position, engine::Vec2::Zero());
                }
            }
        }
        return covered;
    }

    static bool TheTipShows() {
        const Ref<engine::SceneObject> tip = Widget("UIPanelBattle", "Tip");
        return tip && tip->IsActiveInHierarchy();
    }
    static bool TheStartButtonIsLit() {
        const Ref<engine::SceneObject> start = Widget("UIPanelBattle", "Start");
        const Ref<engine::Button> button = start ? start->GetComponent<engine::Button>() : nullptr;
        return button && button->Enabled() && button->Interactable() && start->IsActiveInHierarchy();
    }
    /// How long the board may take, after a drop, to ask for a target or to take the next card.
    static constexpr int kSettleFrames = static_cast<int>(2 / kClientFrameTime);

    /// The tip that asks for a target shows, and hides no tile and no unit that it may be aimed at.
    static void ExpectTheTipLeavesTheBoardInSight() {
        const Ref<engine::SceneObject> tip = Widget("UIPanelBattle", "Tip");
        ASSERT_TRUE(tip && tip->IsActiveInHierarchy()) << "no tip asks for a target";
        EXPECT_EQ(Text("UIPanelBattle", "TipText"), "选择一个目标：点它的身形或脚下的格子。");
        engine::Canvas::UpdateAll();
        const Ref<engine::UiTransform> rect = engine::Cast<engine::UiTransform>(tip->GetTransform());
        ASSERT_TRUE(rect);
        const Ref<engine::Canvas> canvas = engine::Canvas::Around(tip);
        const Ref<engine::Camera> camera = canvas ? canvas->EventCamera() : engine::Camera::Main();
        const engine::Rect local = rect->GetRect();
        const engine::Vec2 a =
            engine::UiTransform::WorldToScreen(rect->LocalToWorldPoint(engine::Vec3(local.Min())), camera);
        const engine::Vec2 b =
            engine::UiTransform::WorldToScreen(rect->LocalToWorldPoint(engine::Vec3(local.Max())), camera);
        const engine::Rect shown = engine::Rect::FromMinMax(engine::Vec2::Min(a, b), engine::Vec2::Max(a, b));
        const auto field = BattleDataManager::Ins()->BattleFullField();
        ASSERT_TRUE(field);
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                BattlePosPointer at(side, index);
                const auto tile = field->GetFanbanEntity(at);
                const auto tileSeen = tile ? DrawnRect(tile->EntityGo()) : std::nullopt;
                EXPECT_FALSE(tileSeen && tileSeen->Overlaps(shown))
                    << "the tip at " << shown.Min().ToString() << " to " << shown.Max().ToString() << " hides the tile "
                    << side << "/" << index << " at " << tileSeen->Min().ToString() << " to "
                    << tileSeen->Max().ToString();
                Ref<QVClient::Battle::Entity> entity;
                if (!UnitAt(side, index, &entity)) continue;
                const auto figureSeen = DrawnRect(entity->EntityGo());
                EXPECT_FALSE(figureSeen && figureSeen->Overlaps(shown))
                    << "the tip hides the unit on " << side << "/" << index;
            }
        }
    }

    /// Lays the spell on a free own place and clicks the spot: the spell must be aimed at the unit on that place. It
    /// is taken back by the undo button, so that the next aim starts as this one did.
    void AimAt(int32_t side, int32_t index, ScreenSpot spot, std::string_view what) {
        SCOPED_TRACE(engine::Format("{0} of the unit on {1}/{2} at {3}, {4}", what, side, index, spot.position.x,
                                    spot.position.y));
        const int32_t spell = AffordableSpell();
        const int32_t place = FreeOwnPlace();
        ASSERT_TRUE(spell && place >= 0) << "no spell to aim, or no place to lay it on";
        ASSERT_NO_FATAL_FAILURE(DragToTheBoard(spell, place));
        // A drop is not aimed at once: the hand settles, the card is put on its place, and only a frame or two after
        // the move is recorded does the board light the targets and the tip ask for one. A click before that aims
        // at nothing, so the player waits for the tip, as a person does.
        ASSERT_TRUE(StepUntil(TheTipShows, kSettleFrames)) << "no tip asks for a target";
        ASSERT_EQ(Moves()->size(), 1u) << "the drop made no move";
        ASSERT_NO_FATAL_FAILURE(ExpectTheTipLeavesTheBoardInSight());
        Mouse().Click(spot);
        StepSeconds(0.5f);
        const auto target =
            Moves()->empty() ? QVClient::Battle::BattleSpellCardTarget{} : Moves()->at(0)->CreatureTarget;
        EXPECT_EQ(target.ClientSide, side) << "the spell was not aimed at the unit's side";
        EXPECT_EQ(target.TargetUID, UnitAt(side, index)->CardUID) << "the spell was not aimed at the unit; " << Seen();
        if (!Moves()->empty()) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Return"));
            StepSeconds(1);
        }
        ASSERT_TRUE(Moves()->empty()) << "the spell was not taken back";
    }
};

TEST_P(BattleAimTest, AClickOnAUnitsFigureOrTileAimsASpellAtItOnBothSidesInBothLines) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().SetBattleSeed(kSeed);
    ASSERT_EQ(engine::Screen::Size(),
              engine::Vec2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    // Which lines of which side have been aimed at: own front, own back, enemy front, enemy back.
    std::set<std::pair<int32_t, int32_t>> lines;
    for (int32_t round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(engine::Format("round {0}", round));
        ASSERT_TRUE(
            StepUntil([round] { return (InDeployment() && Round() == round) || Open("UIPanelBattleResult"); }, 6000))
            << Standing();
        if (Open("UIPanelBattleResult")) break;
        StepSeconds(1);
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                if (!UnitAt(side, index) || FreeOwnPlace() < 0 || !AffordableSpell()) continue;
                const std::optional<ScreenSpot> figure = FigureSpot(side, index, kHigh);
                ASSERT_TRUE(figure) << "the unit on " << side << "/" << index << " is not drawn";
                ASSERT_NO_FATAL_FAILURE(AimAt(side, index, *figure, "the figure"));
                const std::optional<ScreenSpot> tile = TileSpot(side, index);
                ASSERT_TRUE(tile);
                ASSERT_NO_FATAL_FAILURE(AimAt(side, index, *tile, "the tile"));
                lines.emplace(side, index / 3);
            }
        }
        ASSERT_NO_FATAL_FAILURE(DeployUnits());
        ASSERT_TRUE(StepUntil(TheStartButtonIsLit, kSettleFrames)) << "the start button stays dark";
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil([] { return !InDeployment(); }, 3000)) << Standing();
    }
    std::string aimed;
    for (const auto& [side, line] : lines) aimed += engine::Format(" {0}/{1}", side, line);
    EXPECT_EQ(lines.size(), 4u) << "not every line of both sides had a unit to aim at; aimed at side/line" << aimed;
}

// The default window's shape, a phone's wider one, an old monitor's narrower one, and a desktop's larger one.
INSTANTIATE_TEST_SUITE_P(Windows, BattleAimTest,
                         testing::Values(WindowSize{640, 360, "wide"}, WindowSize{800, 360, "wider"},
                                         WindowSize{480, 360, "narrow"}, WindowSize{1280, 720, "large"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
