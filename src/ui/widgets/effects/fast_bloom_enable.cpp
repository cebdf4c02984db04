/*
 * Sets the bloom from the setting on creation, then subscribes to a scope named after the object
 * to follow the switching events. Without a bloom on the object, creation stops before
 * subscribing, and destruction finds nothing to remove.
 */
#include "ui/widgets/effects/fast_bloom_enable.h"

#include "core/app/zr_root.h"
#include "core/settings/zr_setting.h"
#include "events/qv_scope.h"
#include "ui/widgets/effects/lab_fast_bloom.h"

using namespace engine;
using QVClient::Scope::QVScope;

bool FastBloomEnable::defaultEnable() const {
    const Ref<ZR::ZRSetting> setting = ZR::ZRRoot::Instance()->setting;
    return setting && setting->enableBloom;
}

void FastBloomEnable::OnCreate() {
    bloom = GetComponent<ZR::Lab_FastBloom>();
    if (!bloom) return;
    bloom->SetEnabled(defaultEnable());
    const Ref<QVScope> scope = QVScope::Create(Format("globe.screenEffect.{0}", GetSceneObject()->Name()));
    qv = scope;
    if (scope) e = scope->Listen<EventFastBloomEnable>(Bind(this, &FastBloomEnable::OnFastBloomEnable));
}

void FastBloomEnable::OnFastBloomEnable(EventFastBloomEnable& evt) {
    // The setting is read again here, so a change made since creation takes effect with the next
    // event.
    if (bloom) bloom->SetEnabled(evt.isOn && defaultEnable());
}

void FastBloomEnable::OnDestroy() {
    // Another object of the same name may listen in the same scope, so only this one's subscription ends.
    const Ref<QVScope> scope = std::exchange(qv, nullptr).Lock();
    const Ref<QVScope::Record> record = std::exchange(e, nullptr).Lock();
    if (scope && record) scope->RemoveListen(record);
}
