/*
 * Culls a renderer against a draw list, then turns its material slots, property block and sorting
 * into draw items. `Submit` tests the layer and the bounds, notes the bounds' centre and the frame
 * number, and only then lets the derived class add its items. `Order` reads the noted centre, so
 * it is up to date only after `Submit` has run. Materials are read through `SlotMaterial`, which
 * falls back to the default, while `OwnSlot` swaps a slot's material for a copy and remembers it
 * by a weak reference.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/object/list.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace engine {

Ref<Material> Renderer::SharedMaterial() const {
    return SlotMaterial(0);
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (materials.empty()) materials.emplace_back();
    materials.front() = std::move(material);
}

Ref<Material> Renderer::OwnMaterial() {
    if (materials.empty()) materials.emplace_back();
    return OwnSlot(0);
}

std::vector<Ref<Material>> Renderer::OwnMaterials() {
    // A slot is made only where there is a default material to copy; otherwise an empty list is
    // returned and nothing changes.
    if (materials.empty() && DefaultMaterial()) materials.emplace_back();
    for (size_t slot = 0; slot < materials.size(); ++slot) OwnSlot(slot);
    return materials;
}

void Renderer::GetPropertyBlock(Ref<PropertyBlock> block) const {
    propertyBlock ? block->CopyValues(propertyBlock) : block->Clear();
}

void Renderer::SetPropertyBlock(Ref<PropertyBlock> block) {
    if (!propertyBlock) propertyBlock = Make<PropertyBlock>();
    // The values are copied into a block of the renderer's own, so later changes to the caller's
    // block have no effect until it is set again.
    block ? propertyBlock->CopyValues(block) : propertyBlock->Clear();
}

bool Renderer::HasPropertyBlock() const {
    return propertyBlock && !propertyBlock->IsEmpty();
}

int32_t Renderer::SortingLayerId() const {
    return SortingLayers::Id(sortingLayer);
}

void Renderer::SetSortingLayerId(int32_t id) {
    sortingLayer = SortingLayers::NameOf(id);
}

bool Renderer::IsVisible() const {
    // Last seen in frame 10, it counts as visible in frames 10 and 11, but not in 12.
    return lastSeenFrame && Clock::FrameNumber() - *lastSeenFrame <= 1;
}

void Renderer::OnEnable() {
    StartDrawing();
}

void Renderer::OnDisable() {
    StopDrawing();
    lastSeenFrame.reset();
}

void Renderer::OnParentChanged() {
    sortingGroups.Invalidate();
}

void Renderer::Submit(DrawList& list) {
    if (!list.Sees(GetSceneObject()->Layer())) return;
    const Bounds bounds = WorldBounds();
    if (!list.Sees(bounds)) return;
    boundsCenter = bounds.center;
    lastSeenFrame = Clock::FrameNumber();
    AddItems(list);
}

DrawItem Renderer::NewItem(size_t slot) const {
    return {.material = SlotMaterial(slot), .properties = propertyBlock};
}

DrawOrder Renderer::Order() {
    return {.layer = SortingLayerId(),
            .order = sortingOrder,
            .position = boundsCenter,
            .groups = sortingGroups.Above(*GetSceneObject())};
}

void Renderer::AddSubmeshes(DrawList& list, const Ref<Mesh>& mesh, const Mat4& toWorld, std::span<const Mat4> bones) {
    const DrawOrder order = Order();
    const auto parts = static_cast<size_t>(mesh->SubmeshCount());
    // With 2 parts and 3 materials, slot 2 draws part 1 again. With 3 parts and 1 material, slots
    // 1 and 2 use the default material.
    for (size_t slot = 0; slot < std::max(parts, materials.size()); ++slot) {
        DrawItem item = NewItem(slot);
        item.mesh = mesh;
        item.toWorld = toWorld;
        item.range = mesh->Submesh(static_cast<int32_t>(std::min(slot, parts - 1)));
        item.bones = bones;
        list.Add(item, order);
    }
}

void Renderer::AddPlaceholder(DrawList& list) {
    list.Add({.mesh = Mesh::Cube(), .toWorld = GetTransform()->LocalToWorld()}, Order());
}

Ref<Material> Renderer::SlotMaterial(size_t slot) const {
    return slot < materials.size() && materials[slot] ? materials[slot] : DefaultMaterial();
}

Ref<Material> Renderer::OwnSlot(size_t slot) {
    std::erase(ownMaterials, nullptr);
    // Repeated calls return the same copy. A material that was put into the slot from outside is
    // not in the list, and so is copied.
    if (materials[slot] && Contains(ownMaterials, materials[slot])) return materials[slot];
    const Ref<Material> shared = SlotMaterial(slot);
    materials[slot] = shared ? shared->Copy() : Make<Material>(Shader::ErrorShader());
    ownMaterials.emplace_back(materials[slot]);
    return materials[slot];
}

}  // namespace engine
