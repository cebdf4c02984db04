// A player's battle against the stand-in server, from the home screen to the result, by pointer alone: the opening
// hand is kept, and at each deployment the caller drags units, turns automatic fight on or ends it with the start
// button. It reads what the client's model, board and hand show, and the server's truth to hold them against.
//
//   Servers().SetBattleSeed(3);
//   PlayToTheEnd([this](int32_t round) { FillTheBoard(); });
//   const Ref<Protocol::BattleRecord> record = LastRecord();

#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/flow/battle_record_manager.h"
#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/widgets/battle_hud_kou_pai.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/ui_event_system.h"
#include "engine/ui/ui_transform.h"
#include "protocol/records/replay.h"
#include "support/game/driven_player.h"
#include "support/game/player_fixture.h"

namespace testing_support {

/// One side as the server's truth and the client both can tell it.
struct SideView {
    int32_t life = 0;
    int32_t mana = 0;
    int32_t maxMana = 0;
    int32_t deck = 0;
    int32_t handCount = 0;
    /// "index:uid:cid:atk:life" of each unit, by index.
    std::vector<std::string> board;
    /// The uids of the hand, sorted; only of the own side.
    std::vector<int32_t> hand;

    bool operator==(const SideView&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SideView& side) {
    out << "life " << side.life << ", mana " << side.mana << "/" << side.maxMana << ", deck " << side.deck << ", hand "
        << side.handCount << " [";
    for (int32_t uid : side.hand) out << uid << " ";
    out << "], board [";
    for (const std::string& unit : side.board) out << unit << " ";
    return out << "]";
}

class BattleDriver : public PlayerFixture {
protected:
    using BattleDataManager = QVClient::Battle::BattleDataManager;
    using BattlePosPointer = QVClient::Battle::BattlePosPointer;
    using GoCacheMgr = QVClient::Battle::GoCacheMgr;

    static constexpr int32_t kOwnSide = 1, kEnemySide = 2;
    static constexpr int32_t kSlots = 6;
    static constexpr int32_t kGiantIndex = 98;
    static constexpr int32_t kMostRounds = 30;

    using PlayerFixture::PlayerFixture;

    /// Logs in as Wren and steps until the home screen is up.
    void EnterAsWren() {
        ASSERT_NO_FATAL_FAILURE(StartTheGame());
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    static bool InDeployment() { return BattleDataManager::Ins()->IfEmbattleState(); }
    static int32_t Round() {
        return Lua<int32_t>("return BattleScreen.Call('BattleDataInterface', 'GetCurRoundNum') or 0");
    }

    /// Where the battle stands, for a failure's message: its phase, the open panels and the action that the phase
    /// plays, with its attacker, victim and hits.
    static std::string Standing() {
        const Ref<BattleDataManager> battles = BattleDataManager::Ins();
        const std::string panels = Lua<std::string>(
            "local names = {} for name in pairs(UI.open) do names[#names + 1] = name end "
            "table.sort(names) return table.concat(names, ' ')");
        std::string acting = "none";
        const auto record = battles->BattleData();
        if (const auto list = record ? record->GetActionListByType() : nullptr) {
            const auto action = list->GetCurrentAction();
            acting = engine::Format("{0} of {1}: {2}", list->CurPlayIndex(), list->Value()->size(),
                                    action ? engine::Format("{0}", action->actionType) : std::string("none"));
            if (action) {
                acting += " " + action->AttackerPointer().MakeLog() + " -> " + action->VictimPointer().MakeLog();
                if (const auto hits = action->HitInfos()) {
                    for (const auto& hit : *hits) {
                        if (!hit) continue;
                        acting += engine::Format(" [hit {0} from {1} value {2} {3}]", hit->fieldPointer.MakeLog(),
                                                 hit->attackerPointer.MakeLog(), hit->HitValue, hit->ToString());
                    }
                }
            }
        }
        return engine::Format(
            "phase {0}, panels {1}, action {2}",
            battles->BattleProcStateMachine() ? static_cast<int>(battles->getCurProcedureStateId()) : -1, panels,
            acting);
    }

    /// Steps frames, with the servers' real time passing as well, until the panel is open.
    void StepUntilOpen(std::string_view panel, int frames = 3000) {
        ASSERT_TRUE(StepUntil([panel] { return Open(panel); }, frames)) << panel << " did not open; " << Standing();
    }

    /// The shown card of the own hand that holds the card of that unique id; none if no such card shows.
    static Ref<ZR::HandCard> HandCardOf(int32_t uid) {
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (card->BattleSide == kOwnSide && card->GetCard() && card->GetCard()->CardUID == uid) return card;
        }
        return nullptr;
    }

    /// Whether the swap of the opening hand shows its cards.
    static bool SwapShown() { return Lua<bool>(engine::Format("return {0}", DrivenPlayer::kSwapShown)); }

    /// Once the swap shows its cards, keeps the opening hand as it was dealt, by the swap's confirm button.
    void KeepTheOpeningHand(int frames = 3000) {
        ASSERT_TRUE(StepUntil([] { return SwapShown(); }, frames)) << "the swap did not show; " << Standing();
        StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
    }

    /// The cheapest unit that the server's truth says the user's hand on that side (the server's) can pay for: its
    /// unique id, or 0 for none.
    int32_t AffordableUnit(std::string_view user = "wren", int32_t serverSide = kOwnSide) {
        const Json own = Servers().BattleState(user)["sides"][engine::Format("{0}", serverSide)];
        int32_t chosen = 0, cheapest = 0;
        for (const Json& card : own["hand"].Items()) {
            const int32_t cost = card["cost"].AsInt();
            if (card["spell"].AsBool() || cost > own["mana"].AsInt()) continue;
            if (!chosen || cost < cheapest) std::tie(chosen, cheapest) = std::pair{card["uid"].AsInt(), cost};
        }
        return chosen;
    }

    /// The unit slots of a side, the giant's place last.
    static std::vector<int32_t> Places() {
        std::vector<int32_t> places;
        places.reserve(kSlots + 1);
        for (int32_t index = 0; index < kSlots; ++index) places.push_back(index);
        places.push_back(kGiantIndex);
        return places;
    }

    static std::string Unit(int32_t index, int32_t uid, int32_t cid, int32_t atk, int32_t life) {
        return engine::Format("{0}:{1}:{2}:{3}:{4}", index, uid, cid, atk, life);
    }

    /// The side as the server knows it. Units put face down this round are left out: no client knows them yet. The
    /// client shows the player's own side first whichever the server gives it: `playerSide` is the server's.
    SideView Truth(int32_t side, int32_t playerSide = kOwnSide) {
        const int32_t serverSide = side == kOwnSide ? playerSide : kOwnSide + kEnemySide - playerSide;
        const Json known = Servers().BattleState("wren")["sides"][engine::Format("{0}", serverSide)];
        // A fallen hero's life stops at 0 on the client; the rules count on below it.
        SideView view{std::max(known["life"].AsInt(), 0), known["mana"].AsInt(), known["maxMana"].AsInt(),
                      known["deck"].AsInt(), static_cast<int32_t>(known["hand"].Items().size())};
        for (const Json& unit : known["board"].Items()) {
            if (!unit["materialized"].AsBool()) continue;
            view.board.push_back(Unit(unit["index"].AsInt(), unit["uid"].AsInt(), unit["cid"].AsInt(),
                                      unit["atk"].AsInt(), unit["life"].AsInt()));
        }
        if (side == kOwnSide) {
            for (const Json& card : known["hand"].Items()) view.hand.push_back(card["uid"].AsInt());
            std::sort(view.hand.begin(), view.hand.end());
        }
        return view;
    }

    /// The unit data of the entity on a slot; none for an empty slot.
    static Ref<QVClient::Battle::ZRCard> UnitAt(int32_t side, int32_t index,
                                                Ref<QVClient::Battle::Entity>* standing = nullptr) {
        const Ref<BattleDataManager> battle = BattleDataManager::Ins();
        BattlePosPointer at(side, index);
        const auto field = battle->BattleFullField();
        const auto slot = field ? field->GetSlot(at) : nullptr;
        const auto entity = slot ? slot->MainEntity() : nullptr;
        if (standing) *standing = entity;
        return entity ? battle->GetZRCard(entity->EntityId()) : nullptr;
    }

    /// The side as the client's model holds it: the player's values, the units of its slots and its hand.
    static SideView Model(int32_t side) {
        const auto player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        if (!player) return {};
        SideView view{player->HP(), player->CurTotalSP(), player->MaxSP(), player->GetDeckCardCount(),
                      player->GetHandCardCount()};
        for (const int32_t index : Places()) {
            if (const auto card = UnitAt(side, index))
                view.board.push_back(Unit(index, card->CardUID, card->CardTypeID, card->AP, card->HP()));
        }
        if (side == kOwnSide) {
            for (int32_t i = 0; i < player->GetHandCardCount(); ++i) {
                if (const auto card = player->GetHandCardByIndex(i)) view.hand.push_back(card->CardUID);
            }
            std::sort(view.hand.begin(), view.hand.end());
        }
        return view;
    }

    /// "index:uid" of each slot whose unit's figure stands visible on the board.
    static std::vector<std::string> Shown(int32_t side) {
        std::vector<std::string> shown;
        for (const int32_t index : Places()) {
            Ref<QVClient::Battle::Entity> entity;
            const auto card = UnitAt(side, index, &entity);
            if (!entity || !entity->EntityGo() || !entity->EntityGo()->IsActiveInHierarchy()) continue;
            shown.push_back(engine::Format("{0}:{1}", index, card ? card->CardUID : 0));
        }
        return shown;
    }

    /// The uids of the cards that the own hand's fan shows, sorted. The hero skill's card has its own place.
    static std::vector<int32_t> Fan() {
        std::vector<int32_t> shown;
        const auto list = GoCacheMgr::Ins()->GetHandCardList(kOwnSide);
        if (!list) return shown;
        for (const Ref<ZR::HandCard>& card : list->GetHandCardList()) {
            if (!card || !card->GetCard() || card->GetCard()->IsHeroSkillCard()) continue;
            if (card->GetSceneObject()->IsActiveInHierarchy()) shown.push_back(card->GetCard()->CardUID);
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    /// The hero skill's card where the battle panel shows it, below the board; none while it is not shown.
    static Ref<ZR::HandCard> HeroSkillCard() {
        const auto root = GoCacheMgr::Ins()->GetHeroSkillHandCardRootTrans(kOwnSide);
        if (!root || root->ChildCount() == 0) return nullptr;
        const auto card = root->Child(0)->GetSceneObject()->GetComponentInChildren<ZR::HandCard>();
        return card && card->GetSceneObject()->IsActiveInHierarchy() ? card : nullptr;
    }

    /// Whether the face-down card on the slot shows, the card back of the slot's side.
    static bool CardBackShown(int32_t side, int32_t index) {
        using QVClient::Battle::BattleHUDKouPaiPool;
        for (const auto& pool : QVClient::Battle::BattleHUDManager::Ins()->hudPoolList) {
            const Ref<BattleHUDKouPaiPool> cards = engine::Cast<BattleHUDKouPaiPool>(pool);
            const auto entity = cards ? cards->GetKouPaiEntity(BattlePosPointer(side, index)) : nullptr;
            if (entity) return entity->Visible() && entity->EntityGo() && entity->EntityGo()->IsActiveInHierarchy();
        }
        return false;
    }

    /// The cards of the own hand that show, the hero skill's among them.
    static std::vector<Ref<ZR::HandCard>> ShownHand() {
        std::vector<Ref<ZR::HandCard>> cards;
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (card->BattleSide == kOwnSide && card->GetCard() && card->GetSceneObject()->IsActiveInHierarchy())
                cards.push_back(card);
        }
        return cards;
    }

    /// Whether the card shows the mark of a card that can be played now.
    static bool MarkedPlayable(const Ref<ZR::HandCard>& card) {
        const Ref<SceneObject> mark = card->GetSceneObject()->FindChild("CanUse");
        return mark && mark->IsActiveInHierarchy();
    }

    /// The mean brightness of what the card's rectangle shows in the picture, its art, frame and marks together.
    static float Brightness(const engine::Bitmap& picture, const Ref<ZR::HandCard>& card) {
        engine::Canvas::UpdateAll();
        const Ref<engine::UiTransform> rect = engine::Cast<engine::UiTransform>(card->GetTransform());
        const Ref<engine::Canvas> canvas = engine::Canvas::Around(card->GetSceneObject());
        const Ref<engine::Camera> camera = canvas ? canvas->EventCamera() : engine::Camera::Main();
        const auto seen = [&](engine::Vec2 local) {
            return engine::UiTransform::WorldToScreen(rect->LocalToWorldPoint(engine::Vec3(local)), camera);
        };
        const engine::Vec2 a = seen(rect->GetRect().Min()), b = seen(rect->GetRect().Max());
        const engine::Rect shown = engine::Rect::FromMinMax(engine::Vec2::Min(a, b), engine::Vec2::Max(a, b));
        float sum = 0;
        int32_t count = 0;
        for (float y = shown.y + 2; y < shown.YMax() - 2; y += 2) {
            for (float x = shown.x + 2; x < shown.XMax() - 2; x += 2) {
                const engine::Color pixel = picture.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
                sum += pixel.r + pixel.g + pixel.b;
                ++count;
            }
        }
        return count ? sum / static_cast<float>(count) : 0.f;
    }

    /// How a card of the hand showed in a picture.
    struct CardLight {
        Ref<ZR::HandCard> card;
        float brightness;
        bool playable;
    };

    /// How each card of the hand shows in the picture.
    static std::vector<CardLight> HandLights(const engine::Bitmap& picture) {
        std::vector<CardLight> lights;
        for (const Ref<ZR::HandCard>& card : ShownHand())
            lights.push_back({card, Brightness(picture, card), MarkedPlayable(card)});
        return lights;
    }

    /// The share of its brightness that a card of the hand keeps at most behind a box that shades the battle.
    static constexpr float kDimmedShare = 0.7f;

    /// Behind the box, every card that showed before it is dimmed, those marked playable too; among them is one that
    /// is, or the picture tells nothing of them.
    static void ExpectTheHandDimmed(const std::vector<CardLight>& before, const engine::Bitmap& behind) {
        ASSERT_FALSE(before.empty()) << "the hand shows no card";
        EXPECT_TRUE(std::ranges::any_of(before, &CardLight::playable)) << "no card of the hand can be played";
        for (const auto& [card, brightness, playable] : before) {
            SCOPED_TRACE(
                engine::Format("the card {0}, {1}", card->GetCard()->CardUID, playable ? "playable" : "not playable"));
            EXPECT_LT(Brightness(behind, card), kDimmedShare * brightness) << "the card stays bright";
        }
    }

    static int32_t UnitsOnTheBoard() {
        int32_t units = 0;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            for (int32_t index = 0; index < kSlots; ++index) units += UnitAt(side, index) ? 1 : 0;
        }
        return units;
    }

    /// Drags every unit that the true hand can pay for, the cheapest first, to the free slots in order; `playerSide`
    /// is the server's side of the player.
    void FillTheBoard(int32_t playerSide = kOwnSide) {
        const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", playerSide)];
        std::vector<bool> taken(kSlots);
        for (const Json& unit : own["board"].Items()) {
            if (unit["index"].AsInt() < kSlots) taken.at(unit["index"].AsInt()) = true;
        }
        std::vector<std::pair<int32_t, int32_t>> units;  // cost, uid
        for (const Json& card : own["hand"].Items()) {
            if (!card["spell"].AsBool()) units.emplace_back(card["cost"].AsInt(), card["uid"].AsInt());
        }
        std::sort(units.begin(), units.end());
        int32_t mana = own["mana"].AsInt();
        for (const auto& [cost, uid] : units) {
            const auto free = std::find(taken.begin(), taken.end(), false);
            if (free == taken.end() || cost > mana) break;
            ASSERT_NO_FATAL_FAILURE(DragToTheBoard(uid, static_cast<int32_t>(free - taken.begin())));
            // As a player waits for the card to land: the board takes the next card, and the start button lights
            // again, only once the put has played. A reconnect in between may take the button away: then go on.
            (void)StepUntil(TheStartButtonIsLitOrGone, static_cast<int>(2 / kClientFrameTime));
            *free = true;
            mana -= cost;
        }
    }

    /// Presses the deployment's start button as a player does: once it is lit. A put that is still playing, which on
    /// a busy machine may take some seconds, keeps it dark, and a click on it then does nothing.
    void PressStart() {
        (void)StepUntil(TheStartButtonIsLitOrGone, static_cast<int>(10 / kClientFrameTime));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Start"));
    }

    /// The deployment's start button shows and takes a click: the board has played the last put, and takes the next
    /// move or its undo.
    static bool TheStartButtonIsLit() {
        const Ref<engine::SceneObject> start = Widget("UIPanelBattle", "Start");
        const Ref<engine::Button> button = start ? start->GetComponent<engine::Button>() : nullptr;
        return button && button->Enabled() && button->Interactable() && start->IsActiveInHierarchy();
    }

    /// The deployment's start button takes a click, or there is none to click.
    static bool TheStartButtonIsLitOrGone() {
        const Ref<engine::SceneObject> start = Widget("UIPanelBattle", "Start");
        if (!start || !start->IsActiveInHierarchy()) return true;
        const Ref<engine::Button> button = start->GetComponent<engine::Button>();
        return !button || (button->Enabled() && button->Interactable());
    }

    /// Where the tile of a unit place is seen on the screen: its middle, or else the first of its sides that no
    /// other place's figure hides, as a player would click it. While a giant's scene stands in for the board, the
    /// tile is that scene's. None while it is not drawn, or is hidden whole.
    static std::optional<ScreenSpot> TileSpot(int32_t side, int32_t index) {
        const auto field = BattleDataManager::Ins()->BattleFullField();
        BattlePosPointer at(side, index);
        const auto entity = field ? field->GetFanbanEntity(at) : nullptr;
        Ref<SceneObject> tile = entity ? entity->EntityGo() : nullptr;
        if (!tile || !tile->IsActiveInHierarchy()) {
            const Ref<engine::Transform> boss =
                QVClient::Battle::BattleSceneManager::Ins()->GetFanbanSceneNode(at, true);
            if (boss && boss->GetSceneObject()->IsActiveInHierarchy()) tile = boss->GetSceneObject();
        }
        if (!tile) return std::nullopt;
        for (const engine::Vec3 within : {engine::Vec3{0.5f, 1, 0.5f}, engine::Vec3{0.15f, 1, 0.5f},
                                          engine::Vec3{0.85f, 1, 0.5f}, engine::Vec3{0.5f, 1, 0.9f}}) {
            const std::optional<ScreenSpot> spot = ScreenSpot::Drawn(tile, within);
            if (spot && !HiddenByAFigure(spot->position, side, index)) return spot;
        }
        return std::nullopt;
    }

    /// Whether the point of the screen lies within what the figure of another place than this one covers, or a
    /// hero's: a click there reaches that figure first.
    static bool HiddenByAFigure(engine::Vec2 point, int32_t side, int32_t index) {
        std::vector<Ref<QVClient::Battle::Entity>> figures;
        for (const int32_t otherSide : {kOwnSide, kEnemySide}) {
            for (int32_t other = 0; other < kSlots; ++other) {
                Ref<QVClient::Battle::Entity> entity;
                if ((otherSide == side && other == index) || !UnitAt(otherSide, other, &entity)) continue;
                figures.push_back(entity);
            }
            if (const auto hero = QVClient::Battle::EntityManager::Ins()->GetHeroEntity(otherSide))
                figures.push_back(hero);
        }
        for (const Ref<QVClient::Battle::Entity>& entity : figures) {
            if (!entity->EntityGo()) continue;
            std::optional<engine::Rect> covered;
            for (const float x : {0.f, 1.f}) {
                for (const float y : {0.f, 1.f}) {
                    for (const float z : {0.f, 1.f}) {
                        const auto corner = ScreenSpot::Drawn(entity->EntityGo(), {x, y, z});
                        if (!corner) continue;
                        const engine::Rect dot(corner->position, engine::Vec2::Zero());
                        covered = covered ? engine::Rect::FromMinMax(engine::Vec2::Min(covered->Min(), dot.Min()),
                                                                     engine::Vec2::Max(covered->Max(), dot.Max()))
                                          : dot;
                    }
                }
            }
            if (covered && covered->Contains(point)) return true;
        }
        return false;
    }

    /// Where the figure that stands on a place is seen on the screen, its middle unless `height` says how far up it;
    /// none while no figure is drawn there.
    static std::optional<ScreenSpot> FigureSpot(int32_t side, int32_t index, float height = 0.5f) {
        Ref<QVClient::Battle::Entity> entity;
        UnitAt(side, index, &entity);
        return entity ? ScreenSpot::Drawn(entity->EntityGo(), {0.5f, height, 0.5f}) : std::nullopt;
    }

    /// One stroke of the mouse, as a player drags: pressed on the card where the hand shows it, slid to the tile of
    /// the place where the board shows it, and let go there.
    void DragToTheBoard(int32_t uid, int32_t slotIndex) {
        const std::optional<ScreenSpot> tile = TileSpot(kOwnSide, slotIndex);
        ASSERT_TRUE(tile) << "the board shows no tile " << slotIndex;
        ASSERT_NO_FATAL_FAILURE(DragTo(uid, *tile));
    }

    /// The same stroke, let go at that point of the screen. With `liftFirst` it first draws the card straight up out
    /// of the hand, as a player does to reach a point further aside than above the card: a stroke that starts
    /// sideways browses the hand instead.
    void DragTo(int32_t uid, ScreenSpot spot, bool liftFirst = false) {
        Ref<ZR::HandCard> card;
        for (const Ref<ZR::HandCard>& each : SceneObject::FindComponents<ZR::HandCard>()) {
            if (each->BattleSide == kOwnSide && each->GetCard() && each->GetCard()->CardUID == uid) card = each;
        }
        ASSERT_TRUE(card) << "the hand shows no card " << uid;
        PointerDriver mouse = Mouse();
        const ScreenSpot from(card->GetSceneObject());
        mouse.Press(from);
        if (liftFirst) mouse.SlideTo(engine::Vec2(from.position.x, spot.position.y), 10);
        mouse.SlideTo(spot, 20);
        mouse.Release();
        StepSeconds(1);
    }

    /// Steps with `step` (a plain frame unless given) until the condition holds, at most that many frames.
    [[nodiscard]] testing::AssertionResult StepWithUntil(const std::function<void()>& step,
                                                         const std::function<bool()>& condition, int maxFrames) {
        if (!step) return StepUntil(condition, maxFrames);
        for (int frames = 0; !condition(); ++frames) {
            if (frames == maxFrames) return testing::AssertionFailure() << "Still false after " << frames << " frames";
            step();
        }
        return testing::AssertionSuccess();
    }

    /// From the home screen to the battle's result. At each deployment `deploy` acts for the player, and ends the
    /// deployment itself, by the start button or automatic fight, or leaves it to the start button by answering
    /// false. `step` steps the frames of the fights.
    void PlayToTheEnd(const std::function<bool(int32_t round)>& deploy, const std::function<void()>& step = {}) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(PlayFromTheSwap(deploy, step));
    }

    /// The same for a battle that something else has begun, from its swap of the opening hand.
    void PlayFromTheSwap(const std::function<bool(int32_t round)>& deploy, const std::function<void()>& step = {}) {
        ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
        for (int32_t round = 1;; ++round) {
            ASSERT_LE(round, kMostRounds);
            SCOPED_TRACE(engine::Format("round {0}", round));
            ASSERT_TRUE(StepWithUntil(
                step, [round] { return (InDeployment() && Round() == round) || Open("UIPanelBattleResult"); }, 6000))
                << Standing();
            if (Open("UIPanelBattleResult")) break;
            bool ended = false;
            ASSERT_NO_FATAL_FAILURE(ended = deploy(round));
            if (!ended) ASSERT_NO_FATAL_FAILURE(PressStart());
            ASSERT_TRUE(StepWithUntil(step, [] { return !InDeployment(); }, 3000)) << Standing();
        }
        StepSeconds(1);
    }

    /// The record of the battle that ended last.
    static Ref<Protocol::BattleRecord> LastRecord() {
        const auto recorded = QVClient::Battle::BattleRecordManager::Ins()->currentRecording;
        return recorded ? recorded->Data : nullptr;
    }

    /// From the swap of the opening hand, which is kept, the server fights for the player until the result is shown.
    /// Played faster, as a player who has seen it before would, when `faster`; `eachFrame` looks at every frame of the
    /// fight.
    void FightOnAuto(bool faster = false, const std::function<void()>& eachFrame = nullptr) {
        ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand(6000));
        ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 6000)) << Standing();
        StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
        if (faster && !Lua<bool>("return UI.open.UIPanelBattle.fast == true"))
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Speed"));
        ASSERT_TRUE(StepUntil(
            [&] {
                if (eachFrame) eachFrame();
                return Open("UIPanelBattleResult");
            },
            60000))
            << Standing();
        StepSeconds(1);
    }

    /// Whether a press on the middle of the object, as a player sees it, lands on it or on one of its children, and
    /// not on something drawn over it.
    static bool PressReaches(const Ref<SceneObject>& object) {
        const Ref<engine::UiEventSystem> events = engine::UiEventSystem::Current();
        if (!events) return false;
        auto pointer = engine::Make<engine::PointerEvent>();
        pointer->position = ScreenSpot(object).position;
        std::vector<engine::PointerHit> hits;
        events->RaycastAll(pointer, hits);
        if (hits.empty() || !hits.front().object) return false;
        for (Ref<engine::Transform> at = hits.front().object->GetTransform(); at; at = at->Parent()) {
            if (at->GetSceneObject() == object) return true;
        }
        return false;
    }

    /// Continues from the result to the home screen.
    void LeaveTheResult() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }
};

}  // namespace testing_support
