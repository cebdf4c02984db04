// A view of the scene, along its object's z axis. Each frame the enabled cameras render in the order of their depths.
//
//   Vec3 onScreen = Camera::Main()->WorldToScreen(unit->Position());
//   Ray ray = camera->ScreenToRay(touch.position);
//
// Screen points are pixels of the camera's target and viewport points run from 0 to 1 across its viewport, both from
// the bottom left. Their z is the distance in front of the camera, in world units.

#pragma once

#include <array>
#include <optional>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class CommandBuffer;
class RenderTexture;
class Shader;

/// What a camera wipes before it draws.
enum class ClearMode {
    SkyBox,  ///< as `Color`, with the scene's sky box behind everything if there is one
    Color,   ///< colour and depth
    Depth,   ///< what earlier cameras drew stays behind its picture
    Nothing,
};

/// Where in a camera's render a command buffer runs.
enum class CameraStage { BeforeOpaque, BeforeTransparent, AfterTransparent };

/// For a component beside a camera, to derive from beside its own base. Called while the component is enabled.
class NO_SCRIPT CameraListener {
public:
    /// Before the camera's settings are read.
    virtual void OnBeforeRender() {}
    /// Before the image effects, while what the camera drew into is the active target.
    virtual void OnAfterRender() {}

protected:
    virtual ~CameraListener() = default;
};

/// The same, for a component that reworks the camera's picture. Several run in the order of the object's components.
class NO_SCRIPT ImageEffect {
public:
    /// Must fill the destination, usually by `Graphics::Blit`. If it throws, the picture passes unchanged.
    virtual void OnProcessImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) = 0;

protected:
    virtual ~ImageEffect() = default;
};

class Camera : public Component {
public:
    /// The tag of the main camera's object.
    static constexpr const char* kMainTag = "MainCamera";

    AUTHORED bool orthographic = false;
    /// From the bottom of the view to its top, in degrees.
    AUTHORED float fieldOfView = 60;
    /// Half the height of an orthographic view.
    AUTHORED float orthographicSize = 5;
    AUTHORED float nearPlane = 0.3f;
    AUTHORED float farPlane = 1000;

    /// A camera of greater depth draws later.
    AUTHORED float depth = 0;
    AUTHORED ClearMode clearMode = ClearMode::SkyBox;
    AUTHORED Color backgroundColor = Color::Clear();
    /// One bit for each layer that it draws.
    AUTHORED int32_t cullingMask = Layers::kAll;
    /// For content, which knows layers by name: when the camera is created, these narrow the mask and are emptied.
    AUTHORED std::vector<std::string> onlyLayers;
    AUTHORED std::vector<std::string> exceptLayers;

    /// As fractions of the target.
    AUTHORED Rect viewport{0, 0, 1, 1};
    /// The screen, without one. While it is one that has been destroyed, the camera does not render.
    AUTHORED Ref<RenderTexture> target;
    /// Whether `Graphics::Multisampling` applies while it draws to the screen.
    AUTHORED bool allowMultisampling = true;
    /// Whether it first draws its opaque things into the global texture "_CameraDepthNormals".
    AUTHORED bool makesDepthNormals = false;

    /// The first enabled camera whose object has the main tag; none if there is none.
    static Ref<Camera> Main();
    /// The enabled ones, in the order in which they render.
    static std::vector<Ref<Camera>> All();
    /// The one that is rendering now, if any.
    static Ref<Camera> Current();

    /// Takes the other's settings, world pose and layer, but not its command buffers or whether it is enabled.
    void CopyFrom(Ref<Camera> other);

    /// The viewport in whole pixels of the target.
    Rect GetPixelRect() const;
    void SetPixelRect(Rect pixels);
    int32_t PixelWidth() const;
    int32_t PixelHeight() const;

    /// Width by height: the viewport's, unless one has been set.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();

    /// Follows from the settings, unless one has been set.
    Mat4 Projection() const;
    void SetProjection(Mat4 projection);
    void ResetProjection();
    /// The object's scale plays no part in these.
    Mat4 WorldToView() const;
    Mat4 ViewToWorld() const;

    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 ScreenToViewport(Vec3 point) const;
    Vec3 ViewportToScreen(Vec3 point) const;
    /// Starts on the near plane, with a direction of unit length.
    Ray ScreenToRay(Vec2 point) const;
    Ray ViewportToRay(Vec2 point) const;

    /// Renders now, enabled or not. A camera that is already rendering is logged and left alone.
    void Render();
    /// The same with one shader for everything, which reads the values of each thing's own material. The sky box, the
    /// command buffers and the image effects are left out.
    void RenderWithShader(Ref<Shader> replacement);

    /// One that is added twice runs twice.
    void AddCommandBuffer(CameraStage stage, Ref<CommandBuffer> buffer);
    /// Removes every occurrence at that stage.
    void RemoveCommandBuffer(CameraStage stage, Ref<CommandBuffer> buffer);
    void RemoveAllCommandBuffers();
    int32_t CommandBufferCount() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class CameraRender;

    void ApplyLayerNames();
    Vec2 TargetSize() const;

    std::optional<float> fixedAspect;
    std::optional<Mat4> fixedProjection;
    std::array<std::vector<Ref<CommandBuffer>>, 3> commandBuffers;
    Ref<RenderTexture> depthNormals;
    bool rendering = false;
};

}  // namespace engine
