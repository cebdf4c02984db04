// Joins the small rigid meshes of a camera's list that share a material, picture, tint, state and pass into one draw.
// Each joins the latest batch of its kind that no batch drawn after it overlaps on the screen, as the canvas does with
// its pieces, so the picture stays the same: only what is drawn between two members may have moved past one, and it
// covers no pixel of it. Opaque draws that test and write depth may pass each other anyway, since the nearest wins
// whatever the order. The members are baked into the world, which a shader that says "#pragma batchable" cannot tell
// from their own poses.

#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/draw_list.h"

namespace engine {

class Shader;

class DrawBatcher {
public:
    /// The most vertices that a member may have: baking more each frame would cost more than a draw saves.
    static constexpr int32_t kMostVertices = 300;

    /// Paints the places [first, end) of the sorted list, joined where they may be.
    void Draw(const DrawList& list, size_t first, size_t end, const Mat4& worldToClip);

    /// Whether the item can be a member of a batch at all.
    static bool CanJoin(const DrawItem& item);

private:
    /// A box on the screen, in clip units.
    struct Footprint {
        Vec2 min;
        Vec2 max;

        bool Overlaps(const Footprint& other) const {
            return other.max.x > min.x && other.min.x < max.x && other.max.y > min.y && other.min.y < max.y;
        }
    };
    struct Batch {
        std::vector<size_t> places;
        std::vector<Footprint> footprints;
        bool joinable = false;
        /// Every member is an opaque draw that tests and writes depth.
        bool orderFree = false;
    };

    static Footprint FootprintOf(const DrawItem& item, const Mat4& worldToClip);
    static bool SameKind(const DrawItem& a, const DrawItem& b);
    static bool OrderFree(const DrawItem& item);
    void Paint(const DrawList& list, const Batch& batch);

    std::vector<Batch> batches;
    size_t used = 0;
    /// The baked meshes, kept from frame to frame for their memory.
    std::vector<Ref<Mesh>> baked;
    size_t bakedUsed = 0;
};

}  // namespace engine
