/*
 * Looks for a batch from the newest back, and stops at one that the piece overlaps, since it must
 * be drawn after that. One pass is `Begin`, an `Add` for each piece, then `End`. Batches past
 * `used` stay allocated for later passes.
 */
#include "engine/ui/canvas/internal/batcher.h"

#include <algorithm>

namespace engine::detail {
namespace {

constexpr size_t kRunLength = 16;

}  // namespace

void Batch::Add(PieceId piece, const Footprint& footprint) {
    if (footprints.size() % kRunLength == 0) runs.push_back(footprint);
    Footprint& run = runs.back();
    run.min = {std::min(run.min.x, footprint.min.x), std::min(run.min.y, footprint.min.y)};
    run.max = {std::max(run.max.x, footprint.max.x), std::max(run.max.y, footprint.max.y)};
    footprints.push_back(footprint);
    pieces.push_back(piece);
}

// From the back, since a piece mostly lies on one that came just before it.
bool Batch::Overlaps(const Footprint& footprint) const {
    // A run that misses the footprint rules out all its members at once.
    for (size_t run = runs.size(); run-- > 0;) {
        if (!runs[run].Overlaps(footprint)) continue;
        const size_t first = run * kRunLength;
        for (size_t i = std::min(first + kRunLength, footprints.size()); i-- > first;) {
            if (footprints[i].Overlaps(footprint)) return true;
        }
    }
    return false;
}

void Batcher::Begin() {
    for (Batch& batch : batches) {
        // Done for unused batches too, so that each compares with the pass just before.
        batch.previousPieces.swap(batch.pieces);
        batch.pieces.clear();
        batch.footprints.clear();
        batch.runs.clear();
        batch.changedPlaces.clear();
    }
    used = 0;
}

void Batcher::Add(PieceId piece, const BatchKey& key, const Footprint& footprint, bool changed) {
    const std::span<Batch> open = Batches();
    const size_t earliest = std::ranges::find(open, key, &Batch::key) - open.begin();
    size_t chosen = used;
    // A piece may join a batch it overlaps, being drawn last there, but may not go behind it.
    // Given batches A and B, a piece with A's key joins A unless it overlaps B, and then opens a
    // third.
    for (size_t i = used; i-- > earliest;) {
        if (batches[i].key == key) chosen = i;
        if (i > earliest && batches[i].Overlaps(footprint)) break;
    }
    if (chosen == used) {
        if (++used > batches.size()) batches.emplace_back();
        batches[chosen].key = key;
    }
    Batch& batch = batches[chosen];
    if (changed) batch.changedPlaces.push_back(static_cast<uint32_t>(batch.pieces.size()));
    batch.Add(piece, footprint);
}

void Batcher::End() {
    for (size_t i = used; i < batches.size(); ++i) batches[i].key = {};
}

}  // namespace engine::detail
