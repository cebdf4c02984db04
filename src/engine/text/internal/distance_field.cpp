/*
 * Turns a glyph's outline into a bitmap that tells for each texel how far the nearest edge is, and
 * on which side. Of measures the outline, lays a grid with a margin around it and passes the edges
 * to Grid::Add, in texels. Add keeps the least squared distance and marks where edges cross the
 * rows. Finish comes last and once, because it turns the marks into running sums in place.
 */
#include "engine/text/internal/distance_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kReach = DistanceField::kReachInTexels;
// Counted from the origin in each direction. A side thus spans at most 12 ems, or 576 texels and
// 16 of margin.
constexpr float kMaxSideInEms = 6;
/// The least distance to the outside of a texel whose four neighbours are all inside.
constexpr float kSurroundedDepth = 0.7f;

/// Texels are sampled at whole coordinates, and every edge keeps the reach away from the rim.
class Grid {
public:
    // Distances start at the reach, so a texel that no edge comes near ends up at 0 or 255 without
    // being visited.
    Grid(int32_t width, int32_t height)
        : width(width), height(height), squaredDistances(width * height, kReach * kReach), windings(width * height) {}

    void Add(Vec2 from, Vec2 to) {
        NoteDistances(from, to);
        NoteCrossings(from, to);
    }

    Bitmap Finish() {
        for (size_t at = 1; at < windings.size(); ++at) {
            // A row's first texel takes nothing from the end of the row before.
            if (at % width != 0) windings[at] += windings[at - 1];
        }
        Bitmap pixels(width, height, PixelFormat::Alpha);
        uint8_t* texels = pixels.At(0, 0);
        // Leaves out the first and last rows, as SignedDistance looks one row up and down.
        for (int32_t at = width; at < width * (height - 1); ++at) {
            // 8 texels outside gives 0, the outline itself 128, 4 inside 191, and 8 inside 255.
            texels[at] = static_cast<uint8_t>(std::lround(127.5f + 127.5f * SignedDistance(at) / kReach));
        }
        return pixels;
    }

private:
    void NoteDistances(Vec2 from, Vec2 to) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        // The lower bound keeps an edge without length from dividing by zero; it then counts as a
        // point.
        const float perSquaredLength = 1 / std::max(dx * dx + dy * dy, 1e-12f);
        // Skips texels that are out of reach: an edge whose left end is at 12.3 starts at texel 5,
        // as texel 4 is 8.3 away.
        const int32_t left = std::max(static_cast<int32_t>(std::min(from.x, to.x) - kReach) + 1, 0);
        const int32_t right = std::min(static_cast<int32_t>(std::max(from.x, to.x) + kReach), width - 1);
        const int32_t bottom = std::max(static_cast<int32_t>(std::min(from.y, to.y) - kReach) + 1, 0);
        const int32_t top = std::min(static_cast<int32_t>(std::max(from.y, to.y) + kReach), height - 1);
        for (int32_t y = bottom; y <= top; ++y) {
            float* row = &squaredDistances[y * width];
            const float py = y - from.y;
            for (int32_t x = left; x <= right; ++x) {
                const float px = x - from.x;
                // The place of the nearest point, from 0 to 1 along the edge. Clamping makes a
                // texel beyond an end measure to that end.
                const float along = Math::Clamp01((px * dx + py * dy) * perSquaredLength);
                const float awayX = px - dx * along;
                const float awayY = py - dy * along;
                const float squared = awayX * awayX + awayY * awayY;
                row[x] = squared < row[x] ? squared : row[x];
            }
        }
    }

    /// Marks where the edge crosses each row; summed along the row, the marks give the winding number.
    void NoteCrossings(Vec2 from, Vec2 to) {
        const auto first = static_cast<int32_t>(std::ceil(std::min(from.y, to.y)));
        // The upper end is excluded. Where edges from 2 to 5 and from 5 to 9 meet, row 5 counts
        // once, for the second. A level edge gets no round at all, so the division below never
        // sees a zero.
        for (int32_t y = first; y < std::max(from.y, to.y); ++y) {
            const float x = Math::Lerp(from.x, to.x, (y - from.y) / (to.y - from.y));
            // Marks the first texel at or after the crossing. With an upward edge at 3.2 and a
            // downward one at 9.5, texel 4 gets 1 and texel 10 gets -1, so 4 to 9 sum to 1.
            windings[y * width + static_cast<int32_t>(std::ceil(x))] += to.y > from.y ? 1 : -1;
        }
    }

    float SignedDistance(int32_t at) const {
        const float distance = std::sqrt(squaredDistances[at]);
        // Any winding but zero is ink, whichever way the contour runs.
        if (windings[at] == 0) return -distance;
        // Where contours overlap, an edge runs through the ink and must not show as a seam.
        const bool surrounded = windings[at - 1] && windings[at + 1] && windings[at - width] && windings[at + width];
        return surrounded ? std::max(distance, kSurroundedDepth) : distance;
    }

    int32_t width;
    int32_t height;
    std::vector<float> squaredDistances;
    std::vector<int32_t> windings;
};

}  // namespace

DistanceField DistanceField::Of(std::span<const OutlineEdge> outline) {
    if (outline.empty()) return {};
    Vec2 low = outline.front().from;
    Vec2 high = low;
    for (const auto& [from, to] : outline) {
        low = Vec2::Min(low, Vec2::Min(from, to));
        high = Vec2::Max(high, Vec2::Max(from, to));
    }
    if (std::max({-low.x, -low.y, high.x, high.y}) > kMaxSideInEms) return {};

    // Rounding outwards gives the grid whole sides. From 2.4 to 24 texels, the corner is at 2 - 8
    // = -6 and the far side at 32, which makes 38.
    const Vec2 corner(std::floor(low.x * kTexelsPerEm) - kReach, std::floor(low.y * kTexelsPerEm) - kReach);
    const Vec2 size =
        Vec2(std::ceil(high.x * kTexelsPerEm) + kReach, std::ceil(high.y * kTexelsPerEm) + kReach) - corner;
    // The grid puts texel 0 at coordinate 0, while its centre lies half a texel inside the corner.
    const Vec2 firstSample = corner + Vec2(0.5f, 0.5f);
    Grid grid(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
    for (const auto& [from, to] : outline) grid.Add(from * kTexelsPerEm - firstSample, to * kTexelsPerEm - firstSample);
    return {grid.Finish(), Rect(corner / kTexelsPerEm, size / kTexelsPerEm)};
}

}  // namespace engine
