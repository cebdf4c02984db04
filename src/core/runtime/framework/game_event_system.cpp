/*
 * Delivers events to the listeners registered under their name, either at once through SendMessage
 * or later from a queue that Process drains. Both ways meet in ProcessOneEvent, which tries the
 * module lists first and the ordinary ones after. Listeners may add, remove or post while they are
 * being called.
 */
#include "core/runtime/framework/game_event_system.h"

#include <algorithm>

namespace ZR::Framework {
namespace {

using Listeners = std::vector<Ref<GameEventListener>>;

void AddOnce(Listeners& listeners, const Ref<GameEventListener>& listener) {
    // Null is ignored, and a listener added twice under one name is still called once per event.
    if (listener && !engine::Contains(listeners, listener)) listeners.push_back(listener);
}

}  // namespace

void GameEventSystem::AddListener(std::string name, Ref<GameEventListener> listener) {
    AddOnce(processMsgIndex[std::move(name)], listener);
}

void GameEventSystem::AddListenerModual(std::string name, Ref<GameEventListener> listener) {
    AddOnce(modualList[std::move(name)], listener);
}

void GameEventSystem::RemoveListener(std::string_view name, Ref<GameEventListener> listener) {
    for (Lists* lists : {&modualList, &processMsgIndex}) {
        if (auto found = lists->find(name); found != lists->end()) engine::RemoveFirst(found->second, listener);
    }
}

void GameEventSystem::RemoveListener(Ref<GameEventListener> listener) {
    for (Lists* lists : {&modualList, &processMsgIndex}) {
        for (auto& [name, listeners] : *lists) engine::RemoveFirst(listeners, listener);
    }
}

void GameEventSystem::SendMessage(Ref<GameEvent> ge) {
    ge->name = ge->Name();
    ProcessOneEvent(ge);
}

void GameEventSystem::PostMessage(Ref<GameEvent> ge) {
    ge->name = ge->Name();
    postedEvents.push_back(ge);
}

void GameEventSystem::PostMessage(std::string name) {
    postedEvents.push_back(Make<GameEvent>(std::move(name)));
}

void GameEventSystem::PostMessage(std::string name, binding::LuaValue param) {
    postedEvents.push_back(Make<GameEventParam>(std::move(name), std::move(param)));
}

void GameEventSystem::PostMessage(std::string name, std::vector<binding::LuaValue> paramList) {
    postedEvents.push_back(Make<GameEventParamList>(std::move(name), std::move(paramList)));
}

void GameEventSystem::Process() {
    ProcessEvents();
}

void GameEventSystem::ProcessEvents() {
    // The count is taken up front, so with two events queued and a third posted by a listener,
    // left runs 2, 1, 0 and the third stays for the next call. The empty check covers a listener
    // that calls Process itself and drains the queue.
    for (size_t left = postedEvents.size(); left > 0 && !postedEvents.empty(); --left) {
        const Ref<GameEvent> event = std::move(postedEvents.front());
        postedEvents.pop_front();
        ProcessOneEvent(event);
    }
}

void GameEventSystem::ProcessOneEvent(Ref<GameEvent> ge) {
    if (!ProcessOneEventByList(ge, modualList)) ProcessOneEventByList(ge, processMsgIndex);
}

bool GameEventSystem::ProcessOneEventByList(const Ref<GameEvent>& ge, Lists& lists) {
    auto found = lists.find(ge->name);
    if (found == lists.end()) return false;
    Listeners& listeners = found->second;
    std::erase(listeners, nullptr);

    // Any call may change the list in any way, so the next listener is looked for afresh each time.
    Listeners called;
    const auto isDue = [&](const auto& listener) { return listener && !engine::Contains(called, listener); };
    for (auto next = listeners.begin(); next != listeners.end(); next = std::ranges::find_if(listeners, isDue)) {
        called.push_back(*next);
        // The reference in called keeps a listener that removes itself alive through its own
        // OnReceive.
        called.back()->OnReceive(ge);
    }
    // A list whose listeners were all removed stays in the map; it must yield false here, or the
    // ordinary listeners would remain shut out.
    return !called.empty();
}

}  // namespace ZR::Framework
