/*
 * Packs rectangles by tracking free areas that may overlap one another, so one placement can cut
 * several of them. `insertRectangle` only queues a size; `packRectangles` has `ChooseFreeArea`
 * pick a spot for it and `SplitFreeAreas` cut that spot, with its padding, out of the free areas.
 * A placed rectangle stays until the packer returns to its pool, where `OnReturnToPool` empties
 * the lists for the next `Init`.
 */
#include "assets/runtime_atlas/rectangle_packer.h"

#include <algorithm>

#include "engine/codec/json.h"

namespace QVClient {
namespace {

IntegerRectangle Area(int32_t x, int32_t y, int32_t width, int32_t height) {
    IntegerRectangle area;
    area.Init(x, y, width, height);
    return area;
}

bool Encloses(const IntegerRectangle& outer, const IntegerRectangle& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// The last area fills the gap, which costs the order. Callers walk from the end, so the area moved
// here is one they have already seen.
void RemoveUnordered(std::vector<IntegerRectangle>& areas, size_t index) {
    areas[index] = areas.back();
    areas.pop_back();
}

}  // namespace

// `right` and `bottom` lie one past the last pixel: x 5 and width 10 give `right` 15.
void IntegerRectangle::Init(int32_t left, int32_t top, int32_t across, int32_t down) {
    *this = {left, top, across, down, left + across, top + down, id};
}

Rect IntegerRectangle::ToRect() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

void RectanglePacker::Init(int32_t width, int32_t height, int32_t padding, std::string name) {
    mWidth = width;
    mHeight = height;
    mPadding = padding;
    mPackedWidth = mPackedHeight = 0;
    mName = std::move(name);
    // Added to the list, so a second call without `OnReturnToPool` in between would offer the same
    // space twice.
    mFreeAreas.push_back(Area(0, 0, width, height));
}

void RectanglePacker::OnReturnToPool() {
    mInsertList.clear();
    mInsertedRectangles.clear();
    mFreeAreas.clear();
    mName.clear();
}

void RectanglePacker::insertRectangle(int32_t width, int32_t height, int32_t id) {
    mInsertList.push_back({width, height, id});
}

int32_t RectanglePacker::packRectangles(bool sort) {
    // Ascending, because sizes are taken from the back. Of equal widths, the one inserted last is
    // placed first.
    if (sort) std::ranges::stable_sort(mInsertList, {}, &SortableSize::width);
    for (; !mInsertList.empty(); mInsertList.pop_back()) {
        const SortableSize& size = mInsertList.back();
        const IntegerRectangle* area = ChooseFreeArea(size.width, size.height);
        if (!area) continue;
        // Copied before `SplitFreeAreas` changes the list into which `area` points.
        IntegerRectangle placed = Area(area->x, area->y, size.width, size.height);
        placed.id = size.id;
        SplitFreeAreas(placed);
        mInsertedRectangles.push_back(placed);
        mPackedWidth = std::max(mPackedWidth, placed.right);
        mPackedHeight = std::max(mPackedHeight, placed.bottom);
    }
    return rectangleCount();
}

bool RectanglePacker::CanUse(int32_t w, int32_t h) const {
    return ChooseFreeArea(w, h) != nullptr;
}

const IntegerRectangle* RectanglePacker::ChooseFreeArea(int32_t width, int32_t height) const {
    const IntegerRectangle* best = nullptr;
    for (auto area = mFreeAreas.rbegin(); area != mFreeAreas.rend(); ++area) {
        // Beyond all that has been placed there is no neighbour to keep away from.
        const int32_t gap = area->x < mPackedWidth || area->y < mPackedHeight ? mPadding : 0;
        const int32_t across = width + gap, down = height + gap;
        // After a 100x50 on an empty 512x512 page with padding 1, another 100x50 fits at (101, 0),
        // but the area at (0, 51) lies further left and wins.
        if ((best && area->x >= best->x) || across > area->width || down > area->height) continue;
        best = &*area;
        // A width used up exactly ends the search, even if an area further left would follow,
        // provided that the area is at least as high as wide and ends short of the page's right
        // edge. An exact height does so if the area is at least as wide as high.
        if (area->width == across && across <= area->height && area->right < mWidth) break;
        if (area->height == down && down <= area->width) break;
    }
    return best;
}

void RectanglePacker::SplitFreeAreas(const IntegerRectangle& placed) {
    // Padding is added on the right and below only; on the other sides the neighbours' own padding
    // keeps the distance.
    const IntegerRectangle padded = Area(placed.x, placed.y, placed.width + mPadding, placed.height + mPadding);
    for (size_t index = mFreeAreas.size(); index-- > 0;) {
        const IntegerRectangle& area = mFreeAreas[index];
        // An area whose left or top edge merely touches the padded rectangle is taken too.
        // `Divide` gives it back whole, and new pieces that lie inside it can then be dropped.
        if (padded.x < area.right && area.x <= padded.right && padded.y < area.bottom && area.y <= padded.bottom) {
            Divide(area, padded);
            RemoveUnordered(mFreeAreas, index);
        }
    }
    DropContainedAreas();
    mFreeAreas.insert(mFreeAreas.end(), mNewFreeAreas.rbegin(), mNewFreeAreas.rend());
    mNewFreeAreas.clear();
}

// Cuts up to four strips, each as long as the area allows. For a first 100x50 with padding 1 on
// 512x512 these are 411x512 at (101, 0) and 512x461 at (0, 51), which overlap; the left and upper
// strips are empty and left out.
void RectanglePacker::Divide(const IntegerRectangle& area, const IntegerRectangle& divider) {
    const size_t before = mNewFreeAreas.size();
    for (const IntegerRectangle& piece : {Area(divider.right, area.y, area.right - divider.right, area.height),
                                          Area(area.x, area.y, divider.x - area.x, area.height),
                                          Area(area.x, divider.bottom, area.width, area.bottom - divider.bottom),
                                          Area(area.x, area.y, area.width, divider.y - area.y)}) {
        if (piece.width > 0 && piece.height > 0) mNewFreeAreas.push_back(piece);
    }
    const bool onlyTouched = divider.width < area.width || divider.height < area.height;
    if (mNewFreeAreas.size() == before && onlyTouched) mNewFreeAreas.push_back(area);
}

void RectanglePacker::DropContainedAreas() {
    for (size_t index = mNewFreeAreas.size(); index-- > 0;) {
        const IntegerRectangle& area = mNewFreeAreas[index];
        const auto enclosesIt = [&](const IntegerRectangle& other) { return &other != &area && Encloses(other, area); };
        // Equal areas enclose each other. The one with the higher index goes first, after which
        // the other has no twin and stays.
        if (std::ranges::any_of(mNewFreeAreas, enclosesIt)) RemoveUnordered(mNewFreeAreas, index);
    }
}

int32_t RectanglePacker::rectangleCount() const {
    return static_cast<int32_t>(mInsertedRectangles.size());
}

IntegerRectangle RectanglePacker::getRectangle(int32_t index) const {
    return mInsertedRectangles.at(index);
}

int32_t RectanglePacker::getRectangleId(int32_t index) const {
    return getRectangle(index).id;
}

std::optional<IntegerRectangle> RectanglePacker::FindInserterRecByWH(int32_t w, int32_t h) const {
    for (const IntegerRectangle& placed : mInsertedRectangles) {
        if (placed.width == w && placed.height == h) return placed;
    }
    return std::nullopt;
}

std::string RectanglePacker::GetSaveJsonString() const {
    using engine::Json;
    Json assets = Json::Array();
    for (const IntegerRectangle& r : mInsertedRectangles) {
        assets.Append(Json::Object({{"x", r.x},
                                    {"y", r.y},
                                    {"width", r.width},
                                    {"height", r.height},
                                    {"right", r.right},
                                    {"bottom", r.bottom},
                                    {"id", r.id}}));
    }
    return Json::Object({{"assets", assets}}).ToString();
}

int32_t RectanglePacker::Width() const {
    return mWidth;
}

// The free areas stay as they are; in packing, the width only matters to the exact-fit test of
// `ChooseFreeArea`.
void RectanglePacker::SetWidth(int32_t width) {
    mWidth = width;
}

int32_t RectanglePacker::Height() const {
    return mHeight;
}

void RectanglePacker::SetHeight(int32_t height) {
    mHeight = height;
}

int32_t RectanglePacker::padding() const {
    return mPadding;
}

int32_t RectanglePacker::packedWidth() const {
    return mPackedWidth;
}

int32_t RectanglePacker::packedHeight() const {
    return mPackedHeight;
}

std::string RectanglePacker::packeName() const {
    return mName;
}

}  // namespace QVClient
