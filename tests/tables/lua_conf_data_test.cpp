/*
 * Checks both ends of the tables that Lua scripts build in native memory. LuaConfDataTest runs an
 * entry script, fetches a line of a table and reads its slots from C++, where a bad read gives a
 * default and leaves a message for TakeErrors to compare. ConfCoreTest stays in Lua: it builds
 * tables with conf.new and conf.lines and reads them back through conf.open. The loaded tables are
 * shared state behind static functions, so the order of loading, clearing and reading matters in
 * the tests.
 */
#include <limits>

#include "binding/lua_vm.h"
#include "entry_fixture.h"
#include "tables/conf_core.h"
#include "tables/string_local.h"

namespace Table {
namespace {

using Data = LuaConfData;
using testing::ElementsAre;
using testing::IsEmpty;

// One name is enough: the fixed underlying type lets Suit(5) and Suit(99) hold their numbers,
// which shows that a list does not check for names.
enum class Suit : int32_t { Cups = 1 };

class LuaConfDataTest : public EntryFixture {
protected:
    /// A line of these cells, where the string id 5 is "five".
    Data::Line LineOf(const std::string& cells) {
        // Text id 5 is the one known id, so tests can tell a known text from an unknown one. The
        // cells are pasted into the script as Lua source, which is why 0/0 and shifts work in
        // them. Key "T.A" stands for slot 1; the other slots have no key and are read by number.
        testing_support::InstallDataFile("Table/idToString.json", R"({"5": "five"})");
        QVClient::LuaInterface::StringLocal::Init();
        EXPECT_TRUE(LoadEntry("TableKey2ID['T.A'] = 1; TableLineObjs.T = { conf.new{" + cells + "} }"));
        return FirstLineOf("T");
    }
};

TEST_F(LuaConfDataTest, NumbersConvertAndNothingElseDoes) {
    const Data::Line t = LineOf("2.75, -2.75, (1 << 32) + 5, 1e300, -1e300, 0/0, true, 1");
    using Limits = std::numeric_limits<int64_t>;
    // Fractions are cut towards zero, numbers beyond the range stop at its ends and NaN becomes 0.
    // None of these gives the default 9.
    const int64_t expected[] = {2, -2, (1LL << 32) + 5, Limits::max(), Limits::min(), 0};
    for (int32_t slot = 1; slot <= 6; ++slot) EXPECT_EQ(Data::Array_GetInt64(t, slot, 9), expected[slot - 1]);
    // A narrower read keeps the low 32 bits: 4294967301 is 2^32 + 5, so 5 is left.
    EXPECT_EQ(Data::Array_GetInt32(t, 3, 9), 5);
    EXPECT_EQ(Data::Array_GetDouble(t, 3, 9), 4294967301.0);
    EXPECT_EQ(Data::Array_GetFloat(t, "T.A", 9), 2.75f);
    EXPECT_TRUE(Data::Array_GetBoolean(t, 7, false));

    // The number 1 does not count as true. The result equals the default, so the message is what
    // proves the refusal. These messages count slots from 0: slot 8 is reported as key 7 and slot
    // 7 as key 6.
    EXPECT_FALSE(Data::Array_GetBoolean(t, 8, false));
    EXPECT_EQ(Data::Array_GetFloat(t, 7, 9, "me"), 9);
    EXPECT_THAT(TakeErrors(), ElementsAre("unknown Array_GetBoolean key 7 invalid type 6. ",
                                          "me Array_GetDouble key 6 invalid type 3. "));
}

TEST_F(LuaConfDataTest, AMissingLineKeyOrSlotGivesTheDefault) {
    const Data::Line t = LineOf("1, 2");
    // An unknown key becomes slot 0, which no line has, so it leaves two messages: one for the key
    // and one for the slot. An out of range message shows the slot as it was asked for, slot 3 as
    // key 3, unlike the type message for "T.A", which shows slot 1 as key 0.
    EXPECT_EQ(Data::Array_GetInt32(t, "T.B", -2), -2);
    EXPECT_EQ(Data::Array_GetInt32(nullptr, "T.B", -2), -2);
    EXPECT_EQ(Data::Array_GetInt32(t, 3, -2), -2);
    EXPECT_EQ(Data::Array_GetTable(t, "T.A"), nullptr);
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre("GetTableKeyID key T.B not exists.", "T.B Array_GetInt64 key 0 out of range. ",
                    "GetTableKeyID key T.B not exists.", "T.B Array_GetInt64 null pointer.",
                    "unknown Array_GetInt64 key 3 out of range. ", "T.A Array_GetTable key 0 invalid type 6. "));
}

TEST_F(LuaConfDataTest, TextsAreStringIds) {
    const Data::Line t = LineOf("5, 0, 6, 'five'");
    EXPECT_EQ(Data::Array_GetString(t, "T.A", "default"), "five");
    // Id 0 means no text and gives the default, but an id without a text, such as 6, gives an
    // empty string. Neither leaves a message; a cell that is itself a text does.
    EXPECT_EQ(Data::Array_GetString(t, 2, "default"), "default");
    EXPECT_EQ(Data::Array_GetString(t, 3, "default"), "");
    EXPECT_EQ(Data::Array_GetString(t, 4, "default"), "default");
    EXPECT_THAT(TakeErrors(), ElementsAre("unknown Array_GetInt64 key 3 invalid type 2. "));
}

TEST_F(LuaConfDataTest, AListKeepsItsLengthAndAFailedOneIsNone) {
    const Data::Line t = LineOf("{1, 2.5, 'x', 5}, {}, 3, {0, 5, 99}");
    // An element of the wrong type becomes 0 instead of being left out, so the ones after it keep
    // their places. A table without elements gives an empty list, and a cell that is no table
    // gives null.
    EXPECT_THAT(*Data::Array_GetIntList(t, "T.A"), ElementsAre(1, 2, 0, 5));
    EXPECT_THAT(*Data::Array_GetFloatList(t, 1), ElementsAre(1, 2.5, 0, 5));
    EXPECT_THAT(*Data::Array_GetIntList(t, 2), IsEmpty());
    EXPECT_FALSE(Data::Array_GetEnumList<Suit>(t, 3));
    EXPECT_THAT(*Data::Array_GetStringList(t, 4), ElementsAre("", "five", ""));
    EXPECT_THAT(*Data::Array_GetEnumList<Suit>(t, 4), ElementsAre(Suit(0), Suit(5), Suit(99)));
    EXPECT_THAT(TakeErrors(), ElementsAre("unknown Array_GetInt64 key 2 invalid type 2. ",
                                          "unknown Array_GetDouble key 2 invalid type 2. ",
                                          "unknown Array_GetEnumList key 2 invalid type 6. "));
}

TEST_F(LuaConfDataTest, NullArraysAreNotFollowed) {
    const uint8_t types[] = {Data::VALUETYPE_INTEGER, Data::VALUETYPE_TABLE};
    // Without types the slot's type reads as 0, which is refused, so the default 9 comes back.
    // With types but no values the check passes and the missing value reads as 0, not as the
    // default.
    const LuaConfTable noTypes{.sizearray = 1};
    const LuaConfTable noValues{.sizearray = 2, .arraytype = types};
    EXPECT_EQ(Data::Array_GetInt32(&noTypes, 1, 9), 9);
    EXPECT_EQ(Data::Array_GetInt32(&noValues, 1, 9), 0);
    EXPECT_FALSE(Data::Array_GetIntList(&noValues, 2));
    EXPECT_THAT(TakeErrors(),
                ElementsAre("GetArrayValueType null ptr.", "unknown Array_GetInt64 key 0 invalid type 0. ",
                            "GetArrayValueLong null ptr.", "GetArrayValueTable null ptr.",
                            "unknown Array_GetIntList key 1 null pointer. "));
}

TEST_F(LuaConfDataTest, WhatTheEntryLeavesIsChecked) {
    // Each script leaves one thing wrong and must yield exactly one message. In the last, reading
    // the missing TableLineObjs calls error through the metatable; that failure of the check
    // itself is reported as a message, while an error raised by the entry script is thrown.
    const std::pair<const char*, const char*> cases[] = {
        {"TableKey2ID = nil", "LoadLuaConfTables TableKey2ID is nil."},
        {"TableRootObjs = 1", "LoadLuaConfTables TableRootObjs is nil."},
        {"TableLineObjs = nil", "LoadLuaConfTables TableLineObjs is nil."},
        {"TableKey2ID = { 1 }", "a number is used as a name"},
        {"TableKey2ID.A = 1 << 40", "A has no slot"},
        {"TableRootObjs.R = conf.open(conf.new{})", "R holds a userdata that conf.core did not make"},
        {"TableLineObjs.T = { {} }", "T holds a table that conf.core did not make"},
        {"TableLineObjs.T = { conf.new{}, [5] = conf.new{} }", "T has a line outside 1 to 1"},
        {"TableLineObjs.T = setmetatable({}, { __len = function() return 1 << 50 end })", "T is no list of lines"},
        {"TableLineObjs = nil; setmetatable(_G, { __index = error })", "LoadLuaConfTables error: "},
    };
    for (auto [script, complaint] : cases) {
        SCOPED_TRACE(script);
        EXPECT_FALSE(LoadEntry(script));
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(complaint)));
    }
}

TEST_F(LuaConfDataTest, AnErrorOfTheScriptsReachesTheCaller) {
    EXPECT_THROW(Data::LoadLuaConfTables(), binding::LuaError);
    EXPECT_TRUE(LoadEntry("assert(not (os or io or QVClient or pcall(require, 'os'))); TableRootObjs.R = conf.new{}"));
    EXPECT_THROW(LoadEntry("error('broken')"), binding::LuaError);
    // R was set by the load before, so a load that fails does not leave the earlier roots in
    // place.
    EXPECT_EQ(Data::GetLuaConfTablePtr("R"), nullptr);
}

TEST_F(LuaConfDataTest, LinesAndKeysOutliveTheirLoad) {
    LoadEntry("define('T', {'A', 'B', 'C'}, {{1, 2, 3}}); TableRootObjs.DataTables = conf.new{1}");
    const Data::Line old = FirstLineOf("T");
    const LuaConfTable* root = Data::GetLuaConfTablePtr("DataTables");
    Data::CheckLoadLuaConfTables();
    // The check does not load again while tables are there, so the line keeps its address.
    EXPECT_EQ(FirstLineOf("T"), old);

    // Clearing makes lines and roots unknown to a lookup, but DataTables still returns the root it
    // had. The next check loads afresh, and the new line lies at another address.
    Data::ClearLuaConfTableRefs();
    EXPECT_EQ(FirstLineOf("T"), nullptr);
    EXPECT_EQ(Data::GetLuaConfTablePtr("DataTables"), nullptr);
    EXPECT_EQ(Data::DataTables(), root);
    Data::CheckLoadLuaConfTables();
    EXPECT_THAT(FirstLineOf("T"), testing::AllOf(testing::NotNull(), testing::Ne(old)));

    // This entry sets no root, so DataTables drops to null. "T.B" now means slot 1, and the old
    // line therefore answers with its former A. "T.C" is not defined again and keeps slot 3.
    LoadEntry("define('T', {'B'}, {})");
    EXPECT_EQ(Data::DataTables(), nullptr);
    EXPECT_EQ(Data::Array_GetInt32(old, "T.B", 0), 1);
    EXPECT_EQ(Data::Array_GetInt32(old, "T.C", 0), 3);
}

class ConfCoreTest : public testing_support::GameFixture {
protected:
    // The module has to be registered before the script requires it. The script leaves conf as a
    // global for the later runs in the same vm.
    ConfCoreTest() {
        vm->Preload("conf.core", &luaopen_conf_core);
        vm->Run("conf = require('conf.core')");
    }

    Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
};

TEST_F(ConfCoreTest, AViewReadsWhatWasBuilt) {
    // The count is 606: slots 1 to 4, the keys 0 and -7, and 300 rounds that add two keys each.
    // The key 1 << 32 | 1 must find nothing, as it would hit slot 1 if it were cut to 32 bits. A
    // table used twice stays one table. A width of 4 keeps the empty slots in the length and drops
    // the fifth value.
    vm->Run(R"(
        local source = { 1, 2.5, "a\0b", false, [0] = "zero", [-7] = 7 }
        for i = 1, 300 do source["key" .. i], source[i * 1000] = i, -i end
        local view, count = conf.open(conf.new(source)), 0
        for key, value in pairs(view) do
            assert(source[key] == value and math.type(source[key]) == math.type(value))
            count = count + 1
        end
        assert(count == 606 and #view == 4)
        for key, value in pairs(source) do assert(view[key] == value) end
        assert(view[5] == nil and view.other == nil and view["1"] == nil and view[1 << 32 | 1] == nil and view[{}] == nil)

        local shared = conf.new{ 9 }
        local outer = conf.open(conf.new{ shared, { inner = shared } })
        assert(outer[1] == outer[2].inner and outer[1] ~= outer and outer[1][1] == 9)

        local line = conf.open(conf.lines({ { 1, nil, 3, nil, 5 } }, 4)[1])
        assert(#line == 4 and line[2] == nil and line[3] == 3 and conf.open(conf.null) == nil)
    )");
}

TEST_F(ConfCoreTest, WhatCouldCrashIsAnError) {
    const Data::Line line = static_cast<Data::Line>(vm->Run("return conf.new{1, 2, 3, 4, 5}").at(0).Address());
    // The copy has the same contents as a real line, yet conf.open refuses it: what counts is the
    // address, not what lies there. The same address is still allowed as a plain value in a cell.
    const LuaConfTable forged = *line;
    const void* addresses[] = {line + 1, &forged, &line->array, line->array};
    for (const void* address : addresses) {
        vm->Globals().Set("address", binding::LuaValue::LightUserdata(address));
        EXPECT_THROW(vm->Run("conf.open(address)"), binding::LuaError);
        vm->Run("assert(conf.open(conf.new{ address })[1] == address)");
    }
    // The scripts try a table that holds itself, a function as a value, a fractional and an
    // oversized key, a line that is no table, a negative width, a write to a view, and an iterator
    // given a wrong view or key.
    for (const char* script :
         {"local t = {}; t[1] = t; conf.new(t)", "conf.new{ print }", "conf.new{ [1.5] = 1 }",
          "conf.new{ [1 << 40] = 1 }", "conf.lines({ 1 }, 1)", "conf.lines({}, -1)", "conf.open(conf.new{ 1 })[1] = 2",
          "pairs(conf.open(conf.new{}))({})", "local step, view = pairs(conf.open(conf.new{})); step(view, 3)"}) {
        EXPECT_THROW(vm->Run(script), binding::LuaError) << script;
    }
}

TEST_F(ConfCoreTest, TheRootHoldsEveryPackedTable) {
    testing_support::InstallSampleTables();
    testing_support::LoadTables();
    // The root crosses into this vm as a bare address. In it, columns maps a name to the slot
    // within a line, and a table without rows still has its columns.
    vm->Globals().Set("root", binding::LuaValue::LightUserdata(Data::GetLuaConfTablePtr("DataTables")));
    vm->Run(R"(
        local tables = conf.open(root)
        local hound, columns = tables.Cards.lines[1], tables.Cards.columns
        assert(hound[columns.ID] == 1001 and hound[columns.SkillTags][2] == 11)
        assert(#tables.ReName.lines == 0 and tables.ReName.columns.ID == 1)
    )");
}

}  // namespace
}  // namespace Table
