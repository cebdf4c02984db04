// Sorts pieces of graphics into as few draw calls as keep the picture the same: a piece joins the earliest batch with
// its paint that no later batch overlaps it in.

#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/ui/canvas/internal/baking.h"

namespace engine::detail {

enum class StencilRole : uint8_t {
    Draw,
    OpenMask,   ///< raises the stencil within the mask's shape
    CloseMask,  ///< lowers it again
};

struct BatchKey {
    UiPaint paint;
    StencilRole role = StencilRole::Draw;
    /// How many shape masks are open around it.
    uint8_t maskDepth = 0;

    bool operator==(const BatchKey& other) const = default;
};

/// One part of one graphic's mesh.
struct PieceId {
    uint32_t entry;
    uint32_t part;

    bool operator==(const PieceId& other) const = default;
};

/// An upright box in the canvas's plane.
struct Footprint {
    Vec2 min;
    Vec2 max;

    static constexpr Footprint Everywhere() { return {Vec2::One() * -Math::Infinity, Vec2::One() * Math::Infinity}; }

    bool Overlaps(const Footprint& other) const {
        return other.max.x > min.x && other.min.x < max.x && other.max.y > min.y && other.min.y < max.y;
    }
};

class Batch {
public:
    BatchKey key;
    std::vector<PieceId> pieces;
    /// The places of the pieces that look different from the last time.
    std::vector<uint32_t> changedPlaces;
    BatchMesh baked;

    bool HasSamePieces() const { return pieces == previousPieces; }

private:
    friend class Batcher;

    void Add(PieceId piece, const Footprint& footprint);
    bool Overlaps(const Footprint& footprint) const;

    std::vector<PieceId> previousPieces;
    std::vector<Footprint> footprints;
    /// Around each run of a few footprints. Neighbours in the tree tend to be neighbours on the screen.
    std::vector<Footprint> runs;
};

class Batcher {
public:
    /// Starts over. The batches keep their memory, and remember what they held.
    void Begin();
    /// In the order of drawing. `changed` says that the piece looks different from the last time.
    void Add(PieceId piece, const BatchKey& key, const Footprint& footprint, bool changed);
    /// Lets go of the textures and materials of the batches that were not needed again.
    void End();

    std::span<Batch> Batches() { return {batches.data(), used}; }

private:
    std::vector<Batch> batches;
    size_t used = 0;
};

}  // namespace engine::detail
