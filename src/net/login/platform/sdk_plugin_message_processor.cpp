#include "net/login/platform/sdk_plugin_message_processor.h"

#include <algorithm>

#include "engine/codec/json.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"
#include "net/login/platform/sdk_utils.h"

namespace ZR {
namespace {

engine::Resettable<Ref<SDKPluginMessageProcessor>> instance{engine::ResetStage::Game};

std::string Describe(const Ref<IMessageObserver>& observer) {
    return observer ? observer->ToString() : std::string("null");
}

}  // namespace

Ref<SDKPluginMessageProcessor> SDKPluginMessageProcessor::GetInstance() {
    // The instance and the object's name are set here rather than on the first frame, because callers may ask again
    // before that frame comes.
    if (!*instance) {
        Ref<SceneObject> object = SceneObject::Create(kObjectName);
        object->MakePersistent();
        *instance = object->AddComponent<SDKPluginMessageProcessor>();
    }
    return *instance;
}

void SDKPluginMessageProcessor::AddMessageObserver(Ref<IMessageObserver> observer) {
    SDKUtils::LogFormat("AddMessageObserver: ----> {0}", Describe(observer));
    if (!observer) return;
    try {
        std::vector<Ref<IMessageObserver>>& observers = observerCollections[observer->GetMessageType()];
        if (std::ranges::find(observers, observer) == observers.end()) observers.push_back(std::move(observer));
    } catch (const std::exception& error) {
        SDKUtils::LogErrorFormat("AddMessageObserver error:{0}", error.what());
    }
}

void SDKPluginMessageProcessor::RemoveMessageObserver(Ref<IMessageObserver> observer) {
    SDKUtils::LogFormat("RemoveMessageObserver: ----> {0}", Describe(observer));
    if (!observer) return;
    try {
        const auto list = observerCollections.find(observer->GetMessageType());
        if (list == observerCollections.end()) return;
        std::erase(list->second, observer);
    } catch (const std::exception& error) {
        SDKUtils::LogErrorFormat("RemoveMessageObserver error:{0}", error.what());
    }
}

void SDKPluginMessageProcessor::OnExecutePluginMessage(std::string jsonFormatMessage) {
    const std::string masked = SDKUtils::MaskedMessage(jsonFormatMessage);
    SDKUtils::LogFormat("OnExecutePluginMessage: {0}", masked);
    // Keeps this alive while observers run, and walks a copy: an observer may add or remove observers, or deliver
    // further messages from inside its own.
    const Ref<SDKPluginMessageProcessor> self(this);
    try {
        const engine::Json message = engine::Json::Parse(jsonFormatMessage);
        const std::string& messageType = message.At("messageType").AsText();
        const auto list = observerCollections.find(messageType);
        if (list == observerCollections.end()) return;
        const std::vector<Ref<IMessageObserver>> observers = list->second;
        for (const Ref<IMessageObserver>& observer : observers) observer->ReceiveMessage(message);
    } catch (const std::exception& error) {
        SDKUtils::LogErrorFormat("OnExecutePluginMessage error:{0}. {1}. Message={2}", error.what(), "", masked);
        SDKUtils::LogErrorFormat("OnExecutePluginMessage: SerializeObject {0}", ObserverMapJson());
    }
}

std::string SDKPluginMessageProcessor::ObserverMapJson() const {
    engine::Json map = engine::Json::Object();
    for (const auto& [type, observers] : observerCollections) {
        engine::Json names = engine::Json::Array();
        for (const Ref<IMessageObserver>& observer : observers) names.Append(std::string(observer->GetType().Name()));
        map.Set(type, std::move(names));
    }
    return map.ToString();
}

}  // namespace ZR
