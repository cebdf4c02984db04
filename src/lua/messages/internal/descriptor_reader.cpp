// The numbers in this file are those of the fields in protobuf's descriptor.proto.

#include "lua/messages/internal/descriptor_reader.h"

#include "lua/messages/internal/wire_reader.h"

namespace QVClient::Protobuf {
namespace {

// Declared ahead because Append and ReadRecord call each other.
template <class Record>
Ref<Record> ReadRecord(WireReader& in);

// Reads one nested record and adds it in wire order. The Block ends the reader at the record's
// last byte, so ReadRecord stops there and not at the end of the file. It also limits the depth,
// which bounds the recursion of types nested in types.
template <class Record>
void Append(WireReader& in, std::vector<Ref<Record>>& list) {
    const WireReader::Block block(in);
    list.push_back(ReadRecord<Record>(in));
}

// This and the overloads below each read one field of their record. A field that comes twice is
// overwritten by the later one, whereas Append collects them.
void ReadField(WireReader& in, int32_t number, FieldDescriptorProto& field) {
    switch (number) {
        case 1: field.name = in.ReadDelimited(); break;
        case 3: field.number = in.ReadInt32(); break;
        // The number is not checked against the known labels; the same holds for the type below,
        // where unknown ones fall to the `default` cases of the code that uses them.
        case 4: field.label = FieldDescriptorProto::Label{in.ReadInt32()}; break;
        case 5: field.type = FieldType{in.ReadInt32()}; break;
        case 6: field.type_name = in.ReadDelimited(); break;
        case 7: field.default_value = in.ReadDelimited(); break;
        default: in.Skip();
    }
}

void ReadField(WireReader& in, int32_t number, EnumValueDescriptorProto& value) {
    switch (number) {
        case 1: value.name = in.ReadDelimited(); break;
        case 2: value.number = in.ReadInt32(); break;
        default: in.Skip();
    }
}

void ReadField(WireReader& in, int32_t number, EnumDescriptorProto& enumeration) {
    switch (number) {
        case 1: enumeration.name = in.ReadDelimited(); break;
        case 2: Append(in, enumeration.value); break;
        default: in.Skip();
    }
}

void ReadField(WireReader& in, int32_t number, DescriptorProto& type) {
    switch (number) {
        case 1: type.name = in.ReadDelimited(); break;
        case 2: Append(in, type.field); break;
        case 3: Append(in, type.nested_type); break;
        default: in.Skip();
    }
}

void ReadField(WireReader& in, int32_t number, FileDescriptorProto& file) {
    switch (number) {
        case 1: file.name = in.ReadDelimited(); break;
        case 2: file.package = in.ReadDelimited(); break;
        case 4: Append(in, file.message_type); break;
        case 5: Append(in, file.enum_type); break;
        default: in.Skip();
    }
}

void ReadField(WireReader& in, int32_t number, FileDescriptorSet& set) {
    number == 1 ? Append(in, set.file) : in.Skip();
}

template <class Record>
Ref<Record> ReadRecord(WireReader& in) {
    // Fields that are absent from the input keep the defaults of a new record.
    Ref<Record> record = Make<Record>();
    while (const int32_t number = in.NextField()) ReadField(in, number, *record);
    return record;
}

}  // namespace

// Nothing on this path catches an error, so one bad field ends the reading of the whole set,
// unlike in DynamicProto::Parse.
Ref<FileDescriptorSet> ReadDescriptorSet(engine::ByteView bytes) {
    WireReader in(bytes);
    return ReadRecord<FileDescriptorSet>(in);
}

}  // namespace QVClient::Protobuf
