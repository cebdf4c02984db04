/*
 * Reads numbers and short strings, and writes numbers, by copying bytes at fixed offsets from a
 * table's address. Each access asks Slot, which checks the key against the size that Lua holds now
 * and gives null outside it; ReadAt turns null into zero and WriteNumber into nothing, so callers
 * need no check of their own. Scripts put views into one shared map through `lua_safe_bind`, and
 * the static functions of the host find them there by name.
 */
#include "lua/lua_table_data.h"

#include <cstring>

#include <lua5.3/lua.hpp>

#include "binding/native.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/object/utf.h"
#include "lua/internal/snapshot.h"
#include "lua/qv_lua_manager.h"

namespace QVClient {

using binding::LuaTable, binding::LuaType, binding::LuaValue;

namespace {

// Lua's private layout, which no installed header tells. The tests check it against the real VM.
static_assert(LUA_VERSION_NUM == 503 && sizeof(void*) == 8 && sizeof(lua_Integer) == 8 && sizeof(lua_Number) == 8);
// Offsets in bytes. A table starts with an 8-byte pointer and four single bytes, so its size lies
// at 8 + 4 = 12 and, 4 bytes on, the array pointer at 16.
constexpr size_t kArraySizeInTable = 12, kArrayInTable = 16;
constexpr size_t kSlotSize = 16, kTagInSlot = 8;
constexpr size_t kLengthInString = 11, kCharactersInString = 24;
// A tag is the basic type, plus 16 for a variant and 64 for what the collector owns: integer 3 +
// 16 = 19, short string 4 + 64 = 68.
constexpr int32_t kNilTag = 0, kFloatTag = 3, kIntegerTag = 19, kShortStringTag = 68, kTableTag = 69;

template <class T>
T ReadAt(const void* base, size_t offset = 0) {
    T value{};
    if (base) std::memcpy(&value, static_cast<const std::byte*>(base) + offset, sizeof value);
    return value;
}

// A number needs no word to the collector, unlike an object.
template <class Number>
void WriteNumber(std::byte* slot, Number number, int32_t tag) {
    if (!slot) return;
    std::memcpy(slot, &number, sizeof number);
    // Lua goes by the tag, so it must change with the number; otherwise the new bits would be
    // taken for the old type.
    std::memcpy(slot + kTagInSlot, &tag, sizeof tag);
}

LuaTable TableNamedBy(const LuaValue& value) {
    if (value.Type() == LuaType::Table) return value.As<LuaTable>().Duplicate();
    // An address is only a key for the search among the reachable tables of the game's VM; nothing
    // is read through it before it is found there.
    const void* address =
        value.Type() == LuaType::Integer ? reinterpret_cast<const void*>(value.As<int64_t>()) : value.Address();
    const Ref<binding::LuaVm> vm = QVLuaManager::Ins()->LuaEnv();
    return vm && address ? FindReachableTable(*vm, address) : nullptr;
}

struct Bound {
    Ref<LuaTableDataMgr::Views> views = Make<LuaTableDataMgr::Views>();
    uint64_t lastLabel = 0;
};

engine::Resettable<Bound> bound{engine::ResetStage::Game};

int BindLuaTable(lua_State* L) {
    const char* name = lua_isstring(L, 2) ? lua_tostring(L, 2) : "";
    if (!lua_istable(L, 1)) return luaL_error(L, "lua_safe_bind error %s", name);
    (*bound->views)[name] = Make<LuaTableData>(binding::Read<LuaValue>(L, 1));
    return 0;
}

}  // namespace

// The member order matters: `table` is set before `sizeArray` reads through it. That size is taken
// once, for GetLen, while Slot reads its own.
LuaTableData::LuaTableData(LuaValue intPtr)
    : table(TableNamedBy(intPtr)), sizeArray(ReadAt<int32_t>(table.Address(), kArraySizeInTable)) {}

std::byte* LuaTableData::Slot(int32_t key) const {
    // Read afresh each time: Lua moves the array as the table grows.
    const void* TableRawPtr = table.Address();
    if (key < 1 || static_cast<uint32_t>(key) > ReadAt<uint32_t>(TableRawPtr, kArraySizeInTable)) return nullptr;
    // Key 3 lies 16 * 2 = 32 bytes in.
    return ReadAt<std::byte*>(TableRawPtr, kArrayInTable) + kSlotSize * (key - 1);
}

bool LuaTableData::IsVaild(int32_t key) const {
    return Slot(key) != nullptr;
}

// An invalid slot gives 0, the tag of nil; only IsVaild tells the two apart.
int32_t LuaTableData::GetValueType(int32_t key) const {
    return ReadAt<int32_t>(Slot(key), kTagInSlot);
}

bool LuaTableData::IsNil(int32_t key) const {
    return GetValueType(key) == kNilTag;
}

int32_t LuaTableData::GetInt(int32_t key) const {
    // Keeps the low 32 bits: 4294967297 reads as 1, and a float 2.0 as 0.
    return static_cast<int32_t>(ReadAt<int64_t>(Slot(key)));
}

double LuaTableData::GetDouble(int32_t key) const {
    return ReadAt<double>(Slot(key));
}

std::optional<std::string> LuaTableData::GetString(int32_t key) const {
    if (GetValueType(key) != kShortStringTag) return std::nullopt;
    const auto* text = ReadAt<const char*>(Slot(key));
    return engine::Utf::Repaired({text + kCharactersInString, ReadAt<uint8_t>(text, kLengthInString)});
}

Ref<LuaTableData> LuaTableData::GetTable(int32_t key) const {
    // Goes through the handle rather than the slot's pointer, so the new view holds a reference of
    // its own.
    return GetValueType(key) == kTableTag ? Make<LuaTableData>(table.Get(key)) : nullptr;
}

LuaValue LuaTableData::GetValue(int32_t key) const {
    switch (const int32_t tag = GetValueType(key)) {
        case kNilTag: return {};
        case kFloatTag: return LuaValue(GetDouble(key));
        case kIntegerTag: return LuaValue(GetInt(key));
        case kShortStringTag: return LuaValue(*GetString(key));
        case kTableTag: return LuaValue(GetTable(key));
        default: engine::Log::Error("not surport type {0}", tag); return {};
    }
}

LuaValue LuaTableData::operator[](int32_t key) const {
    return GetValue(key);
}

void LuaTableData::SetInt(int32_t key, int32_t value) {
    WriteNumber(Slot(key), int64_t{value}, kIntegerTag);
}

void LuaTableData::SetDouble(int32_t key, double value) {
    WriteNumber(Slot(key), value, kFloatTag);
}

int32_t LuaTableData::Length() {
    if (length == -1 || !isStaticTable) GetLen(length, 0, 0);
    return length;
}

// A binary search, so with holes it may find any one of several ends. With 8 slots and 1 to 5
// filled, it probes 4, then 6, then 5, and gives 5.
void LuaTableData::GetLen(int32_t& found, int32_t startIndex, int32_t endIndex) const {
    found = 0;
    int32_t low = startIndex == 0 ? 1 : startIndex;
    int32_t high = endIndex == 0 ? sizeArray : endIndex;
    if (high == 0) return;
    // With ends that are negative or the wrong way round, the probe can stop moving.
    for (std::optional<std::pair<int32_t, int32_t>> before; before != std::pair(low, high);) {
        before = {low, high};
        const auto probe = static_cast<int32_t>((int64_t{low} + high) / 2);
        if (IsNil(probe)) {
            // Here `low` is still the start, as it only moves on to filled slots. With the default
            // start, a nil first slot gives 0.
            if (probe == low) {
                found = low - 1;
                return;
            }
            high = probe;
        } else {
            low = probe + 1;
            // Reaching `high` means that the range is filled to its end: 4 for four filled slots.
            if (probe == high || IsNil(low)) {
                found = probe;
                return;
            }
        }
    }
}

std::string LuaTableData::getMemory(Ref<Object>) const {
    return "0x" + ToText(++bound->lastLabel, "X");
}

Ref<LuaTableDataMgr::Views> LuaTableDataMgr::luaTableMap() {
    return bound->views;
}

// The views of all VMs registered here share one map, so a name bound again, in whichever VM,
// replaces the earlier view.
void LuaTableDataMgr::Register(binding::LuaVm& vm) {
    vm.WithState([](lua_State* L) {
        lua_pushcfunction(L, binding::Native<BindLuaTable>);
        lua_setglobal(L, "lua_safe_bind");
    });
}

int32_t LuaTableDataMgr::GetInt(std::string_view name, int32_t key) {
    return GetInt(luaTableMap(), name, key);
}

void LuaTableDataMgr::SetInt(std::string_view name, int32_t key, int32_t value) {
    SetInt(luaTableMap(), name, key, value);
}

double LuaTableDataMgr::GetDouble(std::string_view name, int32_t key) {
    return GetDouble(luaTableMap(), name, key);
}

void LuaTableDataMgr::SetDouble(std::string_view name, int32_t key, double value) {
    SetDouble(luaTableMap(), name, key, value);
}

LuaValue LuaTableDataMgr::GetValue(std::string_view name, int32_t key) {
    return GetValue(luaTableMap(), name, key);
}

Ref<LuaTableData> LuaTableDataMgr::GetLuaTable(std::string_view name) {
    return GetLuaTable(luaTableMap(), name);
}

bool LuaTableDataMgr::IsNil(std::string_view name, int32_t key) {
    const Ref<LuaTableData> view = GetLuaTable(name);
    return !view || view->IsNil(key);
}

int32_t LuaTableDataMgr::GetInt(Ref<Views> map, std::string_view name, int32_t key) {
    const Ref<LuaTableData> view = GetLuaTable(map, name);
    return view ? view->GetInt(key) : 0;
}

void LuaTableDataMgr::SetInt(Ref<Views> map, std::string_view name, int32_t key, int32_t value) {
    if (const Ref<LuaTableData> view = GetLuaTable(map, name)) view->SetInt(key, value);
}

double LuaTableDataMgr::GetDouble(Ref<Views> map, std::string_view name, int32_t key) {
    const Ref<LuaTableData> view = GetLuaTable(map, name);
    return view ? view->GetDouble(key) : 0;
}

void LuaTableDataMgr::SetDouble(Ref<Views> map, std::string_view name, int32_t key, double value) {
    if (const Ref<LuaTableData> view = GetLuaTable(map, name)) view->SetDouble(key, value);
}

LuaValue LuaTableDataMgr::GetValue(Ref<Views> map, std::string_view name, int32_t key) {
    const Ref<LuaTableData> view = GetLuaTable(map, name);
    // An unbound name gives 0, but a bound one gives nil for an invalid slot.
    return view ? view->GetValue(key) : LuaValue(0);
}

Ref<LuaTableData> LuaTableDataMgr::GetLuaTable(Ref<Views> map, std::string_view name) {
    auto found = map->find(name);
    return found == map->end() ? nullptr : found->second;
}

}  // namespace QVClient
