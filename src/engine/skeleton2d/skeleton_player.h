// Plays a skeleton's animations on numbered tracks. Each track has one animation and a queue; a higher track covers the
// lower ones in whatever its animation has keys for.
//
//   player->SetAnimation(0, "appear", false);
//   player->QueueAnimation(0, "idle", true);
//   player->SetAnimation(1, "blink", true);

#pragma once

#include <array>
#include <optional>

#include "engine/render/mesh.h"
#include "engine/skeleton2d/skeleton.h"

namespace engine {

/// One picture of a posed skeleton. The corners are in clockwise order, unless a scale mirrors it.
class NO_SCRIPT SkeletonQuad {
public:
    Ref<Texture> texture;
    std::array<Vertex, 4> corners;
};

/// A track that is out of range, or an animation that the skeleton lacks, is logged and changes nothing.
class SkeletonPlayer : public Object {
public:
    static constexpr int32_t kTrackCount = 16;

    /// Without a skeleton it has no animations and shows nothing.
    explicit SkeletonPlayer(Ref<Skeleton> skeleton);

    Ref<Skeleton> GetSkeleton() const { return skeleton; }
    /// None if there is none of that name.
    Ref<SkeletonAnimation> FindAnimation(std::string_view name) const;

    /// Plays it now, and empties the track's queue. One that does not loop holds its last pose.
    bool SetAnimation(int32_t track, std::string_view name, bool loop);
    /// Plays it `delay` seconds after the one before it has started. Without a delay, when that one has ended, or has
    /// ended its present lap.
    bool QueueAnimation(int32_t track, std::string_view name, bool loop, float delay = 0);
    /// Fades the track's animation out, and empties its queue.
    void SetEmptyAnimation(int32_t track, float mixSeconds);
    /// Back to the rest pose, at once.
    void ClearTracks();

    /// None for an empty track.
    Ref<SkeletonAnimation> CurrentAnimation(int32_t track) const;
    /// For how long that has played.
    float TrackTime(int32_t track) const;

    void Advance(float seconds);

    /// Differs whenever the pose may.
    NO_SCRIPT uint32_t Version() const { return version; }
    /// The present pose, from back to front, with the tint in its colours.
    NO_SCRIPT const std::vector<SkeletonQuad>& Quads(Color tint);

private:
    struct Entry {
        Ref<SkeletonAnimation> animation;
        bool loops = false;
        /// The time of the entry before it at which it starts.
        double startsAt = 0;
        double time = 0;

        double Duration() const { return animation ? animation->Duration() : 0; }
        /// The time at which it ends, or ends its present lap.
        double NextEnd() const;
        void Apply(SkeletonPose& pose) const;
    };

    class Track {
    public:
        Entry current;
        /// While it is mixed out.
        std::optional<Entry> previous;
        float mixSeconds = 0;
        std::vector<Entry> queue;
    };

    Track* RequireTrack(int32_t index);
    Ref<SkeletonAnimation> RequireAnimation(std::string_view name) const;
    void Start(Track& track, Entry entry, float mixSeconds);
    void AdvanceTrack(Track& track, double seconds);
    void UpdatePose();

    Ref<Skeleton> skeleton;
    std::vector<Track> tracks;
    uint32_t version = 1;

    // Kept for their memory.
    SkeletonPose pose;
    SkeletonPose incomingPose;
    std::vector<Mat4> boneMatrices;
    std::vector<SkeletonQuad> quads;
};

}  // namespace engine
