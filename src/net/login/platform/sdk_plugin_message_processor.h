// The game's end of the channel on which the Android side talks back: JSON messages, handed to the observers of
// their "messageType".
//
//   SDKPluginMessageProcessor::GetInstance()->AddMessageObserver(PermissionHelper::GetInstance());
//   SDKPluginMessageProcessor::GetInstance()->OnExecutePluginMessage(R"({"messageType":"PERMISSION", ...})");

#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Json;
}

namespace ZR {

/// Hears the plug-in messages of one type.
class IMessageObserver : public Object {
public:
    /// The whole message, parsed.
    NO_SCRIPT virtual void ReceiveMessage(const engine::Json& message) = 0;
    /// Asked once, when the observer is added.
    virtual std::string GetMessageType() = 0;
};

class SDKPluginMessageProcessor : public Component {
public:
    /// The name of the object to which the Android side addresses its messages.
    static constexpr const char* kObjectName = "PluginMessageProcessor";

    /// Made, on a persistent object of that name, when there is none.
    static Ref<SDKPluginMessageProcessor> GetInstance();

    void AddMessageObserver(Ref<IMessageObserver> observer);
    void RemoveMessageObserver(Ref<IMessageObserver> observer);

    /// Delivers one message; the Android side calls this by name, and the game's own producers call it directly.
    void OnExecutePluginMessage(std::string jsonFormatMessage);

    /// The message types and the class names of their observers, as JSON: what a failed delivery writes to the log.
    std::string ObserverMapJson() const;

private:
    std::map<std::string, std::vector<Ref<IMessageObserver>>> observerCollections;
};

}  // namespace ZR
