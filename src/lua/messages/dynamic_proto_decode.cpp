#include "engine/io/memory_stream.h"
#include "engine/object/error.h"
#include "lua/messages/dynamic_proto.h"
#include "lua/messages/internal/field_kinds.h"
#include "lua/messages/internal/wire_reader.h"
#include "lua/messages/proto_obj.h"

namespace QVClient::Protobuf {
namespace {

/// No value, with nothing read, for a type that is not supported.
inline HostValue ReadPlainValue(WireReader& reader, FieldType type) {
    using enum FieldDescriptorProto::Type;
    switch (type) {
        case TYPE_DOUBLE: return ProtoObj::Get(reader.ReadDouble());
        case TYPE_FLOAT: return ProtoObj::Get(reader.ReadFloat());
        case TYPE_INT64:
        case TYPE_SFIXED64:
        case TYPE_SINT64: return ProtoObj::Get(reader.ReadInt64());
        case TYPE_UINT64:
        case TYPE_FIXED64: return ProtoObj::Get(reader.ReadUInt64());
        case TYPE_INT32:
        case TYPE_SFIXED32:
        case TYPE_SINT32:
        case TYPE_ENUM: return ProtoObj::Get(reader.ReadInt32());
        case TYPE_UINT32:
        case TYPE_FIXED32: return ProtoObj::Get(reader.ReadUInt32());
        case TYPE_BOOL: return ProtoObj::Get(reader.ReadBool());
        case TYPE_STRING: return std::string(reader.ReadDelimited());
        case TYPE_BYTES: return engine::ToBytes(reader.ReadDelimited());
        default: return nullptr;
    }
}

}  // namespace

bool DynamicProto::Parse(engine::MemoryStream& stream) {
    return Parse(stream.ReadToEnd());
}

bool DynamicProto::Parse(engine::ByteView bytes) {
    try {
        WireReader reader(bytes);
        return Parse(reader);
    } catch (const std::runtime_error& failure) {
        mErrorMsg.push_back(failure.what());
        return false;
    }
}

bool DynamicProto::Parse(WireReader& reader) {
    buildIndex();
    mErrorMsg.clear();
    try {
        while (const int32_t number = reader.NextField()) {
            const Ref<FieldDescriptorProto> field = FindField(number);
            field ? ReadField(reader, field) : reader.Skip();
        }
    } catch (const engine::Error& failure) {
        // There is no telling where the next field starts.
        mErrorMsg.push_back(failure.what());
        reader.CountFault();
    }
    return mErrorMsg.empty();
}

void DynamicProto::ReadField(WireReader& reader, const Ref<FieldDescriptorProto>& field) {
    try {
        if (field->type == FieldType::TYPE_MESSAGE) return ReadNested(reader, field);
        if (HostValue value = ReadPlainValue(reader, field->type)) return insertField(*field, std::move(value));
        mErrorMsg.push_back(UnsupportedText(*field));
    } catch (const engine::Error& failure) {
        mErrorMsg.push_back(
            Format("{0}.{1}.{2} {3}", PackageName(), Descriptor()->name, field->name, DescribeFailure(failure)));
    }
    reader.CountFault();
    reader.Skip();
}

void DynamicProto::ReadNested(WireReader& reader, const Ref<FieldDescriptorProto>& field) {
    const WireReader::Block block(reader);
    try {
        Ref<DynamicProto> nested = CreateMessage(field);
        if (!nested) {
            mErrorMsg.push_back(Format("{0}.{1}.{2} => invalid message path {3}", PackageName(), Descriptor()->name,
                                       field->name, PickMessageName(*field)));
        } else if (nested->Parse(reader)) {
            insertField(*field, std::move(nested));
        } else {
            mErrorMsg.push_back(nested->ErrorMsg());
        }
    } catch (const engine::Error& failure) {
        mErrorMsg.push_back(
            Format("{0}.{1}.{2} => {3}", PackageName(), Descriptor()->name, field->name, failure.what()));
    }
}

}  // namespace QVClient::Protobuf
