// Blends clips and writes the result to the objects below one root. Everything that plays clips does it through this.
//
//   poser.Add(*walk, time, 0.7f);
//   poser.Add(*run, time, 0.3f);
//   poser.EndLayer(1);
//   poser.Write(Poser::Undriven::Restore);
//
// A clip's paths and fields are looked up when it is first used; from then on nothing allocates. What a property held
// at that moment is its rest value, which fills whatever the weights leave short of 1.

#pragma once

#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/animation/internal/bound_property.h"

namespace engine::detail {

class Poser {
public:
    /// What becomes of a property that the last pose drove and this one does not.
    enum class Undriven { Keep, Restore };

    explicit Poser(const Ref<SceneObject>& root);
    ~Poser();
    Poser(const Poser&) = delete;
    Poser& operator=(const Poser&) = delete;

    /// Adds a clip's pose to the layer that is being made.
    void Add(const AnimationClip& clip, float time, float weight);
    /// Lays that layer over the earlier ones.
    void EndLayer(float weight);
    /// Notes the events that lie after one place and up to another, for `Write` to deliver. Leaving the very start
    /// counts as passing it, and a step of many laps delivers only the last lap's.
    void PassEvents(const AnimationClip& clip, double fromLaps, double toLaps, ClipWrap wrap);

    /// Writes the values, delivers the events, and last switches objects and components on and off, so that a clip
    /// which ends by deactivating its root is still heard. The callbacks may pose again, but pass no
    /// events then, or a clip could keep itself going for ever.
    void Write(Undriven undriven);

    /// All of the above for one clip, without events.
    void Sample(const AnimationClip& clip, float time);

    /// Has every clip that missed an object, or has lost one since, look again. Rest values stay.
    void LookAgain();

private:
    /// A bit for each of a property's numbers.
    using Numbers = uint8_t;

    /// A property; what it holds when no clip drives it is apart, in `rests`, where a pose finds it soon.
    struct Slot {
        BoundProperty property;
        Numbers drivenBefore = 0;
    };

    /// A slot's part in the pose that is being made. Poses are made one at a time, so every poser makes its own in
    /// the same list, which the cache keeps however large the crowd; see `Open`.
    struct Blend {
        Vec4 value;  // of the finished layers
        Vec4 sum;    // of the open layer, as is `weight`
        Vec4 weight;
        const FieldChoice* offered = nullptr;
        const FieldChoice* chosen = nullptr;
        uint32_t pose = 0;  // whose part it is; of any other pose, it counts as untouched
        AnimatedProperty kind = AnimatedProperty::Position;
        Numbers driven = 0;

        void AddRotation(Quat rotation, float share);
        void EndLayer(float layerWeight);
    };

    /// Carries `count` of a channel's numbers to a slot's.
    struct Link {
        const AnimationChannel* channel;
        uint32_t slot;
        uint8_t from;
        uint8_t to;
        uint8_t count;
    };

    /// A rotation that a clip gives in Euler angles, perhaps with a channel for each axis.
    struct EulerLink {
        uint32_t slot;
        Vec3 restAngles;
        std::vector<const AnimationChannel*> channels;

        Quat Sample(float time) const;
    };

    struct Binding {
        std::shared_ptr<const ClipContent> content;
        std::vector<Link> links;
        std::vector<EulerLink> eulerLinks;
        bool isCurrent = false;
        bool isComplete = false;
    };

    /// An object to be activated or a component to be enabled, or the opposite.
    struct Switch {
        Weak<Asset> owner;
        bool on;

        void Flip() const;
    };

    struct SharedBlends;
    /// The list that every poser makes its pose in, unless another's is being made there; none once it is dropped,
    /// unless `make`.
    static SharedBlends* Shared(bool make);

    /// Begins a pose unless one is being made, and makes room for every slot.
    std::vector<Blend>& Open();
    /// The slot's part in this pose, which starts at its rest value. `kind` is the slot's property, which the
    /// caller knows.
    Blend& Touch(uint32_t slot, AnimatedProperty kind);
    void Close();
    const Binding& BindingOf(const AnimationClip& clip);
    void Bind(const AnimationChannel& channel, const Ref<Asset>& owner, Binding& binding);
    void BindAngles(const AnimationChannel& channel, const Ref<Asset>& owner, Binding& binding);
    uint32_t SlotOf(const Ref<Asset>& owner, AnimatedProperty property, const std::string& name);
    void WriteSlot(uint32_t slot, Undriven undriven);
    void CallOut();
    void Deliver(const AnimationEvent& event) const;

    Weak<SceneObject> root;
    std::vector<Slot> slots;
    std::vector<Vec4> rests;
    // The slots of plain transforms, which are written apart from the rest; see `Write`.
    std::vector<uint32_t> boneSlots;
    std::vector<uint32_t> otherSlots;
    // The pose being made, if any, and where; the list of its own is for a pose made while another poser's is.
    uint32_t pose = 0;
    std::vector<Blend>* blends = nullptr;
    std::vector<Blend> ownBlends;
    std::map<std::tuple<int32_t, AnimatedProperty, std::string>, uint32_t> slotIndex;
    std::unordered_map<const ClipContent*, Binding> bindings;

    // What runs others' code, and so waits until the values are written.
    std::vector<Weak<Asset>> changedComponents;
    std::vector<const AnimationEvent*> events;
    std::vector<Switch> switches;
    bool isCallingOut = false;
};

}  // namespace engine::detail
