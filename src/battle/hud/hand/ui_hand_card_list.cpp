/*
 * Keeps one side's hand cards as widgets in two lists, fixed and free, and computes the place and
 * tilt of a fixed slot from the number of cards. Hand events reach the handlers near the end;
 * adding, removing or moving a card then lays the children out again through
 * refreshOneUIHandCardListItem, which stores the targets on the item and lets the widget fly
 * there. Two pair lists lead from transform to item and from item to widget, and must change
 * together with the child lists. InitEvent has to run first, since the side it stores names the
 * event scope and picks the player and the hero-skill root.
 */
#include "battle/hud/hand/ui_hand_card_list.h"

#include <algorithm>

#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/hand/ui_hand_card_list_item.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/os/screen.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/canvas/canvas.h"
#include "events/qv_scope.h"
#include "lua/qv_lua_manager.h"
#include "tables/rows/skills.h"
#include "ui/qv_ui_manager.h"

namespace QVClient {
namespace {

/// The tilt in degrees at a curve value of 1.
constexpr float TILT_DEGREES = 10;
/// The tag of a fan's refit to the window's shape, followed by its side: a later one replaces one not yet run.
constexpr const char* REFIT_TAG = "HandFanRefit-";

// Walks the pairs from the front and returns the first match's value by copy, or null when the key
// is absent, so Value has to be constructible from nullptr.
template <class Key, class Value>
Value Lookup(const std::vector<std::pair<Key, Value>>& map, const Key& key) {
    for (const auto& [k, v] : map) {
        if (k == key) return v;
    }
    return nullptr;
}

// Drops the pairs with this key and keeps the rest in order, which the join order of
// mDictGo2HandCard rests on. The key is held by reference while pairs shift, so it must not refer
// into the same list.
template <class Key, class Value>
void Erase(std::vector<std::pair<Key, Value>>& map, const Key& key) {
    std::erase_if(map, [&](const auto& entry) { return entry.first == key; });
}

// As with Erase, `item` must not be an element of `list` itself: std::erase still compares against
// it after elements have moved.
template <class T>
void EraseItem(std::vector<T>& list, const T& item) {
    std::erase(list, item);
}

}  // namespace

const UIHandCardList::HandCardIndex UIHandCardList::HandCardIndex::INVALID_INDEX{
    Battle::GlobalDataDefine::INVALID_INDEX, false, Battle::GlobalDataDefine::BATTLE_CAMP_INVALID};

UIHandCardList::HandCardIndex::HandCardIndex(int32_t index, bool isFree, int32_t side)
    : IsFree(isFree), Index(index), BattleSide(side) {}

// Changes the place alone. Side and kind stay as they were set on joining, so a new layout can
// renumber a card without touching them.
void UIHandCardList::HandCardIndex::SetIndex(int32_t i) {
    Index = i;
}

// Ignores side and kind: fixed child 2 and free child 2 match here, while IsEqual tells them
// apart.
bool UIHandCardList::HandCardIndex::IsIndexEqualTo(const HandCardIndex& other) const {
    return Index == other.Index;
}

bool UIHandCardList::HandCardIndex::IsEqual(const HandCardIndex& other) const {
    return Index == other.Index && BattleSide == other.BattleSide && IsFree == other.IsFree;
}

// Looks at Index alone. A place past the end of the fan still counts as valid; the lookup in
// GetHandCard is what finds no widget for it.
bool UIHandCardList::HandCardIndex::IsValid() const {
    return Index != INVALID_INDEX.Index;
}

std::string UIHandCardList::HandCardIndex::ToString() const {
    return Format("HandCardIndex : {0} IsFree: {1}", Index, IsFree);
}

// May be called again, also for another side: the old scope's listeners are cleared before the new
// side is stored and its scope created. Without a scope it returns early and the window's resize
// is not followed either.
void UIHandCardList::InitEvent(int32_t side) {
    if (handCardEvent) handCardEvent->Clear(false);
    mBattleSide = side;
    handCardEvent = Scope::QVScope::Create(Format("globe.battle.UI.HandCard-{0}", side));
    if (!handCardEvent) return;
    handCardEvent->Listen<BattleEventHandCardRemove>(Bind(this, &UIHandCardList::OnHandCardListRemove));
    handCardEvent->Listen<BattleEventHandCardAdd>(Bind(this, &UIHandCardList::OnHandCardListAdd));
    handCardEvent->Listen<BattleEventHandCardRemoveLastCard>(Bind(this, &UIHandCardList::OnHandCardListRemoveLastCard));
    handCardEvent->Listen<BattleEventHandCardRefreshGoList>(Bind(this, &UIHandCardList::OnHandCardRefreshGoList));
    handCardEvent->Listen<BattleEventHandCardListRefreshByData>(
        Bind(this, &UIHandCardList::OnHandCardListRefreshByData));
    handCardEvent->Listen<BattleEventHandCardHeroCardClear>(Bind(this, &UIHandCardList::OnHeroCardClear));
    handCardEvent->Listen<BattleEventHandCardClear>(Bind(this, &UIHandCardList::OnClear));
    // Removed before it is added, so that a second InitEvent does not leave the handler registered
    // twice.
    engine::Screen::OnResized() -= Bind(this, &UIHandCardList::RefitToTheScreen);
    engine::Screen::OnResized() += Bind(this, &UIHandCardList::RefitToTheScreen);
}

// Registers the widget in one child list and both pair lists, then lays out that list. The
// registration has to come first: the layout counts the list to centre the fan and finds the
// widget through mDictGo2HandCard. A null widget, or one whose transform is already in the fan, is
// ignored, so a repeated add neither duplicates the card nor changes its data.
void UIHandCardList::addChildWithDataRefresh(Ref<ZR::HandCard> handCard, Ref<Battle::ZRCard> card,
                                             Ref<Battle::BattlePlayerData> player, bool isFreeChild,
                                             bool playlastChildMove) {
    if (!handCard) return;
    const Ref<Transform> trans = handCard->GetTransform();
    if (Lookup(mDictTrans2Go, trans)) return;
    const Ref<UIHandCardListItem> item = handCard->GetSceneObject()->GetOrAddComponent<UIHandCardListItem>();
    handCard->RegisterDelegate();
    handCard->Sel(std::move(card), std::move(player));
    if (isFreeChild) {
        // The count before the push is the new child's own place: with two free children already
        // there, the third gets index 2.
        item->HandCardIndex = HandCardIndex(FreeChildCnt(), true, mBattleSide);
        trans->SetLocalScale(Vec3(1, 1, 1));
        trans->SetLocalPosition(Vec3(0, 0, 0));
        trans->SetLocalRotation(Quat::Identity());
        mListFreeChildrenGo.push_back(item);
        mDictTrans2Go.emplace_back(trans, item);
        mDictGo2HandCard.emplace_back(item, handCard);
        // The new child is the last one, so false gives it its targets without a flight.
        // `playlastChildMove` has no effect on free children.
        MoveAndRefreshFreeChildren(false);
        return;
    }
    item->HandCardIndex = HandCardIndex(ChildCount(), false, mBattleSide);
    trans->SetParent(childRoot, true);
    // Set after the change of parent, because a local scale is relative to the parent.
    trans->SetLocalScale(normalScale);
    mListFixedChildrenGo.push_back(item);
    mDictTrans2Go.emplace_back(trans, item);
    mDictGo2HandCard.emplace_back(item, handCard);
    // The earlier cards fly to make room in either case; the flag decides only whether the new
    // card flies too.
    MoveAndRefreshFixedChildren(false, playlastChildMove);
}

// A null or unknown transform leaves the fan as it is. Otherwise the pair lists and the child list
// let go of the item before the layout runs, so the remaining cards close the gap: of cards 0 to
// 4, removing card 1 gives the old cards 2 to 4 the indices 1 to 3.
void UIHandCardList::RemoveChild(Ref<Transform> trans) {
    const Ref<UIHandCardListItem> item = trans ? Lookup(mDictTrans2Go, trans) : nullptr;
    if (!item) return;
    // Handing the widget back removes its item, so the kind of child is read first.
    const bool isFree = item->IsFree();
    if (const Ref<ZR::HandCard> widget = Lookup(mDictGo2HandCard, item)) {
        widget->GetTransform()->SetParent(nullptr, true);
        Battle::BattleHUDManager::Ins()->ReturnHandCardCom(widget, false);
    }
    Erase(mDictTrans2Go, trans);
    Erase(mDictGo2HandCard, item);
    EraseItem(isFree ? mListFreeChildrenGo : mListFixedChildrenGo, item);
    // Laying out with `virtualLast` false also closes a slot that was being held open for an
    // arriving card.
    MoveAndRefreshFixedChildren(false, true);
    MoveAndRefreshFreeChildren(true);
}

// Only the order in mListFixedChildrenGo changes; the pair lists do not depend on the slot and
// stay untouched.
void UIHandCardList::MoveChildTo(Ref<Transform> trans, int32_t index) {
    const Ref<UIHandCardListItem> item = trans ? Lookup(mDictTrans2Go, trans) : nullptr;
    const auto found = std::find(mListFixedChildrenGo.begin(), mListFixedChildrenGo.end(), item);
    if (!item || found == mListFixedChildrenGo.end()) return;
    mListFixedChildrenGo.erase(found);
    // Clamped after the erase, when the list is one shorter, so `index` means the final slot. With
    // five cards, 9 becomes 4, which is the end of the remaining four, and -2 becomes 0.
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), mListFixedChildrenGo.size());
    mListFixedChildrenGo.insert(mListFixedChildrenGo.begin() + static_cast<std::ptrdiff_t>(at), item);
    MoveAndRefreshFixedChildren(false, true);
}

void UIHandCardList::RemoveLastChild() {
    if (const Ref<UIHandCardListItem> last = GetLastHandCardItem(false)) RemoveChild(last->GetTransform());
}

// Empties the whole fan, fixed and free, without a layout, as no child is left to place.
void UIHandCardList::Clear() {
    // Walked over a copy: a widget's return may reach back into this fan.
    const auto children = std::move(mDictGo2HandCard);
    // A moved-from vector has no guaranteed content, hence the explicit clear. All four lists are
    // empty before the first widget goes back, so a RemoveChild reached from inside a return finds
    // no item and does nothing.
    mDictGo2HandCard.clear();
    mDictTrans2Go.clear();
    mListFixedChildrenGo.clear();
    mListFreeChildrenGo.clear();
    for (const auto& [item, widget] : children) {
        if (widget) Battle::BattleHUDManager::Ins()->ReturnHandCardCom(widget, false);
    }
}

// Gives each fixed child the index, name and targets of its place in the list. The value of
// `virtualLast` is remembered so that a later refit to the window computes the same slots, open
// one included.
void UIHandCardList::MoveAndRefreshFixedChildren(bool virtualLast, bool playLast) {
    laidOutWithOneMore = virtualLast;
    const int32_t count = ChildCount();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<UIHandCardListItem> child = mListFixedChildrenGo[static_cast<size_t>(i)];
        const Ref<Transform> trans = child->GetTransform();
        // Each card but the last flies regardless of `playLast`; a card's present scale is kept as
        // its target scale.
        refreshOneUIHandCardListItem(child, getTargetWorldPos(i, virtualLast), GetTargetRotation(i, virtualLast),
                                     trans->LocalScale(), i, i < count - 1 || playLast);
        // Later cards draw over earlier ones.
        trans->SetAsLastSibling();
        child->GetSceneObject()->SetName(std::to_string(i));
    }
}

// All free children share one target, the hero-skill root, upright and at scale 1. As with the
// fixed ones, `playLast` matters for the last child only.
void UIHandCardList::MoveAndRefreshFreeChildren(bool playLast) {
    const int32_t count = FreeChildCnt();
    const Ref<Transform> root = Battle::GoCacheMgr::Ins()->GetHeroSkillHandCardRootTrans(mBattleSide);
    for (int32_t i = 0; i < count; ++i) {
        const Ref<UIHandCardListItem> child = mListFreeChildrenGo[static_cast<size_t>(i)];
        // Without a cached root a hero-skill card stays where it is.
        const Vec3 target = root ? root->Position() : child->GetTransform()->Position();
        refreshOneUIHandCardListItem(child, target, Vec3(0, 0, 0), Vec3(1, 1, 1), i, i < count - 1 || playLast);
        child->GetSceneObject()->SetName(std::to_string(i));
    }
}

// Matches widgets to data slot by slot instead of building the fan anew. With 2 shown and 4 held,
// slots 0 and 1 get new data and two widgets are created and added; with 5 shown and 3 held, slots
// 0 to 2 get new data and two widgets are removed. Outside a battle it does nothing.
void UIHandCardList::RefreshSceneNodeByData(bool isRefreshHeroSkill) {
    const Ref<Battle::BattlePlayerData> player = mPlayer();
    if (!player) return;
    // Taken once before the loop: adding cards raises ChildCount, and the tests against `shown`
    // must keep telling old widgets from new ones.
    const int32_t shown = ChildCount();
    const int32_t count = player->GetHandCardCount();
    // A count of -1 becomes 0 and 70 becomes 64; both are logged below, because the clamped value
    // differs.
    const int32_t held = std::clamp(count, 0, MOST_SHOWN_HAND_CARDS);
    if (held != count) {
        QVLog::Error("Side {0} holds {1} hand cards; {2} are shown", mBattleSide, count, held);
    }
    const Ref<engine::Canvas> canvas = QVUIManager::Ins()->CanvasRoot2D();
    const Ref<Transform> origin = canvas ? canvas->GetTransform() : nullptr;
    for (int32_t k = 0; k < std::max(shown, held); ++k) {
        Ref<ZR::HandCard> widget;
        if (k < shown) {
            widget = GetHandCard(HandCardIndex(k, false, mBattleSide));
            if (widget && !widget->GetSceneObject()->IsActive()) widget->GetSceneObject()->SetActive(true);
        } else {
            widget = ZR::HandCard::CreateHandCard(origin, Battle::BattleDataManager::IsPlayerSide(mBattleSide), false);
        }
        if (!widget) continue;
        if (k < held) {
            const Ref<Battle::ZRCard> card = player->GetHandCardByIndex(k);
            if (k < shown)
                widget->Sel(card, player);
            else
                addChildWithDataRefresh(widget, card, player, false, true);
        } else {
            // Only collected here. Removing at once would renumber the later children, and
            // GetHandCard(k) would then skip cards.
            mListRefreshTemp.push_back(widget);
        }
    }
    for (const Ref<ZR::HandCard>& widget : mListRefreshTemp) RemoveChild(widget->GetTransform());
    mListRefreshTemp.clear();
    if (isRefreshHeroSkill) RefreshFreeSceneNode();
}

// Creates the hero-skill card only when the cooldown is 0, no free child is present and the skill
// is of the Use type. It does not take an existing card away, so calling it again while one is
// shown changes nothing.
void UIHandCardList::RefreshFreeSceneNode() {
    const Ref<Battle::BattlePlayerData> player = mPlayer();
    if (!player || player->HeroSkillColdDown != 0 || FreeChildCnt() > 0) return;
    const Ref<Table::HeroeUniqueSkillsDefine> skill = player->GetUniqueHeroSkill();
    if (!skill || skill->SkillType() != Table::SkillType::Use) return;
    const Ref<Battle::ZRCard> card = Battle::ZRCard::CreateCardByTypeId(skill->CardID());
    QVLuaManager::FireEventToLuaInt("SetHeroSkillCardVisible", mBattleSide);
    // The side is part of the tag, so one side's card creation does not compete with the other's.
    TimingMgr::RunBattleFiberSingleton(Battle::BattleUtils::CreateHeroSkillCard(mBattleSide, card, false, true),
                                       Format("create_card{0}", mBattleSide), engine::TagRule::Abort);
}

// The index's own BattleSide is not compared with this fan's; the caller picks the fan. An
// out-of-range place is logged and gives null.
Ref<ZR::HandCard> UIHandCardList::GetHandCard(HandCardIndex index) const {
    const Ref<UIHandCardListItem> item = index.IsFree ? getFreeChild(index.Index) : getFixedChild(index.Index);
    const Ref<ZR::HandCard> widget = item ? Lookup(mDictGo2HandCard, item) : nullptr;
    if (!widget) QVLog::Error("GetHandCardFailed!!! Index : {0}", index.ToString());
    return widget;
}

Ref<ZR::HandCard> UIHandCardList::GetHandCardByTrans(Ref<Transform> child) const {
    const Ref<UIHandCardListItem> item = child ? Lookup(mDictTrans2Go, child) : nullptr;
    return item ? Lookup(mDictGo2HandCard, item) : nullptr;
}

// Searches fixed and free cards alike, in join order, and gives null without logging when no
// widget carries the id.
Ref<ZR::HandCard> UIHandCardList::GetHandCardBySID(int32_t sid) const {
    for (const auto& [item, widget] : mDictGo2HandCard) {
        if (widget && widget->sid() == sid) return widget;
    }
    return nullptr;
}

// Join order can differ from hand order once MoveChildTo has been used; for hand order, walk
// getFixedChild from 0 to ChildCount() - 1.
std::vector<Ref<ZR::HandCard>> UIHandCardList::GetHandCardList() const {
    std::vector<Ref<ZR::HandCard>> cards;
    cards.reserve(mDictGo2HandCard.size());
    for (const auto& [item, card] : mDictGo2HandCard) cards.push_back(card);
    return cards;
}

// Looks at fixed children only, from the end. With `needActive` inactive cards are passed over, so
// the result need not be in the highest slot; it is null when none qualifies.
Ref<UIHandCardListItem> UIHandCardList::GetLastHandCardItem(bool needActive) const {
    for (auto it = mListFixedChildrenGo.rbegin(); it != mListFixedChildrenGo.rend(); ++it) {
        if (!needActive || (*it && (*it)->GetSceneObject()->IsActive())) return *it;
    }
    return nullptr;
}

Ref<ZR::HandCard> UIHandCardList::GetLastHandCard(bool needActive) const {
    const Ref<UIHandCardListItem> item = GetLastHandCardItem(needActive);
    return item ? Lookup(mDictGo2HandCard, item) : nullptr;
}

Ref<UIHandCardListItem> UIHandCardList::GetChild(Ref<Transform> trans) const {
    const Ref<UIHandCardListItem> item = trans ? Lookup(mDictTrans2Go, trans) : nullptr;
    if (!item) QVLog::Error("can not find child");
    return item;
}

Ref<UIHandCardListItem> UIHandCardList::getFixedChild(int32_t i) const {
    if (i < 0 || i >= static_cast<int32_t>(mListFixedChildrenGo.size())) return nullptr;
    return mListFixedChildrenGo[static_cast<size_t>(i)];
}

Ref<UIHandCardListItem> UIHandCardList::getFreeChild(int32_t i) const {
    if (i < 0 || i >= static_cast<int32_t>(mListFreeChildrenGo.size())) return nullptr;
    return mListFreeChildrenGo[static_cast<size_t>(i)];
}

// Returns the authored local scale as it is, without multiplying in the scale of any parent.
Vec3 UIHandCardList::GetNormalLossyScale() const {
    return normalScale;
}

Vec3 UIHandCardList::GetLastTargetLocalScale() const {
    return normalScale;
}

// With three cards, `virtualLast` asks for slot 3 of a fan centred for four, the same place slot
// 2's new neighbour gets once it has joined. Without it an empty fan would be asked for slot -1,
// so check ChildCount first.
Vec3 UIHandCardList::GetLastTargetWorldPos(bool virtualLast) const {
    return virtualLast ? getTargetWorldPos(ChildCount(), true) : getTargetWorldPos(ChildCount() - 1, false);
}

Vec3 UIHandCardList::GetLastRotation(bool virtualLast) const {
    return virtualLast ? GetTargetRotation(ChildCount(), true) : GetTargetRotation(ChildCount() - 1, false);
}

void UIHandCardList::SetBattleHandCardFullShow(Ref<Transform> child, bool fullShow) {
    if (const Ref<ZR::HandCard> widget = GetHandCardByTrans(std::move(child))) widget->SetBattleFullShow(fullShow);
}

int32_t UIHandCardList::ChildCount() const {
    return static_cast<int32_t>(mListFixedChildrenGo.size());
}

int32_t UIHandCardList::FreeChildCnt() const {
    return static_cast<int32_t>(mListFreeChildrenGo.size());
}

// Null outside the battle phase, which callers have to check before reading any hand data.
Ref<Battle::BattlePlayerData> UIHandCardList::mPlayer() const {
    // Asking outside a battle would start a battle's data.
    const Ref<Battle::BattleDataManager> battle = Battle::BattleDataManager::Ins();
    return battle->IfInBattlePhaseNow() ? battle->GetBattlePlayerDataByCamp(mBattleSide) : nullptr;
}

// The tag includes the side, so each side's fan has its own pending refit, and a burst of resize
// events leaves the latest one to run.
void UIHandCardList::RefitToTheScreen() {
    TimingMgr::RunProcedureFiberSingleton(RefitOnceLaidOut(), Format("{0}{1}", REFIT_TAG, mBattleSide),
                                          TagRule::Overwrite);
}

// The targets are world places, which a window of another shape moves; the cards themselves keep their places in
// the fan. Sibling order, names, indices and the lift are left as they are.
Routine UIHandCardList::RefitOnceLaidOut() {
    // The window's event can come before the canvases have their new layout, and world places read
    // then would still be the old ones.
    co_yield engine::Wait::EndOfFrame();
    const Ref<Transform> root = Battle::GoCacheMgr::Ins()->GetHeroSkillHandCardRootTrans(mBattleSide);
    const auto refit = [this](const Ref<UIHandCardListItem>& item, Vec3 target) {
        if (!item) return;
        // Only the stored target changes, so a resting card does not jump; it matters the next
        // time the card flies back.
        item->oriPos = target;
        const Ref<ZR::HandCard> widget = Lookup(mDictGo2HandCard, item);
        const Ref<engine::TweenSequence> flight = widget ? widget->FlyBackTween() : nullptr;
        if (!flight || !flight->IsActive() || flight->IsComplete()) return;
        // A running flight still heads for the old place, so it is ended and started again towards
        // the new target. Finished or inactive flights were filtered out above.
        flight->Kill();
        widget->PlayHandCardFlyBackTween();
    };
    // Walked over copies: a card's flight may end, and change the fan, while another is sent.
    const auto fixed = mListFixedChildrenGo;
    // Uses the remembered flag, so cards stay spread around an open slot if one was being kept.
    for (size_t i = 0; i < fixed.size(); ++i)
        refit(fixed[i], getTargetWorldPos(static_cast<int32_t>(i), laidOutWithOneMore));
    const auto free = mListFreeChildrenGo;
    for (const Ref<UIHandCardListItem>& item : free) {
        if (root) refit(item, root->Position());
    }
}

// Undoes both registrations of InitEvent, which are bound to this object and must not outlive it.
void UIHandCardList::OnDestroy() {
    engine::Screen::OnResized() -= Bind(this, &UIHandCardList::RefitToTheScreen);
    if (handCardEvent) handCardEvent->Clear(false);
    handCardEvent = nullptr;
}

void UIHandCardList::OnHandCardListRemove(BattleEventHandCardRemove& evt) {
    if (evt.side == mBattleSide) RemoveChild(evt.trans);
}

// The new card gets its targets but does not fly, as the last argument is false; its neighbours do
// move.
void UIHandCardList::OnHandCardListAdd(BattleEventHandCardAdd& evt) {
    if (evt.side == mBattleSide) addChildWithDataRefresh(evt.handCardObj, evt.card, evt.player, evt.isFreeChild, false);
}

void UIHandCardList::OnHandCardListRemoveLastCard(BattleEventHandCardRemoveLastCard& evt) {
    if (evt.side == mBattleSide) RemoveLastChild();
}

// With `virtualAdd` the cards move apart before the new one joins. The later add lays out the same
// slots: three cards plus one open slot and four real cards both leave 5 spare places, so nothing
// shifts a second time.
void UIHandCardList::OnHandCardRefreshGoList(BattleEventHandCardRefreshGoList& evt) {
    if (evt.side != mBattleSide) return;
    MoveAndRefreshFixedChildren(evt.virtualAdd, true);
    MoveAndRefreshFreeChildren(true);
}

void UIHandCardList::OnHandCardListRefreshByData(BattleEventHandCardListRefreshByData& evt) {
    if (evt.BattleSide == mBattleSide) RefreshSceneNodeByData(evt.isRefreshHeroSkill);
}

void UIHandCardList::OnHeroCardClear(BattleEventHandCardHeroCardClear& evt) {
    (void)evt;
    // The hero-skill cards are forgotten where they are, neither handed back nor moved.
    for (const Ref<UIHandCardListItem>& item : mListFreeChildrenGo) {
        Erase(mDictGo2HandCard, item);
        // This list is keyed by transform, so the entry is found by its value, the item.
        std::erase_if(mDictTrans2Go, [&](const auto& entry) { return entry.second == item; });
    }
    mListFreeChildrenGo.clear();
}

void UIHandCardList::OnClear(BattleEventHandCardClear& evt) {
    (void)evt;
    Clear();
}

// The targets and index are stored on the item before the widget is asked to set up its tweens and
// fly, so that they are already in place. An item without a widget keeps the new targets but
// nothing moves.
void UIHandCardList::refreshOneUIHandCardListItem(Ref<UIHandCardListItem> uiChild, Vec3 targetPos,
                                                  Vec3 targetLocalRotEuler, Vec3 targetLocalScale, int32_t Index,
                                                  bool playTween) {
    uiChild->oriPos = targetPos;
    uiChild->oriLocalRotation = targetLocalRotEuler;
    uiChild->oriScale = targetLocalScale;
    uiChild->HandCardIndex.SetIndex(Index);
    const Ref<ZR::HandCard> widget = Lookup(mDictGo2HandCard, uiChild);
    if (!widget) return;
    widget->InitAllTweens();
    if (playTween) widget->PlayHandCardFlyBackTween();
}

float UIHandCardList::slotCurveTime(int32_t index, bool virtualLast, float& x) const {
    const int32_t spare = MAX_CHILDREN_COUNT - (virtualLast ? 1 : 0) - ChildCount();
    const float u = static_cast<float>(spare) * 0.5f + static_cast<float>(index) - 0.5f;
    x = cardWidth * u * 0.5f;
    // A fan without its authored width reads its curves at their start.
    return maxDis != 0 ? x / (2 * maxDis) : 0;
}

// `x` is measured from the fan's left edge, so maxDis is subtracted to get a local place: times 0
// and 1 stand for -maxDis and +maxDis. The height is the curve's value times topDis. The result is
// a world place and goes stale when the fan's transform moves.
Vec3 UIHandCardList::getTargetWorldPos(int32_t index, bool virtualLast) const {
    float x = 0;
    const float t = slotCurveTime(index, virtualLast, x);
    return GetTransform()->LocalToWorldPoint(Vec3(x - maxDis, posCurve.Evaluate(t) * topDis, 0));
}

// Reads the tilt at the same curve time as the height, so the two stay matched. A curve value of
// -0.5 gives -5 degrees about z.
Vec3 UIHandCardList::GetTargetRotation(int32_t index, bool virtualLast) const {
    float x = 0;
    const float t = slotCurveTime(index, virtualLast, x);
    return Vec3(0, 0, rotationCurve.Evaluate(t) * TILT_DEGREES);
}

}  // namespace QVClient
