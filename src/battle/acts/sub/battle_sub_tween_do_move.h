// The sub-procedure that glides a scene object from a start to a target position by a tween and then calls back.
// One runs at a time for each object, as its launcher's rule decides; one returned early leaves the object at the
// target.

#pragma once

#include "battle/acts/battle_co_sub_base.h"
#include "engine/math/easing.h"
#include "engine/math/vec.h"

namespace engine {
class Tween;
}

namespace QVClient::Battle {

class BattleSubTweenDoMove : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string sName, Ref<SceneObject> targetGo, Vec3 start, Vec3 target, float totalTime,
              engine::Ease easeType);

        Ref<SceneObject> targetGo;
        Vec3 start;
        Vec3 target;
        /// Seconds.
        float totalTime = 0;
        engine::Ease easeType = engine::Ease::Linear;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;

    /// Called once the object has arrived; kept until the next launch sets it.
    Delegate<void()> CallBack() const;
    void SetCallBack(Delegate<void()> callBack);

protected:
    void OnReturnToPool() override;

private:
    Delegate<void()> callBack;
    Ref<engine::Tween> tween;
};

}  // namespace QVClient::Battle
