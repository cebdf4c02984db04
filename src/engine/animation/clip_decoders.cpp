// Where clips come from: "*.clip.json" files, and the animations of models.

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_clip.h"
#include "engine/codec/json_document.h"
#include "engine/fields/creation.h"
#include "engine/object/format.h"
#include "engine/render/model.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_source.h"

namespace engine {
namespace {

constexpr int32_t kFormatVersion = 1;
constexpr std::string_view kShaderPrefix = "material.";

/// Takes an ending such as ".y" or ".a" off the name, and answers with the number that it picks.
std::optional<int32_t> TakeAxis(std::string_view& name) {
    // Without an axis the name stays untouched, so callers can go on using it whole.
    if (name.size() < 2 || name[name.size() - 2] != '.') return std::nullopt;
    const size_t axis = std::string_view("xyzwrgba").find(name.back());
    if (axis == std::string_view::npos) return std::nullopt;
    name.remove_suffix(2);
    // Colour letters follow the four vector letters, so ".g", at 5, picks the same number as ".y",
    // at 1, as long as kMaxWidth is 4.
    return axis % KeyFrames::kMaxWidth;
}

void RequireWidth(const AnimationChannel& channel, int32_t width) {
    if (channel.keys.Width() == width) return;
    throw Error(Format("expected values of {0} numbers, found {1}", width, channel.keys.Width()));
}

void AimAtObject(AnimationChannel& channel, std::string_view property) {
    if (property == "active") {
        channel.property = AnimatedProperty::Active;
        return RequireWidth(channel, 1);
    }
    // Only the bare name with four numbers is a quaternion. With three it falls through and
    // becomes Euler angles, as does "rotation.y" with one.
    if (property == "rotation" && channel.keys.Width() == 4) {
        channel.property = AnimatedProperty::Rotation;
        return;
    }
    std::string_view vector = property;
    const auto axis = TakeAxis(vector);
    // An empty optional compares as less than any number, so a name without an axis passes `axis >
    // 2`, while ".w", which is 3, is refused.
    if ((vector != "position" && vector != "rotation" && vector != "scale") || axis > 2) {
        throw Error(Format("an object has no property \"{0}\"; a field needs a \"component\"", property));
    }
    channel.property = vector == "position" ? AnimatedProperty::Position
                       : vector == "scale"  ? AnimatedProperty::Scale
                                            : AnimatedProperty::Angles;
    // "scale.z" gives first number 2 and needs keys of one number; plain "scale" gives 0 and needs
    // three.
    channel.firstNumber = axis.value_or(0);
    RequireWidth(channel, axis ? 1 : 3);
}

void AimAtComponent(AnimationChannel& channel, std::string_view property) {
    if (property == "enabled") {
        channel.property = AnimatedProperty::Enabled;
        return RequireWidth(channel, 1);
    }
    // On a component that is no renderer, a name with this prefix remains an ordinary field,
    // prefix included.
    if (property.starts_with(kShaderPrefix) && channel.component->IsA(TypeOf<Renderer>())) {
        property.remove_prefix(kShaderPrefix.size());
        channel.property = AnimatedProperty::ShaderValue;
        // "material.tint.y" becomes the name "tint" with first number 1. Without an axis, keys of
        // any width are accepted here.
        if (const auto axis = TakeAxis(property)) {
            channel.firstNumber = *axis;
            RequireWidth(channel, 1);
        }
    }
    // The property stays `Field`, as ReadCurve set it, unless a case above changed it. A field's
    // path keeps an ending such as ".y", since only shader names lose theirs.
    channel.name = property;
}

FieldChoice ReadAssetChoice(const Json& path, AssetSource& source) {
    // A null path is a valid key: from then on the choice holds no asset.
    if (path.IsNull()) return {};
    const Ref<Asset> asset = source.Require(path.AsText());
    FieldChoice choice{.assets = asset->Parts()};
    // The asset goes before its parts because the field takes the first that fits.
    choice.assets.insert(choice.assets.begin(), asset);
    return choice;
}

AnimationChannel ReadChoices(const Json& curve, AssetSource& source) {
    const bool isText = curve.Has("texts");
    std::vector<float> times;
    std::vector<FieldChoice> choices;
    for (const Json& key : curve.At(isText ? "texts" : "assets").Items()) {
        // Each key is a pair of time and value. Both lists grow together, as key number n stands
        // for choice number n; skipping an entry in one would shift all later choices.
        times.push_back(key.At(0).AsFloat());
        choices.push_back(isText ? FieldChoice{key.At(1).AsText()} : ReadAssetChoice(key.At(1), source));
    }
    return {.path = curve["path"].TextOr(""),
            .property = AnimatedProperty::FieldChoice,
            .keys = KeyFrames::Counting(std::move(times)),
            .component = &RequireType(curve.At("component").AsText(), TypeOf<Component>()),
            .name = curve.At("property").AsText(),
            .choices = std::move(choices)};
}

AnimationChannel ReadCurve(const Json& curve, AssetSource& source) {
    RequireOnlyMembers(curve, {"path", "component", "property", "keys", "texts", "assets"});
    // The three answers add up as 0 or 1 each, so this refuses a curve with none of them as well
    // as one with two.
    if (curve.Has("keys") + curve.Has("texts") + curve.Has("assets") != 1) {
        throw Error("expected one of \"keys\", \"texts\" and \"assets\"");
    }
    if (!curve.Has("keys")) return ReadChoices(curve, source);

    AnimationChannel channel{curve["path"].TextOr(""), AnimatedProperty::Field, KeyFrames::Read(curve["keys"])};
    if (const Json* component = curve.Find("component")) {
        // Has to be set before AimAtComponent, which asks the component's type whether it is a
        // renderer.
        channel.component = &RequireType(component->AsText(), TypeOf<Component>());
        AimAtComponent(channel, curve.At("property").AsText());
    } else {
        AimAtObject(channel, curve.At("property").AsText());
    }
    return channel;
}

float ReadSeconds(const Json& json) {
    const float seconds = json.AsFloat();
    // Zero is a time; a NaN passes the first test and is caught by the second.
    if (seconds < 0 || !std::isfinite(seconds)) throw Error(Format("{0} is no time", json.ToString()));
    return seconds;
}

AnimationEvent ReadEvent(const Json& event) {
    RequireOnlyMembers(event, {"time", "method", "argument"});
    const Json& argument = event["argument"];
    // Null passes, so an event may do without an argument.
    if (argument.IsArray() || argument.IsObject()) throw Error("an argument is a boolean, a number or a text");
    return {ReadSeconds(event.At("time")), event.At("method").AsText(), argument};
}

template <class Item, class Read>
void ReadList(const Json& file, std::string_view member, std::vector<Item>& items, Read read) {
    // A missing list leaves the items alone, so those taken over through "from" remain. Those read
    // here are added after them.
    if (!file.Has(member)) return;
    for (const Json& item : file[member].Items()) {
        items.push_back(ReadAt(Format("{0}[{1}]", member, items.size()), [&] { return read(item); }));
    }
}

float TimeOfLastKeyOrEvent(const ClipContent& content) {
    // The last event is the latest only once the events are sorted, so MakeClip must sort before
    // it calls this.
    float last = content.events.empty() ? 0 : content.events.back().time;
    for (const AnimationChannel& channel : content.channels) last = std::max(last, channel.keys.EndTime());
    return last;
}

Json ParseClip(Bytes bytes) {
    return ParseVersioned(bytes, kFormatVersion);
}

Ref<AnimationClip> MakeClip(Json file, const AssetOrigin& origin) {
    RequireOnlyMembers(file, {"name", "from", "length", "wrap", "curves", "events"});
    ClipContent content;
    if (const Json* from = file.Find("from"))
        content = *origin.source.Require<AnimationClip>(from->AsText())->Content();

    ReadList(file, "curves", content.channels, [&](const Json& curve) { return ReadCurve(curve, origin.source); });
    ReadList(file, "events", content.events, ReadEvent);
    // Events of the same time keep their order, those taken over before the file's own.
    std::ranges::stable_sort(content.events, {}, &AnimationEvent::time);

    // A stated length wins, even if keys lie beyond it. Otherwise a clip never gets shorter than
    // the one it builds on: 2 seconds with a last key at 1.5 stay 2, and with one at 2.5 become
    // 2.5.
    content.length = file.Has("length") ? ReadAt("length", [&] { return ReadSeconds(file["length"]); })
                                        : std::max(content.length, TimeOfLastKeyOrEvent(content));
    // This covers events taken over as well, so a shorter "length" fails if one of them lies past
    // it. The last is enough to check, as they are sorted.
    if (!content.events.empty() && content.events.back().time > content.length) {
        throw Error(Format("the event \"{0}\" comes after the end", content.events.back().method));
    }
    // Without a "wrap" the one taken over stays, or else `Once`.
    if (const Json* wrap = file.Find("wrap")) {
        const auto known = ParseEnum<ClipWrap>(wrap->AsText());
        if (!known) throw Error(Format("the wrap \"{0}\" is unknown", wrap->AsText()));
        content.wrap = *known;
    }
    return Make<AnimationClip>(file["name"].TextOr(""), std::make_shared<ClipContent>(std::move(content)));
}

Interpolation InterpolationOf(const ModelChannel& channel) {
    switch (channel.interpolation) {
        case ModelChannel::Interpolation::Step: return Interpolation::Step;
        case ModelChannel::Interpolation::Cubic: return Interpolation::Cubic;
        default: return Interpolation::Linear;
    }
}

/// A model keeps the weights of all shapes together; here each is a field of its own.
void AddBlendShapeChannels(const ModelChannel& from, std::vector<AnimationChannel>& channels) {
    for (int32_t shape = 0; shape < from.width; ++shape) {
        std::vector<float> weights;
        // The weights lie key by key, so one shape's are `width` apart: with 3 shapes, shape 1
        // takes the values at 1, 4, 7 and so on.
        for (size_t at = shape; at < from.values.size(); at += from.width) weights.push_back(from.values[at]);
        channels.push_back({.path = from.path,
                            .property = AnimatedProperty::Field,
                            .keys = {InterpolationOf(from), 1, from.times, std::move(weights)},
                            .component = &TypeOf<SkinnedRenderer>(),
                            .name = Format("blendShapeWeights[{0}]", shape)});
    }
}

Ref<Asset> MakeModelClip(const ModelAnimation& animation) {
    // A model's clip has no events and keeps the default wrap, `Once`; a clip file can build on it
    // to add both.
    ClipContent content{.length = animation.duration};
    for (const ModelChannel& from : animation.channels) {
        const auto add = [&](AnimatedProperty property) {
            // Times and values are copied, so the clip does not depend on the model's animation
            // data afterwards.
            content.channels.push_back(
                {from.path, property, {InterpolationOf(from), from.width, from.times, from.values}});
        };
        switch (from.property) {
            case ModelChannel::Property::Position: add(AnimatedProperty::Position); break;
            case ModelChannel::Property::Rotation: add(AnimatedProperty::Rotation); break;
            case ModelChannel::Property::Scale: add(AnimatedProperty::Scale); break;
            case ModelChannel::Property::BlendShapeWeights: AddBlendShapeChannels(from, content.channels); break;
        }
    }
    return Make<AnimationClip>(animation.name, std::make_shared<ClipContent>(std::move(content)));
}

const AssetDecoder clips{{".clip.json"}, &ParseClip, &MakeClip};
// The variable exists only to run SetClipMaker during static initialisation; the comma operator
// turns the call into a value. Without it, models would not get MakeModelClip as their clip maker.
[[maybe_unused]] const bool modelsHaveClips = (Model::SetClipMaker(&MakeModelClip), true);

}  // namespace
}  // namespace engine
