// Tells the card model viewer which model was just shown.

#pragma once

#include "core/runtime/prelude.h"
#include "events/game_event.h"

namespace ZR {

struct ModelShowRegisterModelEvent : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::ModelShowRegisterModel> {
    Ref<SceneObject> model;
};

}  // namespace ZR
