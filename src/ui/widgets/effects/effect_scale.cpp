/*
 * Chains two tweens: `Play` starts the growing and hands over `ScaleBack` as its callback, which
 * starts the way back to the scale stored in `OnStart`, delayed by `timeStop`.
 */
#include "ui/widgets/effects/effect_scale.h"

#include "engine/tween/tween.h"
#include "ui/widgets/tween/ui_tween_manager.h"

namespace ZR {

using namespace engine;

void EffectScale::OnStart() {
    if (target) originalScale = target->LocalScale();
}

void EffectScale::Play() {
    if (!target) return;
    UITweenManager::Ins()->DOScale(target, toScale, timeStart, Bind(this, &EffectScale::ScaleBack));
}

void EffectScale::ScaleBack() {
    if (!target) return;
    if (const Ref<Tween> back = UITweenManager::Ins()->DOScale(target, originalScale, timeEnd))
        back->SetDelay(timeStop);
}

}  // namespace ZR
