/*
 * Computes where a sprite lies in its texture and in the world, and keeps the sprites of an atlas
 * in a list with an index by name. Lookups by name and by position both go through Living, which
 * replaces a destroyed sprite in its slot, so the index stays right.
 */
#include "engine/render/sprite.h"

namespace engine {

Sprite::Sprite(Ref<Texture> texture, Rect rect, SpriteShape shape)
    : texture(texture.Identity() ? std::move(texture) : Texture::Placeholder()), rect(rect), shape(shape) {
    // Written as a negation so that NaN gets the default too, since LocalRect divides by this.
    if (!(shape.pixelsPerUnit > 0)) this->shape.pixelsPerUnit = SpriteShape().pixelsPerUnit;
}

Rect Sprite::UvRect() const {
    const Vec2 texel(1 / texture->Size().x, 1 / texture->Size().y);
    return {rect.Min() * texel, rect.Size() * texel};
}

Rect Sprite::LocalRect() const {
    const Vec2 size = rect.Size() / shape.pixelsPerUnit;
    // For 200 x 100 pixels at 100 per unit and a centred pivot, the rectangle starts at (-1, -0.5)
    // and measures 2 x 1.
    return {-size * shape.pivot, size};
}

bool SpriteAtlas::Add(Ref<Sprite> sprite) {
    // The size before the push is the position the sprite is about to take.
    if (!indexByName.emplace(sprite->Name(), sprites.size()).second) return false;
    sprites.push_back(std::move(sprite));
    return true;
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) {
    const auto found = indexByName.find(name);
    return found == indexByName.end() ? nullptr : Living(found->second);
}

std::vector<Ref<Asset>> SpriteAtlas::Parts() {
    std::vector<Ref<Asset>> parts;
    parts.reserve(sprites.size());
    for (size_t index = 0; index < sprites.size(); ++index) parts.push_back(Living(index));
    return parts;
}

// Sprites that are still shown live on, and keep their texture.
void SpriteAtlas::OnUnload() {
    indexByName.clear();
    sprites.clear();
}

const Ref<Sprite>& SpriteAtlas::Living(size_t index) {
    Ref<Sprite>& sprite = sprites[index];
    if (!sprite) {
        // Holds the destroyed sprite, whose name is still read after the slot has been
        // overwritten.
        const Ref<Sprite> old = sprite;
        sprite = Make<Sprite>(old->GetTexture(), old->GetRect(),
                              SpriteShape{old->Pivot(), old->PixelsPerUnit(), old->Border()});
        sprite->SetName(old->Name());
    }
    return sprite;
}

}  // namespace engine
