// A list whose items slide, scale and turn between the poses that its children had when it started, pulled by drags
// and coasting after release. `UILerpListInput` feeds it from an event trigger on another object.
//
//   list->OnPress(true);
//   list->OnDragList({-120, 0});   // the items move towards the poses on their left

#pragma once

#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/quat.h"
#include "engine/scene/component.h"

namespace engine {
class UiEvent;
}

namespace ZR::Framework {

class UILerpList : public Component {
public:
    struct KeyInfo {
        Ref<Transform> trans;
        Vec3 pos;
        Vec3 scale{1, 1, 1};
        Quat rot;
    };

    void OnStart() override;
    /// Coasts while released, and places the items while there is speed.
    void OnUpdate() override;

    void InitKeyInfos();
    void OnDragList(Vec2 d);
    /// A press also stops the list.
    void OnPress(bool p);
    void UpdatePos();
    /// The pose of slot `index` shifted by `deltaX` slots, and in `t` how far into the next one the shift goes.
    /// Beyond the ends the poses are made up, `SideMoveDistance` apart, unless the list loops.
    KeyInfo GetKeyInfo(float deltaX, int32_t index, float& t) const;

    std::vector<KeyInfo> keys;
    /// Slots per second.
    Vec2 speed;
    /// In slots; only x moves the items.
    Vec2 delta;
    AUTHORED Vec2 maxSpeed{5, 5};
    AUTHORED float SpeedFactor = 1;
    AUTHORED float SideMoveDistance = 10;
    AUTHORED bool Loop = false;
    bool press = false;
};

class UILerpListInput : public Component {
public:
    /// Adds an event trigger that sends drags, presses and releases to the list.
    void OnStart() override;

    void DoDrag(Ref<engine::UiEvent> eventData);
    void DoDown(Ref<engine::UiEvent> eventData);
    void DoUp(Ref<engine::UiEvent> eventData);

    AUTHORED Ref<UILerpList> uiLerpList;
};

}  // namespace ZR::Framework
