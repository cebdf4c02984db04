/*
 * Keeps three queues of switched-off effect objects, one for each kind, and lends them out. Init
 * stores the templates and fills the queues; Take removes the oldest idle item and switches it on,
 * making another from the stored template when its queue is empty. A lent item is in no queue
 * until ReturnToPool puts it back, called either by the script or by the item's own count-down.
 * Items hold the pool weakly, while the queues own the idle items.
 */
#include "battle/hud/panel/ui_player_sp_effect_pool.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/time/clock.h"

namespace ZR {

void UIPlayerSPEffectPool::Init(Ref<SceneObject> getSP, Ref<SceneObject> getTempSP, Ref<SceneObject> breakSP) {
    getSPEffect = std::move(getSP);
    getTempSPEffect = std::move(getTempSP);
    breakSPEffect = std::move(breakSP);
    // With a preLoadCount of 5 this makes 15 objects, 5 of each kind. A missing template adds
    // nothing to its queue.
    for (int32_t i = 0; i < preLoadCount; ++i) {
        CreateGetSPEffect(getSPEffect);
        CreateGetTempSPEffect(getTempSPEffect);
        CreateBreakEffect(breakSPEffect);
    }
}

void UIPlayerSPEffectPool::CreateGetSPEffect(Ref<SceneObject> blueprint) {
    Create(blueprint, EffectType::GetSPEffect);
}

void UIPlayerSPEffectPool::CreateGetTempSPEffect(Ref<SceneObject> blueprint) {
    Create(blueprint, EffectType::GetTempSPEffect);
}

void UIPlayerSPEffectPool::CreateBreakEffect(Ref<SceneObject> blueprint) {
    Create(blueprint, EffectType::BreakEffect);
}

Ref<UIPlayerSPEffectPoolItem> UIPlayerSPEffectPool::GetGetSPEffect() {
    return Take(EffectType::GetSPEffect);
}

Ref<UIPlayerSPEffectPoolItem> UIPlayerSPEffectPool::GetTempSPEffect() {
    return Take(EffectType::GetTempSPEffect);
}

Ref<UIPlayerSPEffectPoolItem> UIPlayerSPEffectPool::GetBreakSPEffect() {
    return Take(EffectType::BreakEffect);
}

void UIPlayerSPEffectPool::ReturnToPool(Ref<UIPlayerSPEffectPoolItem> item) {
    if (!item) return;
    // What is left of this use's count-down must not end the next use early.
    item->elaspedTime = 0;
    item->GetSceneObject()->SetActive(false);
    auto* queue = QueueOf(item->effectType);
    // A kind outside the enum has no queue, so the item stays switched off and is not kept.
    if (!queue) return;
    // An effect given back twice, by its count-down and by the script, would be handed out twice.
    for (const Ref<UIPlayerSPEffectPoolItem>& idle : *queue) {
        if (idle == item) return;
    }
    queue->push_back(std::move(item));
}

void UIPlayerSPEffectPool::Create(const Ref<SceneObject>& blueprint, EffectType type) {
    if (!blueprint) return;
    const Ref<SceneObject> go = engine::Instantiate(blueprint);
    if (!go) return;
    const Ref<UIPlayerSPEffectPoolItem> item = go->AddComponent<UIPlayerSPEffectPoolItem>();
    // The item needs its pool and kind before it is lent out, as they decide where it returns to.
    item->pool = this;
    item->effectType = type;
    go->SetActive(false);
    QueueOf(type)->push_back(item);
}

// Destroyed objects are dropped just from the head; one further back is dropped once it gets
// there.
Ref<UIPlayerSPEffectPoolItem> UIPlayerSPEffectPool::Take(EffectType type) {
    auto* queue = QueueOf(type);
    // An object destroyed with its scene is no longer worth handing out.
    while (!queue->empty() && !queue->front()) queue->pop_front();
    if (queue->empty()) {
        const Ref<SceneObject>& blueprint = type == EffectType::GetSPEffect       ? getSPEffect
                                            : type == EffectType::GetTempSPEffect ? getTempSPEffect
                                                                                  : breakSPEffect;
        Create(blueprint, type);
        // Still empty after Create means that the template is missing or could not be
        // instantiated.
        if (queue->empty()) return nullptr;
    }
    Ref<UIPlayerSPEffectPoolItem> item = std::move(queue->front());
    queue->pop_front();
    item->GetSceneObject()->SetActive(true);
    return item;
}

QVClient::Battle::RingQueue<Ref<UIPlayerSPEffectPoolItem>>* UIPlayerSPEffectPool::QueueOf(EffectType type) {
    switch (type) {
        case EffectType::GetSPEffect: return &getSPQueue;
        case EffectType::GetTempSPEffect: return &getTempSPQueue;
        case EffectType::BreakEffect: return &breakQueue;
    }
    return nullptr;
}

// A new call replaces the time left and does not add to it.
void UIPlayerSPEffectPoolItem::CountDown(float duration) {
    elaspedTime = duration;
}

void UIPlayerSPEffectPoolItem::ReturnToPool() {
    elaspedTime = 0;
    GetSceneObject()->SetActive(false);
    // The item has already switched itself off above, so it disappears even when its pool no
    // longer exists and there is no queue to go back to.
    if (const Ref<UIPlayerSPEffectPool> owner = pool.Lock()) owner->ReturnToPool(this);
}

void UIPlayerSPEffectPoolItem::OnUpdate() {
    if (elaspedTime <= 0) return;
    // A duration of 0.5 with frames of 0.2 seconds leaves 0.3, then 0.1, then -0.1, so the item
    // returns on the third frame.
    elaspedTime -= engine::Clock::DeltaTime();
    if (elaspedTime <= 0) ReturnToPool();
}

}  // namespace ZR
