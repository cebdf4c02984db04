/*
 * Turns a sprite and a rectangle into triangles according to the draw type. `BuildMesh` hands
 * sliced and tiled sprites to `AddBordered`, which crosses the strips of one axis with those of
 * the other; the remaining types may first shrink to the sprite's shape, and then give a whole
 * rectangle, a bar or a fan. Setters mark the mesh only on a real change, and the layout too where
 * the preferred size may differ. Shape, border and texture coordinates come from the override
 * sprite while there is one.
 */
#include "engine/ui/graphics/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/canvas/canvas.h"

namespace engine {
namespace {

/// Along one axis. Beyond this, the tiles grow instead.
constexpr int32_t kMostTiles = 128;
constexpr float kFullTurn = 360;

// A sprite with twice the canvas's pixels per unit gives 0.5, so 100 of its pixels take 50 units.
float UnitsPerPixel(const Sprite& sprite) {
    return Canvas::kSpritePixelsPerUnit / sprite.PixelsPerUnit();
}

Vec2 NativeSize(const Sprite& sprite) {
    return sprite.GetRect().Size() * UnitsPerPixel(sprite);
}

/// The largest rectangle of that shape within another, which keeps the pivot where it is.
Rect FitShape(Rect room, Vec2 shape, Vec2 pivot) {
    // A shape without width or height would divide by zero below; it leaves the room as it is.
    if (!(shape.x > 0 && shape.y > 0)) return room;
    // The smaller ratio makes both sides fit. A 200 by 100 shape in a 100 by 100 room is scaled by
    // 0.5 to 100 by 50, and a pivot of 0.5 puts half of the spare 50 below it.
    const Vec2 size = shape * std::min(room.width / shape.x, room.height / shape.y);
    return {room.Min() + (room.Size() - size) * pivot, size};
}

/// A stretch of the rectangle along one axis, and the texture coordinates that it shows.
struct Strip {
    float start;
    float end;
    float uvStart;
    float uvEnd;
    bool middle = false;
};

/// The strips of a sliced or tiled sprite along one axis.
class Strips {
public:
    Strips(const Sprite& sprite, Rect rect, int axis, bool tiled) {
        const float pixels = std::max(sprite.GetRect().Size()[axis], 1.f);
        // The border holds the low sides of both axes first and then the high ones, so the
        // opposite side is two places on.
        const float lowPixels = sprite.Border()[axis];
        const float highPixels = sprite.Border()[axis + 2];
        const Rect uv = sprite.UvRect();
        const float uvLow = uv.Min()[axis] + uv.Size()[axis] * lowPixels / pixels;
        const float uvHigh = uv.Max()[axis] - uv.Size()[axis] * highPixels / pixels;

        // Borders that do not fit shrink together.
        float unitsPerPixel = UnitsPerPixel(sprite);
        const float tileSize = (pixels - lowPixels - highPixels) * unitsPerPixel;
        if (lowPixels + highPixels > 0) {
            // With borders of 10 and 10 pixels at one unit each, a rectangle 10 units wide gives
            // 0.5: each border takes 5 units, and `Add` drops the middle, which has no length
            // left.
            unitsPerPixel = std::min(unitsPerPixel, rect.Size()[axis] / (lowPixels + highPixels));
        }
        const float low = rect.Min()[axis] + lowPixels * unitsPerPixel;
        const float high = rect.Max()[axis] - highPixels * unitsPerPixel;

        Add({rect.Min()[axis], low, uv.Min()[axis], uvLow});
        // Borders that cover the whole sprite leave no tile to repeat, so the middle is stretched
        // instead.
        if (tiled && tileSize > 0) {
            AddTiles({low, high, uvLow, uvHigh, true}, tileSize);
        } else {
            Add({low, high, uvLow, uvHigh, true});
        }
        Add({high, rect.Max()[axis], uvHigh, uv.Max()[axis]});
    }

    const Strip* begin() const { return strips.data(); }
    const Strip* end() const { return strips.data() + count; }

private:
    void Add(const Strip& strip) {
        // Dropping empty strips spares the mesh rectangles without area, such as those of a
        // missing border.
        if (strip.end > strip.start) strips[count++] = strip;
    }

    void AddTiles(const Strip& whole, float tileSize) {
        // A middle of 1280 units with tiles of 5 would need 256 of them; they grow to 10, which
        // makes 128.
        tileSize = std::max(tileSize, (whole.end - whole.start) / kMostTiles);
        for (int32_t tile = 0; tile < kMostTiles; ++tile) {
            // Reckoned from the tile's number instead of a running sum, so each tile starts
            // exactly where the last one ended and rounding does not build up.
            const float start = whole.start + tile * tileSize;
            if (!(start < whole.end)) break;
            const float end = std::min(whole.start + (tile + 1) * tileSize, whole.end);
            // The last tile is cut, not squeezed: tiles of 10 in 25 units end with one of 5, which
            // shows the first half of the texture's stretch.
            Add({start, end, whole.uvStart, Math::Lerp(whole.uvStart, whole.uvEnd, (end - start) / tileSize), true});
        }
    }

    // Holds the most tiles and a border strip at either end; `Add` relies on that and checks no
    // limit.
    std::array<Strip, kMostTiles + 2> strips;
    size_t count = 0;
};

void AddBordered(UiMesh& mesh, const Sprite& sprite, Rect rect, Color color, bool tiled, bool fillCenter) {
    const Strips columns(sprite, rect, 0, tiled);
    const bool hasBorder = sprite.Border() != Vec4::Zero();
    for (const Strip& row : Strips(sprite, rect, 1, tiled)) {
        for (const Strip& column : columns) {
            // Without a border the middle is the whole picture, so `fillCenter` counts only when
            // there is one.
            if (row.middle && column.middle && hasBorder && !fillCenter) continue;
            mesh.AddRect(Rect::FromMinMax({column.start, row.start}, {column.end, row.end}),
                         Rect::FromMinMax({column.uvStart, row.uvStart}, {column.uvEnd, row.uvEnd}), color);
        }
    }
}

void AddBar(UiMesh& mesh, Rect rect, Rect uv, Color color, int axis, float amount, bool reversed) {
    Vec2 from = Vec2::Zero();
    Vec2 to = Vec2::One();
    // The rectangle and the texture are cut at the same fractions, so the picture is uncovered and
    // not squeezed. An amount of 0.25 covers 0 to 0.25, or 0.75 to 1 if reversed.
    if (reversed) {
        from[axis] = 1 - amount;
    } else {
        to[axis] = amount;
    }
    mesh.AddRect(Rect::FromMinMax(rect.PointAt(from), rect.PointAt(to)),
                 Rect::FromMinMax(uv.PointAt(from), uv.PointAt(to)), color);
}

/// A fan about the middle, clockwise from one angle, with a triangle up to each corner that it passes.
void AddSector(UiMesh& mesh, Rect rect, Rect uv, Color color, float startDegrees, float sweepDegrees) {
    const auto at = [&](Vec2 fraction) {
        return Vertex{Vec3(rect.PointAt(fraction)), uv.PointAt(fraction), color.Packed()};
    };
    const auto onEdge = [&](float degrees) {
        const Vec2 heading{std::sin(degrees * Math::RadiansPerDegree), std::cos(degrees * Math::RadiansPerDegree)};
        // Dividing by the longer component pushes the heading out to the edge of a square from -1
        // to 1, which is then mapped to fractions. 45 degrees gives (1, 1), the top right corner;
        // 90 gives (1, 0.5).
        return at((heading / std::max(std::abs(heading.x), std::abs(heading.y)) + Vec2::One()) / 2);
    };
    float from = Math::Wrap(startDegrees, kFullTurn);
    const float end = from + sweepDegrees;
    // In fractions the corners lie at 45, 135 and so on, whatever the rectangle's shape. From 30
    // with a sweep of 90, the triangles run from 30 to 45 and from 45 to 120.
    for (float corner = 45; from < end; corner += 90) {
        if (corner <= from) continue;
        const float to = std::min(corner, end);
        mesh.AddTriangle(at({0.5f, 0.5f}), onEdge(from), onEdge(to));
        from = to;
    }
}

}  // namespace

void Image::SetSprite(Ref<Sprite> value) {
    ShowOther(sprite, std::move(value));
}

void Image::SetOverrideSprite(Ref<Sprite> value) {
    ShowOther(overrideSprite, std::move(value));
}

void Image::ShowOther(Ref<Sprite>& slot, Ref<Sprite> value) {
    // Measured before the change, so that swapping sprites of equal preferred size costs no new
    // layout.
    const Vec2 before = PreferredSize();
    if (!Change(slot, std::move(value))) return;
    MarkMeshDirty();
    if (PreferredSize() != before) MarkLayoutDirty();
}

void Image::SetDrawType(ImageType value) {
    if (!Change(drawType, value)) return;
    MarkMeshDirty();
    MarkLayoutDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (Change(preserveAspect, value)) MarkMeshDirty();
}

void Image::SetFillCenter(bool value) {
    if (Change(fillCenter, value)) MarkMeshDirty();
}

void Image::SetFillAmount(float value) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing.
    if (Change(fillAmount, Math::Clamp01(value))) MarkMeshDirty();
}

void Image::SetFillMethod(FillMethod value) {
    if (Change(fillMethod, value)) MarkMeshDirty();
}

void Image::SetFillReversed(bool value) {
    if (Change(fillReversed, value)) MarkMeshDirty();
}

void Image::SetFillStartAngle(float degrees) {
    if (Change(fillStartAngle, degrees)) MarkMeshDirty();
}

void Image::SetNativeSize() {
    const Sprite* shown = ShownSprite();
    if (!shown) return;
    const Vec2 size = NativeSize(*shown);
    const Ref<UiTransform> rect = GetUiTransform();
    // With both anchors in one place, the size delta is the whole size.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

float Image::PreferredWidth() {
    return PreferredSize().x;
}

float Image::PreferredHeight() {
    return PreferredSize().y;
}

// An unloaded sprite still has its shape, and its texture draws as the placeholder if that is gone too.
const Sprite* Image::ShownSprite() const {
    return overrideSprite ? overrideSprite.Get() : sprite.Get();
}

Vec2 Image::PreferredSize() const {
    const Sprite* shown = ShownSprite();
    if (!shown) return Vec2::Zero();
    if (drawType != ImageType::Sliced && drawType != ImageType::Tiled) return NativeSize(*shown);
    const Vec4 border = shown->Border();
    return Vec2(border.x + border.z, border.y + border.w) * UnitsPerPixel(*shown);
}

void Image::BuildMesh(UiMesh& mesh) {
    const Ref<UiTransform> transform = GetUiTransform();
    Rect rect = transform->GetRect();
    if (rect.IsEmpty()) return;

    const Sprite* shown = ShownSprite();
    if (shown) mesh.Use(shown->GetTexture());
    if (shown && (drawType == ImageType::Sliced || drawType == ImageType::Tiled)) {
        return AddBordered(mesh, *shown, rect, GetColor(), drawType == ImageType::Tiled, fillCenter);
    }

    const Rect uv = shown ? shown->UvRect() : Rect(0, 0, 1, 1);
    if (shown && preserveAspect) rect = FitShape(rect, shown->GetRect().Size(), transform->Pivot());
    if (drawType != ImageType::Filled || fillAmount >= 1) return mesh.AddRect(rect, uv, GetColor());
    if (!(fillAmount > 0)) return;

    if (fillMethod == FillMethod::Radial) {
        const float sweep = fillAmount * kFullTurn;
        // The fan itself always runs clockwise, so a reversed fill starts earlier by its sweep. An
        // amount of 0.25 from 0 degrees runs from -90 to 0, the upper left quarter.
        AddSector(mesh, rect, uv, GetColor(), fillReversed ? fillStartAngle - sweep : fillStartAngle, sweep);
    } else {
        AddBar(mesh, rect, uv, GetColor(), fillMethod == FillMethod::Horizontal ? 0 : 1, fillAmount, fillReversed);
    }
}

}  // namespace engine
