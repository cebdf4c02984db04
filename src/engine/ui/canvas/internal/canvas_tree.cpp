/*
 * Turns the objects below a canvas into flat lists of nodes and entries, and those into batches to
 * draw. Gathering walks the objects depth first, so parents come before children and entries stand
 * in drawing order. Refreshing then updates poses, alphas and clips, builds dirty meshes, compares
 * each entry with what it last showed, and batches anew only if something visible differs.
 * Submitting turns the batches into draw items. Canvases that sort separately have trees of their
 * own, which each step visits after this one, so gather, refresh and submit run in that order from
 * the root.
 */
#include "engine/ui/canvas/internal/canvas_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/masks.h"

namespace engine::detail {
namespace {

/// Less than this rounds to a clear vertex colour.
constexpr float kLeastAlpha = 0.5f / 255;
/// What stands further than this out of the canvas's plane may cover anything, depending on the view.
constexpr float kFlatness = 0.01f;
// Masks open only at depths below this, so what lies inside is at most 254 deep and the `maskDepth
// + 1` of a closing mask fits its byte.
constexpr uint8_t kDeepestMask = 254;
/// Each may move the rest of its batch, so with more than these it is quicker to bake the whole.
constexpr size_t kMostReplacements = 8;

Resettable<Ref<Material>> maskMaterial{ResetStage::Engine};

const Ref<Material>& MaskMaterial() {
    if (!*maskMaterial) *maskMaterial = Make<Material>(Shader::Find("UI/Mask"));
    return *maskMaterial;
}

template <class T>
Ref<T> EnabledOn(const SceneObject& object) {
    // Passes over the first component, so the object must have at least one. The first match in
    // component order wins.
    for (const Ref<Component>& component : std::span(object.Components()).subspan(1)) {
        if (component->IsActiveAndEnabled() && component->GetType().IsA(TypeOf<T>()))
            return static_cast<T*>(component.Get());
    }
    return nullptr;
}

Rect FlatRect(const Bounds& bounds) {
    return {bounds.Min().XY(), bounds.size.XY()};
}

/// None if nothing of it is left by the clip.
std::optional<Footprint> FootprintOf(const Bounds& local, const Appearance& appearance) {
    // Each axis of the box adds its absolute share to the upright box around it. Half sizes of 2
    // by 1, turned by 90 degrees, reach 1 across and 2 up.
    const auto& [x, y, z, origin] = appearance.toRoot.columns;
    const Vec3 center = appearance.toRoot.TransformPoint(local.center);
    const Vec3 half = local.HalfSize();
    const auto reach = [&](int axis) {
        return std::abs(x[axis]) * half.x + std::abs(y[axis]) * half.y + std::abs(z[axis]) * half.z;
    };
    const Vec2 flatReach{reach(0), reach(1)};
    Footprint footprint{center.XY() - flatReach, center.XY() + flatReach};
    if (const std::optional<Rect>& clip = appearance.clip) {
        if (clip->IsEmpty() || !footprint.Overlaps({clip->Min(), clip->Max()})) return std::nullopt;
        footprint = {Vec2::Max(footprint.min, clip->Min()), Vec2::Min(footprint.max, clip->Max())};
    }
    // A piece that sticks out of the plane counts as overlapping all others, which keeps it in its
    // place in the drawing order.
    return std::abs(center.z) + reach(2) <= kFlatness ? footprint : Footprint::Everywhere();
}

DrawItem ItemFor(const Batch& batch, const Mat4& toWorld) {
    const auto& [paint, role, maskDepth] = batch.key;
    DrawItem item{.mesh = batch.baked.GetMesh(), .toWorld = toWorld, .texture = paint.texture};
    if (role == StencilRole::Draw) {
        item.material = paint.material ? paint.material : Material::DefaultSprite();
        item.state.blend = paint.blend;
        if (maskDepth > 0) item.state.stencil = {Comparison::Equal, maskDepth};
        return item;
    }
    item.material = MaskMaterial();
    item.state.colorWrite = false;
    // A mask at depth 0 raises the stencil from 0 to 1 within its shape, its contents draw where
    // it equals 1, and closing lowers it from 1 to 0. Both mask items must draw the same shape, or
    // the stencil would stay raised somewhere.
    item.state.stencil =
        role == StencilRole::OpenMask
            ? StencilState{Comparison::Equal, maskDepth, StencilOp::Increment}
            : StencilState{Comparison::Equal, static_cast<uint8_t>(maskDepth + 1), StencilOp::Decrement};
    return item;
}

}  // namespace

CanvasTree::CanvasTree(Canvas& canvas) : canvas(canvas) {}

CanvasTree::~CanvasTree() = default;

void CanvasTree::Clear() {
    nodes.clear();
    entries.clear();
    subcanvases.clear();
    // A pass without pieces empties the batches and resets their keys, which lets go of textures
    // and materials.
    batcher.Begin();
    batcher.End();
    changed = true;
}

void CanvasTree::GatherAsRoot() {
    int32_t nextOrder = 0;
    GatherWhatChanged(nextOrder);
}

void CanvasTree::GatherWhatChanged(int32_t& nextOrder) {
    // Numbers run on through unchanged trees too. A root gets 0, its first subcanvas 1, one nested
    // in that 2, and the root's second subcanvas 3.
    order = nextOrder++;
    // A plain transform is destroyed, without a word to anyone, when a rectangle takes its place.
    if (changed || !std::ranges::all_of(nodes, [](const Node& node) { return bool(node.transform); })) {
        nodes.clear();
        entries.clear();
        subcanvases.clear();
        changed = false;
        needsRebatch = true;
        // An inactive canvas leaves its lists empty, so nothing below it is visited either.
        if (canvas.IsActiveAndEnabled()) Gather(*canvas.GetSceneObject(), Node::kNone, 0);
    }
    for (const Subcanvas& below : subcanvases) below.canvas->tree->GatherWhatChanged(nextOrder);
}

void CanvasTree::Gather(const SceneObject& object, int32_t parent, uint8_t maskDepth) {
    const Ref<Canvas> own = object.GetComponent<Canvas>();
    if (own && !own->IsActiveAndEnabled()) return;

    // The node is added before its children, so that a parent's index is always the lower one, and
    // is taken off again if neither it nor anything below it draws.
    const auto node = static_cast<int32_t>(nodes.size());
    const size_t drawnBefore = entries.size() + subcanvases.size();
    const int32_t canvasId = own ? own->InstanceId() : nodes[parent].canvasId;
    nodes.push_back({.transform = object.GetTransform(), .parent = parent, .canvasId = canvasId});

    // Only the node of a separately sorted canvas is kept here, for its pose and alpha. The tree's
    // own canvas has no parent node and is exempt, as it would otherwise list itself and recurse
    // without end.
    if (own && parent != Node::kNone && own->overrideSorting) {
        subcanvases.push_back({own, node});
    } else {
        GatherContents(object, node, maskDepth);
    }
    if (entries.size() + subcanvases.size() == drawnBefore) nodes.resize(node);
}

void CanvasTree::GatherContents(const SceneObject& object, int32_t node, uint8_t maskDepth) {
    // Nodes are reached by index throughout, because gathering the children may move the array.
    nodes[node].group = EnabledOn<CanvasGroup>(object);
    const size_t firstEntry = entries.size();
    for (const Ref<Component>& component : std::span(object.Components()).subspan(1)) {
        if (!component->IsActiveAndEnabled() || !component->GetType().IsA(TypeOf<Graphic>())) continue;
        auto* graphic = static_cast<Graphic*>(component.Get());
        graphic->listedBy = &canvas;
        entries.push_back({graphic, node, StencilRole::Draw, maskDepth});
    }

    Ref<Graphic> shape;
    if (const Ref<ShapeMask> mask = EnabledOn<ShapeMask>(object);
        mask && entries.size() > firstEntry && maskDepth < kDeepestMask) {
        // The object's first graphic gives the mask its shape. If it is not to be shown, its entry
        // stays listed but gets a clear tint.
        entries[firstEntry].hidden = !mask->ShowGraphic();
        shape = entries[firstEntry].graphic;
    }
    nodes[node].rect = Cast<UiTransform>(nodes[node].transform);
    if (nodes[node].rect) {
        nodes[node].clips = bool(EnabledOn<RectMask>(object));
        nodes[node].masks = shape || nodes[node].clips;
    }

    // The mask opens after the object's own graphics and closes after its children, so it cuts
    // only the children.
    if (shape) entries.push_back({shape, node, StencilRole::OpenMask, maskDepth});
    for (const Ref<SceneObject>& child : object.Children()) {
        if (child->IsActiveInHierarchy()) Gather(*child, node, maskDepth + (shape ? 1 : 0));
    }
    if (shape) entries.push_back({shape, node, StencilRole::CloseMask, maskDepth});
}

void CanvasTree::RefreshAsRoot() {
    GatherAsRoot();
    PixelGrid pixels{canvas.ScaleFactor()};
    // Without an origin, nothing is snapped to pixels.
    if (canvas.mode != CanvasMode::World) pixels.origin = canvas.GetUiTransform()->GetRect().Min();
    Refresh(Mat4::Identity(), 1, pixels);
}

void CanvasTree::Refresh(const Mat4& toRoot, float alpha, const PixelGrid& pixels) {
    const bool gridChanged = std::exchange(grid, pixels) != pixels;
    // The order matters: building meshes skips what the new alphas make invisible, and comparing
    // entries needs the mesh versions that building leaves behind.
    UpdateNodes(toRoot, alpha);
    BuildMeshes();
    const bool entriesChanged = UpdateEntries(gridChanged);
    if (std::exchange(needsRebatch, false) || entriesChanged) Rebatch();

    // Building a mesh runs foreign code, which may even clear this tree.
    for (size_t i = 0; i < subcanvases.size(); ++i) {
        // Copies the subcanvas, its matrix and its alpha, so that they outlast a change to the
        // lists during the nested refresh.
        const Subcanvas below = subcanvases[i];
        below.canvas->tree->Refresh(Mat4(nodes[below.node].toRoot), nodes[below.node].alpha, pixels);
    }
}

void CanvasTree::UpdateNodes(const Mat4& toRoot, float alpha) {
    // One pass from front to back is enough, as each parent is already up to date when its
    // children read it.
    for (Node& node : nodes) {
        const Node* parent = node.parent == Node::kNone ? nullptr : &nodes[node.parent];
        const Transform& transform = *node.transform;
        const uint32_t version = transform.WorldVersion();
        if (!parent || std::exchange(node.worldVersion, version) != version) {
            const Mat4 now = !parent
                                 ? toRoot
                                 : parent->toRoot * Mat4::Compose(transform.LocalPosition(), transform.LocalRotation(),
                                                                  transform.LocalScale());
            // Added to the flag rather than assigned, so that a move stays noted until the entries
            // have been compared.
            node.moved |= now != node.toRoot;
            node.toRoot = now;
        }

        node.alpha = parent ? parent->alpha : alpha;
        // Below an alpha of 0.5, a group with 0.8 gives 0.4, or 0.8 if it ignores the groups
        // above.
        if (node.group) node.alpha = (node.group->IgnoreParentGroups() ? 1 : node.alpha) * node.group->Alpha();

        node.clip = parent ? parent->clip : std::nullopt;
        if (node.clips) {
            const Rect rect = node.rect->GetRect();
            // A turned mask clips to the upright box around it, since clips are plain rectangles.
            // Nested masks leave only what they share.
            const Rect own = FlatRect(Bounds(Vec3(rect.Center()), Vec3(rect.Size())).Transformed(node.toRoot));
            node.clip = node.clip ? Rect::Intersection(*node.clip, own) : own;
        }
    }
}

void CanvasTree::BuildMeshes() {
    for (size_t i = 0; i < entries.size(); ++i) {
        const Graphic& listed = *entries[i].graphic;
        const bool rescaled = listed.drawnPixelsPerUnit != grid.pixelsPerUnit;
        // What is invisible keeps its dirty mesh and old scale, and is built once it shows again.
        if (!(listed.meshDirty || rescaled) || TintOf(entries[i]).a == 0 || !listed.IsActiveAndEnabled()) continue;

        // Holds on to the graphic, because the calls below may change the list. For the same
        // reason the loop goes by index and asks for the size each time.
        const Ref<Graphic> graphic = entries[i].graphic;
        graphic->drawnPixelsPerUnit = grid.pixelsPerUnit;
        if (rescaled) Guarded([&] { graphic->OnPixelsPerUnitChanged(); });
        graphic->CurrentMesh();
    }
}

// Clear for what is not drawn at all.
Color CanvasTree::TintOf(const Entry& entry) const {
    const float alpha = nodes[entry.node].alpha;
    // Written as a negation so that an alpha that is not a number counts as clear too.
    if (entry.hidden || !(alpha >= kLeastAlpha)) return Color::Clear();
    // Masks write no colour, so the graphic's own tint, even a clear one, does not affect their
    // shape.
    if (entry.role != StencilRole::Draw) return Color::White();
    const Color tint = entry.graphic->tint;
    // A tint alpha of 0.1 under a node alpha of 0.01 gives 0.001, less than the limit of about
    // 0.002, so nothing is drawn.
    return tint.a * alpha >= kLeastAlpha ? tint.WithAlpha(tint.a * alpha) : Color::Clear();
}

bool CanvasTree::UpdateEntries(bool gridChanged) {
    bool anyChanged = false;
    for (Entry& entry : entries) {
        const Node& node = nodes[entry.node];
        const Graphic& graphic = *entry.graphic;
        const Color tint = TintOf(entry);
        // A rectangle mask does not cut the graphics of its own object.
        const std::optional<Rect> clip = node.parent == Node::kNone ? std::nullopt : nodes[node.parent].clip;
        Appearance& shown = entry.appearance;
        if (!node.moved && !gridChanged && entry.meshVersion == graphic.meshVersion && shown.tint == tint &&
            shown.clip == clip) {
            continue;
        }
        // A change to something clear both before and after causes no new batching, but fading out
        // or in does.
        entry.changed |= tint.a > 0 || shown.tint.a > 0;
        anyChanged |= entry.changed;
        entry.meshVersion = graphic.meshVersion;
        shown = {graphic.builtMesh.snapToPixels ? Snapped(node.toRoot) : node.toRoot, tint, clip};
    }
    // Reset only after the loop, because several entries can share a node.
    for (Node& node : nodes) node.moved = false;
    return anyChanged;
}

// What is turned or scaled cannot be sharp anyway, and would only jitter as it is animated.
Mat4 CanvasTree::Snapped(Mat4 toRoot) const {
    if (!grid.origin || !Math::Near(toRoot.columns[0].x, 1) || !Math::Near(toRoot.columns[1].y, 1)) return toRoot;
    for (int axis : {0, 1}) {
        float& place = toRoot.columns[3][axis];
        const float origin = (*grid.origin)[axis];
        // Rounds to the nearest pixel counted from the origin: with 2 pixels per unit and an
        // origin of 0, a place of 3.3 is pixel 6.6, which becomes 7, or 3.5 units.
        place = origin + std::floor((place - origin) * grid.pixelsPerUnit + 0.5f) / grid.pixelsPerUnit;
    }
    return toRoot;
}

void CanvasTree::Rebatch() {
    batcher.Begin();
    for (uint32_t index = 0; index < entries.size(); ++index) {
        Entry& entry = entries[index];
        // Entries start out as changed, so after a new gathering a piece with the same index is
        // not mistaken for the one baked before. The flag is cleared for clear entries too.
        const bool entryChanged = std::exchange(entry.changed, false);
        if (entry.appearance.tint.a == 0) continue;
        const Graphic& graphic = *entry.graphic;
        for (uint32_t part = 0; part < graphic.partBounds.size(); ++part) {
            const std::optional<Footprint> footprint = FootprintOf(graphic.partBounds[part], entry.appearance);
            if (!footprint) continue;
            BatchKey key{graphic.builtMesh.parts[part].paint, entry.role, entry.maskDepth};
            // Filled in before batches are compared, so that parts which end up with the same
            // material can share one.
            if (!key.paint.material) key.paint.material = graphic.material;
            batcher.Add({index, part}, key, *footprint, entryChanged);
        }
    }
    batcher.End();
    for (Batch& batch : batcher.Batches()) Bake(batch);
}

void CanvasTree::Bake(Batch& batch) const {
    const bool samePieces = batch.HasSamePieces();
    if (samePieces && batch.changedPlaces.empty()) return;
    ++Canvas::Statistics().batchMeshes;

    // Replacing relies on the places in the mesh still matching the list, which holds only if the
    // pieces are the same in the same order.
    if (samePieces && batch.changedPlaces.size() <= kMostReplacements) {
        for (uint32_t place : batch.changedPlaces) {
            const auto [index, part] = batch.pieces[place];
            batch.baked.Replace(place, entries[index].graphic->builtMesh, part, entries[index].appearance);
        }
        return;
    }
    batch.baked.Clear();
    for (const auto [index, part] : batch.pieces) {
        batch.baked.Append(entries[index].graphic->builtMesh, part, entries[index].appearance);
    }
}

void CanvasTree::SubmitAsRoot(DrawList& list) {
    // The root's matrix serves all trees below it, as everything is baked in the root's space.
    const Mat4& toWorld = canvas.GetTransform()->LocalToWorld();
    Submit(list, toWorld,
           {.position = toWorld.Translation(),
            .queue = RenderQueue::kTransparent,
            .groups = canvas.sortingGroups.Above(*canvas.GetSceneObject())});
}

void CanvasTree::Submit(DrawList& list, const Mat4& toWorld, DrawOrder place) {
    if (!canvas.IsActiveAndEnabled()) return;
    // A layer that the list does not see hides only this canvas's own batches. Those below are
    // still asked, whereas an inactive canvas ends the walk.
    if (list.Sees(canvas.GetSceneObject()->Layer())) {
        // `place` is a copy, so one canvas's layer and order do not reach its siblings.
        place.layer = canvas.SortingLayerId();
        place.order = canvas.sortingOrder;
        for (const Batch& batch : batcher.Batches()) list.Add(ItemFor(batch, toWorld), place);
    }
    for (const Subcanvas& below : subcanvases) below.canvas->tree->Submit(list, toWorld, place);
}

}  // namespace engine::detail
