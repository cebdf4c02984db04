// For tests that write the entry module themselves, to load what the packer would refuse.

#pragma once

#include <gmock/gmock.h>

#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "tables/lua_conf_data.h"

namespace Table {

class EntryFixture : public testing_support::GameFixture {
protected:
    /// The script finds `conf`, the three globals as empty tables, and `define(name, columns, rows)`.
    static bool LoadEntry(const std::string& script) {
        testing_support::InstallDataFile("LuaScripts/DataTable/LuaConfEntry.lua", R"(
            local conf = require("conf.core")
            TableKey2ID, TableRootObjs, TableLineObjs = {}, {}, {}
            local function define(name, columns, rows)
                for slot, column in ipairs(columns) do TableKey2ID[name .. "." .. column] = slot end
                TableLineObjs[name] = conf.lines(rows, #columns)
            end
        )" + script);
        return LuaConfData::LoadLuaConfTables();
    }

    static LuaConfData::Line FirstLineOf(std::string_view table) {
        Ref<List<LuaConfData::Line>> lines;
        return LuaConfData::GetDataTableLines(table, lines) ? lines->at(0) : nullptr;
    }
};

}  // namespace Table
