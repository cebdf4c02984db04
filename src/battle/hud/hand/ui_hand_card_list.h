// One side's hand, shown as a fan: the fixed children lie in hand order, overlapping by half a card, at heights and
// tilts taken from two authored curves; the free children (the hero-skill cards) sit at the hero-skill root and are
// not laid out. The fan hears the hand events of its side and answers where its cards are and where the next goes.
//
//   Ref<UIHandCardList> fan = GoCacheMgr::GetHandCardList(1);
//   Vec3 landing = fan->GetLastTargetWorldPos(true);   // where a card about to be added will land

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/global_data_define.h"
#include "core/runtime/prelude.h"
#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace QVClient::Battle {
class BattlePlayerData;
class ZRCard;
}  // namespace QVClient::Battle

namespace QVClient::Scope {
class QVScope;
}

namespace ZR {
class HandCard;
}

namespace QVClient {

class UIHandCardListItem;
struct BattleEventHandCardAdd;
struct BattleEventHandCardClear;
struct BattleEventHandCardHeroCardClear;
struct BattleEventHandCardListRefreshByData;
struct BattleEventHandCardRefreshGoList;
struct BattleEventHandCardRemove;
struct BattleEventHandCardRemoveLastCard;

class UIHandCardList : public Component {
public:
    /// Names a card in a fan: its place among the fixed or the free children, and the fan's side.
    struct HandCardIndex {
        /// Names no card.
        static const HandCardIndex INVALID_INDEX;

        HandCardIndex() = default;
        HandCardIndex(int32_t index, bool isFree, int32_t side);

        void SetIndex(int32_t i);
        bool IsIndexEqualTo(const HandCardIndex& other) const;
        /// The same place, side and kind of child.
        bool IsEqual(const HandCardIndex& other) const;
        bool IsValid() const;
        std::string ToString() const;

        bool IsFree = false;
        int32_t Index = Battle::GlobalDataDefine::INVALID_INDEX;
        int32_t BattleSide = Battle::GlobalDataDefine::BATTLE_CAMP_INVALID;
    };

    /// The number of slots that the layout is centred for.
    static constexpr int32_t MAX_CHILDREN_COUNT = 9;
    /// Far more cards than any hand of the game holds. The opponent's hand is only a count from the server, and a card
    /// is made for each, in the fan and in the swap's deal: a count beyond this is shown only so far, rather than
    /// making cards without end.
    static constexpr int32_t MOST_SHOWN_HAND_CARDS = 64;

    /// Takes the fan's scope "globe.battle.UI.HandCard-" and the side, and listens there for the hand events.
    void InitEvent(int32_t side);

    /// Adds a widget as a fixed child or, with `isFreeChild`, as a free one.
    void addChildWithDataRefresh(Ref<ZR::HandCard> handCard, Ref<Battle::ZRCard> card,
                                 Ref<Battle::BattlePlayerData> player, bool isFreeChild, bool playlastChildMove);
    void RemoveChild(Ref<Transform> trans);
    void RemoveLastChild();
    /// Moves a card of the fan to another slot, the others making room, as when a card taken back from the board
    /// goes back to its place; an index past the end means the last slot. A card that is no fixed child is ignored.
    void MoveChildTo(Ref<Transform> trans, int32_t index);
    void Clear();
    /// Moves every fixed child to its slot; with `virtualLast` one slot more is left for a card about to arrive.
    void MoveAndRefreshFixedChildren(bool virtualLast, bool playLast);
    void MoveAndRefreshFreeChildren(bool playLast);
    /// Rebuilds the hand from the battle data; the hero-skill cards too when asked.
    void RefreshSceneNodeByData(bool isRefreshHeroSkill);
    void RefreshFreeSceneNode();

    /// The widget at the index, or null after logging.
    Ref<ZR::HandCard> GetHandCard(HandCardIndex index) const;
    Ref<ZR::HandCard> GetHandCardByTrans(Ref<Transform> child) const;
    Ref<ZR::HandCard> GetHandCardBySID(int32_t sid) const;
    /// A new list of every widget, fixed and free, in the order they joined.
    std::vector<Ref<ZR::HandCard>> GetHandCardList() const;
    Ref<UIHandCardListItem> GetLastHandCardItem(bool needActive) const;
    Ref<ZR::HandCard> GetLastHandCard(bool needActive) const;
    /// The item of a child transform, or null after logging.
    Ref<UIHandCardListItem> GetChild(Ref<Transform> trans) const;
    Ref<UIHandCardListItem> getFixedChild(int32_t i) const;
    Ref<UIHandCardListItem> getFreeChild(int32_t i) const;
    Vec3 GetNormalLossyScale() const;
    Vec3 GetLastTargetLocalScale() const;
    /// Where the last card lies or, with `virtualLast`, where a card about to be added will land.
    Vec3 GetLastTargetWorldPos(bool virtualLast) const;
    /// The Euler angles of that slot.
    Vec3 GetLastRotation(bool virtualLast) const;
    void SetBattleHandCardFullShow(Ref<Transform> child, bool fullShow);

    int32_t ChildCount() const;
    int32_t FreeChildCnt() const;
    Ref<Battle::BattlePlayerData> mPlayer() const;

    /// Once the canvases are laid out for a window of another shape, where each card goes back to follows its slot:
    /// a card at rest keeps its place, one let go after a drag or still flying lands in its slot of the new shape.
    void RefitToTheScreen();

    void OnDestroy() override;

    AUTHORED Vec3 normalScale;
    AUTHORED Ref<Transform> childRoot;
    AUTHORED engine::Curve posCurve;
    AUTHORED engine::Curve rotationCurve;
    AUTHORED float maxDis = 0;
    AUTHORED float topDis = 0;
    AUTHORED float cardWidth = 0;
    AUTHORED Ref<SceneObject> buffEffectObj1;
    AUTHORED Ref<SceneObject> buffEffectObj2;
    AUTHORED Ref<SceneObject> debuffEffectObj1;
    AUTHORED Ref<SceneObject> debuffEffectObj2;

    /// Fixed children in hand order: a child's place here is its slot.
    std::vector<Ref<UIHandCardListItem>> mListFixedChildrenGo;
    std::vector<Ref<UIHandCardListItem>> mListFreeChildrenGo;
    NO_SCRIPT std::vector<std::pair<Ref<Transform>, Ref<UIHandCardListItem>>> mDictTrans2Go;
    /// Kept in the order the children joined, which the queries walk.
    NO_SCRIPT std::vector<std::pair<Ref<UIHandCardListItem>, Ref<ZR::HandCard>>> mDictGo2HandCard;
    Ref<Scope::QVScope> handCardEvent;
    int32_t mBattleSide = 0;
    std::vector<Ref<ZR::HandCard>> mListRefreshTemp;

private:
    void OnHandCardListRemove(BattleEventHandCardRemove& evt);
    void OnHandCardListAdd(BattleEventHandCardAdd& evt);
    void OnHandCardListRemoveLastCard(BattleEventHandCardRemoveLastCard& evt);
    void OnHandCardRefreshGoList(BattleEventHandCardRefreshGoList& evt);
    void OnHandCardListRefreshByData(BattleEventHandCardListRefreshByData& evt);
    void OnHeroCardClear(BattleEventHandCardHeroCardClear& evt);
    void OnClear(BattleEventHandCardClear& evt);

    /// A slot's place in the fan; `virtualLast` counts one card more.
    Vec3 getTargetWorldPos(int32_t index, bool virtualLast) const;
    Vec3 GetTargetRotation(int32_t index, bool virtualLast) const;
    /// Sets a child's targets and index, and flies it there when `playTween`.
    void refreshOneUIHandCardListItem(Ref<UIHandCardListItem> uiChild, Vec3 targetPos, Vec3 targetLocalRotEuler,
                                      Vec3 targetLocalScale, int32_t Index, bool playTween);
    /// The slot's place along the curves, with its local x in `x`.
    float slotCurveTime(int32_t index, bool virtualLast, float& x) const;
    Routine RefitOnceLaidOut();

    /// Whether the fixed children were last laid out with a slot left for a card about to arrive.
    bool laidOutWithOneMore = false;
};

}  // namespace QVClient
