// Switches the `Lab_FastBloom` on its object with the player's bloom setting, and off while the UI root's frosted glass
// is drawn (`EventFastBloomEnable`). An event that turns bloom on never overrides the setting.

#pragma once

#include "core/runtime/pooled_object.h"
#include "engine/scene/component.h"
#include "events/game_event_service.h"
#include "ui/widgets/setting_events.h"

namespace ZR {
class Lab_FastBloom;
}

namespace QVClient::Scope {
class QVScope;
}

class FastBloomEnable : public engine::Component {
public:
    /// The player's bloom setting, off while there is none.
    bool defaultEnable() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnFastBloomEnable(EventFastBloomEnable& evt);

    engine::Ref<ZR::Lab_FastBloom> bloom;
    /// Named after the object, so objects of the same name share it.
    QVClient::Lease<QVClient::Scope::QVScope> qv;
    QVClient::Lease<QVClient::Scope::GameEventService::EventRecord> e;
};
