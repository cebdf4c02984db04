/*
 * Draws a sprite as a quad in the sprite's local units, which is rebuilt when another sprite is
 * set. Flips live in the matrix that bounds and drawing share, so they leave the quad alone.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/transform.h"

namespace engine {

Bounds SpriteRenderer::WorldBounds() {
    const Rect rect = sprite ? sprite->LocalRect() : Rect();
    return Bounds(Vec3(rect.Center()), Vec3(rect.Size())).Transformed(SpriteToWorld());
}

void SpriteRenderer::AddItems(DrawList& list) {
    if (!sprite) return;
    if (!quad) quad = Make<Mesh>();
    if (quadSprite != sprite) {
        quadSprite = sprite;
        quad->Clear();
        quad->AddRect(sprite->LocalRect(), sprite->UvRect());
    }
    DrawItem item = NewItem();
    item.mesh = quad;
    item.toWorld = SpriteToWorld();
    item.texture = sprite->GetTexture();
    item.tint = color;
    list.Add(item, Order());
}

Ref<Material> SpriteRenderer::DefaultMaterial() const {
    return Material::DefaultSprite();
}

Mat4 SpriteRenderer::SpriteToWorld() const {
    Mat4 toWorld = GetTransform()->LocalToWorld();
    // Negating an axis column mirrors about the local origin, where LocalRect puts the pivot.
    if (flipX) toWorld.columns[0] = -toWorld.columns[0];
    if (flipY) toWorld.columns[1] = -toWorld.columns[1];
    return toWorld;
}

}  // namespace engine
