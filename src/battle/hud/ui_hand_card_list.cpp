/*
 * Keeps a player's hand as two separately numbered lists, fixed and free children, plus a map from
 * list items to their cards. A HandCardIndex names a place in the hand by number, kind and side.
 * The bounds-checked getters, the counts and GetHandCardList read the lists and the map directly.
 * The event handlers and the methods that add, move or remove children invoke BATTLE_UNBUILT and
 * change none of this state themselves.
 */
#include "battle/hud/ui_hand_card_list.h"

#include "battle/hud/hand_card_events.h"
#include "battle/hud/ui_hand_card_list_item.h"
#include "battle/model/unbuilt.h"
#include "events/qv_scope.h"

namespace QVClient {

// The shared marker for no card. IsValid compares with its Index alone, so the flag and side given
// here do not affect validity.
const UIHandCardList::HandCardIndex UIHandCardList::HandCardIndex::INVALID_INDEX{
    Battle::GlobalDataDefine::INVALID_INDEX, false, Battle::GlobalDataDefine::BATTLE_CAMP_INVALID};

UIHandCardList::HandCardIndex::HandCardIndex(int32_t index, bool isFree, int32_t side)
    : IsFree(isFree), Index(index), BattleSide(side) {}

void UIHandCardList::HandCardIndex::SetIndex(int32_t i) {
    Index = i;
}

// Compares the number only: fixed card 2 and free card 2 are equal here, although they are
// different places in the hand. Use IsEqual where the kind or the side matters.
bool UIHandCardList::HandCardIndex::IsIndexEqualTo(const HandCardIndex& other) const {
    return Index == other.Index;
}

bool UIHandCardList::HandCardIndex::IsEqual(const HandCardIndex& other) const {
    return Index == other.Index && BattleSide == other.BattleSide && IsFree == other.IsFree;
}

// Says only that the index is not the marker. A number past the end of the list also passes, so
// the bounds are left to getFixedChild and getFreeChild.
bool UIHandCardList::HandCardIndex::IsValid() const {
    return Index != INVALID_INDEX.Index;
}

// The side is not printed, so equal places on two sides give the same text.
std::string UIHandCardList::HandCardIndex::ToString() const {
    return Format("HandCardIndex : {0} IsFree: {1}", Index, IsFree);
}

void UIHandCardList::InitEvent(int32_t side) {
    BATTLE_UNBUILT();
    (void)side;
}

void UIHandCardList::addChildWithDataRefresh(Ref<ZR::HandCard> handCard, Ref<Battle::ZRCard> card,
                                             Ref<Battle::BattlePlayerData> player, bool isFreeChild,
                                             bool playlastChildMove) {
    BATTLE_UNBUILT();
    (void)handCard, (void)card, (void)player, (void)isFreeChild, (void)playlastChildMove;
}

void UIHandCardList::RemoveChild(Ref<Transform> trans) {
    BATTLE_UNBUILT();
    (void)trans;
}

void UIHandCardList::RemoveLastChild() {
    BATTLE_UNBUILT();
}

void UIHandCardList::Clear() {
    BATTLE_UNBUILT();
}

void UIHandCardList::MoveAndRefreshFixedChildren(bool virtualLast, bool playLast) {
    BATTLE_UNBUILT();
    (void)virtualLast, (void)playLast;
}

void UIHandCardList::MoveAndRefreshFreeChildren(bool playLast) {
    BATTLE_UNBUILT();
    (void)playLast;
}

void UIHandCardList::RefreshSceneNodeByData(bool isRefreshHeroSkill) {
    BATTLE_UNBUILT();
    (void)isRefreshHeroSkill;
}

void UIHandCardList::RefreshFreeSceneNode() {
    BATTLE_UNBUILT();
}

Ref<ZR::HandCard> UIHandCardList::GetHandCard(HandCardIndex index) const {
    BATTLE_UNBUILT();
    (void)index;
    return nullptr;
}

Ref<ZR::HandCard> UIHandCardList::GetHandCardByTrans(Ref<Transform> child) const {
    BATTLE_UNBUILT();
    (void)child;
    return nullptr;
}

Ref<ZR::HandCard> UIHandCardList::GetHandCardBySID(int32_t sid) const {
    BATTLE_UNBUILT();
    (void)sid;
    return nullptr;
}

// Builds a new vector on each call, so a caller may reorder or trim it without disturbing the
// hand, though the cards themselves are shared. The order is that of the map's iteration and need
// not match the order of the children.
std::vector<Ref<ZR::HandCard>> UIHandCardList::GetHandCardList() const {
    std::vector<Ref<ZR::HandCard>> cards;
    cards.reserve(mDictGo2HandCard.size());
    for (const auto& [item, card] : mDictGo2HandCard) cards.push_back(card);
    return cards;
}

Ref<UIHandCardListItem> UIHandCardList::GetLastHandCardItem(bool needActive) const {
    BATTLE_UNBUILT();
    (void)needActive;
    return nullptr;
}

Ref<ZR::HandCard> UIHandCardList::GetLastHandCard(bool needActive) const {
    BATTLE_UNBUILT();
    (void)needActive;
    return nullptr;
}

Ref<UIHandCardListItem> UIHandCardList::GetChild(Ref<Transform> trans) const {
    BATTLE_UNBUILT();
    (void)trans;
    return nullptr;
}

// With 3 fixed children, 0 to 2 return an item, while -1 and 3 return null. The size is cast to
// signed so that the comparison stays between signed numbers.
Ref<UIHandCardListItem> UIHandCardList::getFixedChild(int32_t i) const {
    if (i < 0 || i >= static_cast<int32_t>(mListFixedChildrenGo.size())) return nullptr;
    // The index is known to be non-negative here, so the cast cannot wrap to a huge value.
    return mListFixedChildrenGo[static_cast<size_t>(i)];
}

// The free list counts from 0 on its own, so the same number can name a different item in
// getFixedChild.
Ref<UIHandCardListItem> UIHandCardList::getFreeChild(int32_t i) const {
    if (i < 0 || i >= static_cast<int32_t>(mListFreeChildrenGo.size())) return nullptr;
    return mListFreeChildrenGo[static_cast<size_t>(i)];
}

// Returns the same field as GetLastTargetLocalScale, so changing normalScale changes both answers.
Vec3 UIHandCardList::GetNormalLossyScale() const {
    return normalScale;
}

// The scale does not depend on which card is last, nor on whether there is one.
Vec3 UIHandCardList::GetLastTargetLocalScale() const {
    return normalScale;
}

Vec3 UIHandCardList::GetLastTargetWorldPos(bool virtualLast) const {
    BATTLE_UNBUILT();
    (void)virtualLast;
    return {};
}

Vec3 UIHandCardList::GetLastRotation(bool virtualLast) const {
    BATTLE_UNBUILT();
    (void)virtualLast;
    return {};
}

void UIHandCardList::SetBattleHandCardFullShow(Ref<Transform> child, bool fullShow) {
    BATTLE_UNBUILT();
    (void)child, (void)fullShow;
}

// Counts the fixed children only. With 5 fixed and 2 free cards this gives 5 and FreeChildCnt
// gives 2; the whole hand is their sum.
int32_t UIHandCardList::ChildCount() const {
    return static_cast<int32_t>(mListFixedChildrenGo.size());
}

int32_t UIHandCardList::FreeChildCnt() const {
    return static_cast<int32_t>(mListFreeChildrenGo.size());
}

// Yields null after the macro, so the result needs a check before use.
Ref<Battle::BattlePlayerData> UIHandCardList::mPlayer() const {
    BATTLE_UNBUILT();
    return nullptr;
}

void UIHandCardList::OnDestroy() {
    BATTLE_UNBUILT();
}

void UIHandCardList::OnHandCardListRemove(BattleEventHandCardRemove& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

void UIHandCardList::OnHandCardListAdd(BattleEventHandCardAdd& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

void UIHandCardList::OnHandCardListRemoveLastCard(BattleEventHandCardRemoveLastCard& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

void UIHandCardList::OnHandCardRefreshGoList(BattleEventHandCardRefreshGoList& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

void UIHandCardList::OnHandCardListRefreshByData(BattleEventHandCardListRefreshByData& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

void UIHandCardList::OnHeroCardClear(BattleEventHandCardHeroCardClear& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

void UIHandCardList::OnClear(BattleEventHandCardClear& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

Vec3 UIHandCardList::getTargetWorldPos(int32_t index, bool virtualLast) const {
    BATTLE_UNBUILT();
    (void)index, (void)virtualLast;
    return {};
}

Vec3 UIHandCardList::GetTargetRotation(int32_t index, bool virtualLast) const {
    BATTLE_UNBUILT();
    (void)index, (void)virtualLast;
    return {};
}

}  // namespace QVClient
