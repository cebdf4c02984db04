/*
 * Builds one quad from a texture, a UV rectangle and the colour, and marks the mesh dirty when the
 * texture or the UV rectangle changes.
 */
#include "engine/ui/graphics/raw_image.h"

#include <cmath>

namespace engine {

void RawImage::SetTexture(Ref<Texture> value) {
    if (Change(texture, std::move(value))) MarkMeshDirty();
}

void RawImage::SetUvRect(Rect value) {
    if (Change(uvRect, value)) MarkMeshDirty();
}

void RawImage::SetNativeSize() {
    if (!texture) return;
    // A mirrored UV rectangle has a negative size, hence the absolute values below: 256 pixels
    // times -0.5 gives 128 units.
    const Vec2 pixels = texture->Size() * uvRect.Size();
    const Ref<UiTransform> rect = GetUiTransform();
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({Math::Round(std::abs(pixels.x)), Math::Round(std::abs(pixels.y))});
}

void RawImage::BuildMesh(UiMesh& mesh) {
    const Rect rect = GetUiTransform()->GetRect();
    mesh.Use(texture);
    if (!rect.IsEmpty()) mesh.AddRect(rect, uvRect, GetColor());
}

}  // namespace engine
