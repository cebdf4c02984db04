// What one separately sorted canvas draws: its subtree as a flat list, and the batches made from that.
//
// The list is gathered anew only when the tree changes. Each frame merely compares what it shows (poses, alphas, tints
// and mesh versions) with what it showed, and bakes the batches in which something differs. All is in the space of the
// root canvas, so moving that, or its camera, bakes nothing.

#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/canvas/internal/baking.h"
#include "engine/ui/canvas/internal/batcher.h"
#include "engine/ui/ui_transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;

namespace detail {

class CanvasTree {
public:
    /// An object that has something to draw on it or below it.
    struct Node {
        static constexpr int32_t kNone = -1;

        Ref<Transform> transform;
        int32_t parent = kNone;
        /// The instance id of the nearest canvas.
        int32_t canvasId = 0;
        Ref<CanvasGroup> group;
        /// The transform again, if it is a rectangle.
        Ref<UiTransform> rect;
        /// Whether it has a mask of either kind, and whether a rectangle mask.
        bool masks = false;
        bool clips = false;

        uint32_t worldVersion = 0;
        bool moved = true;
        Mat4 toRoot;
        float alpha = 1;
        /// For what lies below it.
        std::optional<Rect> clip;
    };

    /// One drawing of a graphic. That of a shape mask has up to three.
    struct Entry {
        Ref<Graphic> graphic;
        int32_t node;
        StencilRole role;
        uint8_t maskDepth;
        /// Listed for the pointer only.
        bool hidden = false;

        bool changed = true;
        uint32_t meshVersion = 0;
        Appearance appearance;
    };

    /// Counts each time that a mesh which was up to date is marked dirty.
    static inline uint64_t meshesSpoiled = 0;

    explicit CanvasTree(Canvas& canvas);
    ~CanvasTree();

    void MarkChanged() { changed = true; }
    /// Lets go of everything.
    void Clear();

    // A root's tree does these for the separately sorted canvases below it too.
    void GatherAsRoot();
    void RefreshAsRoot();
    void SubmitAsRoot(DrawList& list);

    const std::vector<Node>& Nodes() const { return nodes; }
    /// In the order of drawing.
    const std::vector<Entry>& Entries() const { return entries; }
    /// Among the trees of one root, in the order of drawing.
    int32_t Order() const { return order; }

private:
    /// Where the screen's pixels lie in the root's space.
    struct PixelGrid {
        float pixelsPerUnit = 1;
        /// None in the world.
        std::optional<Vec2> origin;

        bool operator==(const PixelGrid& other) const = default;
    };

    struct Subcanvas {
        Ref<Canvas> canvas;
        int32_t node;
    };

    void GatherWhatChanged(int32_t& nextOrder);
    void Gather(const SceneObject& object, int32_t parent, uint8_t maskDepth);
    void GatherContents(const SceneObject& object, int32_t node, uint8_t maskDepth);

    void Refresh(const Mat4& toRoot, float alpha, const PixelGrid& pixels);
    void UpdateNodes(const Mat4& toRoot, float alpha);
    void BuildMeshes();
    bool UpdateEntries(bool gridChanged);
    Color TintOf(const Entry& entry) const;
    Mat4 Snapped(Mat4 toRoot) const;
    void Rebatch();
    void Bake(Batch& batch) const;

    void Submit(DrawList& list, const Mat4& toWorld, DrawOrder place);

    Canvas& canvas;
    bool changed = true;
    bool needsRebatch = true;
    int32_t order = 0;
    PixelGrid grid;
    std::vector<Node> nodes;
    std::vector<Entry> entries;
    std::vector<Subcanvas> subcanvases;
    Batcher batcher;
};

}  // namespace detail
}  // namespace engine
