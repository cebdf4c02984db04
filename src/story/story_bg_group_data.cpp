/*
 * Gives the background catalogue's records their display names, with the id as fallback, and finds
 * a group by scanning the list in order.
 */
#include "story/story_bg_group_data.h"

namespace ZR {

std::string ZRStoryBGComponent::Name() const {
    return componentName.empty() ? std::to_string(ID) : componentName;
}

ZRStoryBG::ZRStoryBG() : componentList(MakeList<Ref<ZRStoryBGComponent>>()) {}

std::string ZRStoryBG::Name() const {
    return bgName.empty() ? std::to_string(ID) : bgName;
}

ZRStoryBGGroup::ZRStoryBGGroup() : bgList(MakeList<Ref<ZRStoryBG>>()) {}

std::string ZRStoryBGGroup::Name() const {
    return groupName.empty() ? std::to_string(ID) : groupName;
}

ZRStoryBGGroupData::ZRStoryBGGroupData() : list(MakeList<Ref<ZRStoryBGGroup>>()) {}

Ref<ZRStoryBGGroup> ZRStoryBGGroupData::GetInfo(int32_t id) {
    // The constructor makes the list, but the field is public and may since have been set to null;
    // entries may be null too.
    if (!list) return {};
    for (const Ref<ZRStoryBGGroup>& group : *list) {
        if (group && group->ID == id) return group;
    }
    return {};
}

}  // namespace ZR
