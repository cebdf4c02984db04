/*
 * Looks up stories in the catalogue lists, turns position and move values into node and animation
 * names, and reads and writes the catalogue as JSON. The lookups are linear, and a main-story
 * lookup leaves the id that it tried last in curMainStoryID, found or not. The name functions work
 * on the numeric values of the enumerations, so the order of those values and the tables and
 * ranges here must change together. HasChangeBGM alone loads a sequence asset, by the path that
 * GetPathWithoutAsset cuts down.
 */
#include "story/story_time_line.h"

#include <array>

#include <fmt/format.h>

#include "assets/paths/resource_manager.h"
#include "core/util/loader.h"
#include "engine/codec/json.h"
#include "engine/fields/json_fields.h"
#include "engine/io/memory_stream.h"
#include "engine/sequence/clip_sequence.h"
#include "net/login/qv_game_account_mgr.h"
#include "story/clips/sound/story_playable_bgm.h"

namespace ZR::Framework {

namespace {

constexpr int32_t kGenderVariantOffset = 2;
constexpr int32_t kMoveDirectionCount = 36;
// Only the two lengths, 20 and 9, are used; the characters of a path are not compared with these
// texts.
constexpr size_t kAssetPrefixLength = std::string_view("Assets/GameResource/").size();
constexpr size_t kAssetSuffixLength = std::string_view(".playable").size();

// The first entry with the id wins, so a later duplicate is never returned. Null entries are
// passed over.
Ref<ZRStoryInfo> FindStory(const Ref<List<Ref<ZRStoryInfo>>>& list, int32_t id) {
    if (!list) return {};
    for (const Ref<ZRStoryInfo>& info : *list) {
        if (info && info->ID == id) return info;
    }
    return {};
}

// The index is the enumeration's number: 4 gives "NodeMid" and 13 gives "NodeRightFar". 0 and
// numbers out of range give an empty name, by which GetRoleNodeByPosition knows that there is no
// node.
std::string_view PositionName(TimeLineStep::RolePosition position) {
    static constexpr std::array<std::string_view, 16> names = {"",
                                                               "NodeLeft",
                                                               "NodeLeft2",
                                                               "NodeLeft3",
                                                               "NodeMid",
                                                               "NodeMid2",
                                                               "NodeMid3",
                                                               "NodeRight",
                                                               "NodeRight2",
                                                               "NodeRight3",
                                                               "NodeLeftFar",
                                                               "NodeLeftFar2",
                                                               "NodeLeftFar3",
                                                               "NodeRightFar",
                                                               "NodeRightFar2",
                                                               "NodeRightFar3"};
    auto value = static_cast<int32_t>(position);
    if (value < 0 || value >= static_cast<int32_t>(names.size())) return {};
    return names.at(static_cast<size_t>(value));
}

// Null members go at every depth, but null array items stay, so the other items keep their index:
// {"a": null, "b": [null, {"c": null}]} becomes {"b": [null, {}]}.
void DropNullMembers(engine::Json& json) {
    if (json.IsArray()) {
        for (engine::Json& item : json.Items()) DropNullMembers(item);
    } else if (json.IsObject()) {
        std::erase_if(json.Members(), [](const engine::JsonMember& member) { return member.value.IsNull(); });
        for (engine::JsonMember& member : json.Members()) DropNullMembers(member.value);
    }
}

}  // namespace

ZRStoryInfo::ZRStoryInfo() : subTimeLines(MakeList<int32_t>()), steps(MakeList<Ref<TimeLineStep>>()) {}

std::string ZRStoryInfo::Name() const {
    return storyName.empty() ? std::to_string(ID) : storyName;
}

// Searches the tracks in order and stops at the first music clip that qualifies. A null story or a
// sequence that doesn't load counts as no change.
bool ZRStoryInfo::HasChangeBGM(Ref<ZRStoryInfo> talk) {
    if (!talk) return false;
    auto sequence = Cast<engine::ClipSequence>(ResourceManager::Load(StoryTimeLine::GetPathWithoutAsset(talk->path)));
    if (!sequence) return false;
    for (const Ref<engine::SequenceTrack>& track : sequence->Tracks()) {
        // Story clips lie on custom tracks only; any other track ends the search.
        if (!Cast<engine::CustomTrack>(track)) return false;
        for (const engine::SequenceClip& clip : track->Clips()) {
            auto asset = Cast<StoryPlayableAsset>(clip.asset);
            if (!asset) continue;
            Ref<TimeLineStep::Part> part = asset->GetPart();
            // Music whose part has another end step, such as 1, belongs later in the story and
            // doesn't count.
            if (!part || part->EndStepIndex != 0) continue;
            if (Cast<StoryPlayableBGM>(asset)) return true;
        }
    }
    return false;
}

StoryTimeLine::StoryTimeLine()
    : infoList(MakeList<Ref<ZRStoryInfo>>()),
      subInfoList(MakeList<Ref<ZRStoryInfo>>()),
      openedList(MakeList<Ref<ZRStoryInfo>>()) {}

Ref<ZRStoryInfo> StoryTimeLine::GetStoryInfo(int32_t id, bool byGender) {
    // A story with a variant for gender 1 keeps it under its own id plus 2.
    if (byGender && QVClient::QVGameAccountMgr::Ins()->Gender() == 1) id += kGenderVariantOffset;
    // Asked for 100 with gender 1, this tries 102 and then 100; with another gender, or without
    // byGender, it tries 100 and then 98.
    curMainStoryID = id;
    if (Ref<ZRStoryInfo> info = FindStory(infoList, id)) return info;
    // An id without an entry falls back to the one two below it, whether or not the gender asked for it.
    curMainStoryID = id - kGenderVariantOffset;
    return FindStory(infoList, curMainStoryID);
}

Ref<ZRStoryInfo> StoryTimeLine::GetStoryInfo(int32_t id) {
    curMainStoryID = id;
    return FindStory(infoList, id);
}

// Both ids must match, so two main stories can use the same branch id. curMainStoryID is left
// alone.
Ref<ZRStoryInfo> StoryTimeLine::GetSubStoryInfo(int32_t mainId, int32_t subId) {
    if (!subInfoList) return {};
    for (const Ref<ZRStoryInfo>& info : *subInfoList) {
        if (info && info->mainId == mainId && info->ID == subId) return info;
    }
    return {};
}

std::string StoryTimeLine::GetRoleNodeByPosition(TimeLineStep::RolePosition position, ZRStoryType type) {
    std::string_view name = PositionName(position);
    if (name.empty()) return {};
    // Story2D with position 4 gives "Character/2DHero/NodeMid". A type that is neither of the two
    // gives the bare node name.
    switch (type) {
        case ZRStoryType::Story3D: return fmt::format("Character/Hero/{}", name);
        case ZRStoryType::Story2D: return fmt::format("Character/2DHero/{}", name);
    }
    return std::string(name);
}

// Far positions share the animations of their side: 10 to 12 use the left ones, 13 to 15 the right
// ones.
std::string StoryTimeLine::GetFadeAnimationNameByPosition(TimeLineStep::RolePosition position, bool isIn) {
    auto value = static_cast<int32_t>(position);
    if (value >= 4 && value <= 6) return isIn ? "FadeInMid" : "FadeOutMid";
    if ((value >= 7 && value <= 9) || (value >= 13 && value <= 15)) return isIn ? "FadeInRight" : "FadeOutRight";
    if ((value >= 1 && value <= 3) || (value >= 10 && value <= 12)) return isIn ? "FadeInLeft" : "FadeOutLeft";
    return {};
}

std::string StoryTimeLine::GetRoleMoveAnim(TimeLineStep::RolePosition /*start*/, TimeLineStep::RoleMoveDirection end) {
    auto value = static_cast<int32_t>(end);
    if (value < 1 || value > kMoveDirectionCount) return {};
    // Four moves for each of nine positions, in the order of the enumeration.
    static constexpr std::array<std::string_view, 9> positions = {"Left", "Left2", "Left3",  "Mid",   "Mid2",
                                                                  "Mid3", "Right", "Right2", "Right3"};
    static constexpr std::array<std::string_view, 4> moves = {"LTM", "MTL", "MTR", "RTM"};
    // Moves count from 1, hence the subtraction: 6 gives 5 / 4 = 1 and 5 % 4 = 1, so
    // "NodeLeft2MTL", and the last, 36, gives 8 and 3, so "NodeRight3RTM".
    return fmt::format("Node{}{}", positions.at((value - 1) / 4), moves.at((value - 1) % 4));
}

std::string StoryTimeLine::GetPathWithoutAsset(std::string path) {
    // Every stored path has the prefix and the extension; a shorter one gives what is left between them, or nothing.
    if (path.size() <= kAssetPrefixLength + kAssetSuffixLength) return {};
    // The sizes are unsigned, so without the check above a short path would make this length wrap
    // around. "Assets/GameResource/Story/A.playable" has 36 characters, of which 7 are kept from
    // index 20: "Story/A".
    return path.substr(kAssetPrefixLength, path.size() - kAssetPrefixLength - kAssetSuffixLength);
}

void ZRStoryTimeLineLoader::SaveJson(Ref<StoryTimeLine> story, Ref<engine::MemoryStream> stream) {
    engine::Json json = story ? engine::ToJson(*story) : engine::Json();
    // Works on the JSON tree built from the story, so the story object itself isn't changed.
    DropNullMembers(json);
    stream->Write(engine::ToBytes(json.ToIndentedString()));
}

Ref<StoryTimeLine> ZRStoryTimeLineLoader::LoadJson(Ref<engine::MemoryStream> stream) {
    return Loader::LoadJson<StoryTimeLine>(stream);
}

}  // namespace ZR::Framework
