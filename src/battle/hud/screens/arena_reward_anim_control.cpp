/*
 * Runs the arena's reward chest: one director plays the chest's sequences, and a pool of reward
 * items is filled, hidden and later flown outwards. SetRewardData comes first, because it makes
 * the items and works out the circle points that serve as flight targets. An item then rests until
 * StartPlay arms it, after which OnUpdate moves it frame by frame until it has passed its target.
 * The chest methods all go through PlayAsset, and OnFixedUpdate watches the director to fall back
 * from the entry sequence to the idle loop. Items live until OnDestroy, so repeated calls reuse
 * them.
 */
#include "battle/hud/screens/arena_reward_anim_control.h"

#include <algorithm>

#include "assets/qv_asset_mgr.h"
#include "core/log/qv_log.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/clip_sequence.h"
#include "engine/sequence/director.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "player/zr_prize.h"
#include "tables/card.h"
#include "tables/rows/items.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/components/ui_item_event_listener.h"
#include "ui/windows/ui_resource_ctrl.h"
#include "ui/windows/ui_util.h"

namespace ZR {

using Framework::UIUtil;
using QVClient::QVLog;

namespace {

Ref<engine::Canvas> MainCanvas() {
    const Ref<Transform> root =
        QVClient::QVUIManager::Ins()->GetRootCanvas(QVClient::QVUIManager::E_UICanvasType::Noraml);
    return root ? root->GetSceneObject()->GetComponent<engine::Canvas>() : nullptr;
}

/// The direction in the screen's plane only.
Vec2 Flat(Vec3 v) {
    return Vec2(v.x, v.y);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------
// A reward item.

void ArenaRewardAnimItem::SetData(int32_t id, int32_t count) {
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    const Ref<Table::ItemDefine> row = tables ? tables->GetItemByID(id) : nullptr;
    // Without a row nothing below runs, so a reused item keeps the icon, count and tip of its
    // earlier reward.
    if (!row) return;
    if (ItemIcon && resctl) resctl->SetImage(ItemIcon, row->ItemIcon());
    if (GetCount) GetCount->SetText(std::to_string(count));
    if (!ItemIcon) return;
    // The listener is added on the first call and found again on later ones, so refilling an item
    // never stacks listeners on its icon.
    const Ref<UIItemEventListener> listener = ItemIcon->GetSceneObject()->GetOrAddComponent<UIItemEventListener>();
    listener->itemInfo = row;
    listener->count = count;
}

void ArenaRewardAnimItem::StartPlay(Vec3 relativeTargetPos, Vec3 refStartPos) {
    if (ShowEfx) ShowEfx->Play(true);
    UIUtil::SetActive(GetSceneObject(), true, 1);
    // The item must stand at its start before the direction and distance are measured below, since
    // both are read back from the transform.
    GetTransform()->SetPosition(refStartPos);
    m_startPos = refStartPos;
    m_targetPos = relativeTargetPos;
    // Zero scale keeps the item invisible until OnUpdate applies ScaleCurve.
    GetTransform()->SetLocalScale(Vec3(0, 0, 0));
    const Vec3 from = myRectTrans ? myRectTrans->Position() : GetTransform()->Position();
    m_moveDir = (m_targetPos - from).Normalized();
    m_totalDis = Vec3::Distance(from, m_targetPos);
    // Arms OnUpdate, which leaves the item alone while this flag is true. A second StartPlay
    // restarts the flight from the new start.
    pathFinished = false;
}

// Progress is the distance covered, not the time passed. A SpeedCurve that is 0 at fraction 0
// would therefore hold the item at its start for good.
void ArenaRewardAnimItem::OnUpdate() {
    if (pathFinished || !myRectTrans) return;
    const Vec3 p = myRectTrans->Position();
    const Vec2 ahead = Flat(m_targetPos - p).Normalized();
    // A negative dot product means the target now lies behind the item. Flying from x = 0 to x =
    // 100, an item at x = 104 sees the target along -1 while it moves along +1, so it stops there
    // and is not pulled back to 100. Depth is left out of the test.
    if (Vec2::Dot(ahead, Flat(m_moveDir)) < 0) {
        pathFinished = true;
        return;
    }
    // A flight of zero length counts as complete, which avoids dividing by zero. With a total of
    // 100 and 25 covered the fraction is 0.25; a curve value of 300 there, SpeedAmplify 2 and a
    // frame of 0.02 s give a step of 12.
    const float flown = m_totalDis == 0 ? 1 : std::clamp(Vec3::Distance(p, m_startPos) / m_totalDis, 0.f, 1.f);
    const float step = engine::Clock::DeltaTime() * SpeedAmplify * SpeedCurve.Evaluate(flown);
    myRectTrans->SetPosition(p + m_moveDir * step);
    const float scale = ScaleCurve.Evaluate(flown);
    GetTransform()->SetLocalScale(Vec3(scale, scale, scale));
}

// ---------------------------------------------------------------------------------------------------------------------
// The chest.

void ArenaRewardAnimControl::SetRewardData(Ref<List<Ref<QVClient::ZRPrize>>> dataList) {
    const size_t given = dataList ? dataList->size() : 0;
    // Covers both the prizes and the items left from earlier calls. With 5 items and 3 prizes the
    // loop runs 5 times, and the last two items are only hidden and put back.
    const size_t n = std::max(given, m_rewardItems.size());
    m_validItemCnt = 0;
    for (size_t i = 0; i < n; ++i) {
        // CreateItem appends to m_rewardItems, so the new item lands at index i and the next pass
        // compares against the grown size.
        Ref<ArenaRewardAnimItem> item = i < m_rewardItems.size() ? m_rewardItems[i] : CreateItem();
        if (!item) break;
        UIUtil::SetActive(item->GetSceneObject(), false, 0);
        if (i < given) {
            const Ref<QVClient::ZRPrize>& prize = (*dataList)[i];
            if (prize) item->SetData(prize->itemId, prize->count);
            // A null prize still counts, so it keeps its place on the circle.
            ++m_validItemCnt;
        }
        // Brings an item that flew in an earlier show back to the chest, its parent.
        item->GetTransform()->SetLocalPosition(Vec3(0, 0, 0));
    }
    // Cleared before the icon check, so without a CircleIcon the list is empty rather than holding
    // the points of the previous rewards.
    m_targetPosition->clear();
    if (!CircleIcon) return;
    const Vec2 size = CircleIcon->Size();
    // The radius is half the icon's longer side: a 200 by 120 icon gives 100.
    UIUtil::CalculateAroundPos(m_validItemCnt, CircleIcon->Position(), std::max(size.x, size.y) * 0.5f, MainCanvas(),
                               m_targetPosition);
}

Ref<ArenaRewardAnimItem> ArenaRewardAnimControl::CreateItem() {
    const Ref<SceneObject> go = QVClient::QVAssetMgr::CreateUIGo(rewardItemBlueprintPath, GetTransform(), false);
    if (!go) return nullptr;
    Ref<ArenaRewardAnimItem> item = go->GetComponent<ArenaRewardAnimItem>();
    if (!item) {
        QVLog::Error("ArenaRewardAnimControl: {0} has no ArenaRewardAnimItem", rewardItemBlueprintPath);
        // The object is not in m_rewardItems yet, so OnDestroy would never reach it; it has to be
        // destroyed here.
        QVClient::QVAssetMgr::DestroyUIGo(go->InstanceId());
        return nullptr;
    }
    m_rewardItems.push_back(item);
    return item;
}

void ArenaRewardAnimControl::StartChestOpenShow() {
    PlayAsset(openChestAsset, false, true);
}

void ArenaRewardAnimControl::ConfirmChestOpenShow() {
    PlayAsset(finishChestAsset, false, false);
}

void ArenaRewardAnimControl::SetFirstEnterAsset() {
    PlayAsset(firstEnterAsset, false, false);
}

void ArenaRewardAnimControl::PlayCanReward() {
    PlayAsset(normalIconAsset, true, false);
}

void ArenaRewardAnimControl::PlayBurstItem() {}

// Binds the tracks by name before playing, so the sequence has its targets from the start. Without
// a director or an asset it does nothing, and whatever was playing goes on.
void ArenaRewardAnimControl::PlayAsset(const Ref<engine::ClipSequence>& asset, bool loop, bool bindTrigger) {
    if (!director || !asset) return;
    for (const Ref<engine::SequenceTrack>& track : asset->Tracks()) {
        if (!track) continue;
        if (track->Name() == ANIMATOR_TAG) director->SetBinding(track->Name(), animator);
        // Only the opening sequence asks for this binding.
        if (bindTrigger && track->Name() == TRIGGER_TAG) director->SetBinding(track->Name(), ItemBurstTrigger);
    }
    director->Play(asset, loop ? engine::SequenceWrap::Loop : engine::SequenceWrap::Once);
}

void ArenaRewardAnimControl::OnCreate() {
    PlayCanReward();
}

void ArenaRewardAnimControl::OnFixedUpdate() {
    // Limits the fallback to the entry sequence; the opening and finish sequences are not followed
    // by the idle loop from here.
    if (!director || !firstEnterAsset || director->sequence != firstEnterAsset) return;
    if (director->Time() >= director->Duration()) PlayCanReward();
}

void ArenaRewardAnimControl::OnDestroy() {
    for (const Ref<ArenaRewardAnimItem>& item : m_rewardItems)
        if (item) QVClient::QVAssetMgr::DestroyUIGo(item->GetSceneObject()->InstanceId());
    m_rewardItems.clear();
}

}  // namespace ZR
