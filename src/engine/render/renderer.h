// The base of the components that draw with materials: it has their slots, property block and sorting, and leaves them
// out for a camera that cannot see them.
//
//   void Marker::AddItems(DrawList& list) {
//       DrawItem item = NewItem();
//       item.mesh = Mesh::Quad();
//       item.toWorld = GetTransform()->LocalToWorld();
//       list.Add(item, Order());
//   }
//
// A derived class that overrides `OnEnable`, `OnDisable` or `OnParentChanged` calls this one's.

#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/sorting.h"
#include "engine/scene/component.h"

namespace engine {

class Renderer : public Component, public DrawSource {
public:
    /// The slots. Other renderers may share their materials.
    AUTHORED std::vector<Ref<Material>> materials;
    AUTHORED std::string sortingLayer;
    AUTHORED int32_t sortingOrder = 0;

    /// What the first slot draws with.
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);
    /// The first slot's material, which is first replaced by a copy that only this renderer uses, unless it is one.
    Ref<Material> OwnMaterial();
    /// The same for every slot.
    std::vector<Ref<Material>> OwnMaterials();

    /// Replaces what the block holds with this renderer's values.
    void GetPropertyBlock(Ref<PropertyBlock> block) const;
    /// Copies the block's values, in place of all earlier ones; none clears them.
    void SetPropertyBlock(Ref<PropertyBlock> block);
    bool HasPropertyBlock() const;

    int32_t SortingLayerId() const;
    void SetSortingLayerId(int32_t id);

    /// A box in the world around all that it draws.
    virtual Bounds WorldBounds() = 0;
    /// Whether a camera drew it in this frame or the last.
    bool IsVisible() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    NO_SCRIPT void Submit(DrawList& list) final;
    /// Adds what it draws, whether the camera can see it or not.
    NO_SCRIPT virtual void AddItems(DrawList& list) = 0;

protected:
    /// What an empty slot draws with. None, unless overridden, which shows as the error shader.
    virtual Ref<Material> DefaultMaterial() const { return nullptr; }

    /// An item with the slot's material and the renderer's property block.
    DrawItem NewItem(size_t slot = 0) const;
    /// The renderer's place among the others, at the middle of its bounds.
    DrawOrder Order();
    /// Adds each part of the mesh with its slot's material. Further slots draw the last part again.
    void AddSubmeshes(DrawList& list, const Ref<Mesh>& mesh, const Mat4& toWorld, std::span<const Mat4> bones = {});
    /// Adds the box that stands in for a mesh which is missing.
    void AddPlaceholder(DrawList& list);

private:
    Ref<Material> SlotMaterial(size_t slot) const;
    Ref<Material> OwnSlot(size_t slot);

    Ref<PropertyBlock> propertyBlock;
    std::vector<Weak<Material>> ownMaterials;
    SortingGroupChain sortingGroups;
    Vec3 boundsCenter;
    std::optional<int64_t> lastSeenFrame;
};

}  // namespace engine
