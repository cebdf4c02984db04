/*
 * Holds a message as a list of entries by field number, and takes names and types from a
 * descriptor at run time. The forms by name and number find the field, then hand over to those
 * that take a descriptor; setting and adding meet in StoreChecked and insertField. A failure gives
 * null or false and leaves a text for ErrorMsg, which a later access replaces or clears. Scalars
 * are boxed as ProtoObj: at once when set here, or at the first read when their entry is marked as
 * unboxed.
 */
#include "lua/messages/dynamic_proto.h"

#include "engine/object/error.h"
#include "engine/object/strings.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "lua/messages/internal/field_kinds.h"
#include "lua/messages/internal/names.h"
#include "lua/messages/proto_obj.h"

namespace QVClient::Protobuf {

// Both indexes start empty, so a lookup needs buildIndex to have run.
DynamicProto::MsgDescriptor::MsgDescriptor(std::string package, Ref<DescriptorProto> protocol)
    : Package(std::move(package)),
      Protocol(std::move(protocol)),
      FieldIdIndex(Make<engine::Map<int32_t, Ref<FieldDescriptorProto>>>()),
      FieldNameIndex(Make<engine::Map<std::string, Ref<FieldDescriptorProto>>>()) {}

std::string DynamicProto::MsgDescriptor::FullName() const {
    return Qualified(Package, Protocol->name);
}

DynamicProto::DynamicProto(const Ref<MsgDescriptor>& type, const DynamicDescriptors& maps) {
    // Made next to the message, the store is found with it. Pooled, it keeps this room.
    fieldData.reserve(type->Protocol->field.size());
    Reset(type, maps);
}

void DynamicProto::Reset(const Ref<MsgDescriptor>& type, const DynamicDescriptors& maps) {
    // IndexFields takes no type of its own: it needs the one that Prepare has just set.
    Prepare(type, maps);
    IndexFields();
}

void DynamicProto::Release() {
    GiveBackAll();
}

bool DynamicProto::IsRelease() const {
    return isRelease;
}

std::string DynamicProto::ErrorMsg() const {
    return engine::Strings::Join(mErrorMsg, ", ");
}

Ref<DescriptorProto> DynamicProto::Descriptor() const {
    return msgDescriptor->Protocol;
}

std::string DynamicProto::PackageName() const {
    return msgDescriptor->Package;
}

Ref<EnumDescriptorProto> DynamicProto::GetEnumType(std::string_view path) const {
    return Lookup(descriptors.EnumDescriptors, path);
}

Ref<EnumValueDescriptorProto> DynamicProto::GetEnumValue(std::string_view path) const {
    return Lookup(descriptors.EnumValueDescriptors, path);
}

std::string_view DynamicProto::PickMessageName(const FieldDescriptorProto& field) {
    // Drops one leading dot: ".Protocol.Talk" gives "Protocol.Talk". The view points into the
    // field's `type_name`, so it must not outlive that.
    return std::string_view(field.type_name).substr(field.type_name.starts_with('.'));
}

// Lists the fields that have an entry, in the order of the entries, not the whole schema; a number
// that the descriptor does not know is left out.
std::vector<Ref<FieldDescriptorProto>> DynamicProto::ReflectListFields() {
    buildIndex();
    std::vector<Ref<FieldDescriptorProto>> fields;
    for (const Entry& entry : fieldData) {
        if (auto field = Lookup(msgDescriptor->FieldIdIndex, entry.number)) fields.push_back(std::move(field));
    }
    return fields;
}

void DynamicProto::buildIndex() {
    IndexFields();
}

Ref<FieldDescriptorProto> DynamicProto::FindField(int32_t number) const {
    return Lookup(msgDescriptor->FieldIdIndex, number);
}

Ref<FieldDescriptorProto> DynamicProto::FindField(std::string_view name) const {
    return Lookup(msgDescriptor->FieldNameIndex, name);
}

template <class Key>
Ref<FieldDescriptorProto> DynamicProto::FieldToRead(Key key) {
    buildIndex();
    Ref<FieldDescriptorProto> field = FindField(key);
    if (!field) Fail(Format("message {0} has no field {1}", Descriptor()->name, key));
    return field;
}

template <class Key>
Ref<FieldDescriptorProto> DynamicProto::FieldToWrite(Key key) {
    buildIndex();
    mErrorMsg.clear();
    Ref<FieldDescriptorProto> field = FindField(key);
    // Callers pass the null on to a writer, which returns false before it clears anything, so this
    // text survives.
    if (!field) Fail(Format("field {0} not found", key));
    return field;
}

void DynamicProto::Fail(std::string text) {
    // One text replaces all earlier ones.
    mErrorMsg.assign(1, text);
}

HostValue DynamicProto::GetFieldValue(const Ref<FieldDescriptorProto>& field) {
    mErrorMsg.clear();
    Entry* entry = FindEntry(field->number);
    if (!entry) {
        // The zero comes from this message's own descriptor for the number, not from the one
        // passed in; a number it lacks gives null.
        const Ref<FieldDescriptorProto> own = FindField(field->number);
        return own ? DefaultOf(own->type) : nullptr;
    }
    if (!entry->value.Is<Ref<ValueList>>()) {
        // The flag drops and the box takes the value's place, so the next read returns that same
        // box.
        if (std::exchange(entry->unboxed, false)) entry->value = ProtoObj::GetByObject(entry->value);
        return entry->value;
    }
    Fail(Format("field {0} is repeated", field->number));
    return nullptr;
}

Ref<ValueList> DynamicProto::GetFieldList(const Ref<FieldDescriptorProto>& field) {
    mErrorMsg.clear();
    Entry* entry = FindEntry(field->number);
    // An absent field gives a fresh list that the message does not keep, so items added to it do
    // not reach the message; a stored list is the message's own.
    const Ref<ValueList> list = entry ? entry->value.As<ValueList>() : MakeList<HostValue>();
    if (list && entry) Unpack(*entry);
    if (!list) {
        Fail(Format("field {0} is not repeated", field->number));
    } else if (entry && std::exchange(entry->unboxed, false)) {
        for (HostValue& item : *list) {
            if (item.IsScalar()) item = ProtoObj::GetByObject(item);
        }
    }
    return list;
}

Ref<DynamicProto> DynamicProto::GetFieldMessage(const Ref<FieldDescriptorProto>& field) {
    if (field->type == FieldType::TYPE_MESSAGE) return GetFieldValue(field).As<DynamicProto>();
    Fail(Format("field {0}.{1} is not a message", Descriptor()->name, field->name));
    return nullptr;
}

Ref<DynamicProto> DynamicProto::MutableMessage(const Ref<FieldDescriptorProto>& field) {
    if (field->type != FieldType::TYPE_MESSAGE) {
        Fail(Format("field {0} is not a message", field->type_name));
        return nullptr;
    }
    // For a repeated field GetFieldMessage gives null, so each call appends a new message. The
    // text it may leave is cleared when that one is stored.
    if (Ref<DynamicProto> stored = GetFieldMessage(field)) return stored;
    const Ref<DynamicProto> made = CreateMessage(field);
    return made && AddField(field, made) ? made : nullptr;
}

bool DynamicProto::SetFieldValue(const Ref<FieldDescriptorProto>& field, HostValue value) {
    if (!field) return false;
    if (!field->IsRepeated()) return StoreChecked(*field, std::move(value));
    Fail(Format("field {0} is repeated, can only use AddFieldList", field->name));
    return false;
}

bool DynamicProto::AddFieldList(const Ref<FieldDescriptorProto>& field, HostValue value) {
    if (!field) return false;
    if (field->IsRepeated()) return StoreChecked(*field, std::move(value));
    Fail(Format("field {0} is not repeated, can only use SetFieldValue", field->name));
    return false;
}

// Takes either kind of field: appends to a repeated one, and replaces the value of any other.
bool DynamicProto::AddField(const Ref<FieldDescriptorProto>& field, HostValue value) {
    if (!field) return false;
    return field->IsRepeated() ? AddFieldList(field, std::move(value)) : SetFieldValue(field, std::move(value));
}

bool DynamicProto::StoreChecked(const FieldDescriptorProto& field, HostValue value) {
    buildIndex();
    mErrorMsg.clear();
    // An enumeration can be set by the path of one of its values, which is stored as the value's
    // number. Numbers pass as they are, with no look at the enumeration.
    if (const auto* path = value.If<std::string>(); path && field.type == FieldType::TYPE_ENUM) {
        const Ref<EnumValueDescriptorProto> named = GetEnumValue(*path);
        if (!named) Fail(Format("enum value path {0} not found", *path));
        value = named ? HostValue(named->number) : nullptr;
    }
    // Null gives false: without a text if the caller passed it, with one if the path was unknown.
    if (!value) return false;
    insertField(field, std::move(value));
    return true;
}

void DynamicProto::insertField(const FieldDescriptorProto& field, HostValue value) {
    if (!value.Is<Ref<ProtoObj>>()) value = ProtoObj::TryGet(std::move(value));
    Entry* entry = FindEntry(field.number);
    if (field.IsRepeated()) {
        if (!entry) entry = &AddEntry(field.number, NewList(), false);
        Unpack(*entry);
        entry->value.As<ValueList>()->push_back(std::move(value));
    } else if (entry) {
        entry->value = std::move(value);
        // The new value is boxed already; with the flag left on, the next read would box it again.
        entry->unboxed = false;
    } else {
        AddEntry(field.number, std::move(value), false);
    }
}

bool DynamicProto::RemoveField(int32_t field_number) {
    const Entry* entry = FindEntry(field_number);
    if (!entry) return false;
    // Released before the erase, after which `entry` no longer points at this field.
    if (const Ref<ProtoObj> box = entry->value.As<ProtoObj>()) box->Release();
    fieldData.erase(fieldData.begin() + (entry - fieldData.data()));
    // Each number from 0 to 63 has a bit that must follow the entries: removing 3 clears the bit
    // worth 8. Other numbers have none, and shifting by them would be undefined.
    if (field_number >= 0 && field_number < 64) storedNumbers &= ~(uint64_t{1} << field_number);
    return true;
}

bool DynamicProto::RemoveField(const Ref<FieldDescriptorProto>& field) {
    return RemoveField(field->number);
}

Ref<DynamicProto> DynamicProto::CreateMessage(std::string_view path) {
    if (const Ref<MsgDescriptor> type = Lookup(descriptors.MsgDescriptors, path)) {
        // The message comes from the shared pool with this one's descriptor maps, and belongs to
        // no field until it is added.
        return DynamicProtoFactory::Shared()->GetFromPool(type, descriptors);
    }
    Fail(Format("invalid message path {0}", path));
    return nullptr;
}

Ref<DynamicProto> DynamicProto::CreateMessage(const Ref<FieldDescriptorProto>& field) {
    if (field) return CreateMessage(PickMessageName(*field));
    Fail("FieldDescriptorProto can not be null");
    return nullptr;
}

// The forms by name and by number.

HostValue DynamicProto::GetFieldValue(std::string_view field_name) {
    const auto field = FieldToRead(field_name);
    return field ? GetFieldValue(field) : nullptr;
}

HostValue DynamicProto::GetFieldValue(int32_t field_id) {
    const auto field = FieldToRead(field_id);
    return field ? GetFieldValue(field) : nullptr;
}

Ref<ValueList> DynamicProto::GetFieldList(std::string_view field_name) {
    const auto field = FieldToRead(field_name);
    return field ? GetFieldList(field) : nullptr;
}

Ref<ValueList> DynamicProto::GetFieldList(int32_t field_id) {
    const auto field = FieldToRead(field_id);
    return field ? GetFieldList(field) : nullptr;
}

Ref<DynamicProto> DynamicProto::MutableMessage(std::string_view field_name) {
    const auto field = FieldToRead(field_name);
    return field ? MutableMessage(field) : nullptr;
}

Ref<DynamicProto> DynamicProto::MutableMessage(int32_t field_id) {
    const auto field = FieldToRead(field_id);
    return field ? MutableMessage(field) : nullptr;
}

// Unlike the form that takes a descriptor, this one creates and stores the message when there is
// none, so asking for it makes the field present. For a repeated field it appends one at each
// call.
Ref<DynamicProto> DynamicProto::GetFieldMessage(std::string_view field_name) {
    return MutableMessage(field_name);
}

Ref<DynamicProto> DynamicProto::GetFieldMessage(int32_t field_id) {
    return MutableMessage(field_id);
}

bool DynamicProto::SetFieldValue(std::string_view field_name, HostValue value) {
    return SetFieldValue(FieldToWrite(field_name), std::move(value));
}

bool DynamicProto::SetFieldValue(int32_t field_id, HostValue value) {
    return SetFieldValue(FieldToWrite(field_id), std::move(value));
}

bool DynamicProto::AddFieldList(std::string_view field_name, HostValue value) {
    return AddFieldList(FieldToWrite(field_name), std::move(value));
}

bool DynamicProto::AddFieldList(int32_t field_id, HostValue value) {
    return AddFieldList(FieldToWrite(field_id), std::move(value));
}

bool DynamicProto::AddField(std::string_view field_name, HostValue value) {
    return AddField(FieldToWrite(field_name), std::move(value));
}

bool DynamicProto::AddField(int32_t field_id, HostValue value) {
    return AddField(FieldToWrite(field_id), std::move(value));
}

// False means either no such field, which leaves a text, or one without a stored value, which adds
// none. The form by number does not ask the descriptor at all.
bool DynamicProto::RemoveField(std::string_view field_name) {
    const auto field = FieldToRead(field_name);
    return field && RemoveField(field);
}

}  // namespace QVClient::Protobuf
