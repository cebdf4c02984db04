// The framework's way into the game's log.

#pragma once

#include <string_view>

namespace ZR::Framework {

/// The texts are logged as they are: braces mean nothing here.
class GameLogger {
public:
    GameLogger() = delete;

    static bool IsEnable();
    static void Log(std::string_view str);
    static void Warn(std::string_view str);
    static void Error(std::string_view str);
};

}  // namespace ZR::Framework
