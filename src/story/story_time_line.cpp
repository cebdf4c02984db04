#include "story/story_time_line.h"

#include "core/log/unbuilt.h"
#include "engine/io/memory_stream.h"

namespace ZR::Framework {

ZRStoryInfo::ZRStoryInfo() : subTimeLines(MakeList<int32_t>()), steps(MakeList<Ref<TimeLineStep>>()) {}

std::string ZRStoryInfo::Name() const {
    return storyName.empty() ? std::to_string(ID) : storyName;
}

bool ZRStoryInfo::HasChangeBGM(Ref<ZRStoryInfo> /*talk*/) {
    UNBUILT();
    return false;
}

StoryTimeLine::StoryTimeLine()
    : infoList(MakeList<Ref<ZRStoryInfo>>()),
      subInfoList(MakeList<Ref<ZRStoryInfo>>()),
      openedList(MakeList<Ref<ZRStoryInfo>>()) {}

Ref<ZRStoryInfo> StoryTimeLine::GetStoryInfo(int32_t /*id*/, bool /*byGender*/) {
    UNBUILT();
    return {};
}

Ref<ZRStoryInfo> StoryTimeLine::GetStoryInfo(int32_t /*id*/) {
    UNBUILT();
    return {};
}

Ref<ZRStoryInfo> StoryTimeLine::GetSubStoryInfo(int32_t /*mainId*/, int32_t /*subId*/) {
    UNBUILT();
    return {};
}

std::string StoryTimeLine::GetRoleNodeByPosition(TimeLineStep::RolePosition /*position*/, ZRStoryType /*type*/) {
    UNBUILT();
    return {};
}

std::string StoryTimeLine::GetFadeAnimationNameByPosition(TimeLineStep::RolePosition /*position*/, bool /*isIn*/) {
    UNBUILT();
    return {};
}

std::string StoryTimeLine::GetRoleMoveAnim(TimeLineStep::RolePosition /*start*/,
                                           TimeLineStep::RoleMoveDirection /*end*/) {
    UNBUILT();
    return {};
}

std::string StoryTimeLine::GetPathWithoutAsset(std::string /*path*/) {
    UNBUILT();
    return {};
}

void ZRStoryTimeLineLoader::SaveJson(Ref<StoryTimeLine> /*story*/, Ref<engine::MemoryStream> /*stream*/) {
    UNBUILT();
}

Ref<StoryTimeLine> ZRStoryTimeLineLoader::LoadJson(Ref<engine::MemoryStream> /*stream*/) {
    UNBUILT();
    return {};
}

}  // namespace ZR::Framework
