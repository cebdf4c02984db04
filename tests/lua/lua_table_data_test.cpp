/*
 * Binds Lua tables to names with lua_safe_bind and reads and writes their numbered slots from C++
 * through LuaTableData views. The fixture registers the binding function on its own VM, and ViewOf
 * turns a table expression into a view. The cases cover slot types, the length search, lifetime
 * across garbage collection and VM closing, lookup by address and by name, and a component that
 * prints a table.
 */
#include "lua/lua_table_data.h"

#include <optional>

#include "lua/lua_table_data_test.h"
#include "support/game/script_fixture.h"

namespace QVClient {
namespace {

class LuaTableDataViewTest : public testing_support::ScriptFixture {
protected:
    LuaTableDataViewTest() { LuaTableDataMgr::Register(*vm); }

    // The text is pasted into a Lua call, so it may be a global's name or a table constructor.
    // Each call rebinds the one name "view", so an earlier table is then kept only by the Ref that
    // its caller holds.
    Ref<LuaTableData> ViewOf(std::string_view table) {
        vm->Run(Format("lua_safe_bind({0}, 'view')", table));
        return LuaTableDataMgr::GetLuaTable("view");
    }

    Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
};

TEST_F(LuaTableDataViewTest, ReadsAndWritesTheSlotsOfTheRealVm) {
    // The table starts with eight slots. Slot 1 reads as 7 because (1 << 32) + 7 loses its upper
    // 32 bits, and the 99 characters make slot 6 a long string, which Lua stores differently from
    // a short one such as 'fen'.
    vm->Run("t = {(1 << 32) + 7, 2.5, 'fen', {9}, true, string.rep('x', 99), nil, 0}");
    Ref<LuaTableData> view = ViewOf("t");
    EXPECT_EQ(Format("{0} {1} {2} {3}", (*view)[1], (*view)[2], (*view)[3], view->GetTable(4)->GetInt(1)),
              "7 2.5 fen 9");
    // Slots 5 and 6 hold values of unsupported types and log one error each, while the empty slot
    // 7 and the keys 0 and 9 outside the table are nil without a word.
    for (int32_t key : {0, 5, 6, 7, 9}) EXPECT_TRUE(view->GetValue(key).IsNil());
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"not surport type 1", "not surport type 84"}));

    // A write may fill an empty slot (7) or change a slot's type (3), but key 9 lies past the
    // eight slots and is dropped.
    view->SetInt(7, -3);
    view->SetDouble(3, 0.5);
    view->SetInt(9, 1);
    EXPECT_TRUE(
        vm->Run("return math.type(t[7]) == 'integer' and t[7] == -3 and t[3] == 0.5 and not t[9]")[0].As<bool>());
    // The table outgrows its eight slots, so Lua moves them; the old view must still find slot
    // 100.
    vm->Run("for i = 9, 100 do t[i] = i end");
    EXPECT_EQ(view->GetInt(100), 100);
}

TEST_F(LuaTableDataViewTest, LengthSearchAlwaysEnds) {
    Ref<LuaTableData> view = ViewOf("{10, 20, 30, nil}");
    EXPECT_EQ(view->Length(), 3);
    // Filling slot 4 leaves the answer at 3, although WrittenSearch's steps over four filled slots
    // would end at 4.
    view->SetInt(4, 40);
    EXPECT_EQ(view->Length(), 3);
    EXPECT_EQ(ViewOf("{nil, nil}")->Length(), 0);

    view = ViewOf("{10, 20, 30}");
    int32_t length = -1;
    // From 10 to 3 the written search probes 6, 8, 9 and then 9 again without end, because slot 9
    // is nil and never equals low. GetLen must answer 0 instead.
    view->GetLen(length, 10, 3);
    EXPECT_EQ(length, 0);
    for (int32_t low : {INT32_MIN, -7, -1, 2, 10, INT32_MAX}) {
        for (int32_t high : {INT32_MIN, -3, 1, 3, INT32_MAX}) view->GetLen(length, low, high);
    }
}

// The search exactly as it is written, for as long as it takes to end.
std::optional<int32_t> WrittenSearch(const LuaTableData& view, int32_t size, int32_t startIndex, int32_t endIndex) {
    // A bound of 0 means its default: the table's size for the end and slot 1 for the start.
    int32_t high = endIndex == 0 ? size : endIndex;
    if (high == 0) return 0;
    int32_t low = startIndex == 0 ? 1 : startIndex;
    // A search that halves so small a range settles within a few rounds, so one still running
    // after 1000 is repeating itself.
    for (int round = 0; round < 1000; ++round) {
        const auto probe = static_cast<int32_t>((int64_t{low} + high) / 2);
        if (view.IsNil(probe)) {
            if (probe == low) return low - 1;
            high = probe;
        } else {
            low = probe + 1;
            // A filled slot followed by nil ends the search, and need not be the last filled one:
            // {1, nil, 3, nil, nil, 6, 7, nil} is probed at 4, 2 and 1 and gives 1.
            if (probe == high || view.IsNil(low)) return probe;
        }
    }
    return std::nullopt;
}

TEST_F(LuaTableDataViewTest, LengthSearchKeepsEveryResultThatItFindsAsWritten) {
    for (const char* table : {"{1, 2, 3}", "{1, nil, 3, nil, nil, 6, 7, nil}", "{nil, 2, 3, 4}",
                              "{1, 2, 3, 4, 5, 6, 7}", "{1, nil, nil, nil, nil, nil, nil, nil, 9}"}) {
        const Ref<LuaTableData> view = ViewOf(table);
        int32_t size = 0;
        while (view->IsVaild(size + 1)) ++size;
        // Bounds from -3 to 11 include the default 0, reversed pairs and slots outside the tables.
        for (int32_t low = -3; low <= 11; ++low) {
            for (int32_t high = -3; high <= 11; ++high) {
                int32_t length = -1;
                view->GetLen(length, low, high);
                EXPECT_EQ(length, WrittenSearch(*view, size, low, high).value_or(0))
                    << table << " from " << low << " to " << high;
            }
        }
    }
}

TEST_F(LuaTableDataViewTest, KeepsItsTableAndOutlivesItsVm) {
    Ref<LuaTableData> nested = ViewOf("{{5}}")->GetTable(1);
    // Rebinding the name drops the outer table, so only the nested view still keeps {5} from the
    // collector.
    ViewOf("{}");
    vm->Tick();
    vm->CollectGarbage();
    EXPECT_EQ(nested->GetInt(1), 5);
    EXPECT_THROW(ViewOf("3"), binding::LuaError);

    vm->Close();
    // Once the VM is closed, a write through a surviving view does nothing and its slots are no
    // longer valid.
    nested->SetInt(1, 6);
    EXPECT_FALSE(nested->IsVaild(1));
    EXPECT_EQ(LuaTableDataMgr::GetValue("unbound", 1).As<int32_t>(), 0);
}

TEST_F(LuaTableDataViewTest, AddressServesOnlyIfItIsAReachableTables) {
    BootSample();
    // The table {8} is reachable only from the running coroutine's stack and must still be found.
    // An address 8 bytes off, a function's address and 0 all read as 0.
    EXPECT_EQ(Lua<std::string>(R"(
        local function addressOf(value) return tonumber(tostring(value):match("0x%x+")) end
        local function first(address) return QVClient.LuaTableData(address):GetInt(1) end
        local inCoroutine = coroutine.wrap(function()
            local own = {8}
            return (first(addressOf(own)))
        end)
        local live = {7}
        return table.concat({first(addressOf(live)), inCoroutine(), first(addressOf(live) + 8), first(addressOf(first)),
                             first(0)}, " "))"),
              "7 8 0 0 0");
}

TEST_F(LuaTableDataViewTest, NamesKeepTheLatestBindingAndUnboundNamesReadAsNothing) {
    vm->Run("lua_safe_bind({1, nil}, 'twice'); lua_safe_bind({2.5}, 'twice', 'ignored')");
    EXPECT_EQ(LuaTableDataMgr::GetDouble("twice", 1), 2.5);
    LuaTableDataMgr::SetInt("twice", 1, 4);
    EXPECT_EQ(LuaTableDataMgr::GetValue("twice", 1).As<int32_t>(), 4);
    EXPECT_FALSE(LuaTableDataMgr::IsNil("twice", 1));
    EXPECT_TRUE(LuaTableDataMgr::IsNil("twice", 2));

    EXPECT_FALSE(LuaTableDataMgr::GetLuaTable("unbound"));
    EXPECT_TRUE(LuaTableDataMgr::IsNil("unbound", 1));
    EXPECT_EQ(LuaTableDataMgr::GetInt("unbound", 1), 0);
    // IsNil reports the missing value, while GetValue still hands out an integer zero.
    EXPECT_EQ(LuaTableDataMgr::GetValue("unbound", 1).Type(), binding::LuaType::Integer);
    LuaTableDataMgr::SetDouble("unbound", 1, 1);

    // Lookups through a caller's own map do not fall back to the global names, so "twice" reads as
    // 0 there.
    const auto own = Make<LuaTableDataMgr::Views>();
    (*own)["mine"] = LuaTableDataMgr::GetLuaTable("twice");
    EXPECT_EQ(LuaTableDataMgr::GetInt(own, "mine", 1), 4);
    EXPECT_EQ(LuaTableDataMgr::GetInt(own, "twice", 1), 0);

    try {
        vm->Run("lua_safe_bind(7, 'number')");
        ADD_FAILURE();
    } catch (const binding::LuaError& error) {
        EXPECT_NE(std::string_view(error.what()).find("lua_safe_bind error number"), std::string_view::npos);
    }
    EXPECT_FALSE(LuaTableDataMgr::GetLuaTable("number"));
}

TEST_F(LuaTableDataViewTest, TestComponentRunsItsScriptAndPrints) {
    Ref<LuaTableDataTest> probe = engine::MakeComponent<LuaTableDataTest>();
    probe->script = R"(function awake() lua_safe_bind({4, "fen"}, "one") end
                       function start() self:PrintTable() end
                       function ondestroy() print("farewell") end)";
    // The binding made in awake must exist before start prints it, and ondestroy runs only on
    // DestroyNow.
    SceneObject::Create()->Attach(probe);
    Step();
    probe->DestroyNow();
    for (const char* line : {"length 2", "[2] fen", "farewell"}) EXPECT_EQ(TimesLogged(line), 1) << line;
}

}  // namespace
}  // namespace QVClient
