/*
 * Turns the stored entries of a message into protobuf wire bytes. The stream form of `Serialize`
 * gathers everything in one writer; the writer form walks the entries and is entered again through
 * `WriteNested` for a message inside. Failures become text in `mErrorMsg` of the message at work,
 * and a parent copies the text of its child, so the reasons climb to the outermost message.
 */
#include <bit>

#include "engine/io/memory_stream.h"
#include "engine/object/error.h"
#include "lua/messages/dynamic_proto.h"
#include "lua/messages/internal/field_kinds.h"
#include "lua/messages/internal/wire_writer.h"
#include "lua/messages/proto_obj.h"

namespace QVClient::Protobuf {
namespace {

/// `unboxed`: a plain number stands for a box of its kind.
template <class T>
T Unboxed(const HostValue& value, bool unboxed) {
    // Decoded numbers are stored bare, so the flag decides whether a bare number is acceptable.
    // Without the flag it is refused below, like any other value that is not a box.
    if (unboxed && value.IsScalar()) return ProtoObj::ValueOf<T>(value);
    const auto* box = value.If<Ref<ProtoObj>>();
    if (!box) throw engine::Error(Format("expected a ProtoObj, got {0}", value.TypeName()));
    return (*box)->Value<T>();
}

int32_t EnumNumber(const HostValue& value, bool unboxed) {
    // A box or a decoded number is read as an integer field would be. Other values go through
    // `ToInteger`, and an empty one counts as 0.
    if (value.Is<Ref<ProtoObj>>() || (unboxed && value.IsScalar())) return Unboxed<int32_t>(value, unboxed);
    return value ? ToInteger<int32_t>(value) : 0;
}

/// The text form, that of a box for a number that stands for one.
std::string Shown(const HostValue& value, bool unboxed) {
    return unboxed && value.IsScalar() ? "[PO]" + value.ToString() + "[-PO]" : value.ToString();
}

const Bytes& BytesOf(const HostValue& value, const FieldDescriptorProto& field) {
    if (!value.Is<Bytes>()) throw engine::Error(Format("{0} should be a byte[]", field.name));
    return *value.If<Bytes>();
}

/// False for a type that is not supported. A value that throws leaves no key behind.
bool WritePlainValue(WireWriter& out, const HostValue& value, const FieldDescriptorProto& field, bool unboxed) {
    using enum FieldDescriptorProto::Type;
    const int32_t number = field.number;
    switch (field.type) {
        case TYPE_INT32:
        case TYPE_SINT32: out.WriteVarint(number, Unboxed<int32_t>(value, unboxed)); break;
        case TYPE_INT64:
        case TYPE_SINT64: out.WriteVarint(number, Unboxed<int64_t>(value, unboxed)); break;
        case TYPE_UINT32: out.WriteVarint(number, Unboxed<uint32_t>(value, unboxed)); break;
        case TYPE_UINT64: out.WriteVarint(number, Unboxed<uint64_t>(value, unboxed)); break;
        case TYPE_BOOL: out.WriteVarint(number, Unboxed<bool>(value, unboxed)); break;
        case TYPE_ENUM: out.WriteVarint(number, EnumNumber(value, unboxed)); break;
        case TYPE_FIXED32: out.WriteFixed32(number, Unboxed<uint32_t>(value, unboxed)); break;
        case TYPE_SFIXED32: out.WriteFixed32(number, Unboxed<int32_t>(value, unboxed)); break;
        // The bits are kept and the number is not converted: 1.0f goes out as 0x3F800000, not as
        // 1.
        case TYPE_FLOAT: out.WriteFixed32(number, std::bit_cast<uint32_t>(Unboxed<float>(value, unboxed))); break;
        case TYPE_FIXED64: out.WriteFixed64(number, Unboxed<uint64_t>(value, unboxed)); break;
        case TYPE_SFIXED64: out.WriteFixed64(number, Unboxed<int64_t>(value, unboxed)); break;
        case TYPE_DOUBLE: out.WriteFixed64(number, std::bit_cast<uint64_t>(Unboxed<double>(value, unboxed))); break;
        case TYPE_STRING: out.WriteDelimited(number, Shown(value, unboxed)); break;
        case TYPE_BYTES: out.WriteDelimited(number, BytesOf(value, field)); break;
        default: return false;
    }
    return true;
}

}  // namespace

bool DynamicProto::Serialize(engine::MemoryStream& stream) {
    WireWriter writer;
    try {
        Serialize(writer);
    } catch (const std::runtime_error& failure) {
        mErrorMsg.push_back(failure.what());
    }
    // Stands outside the try, so what the writer held when a failure struck still reaches the
    // stream.
    stream.Write(writer.Written());
    return mErrorMsg.empty();
}

bool DynamicProto::Serialize(WireWriter& writer) {
    buildIndex();
    // The result is just whether this list is empty, so an error left from an earlier call would
    // fail a good run.
    mErrorMsg.clear();
    for (size_t index = 0; index < fieldData.size(); ++index) {
        // Nothing that writing does changes the store.
        Unpack(fieldData[index]);
        const auto& [value, number, unboxed, packed] = fieldData[index];
        const Ref<FieldDescriptorProto> field = FindField(number);
        if (!field) continue;
        if (!field->IsRepeated()) {
            write_object(writer, value, *field, unboxed);
        } else if (const Ref<ValueList> list = value.As<ValueList>()) {
            // Every item is written with a key of its own: the int32 items 1 and 2 of field 4
            // become the bytes 20 01 20 02. An empty list writes nothing.
            for (size_t item = 0; item < list->size(); ++item) write_object(writer, (*list)[item], *field, unboxed);
        } else {
            // Thrown outside `write_object`, so the fields after this one are not written. If the
            // message is nested, `WriteNested` catches it and the parent goes on.
            throw engine::Error(Format("the repeated field {0} holds no list", field->name));
        }
    }
    return mErrorMsg.empty();
}

void DynamicProto::write_object(WireWriter& writer, const HostValue& obj, const FieldDescriptorProto& field_desc,
                                bool unboxed) {
    // The try covers a single value, so a bad item in a list costs that item and the next ones are
    // still written.
    try {
        if (field_desc.type == FieldType::TYPE_MESSAGE) {
            WriteNested(writer, obj, field_desc, unboxed);
        } else if (!WritePlainValue(writer, obj, field_desc, unboxed)) {
            mErrorMsg.push_back(UnsupportedText(field_desc));
        }
    } catch (const engine::Error& failure) {
        mErrorMsg.push_back(
            Format("{0}.{1}.{2} {3}", PackageName(), Descriptor()->name, field_desc.name, DescribeFailure(failure)));
    }
}

void DynamicProto::WriteNested(WireWriter& writer, const HostValue& obj, const FieldDescriptorProto& field,
                               bool unboxed) {
    if (!obj) throw engine::NullReference("the message is missing");
    const Ref<DynamicProto> nested = obj.As<DynamicProto>();
    if (!nested) {
        return mErrorMsg.push_back(Format("try add {0} to {1}.{2}.{3}, but not a message", Shown(obj, unboxed),
                                          PackageName(), Descriptor()->name, field.name));
    }

    // Must stay open while the nested fields are written, since their bytes belong inside it.
    const WireWriter::Block block(writer, field.number);
    try {
        // A message clears its errors whenever it is written, so the text is copied at once,
        // before the same message is written again from another place.
        if (!nested->Serialize(writer)) mErrorMsg.push_back(nested->ErrorMsg());
    } catch (const engine::Error& failure) {
        mErrorMsg.push_back(
            Format("{0}.{1}.{2} => {3}", PackageName(), Descriptor()->name, field.name, failure.what()));
    }
}

}  // namespace QVClient::Protobuf
