#include "lua/messages/dynamic_proto.h"

#include "engine/object/error.h"
#include "engine/object/strings.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "lua/messages/internal/field_kinds.h"
#include "lua/messages/internal/names.h"
#include "lua/messages/proto_obj.h"

namespace QVClient::Protobuf {
namespace {

/// Scripts can chain messages deeper than the stack could follow. So whatever lies too deep is put off, and let go of
/// by the outermost call.
template <void (*letGo)(HostValue&)>
inline void WithBoundedDepth(HostValue& value) {
    static int depth = 0;
    static std::vector<HostValue>* putOff = nullptr;
    if (depth > DynamicProto::kMaxDepth) return putOff->push_back(std::move(value));

    std::vector<HostValue> mine;
    if (depth++ == 0) putOff = &mine;
    const struct Leave {
        ~Leave() { --depth; }
    } leave;
    letGo(value);
    while (!mine.empty()) {
        HostValue next = std::move(mine.back());
        mine.pop_back();
        letGo(next);
    }
}

inline void GiveBackOne(const HostValue& value) {
    if (const auto* box = value.If<Ref<ProtoObj>>()) {
        (*box)->Release();
    } else if (const Ref<DynamicProto> nested = value.As<DynamicProto>()) {
        DynamicProtoFactory::Shared()->ReturnToPool(nested);
    }
}

void GiveBack(HostValue& value) {
    const Ref<ValueList> list = value.As<ValueList>();
    if (!list) return GiveBackOne(value);
    for (size_t index = 0; index < list->size(); ++index) GiveBackOne((*list)[index]);
}

void Drop(HostValue& value) {
    const HostValue dropped = std::move(value);
}

/// Of two fields with one key, the first is found.
template <class Key>
inline void FillIndex(engine::Map<Key, Ref<FieldDescriptorProto>>& index, const DescriptorProto& type,
                      Key FieldDescriptorProto::* key) {
    if (index.size() == type.field.size()) return;
    index.clear();
    for (const Ref<FieldDescriptorProto>& field : type.field) index.try_emplace((*field).*key, field);
}

}  // namespace

DynamicProto::MsgDescriptor::MsgDescriptor(std::string package, Ref<DescriptorProto> protocol)
    : Package(std::move(package)),
      Protocol(std::move(protocol)),
      FieldIdIndex(Make<engine::Map<int32_t, Ref<FieldDescriptorProto>>>()),
      FieldNameIndex(Make<engine::Map<std::string, Ref<FieldDescriptorProto>>>()) {}

std::string DynamicProto::MsgDescriptor::FullName() const {
    return Qualified(Package, Protocol->name);
}

DynamicProto::DynamicProto(const Ref<MsgDescriptor>& type, const DynamicDescriptors& maps) {
    Reset(type, maps);
}

DynamicProto::~DynamicProto() {
    for (Entry& entry : fieldData) WithBoundedDepth<Drop>(entry.value);
}

void DynamicProto::Reset(const Ref<MsgDescriptor>& type, const DynamicDescriptors& maps) {
    msgDescriptor = type;
    isRelease = false;
    descriptors = maps;
    buildIndex();
}

void DynamicProto::Release() {
    if (isRelease) return;
    isRelease = true;
    for (size_t index = 0; index < fieldData.size(); ++index) {
        HostValue& value = fieldData[index].value;
        value.Is<Ref<ProtoObj>>() ? GiveBackOne(value) : WithBoundedDepth<GiveBack>(value);
    }
    fieldData.clear();
    mErrorMsg.clear();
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
    return std::string_view(field.type_name).substr(field.type_name.starts_with('.'));
}

std::vector<Ref<FieldDescriptorProto>> DynamicProto::ReflectListFields() {
    buildIndex();
    std::vector<Ref<FieldDescriptorProto>> fields;
    for (const Entry& entry : fieldData) {
        if (auto field = Lookup(msgDescriptor->FieldIdIndex, entry.number)) fields.push_back(std::move(field));
    }
    return fields;
}

void DynamicProto::buildIndex() {
    FillIndex(*msgDescriptor->FieldIdIndex, *msgDescriptor->Protocol, &FieldDescriptorProto::number);
    FillIndex(*msgDescriptor->FieldNameIndex, *msgDescriptor->Protocol, &FieldDescriptorProto::name);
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
    if (!field) Fail(Format("field {0} not found", key));
    return field;
}

DynamicProto::Entry* DynamicProto::FindEntry(int32_t number) {
    // From the back, where the list that is being filled lies.
    for (size_t index = fieldData.size(); index-- > 0;) {
        if (fieldData[index].number == number) return &fieldData[index];
    }
    return nullptr;
}

void DynamicProto::Fail(std::string text) {
    mErrorMsg.assign(1, text);
}

HostValue DynamicProto::GetFieldValue(const Ref<FieldDescriptorProto>& field) {
    mErrorMsg.clear();
    const Entry* entry = FindEntry(field->number);
    if (!entry) {
        const Ref<FieldDescriptorProto> own = FindField(field->number);
        return own ? DefaultOf(own->type) : nullptr;
    }
    if (!entry->value.Is<Ref<ValueList>>()) return entry->value;
    Fail(Format("field {0} is repeated", field->number));
    return nullptr;
}

Ref<ValueList> DynamicProto::GetFieldList(const Ref<FieldDescriptorProto>& field) {
    mErrorMsg.clear();
    const Entry* entry = FindEntry(field->number);
    const Ref<ValueList> list = entry ? entry->value.As<ValueList>() : MakeList<HostValue>();
    if (!list) Fail(Format("field {0} is not repeated", field->number));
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

bool DynamicProto::AddField(const Ref<FieldDescriptorProto>& field, HostValue value) {
    if (!field) return false;
    return field->IsRepeated() ? AddFieldList(field, std::move(value)) : SetFieldValue(field, std::move(value));
}

bool DynamicProto::StoreChecked(const FieldDescriptorProto& field, HostValue value) {
    buildIndex();
    mErrorMsg.clear();
    if (const auto* path = value.If<std::string>(); path && field.type == FieldType::TYPE_ENUM) {
        const Ref<EnumValueDescriptorProto> named = GetEnumValue(*path);
        if (!named) Fail(Format("enum value path {0} not found", *path));
        value = named ? HostValue(named->number) : nullptr;
    }
    if (!value) return false;
    insertField(field, std::move(value));
    return true;
}

void DynamicProto::insertField(const FieldDescriptorProto& field, HostValue value) {
    if (!value.Is<Ref<ProtoObj>>()) value = ProtoObj::TryGet(std::move(value));
    Entry* entry = FindEntry(field.number);
    if (field.IsRepeated()) {
        if (!entry) entry = &fieldData.emplace_back(field.number, MakeList<HostValue>());
        entry->value.As<ValueList>()->push_back(std::move(value));
    } else if (entry) {
        entry->value = std::move(value);
    } else {
        fieldData.emplace_back(field.number, std::move(value));
    }
}

bool DynamicProto::RemoveField(int32_t field_number) {
    const Entry* entry = FindEntry(field_number);
    if (!entry) return false;
    if (const Ref<ProtoObj> box = entry->value.As<ProtoObj>()) box->Release();
    fieldData.erase(fieldData.begin() + (entry - fieldData.data()));
    return true;
}

bool DynamicProto::RemoveField(const Ref<FieldDescriptorProto>& field) {
    return RemoveField(field->number);
}

Ref<DynamicProto> DynamicProto::CreateMessage(std::string_view path) {
    if (const Ref<MsgDescriptor> type = Lookup(descriptors.MsgDescriptors, path)) {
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

bool DynamicProto::RemoveField(std::string_view field_name) {
    const auto field = FieldToRead(field_name);
    return field && RemoveField(field);
}

}  // namespace QVClient::Protobuf
