// Ready-made effects of the battle panel's mana display: gaining mana, gaining temporary mana and the display
// breaking. The panel script takes one, places it and gives it a lifetime, after which it returns by itself.
//
//   pool:Init(gainTemplate, tempGainTemplate, breakTemplate)
//   local effect = pool:GetGetSPEffect()
//   effect:CountDown(0.8)

#pragma once

#include <cstdint>

#include "battle/hud/ring_queue.h"
#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace ZR {

class UIPlayerSPEffectPoolItem;

class UIPlayerSPEffectPool : public Component {
public:
    enum class EffectType : int32_t { GetSPEffect = 0, GetTempSPEffect = 1, BreakEffect = 2 };

    /// Keeps the templates, and makes `preLoadCount` objects of each kind ahead: gain, temporary gain, break.
    void Init(Ref<SceneObject> getSPEffect, Ref<SceneObject> getTempSPEffect, Ref<SceneObject> breakSPEffect);

    // Each makes one idle object of its kind from the template and queues it.
    void CreateGetSPEffect(Ref<SceneObject> blueprint);
    void CreateGetTempSPEffect(Ref<SceneObject> blueprint);
    void CreateBreakEffect(Ref<SceneObject> blueprint);

    // The oldest idle object of a kind, active; one more is made when none is idle. None only when none can be made.
    Ref<UIPlayerSPEffectPoolItem> GetGetSPEffect();
    Ref<UIPlayerSPEffectPoolItem> GetTempSPEffect();
    Ref<UIPlayerSPEffectPoolItem> GetBreakSPEffect();

    /// Switches the item off, stops its count-down and queues it by its kind, once however often it comes back; one of
    /// another kind is dropped.
    void ReturnToPool(Ref<UIPlayerSPEffectPoolItem> item);

    AUTHORED int32_t preLoadCount = 5;
    Ref<SceneObject> getSPEffect;
    Ref<SceneObject> getTempSPEffect;
    Ref<SceneObject> breakSPEffect;
    /// The idle objects of each kind, oldest first.
    NO_SCRIPT QVClient::Battle::RingQueue<Ref<UIPlayerSPEffectPoolItem>> getSPQueue;
    NO_SCRIPT QVClient::Battle::RingQueue<Ref<UIPlayerSPEffectPoolItem>> getTempSPQueue;
    NO_SCRIPT QVClient::Battle::RingQueue<Ref<UIPlayerSPEffectPoolItem>> breakQueue;

private:
    void Create(const Ref<SceneObject>& blueprint, EffectType type);
    Ref<UIPlayerSPEffectPoolItem> Take(EffectType type);
    QVClient::Battle::RingQueue<Ref<UIPlayerSPEffectPoolItem>>* QueueOf(EffectType type);
};

/// On every pooled mana effect object.
class UIPlayerSPEffectPoolItem : public Component {
public:
    /// Returns to the pool after `duration` seconds of scaled frame time; 0 or less starts no count-down.
    void CountDown(float duration);
    void ReturnToPool();

    void OnUpdate() override;

    Weak<UIPlayerSPEffectPool> pool;
    UIPlayerSPEffectPool::EffectType effectType = UIPlayerSPEffectPool::EffectType::GetSPEffect;
    /// Seconds of show time left.
    float elaspedTime = 0;
};

}  // namespace ZR
