// Loads the game's data into native tables, and reads their columns in place.
//
//   LuaConfData::LoadLuaConfTables();
//   int32_t cost = LuaConfData::Array_GetInt32(line, "Cards.Cost", 0);
//
// The game reads through the row classes, which call the accessors here. No accessor throws: a null line, an unknown
// column or a cell of the wrong type is logged and gives the default, or no list. Whatever takes or gives an address is
// out of the scripts' reach; they read native tables through "conf.core", which checks what it is given.

#pragma once

#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "tables/lua_conf_table.h"

namespace Table {

class LuaConfData {
public:
    LuaConfData() = delete;

    static constexpr uint8_t VALUETYPE_NIL = 0;
    static constexpr uint8_t VALUETYPE_NUMBER = 1;
    static constexpr uint8_t VALUETYPE_STRING = 2;
    static constexpr uint8_t VALUETYPE_BOOLEAN = 3;
    static constexpr uint8_t VALUETYPE_TABLE = 4;
    static constexpr uint8_t VALUETYPE_LIGHTUSERDATA = 5;
    static constexpr uint8_t VALUETYPE_INTEGER = 6;

    /// Never freed, so it may be kept. It may be null.
    using Line = const LuaConfTable*;

    /// Runs "DataTable/LuaConfEntry" in a Lua state of its own, and takes over the column keys, roots and lines that it
    /// leaves. An error of the scripts is thrown; anything wrong with what they left is logged and gives false.
    static bool LoadLuaConfTables();
    /// Loads unless there are roots.
    static void CheckLoadLuaConfTables();
    /// Forgets the roots and the lists of lines. Rows go on working.
    static void ClearLuaConfTableRefs();
    /// Forgets `DataTables` as well.
    static void DeleteLuaConfTables();

    /// The root of that name, or null. A script is given it as a light userdata, for `conf.open`.
    NO_SCRIPT static const LuaConfTable* GetLuaConfTablePtr(std::string_view name);
    /// The root whose address a script handed back, or null if the address is no loaded root's: what scripts give the
    /// native side is checked before it is read.
    NO_SCRIPT static const LuaConfTable* FindRoot(const void* handle);
    /// The root named "DataTables", which outlasts `ClearLuaConfTableRefs`.
    NO_SCRIPT static const LuaConfTable* DataTables();
    NO_SCRIPT static bool GetDataTableLines(std::string_view dataTableName, Ref<List<Line>>& lines);
    /// The slot of a column such as "Cards.Cost", counted from 1; 0, and an error line, for an unknown one.
    static int32_t GetTableKeyID(std::string_view key);

    // A column by its key. Numbers convert into one another, cut toward zero, and an int32 is the low half of an int64;
    // a boolean converts to nothing. A text is held as its string id, where 0 gives the default. Each list is a new
    // one.
    NO_SCRIPT static int64_t Array_GetInt64(Line t, std::string_view key, int32_t defaultValue);
    NO_SCRIPT static int32_t Array_GetInt32(Line t, std::string_view key, int32_t defaultValue);
    NO_SCRIPT static double Array_GetDouble(Line t, std::string_view key, double defaultValue);
    NO_SCRIPT static float Array_GetFloat(Line t, std::string_view key, float defaultValue);
    NO_SCRIPT static bool Array_GetBoolean(Line t, std::string_view key, bool defaultValue);
    NO_SCRIPT static std::string Array_GetString(Line t, std::string_view key, std::string_view defaultValue);
    NO_SCRIPT static Line Array_GetTable(Line t, std::string_view key);
    NO_SCRIPT static Ref<List<int32_t>> Array_GetIntList(Line t, std::string_view key);
    NO_SCRIPT static Ref<List<float>> Array_GetFloatList(Line t, std::string_view key);
    NO_SCRIPT static Ref<List<std::string>> Array_GetStringList(Line t, std::string_view key);
    template <class TValue>
    NO_SCRIPT static Ref<List<TValue>> Array_GetEnumList(Line t, std::string_view key) {
        return Array_GetEnumList<TValue>(t, GetTableKeyID(key), key);
    }

    // The same by slot. Error lines begin with `caller`, or with "unknown" if that is empty.
    using Caller = std::string_view;
    NO_SCRIPT static int64_t Array_GetInt64(Line t, int32_t key, int32_t defaultValue, Caller caller = {});
    NO_SCRIPT static int32_t Array_GetInt32(Line t, int32_t key, int32_t defaultValue, Caller caller = {});
    NO_SCRIPT static double Array_GetDouble(Line t, int32_t key, double defaultValue, Caller caller = {});
    NO_SCRIPT static float Array_GetFloat(Line t, int32_t key, float defaultValue, Caller caller = {});
    NO_SCRIPT static bool Array_GetBoolean(Line t, int32_t key, bool defaultValue, Caller caller = {});
    NO_SCRIPT static std::string Array_GetString(Line t, int32_t key, std::string_view defaultValue,
                                                 Caller caller = {});
    NO_SCRIPT static Line Array_GetTable(Line t, int32_t key, Caller caller = {});
    NO_SCRIPT static Ref<List<int32_t>> Array_GetIntList(Line t, int32_t key, Caller caller = {});
    NO_SCRIPT static Ref<List<float>> Array_GetFloatList(Line t, int32_t key, Caller caller = {});
    NO_SCRIPT static Ref<List<std::string>> Array_GetStringList(Line t, int32_t key, Caller caller = {});
    template <class TValue>
    NO_SCRIPT static Ref<List<TValue>> Array_GetEnumList(Line t, int32_t key, Caller caller = {}) {
        const Line nested = NestedEnumList(t, key, caller);
        return nested ? ArrayToEnumList<TValue>(*nested) : nullptr;
    }

    // Every slot of a table. One that cannot be read is logged and gives 0 or the empty text.
    NO_SCRIPT static Ref<List<int32_t>> ArrayToIntList(const LuaConfTable& t);
    NO_SCRIPT static Ref<List<float>> ArrayToFloatList(const LuaConfTable& t);
    NO_SCRIPT static Ref<List<std::string>> ArrayToStringList(const LuaConfTable& t);
    template <class TValue>
    NO_SCRIPT static Ref<List<TValue>> ArrayToEnumList(const LuaConfTable& t) {
        Ref<List<TValue>> list = MakeList<TValue>();
        for (int32_t slot = 1; slot <= t.sizearray; ++slot) list->push_back(TValue(Array_GetInt32(&t, slot, 0)));
        return list;
    }

    // One item of a table's arrays, counted from 0. A null `base` is logged and gives 0; `index` is not checked.
    NO_SCRIPT static uint8_t GetArrayValueType(const uint8_t* base, int32_t index);
    NO_SCRIPT static double GetArrayValueDouble(const LuaConfValue* base, int32_t index);
    NO_SCRIPT static int64_t GetArrayValueLong(const LuaConfValue* base, int32_t index);
    NO_SCRIPT static bool GetArrayValueBoolean(const LuaConfValue* base, int32_t index);
    NO_SCRIPT static Line GetArrayValueTable(const LuaConfValue* base, int32_t index);
    NO_SCRIPT static int32_t GetArrayValueStrID(const LuaConfValue* base, int32_t index);
    NO_SCRIPT static const void* GetArrayValueLightuserdata(const LuaConfValue* base, int32_t index);

private:
    static Line NestedEnumList(Line t, int32_t key, Caller caller);
};

}  // namespace Table
