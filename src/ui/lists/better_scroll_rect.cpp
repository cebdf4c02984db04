/*
 * Shows a list of any length with a limited set of item objects. SetDataCount lays out one
 * rectangle per index, sizes the content, unbinds the items and redraws; after that OnLateUpdate
 * redraws in each frame. UpdateRender collects the rectangles in view and frees items that left
 * it, and CoUpdateRender binds free items to uncovered rectangles and tells the scripts. Moves go
 * through StartMove. The counters mRedraws and mMoves let running code notice that a newer redraw
 * or move has replaced it.
 */
#include "ui/lists/better_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/object/error.h"
#include "engine/object/format.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "lua/qv_lua_manager.h"
#include "ui/lists/better_scroll_item.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_go_cache.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/windows/ui_util.h"

namespace ZR {
namespace {

using QVClient::QVLuaManager;
using QVClient::TimingMgr;

/// The auto-size routine measures an item after this many frames, once its own layout has settled.
constexpr int kAutoSizeFrames = 3;
constexpr float kSnapSeconds = 0.2f;

}  // namespace

// The lowest int32 stands for a count not given yet and reads as 0, so callers can compare and add
// without a test.
int32_t BetterScrollRect::DataCount() const {
    return staticLuaChildrenDataCount == std::numeric_limits<int32_t>::min() ? 0 : staticLuaChildrenDataCount;
}

// Both lists use the same indices, so callers can switch between them freely.
const std::vector<ItemPos>& BetterScrollRect::currentContentPosList() const {
    return mLocateAtCenter ? mList_centerPos : mList_pos;
}

void BetterScrollRect::InitCommon() {
    if (SnapChild) {
        movement = isElastic ? engine::ScrollMovement::Elastic : engine::ScrollMovement::Unrestricted;
        // The list's own snap move brings the content to rest, so no glide should compete with it.
        decelerationRate = 0;
    }
    mLocateAtCenter = SnapChild && SnapType == ZR::SnapType::Center;
    // The template's size replaces CellSize before the rectangles are built from it.
    if (RenderGO) CellSize = engine::UiTransform::Of(RenderGO)->Size();
    _UpdateDynmicRects(mRendererCount);
}

// Takes the items from the existing children. The rectangles come first, because the item at a
// position is bound to the rectangle of the same index; mHasInited comes last, because it lets
// OnLateUpdate redraw.
void BetterScrollRect::InitRendererList() {
    if (mHasInited) return;
    InitCommon();
    mList_items.clear();
    mHasItems = true;
    if (staticLuaChildren) {
        QVClient::QVUIGoCacheMgr& cache = *QVClient::QVUIGoCacheMgr::Ins();
        if (const Ref<QVClient::QVUIGoCache> entry =
                cache.GetGoCacheByInsId(staticLuaChildren->GetSceneObject()->InstanceId())) {
            int32_t index = 0;
            for (const int32_t child : entry->ForEachChildSceneNodeId()) {
                initBetterScrollItem(cache.TesselGetComponent<BetterScrollItem>(child), index++);
            }
        }
    }
    _SetListRenderSize(mRendererCount);
    mHasInited = true;
}

// First of three steps for scripts: this lays out the rectangles, AddLuaBaseScrollItem adds the
// items, and LuaInitRendererListEnd sizes the content and allows redraws. Items added after the
// end are ignored.
void BetterScrollRect::LuaInitRendererListStart() {
    if (mHasInited) return;
    InitCommon();
}

void BetterScrollRect::AddLuaBaseScrollItem(Ref<SceneObject> go, int32_t index) {
    if (mHasInited) return;
    mHasItems = true;
    go->SetLayer(GetSceneObject()->Layer());
    initBetterScrollItem(go->GetComponent<BetterScrollItem>(), index);
}

void BetterScrollRect::initBetterScrollItem(const Ref<BetterScrollItem>& item, int32_t index) {
    if (!item) throw engine::Error("Render must extend DynamicInfinityItem");
    item->OnCreateBlueprint();
    item->SetParentScrollRect(Ref<BetterScrollRect>(this));
    // Hidden first; binding the rectangle below shows it again.
    Framework::UIUtil::SetActive(item->GetSceneObject(), false, 1);
    mList_items.push_back(item);
    // The item at that position takes the rectangle of that index; the scripts add them in order.
    mList_items.at(index)->SetDRect(m_dRectRecord.at(index));
}

void BetterScrollRect::LuaInitRendererListEnd() {
    _SetListRenderSize(mRendererCount);
    mHasInited = true;
}

// The rectangles go first, since an auto-sized width is read from the last one, and the count is
// stored before the redraw that reports indices by it. Unbinding the items makes the scripts fill
// them again even where an index stays the same.
void BetterScrollRect::SetDataCount(int32_t dataCount, bool asyncUpdate) {
    mAsyncUpdate = asyncUpdate;
    _UpdateDynmicRects(dataCount);
    _SetListRenderSize(dataCount);
    staticLuaChildrenDataCount = dataCount;
    ClearAllListRenderDr();
    UpdateRender();
}

void BetterScrollRect::ClearAllListRenderDr() {
    if (!mHasItems) return;
    // A copy: hiding may run the items' own callbacks.
    const std::vector<Ref<BetterScrollItem>> items = mList_items;
    for (const Ref<BetterScrollItem>& item : items) {
        if (item) item->SetDRect(std::nullopt);
    }
}

// Changes the rectangles and the count but neither the content size nor the items already bound;
// RefreshDataCount brings those up to date.
void BetterScrollRect::InsertDataCount(int32_t startIndex, int32_t insertCount, bool isAdd) {
    _InsertDynmicRects(startIndex, insertCount, isAdd);
    staticLuaChildrenDataCount = isAdd ? DataCount() + insertCount : DataCount() - insertCount;
}

void BetterScrollRect::_InsertDynmicRects(int32_t, int32_t, bool) {}

// Keeps the rectangles, and with them the measured sizes, which SetDataCount would lay out anew.
void BetterScrollRect::RefreshDataCount() {
    _SetListRenderSize(DataCount());
    ClearAllListRenderDr();
    UpdateRender();
}

void BetterScrollRect::UpdateRender() {
    // The region must follow the content before rectangles are tested against it.
    _GetRectMaskRuntime();
    if (mList_items.empty()) return;
    const Ref<BetterScrollRect> self(this);
    mDictOverlaps.clear();
    // Tells a CoUpdateRender still in progress that its rectangles are stale.
    ++mRedraws;
    // The walk starts where overlaps can begin and ends once full, so that it costs the same for any amount of data.
    const int32_t count = std::min(static_cast<int32_t>(m_dRectRecord.size()), CandidateEnd());
    // The clamp lets a first candidate beyond the data end the walk at once.
    for (int32_t k = std::clamp(FirstCandidate(), 0, count); k < count; ++k) {
        if (static_cast<int32_t>(mDictOverlaps.size()) >= mRendererCount) break;
        if (m_dRectRecord[k].Overlaps(mRectMask)) mDictOverlaps.push_back(m_dRectRecord[k]);
    }
    // The id in the tag keeps this list from overwriting another list's update.
    const std::string tag = engine::Format("BetterScroll_Update_{0}", GetSceneObject()->InstanceId());
    // By index, so that a script that changes the list from an item's callback does not break the walk.
    for (size_t i = 0; i < mList_items.size(); ++i) {
        const Ref<BetterScrollItem> item = mList_items[i];
        if (!item) continue;
        // Places the item from its basePos, so an item bound during this walk gets its place when
        // it is next sampled.
        _SampleCurve(item);
        if (item->DRect() && !IsOverlapping(item->DRect()->Index)) item->SetDRect(std::nullopt);
        // Started once per item under one tag, so that an item freed just above can be bound right
        // away; a run still waiting is replaced by the newer one.
        Remember(TimingMgr::RunProcedureFiberSingleton(CoUpdateRender(), tag, engine::TagRule::Overwrite,
                                                       engine::Segment::RealTime));
    }
}

bool BetterScrollRect::IsOverlapping(int32_t index) const {
    return std::ranges::any_of(mDictOverlaps, [&](const DynamicRect& rect) { return rect.Index == index; });
}

// Ended routines are dropped on each call, or the list of handles would grow with every redraw.
void BetterScrollRect::Remember(engine::RoutineHandle handle) {
    std::erase_if(mUpdateHandler, [](const engine::RoutineHandle& each) { return !each.IsRunning(); });
    if (handle.IsRunning()) mUpdateHandler.push_back(handle);
}

engine::Routine BetterScrollRect::CoUpdateRender() {
    // A copy of the rectangles in view, which a script may change from the callbacks below.
    const std::vector<DynamicRect> overlaps = mDictOverlaps;
    const uint64_t redraw = mRedraws;
    for (const DynamicRect& rect : overlaps) {
        // An index that already has an item keeps it, and the scripts are not told again.
        if (GetDynmicItem(rect.Index)) continue;
        // With asynchronous updates this spreads the work over one item a frame. The free item is
        // looked up after the wait, since one found earlier could be taken by then.
        if (mAsyncUpdate) co_yield TimingMgr::WaitEndOfFrame();
        const Ref<BetterScrollItem> item = GetNullDynmicItem();
        if (!item) continue;
        item->SetDRect(rect);
        // Auto-sized lists get basePos from _delayedUpdateTrans once the item has been measured.
        if (!HorizontalAuto && !VerticalAuto) item->basePos = _UpdateChildTransformPos(rect.Index);
        // Also guards the remainder below against a division by 0, as rectangles exist before any
        // data does.
        if (DataCount() > 0) {
            // The scripts count from 1: with 10 data items, rectangle 12 is reported as data index
            // 3 and position 13.
            QVLuaManager::FireEventToLuaInt("BetterScrollItemUpdate", item->GetSceneObject()->InstanceId(),
                                            rect.Index % DataCount() + 1, rect.Index + 1, 0);
            // A script that changed the data from that event has redrawn the list, and these rectangles are stale.
            if (mRedraws != redraw) co_return;
            if (HorizontalAuto || VerticalAuto) {
                // The list's own id beside the index, so that lists do not kill one another's sizing.
                const std::string tag =
                    engine::Format("BetterScroll_UpdateSize_{0}_{1}", GetSceneObject()->InstanceId(), rect.Index);
                Remember(TimingMgr::RunProcedureFiberSingleton(_delayedUpdateTrans(item), tag,
                                                               engine::TagRule::Overwrite, engine::Segment::RealTime));
            }
        }
    }
}

// Measures an item and places it after its predecessor. Only its own rectangle is rewritten; later
// ones move when they are measured in turn. After a rectangle at x = 0 of width 120, with a
// spacing of 10, the next starts at 130.
engine::Routine BetterScrollRect::_delayedUpdateTrans(Ref<BetterScrollItem> item) {
    for (int frame = 0; frame < kAutoSizeFrames; ++frame) co_yield TimingMgr::WaitEndOfFrame();
    // The item may have been unbound or bound to another index during the wait, so the index is
    // read only now.
    if (!item || !item->DRect()) co_return;
    const int32_t i = item->DRect()->Index;
    if (i < 0 || i >= static_cast<int32_t>(m_dRectRecord.size())) co_return;
    const Vec2 size = engine::UiTransform::Of(item->GetSceneObject())->Size();
    float x = 0;
    float y = 0;
    if (VerticalAuto) {
        const engine::Rect own = m_dRectRecord[i].MRect();
        if (i > 0) {
            const engine::Rect p = m_dRectRecord[i - 1].MRect();
            // Lists from the bottom grow towards positive y, the others towards negative y.
            y = fromBottom ? p.y + p.height + SpacingSize.y : p.y - p.height - SpacingSize.y;
        }
        m_dRectRecord[i] = DynamicRect(own.x, y, own.width, size.y, i);
    }
    if (HorizontalAuto) {
        const engine::Rect own = m_dRectRecord[i].MRect();
        if (i > 0) {
            const engine::Rect p = m_dRectRecord[i - 1].MRect();
            x = p.x + p.width + SpacingSize.x;
        }
        m_dRectRecord[i] = DynamicRect(x, own.y, size.x, own.height, i);
    }
    // The content's end may have moved with the new size.
    if (VerticalAuto || HorizontalAuto) _SetListRenderSize(i + 1);
    item->basePos = {HorizontalAuto ? x : 0, VerticalAuto ? y : 0};
}

Ref<BetterScrollItem> BetterScrollRect::GetDynmicItem(int32_t index) const {
    for (const Ref<BetterScrollItem>& item : mList_items) {
        if (item && item->DRect() && item->DRect()->Index == index) return item;
    }
    return nullptr;
}

// Gives none when all items are bound, and the caller then leaves the rectangle without an item.
Ref<BetterScrollItem> BetterScrollRect::GetNullDynmicItem() const {
    for (const Ref<BetterScrollItem>& item : mList_items) {
        if (item && !item->DRect()) return item;
    }
    return nullptr;
}

// Rows go down, so y is negative: row 1 of column 2 with blocks of 110 by 60 lies at (220, -60).
// An index without a position lands at the origin.
Vec2 BetterScrollRect::_UpdateChildTransformPos(int32_t index) const {
    int32_t row = 0;
    int32_t column = 0;
    if (index >= 0 && index < static_cast<int32_t>(mList_pos.size())) {
        row = mList_pos[index].Row();
        column = mList_pos[index].Column();
    }
    return {GetBlockSizeX() * static_cast<float>(column), -(GetBlockSizeY() * static_cast<float>(row))};
}

// With no data any index fails, as the last valid one would be -1.
void BetterScrollRect::CheckLocateIndex(int32_t index) const {
    if (index < 0 || index > DataCount() - 1) throw engine::Error(engine::Format("Locate Index Error {0}", index));
}

void BetterScrollRect::LocateRenderItemAtTargetIndex(int32_t targetIndex, float delay, Delegate<void()> endEvent) {
    locateRenderItemAtIndexImpl(targetIndex, delay, std::move(endEvent));
}

void BetterScrollRect::locateRenderItemAtIndexImpl(int32_t index, float delay, Delegate<void()> endEvent) {
    CheckLocateIndex(index);
    const int32_t k = std::max(0, std::min(index, DataCount() - mRendererCount + 2));
    const int32_t line = m_ConstraintCount == 0 ? 0 : k / m_ConstraintCount;
    StartMove({ContentPosition().x, GetBlockSizeY() * static_cast<float>(line)}, delay, std::move(endEvent));
}

void BetterScrollRect::StartMove(Vec2 target, float delay, Delegate<void()> endEvent) {
    // The last request wins: the running move stops where it is, and its end action is dropped.
    if (m_Fiber.IsRunning()) m_Fiber.Kill();
    m_Fiber = {};
    const uint64_t move = ++mMoves;
    engine::RoutineHandle handle = engine::StartRoutine(
        Ref<Component>(this), TweenMoveToPos(ContentPosition(), target, delay, std::move(endEvent), move));
    // A move that ended within the call may have started another from its end actions, and that one is kept.
    if (mMoves == move) m_Fiber = handle;
}

// Without a delay the target is set before any wait. Otherwise the content follows the time
// passed: 0.05 s into a move of 0.2 s it is a quarter of the way.
engine::Routine BetterScrollRect::TweenMoveToPos(Vec2 start, Vec2 target, float delay, Delegate<void()> endEvent,
                                                 uint64_t move) {
    if (delay <= 0) {
        if (Content()) Content()->SetAnchoredPosition(target);
    } else {
        float elapsed = 0;
        while (true) {
            // Each frame's time counts once it is over, so the content first moves at the end of this frame.
            co_yield engine::Wait::EndOfFrame();
            elapsed += engine::Clock::DeltaTime();
            const bool done = elapsed >= delay;
            // The last step sets the target itself, so a long frame cannot carry the content past
            // it.
            if (Content()) Content()->SetAnchoredPosition(done ? target : Vec2::Lerp(start, target, elapsed / delay));
            if (done) break;
        }
    }
    // A running move is the one that `m_Fiber` holds; it lets go of it rather than killing itself.
    if (mMoves == move) m_Fiber = {};
    EndMove(endEvent);
}

// onMoveComplete runs before the request's own end action. A killed move reaches neither.
void BetterScrollRect::EndMove(const Delegate<void()>& endEvent) {
    locateComplete = true;
    if (onMoveComplete) onMoveComplete();
    if (endEvent) endEvent();
}

void BetterScrollRect::ResetPosition() {
    _resetPostion();
}

// Sets both axes to 0, whereas ResetPosition leaves the choice to the list's own kind.
void BetterScrollRect::ResetContainerPostion() {
    if (Content()) Content()->SetAnchoredPosition(Vec2::Zero());
}

void BetterScrollRect::OnDrag(Ref<engine::PointerEvent> event) {
    ScrollView::OnDrag(event);
    if (SnapChild) QVLuaManager::FireEventToLuaInt("BetterScrollItemSnapChildOnDrag", 0, 0, 0, 0);
}

void BetterScrollRect::OnEndDrag(Ref<engine::PointerEvent> event) {
    ScrollView::OnEndDrag(event);
    Snap();
}

// Several wheel steps in a row restart the snap, as the newest move replaces the running one.
void BetterScrollRect::OnScroll(Ref<engine::PointerEvent> event) {
    ScrollView::OnScroll(event);
    Snap();
}

// The scripts hear of the snapped index when the move ends, and not if another move replaces it.
// The index is captured by value because the action outlives this call.
void BetterScrollRect::Snap() {
    if (!SnapChild || currentContentPosList().empty()) return;
    const std::optional<ItemPos> near = _GetNearestSnapPos();
    if (!near) return;
    const int32_t slot = near->Index();
    locateRenderItemAtIndexImpl(slot, kSnapSeconds, [slot] {
        QVLuaManager::FireEventToLuaInt("BetterScrollItemSnapChildUpdate", slot, 0, 0, 0);
    });
}

void BetterScrollRect::OnLateUpdate() {
    // Goes first, so that the redraw sees the content where this frame leaves it.
    ScrollView::OnLateUpdate();
    if (mHasInited) UpdateRender();
}

void BetterScrollRect::OnDestroy() {
    // Every routine the list started, not only the last: a pending sizing must not reach a destroyed list.
    for (const engine::RoutineHandle& handle : mUpdateHandler) {
        if (handle.IsValid()) TimingMgr::StopProcedureFiber(handle);
    }
    mUpdateHandler.clear();
    ResetContainerPostion();
    mList_items.clear();
    ScrollView::OnDestroy();
}

// By default the whole list is tested; UpdateRender cuts the open end to the number of rectangles.
int32_t BetterScrollRect::FirstCandidate() const {
    return 0;
}

int32_t BetterScrollRect::CandidateEnd() const {
    return std::numeric_limits<int32_t>::max();
}

int32_t BetterScrollRect::FirstCandidateAlong(int32_t axis, bool autoSized) const {
    // Line l lies beyond -l B, so no line up to (-(the region's far edge) - cell size) / B reaches the region.
    const float block = CellSize[axis] + SpacingSize[axis];
    if (autoSized || m_ConstraintCount < 1 || block <= 0) return 0;
    const float bound = (-mRectMask.Max()[axis] - CellSize[axis]) / block;
    // Capped before the cast, since converting a float beyond the int32 range is undefined.
    return bound <= 0 ? 0 : static_cast<int32_t>(std::min(bound, 1e9f)) * m_ConstraintCount;
}

int32_t BetterScrollRect::CandidateEndAlong(int32_t axis, bool autoSized) const {
    // Line l reaches into the region only while -l B is beyond its near edge.
    const float block = CellSize[axis] + SpacingSize[axis];
    if (autoSized || m_ConstraintCount < 1 || block <= 0) return BetterScrollRect::CandidateEnd();
    const float lines = std::floor(-mRectMask.Min()[axis] / block) + 1;
    if (lines <= 0) return 0;
    return lines * static_cast<float>(m_ConstraintCount) >= 1e9f ? BetterScrollRect::CandidateEnd()
                                                                 : static_cast<int32_t>(lines) * m_ConstraintCount;
}

// t runs from 0 at the region's lower edge to 1 at its upper one and drives the offset and scale
// curves: with a region of 0 to 600 and cells of 100, an item at 350 gives (350 - 50) / 600 = 0.5.
// A region without extent gives 0 instead of a division by 0.
void BetterScrollRect::SampleCurveAlong(int32_t axis, const Ref<BetterScrollItem>& item) const {
    const Ref<engine::UiTransform> rect = engine::UiTransform::Of(item->GetSceneObject());
    const float extent = mRectMask.Size()[axis];
    const float t =
        extent == 0
            ? 0
            : std::clamp((rect->AnchoredPosition()[axis] - CellSize[axis] * 0.5f - mRectMask.Min()[axis]) / extent, 0.f,
                         1.f);
    rect->SetLocalPosition({item->basePos.x + offSetX.Evaluate(t), item->basePos.y + offSetY.Evaluate(t), 0});
    // Hidden items keep their scale; their position is still updated.
    if (Framework::UIUtil::IsActive(item->GetSceneObject())) {
        const float s = childScale.Evaluate(t);
        rect->SetLocalScale({s, s, s});
    }
}

std::optional<ItemPos> BetterScrollRect::NearestSnapPosAlong(int32_t axis) const {
    const std::vector<ItemPos>& positions = currentContentPosList();
    if (positions.empty()) return std::nullopt;
    const float at = ContentPosition()[axis];
    const ItemPos* nearest = &positions.front();
    for (const ItemPos& each : positions) {
        // The strict comparison keeps the first of equally near positions, so items that share a
        // line give the first of that line.
        if (std::abs(each.Pos()[axis] - at) < std::abs(nearest->Pos()[axis] - at)) nearest = &each;
    }
    return *nearest;
}

void BetterScrollRect::ResetPositionAlong(int32_t axis) {
    const std::vector<ItemPos>& positions = currentContentPosList();
    Vec2 position = ContentPosition();
    // A centred list rests at its first item's position, which is not 0: half the view's width in
    // a horizontal list.
    position[axis] = SnapChild && !positions.empty() ? positions.front().Pos()[axis] : 0;
    if (Content()) Content()->SetAnchoredPosition(position);
}

Vec2 BetterScrollRect::ContentPosition() const {
    return Content() ? Content()->AnchoredPosition() : Vec2::Zero();
}

void BetterScrollRect::SetContentSizeAlong(int32_t axis, float size) {
    if (Content()) Content()->SetSizeAlong(axis, size);
}

// Fails with a clear error where the callers would otherwise divide by 0.
int32_t BetterScrollRect::PerLine() const {
    if (m_ConstraintCount < 1)
        throw engine::Error(engine::Format("A list needs at least 1 item to a line, not {0}", m_ConstraintCount));
    return m_ConstraintCount;
}

// Called before the item counts are worked out by dividing by the block size.
void BetterScrollRect::CheckBlocks() const {
    if (GetBlockSizeX() <= 0 || GetBlockSizeY() <= 0) throw engine::Error("A list's cells need a size");
}

Vec2 BetterScrollRect::ViewSize() const {
    return Viewport()->Size();
}

}  // namespace ZR
