// Takes the developer's typed command lines and hands them to the scripts' debug utilities, the table `DebugUtil`.
//
//   ZRConsole::Instance()->Send("gm battleHp 25 0");   // DebugUtil.ParserGMCommand("battleHp", "25,0")
//
// A line goes to the scripts' debug parser first. When that does not take it, the words "lua" (run the rest of the
// line as Lua) and "gm" (the scripts' GM parser) are handled here.

#pragma once

#include <string>
#include <vector>

#include "core/runtime/singleton.h"

namespace ZR {

class ZRConsole : public Framework::Singleton<ZRConsole> {
public:
    using LuaParseDebugCommand = Delegate<bool(std::string cmd, std::string str)>;
    using LuaParseGMCommand = Delegate<bool(std::string cmd, std::string str)>;

    /// True when some handler took the line. A Lua error in a "lua" line reaches the caller.
    bool Send(std::string str);
    /// Records the line in the engine's information log.
    void AddCommand(std::string str);
    /// `str` is the whole line and `command` its first word; the parameters are not used.
    bool ParseCommand(std::string str, std::string command, std::vector<std::string> paramlist);
    void AddContent(std::string str);
};

}  // namespace ZR
