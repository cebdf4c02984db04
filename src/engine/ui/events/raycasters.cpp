/*
 * Finds what lies under a pointer: graphics of a canvas, colliders from the physics query, and
 * polygon colliders. Each raycaster first turns the screen point into a `Sight`, giving up if the
 * point is outside the picture, and then appends its hits to the caller's list without sorting
 * them. Distances are measured along that ray, and sorting fields are filled in so that hits can
 * be ranked later. Enabled raycasters are kept in one shared list, which `OnEnable` and
 * `OnDisable` maintain.
 */
#include "engine/ui/events/raycasters.h"

#include "engine/object/list.h"
#include "engine/object/reset.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/physics/physics.h"
#include "engine/scene/physics/polygon_collider.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/internal/canvas_tree.h"
#include "engine/ui/graphics/graphic.h"

namespace engine {
namespace {

using detail::CanvasTree;

Resettable<std::vector<Ref<Raycaster>>> enabledRaycasters{ResetStage::Engine};

/// The line of sight through a screen point, and how far along it the camera sees.
struct Sight {
    Ray ray;
    // Measured along the ray, not along the camera's forward axis; infinite when there is no
    // camera.
    float reach;
};

/// None for a point outside the camera's picture.
std::optional<Sight> SightThrough(const Ref<Camera>& camera, Vec2 point) {
    // Without a camera the screen point serves directly as world x and y, and the ray starts at
    // this z. A rectangle behind that start gets a negative distance and is missed.
    constexpr float kOverlayEyeZ = -10'000;
    const Rect picture = camera ? camera->GetPixelRect() : Rect(Vec2::Zero(), Screen::Size());
    if (!picture.Contains(point)) return std::nullopt;
    if (!camera) return Sight{{Vec3(point, kOverlayEyeZ), Vec3::Forward()}, Math::Infinity};
    const Ray ray = camera->ScreenToRay(point);
    // For unit vectors this is the cosine of the angle between the ray and the view. Dividing by
    // it turns depth into length along the ray: a depth range of 100 at 60 degrees gives 100 / 0.5
    // = 200.
    const float slant = Vec3::Dot(ray.direction, camera->GetTransform()->Forward());
    return Sight{ray, (camera->farPlane - camera->nearPlane) / slant};
}

/// Where the sight meets the rectangle, if it does. It needs no inverse matrix, and so is cheap for the many misses.
std::optional<Vec3> Meet(const Sight& sight, const UiTransform& rect, bool ignoreReversed) {
    const auto& [right, up, forward, origin] = rect.LocalToWorld().columns;
    const Vec3 normal = Vec3::Cross(right.XYZ(), up.XYZ());
    const float slope = Vec3::Dot(sight.ray.direction, normal);
    // The ray runs parallel to the rectangle, or a scale of zero has flattened it; the divisions
    // below need a slope other than zero.
    if (slope == 0) return std::nullopt;

    const Vec3 fromOrigin = sight.ray.origin - origin.XYZ();
    const Vec3 sideways = Vec3::Cross(sight.ray.direction, fromOrigin);
    // Solves for the local x and y directly with cross products. With unscaled axes, a ray along
    // +z and `fromOrigin` (3, 4, -10), `sideways` is (-4, 3, 0) and the slope 1, so the result is
    // (3, 4), and the distance below is 10.
    const Vec2 local{Vec3::Dot(sideways, up.XYZ()) / slope, -Vec3::Dot(sideways, right.XYZ()) / slope};
    if (!rect.GetRect().Contains(local)) return std::nullopt;

    // The normal need not have unit length, as its length cancels out in this division.
    const float distance = -Vec3::Dot(fromOrigin, normal) / slope;
    if (distance < 0 || distance > sight.reach) return std::nullopt;
    // By its rotation, so that what is merely mirrored by a negative scale still faces the viewer.
    if (ignoreReversed && Vec3::Dot(sight.ray.direction, rect.Forward()) <= 0) return std::nullopt;
    return sight.ray.PointAt(distance);
}

bool PassesMasks(const std::vector<CanvasTree::Node>& nodes, int32_t node, const Sight& sight) {
    // Moves to the parent before testing, so a node's own mask does not count, but each masking
    // ancestor must be hit too. A mask that is turned away from the viewer still lets hits
    // through, hence the false.
    while ((node = nodes[node].parent) != CanvasTree::Node::kNone) {
        if (nodes[node].masks && !Meet(sight, *nodes[node].rect, false)) return false;
    }
    return true;
}

}  // namespace

const std::vector<Ref<Raycaster>>& Raycaster::All() {
    return *enabledRaycasters;
}

void Raycaster::OnEnable() {
    enabledRaycasters->emplace_back(this);
}

void Raycaster::OnDisable() {
    RemoveFirst(*enabledRaycasters, this);
}

Ref<Camera> UiRaycaster::EventCamera() const {
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

void UiRaycaster::Raycast(Ref<PointerEvent> event, std::vector<PointerHit>& hits) {
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsShown()) return;
    const Ref<Canvas> root = canvas->RootCanvas();
    const Ref<Camera> camera = root->EventCamera();
    if (!camera && !root->IsOverlay()) return;
    const std::optional<Sight> sight = SightThrough(camera, event->position);
    if (!sight) return;

    Canvas::Settle();
    root->tree->GatherAsRoot();
    // A canvas may be sorted as part of another one, whose tree then holds its graphics too. The
    // test of `canvasId` below keeps each raycaster to the graphics of its own canvas.
    const Ref<Canvas> sorting = canvas->SortingCanvas();
    const CanvasTree& tree = *sorting->tree;
    // All hits of one root share a distance, which leaves the order of drawing to decide among them.
    const Ref<Transform> plane = root->GetTransform();
    // Filled once with what all graphics of this canvas share; the loop sets only the object,
    // position and depth. `canvasOrder` has the root's id in its upper half and the tree's order
    // in its lower: id 2 with order 5 gives 8589934597.
    PointerHit hit{.raycaster = this,
                   .distance = camera ? sight->ray.HitPlane(plane->Position(), plane->Forward()).value_or(0) : 0,
                   .screenPosition = event->position,
                   .sortingLayer = sorting->SortingLayerId(),
                   .sortingOrder = sorting->SortingOrder(),
                   .canvasOrder = int64_t{root->InstanceId()} << 32 | tree.Order()};

    // A graphic's own hit test may change the tree.
    for (size_t i = 0; i < tree.Entries().size(); ++i) {
        const CanvasTree::Entry& entry = tree.Entries()[i];
        const CanvasTree::Node& node = tree.Nodes()[entry.node];
        if (entry.role != detail::StencilRole::Draw || node.canvasId != canvas->InstanceId()) continue;
        if (!entry.graphic->RaycastTarget() || !entry.graphic->IsActiveAndEnabled() || !node.rect) continue;
        const std::optional<Vec3> point = Meet(*sight, *node.rect, ignoreReversed);
        if (!point || !PassesMasks(tree.Nodes(), entry.node, *sight)) continue;

        // Holds a reference of its own, since `entry` points into the tree, which the hit test
        // below may change.
        const Ref<Graphic> graphic = entry.graphic;
        hit.object = graphic->GetSceneObject();
        if (!CanvasGroup::AllowsRaycasts(hit.object) || !graphic->IsRaycastLocationValid(event->position, camera))
            continue;
        hit.worldPosition = *point;
        // The place in the tree's entries, so a later entry gets a greater depth.
        hit.depth = static_cast<int32_t>(i);
        // Several graphics on one object are one hit.
        if (hits.empty() || hits.back().object != hit.object) hits.push_back(hit);
    }
}

Ref<Camera> ColliderRaycaster::EventCamera() const {
    return GetComponent<Camera>();
}

void ColliderRaycaster::Raycast(Ref<PointerEvent> event, std::vector<PointerHit>& hits) {
    const Ref<Camera> camera = EventCamera();
    const std::optional<Sight> sight = camera ? SightThrough(camera, event->position) : std::nullopt;
    if (!sight) return;
    // A layer must be in both masks, so objects that the camera does not draw are not hit.
    for (const RayHit& hit : Physics::RaycastAll(sight->ray, sight->reach, layerMask & camera->cullingMask)) {
        hits.push_back({hit.collider->GetSceneObject(), this, hit.distance, hit.point, event->position});
    }
}

void PolygonRaycaster::Raycast(Ref<PointerEvent> event, std::vector<PointerHit>& hits) {
    const Ref<Camera> camera = EventCamera();
    const std::optional<Sight> sight = camera ? SightThrough(camera, event->position) : std::nullopt;
    if (!sight) return;
    for (const Ref<PolygonCollider>& collider : PolygonCollider::AllEnabled()) {
        const Ref<SceneObject> object = collider->GetSceneObject();
        if (!Layers::InMask(object->Layer(), layerMask & camera->cullingMask)) continue;
        // Takes the polygon as flat, facing along z at its object's position, whatever the
        // object's rotation. A ray from z -10 straight along +z meets an object at z 5 at distance
        // 15.
        const std::optional<float> distance = sight->ray.HitPlane(object->GetTransform()->Position(), Vec3::Forward());
        if (!distance || *distance > sight->reach || !collider->Covers(sight->ray.PointAt(*distance).XY())) continue;

        PointerHit& hit = hits.emplace_back(object, this, *distance, sight->ray.PointAt(*distance), event->position);
        // Ranks the hit as its renderer is sorted; without a renderer the fields keep their
        // defaults.
        if (const Ref<Renderer> renderer = object->GetComponent<Renderer>()) {
            hit.sortingLayer = renderer->SortingLayerId();
            hit.sortingOrder = renderer->sortingOrder;
        }
    }
}

}  // namespace engine
