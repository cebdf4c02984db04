// Which of the host's types the scripts reach, and which members are kept from them. The header reader applies the
// same rule and black list when it writes the bindings (tools/headers/scripting/reach.py); this is how the host and
// its scripts can ask what came of it.
//
//   for _, name in pairs(QVClient.LuaInterface.LuaExportList.LuaCallHost()) do print(name) end

#pragma once

#include <string>
#include <vector>

#include "core/runtime/prelude.h"

namespace QVClient::LuaInterface {

class LuaExportList {
public:
    /// A member that no script reaches: its type's full name, its name and, for a method, its parameter types.
    struct KeptOutMember {
        std::string type;
        std::string member;
        std::vector<std::string> parameters;
    };

    LuaExportList() = delete;

    /// The bound types that the rule names, freshly listed by their full names: those of "ZR" and below, of
    /// namespaces that begin with "Protocol", "TesselNetwork" or "Table" (the table loader `Table.LuaConfData`
    /// aside), the routine type, and those of "QVClient" and below whose names do not contain "Editor".
    static Ref<List<std::string>> LuaCallHost();
    /// The types through which the host calls scripts, listed by the same rule.
    static Ref<List<std::string>> HostCallLua();
    static std::vector<KeptOutMember> BlackList();

    /// Whether the rule names a type of this full name, bound or not.
    static bool IsExported(std::string_view fullName);
};

}  // namespace QVClient::LuaInterface
