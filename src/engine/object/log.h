// The engine's log. Any thread may write to it; messages go to the console and to every listener.
//
//   Log::Error("Texture \"{0}\" is missing", name);
//   Guarded([&] { component->OnUpdate(); });

#pragma once

#include <exception>
#include <string_view>

#include "engine/object/format.h"

namespace engine {

enum class LogType { Error, Assert, Warning, Info, Exception };

/// Called on the thread that logs, for one message at a time. What a listener logs itself reaches only the console.
class LogListener {
public:
    virtual void OnLogMessage(LogType type, std::string_view text, std::string_view trace) = 0;

protected:
    ~LogListener() = default;
};

namespace Log {

void Write(LogType type, std::string_view text, std::string_view trace = {});

/// Logs the exception's type and message, with the trace of an `Error` that has one.
void Exception(const std::exception& exception);

template <class... Args>
void Info(std::string_view format, const Args&... args) {
    Write(LogType::Info, Format(format, args...));
}

template <class... Args>
void Warning(std::string_view format, const Args&... args) {
    Write(LogType::Warning, Format(format, args...));
}

template <class... Args>
void Error(std::string_view format, const Args&... args) {
    Write(LogType::Error, Format(format, args...));
}

/// A listener must be removed before it dies. One that was added twice hears each message twice.
void AddListener(LogListener& listener);
/// Removes every registration. Once this returns, no other thread is inside the listener.
void RemoveListener(LogListener& listener);

/// Whether messages are printed to the standard error stream; they are by default.
void SetConsoleEnabled(bool enabled);

}  // namespace Log

/// An error boundary: an exception ends the step and is logged. Answers whether the step ran to its end.
template <class Step>
bool Guarded(Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& exception) {
        Log::Exception(exception);
        return false;
    }
}

}  // namespace engine
