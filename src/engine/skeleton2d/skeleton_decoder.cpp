// The decoder of "*.skeleton.json" files.

#include "engine/codec/json_document.h"
#include "engine/fields/json_fields.h"
#include "engine/object/format.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_source.h"
#include "engine/skeleton2d/skeleton.h"

namespace engine {
namespace {

// Handed to ParseVersioned together with the bytes of each file.
constexpr int32_t kFormatVersion = 1;

using Channel = SkeletonAnimation::Channel;

/// Numbers the things of one kind in the order in which they are read.
class Names {
public:
    explicit Names(std::string_view kind) : kind(kind) {}

    // The size is taken before the insertion, so the first name gets 0 and the second 1. These are
    // also positions in the skeleton's vectors, to which the callers push one element for each
    // name.
    void Add(const std::string& name) { indices.emplace(name, static_cast<int32_t>(indices.size())); }

    // Finds only what has been added already, so a file can refer to a bone, picture or slot only
    // after the place where that is defined.
    int32_t Require(const std::string& name) const {
        const auto found = indices.find(name);
        if (found == indices.end()) throw Error(Format("there is no {0} \"{1}\" so far", kind, name));
        return found->second;
    }

private:
    // A view, so the text has to outlive this object; SkeletonReader passes literals.
    std::string_view kind;
    HashMap<std::string, int32_t> indices;
};

/// Reads each member of an object that may be left out.
template <class Read>
void ForEachMember(const Json& parent, std::string_view group, Read read) {
    // A group that is left out counts as an empty one.
    if (!parent.Has(group)) return;
    for (const JsonMember& member : parent[group].Members()) {
        ReadAt(Format("{0}[{1}]", group, member.key), [&] { read(member.key, member.value); });
    }
}

// A missing rotation is 0, while a missing position or scale leaves the default that Placement2D
// itself gives.
Placement2D ReadPlacement(const Json& json) {
    Placement2D placement{.rotation = json["rotation"].FloatOr(0)};
    if (const Json* position = json.Find("position")) placement.position = FromJson<Vec2>(*position);
    if (const Json* scale = json.Find("scale")) placement.scale = FromJson<Vec2>(*scale);
    return placement;
}

// `target` is the index of a bone or of a slot; which of the two follows from the property. A
// member that is left out adds no channel, so the animation leaves that property as it was.
void AddChannel(std::vector<Channel>& channels, size_t target, const Json& keyed, std::string_view member,
                Channel::Property property, int32_t width) {
    if (!keyed.Has(member)) return;
    ReadAt(member, [&] {
        KeyFrames keys = KeyFrames::Read(keyed[member]);
        // Checked before the channel is stored. A "position" whose keys hold three numbers, for
        // instance, is refused here because its width has to be 2.
        if (keys.Width() != width)
            throw Error(Format("expected values of {0} numbers, found {1}", width, keys.Width()));
        channels.push_back({target, property, std::move(keys)});
    });
}

}  // namespace

// Builds one skeleton from one file. The skeleton is made along with the reader and the Add
// methods append to it, so a second Read would add to the first result.
class SkeletonReader {
public:
    explicit SkeletonReader(AssetSource& source) : source(source) {}

    Ref<Skeleton> Read(const Json& file) {
        RequireOnlyMembers(file, {"mix", "bones", "pictures", "slots", "animations"});
        skeleton->mixSeconds = file["mix"].FloatOr(0);
        // Zero is allowed: SkeletonPlayer::Start then drops the earlier animation at once instead
        // of mixing.
        if (skeleton->mixSeconds < 0) throw Error("the mix is negative");
        // The order of these four matters, whatever the order in the file. Slots look up bones and
        // pictures, and animations look up all three, and a name can be found only once it has
        // been added.
        ForEachMember(file, "bones", std::bind_front(&SkeletonReader::AddBone, this));
        ForEachMember(file, "pictures", std::bind_front(&SkeletonReader::AddPicture, this));
        ForEachMember(file, "slots", std::bind_front(&SkeletonReader::AddSlot, this));
        ForEachMember(file, "animations", std::bind_front(&SkeletonReader::AddAnimation, this));
        return skeleton;
    }

private:
    void AddBone(const std::string& name, const Json& bone) {
        RequireOnlyMembers(bone, {"parent", "position", "rotation", "scale"});
        // The parent is looked up before this bone's own name is added, so a parent's index is
        // smaller than its child's and no bone can be its own ancestor. SkeletonPlayer::UpdatePose
        // relies on this to compute all matrices in one forward pass.
        skeleton->boneParents.push_back(bone.Has("parent") ? bones.Require(bone["parent"].AsText())
                                                           : Skeleton::kNoParent);
        skeleton->restPose.bones.push_back(ReadPlacement(bone));
        bones.Add(name);
    }

    void AddPicture(const std::string& name, const Json& picture) {
        RequireOnlyMembers(picture, {"sprite", "position", "rotation", "scale"});
        // The placement is turned into a matrix once, here, as no animation changes it; the player
        // only multiplies it with the matrix of the bone.
        skeleton->pictures.push_back(
            {source.Require<Sprite>(picture.At("sprite").AsText()), ReadPlacement(picture).ToMatrix()});
        pictures.Add(name);
    }

    void AddSlot(const std::string& name, const Json& slot) {
        RequireOnlyMembers(slot, {"bone", "picture", "color"});
        // The order of the slots in the file becomes the drawing order, because the player emits
        // its quads from the first slot to the last.
        skeleton->slotBones.push_back(bones.Require(slot.At("bone").AsText()));
        skeleton->restPose.slots.push_back(
            {PictureIndex(slot["picture"]), slot.Has("color") ? FromJson<Color>(slot["color"]) : Color::White()});
        slots.Add(name);
    }

    void AddAnimation(const std::string& name, const Json& animation) {
        RequireOnlyMembers(animation, {"bones", "slots"});
        // Bones and slots share this one list.
        std::vector<Channel> channels;
        ForEachMember(animation, "bones", [&](const std::string& boneName, const Json& keyed) {
            RequireOnlyMembers(keyed, {"position", "rotation", "scale"});
            const size_t bone = bones.Require(boneName);
            // The last argument is how many numbers each key holds: two for a position or a scale,
            // one for an angle, four for a colour.
            AddChannel(channels, bone, keyed, "position", Channel::Property::Position, 2);
            AddChannel(channels, bone, keyed, "rotation", Channel::Property::Rotation, 1);
            AddChannel(channels, bone, keyed, "scale", Channel::Property::Scale, 2);
        });
        ForEachMember(animation, "slots", [&](const std::string& slotName, const Json& keyed) {
            RequireOnlyMembers(keyed, {"color", "picture"});
            const size_t slot = slots.Require(slotName);
            AddChannel(channels, slot, keyed, "color", Channel::Property::Color, 4);
            // These keys hold names instead of numbers, so they cannot go through AddChannel and
            // are translated to indices first.
            if (keyed.Has("picture"))
                channels.push_back({slot, Channel::Property::Picture, PictureKeys(keyed["picture"])});
        });
        skeleton->animations.push_back(Make<SkeletonAnimation>(name, std::move(channels)));
    }

    // Each key is a pair of a time and a picture's name. If "open" has index 2, the keys [0,
    // "open"] and [0.5, null] give the times 0 and 0.5 and the values 2 and kNoPicture. The
    // interpolation has to be Step: halfway from index 2 to index 4 lies 3, which is another
    // picture.
    KeyFrames PictureKeys(const Json& keys) const {
        std::vector<float> times;
        std::vector<float> indices;
        for (const Json& key : keys.Items()) {
            times.push_back(key.At(0).AsFloat());
            indices.push_back(static_cast<float>(PictureIndex(key.At(1))));
        }
        return {Interpolation::Step, 1, std::move(times), std::move(indices)};
    }

    // A null hides the slot, both in the rest pose and in a key.
    int32_t PictureIndex(const Json& name) const {
        return name.IsNull() ? SkeletonPose::kNoPicture : pictures.Require(name.AsText());
    }

    // Only borrowed, so it has to outlive the reader.
    AssetSource& source;
    Ref<Skeleton> skeleton = Make<Skeleton>();
    Names bones{"bone"};
    Names pictures{"picture"};
    Names slots{"slot"};
};

namespace {

Json ParseSkeleton(Bytes bytes) {
    return ParseVersioned(bytes, kFormatVersion);
}

// Takes a fresh reader for each file, so no names carry over from one skeleton to the next.
Ref<Skeleton> MakeSkeleton(Json file, const AssetOrigin& origin) {
    return SkeletonReader(origin.source).Read(file);
}

const AssetDecoder skeletons{{".skeleton.json"}, &ParseSkeleton, &MakeSkeleton};

}  // namespace
}  // namespace engine
