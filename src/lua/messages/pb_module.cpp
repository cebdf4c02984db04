/*
 * Moves whole messages between Lua tables and wire bytes. Encoding creates a message by its type
 * name, fills it from the table and lets the factory write it to a memory stream; decoding lets
 * the factory parse the bytes and builds a table from the message. In both directions the message
 * goes back to the shared factory when the call ends. Nested messages are handled by recursion.
 */
#include "lua/messages/pb_module.h"

#include <lua5.3/lua.hpp>

#include "binding/lua_vm.h"
#include "binding/native.h"
#include "engine/io/memory_stream.h"
#include "engine/object/scope_exit.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "lua/messages/lua_fields.h"
#include "lua/messages/proto_obj.h"

namespace QVClient::Protobuf {
namespace {

using binding::LuaError, binding::LuaTable, binding::LuaValue;

// `valuesLeft` is shared by the whole recursion, so a table reached along several paths is paid
// for each time. `depth` stops a table that contains itself.
void Fill(DynamicProto& message, const LuaTable& table, int depth, int64_t& valuesLeft) {
    if (depth > DynamicProto::kMaxDepth) throw LuaError("the tables are nested too deeply");
    // Loops over a copy of the field list, which stays valid even if the descriptor's own list
    // changes while values are read.
    for (const Ref<FieldDescriptorProto>& field : std::vector(message.Descriptor()->field)) {
        const auto add = [&](const LuaTable& from, binding::Argument key) {
            if (--valuesLeft < 0) throw LuaError("the tables hold too many values");
            if (field->type != FieldType::TYPE_MESSAGE) {
                message.AddField(field, ReadLuaField(from, key, *field));
            } else if (const Ref<DynamicProto> nested = message.MutableMessage(field)) {
                Fill(*nested, ReadLuaTable(from, key, *field), depth + 1, valuesLeft);
            } else {
                throw LuaError(message.ErrorMsg());
            }
        };
        if (!table.Contains(field->name)) continue;
        if (!field->IsRepeated()) {
            add(table, field->name);
            continue;
        }
        const LuaTable list = ReadLuaTable(table, field->name, *field);
        // `count` needs no limit of its own: a list longer than the remaining budget makes `add`
        // throw when `valuesLeft` drops below 0.
        for (int64_t key = 1, count = list.Length(); key <= count; ++key) add(list, key);
    }
}

LuaValue ToLua(binding::LuaVm& vm, const HostValue& value) {
    if (const Ref<ProtoObj> box = value.As<ProtoObj>()) return LuaValue(box->ToObject());
    const Ref<DynamicProto> message = value.As<DynamicProto>();
    if (!message) return LuaValue(value);

    const LuaTable table = vm.NewTable();
    for (const Ref<FieldDescriptorProto>& field : message->ReflectListFields()) {
        if (!field->IsRepeated()) table.Set(field->name, ToLua(vm, message->GetFieldValue(field)));
    }
    // Repeated fields are taken from the descriptor instead of `ReflectListFields`, so that one
    // without items still gets its empty table.
    for (const Ref<FieldDescriptorProto>& field : std::vector(message->Descriptor()->field)) {
        if (!field->IsRepeated()) continue;
        const LuaTable list = vm.NewTable();
        const Ref<ValueList> items = message->GetFieldList(field);
        // Items count from 0 in the host and from 1 in Lua.
        for (size_t index = 0; index < items->size(); ++index) list.Set(index + 1, ToLua(vm, (*items)[index]));
        table.Set(field->name, list);
    }
    return LuaValue(table);
}

int Refuse(lua_State* L, const std::string& problem) {
    lua_pushnil(L);
    binding::Push(L, problem);
    return 2;
}

int Encode(lua_State* L) {
    // Arguments of the wrong type raise a Lua error instead of returning nil and a text. This
    // happens before a message is taken, so nothing has to be given back.
    const char* name = luaL_checkstring(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    const Ref<DynamicProtoFactory> factory = DynamicProtoFactory::Shared();
    const Ref<DynamicProto> message = factory->Create(name);
    // Back to the pool however the call ends.
    const engine::ScopeExit giveBack([&] { factory->ReturnToPool(message); });
    if (!message) return Refuse(L, factory->ErrorMsg());
    try {
        // Each call starts with a full budget.
        int64_t valuesLeft = kMaxLuaValues;
        Fill(*message, binding::Read<LuaTable>(L, 2), 0, valuesLeft);
    } catch (const LuaError& error) {
        return Refuse(L, error.what());
    }

    const auto stream = Make<engine::MemoryStream>();
    if (!factory->Encode(message, *stream)) return Refuse(L, factory->ErrorMsg());
    binding::Push(L, stream->Contents());
    return 1;
}

int Decode(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    size_t size = 0;
    // Wire bytes may contain zeros, so the size comes from Lua and not from a terminator.
    const char* bytes = luaL_checklstring(L, 2, &size);
    const Ref<DynamicProtoFactory> factory = DynamicProtoFactory::Shared();
    const Ref<DynamicProto> message = factory->Decode(name, std::string_view(bytes, size));
    // Runs only after `ToLua` has finished building the table, so the message is still this call's
    // own while it is being read.
    const engine::ScopeExit giveBack([&] { factory->ReturnToPool(message); });
    if (!message) return Refuse(L, factory->ErrorMsg());
    binding::Push(L, ToLua(*binding::LuaVm::Of(L), message));
    return 1;
}

}  // namespace

int luaopen_pb(lua_State* state) {
    // The empty entry at the end is what tells `luaL_newlib` where the list stops.
    constexpr luaL_Reg kFunctions[] = {{"encode", binding::Native<Encode>}, {"decode", binding::Native<Decode>}, {}};
    luaL_newlib(state, kFunctions);
    return 1;
}

}  // namespace QVClient::Protobuf
