// 100,000 packed rows over all tables, against a bare Lua state that runs the same scripts and keeps what they return.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>

#include <lua5.3/lua.hpp>
#include <malloc.h>

#include "bench/support/figures.h"
#include "boot/data/table_loader.h"
#include "engine/io/data_folders.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/object/error.h"
#include "engine/object/format.h"
#include "tables/card.h"
#include "tables/lua_conf_data.h"
#include "tables/rows/cards.h"
#include "tables/string_local.h"
#include "tables/zr_table.h"

namespace {

using LuaState = std::unique_ptr<lua_State, decltype(&lua_close)>;

// The state gets no standard libraries, so a script here can only build and return its data; one
// that called a library function would fail in lua_pcall and end the program with an error.
LuaState RunInLuaAlone() {
    LuaState L(luaL_newstate(), &lua_close);
    // One packed script for each authored table; the packer's record of string ids lies beside them and is no table.
    for (const std::string& path : engine::Folder::Files(TABLES_FOLDER "/authored", "*.lua")) {
        // The authored folder only supplies the list of names. What runs is the packed script of
        // the same file name, which is also what the error below reports when it is absent.
        const std::string name = "LuaScripts/DataTable/" + std::string(engine::Path::Name(path));
        const std::optional<engine::Bytes> script = ZR::Framework::TableLoader::FromFile(name);
        if (!script) throw engine::Error(engine::Format("the table {0} has no packed script {1}", path, name));
        const std::string_view text = engine::AsText(*script);
        // Both calls return 0 on success, and the second runs only if the first succeeded. On
        // failure either one leaves its message on top of the stack, where lua_tostring reads it.
        if (luaL_loadbuffer(L.get(), text.data(), text.size(), "table") || lua_pcall(L.get(), 0, 1, 0)) {
            throw engine::Error(name + ": " + lua_tostring(L.get(), -1));
        }
        // Anchoring the returned table in the registry keeps the collector from freeing it, and
        // pops it from the stack. The reference number can be dropped because closing the state
        // releases everything.
        luaL_ref(L.get(), LUA_REGISTRYINDEX);
    }
    return L;
}

void Load() {
    Table::LuaConfData::LoadLuaConfTables();
    ZRTable::Instance()->Init();
    Table::LuaConfData::ClearLuaConfTableRefs();
}

double BytesInUse() {
    // Large blocks that malloc maps directly are counted only in hblkhd, so both fields are needed
    // for the total.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void CompareMemory() {
    const double atStart = BytesInUse();
    const LuaState L = RunInLuaAlone();
    // Garbage left by compiling the scripts would make Lua look larger and flatter our ratio, so
    // it is collected before the reading.
    lua_gc(L.get(), LUA_GCCOLLECT, 0);
    const double withLua = BytesInUse();
    // This has to be the first load, or its memory would already be in withLua. L stays open until
    // the last reading for the same reason. With readings of 10, 50 and 80 MB the figure is 30 /
    // 40 = 0.75. The rows loaded here are also the ones CompareLookups reads.
    Load();
    bench::Report("tables: memory kept / Lua's", (BytesInUse() - withLua) / (withLua - atStart), 1);
}

void CompareLookups() {
    const auto card = ZRTable::Instance()->card();
    std::vector<int32_t> ids;
    std::unordered_map<int32_t, int32_t> byNumber;
    for (const auto& row : *card->Cards) {
        ids.push_back(row->ID());
        byNumber[row->ID()] = row->Cost();
    }
    constexpr int kColumns = 1900;
    const std::string column = "Cards.Cost";
    std::unordered_map<std::string, int32_t> byText{{column, 1}};
    for (int i = 0; i < kColumns; ++i) byText["Table.Column" + std::to_string(i)] = i;

    const auto lookUp = [&] {
        for (int32_t id : ids) benchmark::DoNotOptimize(card->GetCardsByID(id)->Cost());
    };
    bench::CompareTimes("tables: a row by key and a number column / two unordered_map finds", 1.5, lookUp, [&] {
        // Adding the two values makes the result depend on both finds, so neither can be optimized
        // away.
        for (int32_t id : ids) benchmark::DoNotOptimize(byNumber.find(id)->second + byText.find(column)->second);
    });
    bench::Report("tables: allocations in those lookups", bench::CountAllocations(lookUp), 0);
}

}  // namespace

int main() {
    engine::DataFolders::SetApplication(TABLES_FOLDER);
    try {
        QVClient::LuaInterface::StringLocal::Init();
        CompareMemory();
        CompareLookups();
        // The returned state is discarded by the wrapper, so closing it is part of Lua's time.
        bench::CompareTimes("tables: load 100,000 rows / Lua running their scripts", 1.5, Load, RunInLuaAlone);
    } catch (const std::exception& error) {
        std::printf("tables: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return bench::Finish();
}
