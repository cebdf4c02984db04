/*
 * Gives each message test a fresh factory loaded with the shapes schema, plus helpers to find a
 * descriptor, unwrap boxed values and encode to bytes. The PrintTo overload makes failed
 * comparisons show a value's type and text.
 */
#pragma once

#include "engine/io/memory_stream.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "lua/messages/proto_obj.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/project_paths.h"

namespace QVClient::Protobuf {

inline void PrintTo(const HostValue& value, std::ostream* out) {
    *out << value.TypeName() << " " << value.ToString();
}

/// A registry of shapes.proto.
class MessageFixture : public testing_support::CheckedFixture {
protected:
    MessageFixture() { EXPECT_TRUE(factory->Register(SchemaPath())); }

    static std::string SchemaPath() { return testing_support::BuildPath("generated/tests/shapes.descriptors"); }

    static HostValue Unboxed(const HostValue& value) {
        return value.Is<Ref<ProtoObj>>() ? value.As<ProtoObj>()->ToObject() : value;
    }

    // Returns the registered descriptor itself and not a copy, so a test that changes it changes
    // the schema for its factory. An unknown name gives nullptr.
    Ref<FieldDescriptorProto> OuterField(std::string_view name) const {
        for (const auto& field : factory->GetMsgDescriptor("test.Outer")->Protocol->field) {
            if (field->name == name) return field;
        }
        return nullptr;
    }

    Bytes Encoded(const Ref<DynamicProto>& message, bool succeeds = true) const {
        const auto stream = Make<engine::MemoryStream>();
        // Checks the outcome but returns the bytes either way, so failed encodings can be
        // inspected too.
        EXPECT_EQ(factory->Encode(message, *stream), succeeds) << factory->ErrorMsg();
        return stream->Contents();
    }

    const Ref<DynamicProtoFactory> factory = Make<DynamicProtoFactory>();
};

}  // namespace QVClient::Protobuf
