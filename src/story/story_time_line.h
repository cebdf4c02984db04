// The story catalogue: which story scenes exist, where their clip sequences lie and which branch stories belong to
// them, with the lookups of role nodes and animation names that the clips share. The start-up loader reads it from
// "Table/Story.json" and keeps it in `ZRLoader::storyData`.
//
//   Ref<ZRStoryInfo> story = ZRLoader::Instance()->storyData->GetStoryInfo(100, true);

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "story/time_line_step.h"

namespace engine {
class MemoryStream;
}

namespace ZR::Framework {

/// One story scene of the catalogue.
class ZRStoryInfo : public Object {
public:
    ZRStoryInfo();

    /// `storyName`, or the id as text when it is empty.
    std::string Name() const;
    /// Whether the story's sequence changes the music at its first step.
    static bool HasChangeBGM(Ref<ZRStoryInfo> talk);

    AUTHORED int32_t ID = 0;
    /// For a branch story, the main story that it belongs to.
    AUTHORED int32_t mainId = 0;
    /// "Assets/GameResource/" + relative path + ".playable".
    AUTHORED std::string path;
    AUTHORED std::string storyName;
    AUTHORED bool useCamera = true;
    AUTHORED bool useLight = true;
    AUTHORED ZRStoryType type = ZRStoryType::Story3D;
    AUTHORED Ref<List<int32_t>> subTimeLines;
    /// Never stored, never filled.
    Ref<List<Ref<TimeLineStep>>> steps;
};

class StoryTimeLine : public Object {
public:
    static constexpr std::string_view blueprintPath = "UI/Story/Main/StoryBlueprint";
    static constexpr std::string_view blueprint2DPath = "UI/Story/Main/StoryBlueprint2D";
    /// The template of a branch dialogue that an option opens.
    static constexpr std::string_view subBlueprintPath = "UI/Story/Select/SelectBlueprint";
    static constexpr std::string_view blueprintRoot = "UIRoot/Canvas";
    static constexpr std::string_view preBlueprintRoot = "UIRoot/Canvas";
    static constexpr std::string_view mainBlueprintRoot = "Canvas";
    static constexpr std::string_view cgBlueprintRoot = "CGCanvas";

    StoryTimeLine();

    /// A main story, with the gender variant (id + 2) when `byGender` and the player's gender is 1; an id without an
    /// entry falls back to the entry two below it. Writes `curMainStoryID`.
    Ref<ZRStoryInfo> GetStoryInfo(int32_t id, bool byGender);
    /// The first main story with this id; sets `curMainStoryID` to `id`.
    Ref<ZRStoryInfo> GetStoryInfo(int32_t id);
    /// The branch story `subId` of the main story `mainId`.
    Ref<ZRStoryInfo> GetSubStoryInfo(int32_t mainId, int32_t subId);

    /// The path of a position's stage node under a dialogue object; empty for None or an unknown position or type.
    static std::string GetRoleNodeByPosition(TimeLineStep::RolePosition position, ZRStoryType type);
    /// "FadeInLeft", "FadeOutMid" and so on; empty for None or an unknown position.
    static std::string GetFadeAnimationNameByPosition(TimeLineStep::RolePosition position, bool isIn);
    /// The name of `end` as text; `start` makes no difference.
    static std::string GetRoleMoveAnim(TimeLineStep::RolePosition start, TimeLineStep::RoleMoveDirection end);
    /// The resource path of a stored sequence path: without "Assets/GameResource/" and ".playable".
    static std::string GetPathWithoutAsset(std::string path);

    AUTHORED Ref<List<Ref<ZRStoryInfo>>> infoList;
    AUTHORED Ref<List<Ref<ZRStoryInfo>>> subInfoList;
    /// Kept for the scripts; nothing here reads it.
    AUTHORED Ref<List<Ref<ZRStoryInfo>>> openedList;
    /// The id that the last main-story lookup tried last; a skipped story is reported by it.
    AUTHORED int32_t curMainStoryID = 0;
};

/// The catalogue as indented JSON, for tools and scripts.
class ZRStoryTimeLineLoader : public Object {
public:
    /// Leaves null members out; UTF-8.
    static void SaveJson(Ref<StoryTimeLine> story, Ref<engine::MemoryStream> stream);
    /// Reads as many bytes as the stream holds.
    static Ref<StoryTimeLine> LoadJson(Ref<engine::MemoryStream> stream);
};

}  // namespace ZR::Framework
