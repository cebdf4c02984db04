/*
 * Keeps the list of enabled cameras, and works out where points of the world appear in a camera's
 * picture and back. Points go from world to view space, through the projection to the viewport,
 * and then to pixels; the way back undoes these steps in reverse. Matrices and pixel rectangles
 * are worked out anew at each call, so a changed field or pose counts at once. Rendering is handed
 * to `CameraRender`.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/object/list.h"
#include "engine/object/reset.h"
#include "engine/os/screen.h"
#include "engine/render/command_buffer.h"
#include "engine/render/internal/camera_render.h"
#include "engine/render/internal/painter.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// The least values that still give a projection with an inverse.
constexpr float kLeastDistance = 1e-4f;
constexpr float kLeastAngle = 1e-3f;

/// In the order of enabling.
Resettable<std::vector<Ref<Camera>>> enabledCameras{ResetStage::Engine};

int32_t MaskOf(const std::vector<std::string>& layers) {
    int32_t mask = 0;
    for (const std::string& layer : layers) mask |= Layers::Mask(layer);
    return mask;
}

/// The point of view space at this depth that the projection shows at a viewport point. Solving for x and y, rather
/// than inverting the matrix, loses nothing to the tiny differences of depth near the far plane.
Vec3 Unproject(const Mat4& projection, Vec2 viewportPoint, float depth) {
    // From 0 to 1 into the -1 to 1 of clip space, so the middle, 0.5, becomes 0.
    const Vec2 wanted = viewportPoint * 2 - Vec2::One();
    // A clip point shows at the wanted place when its x and y equal that place times w. This is
    // what is left over, and it is linear in the point, so it can be taken for each column apart.
    const auto offTarget = [wanted](Vec4 clip) { return Vec2(clip.x, clip.y) - wanted * clip.w; };
    const Vec2 perX = offTarget(projection.columns[0]);
    const Vec2 perY = offTarget(projection.columns[1]);
    const Vec2 atAxis = offTarget(projection * Vec4(0, 0, depth, 1));
    const float determinant = Vec2::Cross(perX, perY);
    // Such a projection, which only a set one should give, has no single answer, so the point on
    // the axis stands in for it.
    if (determinant == 0) return {0, 0, depth};
    // Cramer's rule for x * perX + y * perY = -atAxis; the minus sign is absorbed by the order of
    // the factors in each cross product.
    return {Vec2::Cross(perY, atAxis) / determinant, Vec2::Cross(atAxis, perX) / determinant, depth};
}

}  // namespace

void EnabledCamerasByDepth(std::vector<Ref<Camera>>& cameras) {
    // An insertion sort keeps equal depths in order, and needs no memory of its own.
    cameras.clear();
    for (const Ref<Camera>& camera : *enabledCameras) {
        const auto isLater = [&](const Ref<Camera>& other) { return other->depth > camera->depth; };
        // It goes before the first camera that is strictly deeper, so depths 1, 0, 1 come out as 0
        // and then both 1s in the order of enabling.
        cameras.insert(std::ranges::find_if(cameras, isLater), camera);
    }
}

Ref<Camera> Camera::Main() {
    // This goes by the order of enabling, not by depth.
    for (const Ref<Camera>& camera : *enabledCameras) {
        if (camera->GetSceneObject()->Tag() == kMainTag) return camera;
    }
    return nullptr;
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras;
    EnabledCamerasByDepth(cameras);
    return cameras;
}

Ref<Camera> Camera::Current() {
    return Painter::CurrentView().camera;
}

void Camera::CopyFrom(Ref<Camera> other) {
    orthographic = other->orthographic;
    fieldOfView = other->fieldOfView;
    orthographicSize = other->orthographicSize;
    nearPlane = other->nearPlane;
    farPlane = other->farPlane;
    depth = other->depth;
    clearMode = other->clearMode;
    backgroundColor = other->backgroundColor;
    cullingMask = other->cullingMask;
    onlyLayers = other->onlyLayers;
    exceptLayers = other->exceptLayers;
    viewport = other->viewport;
    target = other->target;
    allowMultisampling = other->allowMultisampling;
    makesDepthNormals = other->makesDepthNormals;
    fixedAspect = other->fixedAspect;
    fixedProjection = other->fixedProjection;
    // The other's layer names are copied along with its mask, so any that it still holds are
    // worked into the mask here.
    ApplyLayerNames();

    GetSceneObject()->SetLayer(other->GetSceneObject()->Layer());
    GetTransform()->SetPosition(other->GetTransform()->Position());
    GetTransform()->SetRotation(other->GetTransform()->Rotation());
}

Rect Camera::GetPixelRect() const {
    const Vec2 size = TargetSize();
    const Rect wanted(viewport.Min() * size, viewport.Size() * size);
    // Clips what sticks out of the target: on one 100 pixels wide, a viewport from -0.1 to 0.4
    // covers -10 to 40 and is cut to 0 to 40.
    return PixelRect::Intersection(PixelRect::Nearest(wanted), PixelRect::Nearest({{}, size})).ToRect();
}

void Camera::SetPixelRect(Rect pixels) {
    const Vec2 size = TargetSize();
    viewport = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

int32_t Camera::PixelWidth() const {
    return Math::ToInt(GetPixelRect().width);
}

int32_t Camera::PixelHeight() const {
    return Math::ToInt(GetPixelRect().height);
}

float Camera::Aspect() const {
    if (fixedAspect) return *fixedAspect;
    const Rect pixels = GetPixelRect();
    // An empty viewport has no proportions, and 1 avoids a division by zero.
    return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

void Camera::SetAspect(float aspect) {
    fixedAspect = aspect;
}

void Camera::ResetAspect() {
    fixedAspect.reset();
}

Mat4 Camera::Projection() const {
    if (fixedProjection) return *fixedProjection;
    const float aspect = std::max(Aspect(), kLeastDistance);
    // An orthographic view may begin at or behind the camera, but a perspective one needs a near
    // plane in front of it.
    const float nearest = orthographic ? nearPlane : std::max(nearPlane, kLeastDistance);
    // The least gap grows with the near plane, as a float near 5000 would swallow a fixed 0.0001.
    // There the far plane is at least about 5000.5.
    const float farthest = std::max(farPlane, nearest + kLeastDistance * std::max(1.f, std::abs(nearest)));
    if (!orthographic) {
        return Mat4::Perspective(Math::Clamp(fieldOfView, kLeastAngle, 180 - kLeastAngle), aspect, nearest, farthest);
    }
    const float top = std::max(orthographicSize, kLeastDistance);
    // With a size of 5 and an aspect of 2, the view spans -10 to 10 across and -5 to 5 upwards.
    return Mat4::Orthographic(-top * aspect, top * aspect, -top, top, nearest, farthest);
}

void Camera::SetProjection(Mat4 projection) {
    fixedProjection = projection;
}

void Camera::ResetProjection() {
    fixedProjection.reset();
}

Mat4 Camera::WorldToView() const {
    const Ref<Transform> pose = GetTransform();
    // The factor on the right acts first: the point is moved so that the camera is at the origin,
    // and only then turned.
    return Mat4::FromRotation(pose->Rotation().Inverse()) * Mat4::FromTranslation(-pose->Position());
}

Mat4 Camera::ViewToWorld() const {
    const Ref<Transform> pose = GetTransform();
    return Mat4::Compose(pose->Position(), pose->Rotation(), Vec3::One());
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    return ViewportToScreen(WorldToViewport(point));
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
    return ViewportToWorld(ScreenToViewport(point));
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 inView = WorldToView().TransformPoint(point);
    // The z is the distance in view space rather than the projected depth, and `ViewportToWorld`
    // expects the same.
    return Vec3((Projection().ProjectPoint(inView).XY() + Vec2::One()) / 2, inView.z);
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    return ViewToWorld().TransformPoint(Unproject(Projection(), point.XY(), point.z));
}

Vec3 Camera::ScreenToViewport(Vec3 point) const {
    const Rect pixels = GetPixelRect();
    if (pixels.IsEmpty()) return {0, 0, point.z};
    return {(point.x - pixels.x) / pixels.width, (point.y - pixels.y) / pixels.height, point.z};
}

Vec3 Camera::ViewportToScreen(Vec3 point) const {
    return Vec3(GetPixelRect().PointAt(point.XY()), point.z);
}

Ray Camera::ScreenToRay(Vec2 point) const {
    return ViewportToRay(ScreenToViewport(Vec3(point)).XY());
}

Ray Camera::ViewportToRay(Vec2 point) const {
    const Mat4 projection = Projection();
    const Mat4 toWorld = ViewToWorld();
    // Two points that show at the same place, one unit of depth apart, give the direction. In a
    // perspective view they spread from the axis, while in an orthographic one they differ in z
    // alone.
    const Vec3 start = Unproject(projection, point, nearPlane);
    const Vec3 further = Unproject(projection, point, nearPlane + 1);
    return {toWorld.TransformPoint(start), toWorld.TransformVector(further - start).Normalized()};
}

void Camera::Render() {
    CameraRender::Run(this, nullptr);
}

void Camera::RenderWithShader(Ref<Shader> replacement) {
    CameraRender::Run(this, std::move(replacement));
}

void Camera::AddCommandBuffer(CameraStage stage, Ref<CommandBuffer> buffer) {
    // `at` throws for a stage outside the array.
    commandBuffers.at(static_cast<size_t>(stage)).push_back(std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraStage stage, Ref<CommandBuffer> buffer) {
    std::erase(commandBuffers.at(static_cast<size_t>(stage)), buffer);
}

void Camera::RemoveAllCommandBuffers() {
    for (auto& buffers : commandBuffers) buffers.clear();
}

int32_t Camera::CommandBufferCount() const {
    size_t count = 0;
    for (const auto& buffers : commandBuffers) count += buffers.size();
    return static_cast<int32_t>(count);
}

void Camera::OnCreate() {
    ApplyLayerNames();
}

void Camera::OnEnable() {
    enabledCameras->emplace_back(this);
}

void Camera::OnDisable() {
    RemoveFirst(*enabledCameras, this);
}

void Camera::OnDestroy() {
    RemoveAllCommandBuffers();
    depthNormals = nullptr;
}

void Camera::ApplyLayerNames() {
    // An empty list sets no limit. Exceptions are taken off last, so a layer named in both lists
    // is not drawn: bits 0110 without 0010 leave 0100. The lists are then emptied, so that a later
    // call does not narrow a mask that has been changed since.
    if (!onlyLayers.empty()) cullingMask &= MaskOf(onlyLayers);
    cullingMask &= ~MaskOf(exceptLayers);
    onlyLayers.clear();
    exceptLayers.clear();
}

Vec2 Camera::TargetSize() const {
    return target ? target->Size() : Screen::Size();
}

}  // namespace engine
