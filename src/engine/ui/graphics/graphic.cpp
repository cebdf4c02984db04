/*
 * Keeps a graphic's mesh, tint and place in its canvas's tree up to date, mostly by marking now
 * and working later. Setters and callbacks raise `meshDirty`; `CurrentMesh` then runs
 * `RebuildMesh`, which calls the virtual `BuildMesh`, completes the parts and puts a box around
 * each. Running cross-fades share one list of weak references, which the frame hook advances in
 * the tweens phase. `listedBy` remembers the canvas that listed the graphic, so that a move can
 * mark the old tree as well as the new one.
 */
#include "engine/ui/graphics/graphic.h"

#include <algorithm>
#include <span>

#include "engine/object/error.h"
#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/render/camera.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/internal/canvas_tree.h"
#include "engine/ui/layout/layout.h"

namespace engine {
namespace {

Resettable<std::vector<Weak<Graphic>>> crossFading{ResetStage::Engine};

/// Leaves every triangle in a part, and no part empty. Throws if the mesh is not whole.
void CompleteParts(UiMesh& mesh) {
    std::vector<UiMesh::Part>& parts = mesh.parts;
    if (parts.empty() || parts.front().firstIndex > 0) parts.insert(parts.begin(), UiMesh::Part());
    const auto beyondVertices = [&](uint32_t index) { return index >= mesh.vertices.size(); };
    // Once the starts are known to be sorted, checking the last one against the indices covers
    // them all.
    if (!std::ranges::is_sorted(parts, {}, &UiMesh::Part::firstIndex) ||
        parts.back().firstIndex > mesh.indices.size() || std::ranges::any_of(mesh.indices, beyondVertices)) {
        throw Error("A graphic's mesh refers to triangles or vertices that it does not have");
    }
    // Runs backwards, so that erasing a part does not shift those still to be looked at.
    for (size_t part = parts.size(); part-- > 0;) {
        if (mesh.RangeOf(part).count == 0) parts.erase(parts.begin() + part);
    }
}

Bounds BoundsOf(const UiMesh& mesh, IndexRange range) {
    // Starts from a real point, so the range must not be empty; `CompleteParts` has removed such
    // parts before.
    Vec3 min = mesh.vertices[mesh.indices[range.first]].position;
    Vec3 max = min;
    for (uint32_t index : std::span(mesh.indices).subspan(range.first, range.count)) {
        const Vec3 point = mesh.vertices[index].position;
        min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
    }
    return Bounds::FromMinMax(min, max);
}

}  // namespace

const FrameHook Graphic::frameHook{FramePhase::Tweens, &Graphic::AdvanceCrossFades};

Graphic::Graphic() = default;

Graphic::~Graphic() = default;

void Graphic::SetColor(Color value) {
    if (Change(color, value)) MarkMeshDirty();
}

void Graphic::SetAlpha(float alpha) {
    SetColor(color.WithAlpha(alpha));
}

Ref<Material> Graphic::GetMaterial() const {
    return material ? material : Material::DefaultSprite();
}

void Graphic::SetMaterial(Ref<Material> value) {
    if (Change(material, std::move(value))) MarkMeshDirty();
}

void Graphic::SetRaycastTarget(bool value) {
    raycastTarget = value;
}

bool Graphic::IsRaycastLocationValid(Vec2, Ref<Camera>) {
    return true;
}

void Graphic::SetTint(Color value) {
    // The tint is not in the vertices, so the mesh stays as it is.
    tint = value;
    crossFade.reset();
}

void Graphic::CrossFadeTint(Color target, float seconds, bool ignoreTimeScale) {
    if (!(seconds > 0) || !IsActiveAndEnabled() || tint == target) return SetTint(target);
    // Starts from the tint of this moment, so a fade that replaces a running one does not jump.
    crossFade = CrossFade{tint, target, seconds, ignoreTimeScale};
    // A second entry would advance the same fade twice in a frame.
    if (!Contains(*crossFading, this)) crossFading->emplace_back(this);
}

void Graphic::CrossFadeAlpha(float target, float seconds, bool ignoreTimeScale) {
    // Builds on the colour that a running fade is heading for, not on the one it has reached, so
    // that colour is still arrived at.
    CrossFadeTint((crossFade ? crossFade->to : tint).WithAlpha(target), seconds, ignoreTimeScale);
}

void Graphic::AdvanceCrossFades() {
    std::erase_if(*crossFading, [](const Weak<Graphic>& fading) {
        const Ref<Graphic> graphic = fading.Lock();
        // `SetTint` ends a fade without touching the list; its entry goes here, at the next
        // advance.
        if (!graphic || !graphic->crossFade) return true;
        CrossFade& fade = *graphic->crossFade;
        fade.elapsed += fade.ignoreTimeScale ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
        // Written directly, since `SetTint` would end the fade. After 0.5 of 2 seconds, the tint
        // is a quarter of the way.
        graphic->tint = Color::Lerp(fade.from, fade.to, fade.elapsed / fade.seconds);
        // Lands exactly on the target. This resets the optional that `fade` refers into, so `fade`
        // must not be used afterwards.
        if (fade.elapsed >= fade.seconds) graphic->SetTint(fade.to);
        return !graphic->crossFade;
    });
}

Ref<Canvas> Graphic::GetCanvas() const {
    return Canvas::Around(GetSceneObject());
}

float Graphic::PixelsPerUnit() const {
    const Ref<Canvas> canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1;
}

void Graphic::MarkMeshDirty() {
    if (!std::exchange(meshDirty, true)) ++detail::CanvasTree::meshesSpoiled;
}

void Graphic::MarkLayoutDirty() {
    if (IsActiveAndEnabled()) Layout::MarkDirty(GetUiTransform());
}

const UiMesh& Graphic::CurrentMesh() {
    // The flag is cleared before building, so a mark made during the build survives and leads to
    // another one.
    if (!std::exchange(meshDirty, false)) return builtMesh;
    ++Canvas::Statistics().graphicMeshes;
    ++meshVersion;
    builtMesh.Clear();
    partBounds.clear();
    // After a failure the graphic has an empty mesh and is not built again until something marks
    // it.
    if (!Guarded([this] { RebuildMesh(); })) builtMesh.Clear();
    return builtMesh;
}

void Graphic::RebuildMesh() {
    BuildMesh(builtMesh);
    CompleteParts(builtMesh);
    for (size_t part = 0; part < builtMesh.parts.size(); ++part) {
        partBounds.push_back(BoundsOf(builtMesh, builtMesh.RangeOf(part)));
    }
}

void Graphic::BuildMesh(UiMesh& mesh) {
    const Rect rect = GetUiTransform()->GetRect();
    if (!rect.IsEmpty()) mesh.AddRect(rect, {0, 0, 1, 1}, color);
}

void Graphic::MarkPlaceChanged() {
    if (const Ref<Canvas> canvas = std::exchange(listedBy, nullptr).Lock()) canvas->tree->MarkChanged();
    if (IsActiveAndEnabled()) Canvas::MarkTreeChanged(*this);
}

void Graphic::OnEnable() {
    MarkLayoutDirty();
    MarkMeshDirty();
    MarkPlaceChanged();
}

void Graphic::OnDisable() {
    // A fade does not outlast the enabled state: it jumps to its end here, and `CrossFadeTint`
    // starts none while disabled.
    if (crossFade) SetTint(crossFade->to);
    if (GetSceneObject()->IsActiveInHierarchy()) Layout::MarkDirty(GetUiTransform());
    MarkPlaceChanged();
}

void Graphic::OnDestroy() {
    builtMesh.Clear();
    partBounds.clear();
    ++meshVersion;
}

void Graphic::OnParentChanged() {
    MarkPlaceChanged();
}

void Graphic::OnSiblingOrderChanged() {
    if (listedBy) listedBy->tree->MarkChanged();
}

void Graphic::OnFieldsChanged() {
    MarkMeshDirty();
    MarkLayoutDirty();
}

void Graphic::OnRectChanged() {
    MarkMeshDirty();
}

void HitArea::BuildMesh(UiMesh&) {}

}  // namespace engine
