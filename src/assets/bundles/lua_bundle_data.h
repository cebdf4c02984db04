// Reads the full bundle list, which is a script (docs/formats.md), in a Lua state of its own.

#pragma once

#include "assets/bundles/bundle_assets.h"
#include "binding/lua_handle.h"

namespace ZR::Framework {

class LuaBundleData {
public:
    LuaBundleData() = delete;

    /// A malformed table is logged, and gives no list at all. An error of the script itself is thrown.
    static bool LoadLuaConfTables(Ref<BundleAssets::ListedBundles>& bundleList);

    /// Throws unless that member is a sequence of strings.
    static std::vector<std::string> ReadInString(binding::LuaTable parentTable, const std::string& tableName);
};

}  // namespace ZR::Framework
