#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// Draws a sprite in its object's x-y plane, with the pivot at the origin. Without a sprite it draws nothing.
class SpriteRenderer : public Renderer {
public:
    AUTHORED Ref<Sprite> sprite;
    AUTHORED Color color = Color::White();
    /// Mirrors it about the pivot.
    AUTHORED bool flipX = false;
    AUTHORED bool flipY = false;

    Bounds WorldBounds() override;
    NO_SCRIPT void AddItems(DrawList& list) override;

protected:
    Ref<Material> DefaultMaterial() const override;

private:
    Mat4 SpriteToWorld() const;

    Ref<Mesh> quad;
    Weak<Sprite> quadSprite;
};

}  // namespace engine
