// The base of everything that a canvas draws and that the pointer can hit there.
//
//   void Swatch::BuildMesh(UiMesh& mesh) { mesh.AddRect(GetUiTransform()->GetRect(), {0, 0, 1, 1}, GetColor()); }
//   void Swatch::SetShape(Shape value) { if (Change(shape, value)) MarkMeshDirty(); }
//
// A mesh is built only when it is dirty and about to be seen, after the frame's layout. Moving, fading and clipping are
// the canvas's work and need no new mesh. A derived class that overrides a component callback calls this one's.

#pragma once

#include "engine/ui/graphics/ui_mesh.h"
#include "engine/ui/ui_component.h"

namespace engine {

class Canvas;
class FrameHook;

namespace detail {
class CanvasTree;
}

class Graphic : public UiComponent {
public:
    Graphic();
    ~Graphic() override;

    /// `BuildMesh` puts it into the vertices.
    Color GetColor() const { return color; }
    virtual void SetColor(Color value);
    /// The colour's alpha.
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha);

    /// The default sprite material, unless another is set.
    Ref<Material> GetMaterial() const;
    /// None goes back to the default.
    void SetMaterial(Ref<Material> value);

    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value);
    /// Narrows the hit test; asked only for points within the rectangle.
    virtual bool IsRaycastLocationValid(Vec2 screenPoint, Ref<Camera> eventCamera);

    /// Multiplied into all that it draws, apart from its colour: what controls and cross-fades change.
    Color Tint() const { return tint; }
    /// Ends a running cross-fade.
    void SetTint(Color value);
    /// Without a duration, or while it is disabled, these hold at once.
    void CrossFadeTint(Color target, float seconds, bool ignoreTimeScale = false);
    void CrossFadeAlpha(float target, float seconds, bool ignoreTimeScale = false);

    /// The nearest on its object or above it.
    Ref<Canvas> GetCanvas() const;
    /// The scale factor of its canvas; 1 without one.
    float PixelsPerUnit() const;

    /// May be called at any time, even while another graphic builds its mesh.
    void MarkMeshDirty();
    /// What it tells the layout about its size has changed.
    void MarkLayoutDirty();
    /// Built now if it is dirty.
    NO_SCRIPT const UiMesh& CurrentMesh();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnSiblingOrderChanged() override;
    void OnFieldsChanged() override;
    /// Marks the mesh dirty.
    void OnRectChanged() override;

protected:
    /// Fills the mesh, which comes empty. Unless overridden, with the rectangle in the plain colour.
    NO_SCRIPT virtual void BuildMesh(UiMesh& mesh);
    /// Its canvas has another scale factor than when it was last drawn. A mesh that depends on that is dirty now.
    virtual void OnPixelsPerUnitChanged() {}

private:
    friend class detail::CanvasTree;

    struct CrossFade {
        Color from;
        Color to;
        float seconds;
        bool ignoreTimeScale;
        float elapsed = 0;
    };

    static const FrameHook frameHook;

    static void AdvanceCrossFades();
    void MarkPlaceChanged();
    void RebuildMesh();

    AUTHORED Color color = Color::White();
    AUTHORED Ref<Material> material;
    AUTHORED bool raycastTarget = true;

    Color tint = Color::White();
    std::optional<CrossFade> crossFade;

    UiMesh builtMesh;
    /// For each part of the mesh, the box around it.
    std::vector<Bounds> partBounds;
    uint32_t meshVersion = 0;
    bool meshDirty = true;
    float drawnPixelsPerUnit = 0;
    /// The canvas whose tree it was last found in.
    Weak<Canvas> listedBy;
};

/// Draws nothing, and takes the pointer all over its rectangle.
class HitArea : public Graphic {
protected:
    NO_SCRIPT void BuildMesh(UiMesh& mesh) override;
};

}  // namespace engine
