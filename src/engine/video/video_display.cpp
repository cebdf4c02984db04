/*
 * Draws a player's current picture as one textured rectangle. The late update marks the mesh dirty
 * once the player has another texture object than the one last drawn. New pixels in the same
 * texture need no new mesh.
 */
#include "engine/video/video_display.h"

#include <algorithm>

namespace engine {
namespace {

/// The largest part of the rectangle, around its middle, that has the shape of `size`.
Rect Inscribed(Rect rect, Vec2 size) {
    size *= std::min(rect.Size().x / size.x, rect.Size().y / size.y);
    const Vec2 corner = rect.Center() - size / 2;
    return {corner.x, corner.y, size.x, size.y};
}

}  // namespace

void VideoDisplay::SetFit(VideoFit value) {
    if (Change(fit, value)) MarkMeshDirty();
}

void VideoDisplay::OnLateUpdate() {
    if (shown != PlayersPicture()) MarkMeshDirty();
}

void VideoDisplay::BuildMesh(UiMesh& mesh) {
    shown = PlayersPicture();
    Rect rect = GetUiTransform()->GetRect();
    if (!shown || rect.IsEmpty()) return;
    Rect uv{0, 0, 1, 1};
    const Vec2 pixels = shown->Size();
    if (fit == VideoFit::Inside) rect = Inscribed(rect, pixels);
    // A 200 by 100 rectangle and a 100 by 100 picture give (2, 1), scaled by 0.5 to (1, 0.5): the
    // middle half of the height.
    if (fit == VideoFit::Cover) uv = Inscribed(uv, {rect.Size().x / pixels.x, rect.Size().y / pixels.y});
    mesh.Use(shown);
    mesh.AddRect(rect, uv, GetColor());
}

}  // namespace engine
