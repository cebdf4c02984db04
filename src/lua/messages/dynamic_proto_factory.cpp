/*
 * Keeps the registry of message and enumeration types and hands out messages of those types.
 * `Register` reads a descriptor set and files its types under their full names; `Create` and
 * `Decode` look a type up there, take a message from the pool and point it at the registry's maps.
 * Most public calls that can fail clear `mErrorMsg` first, and the private helpers append to it,
 * so `ErrorMsg` tells of the latest such call.
 */
#include "lua/messages/dynamic_proto_factory.h"

#include "engine/io/file.h"
#include "engine/io/memory_stream.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "lua/messages/internal/descriptor_reader.h"
#include "lua/messages/internal/names.h"

namespace QVClient::Protobuf {
namespace {

using MsgDescriptor = DynamicProto::MsgDescriptor;

constinit engine::Resettable<Ref<DynamicProtoFactory>> shared{engine::ResetStage::Game};

template <class T>
Ref<engine::Map<std::string, Ref<T>>> NewMap() {
    return Make<engine::Map<std::string, Ref<T>>>();
}

std::string InvalidPath(std::string_view path) {
    return Format("invalid protocol path {0}", path);
}

}  // namespace

// The maps are made here, since lookups and registration use them without testing for null.
DynamicProtoFactory::DynamicProtoFactory() {
    Clear();
}

Ref<DynamicProtoFactory> DynamicProtoFactory::Shared() {
    // Tested on every call, so after `SetShared` was given null the next caller gets a new, empty
    // registry.
    if (!*shared) *shared = Make<DynamicProtoFactory>();
    return *shared;
}

void DynamicProtoFactory::SetShared(Ref<DynamicProtoFactory> factory) {
    *shared = std::move(factory);
}

void DynamicProtoFactory::Clear() {
    // New maps replace the old ones, which are not emptied: messages hold copies of `descriptors`
    // that share the old maps, and would lose their types if those were cleared in place.
    descriptors = {NewMap<FileDescriptorProto>(), NewMap<MsgDescriptor>(), NewMap<EnumDescriptorProto>(),
                   NewMap<EnumValueDescriptorProto>()};
    mErrorMsg.clear();
}

bool DynamicProtoFactory::Register(engine::MemoryStream& source) {
    mErrorMsg.clear();
    try {
        // The whole set is read before anything is added, so one that cannot be read leaves the
        // registry as it was.
        buildFileDescriptor(*ReadDescriptorSet(source.ReadToEnd()));
    } catch (const std::runtime_error& failure) {
        mErrorMsg.push_back(failure.what());
    }
    // False may also mean that a name clashed. The types that did not clash are registered all the
    // same.
    return mErrorMsg.empty();
}

bool DynamicProtoFactory::Register(std::string_view path) {
    try {
        return Register(*Make<engine::MemoryStream>(engine::File::Read(path)));
    } catch (const engine::IoError& failure) {
        // Replaces the list instead of adding to it, because the other `Register`, which clears
        // it, is not reached when the file cannot be read.
        mErrorMsg = {failure.what()};
        return false;
    }
}

void DynamicProtoFactory::buildFileDescriptor(const FileDescriptorSet& set) {
    for (const Ref<FileDescriptorProto>& file : set.file) {
        // Files are told apart by name alone. A known one is skipped whole and without an error,
        // so registering the same set twice succeeds and changes nothing.
        if (!descriptors.FileDescriptors->try_emplace(file->name, file).second) continue;
        for (const Ref<EnumDescriptorProto>& enumeration : file->enum_type) RegisterEnum(enumeration, file->package);
        _buildMsgDescRecur(file->message_type, file->package);
    }
}

void DynamicProtoFactory::RegisterEnum(const Ref<EnumDescriptorProto>& enumeration, std::string_view package) {
    const std::string name = Qualified(package, enumeration->name);
    if (!descriptors.EnumDescriptors->try_emplace(name, enumeration).second) {
        // Leaves before the values are stored, so those of the first enumeration with this name
        // are not overwritten.
        return mErrorMsg.push_back(Format("enum descriptor {0} already existed", name));
    }
    // Values are filed under the enumeration's full name: PVE_ROOM of Protocol.RoomType is found
    // as "Protocol.RoomType.PVE_ROOM".
    for (const auto& value : enumeration->value) (*descriptors.EnumValueDescriptors)[name + "." + value->name] = value;
}

void DynamicProtoFactory::_buildMsgDescRecur(const std::vector<Ref<DescriptorProto>>& types,
                                             const std::string& prefix) {
    for (const Ref<DescriptorProto>& type : types) {
        const std::string name = Qualified(prefix, type->name);
        if (!descriptors.MsgDescriptors->try_emplace(name, Make<MsgDescriptor>(prefix, type)).second) {
            mErrorMsg.push_back(Format("message descriptor {0} already existed", name));
        }
        // Runs after a clash too, so types nested in the refused one are still added where their
        // own names are free. The full name of this type is the prefix of theirs.
        _buildMsgDescRecur(type->nested_type, name);
    }
}

DynamicProto::DynamicDescriptors DynamicProtoFactory::Descriptors() const {
    return descriptors;
}

std::string DynamicProtoFactory::ErrorMsg() const {
    return engine::Strings::Join(mErrorMsg, ", ");
}

std::string DynamicProtoFactory::DebugString() const {
    std::string text = Format("DynamicFactory: {0}\n", std::hash<const void*>()(this));
    text += Format("  File Descroptor List: {0}\n", descriptors.FileDescriptors->size());
    for (const auto& [name, file] : *descriptors.FileDescriptors) text += Format("    File: {0}\n", name);
    text += Format("  Message Descroptor List: {0}\n", descriptors.MsgDescriptors->size());
    for (const auto& [name, type] : *descriptors.MsgDescriptors) {
        text += Format("    Message: {0} with {1} fields\n", name, type->Protocol->field.size());
    }
    text += Format("  Enum Descroptor List: {0}\n", descriptors.EnumDescriptors->size());
    for (const auto& [name, enumeration] : *descriptors.EnumDescriptors) {
        text += Format("    Enum: {0} with {1} options\n", name, enumeration->value.size());
    }
    return text;
}

Ref<MsgDescriptor> DynamicProtoFactory::GetMsgDescriptor(std::string_view path) const {
    return Lookup(descriptors.MsgDescriptors, path);
}

Ref<EnumDescriptorProto> DynamicProtoFactory::GetEnumType(std::string_view path) const {
    return Lookup(descriptors.EnumDescriptors, path);
}

Ref<EnumValueDescriptorProto> DynamicProtoFactory::GetEnumValue(std::string_view path) const {
    return Lookup(descriptors.EnumValueDescriptors, path);
}

Ref<DynamicProto> DynamicProtoFactory::Create(std::string_view path) {
    mErrorMsg.clear();
    if (const Ref<MsgDescriptor> type = GetMsgDescriptor(path)) return GetFromPool(type);
    mErrorMsg.push_back(InvalidPath(path));
    return nullptr;
}

Ref<DynamicProto> DynamicProtoFactory::Create(const Ref<MsgDescriptor>& out_desc) {
    return Make<DynamicProto>(out_desc, descriptors);
}

Ref<DynamicProto> DynamicProtoFactory::GetFromPool(const Ref<MsgDescriptor>& out_desc) {
    return GetFromPool(out_desc, descriptors);
}

Ref<DynamicProto> DynamicProtoFactory::GetFromPool(const Ref<MsgDescriptor>& out_desc,
                                                   const DynamicProto::DynamicDescriptors& des) {
    // Comes out still released and with whatever type it had before, so it must not be used until
    // `Reset` has run.
    Ref<DynamicProto> message = PopPooled();
    if (!message) message = Create(out_desc);
    // A new one too, since `des` may be the maps of another registry.
    message->Reset(out_desc, des);
    return message;
}

void DynamicProtoFactory::ReturnToPool(const Ref<DynamicProto>& p) {
    // A second return has to be ignored: the pool would hold the message twice and hand it to two
    // owners.
    if (!p || p->IsRelease()) return;
    // Released before it is pushed, since `PopPooled` promises messages that are released.
    p->Release();
    PushPooled(p);
}

Ref<DynamicProto> DynamicProtoFactory::Decode(std::string_view path, engine::ByteView bytes) {
    if (Ref<DynamicProto> message = Create(path)) return ParseInto(std::move(message), bytes);
    mErrorMsg.push_back(InvalidPath(path));
    return nullptr;
}

Ref<DynamicProto> DynamicProtoFactory::Decode(std::string_view path, engine::MemoryStream& stream) {
    return Decode(path, stream.ReadToEnd());
}

Ref<DynamicProto> DynamicProtoFactory::Decode(const Ref<MsgDescriptor>& out_desc, engine::MemoryStream& stream) {
    mErrorMsg.clear();
    return ParseInto(GetFromPool(out_desc), stream.ReadToEnd());
}

Ref<DynamicProto> DynamicProtoFactory::ParseInto(Ref<DynamicProto> message, engine::ByteView bytes) {
    // `Parse` reads on after a bad field, but a message with any error is withheld from the
    // caller. Its reasons are therefore copied here, into a list that the callers have already
    // cleared.
    if (message->Parse(bytes)) return message;
    mErrorMsg.push_back(message->ErrorMsg());
    return nullptr;
}

bool DynamicProtoFactory::Encode(const Ref<DynamicProto>& msg, engine::MemoryStream& stream) {
    mErrorMsg.clear();
    if (msg && msg->Serialize(stream)) return true;
    mErrorMsg.push_back(msg ? msg->ErrorMsg() : "DynamicMessage can not be null");
    return false;
}

}  // namespace QVClient::Protobuf
