// Delivers the framework's events, at once or in the next frame. The root owns the one instance.
//
//   events->AddListener(GameEvent::Name<ZRGE_DialogSwitchAutoMode>(), this);
//   events->SendMessage(Make<ZRGE_DialogSwitchAutoMode>());

#pragma once

#include <deque>

#include "core/runtime/framework/game_event.h"
#include "engine/object/hash.h"

namespace ZR::Framework {

/// Listeners are called oldest first, and are kept alive until they are removed or destroyed. One that is added during
/// a dispatch is still called in it; one that is removed is not.
class GameEventSystem : public Object {
public:
    void AddListener(std::string name, Ref<GameEventListener> listener);
    /// While a name has module listeners, its ordinary ones are not called.
    void AddListenerModual(std::string name, Ref<GameEventListener> listener);
    void RemoveListener(std::string_view name, Ref<GameEventListener> listener);
    void RemoveListener(Ref<GameEventListener> listener);

    // An event object goes under the name of its class, whatever its `name` was.
    void SendMessage(Ref<GameEvent> ge);
    void PostMessage(Ref<GameEvent> ge);

    void PostMessage(std::string name);
    void PostMessage(std::string name, binding::LuaValue param);
    void PostMessage(std::string name, std::vector<binding::LuaValue> paramList);

    /// Dispatches what was posted before this call.
    void Process();
    void ProcessEvents();
    void ProcessOneEvent(Ref<GameEvent> ge);

private:
    using Lists = engine::HashMap<std::string, std::vector<Ref<GameEventListener>>>;

    /// Answers whether the event's name has listeners in these lists.
    static bool ProcessOneEventByList(const Ref<GameEvent>& ge, Lists& lists);

    std::deque<Ref<GameEvent>> postedEvents;
    // A name's list is never erased, so a dispatch may keep a reference to it.
    Lists processMsgIndex;
    Lists modualList;
};

}  // namespace ZR::Framework
