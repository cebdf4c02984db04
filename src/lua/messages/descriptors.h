// The records of protobuf's own schema, as far as dynamic messages need them.

#pragma once

#include <string>
#include <vector>

#include "core/runtime/prelude.h"

namespace QVClient::Protobuf {

class FieldDescriptorProto : public Object {
public:
    enum class Type : int32_t {
        TYPE_DOUBLE = 1,
        TYPE_FLOAT,
        TYPE_INT64,
        TYPE_UINT64,
        TYPE_INT32,
        TYPE_FIXED64,
        TYPE_FIXED32,
        TYPE_BOOL,
        TYPE_STRING,
        TYPE_GROUP,
        TYPE_MESSAGE,
        TYPE_BYTES,
        TYPE_UINT32,
        TYPE_ENUM,
        TYPE_SFIXED32,
        TYPE_SFIXED64,
        TYPE_SINT32,
        TYPE_SINT64,
    };
    enum class Label : int32_t { LABEL_OPTIONAL = 1, LABEL_REQUIRED, LABEL_REPEATED };

    bool IsRepeated() const { return label == Label::LABEL_REPEATED; }

    std::string name;
    int32_t number = 0;
    Label label = Label::LABEL_OPTIONAL;
    Type type{};            ///< any number that the descriptor set gave
    std::string type_name;  ///< of a message or an enumeration, usually behind a dot: ".Protocol.Talk"
    /// As the schema wrote it. Messages never read it: an absent field reads as its type's zero, as the server means.
    std::string default_value;

    /// Where decoding last found the type of a message field, so that it need not look the name up for every message.
    /// It holds while the same map is asked for the same name.
    struct NO_SCRIPT FoundType {
        Weak<Object> in;
        std::string name;
        Weak<Object> type;
    };
    NO_SCRIPT mutable FoundType foundType;
};

using FieldType = FieldDescriptorProto::Type;

class EnumValueDescriptorProto : public Object {
public:
    std::string name;
    int32_t number = 0;
};

class EnumDescriptorProto : public Object {
public:
    std::string name;
    std::vector<Ref<EnumValueDescriptorProto>> value;
};

class DescriptorProto : public Object {
public:
    std::string name;
    std::vector<Ref<FieldDescriptorProto>> field;
    std::vector<Ref<DescriptorProto>> nested_type;
};

class FileDescriptorProto : public Object {
public:
    std::string name;
    std::string package;
    std::vector<Ref<DescriptorProto>> message_type;
    std::vector<Ref<EnumDescriptorProto>> enum_type;
};

class FileDescriptorSet : public Object {
public:
    std::vector<Ref<FileDescriptorProto>> file;
};

}  // namespace QVClient::Protobuf
