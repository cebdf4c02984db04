/*
 * Converts messages between typed records, dynamic messages and Lua tables. Each conversion walks
 * the fields of the message type, not the keys of the data, and calls itself for nested messages.
 * The two walks that deal with Lua share one depth counter, so a table that contains itself ends
 * in an error instead of exhausting the stack. They all need the factory that Init makes, and the
 * walk to Lua takes its nested tables from the scripts' pool where it can.
 */
#include "binding/lua_vm.h"
#include "core/log/qv_log.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "lua/messages/lua_fields.h"
#include "lua/messages/proto_obj.h"
#include "lua/qv_lua_manager.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/record_layout.h"

namespace QVClient {
namespace {

using binding::LuaTable, binding::LuaValue;
using Protobuf::DynamicProto, Protobuf::FieldDescriptorProto, Protobuf::FieldType, Protobuf::HostValue;
using Protobuf::ProtoObj;

/// A script's table or message may contain itself.
class NestingGuard {
public:
    NestingGuard() {
        // The check comes before the increment because a constructor that throws gets no
        // destructor call, and the count would stay one too high. With a limit of 3, four guards
        // can be alive at once and the fifth throws.
        if (depth > DynamicProto::kMaxDepth) throw binding::LuaError("the message is nested too deeply");
        ++depth;
    }
    ~NestingGuard() { --depth; }

private:
    // One count for the whole program: a conversion started by a script during another one adds to
    // the same depth.
    static inline int32_t depth = 0;
};

bool IsOptional(const FieldDescriptorProto& field) {
    return field.label == FieldDescriptorProto::Label::LABEL_OPTIONAL;
}

/// A copy, because scripts run during the walk and can reach the descriptor.
std::vector<Ref<FieldDescriptorProto>> FieldsOf(const DynamicProto& message) {
    return message.Descriptor()->field;
}

}  // namespace

// Typed records.

Ref<DynamicProto> QVNetManager::ProtoCSToDynamic(const Protocol::Record& dataObj) {
    const Protocol::RecordLayout& layout = dataObj.GetLayout();
    const Ref<DynamicProto> message = Factory()->Create(layout.fullName);
    if (!message) return nullptr;
    for (const Protocol::Field& field : layout.fields) ProtoCSToDynamicList(dataObj, field, *message);
    return message;
}

// A single field is a list of one value, or of none.
void QVNetManager::ProtoCSToDynamicList(const Protocol::Record& dataObj, const Protocol::Field& pInfo,
                                        DynamicProto& dynamicRet) {
    const auto convert = [&]<class T>(const T& value) -> HostValue {
        if constexpr (std::is_same_v<T, Ref<Protocol::Record>>) {
            return ProtoCSToDynamic(*value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            // Text and bytes both arrive as std::string, so only the field's kind tells them
            // apart.
            return pInfo.kind == Protocol::FieldKind::Bytes ? HostValue(engine::ToBytes(value)) : value;
        } else {
            return value;
        }
    };
    for (const Protocol::FieldValue& value : pInfo.Values(dataObj)) {
        // Called once per value: a repeated field with three values is added three times under the
        // same name, and one without values is not added at all.
        dynamicRet.AddField(pInfo.name, std::visit(convert, value));
    }
}

// From Lua.

Ref<DynamicProto> QVNetManager::LuaTableToDynamic(std::string_view dynamicName, LuaTable sendData) {
    const NestingGuard guard;
    const Ref<DynamicProto> message = Factory()->Create(dynamicName);
    if (!message) {
        QVLog::Error("LuaTableToDynamic Failed!! Name : {0}", dynamicName);
        return nullptr;
    }
    for (const Ref<FieldDescriptorProto>& field : FieldsOf(*message)) {
        // No table at all counts as one without keys: a type with only optional fields then gives
        // an empty message. Required and repeated fields must be present, though a list may be
        // empty. Keys that the type does not know are ignored.
        if (!sendData || !sendData.Contains(field->name)) {
            if (IsOptional(*field)) continue;
            QVLog::Error("GetKey : {0} in TableType : {1} Failed!!", field->name, dynamicName);
            return nullptr;
        }
        if (!field->IsRepeated()) {
            if (!AddLuaValue(*message, field, sendData, field->name)) return nullptr;
            continue;
        }
        const LuaTable list = ReadLuaTable(sendData, field->name, *field);
        // Lua lists start at 1: {7, 8} has length 2, so keys 1 and 2 are read and the values are
        // added in that order.
        for (int64_t key = 1, count = list.Length(); key <= count; ++key) {
            if (!AddLuaValue(*message, field, list, key)) return nullptr;
        }
    }
    return message;
}

// False if it is a nested message that could not be converted.
bool QVNetManager::AddLuaValue(DynamicProto& message, const Ref<FieldDescriptorProto>& field, const LuaTable& table,
                               binding::Argument key) {
    if (field->type != FieldType::TYPE_MESSAGE) {
        // A value of the wrong kind throws here instead of returning false, so the result below
        // can be a plain true.
        message.AddField(field, ReadLuaField(table, key, *field));
        return true;
    }
    const std::string type(DynamicProto::PickMessageName(*field));
    // A nested failure makes this false, and the caller then returns none as well, so one bad
    // inner table fails the whole message rather than leaving a gap in it.
    return message.AddField(field, LuaTableToDynamic(type, ReadLuaTable(table, key, *field)));
}

// To Lua.

void QVNetManager::DynamicProtoToLuaTable(Ref<DynamicProto> dynamicProto, LuaTable retTable) {
    const NestingGuard guard;
    for (const Ref<FieldDescriptorProto>& field : FieldsOf(*dynamicProto)) {
        const LuaValue name(field->name);
        if (field->IsRepeated()) {
            // A list already in the table is reused, and its entries are overwritten but not
            // removed: if it held three items and now gets two, the old third stays. Emptying a
            // reused table is up to whoever supplies it.
            const LuaTable list = getOrCreateLuaDataStructTable(retTable, name);
            const Ref<Protobuf::ValueList> items = dynamicProto->GetFieldList(field);
            for (size_t index = 0; index < items->size(); ++index) {
                // The item at index 0 goes to key 1.
                SetLuaValue(list, LuaValue(index + 1), HostValue((*items)[index]), *field);
            }
            // Set even when there are no items, so that scripts find a list for every repeated
            // field; a list just made is not in the table until now.
            retTable.Set(name, list);
        } else if (const HostValue value = dynamicProto->GetFieldValue(field)) {
            SetLuaValue(retTable, name, value, *field);
        } else if (field->type == FieldType::TYPE_MESSAGE && !IsOptional(*field)) {
            // Only logged: the key is left as it was, and the remaining fields are still
            // converted.
            QVLog::Error("Non Optional Field Is Null!, Filed Name : {0} of Struct : {1}", field->name,
                         dynamicProto->Descriptor()->name);
        }
    }
}

void QVNetManager::SetLuaValue(const LuaTable& table, const LuaValue& key, const HostValue& value,
                               const FieldDescriptorProto& field) {
    // The key is a field's name for a single value and a position for a list item, so these cases
    // serve both. Nested messages and boxes need unpacking first; other values are set as they
    // are.
    if (const Ref<DynamicProto> nested = value.As<DynamicProto>()) {
        table.Set(key, getDataFiledsTable(nested, field));
    } else if (const Ref<ProtoObj> box = value.As<ProtoObj>()) {
        ProtoObjToLuaTable(key, box, table);
    } else {
        table.Set(key, value);
    }
}

LuaTable QVNetManager::getDataFiledsTable(Ref<DynamicProto> proto, const FieldDescriptorProto& fd) {
    LuaTable table = QVLuaManager::Ins()->GetMsgPooledObj(std::string(DynamicProto::PickMessageName(fd)));
    // A type that the scripts keep no tables for is no reason to lose the message around it.
    if (!table) table = QVLuaManager::NewLuaTable();
    // Filled before SetLuaValue attaches it to its parent, so an error on the way leaves the
    // parent's key untouched.
    DynamicProtoToLuaTable(proto, table);
    return table;
}

void QVNetManager::ProtoObjToLuaTable(const LuaValue& name, Ref<ProtoObj> o, const LuaTable& table) {
    // Without a box or a table nothing is written, and the key keeps its earlier value.
    if (o && table) table.Set(name, o->ToObject());
}

LuaTable QVNetManager::getOrCreateLuaDataStructTable(const LuaTable& parentTable, const LuaValue& key) {
    const auto stored = parentTable.Get<LuaTable>(key);
    // The new table comes from the parent's own VM and is not stored here; DynamicProtoToLuaTable
    // does that once the list is filled.
    return stored ? stored : parentTable.Vm()->NewTable();
}

}  // namespace QVClient
