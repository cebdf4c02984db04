/*
 * Fits root canvases to the screen or to a camera's view, then has their trees refresh what is
 * drawn and submit it. Callbacks that change the hierarchy set the shared `unsettled` flag;
 * `Settle` later works out which enabled canvases are roots and keeps that in `settledAsRoot`,
 * which the frame and the submit methods read instead of walking up the tree. A frame settles,
 * fits, runs the layouts and then refreshes the meshes, in that order, since sizes must be known
 * before anything is laid out or drawn.
 */
#include "engine/ui/canvas/canvas.h"

#include <cmath>

#include "engine/object/list.h"
#include "engine/object/reset.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/internal/canvas_tree.h"
#include "engine/ui/canvas/screen_scaler.h"
#include "engine/ui/layout/layout.h"

namespace engine {
namespace {

struct Canvases {
    std::vector<Ref<Canvas>> enabled;
    /// One has come, gone or moved, which may change what any other draws.
    bool unsettled = false;
};

Resettable<Canvases> canvases{ResetStage::Engine};

// Sizes are divided by the scale factor, so it must stay above zero.
constexpr float kLeastScaleFactor = 1e-4f;
/// Building one mesh may spoil others, as when a glyph page is repacked.
constexpr int kMostMeshPasses = 3;

// How many world units the view is high. An orthographic size of 5 gives 10 at any distance; a
// field of view of 60 degrees gives about 115.5 at distance 100.
float ViewHeightAt(const Camera& camera, float distance) {
    if (camera.orthographic) return 2 * camera.orthographicSize;
    return 2 * distance * std::tan(camera.fieldOfView * Math::RadiansPerDegree / 2);
}

}  // namespace

const FrameHook Canvas::frameHook{FramePhase::Layout, &Canvas::RunFrame};

Canvas::Canvas() : tree(std::make_unique<detail::CanvasTree>(*this)) {}

// Defined here because the header only declares `CanvasTree`, and `unique_ptr` needs the whole
// type to delete it.
Canvas::~Canvas() = default;

Ref<Canvas> Canvas::Around(Ref<SceneObject> object) {
    return object ? object->GetComponentInParent<Canvas>(true) : nullptr;
}

UiStatistics& Canvas::Statistics() {
    static UiStatistics statistics;
    return statistics;
}

void Canvas::Settle() {
    // The flag is cleared before the work, so a change made during the loop is kept for the next
    // call.
    if (!std::exchange(canvases->unsettled, false)) return;
    for (const Ref<Canvas>& canvas : canvases->enabled) {
        canvas->settledAsRoot = canvas->IsRoot();
        if (canvas->settledAsRoot || canvas->overrideSorting) {
            canvas->tree->MarkChanged();
        } else {
            // Its graphics belong to the tree of the nearest canvas above that sorts by itself, so
            // its own must hold nothing.
            canvas->tree->Clear();
        }
    }
}

void Canvas::UpdateAll() {
    Settle();
    // Counted by index, with a `Ref` held to the current canvas, because fitting sets transforms
    // and may lead to callbacks that change the list.
    for (size_t i = 0; i < canvases->enabled.size(); ++i) {
        const Ref<Canvas> canvas = canvases->enabled[i];
        if (canvas->settledAsRoot) canvas->FitToScreen();
    }
    Layout::RebuildDirty();
}

void Canvas::RunFrame() {
    UpdateAll();
    // A pass that spoils no mesh ends the loop; otherwise the spoiled ones are built again, up to
    // the limit. `Settle` runs in each pass because layouts or a former pass may have changed the
    // tree.
    for (int pass = 0; pass < kMostMeshPasses; ++pass) {
        Settle();
        const uint64_t spoiledBefore = detail::CanvasTree::meshesSpoiled;
        for (size_t i = 0; i < canvases->enabled.size(); ++i) {
            const Ref<Canvas> canvas = canvases->enabled[i];
            if (canvas->settledAsRoot) canvas->tree->RefreshAsRoot();
        }
        if (detail::CanvasTree::meshesSpoiled == spoiledBefore) break;
    }
}

Ref<Canvas> Canvas::RootCanvas() const {
    Ref<Canvas> root = const_cast<Canvas*>(this);
    // Goes all the way up without asking whether a canvas is enabled, so a canvas below a disabled
    // one does not become a root.
    for (Ref<SceneObject> above = GetSceneObject(); above && (above = above->Parent());) {
        if (Ref<Canvas> canvas = above->GetComponent<Canvas>()) root = std::move(canvas);
    }
    return root;
}

bool Canvas::IsRoot() const {
    return RootCanvas() == this;
}

Ref<Canvas> Canvas::SortingCanvas() const {
    Ref<Canvas> canvas = const_cast<Canvas*>(this);
    // Ends at the topmost canvas even if that one does not override sorting.
    while (!canvas->overrideSorting) {
        Ref<Canvas> above = Around(canvas->GetSceneObject()->Parent());
        if (!above) break;
        canvas = std::move(above);
    }
    return canvas;
}

bool Canvas::IsShown() const {
    if (!IsActiveAndEnabled()) return false;
    const Ref<Canvas> above = Around(GetSceneObject()->Parent());
    return !above || above->IsShown();
}

CanvasMode Canvas::Mode() const {
    return RootCanvas()->mode;
}

void Canvas::SetMode(CanvasMode value) {
    if (Change(mode, value)) Refit();
}

Ref<Camera> Canvas::WorldCamera() const {
    return RootCanvas()->worldCamera;
}

void Canvas::SetWorldCamera(Ref<Camera> value) {
    if (Change(worldCamera, std::move(value))) Refit();
}

float Canvas::PlaneDistance() const {
    return RootCanvas()->planeDistance;
}

void Canvas::SetPlaneDistance(float value) {
    if (Change(planeDistance, value)) Refit();
}

float Canvas::ScaleFactor() const {
    return std::max(kLeastScaleFactor, RootCanvas()->scaleFactor);
}

void Canvas::SetScaleFactor(float value) {
    if (Change(scaleFactor, value)) Refit();
}

// Looks at this canvas's own fields, so the answer counts only for a root.
bool Canvas::IsOverlay() const {
    return mode == CanvasMode::Overlay || (mode == CanvasMode::ScreenCamera && !worldCamera);
}

Ref<Camera> Canvas::EventCamera() const {
    const Ref<Canvas> root = RootCanvas();
    if (root->IsOverlay()) return nullptr;
    // The main camera is reached only in `World` mode, since `ScreenCamera` without a camera
    // counts as an overlay.
    return root->worldCamera ? root->worldCamera : Camera::Main();
}

void Canvas::SetOverrideSorting(bool value) {
    if (Change(overrideSorting, value)) canvases->unsettled = true;
}

void Canvas::SetSortingOrder(int32_t value) {
    sortingOrder = value;
}

void Canvas::SetSortingLayer(std::string name) {
    sortingLayer = std::move(name);
}

int32_t Canvas::SortingLayerId() const {
    return SortingLayers::Id(sortingLayer);
}

void Canvas::SetSortingLayerId(int32_t id) {
    sortingLayer = SortingLayers::NameOf(id);
}

void Canvas::MarkTreeChanged(const Component& component) {
    if (const Ref<Canvas> canvas = Around(component.GetSceneObject())) canvas->SortingCanvas()->tree->MarkChanged();
}

void Canvas::Refit() {
    // The settings of a nested canvas have no effect while it is nested, so there is nothing to
    // fit.
    if (IsActiveAndEnabled() && IsRoot()) FitToScreen();
}

void Canvas::FitToScreen() {
    if (mode == CanvasMode::World) return;
    const Ref<Camera> camera = IsOverlay() ? nullptr : worldCamera;
    // At least one pixel each way, as the height is divided by below.
    const Vec2 pixels = Vec2::Max(camera ? camera->GetPixelRect().Size() : Screen::Size(), Vec2::One());
    if (const Ref<ScreenScaler> scaler = GetComponent<ScreenScaler>(); scaler && scaler->IsActiveAndEnabled()) {
        scaleFactor = scaler->ScaleFor(pixels);
    }
    scaleFactor = std::max(kLeastScaleFactor, scaleFactor);

    const Ref<UiTransform> rect = GetUiTransform();
    constexpr Vec2 kMiddle{0.5f, 0.5f};
    // `Place` puts the pivot at the centre of the view, so it must be the middle of the rectangle.
    // With 1920 by 1080 pixels and a scale factor of 2, the size becomes 960 by 540, and an
    // overlay is centred on (960, 540) at scale 2.
    if (rect->Pivot() != kMiddle) rect->SetPivot(kMiddle);
    if (rect->Size() != pixels / scaleFactor) rect->SetSize(pixels / scaleFactor);

    if (camera) {
        const Ref<Transform> eye = camera->GetTransform();
        // With an orthographic size of 5 and 1080 pixels of height, a pixel is 10 / 1080 units.
        // Times the scale factor, this makes the canvas exactly as high as the view at the plane
        // distance.
        const float unitsPerPixel = ViewHeightAt(*camera, planeDistance) / pixels.y;
        Place(eye->Position() + eye->Forward() * planeDistance, eye->Rotation(), unitsPerPixel * scaleFactor);
    } else {
        Place(Vec3(pixels / 2), Quat(), scaleFactor);
    }
}

// Sets only what differs, because any setter makes the world matrices of the whole tree stale.
void Canvas::Place(Vec3 position, Quat rotation, float scale) {
    const Ref<Transform> own = GetTransform();
    Vec3 scales = Vec3::One() * scale;
    if (const Ref<Transform> parent = own->Parent()) {
        position = parent->WorldToLocalPoint(position);
        rotation = parent->Rotation().Inverse() * rotation;
        const Vec3 inherited = parent->WorldScale();
        // The parent's scale is divided out, so 1 under a parent of scale 2 becomes 0.5. An axis
        // flattened to 0 cannot be undone and is left as it is.
        for (int axis = 0; axis < 3; ++axis) scales[axis] /= inherited[axis] == 0 ? 1 : inherited[axis];
    }
    if (own->LocalPosition() != position) own->SetLocalPosition(position);
    if (own->LocalRotation() != rotation.Normalized()) own->SetLocalRotation(rotation);
    if (own->LocalScale() != scales) own->SetLocalScale(scales);
}

void Canvas::OnCreate() {
    GetUiTransform();
    // Needed even if it is not enabled, because `RootCanvas` may find it above others.
    canvases->unsettled = true;
}

void Canvas::OnEnable() {
    canvases->enabled.emplace_back(this);
    canvases->unsettled = true;
    StartDrawing();
    Refit();
}

void Canvas::OnDisable() {
    RemoveFirst(canvases->enabled, this);
    canvases->unsettled = true;
    StopDrawing();
    // `Settle` visits only enabled canvases, so it would not clear this one any more.
    tree->Clear();
}

void Canvas::OnDestroy() {
    canvases->unsettled = true;
}

void Canvas::OnParentChanged() {
    canvases->unsettled = true;
    sortingGroups.Invalidate();
}

void Canvas::OnSiblingOrderChanged() {
    canvases->unsettled = true;
}

void Canvas::OnFieldsChanged() {
    // Authored fields such as `overrideSorting` can change here without their setters.
    canvases->unsettled = true;
}

void Canvas::Submit(DrawList& list) {
    // `SubmitOverlay` tests the opposite, so a root goes through one of the two and not both.
    if (!settledAsRoot || IsOverlay()) return;
    if (mode == CanvasMode::World || list.GetCamera() == worldCamera) tree->SubmitAsRoot(list);
}

void Canvas::SubmitOverlay(DrawList& list) {
    if (settledAsRoot && IsOverlay()) tree->SubmitAsRoot(list);
}

}  // namespace engine
