/*
 * Turns draw items into device calls under one current view, which everything here shares. Paint
 * settles the index range and the shader and counts the draws; for each pass, DrawPass then
 * gathers program, state and surface. The view reaches the device just before a draw, and again
 * only after a change or in a new frame, so a change has to go through SetView to be noticed.
 * ViewScope nests such changes, and Blit uses it to draw a quad into another target. Draw lists
 * are lent from a pool and come back empty.
 */
#include "engine/render/internal/painter.h"

#include <algorithm>
#include <utility>

#include "engine/object/reset.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/internal/shader_program.h"
#include "engine/render/internal/shared_asset.h"
#include "engine/render/lighting.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

struct PainterState {
    View view;
    /// The frame in which the device was given the view; none if it has changed since.
    std::optional<int32_t> viewSentInFrame;
    // Made by ScreenTarget when first asked for, and replaced when the screen's size changes.
    Ref<RenderTexture> screen;
    DrawStatistics statistics;
    // Cleared lists that nobody is using. A list on loan is owned by its BorrowedDrawList instead.
    std::vector<std::unique_ptr<DrawList>> spareLists;
};

Resettable<PainterState> painter{ResetStage::Engine};
SharedAsset<PropertyBlock> globals{[] { return Make<PropertyBlock>(); }};
SharedAsset<Material> copyMaterial{[] { return Make<Material>(Shader::Find("Engine/Copy")); }};

PixelRect ViewportIn(const RenderTexture& target) {
    return painter->view.viewport.value_or(PixelRect{0, 0, target.Width(), target.Height()});
}

/// Flattens z, so that nothing is clipped for its depth.
Mat4 PixelProjection(Vec2 size) {
    // With the z column at zero, a point at z = 5 lands on the same clip position as one at z = 0.
    Mat4 projection = Mat4::Orthographic(0, size.x, 0, size.y, -1, 1);
    projection.columns[2] = Vec4::Zero();
    return projection;
}

void DescribeLightAndAir(gpu::ViewUniforms& uniforms) {
    // Stands for no light, with a strength of zero. With a light, the direction is reversed to
    // point towards it, and w carries the strength of its shadow.
    uniforms.lightDirection = {Vec3::Up(), 0};
    if (const Ref<Light> light = Light::Brightest()) {
        uniforms.lightDirection = {-light->GetTransform()->Forward(), light->shadowStrength};
        uniforms.lightColor = (light->color * light->intensity).ToVec4();
    }
    const Ref<Atmosphere> air = Atmosphere::Current();
    uniforms.ambientLight = air->ambientLight.ToVec4();
    // Alpha serves as the switch for fog: 1 is on, 0 is off.
    uniforms.fogColor = air->fogColor.WithAlpha(air->fog ? 1 : 0).ToVec4();
    // The second number is the reciprocal of the fog's depth: from 10 to 60 it is 1 / 50 = 0.02.
    // The lower bound avoids dividing by zero where the end is not beyond the start.
    uniforms.fogRange = {air->fogStart, 1 / std::max(air->fogEnd - air->fogStart, 1e-4f), 0, 0};
}

void SendView(PixelRect viewport) {
    // Marks the view as sent and tests the earlier mark in one step. A new frame sends it again
    // even if it is unchanged, because the uniforms hold the time.
    if (std::exchange(painter->viewSentInFrame, Clock::FrameNumber()) == Clock::FrameNumber()) return;
    const View& view = painter->view;
    const Vec2 size = viewport.ToRect().Size();
    gpu::ViewUniforms uniforms{
        .worldToClip = (view.projection ? *view.projection : PixelProjection(size)) * view.worldToView,
        .worldToView = view.worldToView,
        .viewportSize = {size.x, size.y, 1 / size.x, 1 / size.y},
        .time = {Clock::Time(), Clock::UnscaledTime(), 0, 0}};
    if (view.camera) {
        uniforms.cameraPosition = {view.camera->GetTransform()->Position(), 1};
        uniforms.clipPlanes = {view.camera->nearPlane, view.camera->farPlane, 0, 0};
    }
    DescribeLightAndAir(uniforms);
    // What is drawn in pixels has no distance for fog to gather in.
    if (!view.projection) uniforms.fogColor.w = 0;
    gpu::SetView(uniforms);
}

/// The whole triangles of the item's range that the mesh has.
IndexRange DrawnRange(const DrawItem& item) {
    const auto available = static_cast<uint32_t>(item.mesh->Indices().size());
    IndexRange range = item.range.value_or(IndexRange{0, available});
    // The start is clamped first, or the subtraction below could wrap around. Of 100 indices, a
    // range of 20 from 90 leaves 10, which is cut to 9.
    range.first = std::min(range.first, available);
    range.count = std::min(range.count, available - range.first) / 3 * 3;
    return range;
}

// The triple product of the axes is negative when the matrix turns space inside out. Scaling by
// (-1, 1, 1) gives -1; mirroring two axes gives 1 and does not count.
bool IsMirrored(const Mat4& matrix) {
    const auto& axes = matrix.columns;
    return Vec3::Dot(Vec3::Cross(axes[0].XYZ(), axes[1].XYZ()), axes[2].XYZ()) < 0;
}

std::optional<PixelRect> ScissorOf(const DrawItem& item) {
    std::optional<PixelRect> scissor = item.scissor;
    if (scissor) {
        // Moves the scissor into the target's own pixels: x = 120 with an origin of 100 becomes
        // 20.
        scissor->x -= painter->view.originX;
        scissor->y -= painter->view.originY;
    }
    return scissor;
}

void DrawPass(const DrawItem& item, IndexRange range, Shader& shader, int32_t pass, bool replacing) {
    const Ref<RenderTexture> target = Painter::ActiveTarget();
    const PixelRect viewport = ViewportIn(*target);
    gpu::Surface* surface = target->ResidentSurface();
    // An empty viewport must stop here, since SendView divides by its size.
    if (!surface || viewport.IsEmpty()) return;

    const Material* material = item.material ? item.material.Get() : nullptr;
    const ValueSources sources{item.properties.Get(), material, shader, *globals.Get()};
    const size_t boneCount = item.mesh->GetSkin().bindPoses.size();
    // With fewer bones than the mesh has bind poses, the item is drawn unskinned rather than with
    // some bones missing.
    const bool skinned = boneCount > 0 && item.bones.size() >= boneCount;
    ShaderProgram* program = shader.Program(pass, sources.KeywordMask(), skinned);
    // A pass without a program shows the error shader's first pass in its place, skinned in the
    // same way.
    if (!program) program = Shader::ErrorShader()->Program(0, 0, skinned);
    if (!program) return;

    // Later steps win: the shader's pass, then the material, then the item. A replacement shader
    // keeps its own state, except that the material's culling still applies.
    RenderState state = shader.PassState(pass);
    if (material && !replacing) material->state.ApplyTo(state);
    if (material && material->state.cull) state.cull = *material->state.cull;
    item.state.ApplyTo(state);

    SendView(viewport);
    if (skinned) gpu::SetBones(item.bones);
    program->Prepare(item, sources);
    gpu::Draw({*surface, viewport, ScissorOf(item), state, IsMirrored(item.toWorld), item.mesh->Resident(), range});
}

}  // namespace

// The viewport and the origin are left at their defaults, as they belonged to the old target.
View View::Into(Ref<RenderTexture> other) const {
    return {.target = std::move(other), .camera = camera, .worldToView = worldToView, .projection = projection};
}

const View& Painter::CurrentView() {
    return painter->view;
}

void Painter::SetView(View view) {
    painter->view = std::move(view);
    painter->viewSentInFrame.reset();
}

Ref<RenderTexture> Painter::ScreenTarget() {
    Ref<RenderTexture>& screen = painter->screen;
    if (!screen || screen->Size() != Screen::Size()) {
        screen = Make<RenderTexture>(RenderTextureSpec{Screen::Width(), Screen::Height(), true, PixelFormat::Rgb});
        screen->SetName("Screen");
        // The uniforms include the viewport's size, so those sent for the old screen no longer
        // hold.
        painter->viewSentInFrame.reset();
    }
    return screen;
}

Ref<RenderTexture> Painter::ActiveTarget() {
    return painter->view.target.Identity() ? painter->view.target : ScreenTarget();
}

const Ref<PropertyBlock>& Painter::Globals() {
    return globals.Get();
}

void Painter::Clear(std::optional<Color> color, bool depth) {
    if (!gpu::IsOpen() || (!color && !depth)) return;
    const Ref<RenderTexture> target = ActiveTarget();
    if (gpu::Surface* surface = target->ResidentSurface()) surface->Clear(ViewportIn(*target), color, depth);
}

void Painter::Paint(const DrawItem& item, Shader* replacement) {
    if (!item.mesh || !item.mesh->IsDrawable()) return;
    const IndexRange range = DrawnRange(item);
    if (range.count == 0) return;

    const bool hasShader = item.material && item.material->GetShader();
    const Ref<Shader> error = Shader::ErrorShader();
    // The replacement goes first, then the material's shader, then the error shader, so there is
    // one in any case.
    Shader& shader = replacement ? *replacement : hasShader ? *item.material->GetShader() : *error;
    // A pass's number means nothing to a shader that stands in for the one that was meant.
    const bool allPasses = item.pass < 0 || replacement || error == &shader;
    if (!allPasses && !shader.RequirePass(item.pass)) return;

    const int32_t end = allPasses ? shader.PassCount() : item.pass + 1;
    for (int32_t pass = allPasses ? 0 : item.pass; pass < end; ++pass) {
        // Counted before asking whether the device is open, so the numbers are the same with
        // drawing off. 6 triangles in 2 passes count as 12.
        ++painter->statistics.drawCalls;
        painter->statistics.triangles += static_cast<int32_t>(range.count / 3);
        if (gpu::IsOpen()) DrawPass(item, range, shader, pass, replacement != nullptr);
    }
}

void Painter::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, std::optional<PixelRect> area,
                   const Ref<Material>& material, int32_t pass) {
    if (source && source == destination) {
        // No device reads and writes one texture in the same draw.
        const RenderTextureSpec spec = destination->Spec();
        const Ref<RenderTexture> copy = RenderTexture::Borrow({spec.width, spec.height, false, spec.format});
        // Neither inner call has the same source and destination, so the recursion ends after one
        // level. The copy is given back once it has been drawn.
        Blit(source, copy);
        Blit(copy, destination, area, material, pass);
        return RenderTexture::GiveBack(copy);
    }
    // The projection doubles x and y, which takes a corner at 0.5 to the viewport's edge at 1. The
    // current camera stays, so its position still reaches the material.
    const ViewScope scope({.target = destination,
                           .viewport = area,
                           .camera = CurrentView().camera,
                           .projection = Mat4::FromScale({2, 2, 1})});
    // The item's state is applied last, so a blit ignores depth and culling whatever its material
    // says. The pass number counts only with a material given.
    Paint({.mesh = Mesh::Quad(),
           .material = material ? material : copyMaterial.Get(),
           .texture = source,
           .state = {.cull = CullMode::Off, .depthTest = Comparison::Always, .depthWrite = false},
           .pass = material ? pass : DrawItem::kAllPasses});
}

DrawStatistics& Painter::Statistics() {
    return painter->statistics;
}

// Copies the current view before replacing it. Nested scopes have to end in reverse order, or an
// outdated view would be put back.
ViewScope::ViewScope(View view) : earlier(Painter::CurrentView()) {
    Painter::SetView(std::move(view));
}

ViewScope::~ViewScope() {
    Painter::SetView(std::move(earlier));
}

BorrowedDrawList::BorrowedDrawList() {
    auto& spare = painter->spareLists;
    if (spare.empty()) spare.push_back(std::make_unique<DrawList>());
    // Taken out of the pool, so a nested render gets a different list.
    list = std::move(spare.back());
    spare.pop_back();
}

BorrowedDrawList::~BorrowedDrawList() {
    // Emptied before it goes back, which is why a borrower may expect no items in it.
    list->Clear();
    painter->spareLists.push_back(std::move(list));
}

}  // namespace engine
