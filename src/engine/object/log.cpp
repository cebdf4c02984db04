/*
 * Sends a message to the standard error stream, if enabled, and then to the registered listeners,
 * one message at a time under a mutex. The mutex is recursive and a flag marks a delivery in
 * progress, so a listener may log, or add and remove listeners, from inside its own call.
 */
#include "engine/object/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/object/error.h"
#include "engine/object/list.h"

namespace engine::Log {
namespace {

struct Listeners {
    std::recursive_mutex mutex;
    std::vector<LogListener*> all;
    bool beingCalled = false;
};

std::atomic<bool> consoleEnabled = true;

// Never destroyed: static destructors may log.
Listeners& TheListeners() {
    static auto* listeners = new Listeners;
    return *listeners;
}

std::string_view Label(LogType type) {
    switch (type) {
        case LogType::Error: return "error: ";
        case LogType::Assert: return "assert: ";
        case LogType::Warning: return "warning: ";
        case LogType::Exception: return "exception: ";
        case LogType::Info: break;
    }
    return "";
}

void Print(LogType type, std::string_view text, std::string_view trace) {
    // A warning "low" without a trace gives "warning: low" and one newline; a trace follows on its
    // own line.
    std::string lines = Format("{0}{1}\n{2}{3}", Label(type), text, trace, trace.empty() ? "" : "\n");
    std::fwrite(lines.data(), 1, lines.size(), stderr);
}

}  // namespace

void Write(LogType type, std::string_view text, std::string_view trace) {
    if (consoleEnabled) Print(type, text, trace);

    Listeners& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    // Only the delivering thread can find the flag set, as others wait at the mutex. Going on
    // would call the listeners again from within themselves.
    if (listeners.beingCalled) return;
    listeners.beingCalled = true;
    // Walks a copy, since a listener may change the list. One removed meanwhile is skipped, and
    // one added hears from the next message on. A std::exception from a listener is logged as a
    // nested message, so the rest are still called.
    for (LogListener* listener : std::vector(listeners.all)) {
        if (Contains(listeners.all, listener)) Guarded([&] { listener->OnLogMessage(type, text, trace); });
    }
    listeners.beingCalled = false;
}

void Exception(const std::exception& exception) {
    auto* error = dynamic_cast<const engine::Error*>(&exception);
    Write(LogType::Exception, Format("{0}: {1}", Type::Of(typeid(exception)).Name(), exception.what()),
          error ? error->Trace() : "");
}

void AddListener(LogListener& listener) {
    std::lock_guard lock(TheListeners().mutex);
    TheListeners().all.push_back(&listener);
}

void RemoveListener(LogListener& listener) {
    std::lock_guard lock(TheListeners().mutex);
    std::erase(TheListeners().all, &listener);
}

void SetConsoleEnabled(bool enabled) {
    consoleEnabled = enabled;
}

}  // namespace engine::Log
