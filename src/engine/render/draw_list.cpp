/*
 * Gathers draw items from the started sources and works out their drawing order. `Collect` empties
 * the list for a viewer and calls each source, which adds items through `Add`, and then sorts. The
 * items stay where they were added; only `sorted` is rearranged, whose small entries point into
 * `items` and `keys`. The started sources are in one global vector that all lists share, and each
 * source remembers its slot in it.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/object/log.h"
#include "engine/render/camera.h"
#include "engine/render/sorting.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

/// A source that stops leaves a gap, so that it may do so while they are walked. Never freed, because static objects
/// may be sources.
std::vector<DrawSource*>& Sources() {
    static auto* sources = new std::vector<DrawSource*>;
    return *sources;
}

// Only counts up, so serials start at 1 and are not reused; sources that otherwise tie are drawn
// in the order of their creation.
int64_t sourcesMade = 0;

/// Each is (normal, offset), with the inside where the sum is positive.
std::array<Vec4, 6> FrustumPlanes(const Mat4& worldToClip) {
    const Mat4 transposed = worldToClip.Transposed();
    const auto& [x, y, z, w] = transposed.columns;
    return {w + x, w - x, w + y, w - y, w + z, w - z};
}

}  // namespace

bool DrawList::Sees(int32_t layer) const {
    return !camera.Identity() || Layers::InMask(layer, camera->cullingMask);
}

bool DrawList::Sees(const Bounds& bounds) const {
    if (!camera.Identity()) return true;
    const Vec3 half = bounds.HalfSize().Abs();
    // Adds the box's reach along the normal to its centre's distance. For the normal (1, 0, 0) and
    // offset 5, a centre at x -7 with a half size of 1 gives -1, so it is out; a half size of 3
    // gives 1, so it stays.
    return std::ranges::none_of(frustum, [&](Vec4 plane) {
        return Vec4::Dot(plane, {bounds.center, 1}) + Vec3::Dot(plane.XYZ().Abs(), half) < 0;
    });
}

void DrawList::Add(const DrawItem& item, const DrawOrder& order) {
    const int32_t queue = order.queue ? *order.queue : item.material ? item.material->Queue() : RenderQueue::kOpaque;
    const bool transparent = queue > RenderQueue::kLastOpaque;
    const auto firstKey = static_cast<uint32_t>(keys.size());

    // Groups take the base queue of the item's half rather than its own queue, so members with
    // different queues get equal group keys and stay together.
    const int32_t groupQueue = transparent ? RenderQueue::kTransparent : RenderQueue::kOpaque;
    for (const Weak<SortingGroup>& member : order.groups) {
        const Ref<SortingGroup> group = member.Lock();
        if (!group) continue;
        // Sources have positive serials, so a group never ties with one.
        keys.push_back({group->SortingLayerId(), group->sortingOrder, groupQueue,
                        SortingDistance(group->GetTransform()->Position(), transparent),
                        int64_t{group->InstanceId()} - INT32_MAX});
    }
    keys.push_back({order.layer, order.order, queue, SortingDistance(order.position, transparent), currentSource});

    sorted.push_back(
        {static_cast<uint32_t>(items.size()), firstKey, static_cast<uint32_t>(keys.size()) - firstKey, transparent});
    items.push_back(item);
}

void DrawList::Collect(Ref<Camera> viewer) {
    Begin(std::move(viewer));
    std::vector<DrawSource*>& sources = Sources();
    // Gaps are closed only before the walk, and the slots are renumbered at once because
    // `StopDrawing` uses them as indices.
    std::erase(sources, nullptr);
    for (size_t slot = 0; slot < sources.size(); ++slot) sources[slot]->drawSlot = static_cast<int32_t>(slot);

    // Walks by index and reads the size anew, because a source that starts during the walk may
    // make the vector reallocate.
    for (size_t slot = 0; slot < sources.size(); ++slot) {
        DrawSource* source = sources[slot];
        if (!source) continue;
        currentSource = source->drawSerial;
        Guarded([&] { camera.Identity() ? source->Submit(*this) : source->SubmitOverlay(*this); });
    }
    Sort();
}

void DrawList::Begin(Ref<Camera> viewer) {
    Clear();
    camera = std::move(viewer);
    viewToWorld = camera ? camera->ViewToWorld() : Mat4::Identity();
    if (camera) frustum = FrustumPlanes(camera->Projection() * camera->WorldToView());
}

void DrawList::Clear() {
    camera = nullptr;
    items.clear();
    keys.clear();
    sorted.clear();
    opaqueCount = 0;
}

float DrawList::SortingDistance(Vec3 position, bool transparent) const {
    if (!camera.Identity()) return 0;
    // Negated for transparent items, so that an ascending sort draws them from back to front:
    // distances 3 and 10 become -3 and -10, and 10 goes first. Opaque items go from front to back.
    const float distance = Vec3::Dot(position - viewToWorld.Translation(), viewToWorld.columns[2].XYZ());
    // Sorting by a not-a-number is undefined.
    return std::isnan(distance) ? 0 : transparent ? -distance : distance;
}

void DrawList::Sort() {
    std::ranges::sort(sorted, [this](const Entry& a, const Entry& b) {
        if (a.transparent != b.transparent) return b.transparent;
        const Key* aKeys = &keys[a.firstKey];
        const Key* bKeys = &keys[b.firstKey];
        const auto order = std::lexicographical_compare_three_way(aKeys, aKeys + a.keyCount, bKeys, bKeys + b.keyCount);
        // The sort is not stable, so ties are settled by the order of adding.
        return order == 0 ? a.item < b.item : order < 0;
    });
    opaqueCount = static_cast<size_t>(std::ranges::count(sorted, false, &Entry::transparent));
}

DrawSource::DrawSource() : drawSerial(++sourcesMade) {}

DrawSource::~DrawSource() {
    StopDrawing();
}

void DrawSource::StartDrawing() {
    if (drawSlot >= 0) return;
    drawSlot = static_cast<int32_t>(Sources().size());
    Sources().push_back(this);
}

void DrawSource::StopDrawing() {
    if (drawSlot < 0) return;
    Sources()[drawSlot] = nullptr;
    drawSlot = -1;
}

}  // namespace engine
