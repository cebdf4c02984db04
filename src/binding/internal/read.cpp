/*
 * Turns Lua values into C++ values of a type known only at run time. ReadValue refuses what does
 * not fit and then picks a reader by kind; the readers of structs, lists, maps and optionals come
 * back to it for their parts. Those readers build into a Temporary or a new container and assign
 * it at the end, so an error halfway leaves the target as it was. The Reading that is passed down
 * decides whether views into Lua's memory are allowed and how forgiving the conversion is.
 */
#include "binding/conversion.h"
#include "binding/internal/access.h"
#include "binding/internal/script_routine.h"
#include "binding/internal/transfer.h"
#include "binding/native.h"

namespace binding {
namespace {

/// A table may contain itself, and so may the struct that it stands for.
class NestingGuard {
public:
    // The depth is raised last: if either check fails, the destructor does not run and the count
    // must not have changed. 48 levels pass and the 49th throws.
    explicit NestingGuard(lua_State* L) {
        if (depth == MaxDepth) throw LuaError("the tables are nested too deeply");
        luaL_checkstack(L, 8, nullptr);
        ++depth;
    }
    ~NestingGuard() { --depth; }

private:
    static constexpr int MaxDepth = 48;
    static inline int depth = 0;
};

// An item is popped as soon as it is read, so a view into it could dangle. Turning Argument into
// Stored makes ReadValue refuse such views, while Answer stays and keeps its leniency for the
// items.
Reading ForItems(Reading reading) {
    return reading == Reading::Argument ? Reading::Stored : reading;
}

/// Reads the value on top of the stack and pops it. An error says where in its table the value was.
void ReadItem(lua_State* L, const Marshal& type, Temporary& item, Reading reading, std::string_view place) {
    // Each level puts its own place in front, so a fault in the second item of a field named a
    // reads "a: item 2: ...". The pop is reached only on success; after an error the item is still
    // on the stack.
    try {
        ReadNew(L, -1, type, item, ForItems(reading));
    } catch (const LuaError& error) {
        throw LuaError(std::string(place) + ": " + error.what());
    }
    lua_pop(L, 1);
}

// The order matters: a boxed enum gives its stored number, then whole numbers are taken, including
// 3.0 and text such as "12". Other numbers are truncated, and what is left is looked up as an
// enumerator's name, with 0 if there is none.
int64_t ReadInteger(lua_State* L, int index, const Marshal& type) {
    if (const Box* box = ToBox(L, index, BoxKind::Enum)) return At<int64_t>(box->data);
    int isWhole = 0;
    const lua_Integer number = lua_tointegerx(L, index, &isWhole);
    if (isWhole) return number;
    if (lua_isnumber(L, index)) return Truncate(lua_tonumber(L, index));
    return RecordOf(type).Type().EnumeratorValue(lua_tostring(L, index)).value_or(0);
}

// The view points into Lua's own string and lasts only while that string is reachable. A number at
// the index is turned into a string in place, so the stack slot itself changes. Anything else
// gives empty text.
std::string_view ReadText(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text ? std::string_view(text, length) : "";
}

std::span<const uint8_t> ReadBytes(lua_State* L, int index) {
    const std::string_view text = ReadText(L, index);
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Each field is looked for by position and then by name. In {5, y = 7} the first field takes 5;
// the second finds nothing at position 2 and takes 7 if it is named y. A field found neither way
// keeps what a newly made value has, not what the target held before.
void ReadFields(lua_State* L, int table, ClassRecord& record, void* value, Reading reading) {
    const NestingGuard guard(L);
    const Temporary made(record.marshal);
    lua_Integer place = 0;
    for (const Binding* field : FieldsOf(record)) {
        if (lua_rawgeti(L, table, ++place) == LUA_TNIL) {
            lua_pop(L, 1);
            if (lua_getfield(L, table, field->field->name) == LUA_TNIL) {
                lua_pop(L, 1);
                continue;
            }
        }
        const auto& type = At<Marshal>(field->field->type);
        Temporary item;
        ReadItem(L, type, item, reading, field->field->name);
        // The field may be declared in a base, so its offset counts from that base and not from
        // the start of the struct.
        Assign(type, static_cast<char*>(record.Upcast(made.Get(), field->fieldOwner)) + field->field->number,
               item.Get());
    }
    Assign(record.marshal, value, made.Get());
}

// A class with a conversion reads every value its own way. Otherwise an existing instance is
// assigned, and only then is a table read field by field, or a function made into a routine.
void ReadStruct(lua_State* L, int index, const Marshal& type, void* value, Reading reading) {
    ClassRecord& record = RecordOf(type);
    if (record.conversion) return record.conversion->FromLua(ValueAccess::Make(L, index), value);
    if (const void* instance = ToInstance(L, index, record)) return Assign(type, value, instance);
    if (!IsRoutine(record)) return ReadFields(L, index, record, value, reading);
    // Cleared first, so anything but a function leaves an empty routine.
    At<engine::Routine>(value) = nullptr;
    if (!lua_isfunction(L, index)) return;
    lua_pushvalue(L, index);
    At<engine::Routine>(value) = MakeScriptRoutine(L, 0);
}

// A fixed list gets its whole count at once; any other grows by one after each item has been read.
// Lua counts from 1, so the item at index 0 comes from position 1. A table such as {1, nil, 3} can
// report a length of 3, and its hole is an error, not a default.
void ReadList(lua_State* L, int table, const ListView& list, Reading reading) {
    const size_t count = lua_rawlen(L, table);
    if (list.IsFixed()) list.Resize(count);
    for (size_t index = 0; index < count; ++index) {
        if (lua_rawgeti(L, table, static_cast<lua_Integer>(index) + 1) == LUA_TNIL) {
            throw LuaError("item " + std::to_string(index + 1) + " is missing");
        }
        Temporary item;
        ReadItem(L, list.ItemType(), item, reading, "item " + std::to_string(index + 1));
        if (!list.IsFixed()) list.Resize(index + 1);
        list.Set(index, item.Get());
    }
}

void ReadMap(lua_State* L, int table, const Marshal& type, void* map, Reading reading) {
    for (lua_pushnil(L); lua_next(L, table);) {
        Temporary item;
        ReadItem(L, *type.element, item, reading, "a value");
        Temporary key;
        // lua_next needs the original key to go on, and reading a number as text would change it
        // in place. A copy is therefore read and popped, which leaves the key on top for the next
        // step.
        lua_pushvalue(L, -1);
        ReadItem(L, *type.key, key, reading, "a key");
        Assign(*type.element, OperationsOf<MapOperations>(type).insert(map, key.Get()), item.Get());
    }
}

// The fit must have been checked before, since a box is assigned without a look at its type here.
void ReadContainer(lua_State* L, int index, const Marshal& type, void* value, Reading reading) {
    if (const Box* box = ToBox(L, index)) return Assign(type, value, box->data);
    const NestingGuard guard(L);
    const Temporary made(type);
    if (type.kind == Kind::List) {
        ReadList(L, index, ListView(type, made.Get()), reading);
    } else {
        ReadMap(L, index, type, made.Get(), reading);
    }
    Assign(type, value, made.Get());
}

// A box that is already shared hands over its owner, so both sides go on using the same container.
// A table is read into a new one, and nil gives a null reference.
AnyRef ReadShared(lua_State* L, int index, const Marshal& type, Reading reading) {
    if (lua_isnoneornil(L, index)) return nullptr;
    if (const Box* box = ToBox(L, index); box && box->type->kind == Kind::Shared) return box->owner;
    AnyRef made = OperationsOf<SharedOperations>(type).make();
    ReadContainer(L, index, *type.element, ItemsOf(*made), reading);
    return made;
}

/// The list that the span views is left on the stack.
std::span<const char> ReadSpan(lua_State* L, int index, const Marshal& listType) {
    auto held = engine::Make<HeldValue>();
    ReadContainer(L, index, listType, held->value.Emplace(listType), Reading::Stored);
    // The span points into this list, so the stack slot is what keeps its memory alive.
    PushHeld(L, held);
    const ListView list(listType, held->value.Get());
    // The size is the number of items, not of bytes, as PushSpan expects too.
    return {static_cast<const char*>(list.Address(0)), list.Count()};
}

void ReadOptional(lua_State* L, int index, const Marshal& type, void* value, Reading reading) {
    const Temporary made(type);
    if (!lua_isnoneornil(L, index)) {
        ReadValue(L, index, *type.element, OperationsOf<OptionalOperations>(type).emplace(made.Get()), reading);
    }
    Assign(type, value, made.Get());
}

// A boxed delegate is assigned only if its type is the same. A Lua function is wrapped in a
// callback that also records whether it came from a script's answer, and an empty handle clears
// the delegate.
void ReadDelegate(lua_State* L, int index, const Marshal& type, void* value, Reading reading) {
    if (const Box* box = ToDelegateBox(L, index); box && SameType(*box->type, type))
        return Assign(type, value, box->data);
    LuaHandle function = HandleAccess::Make(L, index);
    if (!function) {
        At<AnyDelegate>(value) = nullptr;
        return;
    }
    const LuaCallback callback{HandleAccess::Reference(function), function.Address(), reading == Reading::Answer};
    OperationsOf<DelegateOperations>(type).assign(value, callback);
}

AnyRef ReadObject(lua_State* L, int index) {
    const Box* box = ToBox(L, index);
    return box ? box->owner : nullptr;
}

bool IsView(Kind kind) {
    return kind == Kind::StringView || kind == Kind::CString || kind == Kind::ByteView || kind == Kind::Span ||
           kind == Kind::Pointer;
}

// An answer may be any value where a bool is wanted, and any number where an integer is, so 2.5 is
// truncated instead of refused.
bool IsAcceptableAnswer(lua_State* L, int index, const Marshal& type) {
    return type.kind == Kind::Bool || (type.kind == Kind::Integer && lua_type(L, index) == LUA_TNUMBER);
}

}  // namespace

void ReadValue(lua_State* L, int index, const Marshal& type, void* value, Reading reading) {
    // The readers push values of their own, which would shift what a negative index means.
    index = lua_absindex(L, index);
    if (reading != Reading::Argument && IsView(type.kind)) throw LuaError("a script cannot set what is only viewed");
    // A script that returns nothing gives the default of the type, before the fit is even asked.
    if (reading == Reading::Answer && lua_isnoneornil(L, index)) return Assign(type, value, Temporary(type).Get());
    const bool lenient = reading == Reading::Answer && IsAcceptableAnswer(L, index, type);
    if (!lenient && FitOf(L, index, type) == Fit::None) ThrowMismatch(L, index, type);

    switch (type.kind) {
        case Kind::Unsupported:
        case Kind::Void:
        case Kind::Rest:
        case Kind::Type: throw LuaError(ProblemOf(type));
        case Kind::Bool: At<bool>(value) = lua_toboolean(L, index); break;
        case Kind::Integer:
        case Kind::Enum: StoreInteger(type, value, ReadInteger(L, index, type)); break;
        case Kind::Float: At<float>(value) = static_cast<float>(lua_tonumber(L, index)); break;
        case Kind::Double: At<double>(value) = lua_tonumber(L, index); break;
        case Kind::String: At<std::string>(value) = ReadText(L, index); break;
        case Kind::StringView: At<std::string_view>(value) = ReadText(L, index); break;
        // Lua ends its strings with a NUL, so the data can serve as a C string, though a zero
        // inside the text cuts it short.
        case Kind::CString: At<const char*>(value) = ReadText(L, index).data(); break;
        case Kind::Bytes:
            // Both calls give the same memory, since a number would have become a string in its
            // slot by the first one.
            At<engine::Bytes>(value).assign(ReadBytes(L, index).begin(), ReadBytes(L, index).end());
            break;
        case Kind::ByteView: At<std::span<const uint8_t>>(value) = ReadBytes(L, index); break;
        case Kind::Class: ReadStruct(L, index, type, value, reading); break;
        case Kind::Pointer: At<void*>(value) = Borrow(L, index, *type.element); break;
        case Kind::Ref: At<AnyRef>(value) = ReadObject(L, index); break;
        case Kind::Weak: At<AnyWeak>(value) = ReadObject(L, index); break;
        case Kind::Optional: ReadOptional(L, index, type, value, reading); break;
        case Kind::List:
        case Kind::Map: ReadContainer(L, index, type, value, reading); break;
        case Kind::Span: At<std::span<const char>>(value) = ReadSpan(L, index, *type.element); break;
        case Kind::Shared: At<AnyRef>(value) = ReadShared(L, index, type, reading); break;
        case Kind::Delegate: ReadDelegate(L, index, type, value, reading); break;
        case Kind::Value: At<LuaValue>(value) = ValueAccess::Make(L, index); break;
        case Kind::Table:
        case Kind::Function: At<LuaHandle>(value) = HandleAccess::Make(L, index); break;
    }
}

// An instance is copied straight into the Temporary, so its class needs no default constructor.
// Anything else starts from a default value, which only a value class with such a constructor can
// supply.
void* ReadNew(lua_State* L, int index, const Marshal& type, Temporary& value, Reading reading) {
    if (type.kind == Kind::Class) {
        if (const void* instance = ToInstance(L, index, RecordOf(type))) return value.EmplaceCopy(type, instance);
        if (RecordOf(type).category != Category::Value || !RecordOf(type).lifetime.construct)
            ThrowMismatch(L, index, type);
    }
    ReadValue(L, index, type, value.Emplace(type), reading);
    return value.Get();
}

void ReadInto(lua_State* state, int index, const Marshal& type, void* value) {
    luaL_checkstack(state, 4, nullptr);
    // ReadSpan would leave its list on the stack, which the caller does not expect, so Stored is
    // passed to have ReadValue refuse spans.
    ReadValue(state, index, type, value, type.kind == Kind::Span ? Reading::Stored : Reading::Argument);
}

}  // namespace binding
