// Plays the touch effect under the finger: a particle template from the global setting "ClickOutEffect", of which at
// most three instances are kept and reused. It adds the screen's `GlobalToucher` to its own object, which the UI root
// then uses.

#pragma once

#include <vector>

#include "core/runtime/prelude.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Camera;
class Canvas;
class ParticleSystem;
class UiTransform;
}  // namespace engine

namespace ZR::Framework {

class GlobalToucher;

class UIClickEffect : public engine::Component {
public:
    /// One instance of the effect.
    class EffectObj : public Object {
    public:
        explicit EffectObj(Ref<SceneObject> instance) : effectObj(std::move(instance)) {}
        /// Puts the instance away for its next touch.
        void Reset();

        Ref<SceneObject> effectObj;
        /// Seconds since its touch was released.
        float passTime = 0;
        /// Released, and counting towards its expiry.
        bool isAutoDestroy = false;
    };

    static constexpr int32_t kMaxEffects = 3;

    Ref<engine::Camera> uiCamera() const;

    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

    /// Loads the template and listens to a new toucher; without a usable template the component stays inert.
    void Init();
    void OnClickDown();
    void OnClickUp();
    void OnBeginDrag();
    void OnEndDrag();
    void PlayEffect();
    void MoveEffect();
    /// A new instance while there are fewer than the most, else the entry released last.
    Ref<SceneObject> GetCurEffectObj();
    Ref<EffectObj> GetEffectObj(Ref<SceneObject> instance) const;

    Ref<SceneObject> effectObj;
    Ref<engine::ParticleSystem> particle;
    float duration = 0;
    AUTHORED Ref<engine::Canvas> canvas;
    Ref<engine::UiTransform> canvasRectTransform;
    Ref<GlobalToucher> globalToucher;
    int32_t curEffectObjsMax = kMaxEffects;
    std::vector<Ref<EffectObj>> curEffectObjs;
    Ref<SceneObject> curEffectObj;
    bool isDrag = false;

private:
    /// Answers whether the pointer was on the canvas.
    bool PlaceAtPointer(const Ref<SceneObject>& instance);
};

}  // namespace ZR::Framework
