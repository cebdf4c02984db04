// How anything gets drawn: a `DrawSource` adds `DrawItem`s to the `DrawList` of each camera, which sorts and draws
// them.
//
//   void Canvas::Submit(DrawList& list) {
//       if (!list.Sees(layer)) return;
//       const DrawOrder order{.order = sortingOrder, .position = origin, .queue = RenderQueue::kTransparent};
//       for (const DrawItem& batch : batches) list.Add(batch, order);
//   }
//
// A component with material slots and sorting settings derives from `Renderer` (renderer.h), which does most of this.

#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/mat4.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class DrawSource;
class SortingGroup;

/// One mesh, or part of one, with one material: a draw call for each pass.
struct NO_SCRIPT DrawItem {
    static constexpr int32_t kAllPasses = -1;

    /// It is read when the list is drawn, which is before the next camera asks for items.
    Ref<Mesh> mesh;
    /// Without one, the error shader draws.
    Ref<Material> material;
    Mat4 toWorld;
    /// The whole mesh unless set.
    std::optional<IndexRange> range;
    /// Not copied, so it too is read when the list is drawn.
    Ref<PropertyBlock> properties;
    /// Takes the place of "_MainTex", so that one material serves every picture.
    Ref<Texture> texture;
    /// The shader finds it multiplied into the vertex colour.
    Color tint = Color::White();
    StateOverrides state;
    /// In pixels of the camera's target, or of the screen.
    std::optional<PixelRect> scissor;
    int32_t pass = kAllPasses;
    /// For a mesh with a skin: each bone's matrix from the mesh's space to the item's. They must outlast the list.
    std::span<const Mat4> bones;
};

/// Where an item goes among the others. The opaque queues are drawn before the transparent ones; within each half,
/// items are sorted by sorting layer, order, queue and distance. Items of one source that tie stay in the order of
/// adding.
struct NO_SCRIPT DrawOrder {
    /// See `SortingLayers`.
    int32_t layer = 0;
    int32_t order = 0;
    /// In the world; its distance along the camera's view is what counts.
    Vec3 position;
    /// In place of the material's.
    std::optional<int32_t> queue;
    /// The groups that it is sorted within, the outermost first; see `SortingGroupChain`.
    std::span<const Weak<SortingGroup>> groups;
};

class NO_SCRIPT DrawList {
public:
    /// None in the overlay pass.
    const Ref<Camera>& GetCamera() const { return camera; }
    /// The camera's pose without its scale: the columns are its right, up, forward and position.
    const Mat4& ViewToWorld() const { return viewToWorld; }

    /// Whether the camera draws this layer of scene objects.
    bool Sees(int32_t layer) const;
    /// False only if the box, in the world, is wholly out of view.
    bool Sees(const Bounds& bounds) const;

    void Add(const DrawItem& item, const DrawOrder& order);

    // For whoever draws the list.

    /// Gathers and sorts the items of all sources: for a camera, or for the overlay pass without one.
    void Collect(Ref<Camera> camera);
    /// Starts an empty list, whose items stay in the order of adding.
    void Begin(Ref<Camera> camera);
    /// Lets go of the items, and keeps its memory.
    void Clear();
    size_t Size() const { return sorted.size(); }
    /// How many of the first items are in the opaque queues.
    size_t OpaqueCount() const { return opaqueCount; }
    const DrawItem& operator[](size_t place) const { return items[sorted[place].item]; }

private:
    /// One step of an item's place: a group that it is in or, last, the item itself.
    struct Key {
        int32_t layer;
        int32_t order;
        int32_t queue;
        float distance;
        int64_t tieBreak;

        auto operator<=>(const Key& other) const = default;
    };
    struct Entry {
        uint32_t item;
        uint32_t firstKey;
        uint32_t keyCount;
        bool transparent;
    };

    float SortingDistance(Vec3 position, bool transparent) const;
    void Sort();

    Ref<Camera> camera;
    Mat4 viewToWorld;
    std::array<Vec4, 6> frustum;
    int64_t currentSource = 0;
    std::vector<DrawItem> items;
    std::vector<Key> keys;
    std::vector<Entry> sorted;
    size_t opaqueCount = 0;
};

/// Anything that draws. A component derives from this beside its own base, and starts and stops with its enabling.
class NO_SCRIPT DrawSource {
public:
    DrawSource(const DrawSource&) = delete;
    DrawSource& operator=(const DrawSource&) = delete;

    /// Called for every camera that renders, whatever layers it sees. It must not render a camera itself.
    virtual void Submit(DrawList& /*list*/) {}
    /// Called once a frame, after all cameras, for what lies over their pictures. The world's x and y are then the
    /// screen's pixels, z is ignored, and the stencil starts cleared.
    virtual void SubmitOverlay(DrawList& /*list*/) {}

protected:
    DrawSource();
    /// Stops drawing.
    virtual ~DrawSource();

    // Calling either twice is harmless.
    void StartDrawing();
    void StopDrawing();

private:
    friend class DrawList;

    int64_t drawSerial;
    int32_t drawSlot = -1;
};

}  // namespace engine
