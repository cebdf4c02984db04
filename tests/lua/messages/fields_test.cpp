/*
 * Reads, changes and checks single fields of a test.Outer message, addressed by name, number or
 * descriptor. Setters, getters and removal report refusals through ErrorMsg, and verifyField
 * decides whether a value suits a field and may convert it in place. The dump from ToString
 * doubles as a snapshot that shows whether a refused call changed anything.
 */
#include <cmath>

#include "engine/object/error.h"
#include "message_fixture.h"

namespace QVClient::Protobuf {
namespace {

class FieldsTest : public MessageFixture {
protected:
    /// The error of an operation that must have failed.
    template <class Result>
    std::string Refusal(const Result& result) const {
        // A result that tests as true means that the call was accepted. ErrorMsg is read only
        // afterwards, since the operation has run by the time its result is passed in.
        return result ? "it worked" : message->ErrorMsg();
    }

    // The base class is constructed first, so the factory already knows the schema here.
    const Ref<DynamicProto> message = factory->Create("test.Outer");
};

TEST_F(FieldsTest, AbsentFieldsReadAsZeroAndStayAbsent) {
    const std::pair<const char*, HostValue> cases[] = {
        {"id", 0},          {"big", int64_t{0}}, {"text", ""},  {"blob", Bytes()}, {"color", 0},
        {"inner", nullptr}, {"numbers", 0},      {"count", 0u}, {"ratio", 0.f},    {"old", nullptr},
    };
    // The list "numbers" reads as 0 only while it is absent; once it is stored, the same call is
    // refused as repeated.
    for (const auto& [name, zero] : cases) {
        EXPECT_EQ(message->GetFieldValue(name), zero) << name;
        EXPECT_EQ(message->ErrorMsg(), "");
    }
    // The schema's own default is known, but not what an absent field reads as.
    EXPECT_EQ(OuterField("id")->default_value, "9");
    // The list handed out for an absent field is not attached to the message, so the element
    // pushed here is lost.
    message->GetFieldList("numbers")->push_back(1);
    // Looking up by descriptor does not create the message, unlike the lookups by name and number
    // in the next test.
    EXPECT_FALSE(message->GetFieldMessage(OuterField("inner")));
    EXPECT_TRUE(message->ReflectListFields().empty());
}

TEST_F(FieldsTest, WritersSetAppendAndRemove) {
    // Two rounds leave two numbers and two inners, but a single id of 2, because AddField
    // overwrites a field that is not repeated.
    for (int32_t number : {1, 2}) {
        EXPECT_TRUE(message->AddField("numbers", number));
        EXPECT_TRUE(message->AddField(1, number));
        message->MutableMessage("inners");
    }
    EXPECT_TRUE(message->SetFieldValue("color", "test.Color.GREEN"));
    // Both lookups give the same object: the first one creates and stores it, as the field list
    // below shows.
    EXPECT_EQ(message->GetFieldMessage("inner"), message->GetFieldMessage(6));
    EXPECT_EQ(Unboxed(message->GetFieldValue("id")), HostValue(2));
    EXPECT_EQ(Unboxed(message->GetFieldValue("color")), HostValue(7));
    EXPECT_EQ(message->GetFieldList(7)->size(), 2u);
    // The list of a stored field is the message's own, so changes made through it count.
    message->GetFieldList("numbers")->pop_back();
    EXPECT_EQ(message->GetFieldList("numbers")->size(), 1u);

    EXPECT_TRUE(message->RemoveField("inners"));
    EXPECT_TRUE(message->RemoveField(OuterField("id")));
    EXPECT_FALSE(message->RemoveField(1));
    // The order is that of first storing, here fields 8, 5 and 6, and not that of the numbers.
    EXPECT_EQ(message->ReflectListFields(),
              std::vector({OuterField("numbers"), OuterField("color"), OuterField("inner")}));
}

TEST_F(FieldsTest, EachRefusalNamesItsReasonAndChangesNothing) {
    message->AddField("numbers", 1);
    message->AddField("id", 1);
    OuterField("inner")->type_name = ".test.Gone";
    // Taken after the setup and compared at the end, so a refused call that left a trace would
    // show up.
    const std::string before = message->ToString();

    EXPECT_EQ(Refusal(message->GetFieldValue("nope")), "message Outer has no field nope");
    EXPECT_EQ(Refusal(message->GetFieldList(99)), "message Outer has no field 99");
    EXPECT_EQ(Refusal(message->RemoveField("nope")), "message Outer has no field nope");
    EXPECT_EQ(Refusal(message->AddField("nope", 1)), "field nope not found");
    EXPECT_EQ(Refusal(message->GetFieldValue("numbers")), "field 8 is repeated");
    EXPECT_EQ(Refusal(message->GetFieldList("id")), "field 1 is not repeated");
    EXPECT_EQ(Refusal(message->GetFieldMessage(OuterField("id"))), "field Outer.id is not a message");
    EXPECT_EQ(Refusal(message->MutableMessage("color")), "field .test.Color is not a message");
    EXPECT_EQ(Refusal(message->MutableMessage("inner")), "invalid message path test.Gone");
    EXPECT_EQ(Refusal(message->SetFieldValue("numbers", 1)), "field numbers is repeated, can only use AddFieldList");
    EXPECT_EQ(Refusal(message->AddFieldList("id", 1)), "field id is not repeated, can only use SetFieldValue");
    EXPECT_EQ(Refusal(message->SetFieldValue("color", "GREEN")), "enum value path GREEN not found");
    // A null value is refused without any error text.
    EXPECT_EQ(Refusal(message->SetFieldValue("id", nullptr)), "");
    EXPECT_EQ(Refusal(message->CreateMessage(Ref<FieldDescriptorProto>())), "FieldDescriptorProto can not be null");
    EXPECT_EQ(message->ToString(), before);
}

TEST_F(FieldsTest, VerifyConvertsToTheFieldsIntegerKind) {
    struct Case {
        const char* field;
        HostValue given;
        HostValue accepted;
    };
    // Fractions round to the nearest integer and halves to the even one: 2.5 gives 2, 3.5 gives 4
    // and 6.9 gives 7. Text is parsed for integer fields, with spaces and a plus sign allowed, but
    // kept for an enum without looking the name up. A float field takes 0.5 but not the integer 1.
    const Case cases[] = {
        {"id", uint8_t{3}, uint8_t{3}},
        {"id", 2.5, 2},
        {"id", 3.5f, 4},
        {"big", " -12 ", int64_t{-12}},
        {"count", "+7", 7u},
        {"color", "any", "any"},
        {"color", 6.9, 7},
        {"ratio", 0.5, 0.5},
        {"text", "a", "a"},
        {"blob", Bytes(), Bytes()},
        {"ratio", 1, nullptr},
        {"id", u'1', nullptr},
        {"id", true, nullptr},
        {"blob", "a", nullptr},
        {"old", 1, nullptr},
        {"old", nullptr, nullptr},
        {"id", FieldType::TYPE_BOOL, nullptr},
    };
    // Copied because verifyField writes the converted value back through its argument.
    for (Case each : cases) {
        SCOPED_TRACE(Format("{0} {1}", each.field, each.given));
        EXPECT_EQ(message->verifyField(*OuterField(each.field), each.given) ? each.given : nullptr, each.accepted);
    }
    // Values of a convertible type that cannot become a uint32 throw instead of returning false:
    // bad text, a negative, 2^32 and NaN.
    for (HostValue bad : std::vector<HostValue>{"x", "-1", 4294967296.0, std::nan("")}) {
        EXPECT_THROW(message->verifyField(*OuterField("count"), bad), engine::FormatError);
    }
}

TEST_F(FieldsTest, VerifyTakesOnlyAMessageOfTheFieldsOwnType) {
    const auto inner = factory->Create("test.Outer.Inner");
    // A repeated field is checked against one element, so "inners" takes a single message and not
    // a list.
    const std::tuple<const char*, HostValue, bool> cases[] = {
        {"inner", inner, true},
        {"inners", inner, true},
        {"inner", message, false},
        {"inner", nullptr, false},
        {"inner", "test.Outer.Inner", false},
    };
    for (auto [field, given, accepted] : cases) {
        SCOPED_TRACE(Format("{0} {1}", field, given.TypeName()));
        EXPECT_EQ(message->verifyField(*OuterField(field), given), accepted);
    }
    factory->ReturnToPool(inner);
}

TEST_F(FieldsTest, DumpShowsFieldsInTheOrderOfStoring) {
    message->SetFieldValue("blob", Bytes{0x0A, 0xFF});
    message->MutableMessage("inner")->SetFieldValue("id", 7);
    message->AddField("numbers", 1);
    message->AddField("numbers", 2);
    message->MutableMessage("inners");
    // Bytes appear as hex digits and boxed numbers between [PO] marks, while the inner message and
    // the list are spelled out in place.
    EXPECT_EQ(message->ToString(),
              "{\r\n  blob = 0AFF,\r\n  inner = {\r\n    id = [PO]7[-PO],\r\n  },\r\n"
              "  numbers = [   [PO]1[-PO],   [PO]2[-PO],  ],\r\n  inners = [   {\r\n  },  ],\r\n}");
}

}  // namespace
}  // namespace QVClient::Protobuf
