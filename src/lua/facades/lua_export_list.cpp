/*
 * Sorts types by the text of their full names alone, whether or not they are bound. LuaCallHost
 * runs the registered class names through IsExported, and HostCallLua returns that same list. The
 * black list is a separate fixed answer that the filter does not consult.
 */
#include "lua/facades/lua_export_list.h"

#include "binding/class_info.h"

namespace QVClient::LuaInterface {

namespace {

constexpr std::string_view kRoutine = "engine.Routine";
constexpr std::string_view kTableLoader = "Table.LuaConfData";

/// "Protocol.Talk" is in "Protocol"; a nested type is in its outer type's namespace, which begins the same.
bool IsIn(std::string_view fullName, std::string_view space) {
    return fullName.starts_with(space) && fullName.size() > space.size() && fullName[space.size()] == '.';
}

std::string_view ShortName(std::string_view fullName) {
    const size_t dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace

bool LuaExportList::IsExported(std::string_view fullName) {
    if (fullName == kRoutine) return true;
    if (fullName.find('.') == std::string_view::npos) return false;
    if (IsIn(fullName, "ZR")) return true;
    if (IsIn(fullName, "QVClient")) return ShortName(fullName).find("Editor") == std::string_view::npos;
    // Has to stand before the prefix loop, which would otherwise let this name in for beginning
    // with "Table".
    if (fullName == kTableLoader) return false;
    for (std::string_view prefix : {"Protocol", "TesselNetwork", "Table"}) {
        // A bare prefix is enough here, with no dot needed after it: "TableExtra.Row" passes,
        // while "ZRExtra.Row" fails IsIn for "ZR".
        if (fullName.starts_with(prefix)) return true;
    }
    return false;
}

Ref<List<std::string>> LuaExportList::LuaCallHost() {
    auto names = MakeList<std::string>();
    for (std::string& name : binding::RegisteredClassNames()) {
        if (IsExported(name)) names->push_back(std::move(name));
    }
    return names;
}

Ref<List<std::string>> LuaExportList::HostCallLua() {
    return LuaCallHost();
}

std::vector<LuaExportList::KeptOutMember> LuaExportList::BlackList() {
    return {
        {"engine.HttpRequest", "GetMovieTexture", {}},
        {"ZR.Framework.UIUtil", "CheckReference", {"engine.Object", "string&"}},
    };
}

}  // namespace QVClient::LuaInterface
