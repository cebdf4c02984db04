#include "story/story_role_pic.h"

#include "core/log/unbuilt.h"
#include "engine/ui/graphics/raw_image.h"
#include "events/qv_scope.h"
#include "tables/rows/battles.h"

namespace ZR {

void StoryRolePic::OnCreate() {
    UNBUILT();
}

void StoryRolePic::OnUpdate() {
    UNBUILT();
}

void StoryRolePic::OnDestroy() {
    UNBUILT();
}

void StoryRolePic::onShow2DRole(StoryEventShow2DRole& /*evt*/) {
    UNBUILT();
}

void StoryRolePic::onHide2DRole(StoryEventHide2DRole& /*evt*/) {
    UNBUILT();
}

void StoryRolePic::onFade2DRole(StoryEventFade2DRole& /*evt*/) {
    UNBUILT();
}

void StoryRolePic::onMove2DRole(StoryEventMove2DRole& /*evt*/) {
    UNBUILT();
}

void StoryRolePic::onExpress2DRole(StoryEvent2DRoleExpress& /*evt*/) {
    UNBUILT();
}

void StoryRolePic::onGray2DRole(StoryEventGray2DRole& /*evt*/) {
    UNBUILT();
}

void StoryRolePic::SetExpress(int32_t /*index*/, Ref<::Table::Unit2DDefine> /*info*/) {
    UNBUILT();
}

}  // namespace ZR
