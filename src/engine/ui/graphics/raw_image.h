#pragma once

#include "engine/ui/graphics/graphic.h"

namespace engine {

/// Any texture, or a part of one, stretched over a rectangle; without a texture, the plain colour.
class RawImage : public Graphic {
public:
    Ref<Texture> GetTexture() const { return texture; }
    void SetTexture(Ref<Texture> value);
    Rect UvRect() const { return uvRect; }
    void SetUvRect(Rect value);

    /// Gives the rectangle one unit for each pixel shown, and joins the anchors so that it keeps that size.
    void SetNativeSize();

protected:
    NO_SCRIPT void BuildMesh(UiMesh& mesh) override;

private:
    AUTHORED Ref<Texture> texture;
    AUTHORED Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
