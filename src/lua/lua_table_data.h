// A view of a Lua table's array part that reads and writes its slots straight in the VM's memory.
//
//   lua_safe_bind(positions, "positions")                   -- in a script
//   LuaTableDataMgr::SetDouble("positions", 1, 2.5);        // in the host, with no call into Lua

#pragma once

#include <optional>

#include "binding/lua_value.h"
#include "core/runtime/prelude.h"
#include "engine/object/map.h"

namespace QVClient {

/// Slots count from 1. One outside the array part is invalid: it reads as 0 or none, and cannot be written. A view
/// keeps its table alive, and has only invalid slots once the table's VM has closed.
class LuaTableData : public Object {
public:
    /// Takes a table, or the address of one that the game's scripts can reach. Anything else has only invalid slots.
    explicit LuaTableData(binding::LuaValue intPtr);

    bool IsVaild(int32_t key) const;
    /// Lua's own tag: 0 nil, 3 float, 19 integer, 68 short string, 69 table.
    int32_t GetValueType(int32_t key) const;
    bool IsNil(int32_t key) const;

    // These two take the slot's bits whatever it holds.
    int32_t GetInt(int32_t key) const;
    double GetDouble(int32_t key) const;
    /// None unless the slot holds a short string.
    std::optional<std::string> GetString(int32_t key) const;
    Ref<LuaTableData> GetTable(int32_t key) const;
    /// Whichever of those four fits. Any other kind of value is logged and gives nil.
    binding::LuaValue GetValue(int32_t key) const;
    binding::LuaValue operator[](int32_t key) const;

    void SetInt(int32_t key, int32_t value);
    void SetDouble(int32_t key, double value);

    /// Searched for once, while `isStaticTable` is set.
    int32_t Length();
    /// Finds a slot that is not nil and is followed by one that is. An end of 0 stands for the array's own.
    void GetLen(int32_t& length, int32_t startIndex, int32_t endIndex) const;

    /// A label for debugging, which is a new one at each call.
    std::string getMemory(Ref<Object> o) const;

    bool isStaticTable = true;

private:
    /// Null for an invalid slot.
    std::byte* Slot(int32_t key) const;

    binding::LuaTable table;
    int32_t sizeArray = 0;
    int32_t length = -1;
};

/// Views by name. A name that is not bound reads as 0, and cannot be written.
class LuaTableDataMgr {
public:
    LuaTableDataMgr() = delete;

    using Views = engine::Map<std::string, Ref<LuaTableData>>;

    static Ref<Views> luaTableMap();
    /// Gives the VM's scripts the function `lua_safe_bind(table, name)`.
    NO_SCRIPT static void Register(binding::LuaVm& vm);

    static int32_t GetInt(std::string_view name, int32_t key);
    static void SetInt(std::string_view name, int32_t key, int32_t value);
    static double GetDouble(std::string_view name, int32_t key);
    static void SetDouble(std::string_view name, int32_t key, double value);
    static binding::LuaValue GetValue(std::string_view name, int32_t key);
    static Ref<LuaTableData> GetLuaTable(std::string_view name);
    static bool IsNil(std::string_view name, int32_t key);

    // The same on a map of the caller's.
    static int32_t GetInt(Ref<Views> map, std::string_view name, int32_t key);
    static void SetInt(Ref<Views> map, std::string_view name, int32_t key, int32_t value);
    static double GetDouble(Ref<Views> map, std::string_view name, int32_t key);
    static void SetDouble(Ref<Views> map, std::string_view name, int32_t key, double value);
    static binding::LuaValue GetValue(Ref<Views> map, std::string_view name, int32_t key);
    static Ref<LuaTableData> GetLuaTable(Ref<Views> map, std::string_view name);
};

}  // namespace QVClient
