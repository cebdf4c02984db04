// A rectangle of a texture with a pivot and a size in the world, and atlases of many.
//
//   Ref<Sprite> coin = source->Load<Sprite>("icons/coin.png");
//   Ref<Sprite> gem = source->Load<SpriteAtlas>("icons.atlas.json")->GetSprite("gem");

#pragma once

#include <string_view>

#include "engine/math/rect.h"
#include "engine/object/hash.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite : public Asset {
public:
    /// `rect` is in the texture's pixels.
    Sprite(Ref<Texture> texture, Rect rect, SpriteShape shape = {});

    /// Tests as absent once the texture is unloaded; drawing it all the same shows the placeholder.
    const Ref<Texture>& GetTexture() const { return texture; }
    Rect GetRect() const { return rect; }
    /// As a fraction of the size.
    Vec2 Pivot() const { return shape.pivot; }
    /// Above zero.
    float PixelsPerUnit() const { return shape.pixelsPerUnit; }
    /// In pixels: left, bottom, right, top.
    Vec4 Border() const { return shape.border; }

    /// The rectangle in texture coordinates.
    Rect UvRect() const;
    /// The rectangle in world units, around the pivot.
    Rect LocalRect() const;

private:
    Ref<Texture> texture;
    Rect rect;
    SpriteShape shape;
};

class SpriteAtlas : public Asset {
public:
    /// Under its own name. Answers false if that is taken.
    bool Add(Ref<Sprite> sprite);

    /// None if it has no such sprite. One that was destroyed is made anew.
    Ref<Sprite> GetSprite(std::string_view name);
    int32_t SpriteCount() const { return static_cast<int32_t>(sprites.size()); }

    /// Its sprites.
    NO_SCRIPT std::vector<Ref<Asset>> Parts() override;

protected:
    void OnUnload() override;

private:
    const Ref<Sprite>& Living(size_t index);

    std::vector<Ref<Sprite>> sprites;
    HashMap<std::string, size_t> indexByName;
};

}  // namespace engine
