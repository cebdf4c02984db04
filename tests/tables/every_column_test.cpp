// One row of every table, with another value in each column, on its way from an author through the packer, the loader
// and the row class to C++ and to Lua.

#include "binding/lua_vm.h"
#include "engine/object/strings.h"
#include "support/engine/project_paths.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/card_string.h"
#include "tables/zr_table.h"
#include "tests/distinct_rows/every_topic.h"

namespace Table {
namespace {

constexpr std::string_view kShowInLua = R"(
    local function show(value)
        if type(value) == "boolean" then return value and "True" or "False" end
        if type(value) ~= "userdata" then return tostring(value) end
        if pcall(function() return value.Value + 0 end) then return tostring(value.Value) end
        return show(value[0]) .. "|" .. show(value[value.Count - 1])
    end
    return function(row, column) return show(row[column]) end
)";

template <class Value>
std::string Shown(const Value& value) {
    return ToText(value);
}

template <class Item>
std::string Shown(const Ref<List<Item>>& list) {
    return engine::Strings::Join(*list, "|");
}

class EveryColumnTest : public testing_support::GameFixture {
protected:
    void CheckRow(const char* name, Object* found, Object* first) {
        table = name;
        current = found;
        EXPECT_EQ(found, first) << table;
    }

    void CheckColumn(const char* column, const std::string& read, const char* expected) {
        EXPECT_EQ(read, expected) << table << "." << column;
        EXPECT_EQ(showInLua.Call<std::string>(current, column), expected) << table << "." << column << " in Lua";
        ++columns;
    }

    Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
    binding::LuaFunction showInLua = vm->Run(kShowInLua).at(0).As<binding::LuaFunction>();
    std::string table;
    Ref<Object> current;
    int columns = 0;
};

TEST_F(EveryColumnTest, ReadsWhatWasAuthored) {
    // Each cell holds a value of its own, so one that names a row names none that a table holds.
    testing_support::InstallTablesFrom(testing_support::BuildPath("generated/tests/distinct_rows/authored"), true);
    testing_support::LoadTables();
    const Ref<Card> theCard = ZRTable::Instance()->card();
    const Ref<CardString> theCardString = ZRTable::Instance()->cardstring();

#include "tests/distinct_rows/every_column.inc"

    EXPECT_GT(columns, 1900);
}

}  // namespace
}  // namespace Table
