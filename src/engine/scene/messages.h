// Messages: calling a method by its name on every component of an object that has it.
//
//   DeliverMessage(chest, "OnOpenOver");
//   DeliverMessage("PluginReceiver", "OnMessage", text);
//
// fields/methods.h says which methods can be called like this.

#pragma once

#include <string_view>

#include "engine/fields/methods.h"

namespace engine {

class SceneObject;

/// Runs inside the call, and reaches disabled components too; an absent or inactive object hears nothing. A receiver
/// that throws, or that cannot take the argument, is logged. Answers whether any was called.
NO_SCRIPT bool DeliverMessage(const Ref<SceneObject>& object, std::string_view method,
                              const MethodArgument& argument = {});

/// To the object that `SceneObject::Find` finds.
NO_SCRIPT bool DeliverMessage(std::string_view objectPath, std::string_view method,
                              const MethodArgument& argument = {});

}  // namespace engine
