#include "lua/facades/lua_debug.h"

#include "engine/object/log.h"

namespace QVClient::LuaInterface {

// A script's text is the line itself, never a format.

void LuaDebug::Log(std::string_view debugInfo) {
    engine::Log::Write(engine::LogType::Info, debugInfo);
}

void LuaDebug::LogWarning(std::string_view debugWarning) {
    engine::Log::Write(engine::LogType::Warning, debugWarning);
}

void LuaDebug::LogError(std::string_view debugerror) {
    engine::Log::Write(engine::LogType::Error, debugerror);
}

}  // namespace QVClient::LuaInterface
