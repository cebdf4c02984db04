// Draws the graphics below it: parents under their children, and earlier siblings under later ones.
//
//   Ref<Canvas> canvas = SceneObject::Create("Menu")->AddComponent<Canvas>();
//   canvas->SetMode(CanvasMode::ScreenCamera);
//   canvas->SetWorldCamera(uiCamera);
//
// The topmost canvas of a tree is its root, which decides the mode, the camera and the scale. One further down hides
// its subtree while it is disabled, and with `OverrideSorting` is sorted apart from what is around it.

#pragma once

#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/sorting.h"
#include "engine/ui/ui_component.h"

namespace engine {

class FrameHook;

namespace detail {
class CanvasTree;
}

enum class CanvasMode {
    Overlay,       ///< over all cameras; world units are the screen's pixels
    ScreenCamera,  ///< fills its camera's view at the plane distance; without a camera, as `Overlay`
    World,         ///< an object like any other, seen by every camera
};

/// How much work the UI has done since the process began.
struct NO_SCRIPT UiStatistics {
    int64_t layouts = 0;
    int64_t graphicMeshes = 0;
    int64_t batchMeshes = 0;
};

class Canvas : public UiComponent, public DrawSource {
public:
    /// A sprite with this many pixels to its unit shows one pixel for each unit of a canvas.
    static constexpr float kSpritePixelsPerUnit = 100;

    Canvas();
    ~Canvas() override;

    /// The nearest on the object or above it, enabled or not.
    static Ref<Canvas> Around(Ref<SceneObject> object);
    /// Fits the canvases to the screen and runs the layouts that are due, without waiting for the frame to do so.
    static void UpdateAll();
    NO_SCRIPT static UiStatistics& Statistics();

    Ref<Canvas> RootCanvas() const;
    bool IsRoot() const;

    // These read the root's settings, and write this canvas's own.
    CanvasMode Mode() const;
    void SetMode(CanvasMode value);
    Ref<Camera> WorldCamera() const;
    void SetWorldCamera(Ref<Camera> value);
    float PlaneDistance() const;
    void SetPlaneDistance(float value);
    /// Pixels for each unit. A `ScreenScaler` sets it; in the world it only tells text how finely to draw itself.
    float ScaleFactor() const;
    void SetScaleFactor(float value);

    /// The camera for converting screen points: none for an overlay, and in the world the main one by default.
    Ref<Camera> EventCamera() const;

    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);
    // These count for a root, and for a canvas that overrides sorting.
    int32_t SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int32_t value);
    std::string SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(std::string name);
    int32_t SortingLayerId() const;
    void SetSortingLayerId(int32_t id);

    /// For a component that affects what is drawn, when it comes, goes or moves to another place in the tree.
    NO_SCRIPT static void MarkTreeChanged(const Component& component);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnSiblingOrderChanged() override;
    void OnFieldsChanged() override;
    NO_SCRIPT void Submit(DrawList& list) override;
    NO_SCRIPT void SubmitOverlay(DrawList& list) override;

private:
    friend class detail::CanvasTree;
    friend class Graphic;
    friend class ScreenScaler;
    friend class UiRaycaster;

    static const FrameHook frameHook;

    static void RunFrame();
    static void Settle();
    /// This one or the nearest above that is sorted by itself.
    Ref<Canvas> SortingCanvas() const;
    /// Whether it and all canvases above it are enabled.
    bool IsShown() const;
    bool IsOverlay() const;
    void FitToScreen();
    void Refit();
    void Place(Vec3 position, Quat rotation, float scale);

    AUTHORED CanvasMode mode = CanvasMode::Overlay;
    AUTHORED Ref<Camera> worldCamera;
    AUTHORED float planeDistance = 100;
    AUTHORED float scaleFactor = 1;
    AUTHORED bool overrideSorting = false;
    AUTHORED std::string sortingLayer;
    AUTHORED int32_t sortingOrder = 0;

    std::unique_ptr<detail::CanvasTree> tree;
    SortingGroupChain sortingGroups;
    /// `IsRoot`, as of the last time that any canvas came, went or moved.
    bool settledAsRoot = false;
};

}  // namespace engine
