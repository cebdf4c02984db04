// The asset layer's lines that are written, and formatted, only while the framework's log is switched on.

#pragma once

#include "core/log/game_logger.h"
#include "engine/object/format.h"

namespace ZR::Framework::Trace {

template <class... Args>
void Info(std::string_view format, const Args&... args) {
    if (GameLogger::IsEnable()) GameLogger::Log(engine::Format(format, args...));
}

template <class... Args>
void Warn(std::string_view format, const Args&... args) {
    if (GameLogger::IsEnable()) GameLogger::Warn(engine::Format(format, args...));
}

template <class... Args>
void Error(std::string_view format, const Args&... args) {
    if (GameLogger::IsEnable()) GameLogger::Error(engine::Format(format, args...));
}

}  // namespace ZR::Framework::Trace
