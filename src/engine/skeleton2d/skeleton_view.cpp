/*
 * Drives a SkeletonPlayer each frame and turns its quads into geometry. The canvas component marks
 * its mesh dirty when the pose may have changed, and is filled again in BuildMesh. The world
 * component rebuilds its own mesh only when its bounds or draw items are asked for, and splits it
 * into runs by texture.
 */
#include "engine/skeleton2d/skeleton_view.h"

#include "engine/scene/transform.h"

namespace engine {

Ref<SkeletonPlayer> SkeletonView::Player() {
    // A changed skeleton is noticed only here, on the next call.
    if (player && player->GetSkeleton() == skeleton) return player;
    player = Make<SkeletonPlayer>(skeleton);
    // A new player starts at version 1, so the next frame reports a change.
    seenVersion = 0;
    if (skeleton && !startingAnimation.empty()) player->SetAnimation(0, startingAnimation, loop);
    return player;
}

bool SkeletonView::AdvanceOneFrame() {
    Player()->Advance(FrameSeconds(timeSource) * speed);
    // Changes made through the player between two frames count as well.
    return std::exchange(seenVersion, player->Version()) != player->Version();
}

void SkeletonGraphic::OnLateUpdate() {
    if (AdvanceOneFrame()) MarkMeshDirty();
}

void SkeletonGraphic::BuildMesh(UiMesh& mesh) {
    for (const auto& [texture, corners] : Player()->Quads(GetColor())) {
        mesh.Use(texture);
        mesh.AddQuad(corners[0], corners[1], corners[2], corners[3]);
    }
}

void SkeletonRenderer::OnLateUpdate() {
    AdvanceOneFrame();
}

Bounds SkeletonRenderer::WorldBounds() {
    UpdateMesh();
    return mesh->GetBounds().Transformed(SkeletonToWorld());
}

void SkeletonRenderer::AddItems(DrawList& list) {
    UpdateMesh();
    DrawItem item = NewItem();
    item.mesh = mesh;
    item.toWorld = SkeletonToWorld();
    item.tint = color;
    const DrawOrder order = Order();
    for (const Run& run : runs) {
        item.texture = run.texture;
        item.range = run.range;
        list.Add(item, order);
    }
}

Ref<Material> SkeletonRenderer::DefaultMaterial() const {
    return Material::DefaultSprite();
}

void SkeletonRenderer::UpdateMesh() {
    const Ref<SkeletonPlayer> posed = Player();
    // The version alone is not enough, as a new player counts from 1 again.
    if (meshPlayer == posed && meshVersion == posed->Version()) return;
    meshPlayer = posed;
    meshVersion = posed->Version();

    if (!mesh) mesh = Make<Mesh>();
    mesh->Clear();
    runs.clear();
    const auto indexCount = [this] { return static_cast<uint32_t>(mesh->Indices().size()); };
    for (const auto& [texture, corners] : posed->Quads(Color::White())) {
        // A run starts at the present end of the indices; its count follows after each quad.
        if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, {indexCount()}});
        mesh->AddQuad(corners[0], corners[1], corners[2], corners[3]);
        runs.back().range.count = indexCount() - runs.back().range.first;
    }
}

Mat4 SkeletonRenderer::SkeletonToWorld() const {
    // At 100 pixels per unit the scale is 0.01; zero or less shrinks the skeleton to nothing.
    const float scale = pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 0;
    return GetTransform()->LocalToWorld() * Mat4::FromScale({scale, scale, 1});
}

}  // namespace engine
