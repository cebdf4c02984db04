// Every figure of a battle's board in sight whole: the units on each place of both sides, the heroes and the giants,
// each with its badges, read whole and apart at every step of a fight, with no other figure drawn in front of them.
// The pictures tell it: the board is drawn again with a figure left out, and with that figure alone, and whatever of
// the figure alone shows that the whole board does not show is covered by something in front of it. Only a figure
// away from its place, in a strike's leap or a move, may pass in front of another, and a unit over the feet of a unit
// or hero behind it. In a window taller than it is
// wide, the board spans most of the window's width.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/widgets/battle_hud_boss_info.h"
#include "battle/hud/widgets/battle_hud_chess_info.h"
#include "battle/hud/widgets/battle_hud_hero_hp.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "engine/math/bounds.h"
#include "engine/os/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

struct WindowSize {
    int32_t width, height;
    const char* name;
};

class BoardSightTest : public BattleDriver, public testing::WithParamInterface<WindowSize> {
protected:
    using Entity = QVClient::Battle::Entity;

    BoardSightTest() : BattleDriver(GetParam().width, GetParam().height) {}

    /// A battle whose sides both fill their lines early.
    static constexpr int32_t kSeed = 23;
    static constexpr int32_t kRounds = 4;
    /// How often the board is looked at through a fight, in frames.
    static constexpr int kLookEvery = 16;
    /// A figure counts as covered once this much of what it shows alone is hidden, and at least kCoveredPixels.
    static constexpr float kCoveredShare = 0.04f;
    static constexpr int32_t kCoveredPixels = 12;

    /// One figure of the board with its badges: what it draws, and whose it is.
    struct Figure {
        std::string name;
        std::vector<Ref<engine::Renderer>> renderers;
        /// On its place, rather than away on a strike or a move.
        bool standing = true;
        enum class Kind { Unit, Hero, Badges } kind = Kind::Unit;
        /// Whose badges they are; none for a figure.
        std::string owner;
    };

    /// Whether what `front` covers of `behind` counts: any figure over another's badges, and a hero over anything.
    /// A unit of one line rises over the feet of a unit or hero behind it as the camera's slant makes it, while the
    /// badges of both stay drawn over every figure.
    static bool Counts(const Figure& behind, const Figure& front) {
        if (front.owner == behind.name || behind.owner == front.name) return false;
        return front.standing && (behind.kind == Figure::Kind::Badges || front.kind == Figure::Kind::Hero);
    }

    /// A figure's badges as a figure of their own, named after it.
    static void AddBadges(const Ref<SceneObject>& widget, const Figure& owner, std::vector<Figure>& figures) {
        Figure badges{"the badges of " + owner.name, {}, owner.standing, Figure::Kind::Badges, owner.name};
        Gather(widget, badges);
        if (!badges.renderers.empty()) figures.push_back(std::move(badges));
    }

    /// How far, across the ground, the middle of what a figure draws may lie from its place's anchor while it stands
    /// there: a strike's leap carries it further.
    static constexpr float kStandingReach = 0.3f;

    static bool StandsOnItsPlace(const Ref<Entity>& figure, int32_t side, int32_t index) {
        const auto field = BattleDataManager::Ins()->BattleFullField();
        if (!field || !figure->EntityGo()) return true;
        std::optional<engine::Bounds> drawn;
        for (const Ref<engine::Renderer>& renderer : figure->EntityGo()->GetComponentsInChildren<engine::Renderer>()) {
            if (!renderer->IsActiveAndEnabled()) continue;
            const engine::Bounds bounds = renderer->WorldBounds();
            if (drawn) {
                drawn->Include(bounds);
            } else {
                drawn = bounds;
            }
        }
        BattlePosPointer place(side, index);
        engine::Vec3 offset = (drawn ? drawn->center : figure->Position()) - field->GetRefPosition(place);
        offset.y = 0;
        return offset.Length() <= kStandingReach;
    }

    static void Gather(const Ref<SceneObject>& object, Figure& figure) {
        if (!object || !object->IsActiveInHierarchy()) return;
        for (const Ref<engine::Renderer>& renderer : object->GetComponentsInChildren<engine::Renderer>()) {
            if (renderer->IsActiveAndEnabled()) figure.renderers.push_back(renderer);
        }
    }

    /// Every figure that stands on the board now: each place's unit, each giant and each hero, with its badges.
    static std::vector<Figure> Figures() {
        const Ref<BattleDataManager> data = BattleDataManager::Ins();
        const auto hud = QVClient::Battle::BattleHUDManager::Ins();
        std::vector<Figure> figures;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                Ref<Entity> unit;
                if (!UnitAt(side, index, &unit) || !unit) continue;
                Figure figure{engine::Format("the unit on place {0} of side {1}", index, side), {}};
                Gather(unit->EntityGo(), figure);
                figure.standing = StandsOnItsPlace(unit, side, index);
                const auto info = hud->GetHUDChessInfoByEntityID(unit->EntityId());
                AddBadges(info ? info->GetSceneObject() : nullptr, figure, figures);
                if (!figure.renderers.empty()) figures.push_back(std::move(figure));
            }
            Ref<Entity> standing;
            if (UnitAt(side, data->GIANT_NODE_INDEX, &standing) && standing) {
                Figure giant{engine::Format("the giant of side {0}", side), {}};
                Gather(standing->EntityGo(), giant);
                giant.standing = StandsOnItsPlace(standing, side, data->GIANT_NODE_INDEX);
                for (const Ref<QVClient::Battle::BattleHUDBossInfo>& bar :
                     SceneObject::FindComponents<QVClient::Battle::BattleHUDBossInfo>()) {
                    if (bar->side == side) AddBadges(bar->GetSceneObject(), giant, figures);
                }
                if (!giant.renderers.empty()) figures.push_back(std::move(giant));
            }
            Figure hero{engine::Format("the hero of side {0}", side), {}, true, Figure::Kind::Hero};
            if (const Ref<Entity> figure = QVClient::Battle::EntityManager::Ins()->GetHeroEntity(side)) {
                Gather(figure->EntityGo(), hero);
                hero.standing = StandsOnItsPlace(figure, side, data->HERO_NODE_INDEX);
            }
            const auto life = hud->GetHUDHeroHpBySide(side);
            AddBadges(life ? life->GetSceneObject() : nullptr, hero, figures);
            if (!hero.renderers.empty()) figures.push_back(std::move(hero));
        }
        return figures;
    }

    /// The board as the battle's camera draws it now, with only the renderers for which `shown` holds.
    static engine::Bitmap Drawn(const std::vector<Figure>& figures, const std::function<bool(size_t)>& shown) {
        for (size_t one = 0; one < figures.size(); ++one) {
            for (const Ref<engine::Renderer>& renderer : figures[one].renderers) renderer->SetEnabled(shown(one));
        }
        engine::Camera::Main()->Render();
        engine::Bitmap picture = engine::Graphics::ScreenTarget()->ReadPixels();
        for (const Figure& figure : figures) {
            for (const Ref<engine::Renderer>& renderer : figure.renderers) renderer->SetEnabled(true);
        }
        return picture;
    }

    /// Where two pictures differ.
    static std::vector<bool> Differ(const engine::Bitmap& one, const engine::Bitmap& other) {
        std::vector<bool> differ(static_cast<size_t>(one.Width()) * one.Height());
        for (int32_t y = 0; y < one.Height(); ++y) {
            for (int32_t x = 0; x < one.Width(); ++x) {
                const uint8_t* a = one.At(x, y);
                const uint8_t* b = other.At(x, y);
                differ[static_cast<size_t>(y) * one.Width() + x] =
                    std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
            }
        }
        return differ;
    }

    /// Each figure shows all that it shows alone; the first that covers another is named. Answers how many figures
    /// were looked at.
    int32_t ExpectEveryFigureInSight(std::string_view moment) {
        const std::vector<Figure> figures = Figures();
        if (figures.size() < 2 || !engine::Camera::Main()) return 0;
        const engine::Bitmap whole = Drawn(figures, [](size_t) { return true; });
        const engine::Bitmap none = Drawn(figures, [](size_t) { return false; });
        std::vector<std::vector<bool>> visible;
        for (size_t one = 0; one < figures.size(); ++one)
            visible.push_back(Differ(whole, Drawn(figures, [one](size_t other) { return other != one; })));
        for (size_t one = 0; one < figures.size(); ++one) {
            // A figure away from its place, striking or moving, passes in front of others for a moment, as it must;
            // what stands on the board is what must read whole.
            if (!figures[one].standing) continue;
            const std::vector<bool> alone = Differ(Drawn(figures, [one](size_t other) { return other == one; }), none);
            int32_t shown = 0, covered = 0;
            std::map<size_t, int32_t> by;
            for (size_t pixel = 0; pixel < alone.size(); ++pixel) {
                if (!alone[pixel]) continue;
                ++shown;
                if (visible[one][pixel]) continue;
                bool counts = false;
                for (size_t other = 0; other < figures.size(); ++other) {
                    if (other == one || !visible[other][pixel] || !Counts(figures[one], figures[other])) continue;
                    counts = true;
                    ++by[other];
                }
                if (counts) ++covered;
            }
            if (covered < kCoveredPixels || covered < kCoveredShare * shown) continue;
            std::string covering;
            for (const auto& [other, pixels] : by)
                covering += engine::Format(" {0} ({1} pixels)", figures[other].name, pixels);
            ADD_FAILURE() << moment << ": " << covered << " of the " << shown << " pixels of " << figures[one].name
                          << " are covered, by" << (covering.empty() ? std::string(" no figure") : covering);
            if (faults++ < 12) {
                Drawn(figures, [](size_t) { return true; });
                Screenshot(engine::Format("board-sight-{0}-fault-{1}", GetParam().name, faults));
            }
        }
        return static_cast<int32_t>(figures.size());
    }

    /// Drags every unit that the true hand can pay for, the cheapest first, to the free places: the back line's
    /// middle first, the place right in front of the own hero, then the rest of the back line and the front line.
    void FillTheBoardFromTheBack() {
        const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", kOwnSide)];
        std::set<int32_t> taken;
        for (const Json& unit : own["board"].Items()) taken.insert(unit["index"].AsInt());
        std::vector<std::pair<int32_t, int32_t>> units;  // cost, uid
        for (const Json& card : own["hand"].Items()) {
            if (!card["spell"].AsBool()) units.emplace_back(card["cost"].AsInt(), card["uid"].AsInt());
        }
        std::sort(units.begin(), units.end());
        int32_t mana = own["mana"].AsInt();
        auto next = kPlacesByNearness.begin();
        for (const auto& [cost, uid] : units) {
            while (next != kPlacesByNearness.end() && taken.contains(*next)) ++next;
            if (next == kPlacesByNearness.end() || cost > mana) break;
            ASSERT_NO_FATAL_FAILURE(DragToTheBoard(uid, *next));
            (void)StepUntil(TheStartButtonIsLitOrGone, static_cast<int>(2 / kClientFrameTime));
            taken.insert(*next);
            mana -= cost;
        }
    }

    /// How much of a tall window's width the board spans at least, from its leftmost tile's edge to its rightmost's.
    static constexpr float kTallBoardShare = 0.4f;

    /// In a window taller than it is wide, the board's tiles span at least that much of its width, and every tile of
    /// the own side takes a drop where it is seen.
    static void ExpectTheBoardLargeInATallWindow() {
        const engine::Vec2 window = engine::Screen::Size();
        if (window.y <= window.x) return;
        const auto field = BattleDataManager::Ins()->BattleFullField();
        ASSERT_TRUE(field);
        std::optional<float> left, right;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                BattlePosPointer at(side, index);
                const auto tile = field->GetFanbanEntity(at);
                ASSERT_TRUE(tile && tile->EntityGo()) << "no tile " << index << " of side " << side;
                for (const float x : {0.f, 1.f}) {
                    for (const float z : {0.f, 1.f}) {
                        const auto corner = ScreenSpot::Drawn(tile->EntityGo(), {x, 1, z});
                        ASSERT_TRUE(corner) << "tile " << index << " of side " << side << " is not drawn";
                        left = std::min(left.value_or(corner->position.x), corner->position.x);
                        right = std::max(right.value_or(corner->position.x), corner->position.x);
                    }
                }
                if (side == kOwnSide) EXPECT_TRUE(TileSpot(side, index)) << "tile " << index << " takes no drop";
            }
        }
        EXPECT_GE(*right - *left, kTallBoardShare * window.x)
            << "the board spans " << *left << " to " << *right << " of a window " << window.x << " wide";
    }

    static constexpr std::array<int32_t, kSlots> kPlacesByNearness{4, 3, 5, 1, 0, 2};

    int32_t faults = 0;
};

TEST_P(BoardSightTest, EveryFigureOnTheBoardShowsWholeAtEveryStepOfAFight) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().SetBattleSeed(kSeed);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    int32_t looked = 0, frame = 0, shot = 0;
    std::set<std::string> seen;
    for (int32_t round = 1; round <= kRounds && faults < 20; ++round) {
        SCOPED_TRACE(engine::Format("round {0}", round));
        ASSERT_TRUE(
            StepUntil([round] { return (InDeployment() && Round() == round) || Open("UIPanelBattleResult"); }, 6000))
            << Standing();
        if (Open("UIPanelBattleResult")) break;
        StepSeconds(0.5f);
        if (round == 1) ASSERT_NO_FATAL_FAILURE(ExpectTheBoardLargeInATallWindow());
        ASSERT_NO_FATAL_FAILURE(FillTheBoardFromTheBack());
        StepSeconds(0.5f);
        looked += ExpectEveryFigureInSight(engine::Format("the deployment of round {0}", round));
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil([] { return !InDeployment(); }, 3000)) << Standing();
        ASSERT_TRUE(StepUntil(
            [&] {
                if (++frame % kLookEvery == 0 && faults < 20) {
                    looked +=
                        ExpectEveryFigureInSight(engine::Format("frame {0} of the fight of round {1}", frame, round));
                }
                if (shot < 40 && frame % 24 == 3)
                    Screenshot(engine::Format("board-sight-{0}-{1}", GetParam().name, shot++));
                return InDeployment() || Open("UIPanelBattleResult");
            },
            6000))
            << Standing();
    }
    EXPECT_GT(looked, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, BoardSightTest,
                         testing::Values(WindowSize{1080, 1080, "even"}, WindowSize{720, 1280, "tall"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
