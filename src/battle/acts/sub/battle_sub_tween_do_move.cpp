/*
 * Moves one scene object by a tween from the UI tween manager, waits for it and then calls the
 * callback set on the instance. The tween is kept in a member for OnReturnToPool, which completes
 * it when the run was stopped midway; the callback is reached only at the end of DoExcecute.
 */
#include "battle/acts/sub/battle_sub_tween_do_move.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "ui/widgets/tween/ui_tween_manager.h"

namespace QVClient::Battle {

BattleSubTweenDoMove::Param::Param(std::string sName, Ref<SceneObject> targetGo, Vec3 start, Vec3 target,
                                   float totalTime, engine::Ease easeType)
    : ISubCoParam{{std::move(sName)}},
      targetGo(std::move(targetGo)),
      start(start),
      target(target),
      totalTime(totalTime),
      easeType(easeType) {}

std::string BattleSubTweenDoMove::CoTag() const {
    return "BattleSubTweenDoMove";
}

Delegate<void()> BattleSubTweenDoMove::CallBack() const {
    return callBack;
}
void BattleSubTweenDoMove::SetCallBack(Delegate<void()> value) {
    callBack = std::move(value);
}

Routine BattleSubTweenDoMove::DoExcecute(Boxed<ISubCoParam> param) {
    const Param& own = param.As<Param>();
    // Without an object the run ends here, and the callback is not called.
    if (!own.targetGo) co_return;
    const Ref<Transform> trans = own.targetGo->GetTransform();
    trans->SetPosition(own.start);
    // Another move of the object must not fight this one.
    engine::Tweens::CompleteAllOf(trans, false);
    engine::Tweens::KillAllOf(trans);
    tween = UITweenManager::Ins()->DOMove(trans, own.target, own.totalTime, nullptr, false);
    // With no tween to wait for, the callback follows at once.
    if (tween) {
        tween->SetEase(own.easeType);
        co_yield TimingMgr::BattleWaitUntilDone(UITweenManager::WaitForComplete(tween), curHandler());
    }
    if (callBack) callBack();
}

void BattleSubTweenDoMove::OnReturnToPool() {
    BattleCoSubBase::OnReturnToPool();
    // Stopped early: the object still arrives.
    if (tween && tween->IsPlaying()) tween->Complete();
    // Cleared for the next use of the instance: a run without an object returns before it sets a
    // tween, and would otherwise leave the old one here.
    tween = nullptr;
}

}  // namespace QVClient::Battle
