// What a battle shows around its board, at each of the window's sizes: the name that rises over a unit as it turns
// up is drawn whole, over the other widgets of the board, on the screen and within its own rectangle; a unit dropped
// anywhere on the part of a free tile that no figure hides is taken there, with figures standing around; the banner of
// a ready hero skill leaves the skill's card in sight, and the cards of the hand keep clear of the window's edges.
// Every unit's badges show whole on the screen, the board's world fills the window to its edges, and the swap of the
// opening hand deals its cards at the window's foot with its words clear of both heroes. Every unit of the catalogue,
// the giants among them, shows its badges whole and apart from its neighbours' and the heroes' at every camera of the
// battle, and the result's close-up shows the beaten hero standing, at a win and at a defeat, against the server and in
// a duel however it ends, with the result's box beside the hero and clear of the board's badges.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/widgets/battle_hud_boss_info.h"
#include "battle/hud/widgets/battle_hud_chess_info.h"
#include "battle/hud/widgets/battle_hud_hero_hp.h"
#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/battle_camera_manager.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "duel_of_two.h"
#include "engine/animation/animator.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/os/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/frame.h"
#include "engine/text/world_text.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/events/ui_event_system.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "support/game/battle_driver.h"
#include "support/game/window_layout.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"

namespace testing_support {
namespace {

struct WindowSize {
    int32_t width, height;
    const char* name;
};

class BattleBoardTest : public BattleDriver, public testing::WithParamInterface<WindowSize> {
protected:
    using Vec2 = engine::Vec2;

    BattleBoardTest() : BattleDriver(GetParam().width, GetParam().height) { watching = this; }
    ~BattleBoardTest() override { watching = nullptr; }

    /// A battle whose enemy stands in its front line early, so that figures stand around the free tiles.
    static constexpr int32_t kSeed = 23;
    /// By then units of both sides have turned up, and both skill banners have shown.
    static constexpr int32_t kRounds = 6;
    /// How long the board may take, after a drop, to take the card, or to give it back to the hand.
    static constexpr int kSettleFrames = static_cast<int>(2 / kClientFrameTime);
    /// Where on a tile the drops land, as parts of its width and depth: its middle and near each corner.
    static constexpr std::array<std::pair<float, float>, 5> kDropPoints{
        {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}}};
    /// How much of a letter's rectangle at least shows the text's colour where the letter is drawn.
    static constexpr float kDrawnShare = 0.02f;
    /// How far, summed over red, green and blue, a pixel may lie from the text's colour and still show it. In the
    /// narrowest window a letter is some seven pixels high, and its outline leaves no pixel of its fill unblended: the
    /// truest lie 0.3 to 0.4 away.
    static constexpr float kColourTolerance = 0.45f;
    /// The height of the picture at the quality that a new player's client draws at.
    static constexpr int32_t kQualityHeight = 720;
    /// The least room, in pixels, between a card of the hand and the window's edge.
    static constexpr float kEdgeRoom = 2;

    static Ref<engine::List<Ref<QVClient::Battle::BattleDeploymentAction>>> Moves() {
        return BattleDataManager::Ins()->BattleData()->GetPlayerActions();
    }

    static Vec2 Window() { return engine::Screen::Size(); }

    /// Where a point of a UI object's own rectangle is seen on the screen.
    static Vec2 OnScreen(const Ref<engine::UiTransform>& rect, Vec2 local) {
        const Ref<engine::Canvas> canvas = engine::Canvas::Around(rect->GetSceneObject());
        const Ref<engine::Camera> camera = canvas ? canvas->EventCamera() : engine::Camera::Main();
        return engine::UiTransform::WorldToScreen(rect->LocalToWorldPoint(engine::Vec3(local)), camera);
    }

    /// The screen's rectangle around a rectangle of a UI object's own space, turned or not.
    static engine::Rect OnScreen(const Ref<engine::UiTransform>& rect, const engine::Rect& local) {
        Vec2 low = OnScreen(rect, local.Min()), high = low;
        for (const Vec2 corner : {Vec2(local.x, local.YMax()), Vec2(local.XMax(), local.y), local.Max()}) {
            low = Vec2::Min(low, OnScreen(rect, corner));
            high = Vec2::Max(high, OnScreen(rect, corner));
        }
        return engine::Rect::FromMinMax(low, high);
    }

    static engine::Rect Shown(const Ref<SceneObject>& object) {
        engine::Canvas::UpdateAll();
        const Ref<engine::UiTransform> rect = engine::Cast<engine::UiTransform>(object->GetTransform());
        return OnScreen(rect, rect->GetRect());
    }

    static bool Within(const engine::Rect& inner, const engine::Rect& outer, float slack = 1) {
        return inner.x >= outer.x - slack && inner.XMax() <= outer.XMax() + slack && inner.y >= outer.y - slack &&
               inner.YMax() <= outer.YMax() + slack;
    }

    static std::string Describe(const engine::Rect& rect) {
        return rect.Min().ToString() + " to " + rect.Max().ToString();
    }

    // The name over a unit.

    /// The rectangle of each letter of a label, in its own space.
    static std::vector<engine::Rect> LetterRects(const Ref<engine::Label>& label) {
        const std::string& text = label->Text();
        const engine::TextLayout& layout = label->Arranged();
        std::vector<engine::Rect> letters;
        for (size_t begin = 0; begin < text.size();) {
            size_t end = begin + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            for (const engine::Rect& part : layout.Cover(begin, end)) letters.push_back(part);
            begin = end;
        }
        return letters;
    }

    /// How much of a rectangle of the screen shows the colour, as a part of its pixels.
    /// Of the pixels of the area, how many show the colour, and how many there are.
    static std::pair<int32_t, int32_t> PixelsOf(const engine::Bitmap& picture, const engine::Rect& area,
                                                engine::Color color) {
        int32_t all = 0, like = 0;
        for (auto y = static_cast<int32_t>(std::ceil(area.y)); y < area.YMax(); ++y) {
            for (auto x = static_cast<int32_t>(std::ceil(area.x)); x < area.XMax(); ++x) {
                const engine::Color seen = picture.Pixel(x, y);
                ++all;
                like += std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b) <
                        kColourTolerance;
            }
        }
        return {like, all};
    }

    /// Whether a letter's rectangle shows enough of the text's colour to be drawn there: a share of it, or, for a
    /// letter so small that the share is not two whole pixels, at least one.
    static bool ShowsTheLetter(const engine::Bitmap& picture, const engine::Rect& letter, engine::Color color) {
        const auto [like, all] = PixelsOf(picture, letter, color);
        if (like == 0) return false;
        return static_cast<float>(like) > kDrawnShare * static_cast<float>(all) ||
               kDrawnShare * static_cast<float>(all) < 2;
    }

    /// The tips that show a name over a unit now.
    std::vector<Ref<QVClient::Battle::BattleHUDUITip>> NamesShown() const {
        std::vector<Ref<QVClient::Battle::BattleHUDUITip>> shown;
        for (const Ref<QVClient::Battle::BattleHUDUITip>& tip :
             SceneObject::FindComponents<QVClient::Battle::BattleHUDUITip>()) {
            const Ref<engine::Label> label = tip->textCtl;
            if (tip->GetSceneObject()->IsActiveInHierarchy() && label && !label->Text().empty() &&
                label->GetColor() == tip->BaseText && StandsOnTheBoard(tip->FollowEntityId))
                shown.push_back(tip);
        }
        return shown;
    }

    /// Where each letter of the tip's name is seen on the screen.
    static std::vector<engine::Rect> LettersShown(const Ref<QVClient::Battle::BattleHUDUITip>& tip) {
        const Ref<engine::UiTransform> box = tip->textCtl->GetUiTransform();
        std::vector<engine::Rect> shown;
        for (const engine::Rect& letter : LetterRects(tip->textCtl)) shown.push_back(OnScreen(box, letter));
        return shown;
    }

    /// Every name that shows over a unit now: each of its letters lies on the screen, within the label's rectangle
    /// and within its plate.
    void CheckTheNames() {
        for (const Ref<QVClient::Battle::BattleHUDUITip>& tip : NamesShown()) {
            const Ref<engine::Label> label = tip->textCtl;
            engine::Canvas::UpdateAll();
            const std::string name = label->Text();
            SCOPED_TRACE(engine::Format("the name \"{0}\"", name));
            const Ref<engine::UiTransform> box = label->GetUiTransform();
            const engine::Rect labelRect = OnScreen(box, box->GetRect());
            const Ref<engine::UiTransform> plate = tip->ImageCom ? tip->ImageCom->GetUiTransform() : nullptr;
            const std::optional<engine::Rect> plateRect =
                plate ? std::optional(OnScreen(plate, plate->GetRect())) : std::nullopt;
            const engine::Rect screen(Vec2::Zero(), Window());
            const std::vector<engine::Rect> letters = LettersShown(tip);
            EXPECT_EQ(static_cast<int32_t>(letters.size()), label->LetterCount()) << "not every letter is laid out";
            for (const engine::Rect& seen : letters) {
                EXPECT_TRUE(Within(seen, screen, 0)) << "a letter at " << Describe(seen) << " is off the screen";
                EXPECT_TRUE(Within(seen, labelRect))
                    << "a letter at " << Describe(seen) << " lies outside the label at " << Describe(labelRect);
                if (plateRect)
                    EXPECT_TRUE(Within(seen, *plateRect))
                        << "a letter at " << Describe(seen) << " lies outside the plate at " << Describe(*plateRect);
            }
            ++namesSeen[name];
            if (IsASpell(tip->FollowEntityId)) ++spellNamesSeen;
        }
    }

    /// Once for each name, while it stands at full strength, each letter must show in the picture, in the name's
    /// colour: nothing of the board or of its other widgets may be drawn over it. The picture is read as soon as the
    /// frame has drawn it, and the letters are measured there: what the frame's last routines do after drawing (a
    /// fight's next step, a tip that begins) is not in the picture yet.
    void LookAtTheNamesDrawn() {
        const std::vector<Ref<QVClient::Battle::BattleHUDUITip>> tips = NamesShown();
        std::optional<engine::Bitmap> picture;
        for (const Ref<QVClient::Battle::BattleHUDUITip>& tip : tips) {
            // The tip is at full strength from 0.1 s to 0.9 s after it starts.
            const int32_t showing = tip->GetSceneObject()->InstanceId();
            if (tip->mElpasedTime < 0.3f || tip->mElpasedTime > 0.8f || lookedAt.contains(showing)) continue;
            lookedAt.emplace(showing);
            SCOPED_TRACE(engine::Format("the name \"{0}\"", tip->textCtl->Text()));
            engine::Canvas::UpdateAll();
            if (!picture) picture = ScreenPixels();
            bool whole = true;
            const std::vector<engine::Rect> others = OtherTips(tip->GetSceneObject());
            for (const engine::Rect& letter : LettersShown(tip)) {
                // A tip that began later stands over it.
                if (std::ranges::any_of(others, [&](const engine::Rect& other) { return other.Overlaps(letter); }))
                    continue;
                const bool drawn = ShowsTheLetter(*picture, letter, tip->BaseText);
                EXPECT_TRUE(drawn) << "the letter at " << Describe(letter) << " is not drawn";
                whole = whole && drawn;
            }
            if (!whole) Screenshot(engine::Format("board-name-{0}-{1}", GetParam().name, namesLookedAt));
            ++namesLookedAt;
        }
    }

    static void AfterEachPicture() {
        if (watching) watching->LookAtTheNamesDrawn();
    }
    /// The test that looks at the names in each frame's picture, while one runs.
    static inline BattleBoardTest* watching = nullptr;
    static inline const engine::FrameHook afterDrawing{engine::FramePhase::Render, &AfterEachPicture, 1};

    /// Whether the entity stands on a place of the board: a unit, or a spell as it is cast there.
    static bool StandsOnTheBoard(uint32_t entityId) {
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                Ref<QVClient::Battle::Entity> entity;
                if (UnitAt(side, index, &entity) && entity->EntityId() == entityId) return true;
            }
        }
        return false;
    }

    /// Whether the name is a spell's, which rises over the spell's card as it is cast.
    bool IsASpell(uint32_t entityId) const {
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                Ref<QVClient::Battle::Entity> entity;
                const auto card = UnitAt(side, index, &entity);
                if (card && entity->EntityId() == entityId) return spells.contains(card->CardTypeID);
            }
        }
        return false;
    }

    /// Notes which cards of both true hands are spells.
    void LearnTheSpells() {
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            const Json hand = Servers().BattleState("wren")["sides"][engine::Format("{0}", side)]["hand"];
            for (const Json& card : hand.Items()) {
                if (card["spell"].AsBool()) spells.insert(card["cid"].AsInt());
            }
        }
    }

    std::set<int32_t> spells;

    /// Where the pictures of the other tips show, which stand over those that began before them.
    static std::vector<engine::Rect> OtherTips(const Ref<SceneObject>& tip) {
        std::vector<engine::Rect> shown;
        for (const Ref<QVClient::Battle::BattleHUDUITip>& other :
             SceneObject::FindComponents<QVClient::Battle::BattleHUDUITip>()) {
            if (other->GetSceneObject() == tip || !other->GetSceneObject()->IsActiveInHierarchy()) continue;
            for (const Ref<engine::Graphic>& graphic :
                 other->GetSceneObject()->GetComponentsInChildren<engine::Graphic>()) {
                if (graphic->IsActiveAndEnabled())
                    shown.push_back(OnScreen(graphic->GetUiTransform(), graphic->GetUiTransform()->GetRect()));
            }
        }
        return shown;
    }

    /// Steps until the condition holds, looking at the names over the units and at the numbers of every badge in
    /// every frame.
    [[nodiscard]] testing::AssertionResult StepLookingUntil(const std::function<bool()>& condition, int frames) {
        return StepUntil(
            [&] {
                CheckTheNames();
                CheckTheNumbers();
                return condition();
            },
            frames);
    }

    /// No badge that shows, of a unit or a hero, shows a number below zero, even as a blow takes a unit below nothing
    /// before it dies.
    void CheckTheNumbers() {
        const auto expectNotBelowZero = [](const Ref<engine::WorldText>& number, std::string_view what) {
            if (!number || !number->IsActiveAndEnabled() || number->text.empty()) return;
            EXPECT_NE(number->text.front(), '-') << what << " shows " << number->text;
        };
        const Ref<QVClient::Battle::BattleHUDManager> hud = QVClient::Battle::BattleHUDManager::Ins();
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            if (const auto hero = hud->GetHUDHeroHpBySide(side)) expectNotBelowZero(hero->hpText, "a hero's life");
            for (int32_t index = 0; index < kSlots; ++index) {
                Ref<QVClient::Battle::Entity> entity;
                const auto card = UnitAt(side, index, &entity);
                if (!card) continue;
                const auto info = hud->GetHUDChessInfoByEntityID(entity->EntityId());
                if (!info || !info->GetSceneObject()->IsActiveInHierarchy()) continue;
                expectNotBelowZero(info->apText, "a unit's attack");
                expectNotBelowZero(info->dpText, "a unit's life");
                if (card->HP() < 0 && info->dpText && info->dpText->IsActiveAndEnabled()) ++livesBelowZeroSeen;
            }
        }
    }
    /// Frames in which a unit whose life had gone below zero still showed its badge.
    int32_t livesBelowZeroSeen = 0;

    std::map<std::string, int32_t> namesSeen;
    int32_t spellNamesSeen = 0;
    std::set<int32_t> lookedAt;
    int32_t namesLookedAt = 0;

    // Drops.

    /// Whether a hero's figure may hide the point: it lies within the upright rectangle through the middle of what
    /// the figure draws.
    static bool HiddenByAHero(Vec2 point) {
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            if (const std::optional<engine::Rect> hero = HeroShown(side); hero && hero->Contains(point)) return true;
        }
        return false;
    }

    /// The upright rectangle through the middle of what the hero's figure draws; none while it draws nothing.
    static std::optional<engine::Rect> HeroShown(int32_t side) {
        Ref<QVClient::Battle::Entity> hero;
        UnitAt(side, BattleDataManager::Ins()->HERO_NODE_INDEX, &hero);
        return hero ? DrawnRect(hero->EntityGo(), {0.5f}) : std::nullopt;
    }

    /// The screen's rectangle around the corners of what the object's renderers draw, at these depths of their
    /// bounds; none while nothing of it is drawn.
    static std::optional<engine::Rect> DrawnRect(const Ref<SceneObject>& object, std::vector<float> depths = {0, 1}) {
        std::optional<Vec2> low, high;
        for (const float x : {0.f, 1.f}) {
            for (const float y : {0.f, 1.f}) {
                for (const float z : depths) {
                    const auto corner = ScreenSpot::Drawn(object, {x, y, z});
                    if (!corner) continue;
                    low = low ? Vec2::Min(*low, corner->position) : corner->position;
                    high = high ? Vec2::Max(*high, corner->position) : corner->position;
                }
            }
        }
        return low ? std::optional(engine::Rect::FromMinMax(*low, *high)) : std::nullopt;
    }

    static int32_t OwnUnits() {
        int32_t units = 0;
        for (int32_t index = 0; index < kSlots; ++index) units += UnitAt(kOwnSide, index) ? 1 : 0;
        return units;
    }

    /// Drops a unit at points spread over the part of each free own tile that no figure hides: each drop must put
    /// it on that tile. It is taken back after each.
    void DropOnEveryFreeTile() {
        const auto field = BattleDataManager::Ins()->BattleFullField();
        ASSERT_TRUE(field);
        for (int32_t index = 0; index < kSlots; ++index) {
            if (UnitAt(kOwnSide, index)) continue;
            BattlePosPointer at(kOwnSide, index);
            const auto tile = field->GetFanbanEntity(at);
            ASSERT_TRUE(tile);
            int32_t dropped = 0;
            for (const auto& [across, deep] : kDropPoints) {
                const std::optional<ScreenSpot> spot = ScreenSpot::Drawn(tile->EntityGo(), {across, 1, deep});
                if (!spot || HiddenByAFigure(spot->position, kOwnSide, index) || HiddenByAHero(spot->position))
                    continue;
                ASSERT_NO_FATAL_FAILURE(DropAt(index, *spot));
                ++dropped;
            }
            EXPECT_GT(dropped, 0) << "the figures hide the whole tile " << index;
        }
    }

    void DropAt(int32_t index, ScreenSpot spot) {
        SCOPED_TRACE(engine::Format("a drop on the tile {0} at {1}, {2} from the top left", index, spot.position.x,
                                    Window().y - spot.position.y));
        const int32_t uid = AffordableUnit();
        ASSERT_TRUE(uid) << "no unit to drop";
        ASSERT_NO_FATAL_FAILURE(DragTo(uid, spot, true));
        const bool taken = StepUntil([] { return !Moves()->empty(); }, kSettleFrames);
        EXPECT_TRUE(taken) << "the card went back to the hand; the pointer met " << Under(spot);
        if (!taken) return;
        EXPECT_EQ(Moves()->at(0)->GenericIndex, index) << "the unit was put elsewhere";
        // As a player waits for the card to land: the undo button takes a click only once the put has played.
        ASSERT_TRUE(StepUntil([] { return TheReturnButtonShows() && TheStartButtonIsLit(); }, kSettleFrames))
            << "the put did not end";
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Return"));
        ASSERT_TRUE(StepUntil([] { return Moves()->empty(); }, kSettleFrames * 4)) << "the put was not taken back";
        ASSERT_TRUE(StepUntil([uid] { return HandCardOf(uid) && TheStartButtonIsLit(); }, kSettleFrames))
            << "the card did not come back to the hand";
        StepSeconds(0.5f);
    }

    /// What the pointer meets at the spot, the nearest first.
    static std::string Under(ScreenSpot spot) {
        const Ref<engine::PointerEvent> pointer = engine::Make<engine::PointerEvent>();
        pointer->position = spot.position;
        std::vector<engine::PointerHit> hits;
        engine::UiEventSystem::Current()->RaycastAll(pointer, hits);
        std::string met;
        for (const engine::PointerHit& hit : hits)
            met += engine::Format("{0} at {1}; ", hit.object ? hit.object->Name() : "nothing", hit.distance);
        return met;
    }

    static bool TheReturnButtonShows() {
        const Ref<engine::SceneObject> button = Widget("UIPanelBattle", "Return");
        return button && button->IsActiveInHierarchy();
    }
    static bool TheStartButtonIsLit() {
        const Ref<engine::SceneObject> start = Widget("UIPanelBattle", "Start");
        const Ref<engine::Button> button = start ? start->GetComponent<engine::Button>() : nullptr;
        return button && button->Enabled() && button->Interactable() && start->IsActiveInHierarchy();
    }

    /// Drags the units that the true hand can pay for, the cheapest first, to the free places, back and front line by
    /// turns. The server hears of the puts only when the deployment ends, so the mana is counted here.
    void DeployUnits() {
        static constexpr std::array<int32_t, 6> kOrder{3, 0, 4, 1, 5, 2};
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
            ASSERT_TRUE(StepUntil(TheStartButtonIsLit, kSettleFrames)) << "the put on " << *free << " did not end";
            mana -= cost;
        }
    }

    // The hand and the banner.

    /// Each card of the own hand, the hero skill's among them, lies within the window with room to spare.
    void ExpectTheHandClearOfTheEdges() {
        const engine::Rect room(Vec2(kEdgeRoom, kEdgeRoom), Window() - Vec2(2 * kEdgeRoom, 2 * kEdgeRoom));
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (card->BattleSide != kOwnSide || !card->GetCard() || !card->GetSceneObject()->IsActiveInHierarchy())
                continue;
            const engine::Rect shown = Shown(card->GetSceneObject());
            EXPECT_TRUE(Within(shown, room, 0))
                << "the card " << card->GetCard()->CardUID << " at " << Describe(shown) << " touches the window's edge";
        }
    }

    /// While the banner of a hero's ready skill shows, it covers nothing of that hero's skill card.
    void ExpectTheBannersClearOfTheSkillCards() {
        for (const auto& [key, side] : {std::pair{"Mine", kOwnSide}, std::pair{"Theirs", kEnemySide}}) {
            const Ref<SceneObject> banner = Widget("BattleSkillReady", key);
            if (!banner || !banner->IsActiveInHierarchy()) continue;
            ++bannersSeen[side];
            const engine::Rect bannerRect = Shown(banner);
            for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
                if (card->BattleSide != side || !card->GetCard() || !card->GetCard()->IsHeroSkillCard() ||
                    !card->GetSceneObject()->IsActiveInHierarchy())
                    continue;
                const engine::Rect cardRect = Shown(card->GetSceneObject());
                EXPECT_FALSE(bannerRect.Overlaps(cardRect)) << "the banner " << key << " at " << Describe(bannerRect)
                                                            << " covers the skill's card at " << Describe(cardRect);
            }
        }
    }

    std::map<int32_t, int32_t> bannersSeen;

    // The units' badges.

    /// Where on a badge its disc is looked at, in degrees and as parts of the half width of its picture from its middle
    /// (the disc fills some four fifths of it): to the left and the
    /// right of the number, beyond its outline, where a straight edge that cuts the badge's outer side shows.
    static constexpr std::array<float, 3> kBadgeAngles{-20, 0, 20};
    static constexpr std::array<float, 2> kBadgeReaches{0.5f, 0.6f};
    /// How far, summed over red, green and blue, a point of the disc may lie from its colour: the disc lets a tenth of
    /// what lies behind it through.
    static constexpr float kBadgeTolerance = 0.3f;

    /// Whether a point of the screen lies under a card of the own hand or under a tip.
    static bool UnderTheHandOrATip(Vec2 point) {
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (card->BattleSide == kOwnSide && card->GetSceneObject()->IsActiveInHierarchy() &&
                Shown(card->GetSceneObject()).Contains(point))
                return true;
        }
        return UnderATip(point);
    }

    static bool UnderATip(Vec2 point) {
        return std::ranges::any_of(OtherTips(nullptr), [&](const engine::Rect& tip) { return tip.Contains(point); });
    }

    /// No card of either hand, nor either hero's skill card, shows in the window.
    static void ExpectTheHandsGone() {
        const engine::Rect screen(Vec2::Zero(), Window());
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (!card->GetCard() || !card->GetSceneObject()->IsActiveInHierarchy()) continue;
            const engine::Rect shown = Shown(card->GetSceneObject());
            EXPECT_FALSE(shown.Overlaps(screen)) << "the card " << card->GetCard()->CardUID << " of side "
                                                 << card->BattleSide << " shows at " << Describe(shown);
        }
    }

    /// The share of a badge's picture that its disc fills across, and the least room between the discs of two units.
    static constexpr float kDiscShare = 0.8f;
    static constexpr float kBadgeRoom = 2;

    /// Every badge of every unit on the board lies on the screen, and its disc shows whole in the picture, to either
    /// side of its number, over every figure and hero: only a card of the hand or a tip may stand in front of it. In a
    /// close-up, which shows a part of the board, a badge that is not drawn in the window is passed over, and the
    /// hands have left the screen: nothing but a tip may cover a badge then.
    /// `shown` is the share of a badge's own colour that the picture shows through a shade laid over the board, as the
    /// result's is.
    void ExpectTheBadgesWhole(bool closeUp = false, float shown = 1) {
        const engine::Rect screen(Vec2::Zero(), Window());
        const engine::Bitmap picture = ScreenPixels();
        struct Disc {
            int32_t unit;
            Vec2 middle;
            float radius;
        };
        std::vector<Disc> discs;
        // Each unit's badges, and each giant's on its bar, by their owner.
        struct Owner {
            int32_t id;
            std::string name;
            Ref<engine::Animator> attack, life;
        };
        std::vector<Owner> owners;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                Ref<QVClient::Battle::Entity> entity;
                if (!UnitAt(side, index, &entity)) continue;
                const auto info =
                    QVClient::Battle::BattleHUDManager::Ins()->GetHUDChessInfoByEntityID(entity->EntityId());
                if (!info || !info->GetSceneObject()->IsActiveInHierarchy()) continue;
                owners.push_back({side * kSlots + index, engine::Format("the unit on {0} of side {1}", index, side),
                                  info->apAnim, info->dpAnim});
            }
        }
        for (const Ref<QVClient::Battle::BattleHUDBossInfo>& giant :
             SceneObject::FindComponents<QVClient::Battle::BattleHUDBossInfo>()) {
            if (!giant->GetSceneObject()->IsActiveInHierarchy()) continue;
            owners.push_back(
                {-giant->side, engine::Format("the giant of side {0}", giant->side), giant->apAnim, giant->dpAnim});
        }
        for (const Owner& owner : owners) {
            for (const Ref<engine::Animator>& badge : {owner.attack, owner.life}) {
                // A unit's disc is drawn by its badge, a giant's by a part of it.
                Ref<engine::SpriteRenderer> disc;
                if (badge) {
                    for (const Ref<engine::SpriteRenderer>& part :
                         badge->GetSceneObject()->GetComponentsInChildren<engine::SpriteRenderer>())
                        if (!disc) disc = part;
                }
                if (!disc || !disc->IsActiveAndEnabled()) continue;
                SCOPED_TRACE(engine::Format("the badge {0} of {1}", badge == owner.attack ? "of attack" : "of life",
                                            owner.name));
                const Ref<SceneObject> drawn = disc->GetSceneObject();
                const auto middle = ScreenSpot::Drawn(drawn, {0.5f, 0.5f, 0.5f});
                const auto left = ScreenSpot::Drawn(drawn, {0, 0.5f, 0.5f});
                const auto right = ScreenSpot::Drawn(drawn, {1, 0.5f, 0.5f});
                // A close-up leaves some of the board out of its picture: whether that is sound is for
                // ExpectTheDiscsWholeAndApart to say.
                if (closeUp && !(middle && left && right)) continue;
                ASSERT_TRUE(middle && left && right) << "the badge is not drawn";
                const float half = (right->position.x - left->position.x) / 2;
                const engine::Rect whole =
                    engine::Rect::FromMinMax(middle->position - Vec2(half, half), middle->position + Vec2(half, half));
                if (closeUp && !whole.Overlaps(screen)) continue;
                EXPECT_TRUE(Within(whole, screen, 0)) << "the badge at " << Describe(whole) << " leaves the screen";
                discs.push_back({owner.id, middle->position, half * kDiscShare});
                const engine::Color colour(disc->color.r * shown, disc->color.g * shown, disc->color.b * shown);
                int32_t looked = 0;
                for (const float angle : kBadgeAngles) {
                    for (const float reach : kBadgeReaches) {
                        for (const float way : {-1.f, 1.f}) {
                            const float radians = angle * engine::Math::RadiansPerDegree;
                            const Vec2 point =
                                middle->position + Vec2(way * std::cos(radians), std::sin(radians)) * (half * reach);
                            if ((closeUp ? UnderATip(point) : UnderTheHandOrATip(point)) || !screen.Contains(point))
                                continue;
                            ++looked;
                            const engine::Color seen =
                                picture.Pixel(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
                            EXPECT_LT(
                                std::abs(seen.r - colour.r) + std::abs(seen.g - colour.g) + std::abs(seen.b - colour.b),
                                kBadgeTolerance * shown)
                                << "the disc at " << middle->position.ToString() << " does not show at "
                                << point.ToString() << ": " << seen.ToString();
                        }
                    }
                }
                badgePointsLookedAt += looked;
            }
        }
        // The discs of neighbouring units keep apart, so that each unit's numbers read as its own.
        for (size_t one = 0; one < discs.size(); ++one) {
            for (size_t other = one + 1; other < discs.size(); ++other) {
                if (discs[one].unit == discs[other].unit) continue;
                const float apart = (discs[one].middle - discs[other].middle).Length();
                EXPECT_GE(apart, discs[one].radius + discs[other].radius + kBadgeRoom)
                    << "the discs at " << discs[one].middle.ToString() << " and " << discs[other].middle.ToString()
                    << " of two units touch";
            }
        }
        if (HasFailure() && !badgesPictured) {
            badgesPictured = true;
            Screenshot(engine::Format("board-badges-{0}", GetParam().name));
        }
    }

    int32_t badgePointsLookedAt = 0;
    bool badgesPictured = false;

    // The swap of the opening hand, and the window's frame.

    /// Each letter of the swap's title and hint lies on the screen, clear of both heroes, their life, the dealt cards
    /// and the swap's button.
    void ExpectTheSwapsWordsClear() {
        const engine::Rect screen(Vec2::Zero(), Window());
        std::vector<std::pair<std::string, engine::Rect>> needed;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            if (const auto hero = HeroShown(side))
                needed.emplace_back(engine::Format("the hero of side {0}", side), *hero);
            const auto life = QVClient::Battle::BattleHUDManager::Ins()->GetHUDHeroHpBySide(side);
            if (const auto shown = life ? DrawnRect(life->GetSceneObject()) : std::nullopt)
                needed.emplace_back(engine::Format("the life of side {0}", side), *shown);
        }
        ASSERT_EQ(needed.size(), 4u) << "a hero or its life is not drawn";
        for (const Ref<ZR::HandCard>& card : ShownHand())
            needed.emplace_back(engine::Format("the card {0}", card->GetCard()->CardUID),
                                Shown(card->GetSceneObject()));
        needed.emplace_back("the button", Shown(Widget("UIPanelBattleChangeCard", "Confirm")));
        for (const char* key : {"Title", "Hint"}) {
            const Ref<SceneObject> words = Widget("UIPanelBattleChangeCard", key);
            const Ref<engine::Label> label = words ? words->GetComponent<engine::Label>() : nullptr;
            ASSERT_TRUE(label && !label->Text().empty()) << "the swap shows no " << key;
            engine::Canvas::UpdateAll();
            for (const engine::Rect& letter : LetterRects(label)) {
                const engine::Rect seen = OnScreen(label->GetUiTransform(), letter);
                EXPECT_TRUE(Within(seen, screen, 0))
                    << key << ": a letter at " << Describe(seen) << " leaves the screen";
                // With a letter's height of room around it, so that the words read apart from it.
                const float room = seen.height;
                const engine::Rect around(seen.x - room, seen.y - room, seen.width + 2 * room, seen.height + 2 * room);
                for (const auto& [what, rect] : needed) {
                    EXPECT_FALSE(around.Overlaps(rect))
                        << key << ": a letter at " << Describe(seen) << " crowds " << what << " at " << Describe(rect);
                }
            }
        }
    }

    /// Every card that the swap has dealt to either side lies whole in the window, clear of the heads of both heroes
    /// and of their life.
    static void ExpectTheDealtCardsClearOfTheHeroes() {
        const engine::Rect screen(Vec2::Zero(), Window());
        std::vector<std::pair<std::string, engine::Rect>> heroes;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            // The upper half of the hero's figure: its head and shoulders.
            if (const auto hero = HeroShown(side)) {
                heroes.emplace_back(engine::Format("the head of the hero of side {0}", side),
                                    engine::Rect(hero->x, hero->y + hero->height / 2, hero->width, hero->height / 2));
            }
            const auto life = QVClient::Battle::BattleHUDManager::Ins()->GetHUDHeroHpBySide(side);
            if (const auto shown = life ? DrawnRect(life->GetSceneObject()) : std::nullopt)
                heroes.emplace_back(engine::Format("the life of side {0}", side), *shown);
        }
        ASSERT_EQ(heroes.size(), 4u) << "a hero or its life is not drawn";
        int32_t dealt = 0;
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (!card->GetSceneObject()->IsActiveInHierarchy() || !card->GetCard() ||
                card->GetCard()->IsHeroSkillCard())
                continue;
            ++dealt;
            const engine::Rect shown = Shown(card->GetSceneObject());
            SCOPED_TRACE(engine::Format("a card of side {0} at {1}", card->BattleSide, Describe(shown)));
            EXPECT_TRUE(Within(shown, screen, 0)) << "it leaves the window";
            for (const auto& [what, rect] : heroes) EXPECT_FALSE(shown.Overlaps(rect)) << "it covers " << what;
        }
        EXPECT_GT(dealt, 0) << "no card is dealt";
    }

    /// The dealt cards lie at the foot of the window, where the hand lies in a deployment.
    static void ExpectTheDealAtTheFoot() {
        const std::vector<Ref<ZR::HandCard>> dealt = ShownHand();
        ASSERT_FALSE(dealt.empty()) << "the swap shows no card";
        for (const Ref<ZR::HandCard>& card : dealt) {
            const engine::Rect shown = Shown(card->GetSceneObject());
            EXPECT_LT(shown.y, kFootRoom * Window().y)
                << "the card " << card->GetCard()->CardUID << " at " << Describe(shown) << " stands off the foot";
        }
    }
    /// How far above the window's foot, as a part of its height, a dealt card ends at most.
    static constexpr float kFootRoom = 0.04f;

    /// The board's world fills the window to its edges: no point of the window's frame shows the empty background
    /// that the battle's camera clears to.
    static void ExpectTheBoardToFillTheWindow(const engine::Bitmap& picture) {
        std::optional<engine::Color> empty;
        for (const Ref<engine::Camera>& camera : engine::Camera::All()) {
            if (camera->GetSceneObject()->Name() == "Main" && camera->IsActiveAndEnabled())
                empty = camera->backgroundColor;
        }
        ASSERT_TRUE(empty) << "the battle's camera is not on";
        const Vec2 size = Window();
        std::vector<Vec2> frame;
        for (float x = 1; x < size.x - 1; x += 8) frame.insert(frame.end(), {Vec2(x, 1), Vec2(x, size.y - 2)});
        for (float y = 1; y < size.y - 1; y += 8) frame.insert(frame.end(), {Vec2(1, y), Vec2(size.x - 2, y)});
        int32_t emptyPoints = 0;
        for (const Vec2 point : frame) {
            const engine::Color seen = picture.Pixel(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
            emptyPoints += std::abs(seen.r - empty->r) + std::abs(seen.g - empty->g) + std::abs(seen.b - empty->b) <
                           kEmptyTolerance;
        }
        EXPECT_EQ(emptyPoints, 0) << "of " << frame.size() << " points of the window's frame, " << emptyPoints
                                  << " show nothing of the board's world";
    }
    static constexpr float kEmptyTolerance = 0.04f;
};

TEST_P(BattleBoardTest, NamesShowWholeDropsOnAVisibleTileAreTakenAndTheHandKeepsClear) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().SetBattleSeed(kSeed);
    // A window higher than the quality's resolution draws at that resolution, in the window's shape.
    const auto height = static_cast<float>(std::min(GetParam().height, kQualityHeight));
    ASSERT_EQ(Window(),
              Vec2(height * static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height), height));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); }, 3000)) << "the swap did not show; " << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheSwapsWordsClear());
    ASSERT_NO_FATAL_FAILURE(ExpectTheDealAtTheFoot());
    ASSERT_NO_FATAL_FAILURE(ExpectTheDealtCardsClearOfTheHeroes());
    Screenshot(engine::Format("board-swap-{0}", GetParam().name));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    bool dropped = false;
    for (int32_t round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(engine::Format("round {0}", round));
        ASSERT_TRUE(StepLookingUntil(
            [round] { return (InDeployment() && Round() == round) || Open("UIPanelBattleResult"); }, 6000))
            << Standing();
        if (Open("UIPanelBattleResult")) {
            ADD_FAILURE() << "the battle ended before round " << round << "; " << Standing();
            break;
        }
        ASSERT_TRUE(StepLookingUntil(TheStartButtonIsLit, kSettleFrames)) << "the start button stays dark";
        LearnTheSpells();
        StepSeconds(0.5f);
        ExpectTheHandClearOfTheEdges();
        ExpectTheBannersClearOfTheSkillCards();
        ASSERT_NO_FATAL_FAILURE(ExpectTheBadgesWhole());
        if (round == 3) ExpectTheBoardToFillTheWindow(Screenshot(engine::Format("board-{0}", GetParam().name)));
        // Once units stand on the board beside the heroes, with a unit to drop and tiles free.
        if (!dropped && UnitsOnTheBoard() >= 2 && OwnUnits() < kSlots && AffordableUnit()) {
            ASSERT_NO_FATAL_FAILURE(DropOnEveryFreeTile());
            dropped = true;
        }
        ASSERT_NO_FATAL_FAILURE(DeployUnits());
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepLookingUntil([] { return !InDeployment(); }, 3000)) << Standing();
    }
    EXPECT_TRUE(dropped) << "no deployment had units standing and a unit to drop";
    EXPECT_GT(bannersSeen[kOwnSide], 0) << "the banner of the own hero's ready skill never showed";
    EXPECT_GT(bannersSeen[kEnemySide], 0) << "the banner of the enemy hero's ready skill never showed";
    std::string names;
    for (const auto& [name, frames] : namesSeen) names += " " + name;
    EXPECT_GE(namesSeen.size(), 3u) << "too few units turned up with their names:" << names;
    EXPECT_EQ(namesLookedAt, static_cast<int32_t>(lookedAt.size()));
    EXPECT_GE(namesLookedAt, 3) << "too few names were looked at in the picture:" << names;
    EXPECT_GT(spellNamesSeen, 0) << "no spell's name rose while it was cast:" << names;
    EXPECT_GT(badgePointsLookedAt, 0) << "no unit's badge was looked at";
    EXPECT_GT(livesBelowZeroSeen, 0) << "no unit's life went below zero while its badge showed";
}

/// Every unit of the catalogue, placed on each place of both sides beside the others and the giants, with the heroes
/// behind: at each camera of the battle, its deployment's and its fight's, a boss battle's and the result's close-up on
/// either hero, every badge of a unit, a giant and a hero reads whole and apart from its neighbours'.
class CatalogueBadgesTest : public BattleBoardTest {
protected:
    using Entity = QVClient::Battle::Entity;
    using BattleAPI = QVClient::Battle::BattleAPI;

    CatalogueBadgesTest() { watching = nullptr; }

    /// The ids of the catalogue's units, the giants among them: every card that is no spell.
    static std::vector<int32_t> Units() {
        std::vector<int32_t> units;
        for (const auto& row : *ZRTable::Instance()->card()->Cards) {
            if (row && !row->IsMagic()) units.push_back(row->ID());
        }
        return units;
    }

    /// A unit of that kind standing on the place, as the board shows one: on the place's anchor, registered with its
    /// card, with its unit info or its side's giant bar.
    Ref<Entity> Place(int32_t side, int32_t index, int32_t kind) {
        const Ref<BattleDataManager> data = BattleDataManager::Ins();
        const Ref<QVClient::Battle::ZRCard> card = QVClient::Battle::ZRCard::CreateCardByTypeId(kind);
        if (!card) {
            ADD_FAILURE() << "no card " << kind;
            return nullptr;
        }
        const Ref<Entity> unit = QVClient::Battle::EntityManager::Ins()->CreateEntity(
            engine::Make<QVClient::FanBuilder>(), SceneObject::Create(engine::Format("Unit{0}", kind)));
        unit->SetBattlePos(side, index);
        unit->SetPosition(QVClient::Battle::GoCacheMgr::Ins()->GetSlotCharInitTrans(side, index)->Position());
        data->RegisterZRCard(unit->EntityId(), card);
        BattlePosPointer at(side, index);
        data->BattleFullField()->GetSlot(at)->SetMainEntity(unit);
        if (index == data->GIANT_NODE_INDEX) {
            BattleAPI::FireEventBossVisible(side, true);
        } else {
            BattleAPI::FireEventShowChessInfo(unit->EntityId(), card);
        }
        placed.push_back(unit);
        everPlaced.push_back(unit->EntityId());
        return unit;
    }

    /// Takes every placed unit off the board again, with its badges.
    void TakeAway() {
        const Ref<BattleDataManager> data = BattleDataManager::Ins();
        for (const Ref<Entity>& unit : placed) {
            BattlePosPointer at(unit->BattleSide(), unit->BattleIndex());
            if (unit->BattleIndex() == data->GIANT_NODE_INDEX) {
                BattleAPI::FireEventBossVisible(unit->BattleSide(), false);
            } else {
                BattleAPI::FireEventRemoveChessInfo(unit->EntityId());
            }
            data->BattleFullField()->GetSlot(at)->SetMainEntity(nullptr);
            data->UnRegisterZRCard(unit->EntityId());
            QVClient::Battle::EntityManager::Ins()->RemoveEntity(unit->EntityId(), true);
        }
        placed.clear();
    }

    std::vector<Ref<Entity>> placed;
    /// The ids of every unit that the test has placed, taken away or not.
    std::vector<uint32_t> everPlaced;

    /// A badge's disc where the screen shows it, and whose it is.
    struct Disc {
        std::string owner;
        /// None for a disc behind the camera.
        std::optional<Vec2> middle;
        float radius;
        /// Where the owner stands on the screen: its feet, or the widget itself for one that follows nothing; none
        /// for feet behind the camera.
        std::optional<Vec2> standing;
    };

    /// Every disc that the widget draws now, in the name of its owner, projected through the battle's camera whether
    /// it falls in the window or not.
    static void DiscsOf(const Ref<SceneObject>& widget, const std::string& owner, std::optional<engine::Vec3> feet,
                        std::vector<Disc>& discs) {
        const Ref<engine::Camera> camera = engine::Camera::Main();
        if (!widget || !widget->IsActiveInHierarchy() || !camera) return;
        const auto onScreen = [&](engine::Vec3 point) -> std::optional<Vec2> {
            const engine::Vec3 seen = camera->WorldToScreen(point);
            if (seen.z < camera->nearPlane) return std::nullopt;
            return Vec2(seen.x, seen.y);
        };
        const std::optional<Vec2> standing = feet ? onScreen(*feet) : std::nullopt;
        for (const Ref<engine::SpriteRenderer>& sprite : widget->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (!sprite->IsActiveAndEnabled()) continue;
            const engine::Bounds bounds = sprite->WorldBounds();
            const engine::Vec3 centre = bounds.center;
            const engine::Vec3 across(bounds.HalfSize().x, 0, 0);
            const auto middle = onScreen(centre), left = onScreen(centre - across), right = onScreen(centre + across);
            // A badge behind the camera is looked at as lying off the screen.
            if (!middle || !left || !right) {
                discs.push_back({owner, std::nullopt, 0, standing});
                continue;
            }
            const float half = std::abs(right->x - left->x) / 2;
            discs.push_back({owner, middle, half * kDiscShare, feet ? standing : middle});
        }
    }

    /// The discs of every badge on the board: the units', the giants' and the heroes'.
    static std::vector<Disc> BoardDiscs() {
        const Ref<BattleDataManager> data = BattleDataManager::Ins();
        const auto hud = QVClient::Battle::BattleHUDManager::Ins();
        std::vector<Disc> discs;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                Ref<Entity> unit;
                if (!UnitAt(side, index, &unit) || !unit) continue;
                const auto info = hud->GetHUDChessInfoByEntityID(unit->EntityId());
                DiscsOf(info ? info->GetSceneObject() : nullptr,
                        engine::Format("the unit on {0} of side {1}", index, side), unit->Position(), discs);
            }
            const auto life = hud->GetHUDHeroHpBySide(side);
            Ref<Entity> hero;
            UnitAt(side, data->HERO_NODE_INDEX, &hero);
            DiscsOf(life ? life->GetSceneObject() : nullptr, engine::Format("the hero of side {0}", side),
                    hero ? std::optional(hero->Position()) : std::nullopt, discs);
        }
        for (const Ref<QVClient::Battle::BattleHUDBossInfo>& giant :
             SceneObject::FindComponents<QVClient::Battle::BattleHUDBossInfo>()) {
            DiscsOf(giant->GetSceneObject(), engine::Format("the giant of side {0}", giant->side), std::nullopt, discs);
        }
        return discs;
    }

    /// Every disc lies whole in the window, or, in a close-up that shows only a part of the board, whole outside it
    /// with its owner out of sight too; and the discs of two owners keep apart.
    static void ExpectTheDiscsWholeAndApart(const std::vector<Disc>& discs, bool closeUp) {
        const engine::Rect screen(Vec2::Zero(), Window());
        const auto ownerOutside = [&](const Disc& disc) { return !disc.standing || !screen.Contains(*disc.standing); };
        for (const Disc& disc : discs) {
            if (!disc.middle) {
                EXPECT_TRUE(closeUp && ownerOutside(disc)) << "a badge of " << disc.owner << " is behind the camera";
                continue;
            }
            const engine::Rect whole = engine::Rect::FromMinMax(*disc.middle - Vec2(disc.radius, disc.radius),
                                                                *disc.middle + Vec2(disc.radius, disc.radius));
            if (Within(whole, screen, 0)) continue;
            EXPECT_TRUE(closeUp && !whole.Overlaps(screen) && ownerOutside(disc))
                << "a badge of " << disc.owner << " at " << Describe(whole)
                << " is cut by the window's edge or left out of it while its owner shows, standing at "
                << (disc.standing ? disc.standing->ToString() : std::string("no point"));
        }
        for (size_t one = 0; one < discs.size(); ++one) {
            for (size_t other = one + 1; other < discs.size(); ++other) {
                if (discs[one].owner == discs[other].owner || !discs[one].middle || !discs[other].middle) continue;
                const float apart = (*discs[one].middle - *discs[other].middle).Length();
                EXPECT_GE(apart, discs[one].radius + discs[other].radius + kBadgeRoom)
                    << "the badges of " << discs[one].owner << " at " << discs[one].middle->ToString() << " and of "
                    << discs[other].owner << " at " << discs[other].middle->ToString() << " run together";
            }
        }
    }

    /// Each camera that shows the board, by the event that the battle turns it on with.
    struct Phase {
        const char* name;
        std::function<void()> turnOn;
        bool closeUp;
    };

    static std::vector<Phase> Phases() {
        const auto closeOn = [](int32_t side) {
            return [side] {
                const BattlePosPointer hero(side, BattleDataManager::Ins()->HERO_NODE_INDEX);
                BattleAPI::FireEventSwitchHeroDeadCamera(hero, hero);
            };
        };
        return {{"deployment", &BattleAPI::FireEventSwitchEmbattleCamera, false},
                {"fight", &BattleAPI::FireEventSwitchBattleShowCamera, false},
                {"boss deployment", &BattleAPI::FireEventSwitchEmbattleBossCamera, false},
                {"boss fight", [] { BattleAPI::FireEventSwitchBattleShowBossCamera(0); }, false},
                {"close-up on the own hero", closeOn(kOwnSide), true},
                {"close-up on the enemy hero", closeOn(kEnemySide), true}};
    }

    /// How long a camera takes at most to blend into the next.
    static constexpr float kBlendSeconds = 1.2f;
};

TEST_P(CatalogueBadgesTest, EveryUnitBesideEachNeighbourShowsItsBadgesWholeAndApartAtEveryCamera) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // A side that does nothing, so that the board stays as the test lays it.
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 6000)) << Standing();
    ASSERT_EQ(UnitsOnTheBoard(), 0) << "the board is not empty";
    const std::vector<int32_t> units = Units();
    std::vector<int32_t> giants, others;
    for (const int32_t id : units)
        (ZRTable::Instance()->card()->GetCardsByID(id)->IsHuge() ? giants : others).push_back(id);
    ASSERT_FALSE(giants.empty()) << "the catalogue has no giant";
    ASSERT_GE(others.size(), static_cast<size_t>(kSlots));
    const auto n = static_cast<int32_t>(others.size());
    int32_t looked = 0;
    for (const Phase& phase : Phases()) {
        SCOPED_TRACE(phase.name);
        phase.turnOn();
        StepSeconds(kBlendSeconds);
        // Each turn moves every kind one place on, so that each stands on every place and beside other kinds in
        // turn, with a giant on both sides.
        for (int32_t turn = 0; turn < n; ++turn) {
            SCOPED_TRACE(engine::Format("turn {0}", turn));
            for (const int32_t side : {kOwnSide, kEnemySide}) {
                for (int32_t index = 0; index < kSlots; ++index)
                    Place(side, index, others.at((turn + index + side) % n));
                Place(side, BattleDataManager::Ins()->GIANT_NODE_INDEX, giants.at(turn % giants.size()));
            }
            // The widgets take their places in the next physics steps.
            Step(3);
            const std::vector<Disc> discs = BoardDiscs();
            // Two discs for each unit, each giant and each hero.
            EXPECT_EQ(discs.size(), static_cast<size_t>(2 * (2 * kSlots + 2) + 2));
            ExpectTheDiscsWholeAndApart(discs, phase.closeUp);
            looked += static_cast<int32_t>(discs.size());
            if (turn == 0) Screenshot(engine::Format("catalogue-badges-{0}-{1}", GetParam().name, phase.name));
            TakeAway();
            if (HasFailure()) break;
        }
        if (HasFailure()) {
            Screenshot(engine::Format("catalogue-badges-{0}-{1}-fault", GetParam().name, phase.name));
            break;
        }
    }
    EXPECT_GT(looked, 0);
    BattleAPI::FireEventSwitchEmbattleCamera();
}

INSTANTIATE_TEST_SUITE_P(Windows, CatalogueBadgesTest,
                         testing::Values(WindowSize{640, 360, "wide"}, WindowSize{480, 360, "narrow"},
                                         WindowSize{1280, 720, "large"}, WindowSize{1024, 768, "square"},
                                         WindowSize{1600, 900, "larger"}, WindowSize{2560, 1080, "wider"},
                                         WindowSize{720, 1280, "tall"}, WindowSize{1000, 1000, "even"},
                                         WindowSize{1280, 1024, "boxy"}, WindowSize{900, 1200, "upright"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

/// The result's close-up, at a win and at a defeat: the camera closes on the beaten hero, who stays standing where it
/// fell with its life beside it, and every badge in sight reads whole.
class ResultCloseUpTest : public CatalogueBadgesTest {
protected:
    static Ref<QVClient::Battle::BattleCameraManager> Cameras() {
        return SceneObject::FindComponent<QVClient::Battle::BattleCameraManager>();
    }

    static bool InTheCloseUp() {
        const auto cameras = Cameras();
        return cameras && cameras->closeCamera && cameras->closeCamera->GetSceneObject()->IsActive();
    }

    /// Once the close-up has shown the hero's fall: it frames that side's hero alone, whose figure stands in the
    /// window, and the badges in sight read whole and apart with the hands gone from the screen.
    void ExpectTheCloseUpOn(int32_t beaten, const std::string& picture) {
        ASSERT_TRUE(StepUntil(InTheCloseUp, 3000)) << "no close-up; " << Standing();
        StepSeconds(kFallSeconds);
        ASSERT_TRUE(InTheCloseUp()) << "the close-up is gone before the hero has fallen";
        Ref<QVClient::Battle::Entity> hero;
        UnitAt(beaten, BattleDataManager::Ins()->HERO_NODE_INDEX, &hero);
        ASSERT_TRUE(hero) << "the beaten hero is gone from its place";
        const auto& targets = Cameras()->closeCameraTargetGroup->targets;
        ASSERT_EQ(targets.size(), 1u);
        const Ref<engine::Transform> framed = targets[0].target.Lock();
        ASSERT_TRUE(framed);
        bool onTheHero = false;
        for (Ref<engine::Transform> at = framed; at && !onTheHero; at = at->Parent())
            onTheHero = at == hero->EntityGo()->GetTransform();
        EXPECT_TRUE(onTheHero) << "the close-up frames another than the beaten hero";
        const engine::Rect screen(Vec2::Zero(), Window());
        const std::optional<engine::Rect> figure = DrawnRect(hero->EntityGo(), {0.5f});
        ASSERT_TRUE(figure) << "the beaten hero's figure is not drawn";
        EXPECT_TRUE(Within(*figure, screen, 0))
            << "the beaten hero's figure at " << Describe(*figure) << " leaves the window";
        ExpectTheDiscsWholeAndApart(BoardDiscs(), true);
        // The battle is over: the hands have left the screen, and nothing of them covers a badge, that of a unit on
        // any free place of the board either, the front lines' under the hands' places among them.
        ExpectTheHandsGone();
        ASSERT_NO_FATAL_FAILURE(ExpectTheBadgesWhole(true));
        ASSERT_NO_FATAL_FAILURE(FillTheFreePlaces());
        ExpectTheDiscsWholeAndApart(BoardDiscs(), true);
        ASSERT_NO_FATAL_FAILURE(ExpectTheBadgesWhole(true));
        Screenshot(engine::Format("{0}-filled-{1}", picture, GetParam().name));
        TakeAway();
        const auto life = QVClient::Battle::BattleHUDManager::Ins()->GetHUDHeroHpBySide(beaten);
        std::vector<Disc> lives;
        DiscsOf(life ? life->GetSceneObject() : nullptr, "the beaten hero", hero->Position(), lives);
        ASSERT_FALSE(lives.empty()) << "the beaten hero's life does not show";
        const engine::Rect window(Vec2::Zero(), Window());
        for (const Disc& disc : lives)
            EXPECT_TRUE(disc.middle && window.Contains(*disc.middle)) << "the beaten hero's life is not in sight";
        Screenshot(engine::Format("{0}-{1}", picture, GetParam().name));
    }

    /// Under the result: the beaten hero's figure stands in the window, and the result's box covers none of it.
    void ExpectTheBeatenHeroBesideTheResult(int32_t beaten) {
        ASSERT_TRUE(InTheCloseUp()) << "the close-up is gone under the result";
        Ref<QVClient::Battle::Entity> hero;
        UnitAt(beaten, BattleDataManager::Ins()->HERO_NODE_INDEX, &hero);
        ASSERT_TRUE(hero) << "the beaten hero is gone from its place";
        const std::optional<engine::Rect> figure = DrawnRect(hero->EntityGo(), {0.5f});
        ASSERT_TRUE(figure) << "the beaten hero's figure is not drawn";
        EXPECT_TRUE(Within(*figure, engine::Rect(Vec2::Zero(), Window()), 0))
            << "the beaten hero's figure at " << Describe(*figure) << " leaves the window";
        const Ref<SceneObject> title = Widget("UIPanelBattleResult", "Title");
        ASSERT_TRUE(title);
        const engine::Rect box = Shown(title->GetTransform()->Parent()->GetSceneObject());
        EXPECT_FALSE(box.Overlaps(*figure))
            << "the result's box at " << Describe(box) << " covers the beaten hero's figure at " << Describe(*figure);
        // The battle is over: there is nothing left to give up.
        const Ref<SceneObject> surrender = Widget("UIPanelBattle", "Surrender");
        EXPECT_TRUE(!surrender || !surrender->IsActiveInHierarchy()) << "the surrender button shows under the result";
        // Nor does the box cover a badge that the window shows, that of a unit on any free place of the board either:
        // each reads whole beside it, as the picture shows it.
        ASSERT_NO_FATAL_FAILURE(ExpectTheBadgesClearOf(box));
        ASSERT_NO_FATAL_FAILURE(FillTheFreePlaces());
        ASSERT_NO_FATAL_FAILURE(ExpectTheBadgesClearOf(box));
        if (HasFailure()) Screenshot(engine::Format("close-up-result-badges-{0}", GetParam().name));
        TakeAway();
    }

    /// Each badge that the window shows lies clear of the box, and the picture shows its disc whole.
    void ExpectTheBadgesClearOf(const engine::Rect& box) {
        const engine::Rect window(Vec2::Zero(), Window());
        for (const Disc& disc : BoardDiscs()) {
            if (!disc.middle) continue;
            const engine::Rect whole = engine::Rect::FromMinMax(*disc.middle - Vec2(disc.radius, disc.radius),
                                                                *disc.middle + Vec2(disc.radius, disc.radius));
            if (!whole.Overlaps(window)) continue;
            EXPECT_FALSE(whole.Overlaps(box)) << "the result's box at " << Describe(box) << " covers a badge of "
                                              << disc.owner << " at " << Describe(whole);
        }
        const Ref<SceneObject> title = Widget("UIPanelBattleResult", "Title");
        const Ref<SceneObject> shade =
            title ? title->GetTransform()->Parent()->Parent()->GetSceneObject()->FindChild("Shade") : nullptr;
        const Ref<engine::Image> image = shade ? shade->GetComponent<engine::Image>() : nullptr;
        ASSERT_TRUE(image) << "the result lays no shade over the board";
        ASSERT_NO_FATAL_FAILURE(ExpectTheBadgesWhole(true, 1 - image->GetColor().a));
    }

    /// A unit of the catalogue, giants aside, on each free place of both sides, with its badges, which take their
    /// places in the next physics steps.
    void FillTheFreePlaces() {
        std::vector<int32_t> units = Units();
        std::erase_if(units, [](int32_t id) { return ZRTable::Instance()->card()->GetCardsByID(id)->IsHuge(); });
        ASSERT_FALSE(units.empty());
        int32_t next = 0;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                if (!UnitAt(side, index)) Place(side, index, units.at(static_cast<size_t>(next++) % units.size()));
            }
        }
        Step(3);
    }

    /// A fight cut short leaves no unit standing that it took to no life, and each unit still standing at the fall
    /// plays its part of it.
    void ExpectNoUnitWithoutLife() {
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                const auto field = BattleDataManager::Ins()->BattleFullField();
                BattlePosPointer place(side, index);
                const auto unit = field ? field->GetEntity(place) : nullptr;
                const auto card = unit ? BattleDataManager::Ins()->GetZRCard(unit->EntityId()) : nullptr;
                if (card) EXPECT_GE(card->HP(), 1) << "a unit with no life stands at " << side << ":" << index;
            }
        }
        // The units that the test placed have no sequences of their own, and a fall that comes while they stand
        // says so of them.
        int32_t failed = TimesLogged("Entity Play Result Dead Fail");
        for (const uint32_t id : everPlaced)
            failed -= TimesLogged(engine::Format("Dead Fail!!! entityId: {0} side:", id));
        EXPECT_EQ(failed, 0) << "a unit of the battle could not play the fall";
    }

    /// The hero's fall and its smoke, with the wait before them.
    static constexpr float kFallSeconds = 2;
    /// The rounds that a short battle lasts at most: a unit put in the first strikes in the second.
    static constexpr int32_t kShortRounds = 4;
};

TEST_P(ResultCloseUpTest, AtAWinTheCameraClosesOnTheBeatenEnemyHero) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    for (int32_t round = 1; round <= kShortRounds && !InTheCloseUp(); ++round) {
        ASSERT_TRUE(StepUntil([round] { return (InDeployment() && Round() == round) || InTheCloseUp(); }, 6000))
            << Standing();
        if (InTheCloseUp()) break;
        ASSERT_NO_FATAL_FAILURE(FillTheBoard());
        ASSERT_NO_FATAL_FAILURE(PressStart());
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheCloseUpOn(kEnemySide, "close-up-win"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheBeatenHeroBesideTheResult(kEnemySide));
    Screenshot(engine::Format("close-up-win-result-{0}", GetParam().name));
}

TEST_P(ResultCloseUpTest, AtADefeatTheCameraClosesOnTheBeatenOwnHero) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // The player's hero with one life left and only spells in hand, before three enemy units that are awake: the
    // first fight, which the server plays for the player, beats it.
    Servers().Order("battle_cards", R"({"cards": [2001, 2001, 2001, 2001, 2001, 2001], "hurt": 59,
                                        "enemy": {"0": 1205, "1": 1204, "2": 1203}})");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 6000)) << Standing();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheCloseUpOn(kOwnSide, "close-up-defeat"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheBeatenHeroBesideTheResult(kOwnSide));
    Screenshot(engine::Format("close-up-defeat-result-{0}", GetParam().name));
}

TEST_P(ResultCloseUpTest, AtADefeatBySurrenderTheCameraClosesOnTheOwnHeroAtEveryStep) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // Given up at the swap of the opening hand, in a deployment, and in the fight that the start button begins.
    enum class Step { Swap, Deployment, Fight };
    for (const auto& [step, name] :
         {std::pair{Step::Swap, "swap"}, std::pair{Step::Deployment, "deployment"}, std::pair{Step::Fight, "fight"}}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        if (step == Step::Swap) {
            ASSERT_TRUE(StepUntil([] {
                const Ref<SceneObject> ok = Widget("UIPanelBattleChangeCard", "Confirm");
                return ok && !ScreenSpot::WhyUnseen(ok) && !Open("UIPanelBattleStartVs");
            })) << Standing();
        } else {
            ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
            ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 6000)) << Standing();
            StepSeconds(0.5f);
            if (step == Step::Fight) {
                ASSERT_NO_FATAL_FAILURE(FillTheBoard());
                ASSERT_NO_FATAL_FAILURE(PressStart());
                ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfActingState(); })) << Standing();
                StepSeconds(0.5f);
            }
        }
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox());
        ASSERT_NO_FATAL_FAILURE(ExpectTheCloseUpOn(kOwnSide, engine::Format("close-up-surrender-{0}", name)));
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
        StepSeconds(1);
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"), "失败");
        ASSERT_NO_FATAL_FAILURE(ExpectTheBeatenHeroBesideTheResult(kOwnSide));
        ExpectNoUnitWithoutLife();
        Screenshot(engine::Format("close-up-surrender-{0}-result-{1}", name, GetParam().name));
        ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    }
}

// The sweep's shapes: the default's, a small old monitor's, a square one, a phone's held upright, and a full screen
// of the most common size.
const auto kCloseUpShapes =
    testing::Values(WindowSize{1280, 720, "large"}, WindowSize{480, 360, "narrow"}, WindowSize{1024, 768, "square"},
                    WindowSize{1000, 1000, "even"}, WindowSize{720, 1280, "tall"}, WindowSize{1920, 1080, "full"});

// With a laptop's 16:10 too, whose close-up falls between 4:3 and 16:9, and the widest of the sweep.
INSTANTIATE_TEST_SUITE_P(Windows, ResultCloseUpTest,
                         testing::Values(WindowSize{1280, 720, "large"}, WindowSize{480, 360, "narrow"},
                                         WindowSize{1024, 768, "square"}, WindowSize{1280, 800, "laptop"},
                                         WindowSize{1000, 1000, "even"}, WindowSize{720, 1280, "tall"},
                                         WindowSize{1920, 1080, "full"}, WindowSize{3840, 1080, "widest"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

/// The result's close-up in a duel, wren against tamsin at a client of its own: the camera closes on the beaten hero,
/// who stands in view beside the result's box, whichever way the duel ends. Tamsin gives up at the swap, in a
/// deployment or in the show of a fight on a full board, or quits the game and is not back before the server's
/// count-down for it has run out.
class DuelCloseUpTest : public DuelBetween<ResultCloseUpTest> {
protected:
    /// How long the server waits for a player who has gone.
    static constexpr int kReturnSeconds = 3;
    static constexpr const char* kEnemyLeftTip = "对手离开了对战";

    void SetUp() override {
        DuelBetween<ResultCloseUpTest>::SetUp();
        Servers().Order("battle_return_seconds", engine::Format(R"({{"seconds": {0}}})", kReturnSeconds));
    }

    /// Tamsin gives up, by its button and the box that asks, with wren's clock still meanwhile.
    void TamsinSurrenders() {
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattle Surrender", "Clicked Surrender of UIPanelBattle"));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelMessageBox ~= nil", true));
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelMessageBox Ok", "Clicked Ok"));
    }

    /// The close-up on the beaten hero, and the result beside it with its title and the tip that says why.
    void CloseUpAndResult(int32_t beaten, std::string_view way, std::string_view tip = "") {
        const std::string name = engine::Format("duel-close-up-{0}", way);
        ASSERT_NO_FATAL_FAILURE(ExpectTheCloseUpOn(beaten, name));
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", static_cast<int>(30 / kClientFrameTime)));
        StepSeconds(1);
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"), beaten == kEnemySide ? "胜利" : "失败");
        if (!tip.empty()) EXPECT_EQ(Text("UIPanelBattle", "TipText"), tip);
        ASSERT_NO_FATAL_FAILURE(ExpectTheBeatenHeroBesideTheResult(beaten));
        ExpectNoUnitWithoutLife();
        Screenshot(engine::Format("{0}-result-{1}", name, GetParam().name));
        ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    }
};

TEST_P(DuelCloseUpTest, AtTheEnemysSurrenderAtTheSwapTheCameraClosesOnTheBeatenEnemyHero) {
    ASSERT_NO_FATAL_FAILURE(BothAtHome());
    ASSERT_NO_FATAL_FAILURE(MatchAndSwap(true));
    ASSERT_NO_FATAL_FAILURE(TamsinSurrenders());
    ASSERT_NO_FATAL_FAILURE(CloseUpAndResult(kEnemySide, "enemy-surrender-swap", "对手投降了"));
}

TEST_P(DuelCloseUpTest, AtTheEnemysSurrenderInADeploymentTheCameraClosesOnTheBeatenEnemyHero) {
    ASSERT_NO_FATAL_FAILURE(BothAtHome());
    ASSERT_NO_FATAL_FAILURE(MatchAndSwap());
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(TamsinSurrenders());
    ASSERT_NO_FATAL_FAILURE(CloseUpAndResult(kEnemySide, "enemy-surrender-deployment", "对手投降了"));
}

TEST_P(DuelCloseUpTest, AtTheEnemysSurrenderInTheShowOfAFightOnAFullBoardEveryUnitFallsWithItsLifeGone) {
    // Every unit of both sides is on the board from the start, awake: the first fight kills some of them.
    Servers().PickBattleScenario("full");
    ASSERT_NO_FATAL_FAILURE(BothAtHome());
    ASSERT_NO_FATAL_FAILURE(MatchAndSwap());
    ASSERT_NO_FATAL_FAILURE(BothStart());
    ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfActingState(); })) << Standing();
    // Into the show, where the first blows have landed and units are dying.
    StepSeconds(1.5f);
    ASSERT_TRUE(BattleDataManager::Ins()->IfActingState()) << "the fight's show is over before the surrender";
    ASSERT_NO_FATAL_FAILURE(TamsinSurrenders());
    ASSERT_NO_FATAL_FAILURE(CloseUpAndResult(kEnemySide, "enemy-surrender-fight", "对手投降了"));
}

TEST_P(DuelCloseUpTest, WhenTheEnemyQuitsTheGameAndItsCountDownRunsOutTheCameraClosesOnTheEnemyHero) {
    ASSERT_NO_FATAL_FAILURE(BothAtHome());
    ASSERT_NO_FATAL_FAILURE(MatchAndSwap());
    ASSERT_NO_FATAL_FAILURE(QuitTheOtherByEscapeAndOk());
    ASSERT_NO_FATAL_FAILURE(CloseUpAndResult(kEnemySide, "enemy-left", kEnemyLeftTip));
}

TEST_P(DuelCloseUpTest, WhenThePlayerIsCutOffUntilItsCountDownRunsOutItsReturnClosesOnItsOwnHero) {
    ASSERT_NO_FATAL_FAILURE(BothAtHome());
    ASSERT_NO_FATAL_FAILURE(MatchAndSwap());
    // Wren's connection drops and the server lets it in no more until it has ended the duel without it.
    Servers().Order("handshake", R"({"mode": "refuse"})");
    Servers().Order("cut", R"({"user": "wren"})");
    StepStillUntil([&] { return Seat("wren")["step"].AsText() == "END"; });
    Servers().Order("handshake", R"({"mode": "accept"})");
    // A client whose attempts ran out while it was refused asks its player whether to try again.
    ASSERT_TRUE(StepUntil([] { return InTheCloseUp() || Open("UIPanelBattleResult") || Open("UIPanelMessageBox"); },
                          static_cast<int>(60 / kClientFrameTime)))
        << Standing();
    if (Open("UIPanelMessageBox")) ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_NO_FATAL_FAILURE(CloseUpAndResult(kOwnSide, "own-leave", "你离开了对战，没有及时回来"));
    // The cut is told by the socket, and by its close's status.
    for (const std::string& error : TakeErrors())
        EXPECT_THAT(error, testing::HasSubstr("WebSocket Error WebSocket(client)"));
}

INSTANTIATE_TEST_SUITE_P(Windows, DuelCloseUpTest, kCloseUpShapes,
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

/// A full board seen through a whole battle, as a player sees it: both sides with a unit on every place. In the
/// deployment, at every step of the fight as units strike and move, and in the result's close-up, every badge of a
/// unit, a giant and a hero lies whole in the window apart from the others and shows in the picture, and no figure
/// stands in front of a unit on any place.
class BoardSightTest : public ResultCloseUpTest {
protected:
    /// A figure as the screen shows it: the upright rectangle through the middle of what it draws, how far from the
    /// camera it stands, and whether it stands on its place rather than striking, reeling or moving.
    struct Figure {
        std::string owner;
        engine::Rect shown;
        float depth;
        bool onAPlace;
        bool atHome;
        /// The side of a giant, 0 for another figure.
        int32_t giant = 0;
    };

    static std::vector<Figure> Figures() {
        const Ref<engine::Camera> camera = engine::Camera::Main();
        std::vector<Figure> figures;
        if (!camera) return figures;
        const Ref<BattleDataManager> data = BattleDataManager::Ins();
        const auto add = [&](const Ref<Entity>& entity, int32_t side, int32_t index, std::string owner, bool onAPlace) {
            if (!entity || !entity->EntityGo() || !entity->EntityGo()->IsActiveInHierarchy()) return;
            const std::optional<engine::Rect> shown = DrawnRect(entity->EntityGo(), {0.5f});
            if (!shown) return;
            const Ref<engine::Transform> home = QVClient::Battle::GoCacheMgr::Ins()->GetSlotCharInitTrans(side, index);
            const bool atHome = home && (home->Position() - entity->Position()).Length() < kAtHome;
            figures.push_back({std::move(owner), *shown, camera->WorldToScreen(entity->Position()).z, onAPlace, atHome,
                               index == data->GIANT_NODE_INDEX ? side : 0});
        };
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                Ref<Entity> unit;
                if (UnitAt(side, index, &unit))
                    add(unit, side, index, engine::Format("the unit on {0} of side {1}", index, side), true);
            }
            Ref<Entity> giant, hero;
            if (UnitAt(side, data->GIANT_NODE_INDEX, &giant))
                add(giant, side, data->GIANT_NODE_INDEX, engine::Format("the giant of side {0}", side), true);
            UnitAt(side, data->HERO_NODE_INDEX, &hero);
            add(hero, side, data->HERO_NODE_INDEX, engine::Format("the hero of side {0}", side), false);
        }
        return figures;
    }
    /// How far, in the board's units, a figure may sway from its place and still stand there.
    static constexpr float kAtHome = 0.05f;

    /// No figure that stands on its place nearer the camera is drawn over a unit or a giant standing on its own, but
    /// for the rim of its feet: a figure in the middle of its strike passes over those in its way, as a blow does.
    static void ExpectNoFigureInFront(const std::vector<Figure>& figures) {
        for (const Figure& unit : figures) {
            if (!unit.onAPlace || !unit.atHome) continue;
            for (const Figure& other : figures) {
                if (&other == &unit || !other.atHome || other.depth >= unit.depth) continue;
                const engine::Rect overlap = engine::Rect::FromMinMax(Vec2::Max(unit.shown.Min(), other.shown.Min()),
                                                                      Vec2::Min(unit.shown.Max(), other.shown.Max()));
                EXPECT_FALSE(overlap.width > 0 && overlap.height > kFeet * unit.shown.height)
                    << other.owner << " at " << Describe(other.shown) << " stands in front of " << unit.owner << " at "
                    << Describe(unit.shown);
            }
        }
    }
    /// The share of a figure's height that its feet take, which the head of one in front may touch.
    static constexpr float kFeet = 0.1f;

    /// Nor does a hero standing nearer the camera than a unit or a giant reach that one's badges: the badges are drawn
    /// over it, and still they must not touch it, so that they read as their own unit's. The head of a unit in the
    /// line in front may touch the foot of the badges behind it, as it touches the feet there.
    static void ExpectNoFigureOnTheBadges(const std::vector<Figure>& figures, const std::vector<Disc>& discs) {
        for (const Disc& disc : discs) {
            if (!disc.middle) continue;
            const auto owner =
                std::ranges::find_if(figures, [&](const Figure& one) { return one.owner == disc.owner; });
            if (owner == figures.end() || !owner->onAPlace || !owner->atHome) continue;
            const engine::Rect whole = engine::Rect::FromMinMax(*disc.middle - Vec2(disc.radius, disc.radius),
                                                                *disc.middle + Vec2(disc.radius, disc.radius));
            for (const Figure& other : figures) {
                if (other.onAPlace || !other.atHome || other.depth >= owner->depth) continue;
                EXPECT_FALSE(other.shown.Overlaps(whole))
                    << other.owner << " at " << Describe(other.shown) << " reaches a badge of " << disc.owner << " at "
                    << Describe(whole);
            }
        }
    }

    /// Every badge that must show: two for each unit that has come onto the board and lives and for each giant that
    /// lives, one for each hero's life. A unit struck to nothing may show its last badge until it falls.
    static void ExpectTheBadgesDue(const std::vector<Disc>& discs) {
        std::map<std::string, int32_t> shown;
        for (const Disc& disc : discs) ++shown[disc.owner];
        const Ref<BattleDataManager> data = BattleDataManager::Ins();
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                const auto card = UnitAt(side, index);
                if (card && card->isBorned && card->HP() > 0)
                    EXPECT_EQ(shown[engine::Format("the unit on {0} of side {1}", index, side)], 2)
                        << "the unit on " << index << " of side " << side << " shows no badges";
            }
            const auto giant = UnitAt(side, data->GIANT_NODE_INDEX);
            if (giant && giant->HP() > 0)
                EXPECT_EQ(shown[engine::Format("the giant of side {0}", side)], 2)
                    << "the giant of side " << side << " shows no badges";
            EXPECT_EQ(shown[engine::Format("the hero of side {0}", side)], 1)
                << "the hero of side " << side << " shows no life";
        }
    }

    /// Looks at the board as it stands: every badge due shows whole in the window, apart from the others and over
    /// every figure, and the figures leave every unit in sight.
    void LookAtTheBoard(const std::string& moment, bool closeUp = false, bool inThePicture = true) {
        SCOPED_TRACE(moment);
        const std::vector<Disc> discs = BoardDiscs();
        if (!closeUp) ExpectTheBadgesDue(discs);
        ExpectTheDiscsWholeAndApart(discs, closeUp);
        const std::vector<Figure> figures = Figures();
        ExpectNoFigureInFront(figures);
        ExpectNoFigureOnTheBadges(figures, discs);
        for (const Figure& figure : figures)
            if (figure.giant != 0 && !figure.atHome) ++giantStrikesLookedAt[figure.giant];
        // The picture is the frame as it was drawn: a camera that has moved since (a shake, or the cut to the next
        // camera that a strike's last step makes) shows the badges elsewhere than they are measured now.
        if (inThePicture && TheViewIsAsDrawn()) ExpectTheBadgesWhole(closeUp);
        ++looks;
        if (HasFailure() && !faultPictured) {
            faultPictured = true;
            Screenshot(engine::Format("board-sight-{0}-fault", GetParam().name));
        }
    }

    /// From the home screen, a battle of the scenario, whose board is full from the start: looked at in its first
    /// deployment, every few frames through the fight's show and in the next deployment; and then, if asked, in the
    /// close-up of the surrender that ends it.
    void WatchAFightOnAFullBoard(const std::string& scenario, bool closingOnTheHero) {
        Servers().PickBattleScenario(scenario);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
        ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 6000)) << Standing();
        ASSERT_TRUE(StepUntil(TheStartButtonIsLit, kSettleFrames)) << "the start button stays dark";
        StepSeconds(1);
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index)
                ASSERT_TRUE(UnitAt(side, index)) << "no unit on " << index << " of side " << side;
        }
        if (scenario == "crowded") {
            for (const int32_t side : {kOwnSide, kEnemySide})
                ASSERT_TRUE(UnitAt(side, BattleDataManager::Ins()->GIANT_NODE_INDEX)) << "no giant on side " << side;
        }
        Screenshot(engine::Format("board-sight-{0}-{1}-deployment", scenario, GetParam().name));
        LookAtTheBoard("the deployment");

        // The fight on the full board, looked at every few frames as units strike, reel, fall and move.
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil([] { return !InDeployment(); }, 3000)) << Standing();
        int frame = 0;
        const auto lookEvery = [&](std::string_view step, bool closeUp) {
            if (++frame % kLookEvery == 0 && !HasFailure())
                LookAtTheBoard(engine::Format("{0}, frame {1}", step, frame), closeUp, frame % kReadEvery == 0);
            if (frame % kPictureEvery == 0)
                Screenshot(engine::Format("board-sight-{0}-{1}-{2}-{3}", scenario, GetParam().name, step,
                                          frame / kPictureEvery));
        };
        ASSERT_TRUE(StepUntil(
            [&] {
                if (InDeployment() || Open("UIPanelBattleResult")) return true;
                lookEvery("fight", false);
                return false;
            },
            12000))
            << Standing();
        ASSERT_TRUE(InDeployment()) << "the first fight ended the battle; " << Standing();
        ASSERT_TRUE(StepUntil(TheStartButtonIsLit, kSettleFrames)) << "the start button stays dark";
        LookAtTheBoard("the second deployment");
        const int32_t fightLooks = looks;
        EXPECT_GT(fightLooks, 20) << "the fight was hardly looked at";
        if (!closingOnTheHero) return;

        // The result: given up, the camera closes on the own hero over what stands of the board, which falls before the
        // result's box comes over it.
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox());
        // The camera on its way there carries the board's edges across the window: the board is looked at once the
        // close-up has come.
        ASSERT_TRUE(StepUntil(InTheCloseUp, 3000)) << "no close-up; " << Standing();
        StepSeconds(kBlendSeconds);
        frame = 0;
        const int fallFrames = static_cast<int>((kFallSeconds - kBlendSeconds) / kClientFrameTime);
        for (int fallen = 0; fallen < fallFrames && !Open("UIPanelBattleResult"); ++fallen) {
            Step(1);
            lookEvery("close-up", true);
        }
        LookAtTheBoard("the close-up", true);
        Screenshot(engine::Format("board-sight-{0}-{1}-close-up", scenario, GetParam().name));
        EXPECT_GT(looks, fightLooks + 5) << "the close-up was hardly looked at";
    }

    /// Where the battle's camera showed two points of the board as the last frame was drawn.
    static std::optional<std::pair<engine::Vec3, engine::Vec3>> ViewNow() {
        const Ref<engine::Camera> camera = engine::Camera::Main();
        if (!camera) return std::nullopt;
        return std::pair(camera->WorldToScreen(engine::Vec3(0, 0, 0)), camera->WorldToScreen(engine::Vec3(2, 1, 2)));
    }
    static void RememberTheView() { drawnView = ViewNow(); }
    static bool TheViewIsAsDrawn() {
        const auto now = ViewNow();
        return now && drawnView && (now->first - drawnView->first).Length() < kSameView &&
               (now->second - drawnView->second).Length() < kSameView;
    }
    static inline std::optional<std::pair<engine::Vec3, engine::Vec3>> drawnView;
    static inline const engine::FrameHook viewHook{engine::FramePhase::Render, &RememberTheView, 2};
    /// How far, in pixels, a point may move on the screen for the view to be the one drawn.
    static constexpr float kSameView = 0.05f;

    int32_t looks = 0;
    bool faultPictured = false;
    /// The looks at each side's giant in the middle of its strike, away from its place.
    std::map<int32_t, int32_t> giantStrikesLookedAt;
    /// How often the board is looked at, its picture read and kept, in frames.
    static constexpr int kLookEvery = 4;
    static constexpr int kReadEvery = 16;
    static constexpr int kPictureEvery = 200;
};

TEST_P(BoardSightTest, EveryBadgeReadsWholeAndApartAndNoFigureHidesAUnitThroughAFight) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(WatchAFightOnAFullBoard("full", true));
}

INSTANTIATE_TEST_SUITE_P(Windows, BoardSightTest,
                         testing::Values(WindowSize{1080, 1080, "square"}, WindowSize{1920, 1080, "full"},
                                         WindowSize{3440, 1440, "ultrawide"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

/// A full board with a giant on each side beside its six units, as a player reading English sees it: the giants hide
/// no unit and show their badges, standing and as they strike, at the shapes of a window from 9:16 to 32:9.
class CrowdedBoardSightTest : public BoardSightTest {};

TEST_P(CrowdedBoardSightTest, EachGiantBesideFullLinesHidesNoUnitAndShowsItsBadgesAsItStrikes) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame("en"));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(WatchAFightOnAFullBoard("crowded", false));
    for (const int32_t side : {kOwnSide, kEnemySide})
        EXPECT_GT(giantStrikesLookedAt[side], 0) << "the giant of side " << side << " was never seen striking";
}

INSTANTIATE_TEST_SUITE_P(Windows, CrowdedBoardSightTest,
                         testing::Values(WindowSize{720, 1280, "portrait"}, WindowSize{1080, 1920, "upright"},
                                         WindowSize{1920, 1080, "full"}, WindowSize{3440, 1440, "ultrawide"},
                                         WindowSize{3840, 1080, "widest"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

/// A window whose shape a player changes: every screen fills it as a window opened at that shape does, whether the
/// shape was set before the screen opened or changed while it shows, and whatever screens came before.
class ReshapedWindowTest : public BattleBoardTest {
protected:
    ReshapedWindowTest() { watching = nullptr; }

    /// The other shape that each window is dragged to and back from.
    static WindowSize Other() {
        const std::string_view name = GetParam().name;
        if (name == "wide") return {1024, 768, "square"};
        if (name == "tall") return {1280, 720, "large"};
        if (name == "ultrawide") return {720, 1280, "portrait"};
        if (name == "portrait") return {3840, 1080, "widest"};
        if (name == "even") return {2100, 900, "cinema"};
        if (name == "twice") return {1000, 1000, "even"};
        if (name == "widest") return {1024, 768, "square"};
        return {1600, 900, "larger"};
    }

    /// What a player drags the window to: its frame takes the new size, and the program hears of it.
    static void Reshape(const WindowSize& shape) {
        engine::Screen::ReportSize(shape.width, shape.height);
        engine::Canvas::UpdateAll();
    }

    /// The picture is drawn in the window's shape, at the height of the player's quality where the window is higher,
    /// as in a window opened at that shape: no band of the window is left black.
    static void ExpectThePictureToFill(const WindowSize& shape) {
        const int32_t height = std::min(shape.height, kQualityHeight);
        const Vec2 expected(static_cast<float>(shape.width * height / shape.height), static_cast<float>(height));
        EXPECT_EQ(Window(), expected) << "in a window of " << shape.width << " x " << shape.height << " the picture is "
                                      << Window().ToString() << ", not " << expected.ToString();
    }

    /// Where things stand on the screen, as parts of its width and height.
    using Layout = WindowLayout;

    static engine::Rect AsParts(const engine::Rect& shown) {
        return {shown.x / Window().x, shown.y / Window().y, shown.width / Window().x, shown.height / Window().y};
    }

    /// The home screen's header and menu.
    static Layout HomeLayout() {
        Layout layout;
        for (const char* key : {"Name", "Gold", "Greeting", "Battle", "Logout"}) {
            const Ref<SceneObject> widget = Widget("UIPanelUIMain", key);
            if (widget) layout[key] = AsParts(Shown(widget));
        }
        return layout;
    }

    /// Every part of an open panel that shows, by its path, and the view of the camera that draws the world behind
    /// it.
    static Layout ScreenLayout(std::string_view panel) {
        Layout layout;
        const Ref<SceneObject> root = Widget(panel);
        if (!root) return layout;
        engine::Canvas::UpdateAll();
        for (const Ref<engine::UiTransform>& part : root->GetComponentsInChildren<engine::UiTransform>()) {
            if (!part->GetSceneObject()->IsActiveInHierarchy()) continue;
            // By name and place among its siblings: the pooled items of a list take new numbers in their names.
            std::string path;
            for (Ref<SceneObject> at = part->GetSceneObject(); at && at != root; at = at->Parent()) {
                const std::string name = at->Name().substr(0, at->Name().find('#'));
                const std::vector<Ref<SceneObject>> siblings = at->Parent()->Children();
                const auto place = std::ranges::find(siblings, at) - siblings.begin();
                path = engine::Format("{0}:{1}/{2}", name, place, path);
            }
            layout[path] = AsParts(OnScreen(part, part->GetRect()));
        }
        if (const Ref<engine::Camera> camera = engine::Camera::Main())
            layout["view"] = engine::Rect(camera->fieldOfView / 100, 0, 0, 0);
        return layout;
    }
    /// How long a screen takes to come in, and to settle after the window changes.
    static constexpr float kSettleSeconds = 1.5f;

    /// Both heroes and their life on the board, and the battle camera's view.
    static Layout BoardLayout() {
        Layout layout;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            if (const auto hero = HeroShown(side)) layout[engine::Format("hero {0}", side)] = AsParts(*hero);
            const auto life = QVClient::Battle::BattleHUDManager::Ins()->GetHUDHeroHpBySide(side);
            if (const auto shown = life ? DrawnRect(life->GetSceneObject()) : std::nullopt)
                layout[engine::Format("life {0}", side)] = AsParts(*shown);
        }
        if (const Ref<engine::Camera> camera = engine::Camera::Main())
            layout["view"] = engine::Rect(camera->fieldOfView / 100, 0, 0, 0);
        return layout;
    }

    /// Once the versus show has come in, each of its parts stands whole in the window.
    void ExpectTheVersusShowToFit(const WindowSize& shape, std::string_view what) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
        StepSeconds(0.5f);
        ExpectThePictureToFill(shape);
        for (const auto& [path, part] : ScreenLayout("UIPanelBattleStartVs")) {
            if (path == "view") continue;
            EXPECT_TRUE(part.x >= -kSamePlace && part.y >= -kSamePlace && part.XMax() <= 1 + kSamePlace &&
                        part.YMax() <= 1 + kSamePlace)
                << path << " stands at " << Describe(part) << ", not whole in the window";
        }
        Screenshot(engine::Format("reshaped-{0}-{1}", GetParam().name, what));
    }

    /// The swap shows its board to the window's edges, its cards at the foot and its words clear.
    void ExpectTheSwapToFit(const WindowSize& shape, std::string_view what) {
        SCOPED_TRACE(what);
        ExpectThePictureToFill(shape);
        ASSERT_NO_FATAL_FAILURE(ExpectTheSwapsWordsClear());
        ASSERT_NO_FATAL_FAILURE(ExpectTheDealAtTheFoot());
        ASSERT_NO_FATAL_FAILURE(ExpectTheDealtCardsClearOfTheHeroes());
        ExpectTheBoardToFillTheWindow(Screenshot(engine::Format("reshaped-{0}-{1}", GetParam().name, what)));
    }

    void ExpectTheDeploymentToFit(const WindowSize& shape, std::string_view what) {
        SCOPED_TRACE(what);
        ExpectThePictureToFill(shape);
        ExpectTheHandClearOfTheEdges();
        ExpectTheBoardInViewAndLargeEnough(shape);
        ExpectTheBoardToFillTheWindow(Screenshot(engine::Format("reshaped-{0}-{1}", GetParam().name, what)));
    }

    /// Every tile of both sides and both heroes stand whole inside the window, each tile as wide as a fingertip in
    /// the window's own pixels, into which the picture is scaled.
    static void ExpectTheBoardInViewAndLargeEnough(const WindowSize& shape) {
        const auto field = BattleDataManager::Ins()->BattleFullField();
        ASSERT_TRUE(field);
        const engine::Rect window(0, 0, Window().x, Window().y);
        const float toWindow = static_cast<float>(shape.width) / Window().x;
        const auto inside = [&](const engine::Rect& shown) {
            return shown.x >= window.x && shown.y >= window.y && shown.XMax() <= window.XMax() &&
                   shown.YMax() <= window.YMax();
        };
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) {
                BattlePosPointer at(side, index);
                const auto tile = field->GetFanbanEntity(at);
                ASSERT_TRUE(tile);
                const std::optional<engine::Rect> shown = DrawnRect(tile->EntityGo());
                ASSERT_TRUE(shown) << "the tile " << index << " of side " << side << " is not drawn";
                EXPECT_TRUE(inside(*shown)) << "the tile " << index << " of side " << side << " stands at "
                                            << Describe(*shown) << ", outside the window " << Describe(window);
                EXPECT_GE(shown->width * toWindow, kFingertip)
                    << "the tile " << index << " of side " << side << " is " << shown->width * toWindow
                    << " pixels wide in the window";
            }
            const auto hero = HeroShown(side);
            ASSERT_TRUE(hero) << "the hero of side " << side << " is not drawn";
            EXPECT_TRUE(inside(*hero)) << "the hero of side " << side << " stands at " << Describe(*hero);
        }
    }
    /// How wide, in a window's pixels, a thing must be for a finger to hit it: some 7 mm at a desktop's 96 dots to
    /// the inch.
    static constexpr float kFingertip = 26;

    /// A unit dragged to the middle of the first free own tile that no figure hides lands on it.
    void DropOnAFreeTile() {
        const auto field = BattleDataManager::Ins()->BattleFullField();
        ASSERT_TRUE(field);
        for (int32_t index = 0; index < kSlots; ++index) {
            if (UnitAt(kOwnSide, index)) continue;
            BattlePosPointer at(kOwnSide, index);
            const auto tile = field->GetFanbanEntity(at);
            ASSERT_TRUE(tile);
            const std::optional<ScreenSpot> spot = ScreenSpot::Drawn(tile->EntityGo(), {0.5f, 1, 0.5f});
            if (!spot || HiddenByAFigure(spot->position, kOwnSide, index) || HiddenByAHero(spot->position)) continue;
            return DropAt(index, *spot);
        }
        ADD_FAILURE() << "no free tile shows its middle";
    }

    void StepUntilTheDeployment(int32_t round) {
        ASSERT_TRUE(StepUntil([round] { return InDeployment() && Round() == round; }, 6000)) << Standing();
        ASSERT_TRUE(StepUntil(TheStartButtonIsLit, kSettleFrames)) << "the start button stays dark";
        StepSeconds(0.5f);
    }
};

TEST_P(ReshapedWindowTest, EveryScreenFillsTheWindowWhicheverShapeCameBefore) {
    const WindowSize first = GetParam(), other = Other();
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().SetBattleSeed(kSeed);
    ExpectThePictureToFill(first);
    const Layout freshHome = HomeLayout();
    ASSERT_EQ(freshHome.size(), 5u) << "the home screen does not show its header and menu";

    // Changed while the home screen shows, and set before a battle opens.
    Reshape(other);
    StepSeconds(1);
    ExpectThePictureToFill(other);
    const Layout otherHome = HomeLayout();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheVersusShowToFit(other, "versus-opened"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); }, 3000)) << "the swap did not show; " << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheSwapToFit(other, "swap-opened"));

    // Changed during the swap, and back during the deployment.
    Reshape(first);
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheSwapToFit(first, "swap-changed"));
    const Layout swapChanged = BoardLayout();
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_NO_FATAL_FAILURE(StepUntilTheDeployment(1));
    Reshape(other);
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheDeploymentToFit(other, "deployment-changed"));
    const Layout deploymentChanged = BoardLayout();
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(StepUntil([] { return !InDeployment(); }, 3000)) << Standing();
    // The fight, in the shape that the deployment had and changed to the first while it plays.
    StepSeconds(1);
    ExpectTheBoardToFillTheWindow(Screenshot(engine::Format("reshaped-{0}-fight-opened", GetParam().name)));
    Reshape(first);
    StepSeconds(1);
    ExpectThePictureToFill(first);
    ExpectTheBoardToFillTheWindow(Screenshot(engine::Format("reshaped-{0}-fight-changed", GetParam().name)));
    Reshape(other);
    ASSERT_NO_FATAL_FAILURE(StepUntilTheDeployment(2));
    // Once the camera has come from the fight's view to the deployment's.
    StepSeconds(2);
    ASSERT_NO_FATAL_FAILURE(ExpectTheDeploymentToFit(other, "deployment-opened"));
    // With the mana of the second round, a unit to drop where the window shows the board.
    ASSERT_NO_FATAL_FAILURE(DropOnAFreeTile());
    ExpectTheSameLayout(BoardLayout(), deploymentChanged, "the deployment opened in the shape that it was changed to");

    // The result, over the board, changed to the first shape and back.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleResult"); }, 60000)) << Standing();
    StepSeconds(1);
    const Layout result = ScreenLayout("UIPanelBattleResult");
    ASSERT_GT(result.size(), 1u) << "the result shows nothing";
    Reshape(first);
    StepSeconds(kSettleSeconds);
    ExpectThePictureToFill(first);
    ExpectTheBoardToFillTheWindow(Screenshot(engine::Format("reshaped-{0}-result-changed", GetParam().name)));
    Reshape(other);
    StepSeconds(kSettleSeconds);
    ExpectTheSameLayout(ScreenLayout("UIPanelBattleResult"), result, "the result changed back to the other shape");

    // After a battle in which the window changed, the home screen is as it was in that shape.
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    ExpectThePictureToFill(other);
    ExpectTheSameLayout(HomeLayout(), otherHome, "the home screen after a battle");
    Reshape(first);
    StepSeconds(1);
    ExpectThePictureToFill(first);
    ExpectTheSameLayout(HomeLayout(), freshHome, "the home screen back in the first shape");

    // The battle's replay fills the window that it opens in, and the one that it is changed to.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleReplayLeave"));
    ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfActingState(); }, 6000)) << Standing();
    StepSeconds(1);
    ExpectTheBoardToFillTheWindow(Screenshot(engine::Format("reshaped-{0}-replay-opened", GetParam().name)));
    Reshape(other);
    StepSeconds(kSettleSeconds);
    ExpectThePictureToFill(other);
    ExpectTheBoardToFillTheWindow(Screenshot(engine::Format("reshaped-{0}-replay-changed", GetParam().name)));
    Reshape(first);
    StepSeconds(kSettleSeconds);
    ExpectTheBoardToFillTheWindow(Screenshot(engine::Format("reshaped-{0}-replay-back", GetParam().name)));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleReplayLeave", "Leave"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    // The next battle opens in the first shape as the swap showed when the window was changed to it.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheVersusShowToFit(first, "versus-again"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); }, 3000)) << "the swap did not show; " << Standing();
    StepSeconds(1);
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheSwapToFit(first, "swap-again"));
    ExpectTheSameLayout(BoardLayout(), swapChanged, "the next battle's swap");
}

TEST_P(ReshapedWindowTest, EachScreenOfTheHomeScreenFillsTheWindowAsWhenItOpenedInThatShape) {
    const WindowSize first = GetParam(), other = Other();
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    struct Screen {
        const char* panel;
        const char* opener;
        const char* closer;
    };
    // The campaign's map opens only after the first night is won, and the tower's map is walked by its own test.
    for (const auto& [panel, opener, closer] :
         {Screen{"UIPanelCollection", "Collection", "Close"}, Screen{"UIPanelMail", "Mail", "Close"},
          Screen{"UIPanelMatching", "Duel", "Stop"}}) {
        SCOPED_TRACE(panel);
        const auto open = [&] {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", opener));
            ASSERT_TRUE(StepUntil([panel] { return Open(panel); }, 3000)) << panel << " did not open";
            StepSeconds(kSettleSeconds);
        };
        const auto close = [&] {
            ASSERT_NO_FATAL_FAILURE(ClickWidget(panel, closer));
            ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        };
        // Opened in the window's first shape, and then in the other one.
        ASSERT_NO_FATAL_FAILURE(open());
        const Layout opened = ScreenLayout(panel);
        ASSERT_GT(opened.size(), 1u) << "the screen shows nothing";
        ASSERT_NO_FATAL_FAILURE(close());
        Reshape(other);
        StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(open());
        ExpectThePictureToFill(other);
        const Layout otherOpened = ScreenLayout(panel);
        Screenshot(engine::Format("reshaped-{0}-{1}-opened", GetParam().name, opener));
        // Changed while it shows, to each shape and back.
        Reshape(first);
        StepSeconds(kSettleSeconds);
        ExpectThePictureToFill(first);
        ExpectTheSameLayout(ScreenLayout(panel), opened, "changed to the first shape");
        Screenshot(engine::Format("reshaped-{0}-{1}-first", GetParam().name, opener));
        Reshape(other);
        StepSeconds(kSettleSeconds);
        Screenshot(engine::Format("reshaped-{0}-{1}-changed", GetParam().name, opener));
        ExpectTheSameLayout(ScreenLayout(panel), otherOpened, "changed back to the other shape");
        ASSERT_NO_FATAL_FAILURE(close());
        Reshape(first);
        StepSeconds(1);
    }
}

TEST_P(ReshapedWindowTest, TheLoginWindowFillsTheWindowAsWhenItOpenedInThatShape) {
    const WindowSize first = GetParam(), other = Other();
    // Once an account has logged in and out, so that the window shows its name each time.
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(LogOut());
    StepSeconds(kSettleSeconds);
    const Layout opened = ScreenLayout("UILogin");
    ASSERT_GT(opened.size(), 1u) << "the login window shows nothing";

    // Changed while it shows, and back.
    Reshape(other);
    StepSeconds(kSettleSeconds);
    ExpectThePictureToFill(other);
    const Layout changed = ScreenLayout("UILogin");
    Screenshot(engine::Format("reshaped-{0}-login-changed", GetParam().name));
    Reshape(first);
    StepSeconds(kSettleSeconds);
    ExpectThePictureToFill(first);
    ExpectTheSameLayout(ScreenLayout("UILogin"), opened, "changed back to the first shape");

    // Opened again in the other shape, after the home screen: as it showed when changed to that shape.
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    Reshape(other);
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(LogOut());
    StepSeconds(kSettleSeconds);
    ExpectThePictureToFill(other);
    Screenshot(engine::Format("reshaped-{0}-login-opened", GetParam().name));
    ExpectTheSameLayout(ScreenLayout("UILogin"), changed, "opened in the other shape");
}

// Windows opened in one shape and dragged to another: from the default shape to an old monitor's, from that
// narrower one to the default's, from the narrowest to a desktop's large one, and the sweep from 9:16 through 1:1
// to 32:9: from 21:9 to 9:16, from there to 32:9, from 1:1 to 21:9 and from 2:1 to 1:1.
INSTANTIATE_TEST_SUITE_P(Windows, ReshapedWindowTest,
                         testing::Values(WindowSize{1280, 720, "wide"}, WindowSize{800, 600, "tall"},
                                         WindowSize{480, 360, "narrow"}, WindowSize{2560, 1080, "ultrawide"},
                                         WindowSize{720, 1280, "portrait"}, WindowSize{1000, 1000, "even"},
                                         WindowSize{2000, 1000, "twice"}, WindowSize{3840, 1080, "widest"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

// The sizes of the aiming tests: the default window's shape, a phone's wider one, an old monitor's narrower one, and
// a desktop's larger ones, in the two shapes at which players met cut badges.
INSTANTIATE_TEST_SUITE_P(Windows, BattleBoardTest,
                         testing::Values(WindowSize{640, 360, "wide"}, WindowSize{800, 360, "wider"},
                                         WindowSize{480, 360, "narrow"}, WindowSize{1280, 720, "large"},
                                         WindowSize{1600, 900, "larger"}, WindowSize{1024, 768, "square"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
