// A 2D role picture on the story stage: appears, fades, moves, turns, changes expression, greys and leaves on the
// role events for its position.

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/runtime/pooled_object.h"
#include "core/runtime/prelude.h"
#include "engine/scene/component.h"
#include "story/story_events.h"

namespace engine {
class RawImage;
}

namespace Table {
class Unit2DDefine;
}

namespace QVClient::Scope {
class QVScope;
}

namespace ZR {

class StoryRolePic : public Component {
public:
    StoryRolePic();

    /// Listens for the role events.
    void OnCreate() override;
    void OnUpdate() override;
    /// Ends its subscriptions and gives back the textures that it shows.
    void OnDestroy() override;

    void onShow2DRole(StoryEventShow2DRole& evt);
    void onHide2DRole(StoryEventHide2DRole& evt);
    /// A time of 0 or less sets the end alpha at once.
    void onFade2DRole(StoryEventFade2DRole& evt);
    void onMove2DRole(StoryEventMove2DRole& evt);
    void onExpress2DRole(StoryEvent2DRoleExpress& evt);
    void onGray2DRole(StoryEventGray2DRole& evt);
    /// Shows expression `index` of the role's row; an empty path hides the overlay.
    void SetExpress(int32_t index, Ref<::Table::Unit2DDefine> info);

    AUTHORED Ref<engine::RawImage> roleImage;
    AUTHORED Ref<engine::RawImage> expressImage;
    Framework::TimeLineStep::RolePosition position = Framework::TimeLineStep::RolePosition::None;
    NO_SCRIPT QVClient::Lease<QVClient::Scope::QVScope> qv;
    float startAlphaValue = 0;
    float endAlphaValue = 0;
    /// The fade time still to run; no fade while at or below 0.
    float fadeElaspedTime = 0;
    float fadeDuration = 0;

private:
    /// Puts the texture on the image; the one that `taken` held before is given back once the new one is on.
    void ShowTexture(const Ref<engine::RawImage>& image, const std::string& path, bool nativeSize,
                     std::optional<std::string>& taken);

    /// The textures that this picture holds a reference to, the portrait's and the expression's.
    std::optional<std::string> portraitTaken, expressTaken;
};

}  // namespace ZR
