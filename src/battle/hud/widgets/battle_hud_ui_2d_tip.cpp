/*
 * Shows HP changes as number tips on the 2D HUD root, merged and spaced out in time. An event only
 * lands in `numTipAllDataList`; at the end of the frame `MergeHUDTipData` sums the entries that
 * belong together into `numTipMergeDataQueue`, and `InitNumTipShow` takes one group after another
 * from there and starts a tip for it. A tip whose time is up fires an event that brings it back to
 * the pool. The two optional handles say whether each routine is under way, so they must be
 * emptied whenever a routine ends or is killed.
 */
#include "battle/hud/widgets/battle_hud_ui_2d_tip.h"

#include <limits>

#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "battle/model/battle_utils.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

namespace {

// Stands for a tip that is set up but not started. Adding a step such as 0.02 to a float this
// large changes nothing, so it can't count up to a lasting time.
constexpr float kWaiting = -std::numeric_limits<float>::max();
/// Battle seconds between two merged tips.
constexpr float kShowGap = 0.5f;
/// Tips of one step; more only grow the lists once.
constexpr size_t kTipsPerStep = 16;

}  // namespace

void BattleHUDUI2DTip::InitNumText(EventBattleHPChange::E_TYPE changeType, std::string_view prefixText,
                                   std::string_view valText, Vec3 initPos) {
    mTextSb.clear();
    mTextSb += prefixText;
    detail::AppendSignedValue(mTextSb, changeType, valText, textCtl, AddColor, SubColor);
    detail::ApplyBackground(bgInfo.spritePath, bgInfo.bgSize, bgInfo.fontSize, textCtl, ImageCom, mBackgroundTaken);
    if (textCtl) {
        textCtl->SetText(mTextSb);
        textCtl->SetWrap(false);
    }
    detail::StartSetBGSize(Ref<Component>(this), textCtl, ImageCom);
    GetTransform()->SetPosition(initPos);
    // `InitNumText` has to come before `StartPlayHUDAnim`, because this puts the tip back into
    // waiting.
    mElpasedTime = kWaiting;
}

void BattleHUDUI2DTip::StartPlayHUDAnim() {
    detail::StartTip(*this, mElpasedTime, animCtl);
}

void BattleHUDUI2DTip::OnDestroy() {
    detail::ReleaseBackground(mBackgroundTaken);
}

void BattleHUDUI2DTip::OnFixedUpdate() {
    // The tip holds no link to its pool; the event carries the tip itself to `onHUDTipReturn`.
    if (detail::TipTimeIsUp(mElpasedTime, LastingTime))
        Scope::GameEventService::Fire(EventHUD2DTipReturn{.obj = Ref<BattleHUDUI2DTip>(this)});
}

void BattleHUD2DTipPool::Init(Ref<Scope::QVScope> parentScope) {
    numTipAllDataList.reserve(kTipsPerStep);
    thisScope = detail::MakePoolScope(parentScope, poolTag());
    const Ref<Scope::QVScope> scope = thisScope.Lock();
    scope->Listen<EventHUD2DTipNumberShow>(Bind(this, &BattleHUD2DTipPool::onHUDTipNumberShow));
    scope->Listen<EventHUD2DTipReturn>(Bind(this, &BattleHUD2DTipPool::onHUDTipReturn));
}

std::string BattleHUD2DTipPool::GetPreLoadPath() {
    return BattleUtils::GetGlobalConfigString("BattleReHUD2DTip");
}

std::string BattleHUD2DTipPool::poolTag() {
    return "BattleHUD2DTipPool";
}

int32_t BattleHUD2DTipPool::preLoadCnt() {
    return 2;
}

Ref<Transform> BattleHUD2DTipPool::hostRoot() {
    const Ref<SceneObject> root = BattleHUDManager::Ins()->HUD2DRoot();
    return root ? root->GetTransform() : nullptr;
}

void BattleHUD2DTipPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    detail::ClearPoolScope(thisScope);
    // The battle's end may leave tips pending; a pool that kept their handles would never show a tip again.
    StopShowing();
}

void BattleHUD2DTipPool::StopShowing() {
    for (std::optional<engine::RoutineHandle>* handle : {&curNumTipMergeHandle, &curNumTipInitHandle}) {
        // Killing alone leaves the optional filled, and a filled handle keeps a new routine from
        // starting.
        if (*handle) (*handle)->Kill();
        handle->reset();
    }
    numTipAllDataList.clear();
    numTipMergeDataQueue.clear();
}

void BattleHUD2DTipPool::onHUDTipNumberShow(EventHUD2DTipNumberShow& evt) {
    // The entry is copied because the merge reads it only at the end of the frame, after this call
    // has returned.
    numTipAllDataList.push_back(evt);
    if (!curNumTipMergeHandle) curNumTipMergeHandle = TimingMgr::RunBattleFiber(MergeHUDTipData(), Segment::Manual);
}

void BattleHUD2DTipPool::onHUDTipReturn(EventHUD2DTipReturn& evt) {
    if (evt.obj) returnObj(evt.obj);
}

Routine BattleHUD2DTipPool::MergeHUDTipData() {
    co_yield TimingMgr::WaitEndOfFrame();
    // Groups keep the order of their first entries: each entry joins the first earlier group of the same place and
    // change, or starts one. An increase and a decrease at one place stay apart.
    const size_t firstMerged = numTipMergeDataQueue.size();
    // The search starts at `firstMerged`, so groups still queued from earlier merges stay as they
    // are. With two of those waiting, decreases of 30 and 20 and an increase of 10 at one place
    // add two groups, 50 and 10, and the queue holds four.
    for (EventHUD2DTipNumberShow& entry : numTipAllDataList) {
        bool merged = false;
        for (size_t i = firstMerged; i < numTipMergeDataQueue.size() && !merged; ++i) {
            EventHUD2DTipNumberShow& group = numTipMergeDataQueue.At(i);
            if (group.initPos == entry.initPos && group.hpChangeType == entry.hpChangeType) {
                // Only the number adds up; the group keeps the prefix of its first entry.
                group.NumberChangeValue += entry.NumberChangeValue;
                merged = true;
            }
        }
        if (!merged) numTipMergeDataQueue.push_back(std::move(entry));
    }
    numTipAllDataList.clear();
    if (!curNumTipInitHandle) {
        // Its first step runs inside the call, and with nothing to show it would end there.
        const RoutineHandle showing = TimingMgr::RunBattleFiber(InitNumTipShow(), Segment::Manual);
        // A routine that already ended has emptied the handle before this assignment; storing it
        // then would block later shows.
        if (showing.IsRunning()) curNumTipInitHandle = showing;
    }
    curNumTipMergeHandle.reset();
}

Routine BattleHUD2DTipPool::InitNumTipShow() {
    // The queue is checked again after each wait, so groups merged meanwhile are shown by this
    // same routine.
    while (!numTipMergeDataQueue.empty()) {
        const EventHUD2DTipNumberShow entry = std::move(numTipMergeDataQueue.front());
        numTipMergeDataQueue.pop_front();
        // Without a vacant tip the group is dropped, and the gap still passes.
        if (const Ref<BattleHUDUI2DTip> tip = tryGetVacantObj(assetPath)) {
            tip->InitNumText(entry.hpChangeType, entry.prefixStr, ToText(entry.NumberChangeValue), entry.initPos);
            tip->StartPlayHUDAnim();
        }
        // Three groups start at 0, 0.5 and 1 second. The wait follows the last one too, so a group
        // merged at 1.2 appears at 1.5 and keeps the spacing.
        co_yield TimingMgr::BattleWaitTime(kShowGap, false);
    }
    curNumTipInitHandle.reset();
}

}  // namespace QVClient::Battle
