// The accessors of `LuaConfData`.

#include <cmath>
#include <limits>

#include "core/log/qv_log.h"
#include "tables/lua_conf_data.h"
#include "tables/string_local.h"

namespace Table {
namespace {

using QVClient::QVLog;
using Line = LuaConfData::Line;

/// What an accessor logs. A slot that is out of range is shown as it was given; the last two count from 0.
struct Complaints {
    // Belongs to a null line, so it can name the caller but no slot.
    std::string_view nullLine;
    std::string_view outOfRange;
    std::string_view invalidType;
    std::string_view nullList;
};

// The placeholders stand for the caller, the slot and the type code, in that order. `nullList` is
// left empty in the sets without a fourth text, because their accessors do not go through
// `NestedList`.
constexpr Complaints kInt64{
    "{0} Array_GetInt64 null pointer.",
    "{0} Array_GetInt64 key {1} out of range. ",
    "{0} Array_GetInt64 key {1} invalid type {2}. ",
};
constexpr Complaints kDouble{
    "{0} Array_GetDouble null pointer.",
    "{0} Array_GetDouble key {1} out of range. ",
    "{0} Array_GetDouble key {1} invalid type {2}. ",
};
constexpr Complaints kBoolean{
    "{0} Array_GetBoolean null pointer.",
    "{0} Array_GetBoolean key {1} out of range. ",
    "{0} Array_GetBoolean key {1} invalid type {2}. ",
};
constexpr Complaints kTable{
    "{0} Array_GetTable null pointer.",
    "{0} Array_GetTable key {1} out of range. ",
    "{0} Array_GetTable key {1} invalid type {2}. ",
};
constexpr Complaints kIntList{
    "{0} Array_GetIntList null pointer.",
    "{0} Array_GetIntList key {1} out of range. ",
    "{0} Array_GetIntList key {1} invalid type {2}. ",
    "{0} Array_GetIntList key {1} null pointer. ",
};
constexpr Complaints kFloatList{
    "{0} Array_GetFloatList null pointer.",
    "{0} Array_GetFloatList key {1} out of range. ",
    "{0} Array_GetFloatList key {1} invalid type {2}. ",
    "{0} Array_GetFloatList key {1} null pointer. ",
};
constexpr Complaints kStringList{
    "{0} Array_GetStringList null pointer.",
    "{0} Array_GetStringList key {1} out of range. ",
    "{0} Array_GetStringList key {1} invalid type {2}. ",
    "{0} Array_GetStringList key {1} null pointer. ",
};
constexpr Complaints kEnumList{
    "{0} Array_GetEnumList null pointer.",
    "{0} Array_GetEnumList key {1} out of range. ",
    "{0} Array_GetEnumList key {1} invalid type {2}. ",
    "{0} Array_GetEnumList key {1} null pointer. ",
};

// A numeric column may hold either code, so the accessors accept both and convert to the type that
// was asked for.
constexpr std::initializer_list<uint8_t> kNumeric = {LuaConfData::VALUETYPE_INTEGER, LuaConfData::VALUETYPE_NUMBER};

// Each format gets all three arguments and uses those it names, so one function serves every kind
// of complaint.
[[gnu::cold]] void Complain(std::string_view format, std::string_view caller, int32_t slot = 0, int32_t type = 0) {
    QVLog::Error(format, caller.empty() ? "unknown" : caller, slot, type);
}

/// The slot's type if it is an accepted one. Otherwise nil, and the reason is logged.
[[gnu::always_inline]] inline uint8_t AcceptedType(Line t, int32_t slot, std::initializer_list<uint8_t> accepted,
                                                   const Complaints& complaints, std::string_view caller) {
    // The order matters: `sizearray` can be read only once the line is known to exist, and the
    // type only once the slot is known to lie inside the array.
    if (!t) {
        Complain(complaints.nullLine, caller);
    } else if (slot < 1 || slot > t->sizearray) {
        Complain(complaints.outOfRange, caller, slot);
    } else {
        // Slots count from 1 and the native arrays from 0, so slot 3 is read at index 2.
        const uint8_t type = LuaConfData::GetArrayValueType(t->arraytype, slot - 1);
        if (engine::Contains(accepted, type)) return type;
        Complain(complaints.invalidType, caller, slot - 1, type);
    }
    // Callers test the result with `!`, which relies on the nil code being 0. A column that holds
    // nil ends here too, after its type was logged.
    return LuaConfData::VALUETYPE_NIL;
}

// Null for either of two failures, told apart only in the log: the slot is not a table, or it is
// marked as one but holds a null pointer.
Line NestedList(Line t, int32_t slot, const Complaints& complaints, std::string_view caller) {
    if (!AcceptedType(t, slot, {LuaConfData::VALUETYPE_TABLE}, complaints, caller)) return nullptr;
    const Line nested = LuaConfData::GetArrayValueTable(t->array, slot - 1);
    if (!nested) Complain(complaints.nullList, caller, slot - 1);
    return nested;
}

// Gives one item for each slot, so item 0 is always slot 1. A table without slots gives an empty
// list, not null.
template <class Read>
auto ListOfSlots(const LuaConfTable& t, const Read& read) {
    // `read(1)` only supplies the item type here. It is not run, so a table without slots is no
    // problem.
    auto list = MakeList<decltype(read(1))>();
    list->reserve(t.sizearray);
    // A slot that cannot be read still adds the default of `read`. As integers, the slots 5, nil,
    // 7 become 5, 0, 7, and later items keep their places.
    for (int32_t slot = 1; slot <= t.sizearray; ++slot) list->push_back(read(slot));
    return list;
}

// Without an array the result is a zeroed item: type code 0, or a union that reads as 0, false or
// null.
template <class Item>
inline Item ItemAt(const Item* base, int32_t index, std::string_view ifNull) {
    // Only the base is checked. The index must already be known to lie inside the array, as
    // `AcceptedType` makes sure for the accessors.
    if (base) return base[index];
    QVLog::Error(ifNull);
    return {};
}

// Drops the fraction, so 2.9 gives 2 and -2.9 gives -2. Converting NaN or a number outside the
// range of int64 is undefined in C++, so those cases are settled before the cast.
int64_t Truncated(double number) {
    using Limits = std::numeric_limits<int64_t>;
    if (std::isnan(number)) return 0;
    // As a double the largest int64 rounds up to 2^63, which no longer fits. The comparison must
    // therefore include equality.
    if (number >= static_cast<double>(Limits::max())) return Limits::max();
    if (number <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<int64_t>(number);
}

}  // namespace

// The overloads that take a column's name turn it into a slot and pass the name on as the caller,
// so that a complaint tells which column was asked for. The slot is not checked here but in the
// overload that takes a number.
int64_t LuaConfData::Array_GetInt64(Line t, std::string_view key, int32_t defaultValue) {
    return Array_GetInt64(t, GetTableKeyID(key), defaultValue, key);
}

int32_t LuaConfData::Array_GetInt32(Line t, std::string_view key, int32_t defaultValue) {
    return Array_GetInt32(t, GetTableKeyID(key), defaultValue, key);
}

double LuaConfData::Array_GetDouble(Line t, std::string_view key, double defaultValue) {
    return Array_GetDouble(t, GetTableKeyID(key), defaultValue, key);
}

float LuaConfData::Array_GetFloat(Line t, std::string_view key, float defaultValue) {
    return Array_GetFloat(t, GetTableKeyID(key), defaultValue, key);
}

bool LuaConfData::Array_GetBoolean(Line t, std::string_view key, bool defaultValue) {
    return Array_GetBoolean(t, GetTableKeyID(key), defaultValue, key);
}

std::string LuaConfData::Array_GetString(Line t, std::string_view key, std::string_view defaultValue) {
    return Array_GetString(t, GetTableKeyID(key), defaultValue, key);
}

Line LuaConfData::Array_GetTable(Line t, std::string_view key) {
    return Array_GetTable(t, GetTableKeyID(key), key);
}

Ref<List<int32_t>> LuaConfData::Array_GetIntList(Line t, std::string_view key) {
    return Array_GetIntList(t, GetTableKeyID(key), key);
}

Ref<List<float>> LuaConfData::Array_GetFloatList(Line t, std::string_view key) {
    return Array_GetFloatList(t, GetTableKeyID(key), key);
}

Ref<List<std::string>> LuaConfData::Array_GetStringList(Line t, std::string_view key) {
    return Array_GetStringList(t, GetTableKeyID(key), key);
}

// The default stands only for a slot that could not be read. A stored 0 gives 0, and so does a
// stored NaN.
int64_t LuaConfData::Array_GetInt64(Line t, int32_t key, int32_t defaultValue, Caller caller) {
    switch (AcceptedType(t, key, kNumeric, kInt64, caller)) {
        case VALUETYPE_INTEGER: return GetArrayValueLong(t->array, key - 1);
        case VALUETYPE_NUMBER: return Truncated(GetArrayValueDouble(t->array, key - 1));
        default: return defaultValue;
    }
}

// Keeps the low 32 bits of the wider read, so 4294967301 gives 5. Complaints name
// `Array_GetInt64`, because the check happens there.
int32_t LuaConfData::Array_GetInt32(Line t, int32_t key, int32_t defaultValue, Caller caller) {
    return static_cast<int32_t>(Array_GetInt64(t, key, defaultValue, caller));
}

double LuaConfData::Array_GetDouble(Line t, int32_t key, double defaultValue, Caller caller) {
    switch (AcceptedType(t, key, kNumeric, kDouble, caller)) {
        // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        case VALUETYPE_INTEGER: return static_cast<double>(GetArrayValueLong(t->array, key - 1));
        case VALUETYPE_NUMBER: return GetArrayValueDouble(t->array, key - 1);
        default: return defaultValue;
    }
}

// Shares the checks of `Array_GetDouble`, whose name its complaints carry. A float default comes
// back unchanged from the trip through double.
float LuaConfData::Array_GetFloat(Line t, int32_t key, float defaultValue, Caller caller) {
    return static_cast<float>(Array_GetDouble(t, key, defaultValue, caller));
}

// Only the boolean type is accepted. An integer 1 is not taken as true: it is logged and gives the
// default.
bool LuaConfData::Array_GetBoolean(Line t, int32_t key, bool defaultValue, Caller caller) {
    if (!AcceptedType(t, key, {VALUETYPE_BOOLEAN}, kBoolean, caller)) return defaultValue;
    return GetArrayValueBoolean(t->array, key - 1);
}

// A text column holds a string id, so this is an integer read followed by a lookup in the current
// language.
std::string LuaConfData::Array_GetString(Line t, int32_t key, std::string_view defaultValue, Caller caller) {
    const int32_t id = Array_GetInt32(t, key, 0, caller);
    // Id 0 means no text, whether it was stored or stands for a failed read, and gives the
    // default. Any other id that is unknown gives the empty text instead.
    return id == 0 ? std::string(defaultValue) : QVClient::LuaInterface::StringLocal::GetString(id);
}

Line LuaConfData::Array_GetTable(Line t, int32_t key, Caller caller) {
    return AcceptedType(t, key, {VALUETYPE_TABLE}, kTable, caller) ? GetArrayValueTable(t->array, key - 1) : nullptr;
}

// Null means that the list itself could not be read. A bad item inside a readable list does not
// fail it, but becomes 0.
Ref<List<int32_t>> LuaConfData::Array_GetIntList(Line t, int32_t key, Caller caller) {
    const Line nested = NestedList(t, key, kIntList, caller);
    return nested ? ArrayToIntList(*nested) : nullptr;
}

Ref<List<float>> LuaConfData::Array_GetFloatList(Line t, int32_t key, Caller caller) {
    const Line nested = NestedList(t, key, kFloatList, caller);
    return nested ? ArrayToFloatList(*nested) : nullptr;
}

// The list holds copies of the texts as they are at this moment. Loading another language later
// does not change it.
Ref<List<std::string>> LuaConfData::Array_GetStringList(Line t, int32_t key, Caller caller) {
    const Line nested = NestedList(t, key, kStringList, caller);
    return nested ? ArrayToStringList(*nested) : nullptr;
}

// Stops at the nested line and leaves its items unread, with the same checks and complaints as the
// other lists.
Line LuaConfData::NestedEnumList(Line t, int32_t key, Caller caller) {
    return NestedList(t, key, kEnumList, caller);
}

// The line exists and each slot is in range, so of the complaints of `AcceptedType` only the one
// about the type can arise here.
Ref<List<int32_t>> LuaConfData::ArrayToIntList(const LuaConfTable& t) {
    return ListOfSlots(t, [&](int32_t slot) { return Array_GetInt32(&t, slot, 0); });
}

Ref<List<float>> LuaConfData::ArrayToFloatList(const LuaConfTable& t) {
    return ListOfSlots(t, [&](int32_t slot) { return Array_GetFloat(&t, slot, 0); });
}

// An item with id 0 or of a wrong type becomes the empty text.
Ref<List<std::string>> LuaConfData::ArrayToStringList(const LuaConfTable& t) {
    return ListOfSlots(t, [&](int32_t slot) { return Array_GetString(&t, slot, ""); });
}

uint8_t LuaConfData::GetArrayValueType(const uint8_t* base, int32_t index) {
    return ItemAt(base, index, "GetArrayValueType null ptr.");
}

// The raw readers do not look at the type code, so the caller must have checked it. The integer 1
// read as a double would be about 4.9e-324.
double LuaConfData::GetArrayValueDouble(const LuaConfValue* base, int32_t index) {
    return ItemAt(base, index, "GetArrayValueDouble null ptr.").n;
}

int64_t LuaConfData::GetArrayValueLong(const LuaConfValue* base, int32_t index) {
    return ItemAt(base, index, "GetArrayValueLong null ptr.").i;
}

// Any value but 0 counts as true.
bool LuaConfData::GetArrayValueBoolean(const LuaConfValue* base, int32_t index) {
    return ItemAt(base, index, "GetArrayValueBoolean null ptr.").boolean != 0;
}

// Null for a missing array and for a stored null pointer alike; only the first is logged here.
Line LuaConfData::GetArrayValueTable(const LuaConfValue* base, int32_t index) {
    return ItemAt(base, index, "GetArrayValueTable null ptr.").tbl;
}

// This id is for the module's own pool. It must not be passed to `StringLocal`, whose ids are
// stored as integers.
int32_t LuaConfData::GetArrayValueStrID(const LuaConfValue* base, int32_t index) {
    return ItemAt(base, index, "GetArrayValueStrID null ptr.").strid;
}

const void* LuaConfData::GetArrayValueLightuserdata(const LuaConfValue* base, int32_t index) {
    return ItemAt(base, index, "GetArrayValueLightuserdata null ptr.").lightuserdata;
}

}  // namespace Table
