/*
 * Feeds hand-written protobuf bytes to the factory's Decode and compares what Encode writes back,
 * along with the exact error texts. A tag byte is the field number times 8 plus the wire type, so
 * 0x08 is field 1 as a varint and 0x32 is field 6 with a length. Decoding reports a bad field and
 * goes on to the next, yet the message as a whole fails; encoding likewise leaves out what it
 * cannot write and returns false. Several cases change the registered descriptors in place, which
 * stays within one test because each test has its own factory.
 */
#include "engine/object/error.h"
#include "message_fixture.h"

namespace QVClient::Protobuf {
namespace {

using CodecTest = MessageFixture;

Bytes Repeated(const Bytes& bytes, int times) {
    Bytes all;
    while (times-- > 0) all.insert(all.end(), bytes.begin(), bytes.end());
    return all;
}

TEST_F(CodecTest, DecodesAndEncodesAgainByItsOwnRules) {
    // A negative 32-bit integer is sign-extended to 64 bits before it is written, so -1 takes ten
    // bytes after the tag.
    const Bytes minusOne = {0x48, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    // Explicit zeros and the order of arrival survive, while unknown fields are dropped. A second
    // inner message replaces the first instead of being merged into it, and scattered list
    // elements are gathered where the first one stood. The fixed-width cases show that the wire
    // type decides how a number is read: eight bytes holding the double 0.5 fill a float field and
    // go out as four.
    const std::tuple<const char*, Bytes, Bytes> cases[] = {
        {"nothing", {}, {}},
        {"defaults, out of order", {0x1A, 0, 0x08, 0}, {0x1A, 0, 0x08, 0}},
        {"unknown fields and groups", {0xF8, 1, 5, 0xFB, 1, 0x0B, 0x0C, 0xFC, 1, 0x08, 1}, {0x08, 1}},
        {"the last of two", {0x08, 1, 0x08, 2}, {0x08, 2}},
        {"no merging", {0x32, 2, 0x08, 1, 0x32, 2, 0x12, 0}, {0x32, 2, 0x12, 0}},
        {"a list in pieces", {0x40, 1, 0x08, 5, 0x40, 2}, {0x40, 1, 0x40, 2, 0x08, 5}},
        {"an integer from 32 bits", {0x4D, 0xFF, 0xFF, 0xFF, 0xFF}, minusOne},
        {"a float from 64 bits", {0x69, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}, {0x6D, 0, 0, 0, 0x3F}},
    };
    for (const auto& [name, in, out] : cases) EXPECT_EQ(Encoded(factory->Decode("test.Outer", in)), out) << name;

    // These fields are not zigzag coded, which would have turned 1 into -1 and 3 into -2.
    const auto plain = factory->Decode("test.Outer", Bytes{0x48, 1, 0x50, 3});
    EXPECT_EQ(Unboxed(plain->GetFieldValue("signed32")), HostValue(1));
    EXPECT_EQ(Unboxed(plain->GetFieldValue("signed64")), HostValue(int64_t{3}));
}

TEST_F(CodecTest, DecodedNumbersActAsBoxesWhetherOrNotTheyHaveBeenRead) {
    const Bytes bytes = {0x08, 5, 0x40, 1, 0x40, 2, 0x10, 3};
    const auto unread = factory->Decode("test.Outer", bytes);
    const auto read = factory->Decode("test.Outer", bytes);
    const Ref<ProtoObj> box = read->GetFieldValue("id").As<ProtoObj>();
    ASSERT_TRUE(box);
    // A second read must return the very box that the first one made, so that a holder of the box
    // and the message stay in step.
    EXPECT_EQ(read->GetFieldValue("id"), HostValue(box));
    const Ref<ValueList> numbers = read->GetFieldList("numbers");
    EXPECT_TRUE(read->GetFieldList("numbers") == numbers);
    EXPECT_EQ(numbers->at(1).As<ProtoObj>()->Value<int32_t>(), 2);
    EXPECT_EQ(unread->ToString(), read->ToString());
    EXPECT_EQ(Encoded(unread), bytes);
    EXPECT_EQ(Encoded(read), bytes);

    // What is added to a decoded list comes after what was decoded.
    const auto added = factory->Decode("test.Outer", bytes);
    EXPECT_TRUE(added->AddField("numbers", 3));
    // The new 3 joins the list at its place in front of 0x10, not at the end of the message.
    EXPECT_EQ(Encoded(added), (Bytes{0x08, 5, 0x40, 1, 0x40, 2, 0x40, 3, 0x10, 3}));
    factory->ReturnToPool(added);

    // Read as another kind, an unread number logs and writes zero, as its box would.
    OuterField("big")->type = FieldType::TYPE_INT32;
    OuterField("numbers")->type = FieldType::TYPE_INT64;
    // The values were decoded under the old types: the two numbers as Int32 and "big" as Int64.
    // That gives two errors of one kind and one of the other, while id, whose type did not change,
    // still writes 5.
    EXPECT_EQ(Encoded(unread), (Bytes{0x08, 5, 0x40, 0, 0x40, 0, 0x10, 0}));
    for (int number = 0; number < 2; ++number) EXPECT_TRUE(TakeError("ExceptedType = <Int32>, TryGetType = <Int64>"));
    EXPECT_TRUE(TakeError("ExceptedType = <Int64>, TryGetType = <Int32>"));

    // A list that someone still holds is never handed to another message.
    factory->ReturnToPool(read);
    factory->ReturnToPool(unread);
    const auto again = factory->Decode("test.Outer", bytes);
    // The variable numbers still refers to the list of the returned message, so reusing it here
    // would change the caller's list behind its back.
    EXPECT_FALSE(again->GetFieldList("numbers") == numbers);
    factory->ReturnToPool(again);
}

TEST_F(CodecTest, DecodesByTypeFromWhereTheStreamStands) {
    const auto type = factory->GetMsgDescriptor("test.Outer");
    const auto stream = Make<engine::MemoryStream>(Bytes{0xFF, 0x08, 5});
    // Decoding starts at the current position and so skips 0xFF, which would not be a valid start.
    stream->SetPosition(1);
    // Leaves an error behind, to show that the next successful Decode clears it.
    factory->Create("test.Nope");
    const auto message = factory->Decode(type, *stream);
    ASSERT_TRUE(message);
    EXPECT_EQ(factory->ErrorMsg(), "");
    EXPECT_EQ(Unboxed(message->GetFieldValue("id")), HostValue(5));

    // The count's five bytes hold 16 << 28 = 4294967296, one more than 32 bits can hold. The lone
    // 0x08 then has no value, which is reported once with the field's path and once without.
    const auto bad = Make<engine::MemoryStream>(Bytes{0x60, 0x80, 0x80, 0x80, 0x80, 0x10, 0x08});
    EXPECT_FALSE(factory->Decode(type, *bad));
    EXPECT_EQ(factory->ErrorMsg(),
              "test.Outer.count FormatError: 4294967296 does not fit in 32 bits, "
              "test.Outer.id FormatError: a number is cut short or too long, a number is cut short or too long");
}

TEST_F(CodecTest, BadFieldFailsTheMessageButNotTheFieldsAfterIt) {
    OuterField("inners")->type_name = ".test.Gone";
    // In the first case 0x42 is field 8 with wire type 2, so a packed list is refused for this
    // field. In the sixth the nested tag 0x00 carries field number 0.
    const std::pair<Bytes, const char*> cases[] = {
        {{0x42, 2, 1, 2}, "test.Outer.numbers FormatError: wire type 2 cannot carry this field"},
        {{0x60, 0x80, 0x80, 0x80, 0x80, 0x10}, "test.Outer.count FormatError: 4294967296 does not fit in 32 bits"},
        {{0x30, 1}, "test.Outer.inner FormatError: wire type 0 cannot carry this field"},
        {{0x5B, 0x08, 1, 0x5C}, "field type TYPE_GROUP in test.Outer.old unsupported"},
        {{0x32, 2, 0x10, 1}, "test.Outer.Inner.blob FormatError: wire type 0 cannot carry this field"},
        {{0x32, 2, 0x00, 1}, "a field's number is out of range"},
        {{0x3A, 2, 0x08, 1}, "invalid message path test.Gone, test.Outer.inners => invalid message path test.Gone"},
    };
    // The bytes are copied because a valid id of 42 is appended, which must still be read after
    // the bad field.
    for (auto [bytes, error] : cases) {
        bytes.insert(bytes.end(), {0x08, 42});
        EXPECT_FALSE(factory->Decode("test.Outer", bytes));
        EXPECT_EQ(factory->ErrorMsg(), error);
        const auto message = factory->Create("test.Outer");
        // Parse returns false but keeps the good fields, whereas Decode hands out no message at
        // all.
        EXPECT_FALSE(message->Parse(bytes));
        EXPECT_EQ(Encoded(message), (Bytes{0x08, 42})) << error;
    }
}

TEST_F(CodecTest, HostileInputEndsInAnError) {
    Bytes deep;
    for (int level = 0; level < 100; ++level) {
        const auto size = static_cast<uint16_t>(deep.size());
        // Wraps what has been built so far in one more message, from the innermost outwards. The
        // length always takes two bytes, low seven bits first: 297 becomes 0xA9, 0x02, since 41 +
        // 2 * 128 = 297.
        deep.insert(deep.begin(), {0x1A, static_cast<uint8_t>(size | 0x80), static_cast<uint8_t>(size >> 7)});
    }
    // Lengths and numbers that run past the end, unbalanced groups, and counts that would
    // otherwise cost stack or memory must each end in an error. The last case repeats a wrongly
    // typed field, so the number of collected errors needs a limit of its own.
    const std::pair<Bytes, const char*> cases[] = {
        {{0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "FormatError: a value runs past the end, a value runs past the end"},
        {{0x08, 0x80}, "a number is cut short or too long"},
        {{0x7C}, "no field starts with wire type 4"},
        {{0x7B}, "a number is cut short or too long"},
        {deep, "the messages are nested too deeply"},
        {Repeated({0x7B}, 100'000), "the groups are nested too deeply"},
        {Repeated({0x78, 0}, 300'000), "the message has too many fields"},
        {Repeated({0x10, 0}, 2000), "the message has too many bad fields"},
    };
    for (const auto& [bytes, error] : cases) {
        EXPECT_FALSE(factory->Decode("test.Outer.Inner", bytes));
        // Only the end is compared, since errors of the enclosing fields or earlier bad fields may
        // stand in front.
        EXPECT_TRUE(factory->ErrorMsg().ends_with(error)) << factory->ErrorMsg().substr(0, 200);
    }
}

TEST_F(CodecTest, ValueThatCannotBeWrittenIsLeftOutAndReported) {
    const std::tuple<const char*, HostValue, const char*> cases[] = {
        {"blob", "text", "test.Outer.blob Error: blob should be a byte[]"},
        {"big", "text", "test.Outer.big Error: expected a ProtoObj, got String"},
        {"inner", "text", "try add text to test.Outer.inner, but not a message"},
        {"old", 1, "field type TYPE_GROUP in test.Outer.old unsupported"},
    };
    for (const auto& [field, value, error] : cases) {
        const auto message = factory->Create("test.Outer");
        // The setter stores a value of the wrong type without converting it; the mismatch comes to
        // light in Encode, which still writes the id.
        message->SetFieldValue(field, value);
        message->SetFieldValue("id", 1);
        EXPECT_EQ(Encoded(message, false), (Bytes{0x08, 1}));
        EXPECT_EQ(factory->ErrorMsg(), error);
    }
    Encoded(nullptr, false);
    EXPECT_EQ(factory->ErrorMsg(), "DynamicMessage can not be null");
}

TEST_F(CodecTest, FailureInANestedMessageFailsTheOuterOne) {
    const auto message = factory->Create("test.Outer");
    message->MutableMessage("inner")->SetFieldValue("blob", "text");
    message->MutableMessage("inner")->SetFieldValue("id", 3);
    // The inner length is 2 because it counts only what was really written: the id without the
    // refused blob.
    EXPECT_EQ(Encoded(message, false), (Bytes{0x32, 2, 0x08, 3}));
    EXPECT_EQ(factory->ErrorMsg(), "test.Outer.Inner.blob Error: blob should be a byte[]");
}

TEST_F(CodecTest, TypeWithoutANameIsShownByItsNumber) {
    OuterField("count")->type = FieldType{0};
    OuterField("ratio")->type = FieldType{19};
    const char* errors = "field type 0 in test.Outer.count unsupported, field type 19 in test.Outer.ratio unsupported";
    // The values are stepped over by their wire type alone, one varint and four fixed bytes, so
    // the id behind them is still reached.
    EXPECT_FALSE(factory->Decode("test.Outer", Bytes{0x60, 1, 0x6D, 0, 0, 0, 0, 0x08, 42}));
    EXPECT_EQ(factory->ErrorMsg(), errors);

    const auto message = factory->Create("test.Outer");
    message->insertField(*OuterField("count"), 1);
    message->insertField(*OuterField("ratio"), 1.f);
    message->insertField(*OuterField("id"), 42);
    EXPECT_EQ(Encoded(message, false), (Bytes{0x08, 42}));
    EXPECT_EQ(factory->ErrorMsg(), errors);
}

TEST_F(CodecTest, RepeatedFieldWithoutAListEndsItsMessage) {
    // A descriptor of another shape for the number of Inner's list.
    const auto single = Make<FieldDescriptorProto>();
    single->name = "children";
    single->number = 4;
    single->type = FieldType::TYPE_INT32;
    const auto message = factory->Create("test.Outer");
    message->MutableMessage("inner")->SetFieldValue("id", 3);
    // Stores a plain 5 under number 4, where the encoder expects a list. Inner is cut off there:
    // its id, stored earlier, is written and its blob, stored later, is not, but the outer message
    // carries on with its own id.
    message->MutableMessage("inner")->SetFieldValue(single, 5);
    message->MutableMessage("inner")->SetFieldValue("blob", Bytes{1});
    message->SetFieldValue("id", 1);
    EXPECT_EQ(Encoded(message, false), (Bytes{0x32, 2, 0x08, 3, 0x08, 1}));
    EXPECT_EQ(factory->ErrorMsg(), "test.Outer.inner => the repeated field children holds no list");

    // Encoded on its own, Inner reports the same error without the path of the outer field.
    EXPECT_EQ(Encoded(message->GetFieldMessage("inner"), false), (Bytes{0x08, 3}));
    EXPECT_EQ(factory->ErrorMsg(), "the repeated field children holds no list");
}

TEST_F(CodecTest, OddValuesAreWrittenAsWellAsTheyCanBe) {
    const auto message = factory->Create("test.Outer");
    message->SetFieldValue("big", 5);
    message->insertField(*OuterField("color"), "7");
    message->SetFieldValue("text", true);
    const Bytes bytes = Encoded(message);
    // The int 5 does not fit the 64-bit field and becomes 0, the enum text "7" is parsed as a
    // number, and true is written as the 13 characters of its boxed form. The length 19 is given
    // because the text contains a zero byte.
    EXPECT_EQ(engine::AsText(bytes), std::string_view("\x10\0\x28\x07\x1A\x0D[PO]True[-PO]", 19));
    EXPECT_TRUE(TakeError("ExceptedType"));
}

TEST_F(CodecTest, MessagesThatShareOneMakeNoEncodingOrDumpBeyondALimit) {
    // A hundred thousand kilobytes from three messages.
    Ref<DynamicProto> shared = factory->Create("test.Outer.Inner");
    shared->SetFieldValue("blob", Bytes(1000));
    for (int level = 0; level < 2; ++level) {
        const Ref<DynamicProto> outer = factory->Create("test.Outer.Inner");
        // The same object is added 1000 times on two levels, so 1000 bytes in memory would expand
        // to 1000 * 1000 * 1000 bytes when written.
        for (int index = 0; index < 1000; ++index) outer->AddField("children", shared);
        shared = outer;
    }
    const auto stream = Make<engine::MemoryStream>();
    EXPECT_FALSE(factory->Encode(shared, *stream));
    EXPECT_EQ(factory->ErrorMsg(), "the message is too large to write");
    // The limit must act while writing, so that even a failed Encode leaves no more than this in
    // the stream.
    EXPECT_LE(stream->Contents().size(), DynamicProto::kMaxBytes);
    EXPECT_THROW(shared->ToString(), engine::Error);
    factory->ReturnToPool(shared);
}

TEST_F(CodecTest, MessageThatContainsItselfIsRefused) {
    const auto message = factory->Create("test.Outer.Inner");
    message->AddField("children", message);
    // With two references to itself the number of paths doubles at each level, so the encoder has
    // to stop at the first depth error, which is why the text appears only once.
    message->AddField("children", message);
    Encoded(message, false);
    EXPECT_EQ(factory->ErrorMsg(), "the messages are nested too deeply");
    factory->ReturnToPool(message);
}

}  // namespace
}  // namespace QVClient::Protobuf
