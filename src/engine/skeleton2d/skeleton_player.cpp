/*
 * Turns a skeleton's keyed animations into textured quads. Callers set or queue entries on tracks,
 * and Advance moves the clocks and starts the queued entries that have come due. Quads then
 * computes the pose afresh: the rest pose, the tracks in rising order, the bone matrices, and a
 * quad for each slot that shows a picture. The version is raised by whatever may change the pose,
 * so a caller can keep its mesh while the number stays the same.
 */
#include "engine/skeleton2d/skeleton_player.h"

#include <algorithm>
#include <cmath>

#include "engine/object/log.h"

namespace engine {
namespace {

SkeletonQuad QuadOf(const Sprite& sprite, const Mat4& toSkeleton, Color color) {
    const Vec2 size = sprite.GetRect().Size();
    const Rect uv = sprite.UvRect();
    const uint32_t packed = color.Packed();
    // `at` and the pivot are fractions of the sprite. With a size of 100 by 200 and a pivot of
    // (0.5, 0), the corner (1, 1) lands at (50, 200) before the matrix is applied.
    const auto corner = [&](Vec2 at) {
        const Vec2 fromPivot = at - sprite.Pivot();
        return Vertex{toSkeleton.TransformPoint({fromPivot.x * size.x, fromPivot.y * size.y, 0}), uv.PointAt(at),
                      packed};
    };
    return {sprite.GetTexture(), {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})}};
}

}  // namespace

// A loop of 2 seconds at time 5 answers (floor(2.5) + 1) * 2 = 6. An entry without an animation
// answers 0, so what is queued after it is due at once.
double SkeletonPlayer::Entry::NextEnd() const {
    const double duration = Duration();
    return loops && duration > 0 ? (std::floor(time / duration) + 1) * duration : duration;
}

void SkeletonPlayer::Entry::Apply(SkeletonPose& pose) const {
    if (animation)
        animation->Apply(static_cast<float>(loops && Duration() > 0 ? std::fmod(time, Duration()) : time), pose);
}

SkeletonPlayer::SkeletonPlayer(Ref<Skeleton> skeleton) : skeleton(std::move(skeleton)) {}

Ref<SkeletonAnimation> SkeletonPlayer::FindAnimation(std::string_view name) const {
    return skeleton ? skeleton->FindAnimation(name) : nullptr;
}

Ref<SkeletonAnimation> SkeletonPlayer::RequireAnimation(std::string_view name) const {
    Ref<SkeletonAnimation> animation = FindAnimation(name);
    if (!animation) Log::Error("The skeleton \"{0}\" has no animation \"{1}\"", skeleton ? skeleton->Name() : "", name);
    return animation;
}

SkeletonPlayer::Track* SkeletonPlayer::RequireTrack(int32_t index) {
    if (index < 0 || index >= kTrackCount) {
        Log::Error("A skeleton has no track {0}", index);
        return nullptr;
    }
    // Tracks are made on first use. Growing may move them, so a pointer from an earlier call must
    // not be kept.
    if (index >= std::ssize(tracks)) tracks.resize(index + 1);
    return &tracks[index];
}

bool SkeletonPlayer::SetAnimation(int32_t index, std::string_view name, bool loop) {
    const Ref<SkeletonAnimation> animation = RequireAnimation(name);
    Track* track = RequireTrack(index);
    // This also guards the line that uses the skeleton: without one, no animation is found.
    if (!animation || !track) return false;
    track->queue.clear();
    Start(*track, {animation, loop}, skeleton->MixSeconds());
    return true;
}

bool SkeletonPlayer::QueueAnimation(int32_t index, std::string_view name, bool loop, float delay) {
    const Ref<SkeletonAnimation> animation = RequireAnimation(name);
    Track* track = RequireTrack(index);
    if (!animation || !track) return false;
    const Entry& before = track->queue.empty() ? track->current : track->queue.back();
    // NextEnd is read while the new entry is built, before push_back can move the queue's elements
    // and leave `before` dangling.
    track->queue.push_back({animation, loop, delay > 0 ? delay : before.NextEnd()});
    // No time passes, but an entry that is already due starts now, as on an empty track or after
    // an animation that has ended.
    AdvanceTrack(*track, 0);
    return true;
}

void SkeletonPlayer::SetEmptyAnimation(int32_t index, float mixSeconds) {
    Track* track = RequireTrack(index);
    if (!track) return;
    track->queue.clear();
    // An entry without an animation applies nothing, so the mix leads to whatever the lower tracks
    // show.
    Start(*track, {}, mixSeconds);
}

void SkeletonPlayer::ClearTracks() {
    tracks.clear();
    ++version;
}

Ref<SkeletonAnimation> SkeletonPlayer::CurrentAnimation(int32_t track) const {
    return track >= 0 && track < std::ssize(tracks) ? tracks[track].current.animation : nullptr;
}

float SkeletonPlayer::TrackTime(int32_t track) const {
    return CurrentAnimation(track) ? static_cast<float>(tracks[track].current.time) : 0;
}

// An entry that has not played yet was never seen, so the mix is from whatever came before that.
void SkeletonPlayer::Start(Track& track, Entry entry, float mixSeconds) {
    if (track.current.time > 0) track.previous = std::move(track.current);
    // Also true for NaN. Without this, UpdatePose would divide by a mix time of zero.
    if (!(mixSeconds > 0)) track.previous.reset();
    track.current = std::move(entry);
    track.mixSeconds = mixSeconds;
    ++version;
}

void SkeletonPlayer::Advance(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    for (Track& track : tracks) AdvanceTrack(track, seconds);
}

void SkeletonPlayer::AdvanceTrack(Track& track, double seconds) {
    const auto moveOn = [&](double step) {
        Entry& current = track.current;
        // Tested before the time is added, so the step that crosses the end still counts. After
        // that a finished animation holds its pose and the version rests.
        if (track.previous || current.loops || current.time < current.Duration()) ++version;
        current.time += step;
        if (track.previous) track.previous->time += step;
        if (current.time >= track.mixSeconds) track.previous.reset();
    };
    // One step may start several entries. At time 1.8, with the next due at 2 and a step of 0.5,
    // the current entry gets 0.2 and the new one the other 0.3. An entry that is overdue waits 0.
    while (!track.queue.empty()) {
        const double wait = std::max(track.queue.front().startsAt - track.current.time, 0.0);
        if (wait > seconds) break;
        moveOn(wait);
        seconds -= wait;
        Start(track, std::move(track.queue.front()), skeleton->MixSeconds());
        track.queue.erase(track.queue.begin());
    }
    moveOn(seconds);
}

void SkeletonPlayer::UpdatePose() {
    pose = skeleton->restPose;
    for (const Track& track : tracks) {
        if (!track.previous) {
            track.current.Apply(pose);
            continue;
        }
        // Both entries are applied on top of the same lower tracks and then blended. At 0.1
        // seconds into a mix of 0.4, the incoming one weighs 0.25.
        incomingPose = pose;
        track.current.Apply(incomingPose);
        track.previous->Apply(pose);
        pose.BlendTowards(incomingPose, static_cast<float>(track.current.time / track.mixSeconds));
    }
    boneMatrices.resize(pose.bones.size());
    for (size_t bone = 0; bone < pose.bones.size(); ++bone) {
        const int32_t parent = skeleton->boneParents[bone];
        const Mat4 local = pose.bones[bone].ToMatrix();
        // The parent's matrix is ready, since parents have smaller indices than their children.
        boneMatrices[bone] = parent == Skeleton::kNoParent ? local : boneMatrices[parent] * local;
    }
}

// The result is the player's own buffer, which the next call overwrites.
const std::vector<SkeletonQuad>& SkeletonPlayer::Quads(Color tint) {
    quads.clear();
    if (!skeleton) return quads;
    UpdatePose();
    for (size_t slot = 0; slot < pose.slots.size(); ++slot) {
        const auto& [index, color] = pose.slots[slot];
        if (index == SkeletonPose::kNoPicture) continue;
        const Skeleton::Picture& picture = skeleton->pictures[index];
        quads.push_back(
            QuadOf(*picture.sprite, boneMatrices[skeleton->slotBones[slot]] * picture.toBone, color * tint));
    }
    return quads;
}

}  // namespace engine
