/*
 * Samples animation clips, blends the samples by weight and writes the result to properties of the
 * objects below one root. A clip's channels are first bound to slots, one for each property, and
 * the binding is kept. Each pose then runs as `Add` for the clips of a layer, `EndLayer` to mix
 * that layer into the values so far, and `Write` to store them. Blends normally lie in a list
 * shared by all posers, and a pose number in each tells current entries from stale ones. Component
 * callbacks, events and switches are queued meanwhile and run after the values are written and the
 * list is given back.
 */
#include "engine/animation/internal/poser.h"

#include <algorithm>
#include <cmath>

#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {
namespace {

constexpr int kNumberCount = KeyFrames::kMaxWidth;

/// How far ahead bones are asked of the cache as they are written: a crowd's do not fit it.
constexpr size_t kBonesAhead = 36;

/// Asks the cache for whatever lines a value lies on, to be written soon.
template <class T>
void Prefetch(const T& value) {
    // The start is rounded down to a line, since a value may straddle one more line than its size
    // suggests: 48 bytes at address 112 end at 160, so the lines at 64 and 128 are both asked for.
    constexpr uintptr_t kLine = 64;
    const uintptr_t start = reinterpret_cast<uintptr_t>(&value) & ~(kLine - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(&value) + sizeof(T);
    for (uintptr_t line = start; line < end; line += kLine) __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
}

/// The transform, object or component that has the channel's property.
Ref<Asset> FindOwner(const SceneObject& root, const AnimationChannel& channel) {
    const Ref<SceneObject> object = root.FindChild(channel.path);
    // `Active` belongs to the object itself, so it is settled before the channel's component is
    // looked at. A missing object comes back as null, which `BindingOf` reports.
    if (!object || channel.property == AnimatedProperty::Active) return object;
    if (channel.component) return object->GetComponent(*channel.component);
    return object->GetTransform();
}

/// A quaternion and its negative are the same rotation; sums must take the one that lies near.
Vec4 TurnedTowards(Vec4 rotation, Vec4 other) {
    return Vec4::Dot(rotation, other) < 0 ? -rotation : rotation;
}

MethodArgument ArgumentOf(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Bool: return json.AsBool();
        case Json::Kind::Integer: return json.AsInt64();
        case Json::Kind::Real: return json.AsDouble();
        case Json::Kind::Text: return json.AsText();
        default: return {};
    }
}

}  // namespace

/// Who is making a pose there.
struct Poser::SharedBlends {
    std::vector<Blend> blends;
    const Poser* user = nullptr;
    uint32_t lastPose = 0;
};

// `Close` passes false, so that a poser which is destroyed after the list was dropped does not
// make it anew.
Poser::SharedBlends* Poser::Shared(bool make) {
    static Resettable<SharedBlends> shared{ResetStage::Engine};
    return make ? &*shared : shared.Peek();
}

Poser::Poser(const Ref<SceneObject>& root) : root(root) {}

Poser::~Poser() {
    Close();
}

std::vector<Poser::Blend>& Poser::Open() {
    // A pose in progress is simply continued, so `Add`, `EndLayer` and `Write` may each call this
    // and whichever comes first begins the pose. Number 0 means that none is being made, which is
    // why the counter skips it.
    if (!pose) {
        SharedBlends& common = *Shared(true);
        if (++common.lastPose == 0) {
            // After four billion poses, parts of old ones could pass for new.
            for (Blend& blend : common.blends) blend.pose = 0;
            common.lastPose = 1;
        }
        pose = common.lastPose;
        if (!common.user) {
            common.user = this;
            blends = &common.blends;
        } else {
            // Wrapping the pose counter resets the stamps of the common list alone, so this list
            // is cleared at each start and holds no old number that could match.
            ownBlends.assign(ownBlends.size(), {});
            blends = &ownBlends;
        }
    }
    // Binding a clip in the middle of a pose can add slots, so room is checked at each call.
    // Growing may move the blends: a reference from `Touch` must not be kept across this.
    if (blends->size() < slots.size()) blends->resize(slots.size());
    return *blends;
}

Poser::Blend& Poser::Touch(uint32_t slot, AnimatedProperty kind) {
    Blend& blend = (*blends)[slot];
    // The first touch in a pose replaces whatever an earlier pose, perhaps another poser's, left
    // here. Since the value starts at rest, a layer that covers it only partly mixes with the rest
    // value.
    if (blend.pose != pose) blend = {.value = rests[slot], .pose = pose, .kind = kind};
    return blend;
}

void Poser::Close() {
    // The common list is given up only by the poser that holds it; one that worked in its own list
    // must leave the other's claim alone.
    if (SharedBlends* const common = Shared(false); common && common->user == this) common->user = nullptr;
    pose = 0;
    blends = nullptr;
}

const Poser::Binding& Poser::BindingOf(const AnimationClip& clip) {
    Binding& binding = bindings[clip.Content().get()];
    // Once the root is destroyed nothing new is bound, and the caller gets whatever is there,
    // perhaps an empty binding.
    if (binding.isCurrent || !root) return binding;

    // Links point into the content's channels and noted events into its event list, so the binding
    // shares ownership of the content. Replacing the whole binding also drops the links of an
    // earlier look.
    binding = {.content = clip.Content(), .isCurrent = true, .isComplete = true};
    for (const AnimationChannel& channel : binding.content->channels) {
        if (const Ref<Asset> owner = FindOwner(*root.Lock(), channel)) {
            // A channel that fails costs only itself: the others are still bound. It does not make
            // the binding incomplete, so `LookAgain` does not retry it for that reason.
            try {
                Bind(channel, owner, binding);
            } catch (const Error& error) {
                Log::Error("The clip \"{0}\" cannot animate {1}: {2}", clip.Name(), owner, error.what());
            }
        } else if (std::exchange(binding.isComplete, false)) {
            // Clips are shared between trees that differ a little, so this is no error.
            Log::Warning("The clip \"{0}\" finds no {1} at \"{2}\" below \"{3}\"", clip.Name(),
                         channel.component ? channel.component->Name() : "object", channel.path, root->Name());
        }
    }
    return binding;
}

void Poser::Bind(const AnimationChannel& channel, const Ref<Asset>& owner, Binding& binding) {
    if (channel.property == AnimatedProperty::Angles) return BindAngles(channel, owner, binding);
    if (channel.property == AnimatedProperty::Field) {
        // Each number is a slot, so that "color" in one clip blends with "color.a" in another.
        uint8_t number = 0;
        for (const std::string& path : BoundProperty::NumbersOf(owner, channel.name, channel.keys.Width())) {
            binding.links.push_back({&channel, SlotOf(owner, channel.property, path), number++, 0, 1});
        }
        return;
    }
    // A channel may cover only part of a property: with `firstNumber` 1 and keys one number wide,
    // number 0 of the sample goes to number 1 of the slot.
    binding.links.push_back({&channel, SlotOf(owner, channel.property, channel.name), 0,
                             static_cast<uint8_t>(channel.firstNumber), static_cast<uint8_t>(channel.keys.Width())});
}

void Poser::BindAngles(const AnimationChannel& channel, const Ref<Asset>& owner, Binding& binding) {
    const uint32_t slot = SlotOf(owner, AnimatedProperty::Rotation, {});
    // Channels for single axes of one rotation are gathered in one link, because their angles have
    // to be put together before they can become a quaternion.
    const auto known = std::ranges::find(binding.eulerLinks, slot, &EulerLink::slot);
    if (known != binding.eulerLinks.end()) return known->channels.push_back(&channel);
    // The rest angles stand in for axes without a channel: a clip that keys only y keeps the x and
    // z of the rest rotation.
    const Vec4 rest = rests[slot];
    binding.eulerLinks.push_back({slot, Quat(rest.x, rest.y, rest.z, rest.w).ToEuler(), {&channel}});
}

// Clips that drive the same property of the same object get the same slot, which is what lets them
// blend. Slots are not removed, so the indices held by links stay valid, and the rest value is
// read just once, when the slot is made.
uint32_t Poser::SlotOf(const Ref<Asset>& owner, AnimatedProperty property, const std::string& name) {
    const std::tuple key{owner->InstanceId(), property, name};
    if (const auto known = slotIndex.find(key); known != slotIndex.end()) return known->second;

    // The constructor may throw, so it runs before any list is changed. `slots` and `rests` must
    // stay equally long, as one index serves both.
    Slot slot{BoundProperty(owner, property, name)};
    rests.push_back(slot.property.Read());
    slots.push_back(std::move(slot));
    const auto index = static_cast<uint32_t>(slots.size() - 1);
    (slots.back().property.IsBone() ? boneSlots : otherSlots).push_back(index);
    return slotIndex[key] = index;
}

// This only marks bindings as outdated; the next `BindingOf` does the looking. Objects found again
// have their old slots in `slotIndex`, and with them their rest values.
void Poser::LookAgain() {
    const auto isLost = [this](const auto& link) { return !slots[link.slot].property.Owner(); };
    for (auto& [content, binding] : bindings) {
        binding.isCurrent = binding.isCurrent && binding.isComplete && std::ranges::none_of(binding.links, isLost) &&
                            std::ranges::none_of(binding.eulerLinks, isLost);
    }
}

void Poser::Add(const AnimationClip& clip, float time, float weight) {
    // Written this way round, the test turns away NaN as well as zero and negative weights.
    if (!(weight > 0)) return;
    // Binding comes before `Open`, since it may add slots that `Open` must then make room for.
    const Binding& binding = BindingOf(clip);
    Open();
    const std::vector<Link>& links = binding.links;
    for (size_t at = 0; at < links.size(); ++at) {
        const Link& link = links[at];
        const AnimationChannel& channel = *link.channel;
        Blend& blend = Touch(link.slot, channel.property);
        if (channel.property == AnimatedProperty::Rotation) {
            blend.AddRotation(channel.keys.SampleRotation(time), weight);
            continue;
        }
        const Vec4 sample = channel.keys.Sample(time);
        if (channel.property == AnimatedProperty::FieldChoice) {
            // Choices cannot be averaged, so the heaviest clip wins and a tie goes to the later
            // one. Here `weight.x` is the greatest weight, not the sum: after 0.3 and 0.7 it holds
            // 0.7.
            if (weight >= blend.weight.x) blend.offered = &channel.choices.at(static_cast<size_t>(sample.x));
            blend.weight.x = std::max(blend.weight.x, weight);
        } else {
            for (int at = 0; at < link.count; ++at) {
                // Weights are summed for each number apart, since one clip may drive a whole
                // position and another only its y.
                blend.sum[link.to + at] += sample[link.from + at] * weight;
                blend.weight[link.to + at] += weight;
            }
        }
    }
    for (const EulerLink& link : binding.eulerLinks)
        Touch(link.slot, AnimatedProperty::Rotation).AddRotation(link.Sample(time), weight);
}

Quat Poser::EulerLink::Sample(float time) const {
    Vec3 angles = restAngles;
    for (const AnimationChannel* channel : channels) {
        const Vec4 sample = channel->keys.Sample(time);
        for (int at = 0; at < channel->keys.Width(); ++at) angles[channel->firstNumber + at] = sample[at];
    }
    return Quat::FromEuler(angles);
}

void Poser::Blend::AddRotation(Quat rotation, float share) {
    // For the first rotation of a layer the sum is zero, so the dot product is 0 and the rotation
    // goes in unturned; later ones are turned to the side of the sum.
    sum += TurnedTowards({rotation.x, rotation.y, rotation.z, rotation.w}, sum) * share;
    weight += Vec4::One() * share;
}

void Poser::EndLayer(float weight) {
    std::vector<Blend>& open = Open();
    for (size_t at = 0; at < slots.size(); ++at) {
        Blend& blend = open[at];
        // A slot that this layer did not drive keeps the value of the layers below.
        if (blend.pose != pose || blend.weight == Vec4::Zero()) continue;
        // A layer without weight changes no value, but its sums must still be cleared, or they
        // would leak into the next layer.
        if (weight > 0) blend.EndLayer(std::min(weight, 1.f));
        blend.sum = blend.weight = Vec4::Zero();
    }
}

void Poser::Blend::EndLayer(float layerWeight) {
    if (kind == AnimatedProperty::FieldChoice) {
        // The first choice offered is taken however light it is; a later layer must reach half to
        // replace it. A clip at 0.7 in a layer at 0.6 comes to 0.42, so the earlier choice stays.
        if (!chosen || weight.x * layerWeight >= 0.5f) chosen = offered;
        return;
    }
    if (kind == AnimatedProperty::Rotation) sum = TurnedTowards(sum, value);
    for (int at = 0; at < kNumberCount; ++at) {
        if (weight[at] == 0) continue;
        // Dividing the sum by the weight gives the clips' mean, and `cover` says how far it hides
        // what lies below. With 10 at rest and one clip giving 4 at weight 0.5, the result is 10 *
        // 0.5 + 4 * 0.5 = 7. Weights beyond 1 cover no more than 1 does.
        const float cover = std::min(weight[at], 1.f) * layerWeight;
        value[at] = value[at] * (1 - cover) + sum[at] / weight[at] * cover;
        driven |= 1 << at;
    }
}

void Poser::PassEvents(const AnimationClip& clip, double fromLaps, double toLaps, ClipWrap wrap) {
    const ClipContent& content = *clip.Content();
    if (content.events.empty() || fromLaps == toLaps || isCallingOut || !root) return;
    BindingOf(clip);  // keeps the events alive until they are delivered

    const bool repeats = wrap == ClipWrap::Loop || wrap == ClipWrap::PingPong;
    const bool leavesStart = fromLaps == 0;
    // A long step is cut to its last lap, whichever way it runs: from 0.2 to 5.5 becomes from 4.5
    // to 5.5.
    if (repeats) fromLaps = std::clamp(fromLaps, toLaps - 1, toLaps + 1);
    const auto [low, high] = std::minmax(fromLaps, toLaps);
    const auto isPassed = [&](double at) {
        // The place left is excluded and the one reached included, so an event at 0.5 is passed by
        // the step from 0.25 to 0.5 and not again by the next one. Place 0 is the exception, as no
        // earlier step could have reached it.
        return at >= low && at <= high && (at != fromLaps || (leavesStart && !at));
    };

    // A step of up to one lap touches at most three.
    const int lapCount = repeats ? 3 : 1;
    // The end of one lap and the start of the next share a place. When the step's lower end is
    // exactly 2, the search therefore begins with lap 1, whose final event also lies at 2.
    const double firstLap = repeats ? std::floor(low) - (low == std::floor(low) && low != 0) : 0;
    const size_t firstNoted = events.size();
    for (int count = 0; count < lapCount; ++count) {
        const double lap = firstLap + count;
        const bool runsBack = wrap == ClipWrap::PingPong && std::fmod(lap, 2) != 0;
        for (size_t at = 0; at < content.events.size(); ++at) {
            const AnimationEvent& event = content.events[runsBack ? content.events.size() - 1 - at : at];
            const double share = content.length > 0 ? static_cast<double>(event.time) / content.length : 0;
            // In a lap that runs back, events at the very start or end fall on the same places as
            // in the forward laps beside it, and would be noted twice.
            const bool isTurningPoint = runsBack && (share == 0 || share == 1);
            if (!isTurningPoint && isPassed(lap + (runsBack ? 1 - share : share))) events.push_back(&event);
        }
    }
    // Places were searched upwards, so a step backwards turns its events round. Those noted
    // earlier by other clips keep their order.
    if (toLaps < fromLaps) std::reverse(events.begin() + static_cast<ptrdiff_t>(firstNoted), events.end());
}

void Poser::Write(Undriven undriven) {
    Open();
    // Bones go from the last bound, which is mostly the deepest, so that each finds those below it already stale.
    // Moving a plain transform calls nobody, so this order is seen by none.
    for (size_t at = boneSlots.size(); at-- > 0;) {
        if (at >= kBonesAhead) {
            Prefetch(slots[boneSlots[at - kBonesAhead]]);
            slots[boneSlots[at - kBonesAhead]].property.Prefetch();
        }
        WriteSlot(boneSlots[at], undriven);
    }
    for (const uint32_t slot : otherSlots) WriteSlot(slot, undriven);
    // The list is given back before any callback runs, so that a callback can begin a pose of its
    // own.
    Close();
    if (!isCallingOut) CallOut();
}

// By index and by copy, since a callback that poses again adds to the lists.
void Poser::CallOut() {
    isCallingOut = true;
    for (size_t at = 0; at < changedComponents.size(); ++at) {
        if (const auto component = Cast<Component>(changedComponents[at].Lock())) {
            Guarded([&] { component->OnFieldsChanged(); });
        }
    }
    changedComponents.clear();
    // `PassEvents` notes nothing while `isCallingOut` is set, so this list cannot grow under the
    // loop.
    for (const AnimationEvent* event : events) Deliver(*event);
    events.clear();
    for (size_t at = 0; at < switches.size(); ++at) Switch(switches[at]).Flip();
    switches.clear();
    isCallingOut = false;
}

void Poser::Switch::Flip() const {
    const Ref<Asset> target = owner.Lock();
    if (const auto object = Cast<SceneObject>(target)) object->SetActive(on);
    if (const auto component = Cast<Component>(target)) component->SetEnabled(on);
}

void Poser::WriteSlot(uint32_t index, Undriven undriven) {
    Slot& slot = slots[index];
    const BoundProperty& property = slot.property;
    const Blend* const blend = (*blends)[index].pose == pose ? &(*blends)[index] : nullptr;
    const Numbers driven = blend ? blend->driven : 0;
    // If the last pose drove x and y and this one only x, `Restore` writes both, with y from the
    // rest value, while `Keep` writes x alone and leaves y as it is.
    const Numbers written = driven | (undriven == Undriven::Restore ? slot.drivenBefore : 0);
    slot.drivenBefore = driven;

    bool fieldChanged = false;
    if (const FieldChoice* choice = blend ? blend->chosen : nullptr) {
        fieldChanged = property.Write(*choice);
    } else if (written) {
        Vec4 value = blend ? blend->value : rests[index];
        // Reading a bone that is written whole would only cost a crowd its cache.
        const auto whole = static_cast<Numbers>((1 << property.Width()) - 1);
        // A property three numbers wide is whole when bits 0 to 2 are set, a mask of 7. Switches
        // are read in any case, since they are compared with their present state below.
        const bool isWhole = (written & whole) == whole && !property.IsSwitch();
        const Vec4 present = isWhole ? value : property.Read();
        for (int at = 0; at < kNumberCount; ++at) {
            if (!(written & 1 << at)) value[at] = present[at];
        }
        if (!property.IsSwitch()) {
            fieldChanged = property.Write(value);
        } else if (const bool on = value.x >= 0.5f; on != (present.x != 0)) {
            // Only a real change is queued, so holding a switch steady pose after pose calls
            // nobody.
            switches.push_back({property.Owner(), on});
        }
    }
    // A component with several changed fields is listed once and hears of them in a single call.
    if (fieldChanged && !Contains(changedComponents, property.Owner())) {
        changedComponents.push_back(property.Owner());
    }
}

void Poser::Deliver(const AnimationEvent& event) const {
    const Ref<SceneObject> object = root.Lock();
    // An earlier callback in the same round may have destroyed the root or switched it off; the
    // remaining events are then dropped.
    if (!object || !object->IsActiveInHierarchy()) return;
    if (!DeliverMessage(object, event.method, ArgumentOf(event.argument))) {
        Log::Error("Nothing on \"{0}\" takes the animation event \"{1}\"", object->Name(), event.method);
    }
}

void Poser::Sample(const AnimationClip& clip, float time) {
    // The time is first turned into laps and then wrapped, so it may lie beyond the clip's length.
    Add(clip, clip.TimeAfter(AnimationClip::LapsIn(time, clip.Length()), clip.Wrap()), 1);
    EndLayer(1);
    Write(Undriven::Keep);
}

}  // namespace engine::detail
