// The scripts' way into the game log: each line goes to the engine log at its level, and from there into the run log
// with the tag I, W or E.
//
//   QVClient.LuaInterface.LuaDebug.LogWarning("mail list is empty")

#pragma once

#include <string_view>

namespace QVClient::LuaInterface {

class LuaDebug {
public:
    LuaDebug() = delete;

    static void Log(std::string_view debugInfo);
    static void LogWarning(std::string_view debugWarning);
    static void LogError(std::string_view debugerror);
};

}  // namespace QVClient::LuaInterface
