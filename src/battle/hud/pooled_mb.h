// The component base of every pooled HUD widget, and the base of those that face the camera and follow a battle
// entity each physics step. Pools call `DoOnGet` when they hand a widget out and `DoOnReturn` when they take it back.

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace QVClient::Battle {

class PooledMB : public Component {
public:
    void DoOnReturn();
    void DoOnGet();

protected:
    /// Releases what the widget took for one use.
    virtual void onReturn();
    /// Takes what the widget needs for one use.
    virtual void onGet();
};

class BattleHUDUIBase : public PooledMB {
public:
    /// Whether the widget's own node is active.
    bool Visible() const;
    void SetVisible(bool value);

    /// Where the widget stands while it follows `FollowEntityId`; the zero vector (stay put) in the base.
    virtual Vec3 GetEntityFollowingPos();
    virtual void Init();

    void OnCreate() override;
    void OnFixedUpdate() override;

    AUTHORED bool FaceToCamera = true;
    bool FollowEntity = false;
    uint32_t FollowEntityId = 0;
};

}  // namespace QVClient::Battle
