// Keys for the objects below a root, and events on the way. A clip names objects by their paths, so one clip serves
// every instance of a model or template.
//
//   Ref<AnimationClip> idle = source->Load<AnimationClip>("models/wolf.glb#Idle");
//   Ref<AnimationClip> open = source->Load<AnimationClip>("ui/open.clip.json");
//   open->Sample(window, 0.25f);
//
// An `Animator`, a `ClipMixer` or one of the players of clip_player.h plays it.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/key_frames.h"
#include "engine/codec/json.h"
#include "engine/scene/asset.h"

namespace engine {

class SceneObject;

/// What follows a clip's end. Scripts pass the numbers.
enum class ClipWrap {
    Once = 1,          ///< it ends, and its last pose stays
    Loop = 2,          ///< it starts again
    PingPong = 4,      ///< it runs back and forth
    ClampForever = 8,  ///< it goes on playing its last pose
};

enum class NO_SCRIPT AnimatedProperty : uint8_t {
    Position,
    Rotation,  ///< as a quaternion
    Angles,    ///< the rotation in Euler degrees, which may go round any number of times between two keys
    Scale,
    Active,
    Enabled,
    Field,        ///< the numbers of an authored field
    FieldChoice,  ///< an authored text or reference
    ShaderValue,  ///< of a renderer's property block
};

/// What a text or a reference field holds from some key on.
class NO_SCRIPT FieldChoice {
public:
    std::string text;
    /// A file's asset and its parts, of which the field takes the first that fits.
    std::vector<Ref<Asset>> assets;
};

/// The keys of one property of one object.
class NO_SCRIPT AnimationChannel {
public:
    /// Below the root, for `SceneObject::FindChild`.
    std::string path;
    AnimatedProperty property;
    KeyFrames keys;
    /// Which of the property's numbers the keys begin with: 1 for "position.y".
    int32_t firstNumber = 0;
    /// From `Enabled` on: the component's type.
    const Type* component = nullptr;
    /// From `Field` on: the field's path, or the shader property's name.
    std::string name;
    /// What the keys of a `FieldChoice` pick from.
    std::vector<FieldChoice> choices;
};

/// Calls a method of the root's components by its name (scene/messages.h) when playing passes its time.
class NO_SCRIPT AnimationEvent {
public:
    float time = 0;
    std::string method;
    /// Null, a boolean, a number or a text.
    Json argument;
};

/// It never changes, so clips and whatever is bound to them share it.
class NO_SCRIPT ClipContent {
public:
    float length = 0;
    ClipWrap wrap = ClipWrap::Once;
    std::vector<AnimationChannel> channels;
    /// In the order of their times, all within the length.
    std::vector<AnimationEvent> events;
};

class AnimationClip : public Asset {
public:
    NO_SCRIPT AnimationClip(std::string name, std::shared_ptr<const ClipContent> content);

    /// In seconds; it may be 0.
    float Length() const { return content->length; }
    ClipWrap Wrap() const { return content->wrap; }

    /// The same clip under another name.
    Ref<AnimationClip> Renamed(std::string name) const;

    /// Poses the objects, without events. Past the length, the clip's wrap applies. It looks the objects up anew, so
    /// `Animator::Sample` is the one to call in every frame.
    void Sample(Ref<SceneObject> root, float time) const;

    NO_SCRIPT const std::shared_ptr<const ClipContent>& Content() const { return content; }

    // Playing is measured in laps, which are lengths of the clip, so that an empty clip needs no case of its own.

    /// A clip without length takes a whole lap for any time at all.
    NO_SCRIPT static double LapsIn(double seconds, float length);
    /// The time to sample after so many laps. A lap ends on the clip's last pose, not on its first.
    NO_SCRIPT float TimeAfter(double laps, ClipWrap wrap) const;

private:
    std::shared_ptr<const ClipContent> content;
};

}  // namespace engine
