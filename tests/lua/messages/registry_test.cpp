/*
 * Exercises the registry of message and enum descriptors, and the messages created from it.
 * Descriptors arrive as a serialized FileDescriptorSet, from a path or a stream; the factory
 * indexes them by full name and collects its complaints in ErrorMsg. Messages are then created by
 * type name and can be given back to a pool, which takes them apart and reuses them for other
 * types.
 */
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include "engine/object/error.h"
#include "engine/object/strings.h"
#include "message_fixture.h"

namespace QVClient::Protobuf {
namespace {

class RegistryTest : public MessageFixture {
protected:
    // Lets a case write its schema as protobuf text: the text is parsed, serialized and fed to the
    // factory as a stream, so it takes the binary route.
    bool Register(const std::string& text) {
        google::protobuf::FileDescriptorSet set;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &set));
        return factory->Register(*Make<engine::MemoryStream>(engine::ToBytes(set.SerializeAsString())));
    }
};

TEST_F(RegistryTest, KnowsNestedTypesButOnlyTopLevelEnumerations) {
    EXPECT_TRUE(factory->Register(SchemaPath()));
    const std::string summary = factory->DebugString();
    EXPECT_TRUE(summary.starts_with("DynamicFactory: "));
    // The first line is cut off and checked by its prefix alone; the rest must match to the
    // letter, including the spelling of the headings.
    EXPECT_EQ(summary.substr(summary.find('\n') + 1),
              "  File Descroptor List: 1\n    File: shapes.proto\n"
              "  Message Descroptor List: 4\n    Message: test.Outer with 13 fields\n"
              "    Message: test.Outer.Inner with 4 fields\n    Message: test.Outer.Old with 1 fields\n"
              "    Message: test.Scalars with 17 fields\n"
              "  Enum Descroptor List: 1\n    Enum: test.Color with 3 options\n");
    // The package of a nested type is the full name of the type around it, not the package of the
    // file.
    EXPECT_EQ(factory->GetMsgDescriptor("test.Outer.Inner")->Package, "test.Outer");
    EXPECT_EQ(factory->GetEnumValue("test.Color.DARK")->number, -1);
    EXPECT_FALSE(factory->GetEnumValue("test.Outer.Hidden.SECRET"));
}

TEST_F(RegistryTest, FirstHolderOfANameKeepsIt) {
    EXPECT_FALSE(Register(R"(file { name: "b" package: "test"
        enum_type { name: "Color" value { name: "BLUE" } }
        message_type { name: "Outer" nested_type { name: "Fresh" } } })"));
    // One call gathers both clashes, joined by a comma, instead of stopping at the first.
    EXPECT_EQ(factory->ErrorMsg(),
              "enum descriptor test.Color already existed, message descriptor test.Outer already existed");
    EXPECT_TRUE(OuterField("id"));
    // A false result does not mean that nothing was added: the nested type had a free name and is
    // registered although its parent was turned away.
    EXPECT_TRUE(factory->GetMsgDescriptor("test.Outer.Fresh"));
    EXPECT_FALSE(factory->GetEnumValue("test.Color.BLUE"));
}

TEST_F(RegistryTest, TypeWithoutAPackageFitsItsOwnField) {
    ASSERT_TRUE(Register(R"(file { name: "b" message_type { name: "Bare"
        field { name: "self" number: 1 type: TYPE_MESSAGE type_name: ".Bare" } } })"));
    const auto message = factory->Create("Bare");
    HostValue same = factory->Create("Bare"), other = factory->Create("test.Outer");
    // Without a package the full name is just "Bare", which has to match the field's type name
    // ".Bare" with its leading dot.
    EXPECT_TRUE(message->verifyField(*message->Descriptor()->field[0], same));
    EXPECT_FALSE(message->verifyField(*message->Descriptor()->field[0], other));
}

TEST_F(RegistryTest, WhatCannotBeReadRegistersNothing) {
    const auto earlier = factory->Create("test.Outer");
    factory->Clear();
    // A message made before Clear can still build its nested messages, two levels down.
    EXPECT_TRUE(earlier->MutableMessage("inner")->MutableMessage("next"));
    EXPECT_FALSE(factory->GetMsgDescriptor("test.Outer") || factory->GetEnumType("test.Color") ||
                 factory->GetEnumValue("test.Color.DARK"));
    EXPECT_EQ(factory->ErrorMsg(), "");

    // The last byte announces 9 more bytes and none follow. The entry before it is complete, yet
    // the file count stays at 0, so a set is taken whole or not at all.
    EXPECT_FALSE(factory->Register(*Make<engine::MemoryStream>(Bytes{0x0A, 3, 0x0A, 1, 'a', 0x0A, 9})));
    EXPECT_EQ(factory->ErrorMsg(), "a value runs past the end");
    EXPECT_TRUE(engine::Strings::Contains(factory->DebugString(), "File Descroptor List: 0"));
    EXPECT_FALSE(factory->Register("/no/such/set"));
    EXPECT_TRUE(engine::Strings::Contains(factory->ErrorMsg(), "/no/such/set"));
    EXPECT_FALSE(factory->Decode("test.Outer", ""));
    // One Decode reports the unknown type twice, and the complaint of the failed Register before
    // it is gone.
    EXPECT_EQ(factory->ErrorMsg(), "invalid protocol path test.Outer, invalid protocol path test.Outer");
}

TEST_F(RegistryTest, PoolTakesAMessageApartAndHandsOutTheOldestAsAnyType) {
    const auto outer = factory->Create("test.Outer");
    const auto inner = outer->MutableMessage("inners");
    inner->SetFieldValue("id", 4);
    const auto box = inner->GetFieldValue("id").As<ProtoObj>();
    factory->ReturnToPool(outer);
    // Giving the message back again must not queue it a second time; the last two checks would
    // otherwise both get outer.
    factory->ReturnToPool(outer);
    EXPECT_TRUE(inner->IsRelease());

    // Taking the message apart also frees the boxes of its fields, so the box that held the 4 is
    // the next one handed out.
    EXPECT_EQ(ProtoObj::Get(1.0), box);
    // Creating by descriptor does not hand out inner. Creating by name then yields inner before
    // outer, so a child enters the pool ahead of its parent.
    EXPECT_NE(factory->Create(factory->GetMsgDescriptor("test.Outer")), inner);
    EXPECT_EQ(factory->Create("test.Scalars"), inner);
    EXPECT_EQ(inner->Descriptor()->name, "Scalars");
    EXPECT_EQ(inner->ToString(), "{\r\n}");
    EXPECT_EQ(factory->Create("test.Outer"), outer);
    EXPECT_NE(factory->Create("test.Outer"), outer);
}

TEST_F(RegistryTest, ChainDeeperThanTheStackIsReleasedOrDropped) {
    for (bool givenBack : {false, true}) {
        const auto head = factory->Create("test.Outer.Inner");
        // The walk holds the chain weakly, so head alone keeps the 20,000 levels alive and the
        // first pass drops them all when head goes out of scope.
        Weak<DynamicProto> tail = head;
        for (int count = 0; count < 20'000; ++count) tail = tail->MutableMessage("next");
        // Printing gives up with an error on such a chain instead of descending to its end.
        EXPECT_THROW(head->ToString(), engine::Error);
        if (!givenBack) continue;
        factory->ReturnToPool(head);
        EXPECT_TRUE(tail->IsRelease());
    }
}

}  // namespace
}  // namespace QVClient::Protobuf
