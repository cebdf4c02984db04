/*
 * Covers the view with pooled items and makes or removes them line by line at either end of the
 * content. The items shown run from itemStartIndex up to, but not including, itemEndIndex,
 * wrapping round in loop mode. Initialisation sets the axis, the layout logic and the pools before
 * one of the two refills returns the old children and creates lines until the view is full;
 * UpdateBounds later lets the layout logic adjust the items. Scripts run during creation and may
 * re-enter the list, so refills and Clear raise mRefillEpoch, and code that has called a script
 * compares it before touching the indices again.
 */
#include "ui/lists/better_scroll_v2.h"

#include <algorithm>
#include <exception>

#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/linear_layout.h"
#include "ui/lists/better_scroll_v2_item.h"
#include "ui/lists/layout_logic.h"

namespace ZR {
namespace {

using QVClient::QVLog;

// The bits of the cfg argument of InitBetterScrollV2: 3 is a vertical list filled from the bottom,
// 5 a vertical loop. With 7 the loop bit wins and the list fills from the start.
constexpr int32_t kVerticalBit = 1;
constexpr int32_t kFromBottomBit = 2;
constexpr int32_t kLoopBit = 4;
/// A created line widens the removal margin to this many times its size.
constexpr float kThresholdPerLine = 1.5f;

/// The first data index of the last line; 0 without data.
int32_t LastLineStart(int32_t count, int32_t perLine) {
    // Integer division drops the partial line: 10 data at 3 per line give 9 / 3 * 3 = 9, while 9
    // data give 8 / 3 * 3 = 6. perLine must not be 0.
    return count > 0 ? (count - 1) / perLine * perLine : 0;
}

}  // namespace

// Can be called again on a live list: the layout logic is replaced and the cells refilled, but the
// pools are built only while mInited is false, so changed blueprints take effect only after Clear.
// mDirect must be set before the refill, which uses it as an index into vectors.
void BetterScrollV2::InitBetterScrollV2(int32_t dataCnt, int32_t cfg, binding::LuaFunction pickFunc,
                                        int32_t startAtIndex) {
    mIfLoop = (cfg & kLoopBit) != 0;
    mTotalDataCount = dataCnt;
    luaPickFunc = std::move(pickFunc);
    mDirect = (cfg & kVerticalBit) != 0 ? 1 : 0;
    ReleaseLayoutLogic();
    const Ref<BetterScrollV2> self(this);
    mLayoutLogic = mDirect == 1 ? LayoutLogicBase::CreateLayoutLogic<VerticalLayoutLogic>(self)
                                : LayoutLogicBase::CreateLayoutLogic<HorizontalLayoutLogic>(self);
    if (!mInited) InitRuntimePool();
    const uint32_t clears = mClearCount;
    if ((cfg & kFromBottomBit) != 0 && !mIfLoop) {
        RefreshCellsFromBottom(startAtIndex);
    } else {
        RefreshCells(startAtIndex, false);
    }
    // A script that cleared the list while it was being filled leaves it waiting for the next initialisation.
    if (clears == mClearCount) mInited = true;
}

void BetterScrollV2::InitRuntimePool() {
    mListRuntimePool.clear();
    for (size_t i = 0; i < mListItemBlueprintCfg.size(); ++i) {
        const Ref<ScrollItemBlueprintPool> pool = QVClient::MemObjPool<ScrollItemBlueprintPool>::GetObj();
        // Pool types count from 1, so the pool at position 0 gets type 1; ReturnSceneNodeToPool
        // subtracts the 1 again.
        pool->Init(mListItemBlueprintCfg[i], static_cast<int32_t>(i) + 1);
        mListRuntimePool.push_back(pool);
    }
}

void BetterScrollV2::ClearRuntimePool() {
    // The pools are moved to a local list first, so the member is already empty while they are
    // being returned.
    const std::vector<Ref<ScrollItemBlueprintPool>> pools = std::move(mListRuntimePool);
    mListRuntimePool.clear();
    for (const Ref<ScrollItemBlueprintPool>& pool : pools) pool->ReturnToPool();
}

// A startAtIndex of 0 means "stay at the current first index", not "go to the top". An empty
// pickFunc keeps the one already set.
void BetterScrollV2::RefreshBetterScrollV2(int32_t dataCnt, binding::LuaFunction pickFunc, int32_t startAtIndex,
                                           bool fillViewRect) {
    mTotalDataCount = dataCnt;
    if (pickFunc) luaPickFunc = std::move(pickFunc);
    if (startAtIndex == 0) {
        startAtIndex = itemStartIndex;
        // A list whose data shrank below where it stood shows its last line, not an empty view.
        if (!mIfLoop && mTotalDataCount >= 0 && startAtIndex >= mTotalDataCount) {
            const int32_t perLine = IfBlueprintPoolValid() ? contentConstraintCount() : 1;
            startAtIndex = LastLineStart(mTotalDataCount, perLine);
        }
    }
    RefreshCells(startAtIndex, fillViewRect);
}

// Refills from startAtIndex towards the end and puts the content back at 0 on the scrolling axis.
// A negative data count means that the data has no known end, so the range checks are skipped.
void BetterScrollV2::RefreshCells(int32_t startAtIndex, bool fillViewRect) {
    if (!IfBlueprintPoolValid() || !m_Content) return;
    const Ref<BetterScrollV2> self(this);
    // Raising the epoch makes any refill further up the call stack give up at its next comparison.
    const uint32_t epoch = ++mRefillEpoch;
    StopMovement();
    const int32_t perLine = contentConstraintCount();
    if (!mIfLoop && mTotalDataCount >= 0 && startAtIndex < 0) {
        QVLog::Warning("[BetterScrollV2] start index {0} lies before the data; starting at 0", startAtIndex);
        startAtIndex = 0;
    }
    // Lines made backwards from an index beyond the data would hand the scripts indices that have no data.
    if (!mIfLoop && mTotalDataCount >= 0 && startAtIndex > 0 && startAtIndex >= mTotalDataCount) {
        QVLog::Warning("[BetterScrollV2] start index {0} lies beyond the data; starting at its last line",
                       startAtIndex);
        startAtIndex = LastLineStart(mTotalDataCount, perLine);
    }
    // Start and end are equal, which is the empty range that CreateItemAtEnd then extends.
    itemStartIndex = itemEndIndex = startAtIndex;
    if (mTotalDataCount >= 0 && startAtIndex % perLine != 0) {
        QVLog::Warning("Grid will become strange since we can't fill items in the first line");
    }
    ReturnAllChildren();
    const float viewLength = viewRect()->Size()[mDirect];
    float filled = 0;
    float lastLine = 0;
    while (filled < viewLength) {
        const float size = CreateItemAtEnd();
        if (epoch != mRefillEpoch) return;
        if (size <= 0) {
            if (lastLine > 0 && fillViewRect) {
                // The data ran out before the view was full, so the start moves back by the whole
                // lines that still fit. With a view of 500, three lines of 100 and start 7, back
                // is 200 / 100 = 2 and the refill starts at 5. It passes false, so this happens at
                // most once.
                const auto back = static_cast<int32_t>((viewLength - filled) / lastLine);
                const int32_t newStart = std::max(0, startAtIndex - back);
                if (newStart != startAtIndex) {
                    RefreshCells(newStart, false);
                    return;
                }
            }
            break;
        }
        filled += size;
        lastLine = size;
    }
    Vec2 position = m_Content->AnchoredPosition();
    position[mDirect] = 0;
    m_Content->SetAnchoredPosition(position);
    TryInitSnap();
}

// Here startAtIndex counts back from the data's end: with 20 data, 0 gives start 20, so item 19 is
// made first, and 3 gives start 17. Lines are then created backwards until the view is full.
void BetterScrollV2::RefreshCellsFromBottom(int32_t startAtIndex) {
    if (!IfBlueprintPoolValid() || !m_Content) return;
    const Ref<BetterScrollV2> self(this);
    const uint32_t epoch = ++mRefillEpoch;
    StopMovement();
    int32_t start = mTotalDataCount - startAtIndex;
    if (mTotalDataCount >= 0 && start > mTotalDataCount) {
        QVLog::Warning("[BetterScrollV2] start index {0} lies after the data's end; starting at the end", startAtIndex);
        start = mTotalDataCount;
    }
    if (!mIfLoop && mTotalDataCount >= 0 && start < 0) {
        QVLog::Warning("[BetterScrollV2] start index {0} lies before the data's start; starting at its start",
                       startAtIndex);
        start = 0;
    }
    itemStartIndex = itemEndIndex = start;
    if (mTotalDataCount >= 0 && start % contentConstraintCount() != 0) {
        QVLog::Warning("Grid will become strange since we can't fill items in the last line");
    }
    ReturnAllChildren();
    const float viewLength = viewRect()->Size()[mDirect];
    float filled = 0;
    while (filled < viewLength) {
        const float size = CreateItemAtStart();
        if (epoch != mRefillEpoch) return;
        if (size <= 0) break;
        filled += size;
    }
    // What exceeds the view is scrolled off at the start, so that the last line ends at the view's
    // far edge. Lines adding up to 560 in a view of 500 give 60 on the vertical axis or -60 on the
    // horizontal one. This overwrites the shifts that CreateItemAtStart made.
    const float beyond = std::max(0.f, filled - viewLength);
    Vec2 position = m_Content->AnchoredPosition();
    position[mDirect] = mDirect == 1 ? beyond : -beyond;
    m_Content->SetAnchoredPosition(position);
    TryInitSnap();
}

// Empties the list but keeps the pools, the pick function and the layout logic, unlike Clear.
void BetterScrollV2::ClearCells() {
    itemStartIndex = itemEndIndex = 0;
    mTotalDataCount = 0;
    ReturnAllChildren();
}

// Undoes the initialisation. The raised epoch stops a refill in progress, and the raised clear
// count keeps InitBetterScrollV2 from marking the list as ready when a script clears it during the
// fill.
void BetterScrollV2::Clear() {
    ++mRefillEpoch;
    ++mClearCount;
    TryStopScrollCo();
    // -1 is no axis; TryInitSnap tests for it before using mDirect as an index.
    mDirect = -1;
    ReleasePickFunc();
    ReleaseLayoutLogic();
    const auto items = std::move(mDictCurrentValidChildren);
    mDictCurrentValidChildren.clear();
    // The items go back before ClearRuntimePool, because ReturnSceneNodeToPool finds their pool in
    // mListRuntimePool.
    for (const auto& [handle, item] : items) {
        if (item) ReturnSceneNodeToPool(item);
    }
    ClearRuntimePool();
    mInited = false;
}

void BetterScrollV2::ReleasePickFunc() {
    luaPickFunc = nullptr;
}

void BetterScrollV2::ReleaseLayoutLogic() {
    if (const Ref<LayoutLogicBase> logic = std::move(mLayoutLogic)) logic->ReturnToPool();
    mLayoutLogic = nullptr;
}

// Appends one line and returns its largest item size including spacing, or 0 when nothing was made
// or a script refilled the list. The refills take 0 as the signal to stop.
float BetterScrollV2::CreateItemAtEnd() {
    if (!IfBlueprintPoolValid() || !m_Content) return 0;
    if (mIfLoop ? mTotalDataCount == 0 : mTotalDataCount >= 0 && itemEndIndex >= mTotalDataCount) return 0;
    const int32_t perLine = contentConstraintCount();
    // Completes a partly filled last line first: with 3 per line and 7 children it makes 3 - 1 = 2
    // items, with 6 children a full 3.
    const int32_t count = perLine - m_Content->GetSceneObject()->ChildCount() % perLine;
    const uint32_t epoch = mRefillEpoch;
    float size = 0;
    for (int32_t made = 0; made < count; ++made) {
        const Ref<engine::UiTransform> item = _doCreateNextItem(itemEndIndex, false);
        if (epoch != mRefillEpoch) return 0;
        if (!item) break;
        size = std::max(size, GetSize(item));
        // The end moves only after the item exists, so a failed pick leaves the range matching the
        // children. In loop mode the index wraps to 0 after the last datum.
        itemEndIndex = modValue(itemEndIndex + 1);
        if (mTotalDataCount >= 0 && itemEndIndex >= mTotalDataCount) break;
    }
    // The margin only ever grows here, so the largest line seen so far sets it.
    mThreshold = std::max(mThreshold, kThresholdPerLine * size);
    return count < 1 ? 0 : size;
}

float BetterScrollV2::CreateItemAtStart() {
    if (!IfBlueprintPoolValid() || !m_Content) return 0;
    const int32_t perLine = contentConstraintCount();
    // Without looping a whole line must fit before the start: at 3 per line and start 2 nothing is
    // made.
    if (mIfLoop ? mTotalDataCount == 0 : mTotalDataCount >= 0 && itemStartIndex - perLine < 0) return 0;
    const uint32_t epoch = mRefillEpoch;
    float size = 0;
    for (int32_t made = 0; made < perLine; ++made) {
        // Indices go down while each item becomes the first sibling, so the children end up in
        // ascending order. When looping over 10 data, start 0 gives index 9.
        const int32_t index = modValue(itemStartIndex - 1);
        const Ref<engine::UiTransform> item = _doCreateNextItem(index, true);
        if (epoch != mRefillEpoch) return 0;
        if (!item) break;
        itemStartIndex = index;
        size = std::max(size, GetSize(item));
    }
    mThreshold = std::max(mThreshold, kThresholdPerLine * size);
    // A line added in front changes where the later items sit in the content; DeleteItemAtStart
    // applies the opposite shift when it removes one.
    if (mLayoutLogic) ShiftContent(mLayoutLogic->GetVector(size));
    return size;
}

bool BetterScrollV2::IsMoving() const {
    return m_Dragging || m_Velocity != Vec2::Zero();
}

float BetterScrollV2::DeleteItemAtStart() {
    if (!m_Content) return 0;
    const int32_t perLine = contentConstraintCount();
    // While the list moves, the first line stays once the range reaches the last datum or the one
    // before it. Looping and endless lists are exempt.
    if (IsMoving() && !mIfLoop && mTotalDataCount >= 0 && itemEndIndex >= mTotalDataCount - 1) return 0;
    const Ref<SceneObject> content = m_Content->GetSceneObject();
    if (content->ChildCount() == 0) return 0;
    float size = 0;
    for (int32_t removed = 0; removed < perLine && content->ChildCount() > 0; ++removed) {
        const Ref<SceneObject> child = content->Child(0);
        size = std::max(size, GetSize(engine::UiTransform::Of(child)));
        ReturnSceneNode(child);
        itemStartIndex = modValue(itemStartIndex + 1);
    }
    if (mLayoutLogic) ShiftContent(-mLayoutLogic->GetVector(size));
    return size;
}

float BetterScrollV2::DeleteItemAtEnd() {
    if (!m_Content) return 0;
    const int32_t perLine = contentConstraintCount();
    if (IsMoving() && !mIfLoop && mTotalDataCount >= 0 && itemStartIndex < perLine) return 0;
    const Ref<SceneObject> content = m_Content->GetSceneObject();
    float size = 0;
    for (int32_t removed = 0; removed < perLine && content->ChildCount() > 0; ++removed) {
        const Ref<SceneObject> child = content->Child(content->ChildCount() - 1);
        size = std::max(size, GetSize(engine::UiTransform::Of(child)));
        ReturnSceneNode(child);
        itemEndIndex = modValue(itemEndIndex - 1);
        // Stops at a line boundary, so a partial last line goes alone: with 3 per line and end 8,
        // items 7 and 6 are removed and the end stays at 6.
        if (itemEndIndex % perLine == 0) break;
    }
    return size;
}

// Picks a template, takes an item from its pool, attaches it and lets it update. It returns null
// when the pick fails, when no item is available or when a script changed the list meanwhile; the
// callers then leave their index alone. Without a pick function template 0 is used.
Ref<engine::UiTransform> BetterScrollV2::_doCreateNextItem(int32_t index, bool first) {
    const int32_t dataIndex = modValue(index);
    const uint32_t epoch = mRefillEpoch;
    int32_t templateIndex = 0;
    if (luaPickFunc) {
        try {
            // A copy, so that a script that replaces the pick function from inside it does not free it mid-call.
            const binding::LuaFunction pick = luaPickFunc;
            // Scripts count data and templates from 1, the code here from 0, hence the + 1 and -
            // 1.
            templateIndex = pick.Call<int32_t>(dataIndex + 1) - 1;
        } catch (const std::exception& error) {
            QVLog::Error("The pick function failed for {0}: {1}", dataIndex + 1, error.what());
            return nullptr;
        }
        // A pick function that refilled or cleared the list has left nothing for this item to join.
        if (epoch != mRefillEpoch) return nullptr;
    }
    const Ref<BetterScrollV2Item> item = GetSceneNodeFromPool(templateIndex);
    if (!item) return nullptr;
    const Ref<SceneObject> object = item->GetSceneObject();
    object->SetParent(m_Content->GetSceneObject(), true);
    if (first) object->SetAsFirstSibling();
    object->SetActive(true);
    // Registered before the update call, so a script that refills or clears the list from there
    // finds this item too and returns it.
    mDictCurrentValidChildren.emplace_back(item->ItemSceneNodeId(), item);
    item->OnScrollItemUpdate(dataIndex, ListHandle());
    // The scripts may have refilled or cleared the list meanwhile, and with it given this item back.
    if (epoch != mRefillEpoch) return nullptr;
    return item->rectTrans();
}

Ref<BetterScrollV2Item> BetterScrollV2::GetSceneNodeFromPool(int32_t templateIndex) {
    // A pick function that returns 0 arrives here as -1 and is rejected; the null result ends the
    // line being made.
    if (templateIndex < 0 || templateIndex >= static_cast<int32_t>(mListRuntimePool.size())) {
        QVLog::Error("GetSceneNodeFromPool Failed!!! Invalid Pool Type Int : {0}", templateIndex);
        return nullptr;
    }
    return mListRuntimePool[templateIndex]->GetSceneNode();
}

bool BetterScrollV2::ReturnSceneNodeToPool(const Ref<BetterScrollV2Item>& item) {
    const int32_t position = item->BlueprintTypeInt - 1;
    if (position < 0 || position >= static_cast<int32_t>(mListRuntimePool.size())) {
        QVLog::Error("ReturnSceneNodeToPool Failed!!! Invalid Pool Type Int : {0}", position);
        return false;
    }
    return mListRuntimePool[position]->ReturnSceneNode(item);
}

void BetterScrollV2::ReturnSceneNode(const Ref<SceneObject>& child) {
    const int32_t handle = child->InstanceId();
    // Matches the child's instance id with the id stored at creation. Children without an entry
    // are left in place.
    const auto found = std::find_if(mDictCurrentValidChildren.begin(), mDictCurrentValidChildren.end(),
                                    [&](const auto& entry) { return entry.first == handle; });
    if (found == mDictCurrentValidChildren.end()) return;
    // The copied reference keeps the item alive once its entry is erased.
    const Ref<BetterScrollV2Item> item = found->second;
    mDictCurrentValidChildren.erase(found);
    ReturnSceneNodeToPool(item);
}

void BetterScrollV2::ReturnAllChildren() {
    if (!m_Content) return;
    const Ref<SceneObject> content = m_Content->GetSceneObject();
    // Walks backwards because returning an item can shorten the child list, and checks the index
    // again in case more than one child has gone.
    for (int32_t i = content->ChildCount() - 1; i >= 0; --i) {
        if (i < content->ChildCount()) ReturnSceneNode(content->Child(i));
    }
}

int32_t BetterScrollV2::modValue(int32_t index) const {
    if (!mIfLoop || mTotalDataCount == 0) return index;
    // Equal to (index + count) mod count from -count upwards, and still inside the data for a script's wilder index.
    return (index % mTotalDataCount + mTotalDataCount) % mTotalDataCount;
}

int32_t BetterScrollV2::ListHandle() const {
    return GetSceneObject()->InstanceId();
}

// Moves the content and the two remembered positions by the same offset, so the distances between
// them do not change when a line is added or removed in front.
void BetterScrollV2::ShiftContent(Vec2 offset) {
    m_Content->SetAnchoredPosition(m_Content->AnchoredPosition() + offset);
    m_PrevPosition += offset;
    m_ContentStartPosition += offset;
}

void BetterScrollV2::TryInitSnap() {
    if (mDirect == 0 || mDirect == 1) mSnapUpdateState[mDirect] = 2;
}

int32_t BetterScrollV2::contentConstraintCount() {
    // Read from the grid once and then kept; a value of 0 or below means not read yet. Content
    // without a grid has 1 item per line.
    if (m_ContentConstraintCount > 0) return m_ContentConstraintCount;
    m_ContentConstraintCount = 1;
    if (m_Content) {
        if (const Ref<engine::GridLayout> grid = m_Content->GetSceneObject()->GetComponent<engine::GridLayout>()) {
            if (grid->Constraint() == engine::GridConstraint::Flexible) {
                QVLog::Warning("[BetterScrollV2] Flexible not supported yet");
            }
            m_ContentConstraintCount = grid->ConstraintCount();
        }
    }
    return m_ContentConstraintCount;
}

float BetterScrollV2::contentSpacing() {
    if (m_ContentSpacing >= 0) return m_ContentSpacing;
    m_ContentSpacing = 0;
    if (!m_Content) return m_ContentSpacing;
    const Ref<SceneObject> content = m_Content->GetSceneObject();
    if (const Ref<engine::LinearLayout> line = content->GetComponent<engine::LinearLayout>()) {
        m_ContentSpacing = line->Spacing();
    }
    if (const Ref<engine::GridLayout> grid = content->GetComponent<engine::GridLayout>()) {
        m_GridLayout = grid;
        // GetDimension negates x, so the absolute value is needed for a horizontal grid.
        m_ContentSpacing = std::abs(GetDimension(grid->Spacing()));
    }
    return m_ContentSpacing;
}

float BetterScrollV2::GetSize(Ref<engine::UiTransform> item) {
    // Must come first, because contentSpacing also sets m_GridLayout. In a grid the cell size
    // counts instead of the item's own: a cell of 100 with spacing 10 gives 110.
    const float spacing = contentSpacing();
    if (m_GridLayout) return spacing + m_GridLayout->CellSize()[mDirect];
    return spacing + engine::Layout::SizesOf(item, mDirect).preferred;
}

float BetterScrollV2::GetDimension(Vec2 v) const {
    return mDirect == 1 ? v.y : -v.x;
}

// Measures the view and the content, optionally lets the layout logic change the items, and
// finally widens the content bounds to at least the view.
void BetterScrollV2::UpdateBounds(bool updateItems) {
    m_ViewBounds = viewRect()->GetRect();
    m_ContentBounds = GetBounds();
    if (!m_Content) return;
    if (updateItems && mLayoutLogic) {
        // A local reference keeps the logic alive if a script clears the list during the update.
        const Ref<LayoutLogicBase> logic = mLayoutLogic;
        if (logic->UpdateItems(m_ViewBounds, m_ContentBounds, mThreshold)) {
            // The layouts have to run before the changed content can be measured again.
            engine::Canvas::UpdateAll();
            m_ContentBounds = GetBounds();
        }
    }
    m_ContentBounds = AdjustBounds(m_ContentBounds);
}

engine::Rect BetterScrollV2::AdjustBounds(engine::Rect content) const {
    if (!m_Content) return content;
    Vec2 center = content.Center();
    Vec2 size = content.Size();
    const Vec2 viewSize = m_ViewBounds.Size();
    const Vec2 pivot = m_Content->Pivot();
    for (int32_t axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - size[axis];
        if (excess > 0) {
            // Grows the bounds around the pivot. With a view of 500, content of 300 centred at 0
            // and pivot 1, the excess of 200 moves the centre to -100, so the range -150 to 150
            // becomes -350 to 150 and the edge at the pivot stays put.
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    return {center - size / 2, size};
}

engine::Rect BetterScrollV2::GetBounds(Ref<engine::UiTransform> target) {
    if (!target) target = m_Content;
    if (!target) return {};
    // Expressed in the view's space, so that it compares directly with m_ViewBounds.
    return target->RectIn(viewRect());
}

Ref<engine::UiTransform> BetterScrollV2::viewRect() {
    // Falls back to the list's own transform when no viewport is set, and keeps the first answer.
    if (!m_ViewRect) m_ViewRect = m_Viewport ? m_Viewport : rectTransform();
    return m_ViewRect;
}

Ref<engine::UiTransform> BetterScrollV2::rectTransform() {
    if (!m_Rect) m_Rect = GetUiTransform();
    return m_Rect;
}

}  // namespace ZR
