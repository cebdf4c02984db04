/*
 * Reads a text column when it is first asked for and then answers from the kept copy, without
 * looking at the line or key again.
 */
#include "tables/row.h"

#include "tables/lua_conf_data.h"
#include "tables/string_local.h"

namespace Table {

Row::Row() = default;

const std::string& CachedText::Read(const LuaConfTable* line, std::string_view key) const {
    const uint32_t current = QVClient::LuaInterface::StringLocal::Loads();
    if (!text || load != current) {
        // Frees the earlier text, so no reference to it may be kept across a load.
        text = std::make_unique<std::string>(LuaConfData::Array_GetString(line, key, ""));
        load = current;
    }
    return *text;
}

const std::string& CachedKey::Read(const LuaConfTable* line, std::string_view key) const {
    if (!text) text = std::make_unique<std::string>(LuaConfData::Array_GetString(line, key, ""));
    return *text;
}

}  // namespace Table
