/*
 * Renders one camera into its target, or into the screen where it has none. `Run` calls the
 * listeners, then builds a one-time object that fixes the destination, area and matrices, and lets
 * it draw. The drawing collects the visible items, clears the background, and paints the opaque
 * items before the transparent ones, with command buffers run before, between and after. Where
 * samples or image effects need it, all this goes into a borrowed picture, which is then taken
 * through the effects to the destination. A replacement shader leaves out the sky, the command
 * buffers, the effects and the depth-normals pass.
 */
#include "engine/render/internal/camera_render.h"

#include <utility>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/render/command_buffer.h"
#include "engine/render/internal/draw_batching.h"
#include "engine/render/lighting.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// Its baked meshes serve every camera, one after the other.
Resettable<DrawBatcher> batcher{ResetStage::Engine};

/// No normal, at the far plane; see shaders/depth_normals.glsl.
constexpr Color kEmptyDepthNormals{0.5f, 0.5f, 1, 0};

/// The component as that interface, if it has it and is enabled.
template <class Interface>
Interface* Enabled(const Ref<Component>& component) {
    return component->IsActiveAndEnabled() ? dynamic_cast<Interface*>(component.Get()) : nullptr;
}

// The list is indexed, and its size read again on each turn, because a callback may add or remove
// components.
void Notify(const Ref<SceneObject>& owner, void (CameraListener::*callback)()) {
    for (size_t at = 0; at < owner->Components().size(); ++at) {
        const Ref<Component> component = owner->Components()[at];
        if (auto* listener = Enabled<CameraListener>(component)) Guarded([&] { (listener->*callback)(); });
    }
}

}  // namespace

void CameraRender::Run(const Ref<Camera>& camera, Ref<Shader> replacement) {
    if (!camera) return;
    // A nested render of the same camera, say from one of its own listeners, ends here and leaves
    // the flag for the outer render to clear.
    if (std::exchange(camera->rendering, true))
        return Log::Error("Camera \"{0}\" is already rendering", camera->Name());
    Guarded([&] {
        // The scope opens before the listeners are called, so that they already find this camera
        // in the view.
        const ViewScope scope({.camera = camera});
        Notify(camera->GetSceneObject(), &CameraListener::OnBeforeRender);
        // A target that was set but has gone still has an identity. Without this test the
        // constructor would take it for no target and draw to the screen.
        const bool lostTarget = camera->target.Identity() && !camera->target;
        if (camera && !lostTarget && !camera->GetPixelRect().IsEmpty()) {
            CameraRender(camera, std::move(replacement)).Draw();
        }
    });
    camera->rendering = false;
}

// Members are initialised in the order of their declaration, so `destination` and `area` must stay
// declared before `view`, which reads both.
CameraRender::CameraRender(const Ref<Camera>& camera, Ref<Shader> replacement)
    : camera(camera),
      owner(camera->GetSceneObject()),
      replacement(replacement ? std::move(replacement) : nullptr),
      destination(camera->target ? camera->target : Painter::ScreenTarget()),
      area(PixelRect::Nearest(camera->GetPixelRect())),
      view{.target = destination,
           .viewport = area,
           .camera = camera,
           .worldToView = camera->WorldToView(),
           .projection = camera->Projection()} {}

void CameraRender::Draw() {
    ++Painter::Statistics().cameras;
    list->Collect(camera);
    if (camera->makesDepthNormals && !replacement) DrawDepthNormals();

    // Effects need the picture as a texture, and the screen has but one sample for each pixel.
    const bool multisampled = !camera->target && camera->allowMultisampling && Graphics::Multisampling() > 1;
    // Stays empty when the camera can draw straight into its destination.
    Ref<RenderTexture> picture;
    if (multisampled || NextEffect(0)) {
        const RenderTextureSpec spec = destination->Spec();
        // With multisampling at 4, a screen camera gets a picture of 4 samples. A camera with a
        // target of 2 samples gets a picture only for its effects, and that keeps the 2.
        const int32_t samples = multisampled ? Graphics::Multisampling() : spec.samples;
        picture = RenderTexture::Borrow({area.width, area.height, true, spec.format, samples});
        view = view.Into(picture);
        // The picture holds the camera's area alone, so its pixel (0, 0) stands for pixel (area.x,
        // area.y) of the destination.
        view.originX = area.x;
        view.originY = area.y;
    }
    Painter::SetView(view);

    ClearBackground();
    RunCommandBuffers(CameraStage::BeforeOpaque);
    DrawItems(0, list->OpaqueCount(), replacement.Get());
    RunCommandBuffers(CameraStage::BeforeTransparent);
    DrawItems(list->OpaqueCount(), list->Size(), replacement.Get());
    RunCommandBuffers(CameraStage::AfterTransparent);

    list->Clear();
    // Comes before the effects, so where there is a picture, the destination does not have it yet.
    Notify(owner, &CameraListener::OnAfterRender);
    if (picture) Deliver(std::move(picture));
}

void CameraRender::DrawDepthNormals() {
    const RenderTextureSpec spec{area.width, area.height, true};
    Ref<RenderTexture>& texture = camera->depthNormals;
    if (!texture || texture->Spec() != spec) {
        texture = Make<RenderTexture>(spec);
        // A blend of two depths, each split over two channels, is no depth at all.
        texture->filter = TextureFilter::Nearest;
    }
    // Only this pass goes into the texture; the member `view` stays as it is for the main pass,
    // which sets it again.
    Painter::SetView(view.Into(texture));
    Painter::Clear(kEmptyDepthNormals, true);
    DrawItems(0, list->OpaqueCount(), Shader::Find("Engine/DepthNormals").Get());
    Painter::Globals()->SetTexture("_CameraDepthNormals", texture);
}

void CameraRender::ClearBackground() {
    const ClearMode mode = camera->clearMode;
    if (mode == ClearMode::SkyBox || mode == ClearMode::Color) {
        Painter::Clear(camera->backgroundColor, true);
        // The colour is already down, so a missing sky box or a replacement shader simply leaves
        // the plain background.
        const Ref<Material> sky = mode == ClearMode::SkyBox && !replacement ? Atmosphere::Current()->skyBox : nullptr;
        if (sky) DrawSky(sky);
        return;
    }
    const bool direct = view.target == destination;
    // Modes that keep the earlier pixels need them in the picture too. With the area at (100, 50)
    // of an 800 x 600 destination, the rectangle is (-100, -50, 800, 600), which brings pixel
    // (100, 50) to the picture's corner.
    if (!direct)
        Painter::Blit(destination, view.target, {{-area.x, -area.y, destination->Width(), destination->Height()}});
    // Only colour was copied above, so a borrowed picture has its depth cleared even in a mode
    // that keeps it.
    Painter::Clear(std::nullopt, mode == ClearMode::Depth || !direct);
}

// The box has a projection of its own, so that it fills the view whatever the camera's planes and kind.
void CameraRender::DrawSky(const Ref<Material>& sky) {
    View skyView = view;
    skyView.projection = Mat4::Perspective(Math::Clamp(camera->fieldOfView, 1.f, 170.f), camera->Aspect(), 0.01f, 10);
    const ViewScope scope(std::move(skyView));
    // The box is centred on the camera and seen from inside, hence no culling. It leaves the depth
    // untouched, so that whatever is drawn later covers it.
    Painter::Paint({.mesh = Mesh::Cube(),
                    .material = sky,
                    .toWorld = Mat4::Compose(camera->GetTransform()->Position(), {}, Vec3::One() * 8),
                    .state = {.cull = CullMode::Off, .depthTest = Comparison::Always, .depthWrite = false}});
}

// Takes the places from `first` up to but not including `end`. Without a shader the batcher may
// join items; with one, each is painted by itself.
void CameraRender::DrawItems(size_t first, size_t end, Shader* shader) {
    if (!shader) return batcher->Draw(*list, first, end, camera->Projection() * camera->WorldToView());
    for (size_t place = first; place < end; ++place) Painter::Paint((*list)[place], shader);
}

void CameraRender::RunCommandBuffers(CameraStage stage) {
    if (replacement) return;
    for (const Ref<CommandBuffer>& buffer : camera->commandBuffers[static_cast<size_t>(stage)]) {
        if (buffer) buffer->Execute();
    }
}

void CameraRender::Deliver(Ref<RenderTexture> picture) {
    for (std::optional<size_t> at = NextEffect(0); at; at = NextEffect(*at + 1)) {
        const Ref<Component> component = owner->Components()[*at];
        // The last effect may write straight into the destination only if the area fills it. A 400
        // x 600 half of an 800 x 600 screen goes through one more texture, and the blit after the
        // loop puts it in place.
        const bool last = CoversDestination() && !NextEffect(*at + 1);
        const Ref<RenderTexture> result =
            last ? destination : RenderTexture::Borrow({area.width, area.height, false, destination->Spec().format});
        Painter::SetView(view.Into(result));
        // An effect that fails is replaced by a plain copy, so the chain goes on with the picture
        // it was given.
        if (!Guarded([&] { Enabled<ImageEffect>(component)->OnProcessImage(picture, result); })) {
            Painter::Blit(picture, result);
        }
        // The result becomes the next effect's source, and the old source returns to the pool.
        // After the last effect `picture` is the destination itself, so the return below keeps
        // that from being given back.
        RenderTexture::GiveBack(std::exchange(picture, result));
        if (last) return;
    }
    Painter::Blit(picture, destination, area);
    RenderTexture::GiveBack(std::move(picture));
}

bool CameraRender::CoversDestination() const {
    return area.width == destination->Width() && area.height == destination->Height();
}

std::optional<size_t> CameraRender::NextEffect(size_t from) const {
    if (replacement) return std::nullopt;
    for (size_t at = from; at < owner->Components().size(); ++at) {
        if (Enabled<ImageEffect>(owner->Components()[at])) return at;
    }
    return std::nullopt;
}

}  // namespace engine
