// A flat figure of pictures that hang on bones, with its animations. It is loaded from a "*.skeleton.json" file
// (docs/formats.md) and never changes; a `SkeletonPlayer` poses it. Its units are the pictures' pixels.

#pragma once

#include <string>
#include <vector>

#include "engine/animation/key_frames.h"
#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/render/sprite.h"

namespace engine {

/// A place in the plane, relative to a parent.
struct NO_SCRIPT Placement2D {
    Vec2 position;
    /// In degrees, anticlockwise.
    float rotation = 0;
    Vec2 scale{1, 1};

    Mat4 ToMatrix() const;
};

/// What animations change: each bone's place, and what each slot shows.
class NO_SCRIPT SkeletonPose {
public:
    static constexpr int32_t kNoPicture = -1;

    struct Slot {
        int32_t picture = kNoPicture;
        Color color = Color::White();
    };

    /// Moves part of the way to another pose of the same skeleton. Pictures are that one's at once.
    void BlendTowards(const SkeletonPose& other, float share);

    std::vector<Placement2D> bones;
    std::vector<Slot> slots;
};

class SkeletonAnimation : public Object {
public:
    /// The keys of one property of one bone or slot.
    class NO_SCRIPT Channel {
    public:
        enum class Property { Position, Rotation, Scale, Color, Picture };

        size_t target;
        Property property;
        /// For `Picture`, they step through the pictures' indices.
        KeyFrames keys;
    };

    /// It lasts up to its last key.
    NO_SCRIPT SkeletonAnimation(std::string name, std::vector<Channel> channels);

    const std::string& Name() const { return name; }
    float Duration() const { return duration; }

    /// Sets what it has keys for, in a pose of its own skeleton.
    NO_SCRIPT void Apply(float time, SkeletonPose& pose) const;

private:
    std::string name;
    std::vector<Channel> channels;
    float duration = 0;
};

class Skeleton : public Asset {
public:
    static constexpr int32_t kNoParent = -1;

    /// None if there is none of that name.
    Ref<SkeletonAnimation> FindAnimation(std::string_view name) const;
    const std::vector<Ref<SkeletonAnimation>>& Animations() const { return animations; }
    /// For how many seconds one animation is blended into the next.
    float MixSeconds() const { return mixSeconds; }

private:
    friend class SkeletonPlayer;
    friend class SkeletonReader;

    /// A sprite with its pivot at a place on its slot's bone.
    struct Picture {
        Ref<Sprite> sprite;
        Mat4 toBone;
    };

    std::vector<int32_t> boneParents;  // each comes before its children
    std::vector<int32_t> slotBones;    // from back to front
    std::vector<Picture> pictures;
    SkeletonPose restPose;
    std::vector<Ref<SkeletonAnimation>> animations;
    float mixSeconds = 0;
};

}  // namespace engine
