// The one way to read a packaged data file, by a name such as "Table/Story.json".
//
// Files come from the open packs. In a development layout they are loose files instead: in "GameResource" inside the
// application's folder, or else in "Data" beside it. Nothing is cached, and a missing file is no error here.

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"

namespace ZR::Framework {

class TableLoader {
public:
    TableLoader() = delete;

    /// None if it cannot be found or read.
    static std::optional<Bytes> FromFile(std::string_view name);

    /// As UTF-8 without its byte-order mark; empty if it cannot be found or read.
    static std::string FromFileTxt(std::string_view name);

    /// The script of a Lua module, by its name exactly as `require` was given it. Every VM's searcher asks this.
    NO_SCRIPT static std::optional<Bytes> FromLuaModule(std::string_view module);
    NO_SCRIPT static std::string LuaModuleFileName(std::string_view module);
};

}  // namespace ZR::Framework
