// Every record against libprotobuf, which works from the descriptor set that ships.

#include <fstream>
#include <memory>
#include <random>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "protocol/catalogue.h"
#include "protocol/codec.h"
#include "protocol/records/every_number.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/project_paths.h"

namespace Protocol {
namespace {

namespace pb = google::protobuf;
using FieldType = pb::FieldDescriptor;

// The partial call is needed because many messages here lack required fields, which the ordinary
// call expects to be set.
Bytes Serialized(const pb::Message& message) {
    std::string bytes = message.SerializePartialAsString();
    return {bytes.begin(), bytes.end()};
}

/// The field's values as libprotobuf reads them, defaults included; nested records are compared by the caller.
std::vector<FieldValue> PlainValues(const pb::Message& message, const FieldType* field) {
    const pb::Reflection& in = *message.GetReflection();
    std::vector<FieldValue> values;
    // List elements come back in order, and an empty list gives an empty vector. Presence plays no
    // part here, unlike for the single fields below.
    if (field->is_repeated()) {
        for (int index = 0; index < in.FieldSize(message, field); ++index) {
            switch (field->cpp_type()) {
                case FieldType::CPPTYPE_BOOL: values.emplace_back(in.GetRepeatedBool(message, field, index)); break;
                case FieldType::CPPTYPE_INT32: values.emplace_back(in.GetRepeatedInt32(message, field, index)); break;
                case FieldType::CPPTYPE_UINT32: values.emplace_back(in.GetRepeatedUInt32(message, field, index)); break;
                case FieldType::CPPTYPE_INT64: values.emplace_back(in.GetRepeatedInt64(message, field, index)); break;
                case FieldType::CPPTYPE_UINT64: values.emplace_back(in.GetRepeatedUInt64(message, field, index)); break;
                case FieldType::CPPTYPE_FLOAT: values.emplace_back(in.GetRepeatedFloat(message, field, index)); break;
                case FieldType::CPPTYPE_DOUBLE: values.emplace_back(in.GetRepeatedDouble(message, field, index)); break;
                default: values.emplace_back(in.GetRepeatedString(message, field, index));
            }
        }
        return values;
    }
    switch (field->cpp_type()) {
        case FieldType::CPPTYPE_INT32: return {in.GetInt32(message, field)};
        case FieldType::CPPTYPE_UINT32: return {in.GetUInt32(message, field)};
        case FieldType::CPPTYPE_INT64: return {in.GetInt64(message, field)};
        case FieldType::CPPTYPE_UINT64: return {in.GetUInt64(message, field)};
        case FieldType::CPPTYPE_BOOL: return {in.GetBool(message, field)};
        case FieldType::CPPTYPE_FLOAT: return {in.GetFloat(message, field)};
        case FieldType::CPPTYPE_DOUBLE: return {in.GetDouble(message, field)};
        case FieldType::CPPTYPE_ENUM:
            // A required enumeration that was not sent counts as 0 here. libprotobuf would give
            // the field's default, which is the first member listed unless the schema names
            // another; if that member is 1, it reads 1 while the record holds 0.
            return {field->is_required() && !in.HasField(message, field) ? 0 : in.GetEnumValue(message, field)};
        default:
            // Byte strings, and required texts without a default of their own, start with no value
            // at all, so an absent one gives an empty vector. An absent optional text gives one
            // value, its default, which is usually the empty text.
            bool startsUnset =
                field->type() == FieldType::TYPE_BYTES || (field->is_required() && !field->has_default_value());
            if (startsUnset && !in.HasField(message, field)) return {};
            return {in.GetString(message, field)};
    }
}

// Walks the fields of the record's layout and finds each counterpart by name, so every name in the
// layout must exist in the descriptor. Fields that only the descriptor has do not show up here;
// the catalogue test compares the field counts for that. Nested records are compared by calling
// this again.
void ExpectSame(const Record& record, const pb::Message& message) {
    const pb::Reflection& in = *message.GetReflection();
    for (const Field& field : record.GetLayout().fields) {
        const FieldType* theirs = message.GetDescriptor()->FindFieldByName(std::string(field.name));
        std::vector<FieldValue> values = field.Values(record);
        // Only fields that hold records have a message type. The others are compared as whole
        // lists of values, so the count, the order and the kind held must all agree.
        if (!theirs->message_type()) {
            EXPECT_TRUE(values == PlainValues(message, theirs)) << theirs->full_name();
            continue;
        }
        // For a single record, presence serves as the count: 1 when set and 0 when absent,
        // matching a null reference that gives no value.
        int count = theirs->is_repeated() ? in.FieldSize(message, theirs) : in.HasField(message, theirs);
        // Ends this call when the counts differ, since the loop below indexes both sides with the
        // same number.
        ASSERT_EQ(std::ssize(values), count) << theirs->full_name();
        for (int index = 0; index < count; ++index) {
            ExpectSame(*std::get<Ref<Record>>(values[index]), theirs->is_repeated()
                                                                  ? in.GetRepeatedMessage(message, theirs, index)
                                                                  : in.GetMessage(message, theirs));
        }
    }
}

// Sets up both sides for a comparison: the pool and the factory make libprotobuf messages from
// descriptors alone, and the seeded generator fills our records. SetUp must have filled the pool
// before any helper looks up a descriptor.
class OracleTest : public testing_support::CheckedFixture {
protected:
    void SetUp() override {
        std::ifstream file(testing_support::BuildPath("generated/Message/pack_msg"), std::ios::binary);
        // A file that is missing or unreadable fails here, and a fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_TRUE(descriptors.ParseFromIstream(&file));
        // BuildFile gives null when a file's imports are not in the pool yet, so the set has to
        // list each file after those it depends on.
        for (const auto& topic : descriptors.file()) ASSERT_TRUE(pool.BuildFile(topic));

        // The second set stays local and goes only into the pool. Were it added to the member, the
        // catalogue test would count its messages too.
        pb::FileDescriptorSet everyNumber;
        std::ifstream numbers(EVERY_NUMBER_DESCRIPTORS, std::ios::binary);
        ASSERT_TRUE(everyNumber.ParseFromIstream(&numbers));
        for (const auto& topic : everyNumber.file()) ASSERT_TRUE(pool.BuildFile(topic));
    }

    static const RecordLayout& LayoutOf(const pb::Descriptor& descriptor) {
        // The two records made for the number kinds are tried first; any other name must be in the
        // catalogue, as the result is dereferenced at once.
        for (const RecordLayout* layout : {&EveryNumber::Layout, &EveryNumber::Inner::Layout}) {
            if (layout->fullName == descriptor.full_name()) return *layout;
        }
        return *Catalogue::FindRecord(descriptor.full_name());
    }

    /// Fills records at random and checks that both sides read what the other wrote, byte for byte.
    void CrossRandomRecords(const RecordLayout& layout, int rounds) {
        for (int round = 0; round < rounds; ++round) {
            Ref<Record> record = RandomRecord(DescriptorOf(layout));
            // One filled record is checked in both forms. Leaving out defaults changes which
            // fields are present but must not change any value read back.
            for (const Bytes& ours : {Codec::EncodeWithDefaults(*record), Codec::EncodeWithoutDefaults(*record)}) {
                auto message = Parsed(layout, ours);
                ExpectSame(*record, *message);
                Bytes theirs = Serialized(*message);
                // Comparing bytes, not just values, also pins the order of the fields, the length
                // of each varint and whether lists are packed.
                EXPECT_TRUE(ours == theirs);
                ExpectSame(*Codec::Decode(layout, theirs), *message);
            }
        }
    }

    const pb::Descriptor& DescriptorOf(const RecordLayout& layout) {
        // The lookup gives null for an unknown name, so each layout's full name must match one in
        // the pool.
        return *pool.FindMessageTypeByName(std::string(layout.fullName));
    }

    std::unique_ptr<pb::Message> Parsed(const RecordLayout& layout, const Bytes& bytes) {
        // The factory owns the prototype; New gives a separate message that belongs to the caller.
        // Messages must not outlive the factory, which lives as long as the test.
        std::unique_ptr<pb::Message> message(factory.GetPrototype(&DescriptorOf(layout))->New());
        // Partial again, as an empty input or a sparsely filled record would fail a parse that
        // insists on required fields.
        EXPECT_TRUE(message->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())));
        return message;
    }

    /// Fills a record by name and by the types that the descriptor gives, leaving some fields as they start.
    Ref<Record> RandomRecord(const pb::Descriptor& descriptor) {
        const RecordLayout& layout = LayoutOf(descriptor);
        Ref<Record> record = layout.create();
        for (int index = 0; index < descriptor.field_count(); ++index) {
            const FieldType& field = *descriptor.field(index);
            // libprotobuf sets aside a 0 that the enumeration does not name, so a required one always gets a member.
            bool filled = (field.enum_type() && field.is_required()) || Below(5) > 0;
            // A list gets 0 to 3 values. Any other field gets one value in four cases out of five,
            // and a required enumeration gets one every time.
            for (int count = field.is_repeated() ? Below(4) : filled; count > 0; --count) {
                EXPECT_TRUE(layout.FindField(field.name())->Add(*record, RandomValue(field))) << field.full_name();
            }
        }
        return record;
    }

    // Makes one value of the kind that the descriptor names; for a nested record it goes back to
    // RandomRecord, so the whole tree is filled by the same rules.
    FieldValue RandomValue(const FieldType& field) {
        // Numbers of every length and both signs.
        int64_t number = static_cast<int64_t>(random()) >> Below(64);
        switch (field.cpp_type()) {
            // The cast keeps the low 32 bits, so a large number may change its sign here.
            case FieldType::CPPTYPE_INT32: return static_cast<int32_t>(number);
            case FieldType::CPPTYPE_UINT32: return static_cast<uint32_t>(number);
            case FieldType::CPPTYPE_INT64: return number;
            case FieldType::CPPTYPE_UINT64: return static_cast<uint64_t>(number);
            case FieldType::CPPTYPE_DOUBLE: return static_cast<double>(number) / 7;
            case FieldType::CPPTYPE_BOOL: return Below(2) == 1;
            case FieldType::CPPTYPE_FLOAT: return static_cast<float>(number) / 7;
            case FieldType::CPPTYPE_ENUM:
                // Chosen by position and then turned into its number, because members need not be
                // numbered without gaps.
                return field.enum_type()->value(Below(field.enum_type()->value_count()))->number();
            case FieldType::CPPTYPE_MESSAGE: return RandomRecord(*field.message_type());
            // Characters stay below 128, so any text is valid UTF-8. A length of 127 is the last
            // to fit one byte, 128 the first to need two, and 20,000 needs three.
            default:
                // Lengths of one, two and three bytes, for the text and for the records around it.
                std::string text(std::array{0, 1, 9, 9, 127, 128, 20'000}[Below(7)], static_cast<char>(Below(128)));
                return text;
        }
    }

    // Gives 0 to limit - 1; the limit must be above zero. The generator's numbers are unsigned, so
    // the remainder is never negative.
    int Below(int limit) { return static_cast<int>(random() % limit); }

    pb::FileDescriptorSet descriptors;
    // Declared before the factory, so it is destroyed after it: the factory's messages refer to
    // descriptors that the pool owns.
    pb::DescriptorPool pool;
    pb::DynamicMessageFactory factory;
    // The fixed seed gives the same records on each run, so a failure can be repeated. Each test
    // has its own fixture and starts the sequence anew.
    std::mt19937_64 random{4};
};

TEST_F(OracleTest, CatalogueHoldsWhatTheDescriptorSetHolds) {
    size_t described = 0;
    for (const auto& topic : descriptors.file()) {
        // Counts a message and those directly inside it: one with two nested messages adds 3.
        for (const auto& message : topic.message_type()) described += 1 + message.nested_type_size();
    }
    EXPECT_EQ(Catalogue::AllRecords().size(), described);

    for (const RecordLayout* layout : Catalogue::AllRecords()) {
        SCOPED_TRACE(layout->fullName);
        const pb::Descriptor& descriptor = DescriptorOf(*layout);
        // Checked by count, because the walk in ExpectSame follows the layout alone.
        ASSERT_EQ(std::ssize(layout->fields), descriptor.field_count());
        for (const Field& field : layout->fields) {
            // Here the tag is the plain field number. Looking it up by number while ExpectSame
            // looks up by name ties the two together.
            EXPECT_EQ(field.required, descriptor.FindFieldByNumber(static_cast<int>(field.tag))->is_required());
        }
        // Parsing no bytes leaves everything unset, so this compares a new record's starting
        // values with the schema's defaults.
        ExpectSame(*layout->create(), *Parsed(*layout, {}));
    }
}

TEST_F(OracleTest, RandomRecordsCrossInBothDirections) {
    for (const RecordLayout* layout : Catalogue::AllRecords()) {
        SCOPED_TRACE(layout->fullName);
        CrossRandomRecords(*layout, 4);
    }
}

TEST_F(OracleTest, EveryNumberKindCrossesInBothDirections) {
    // This record is outside the catalogue loops above, so its starting values are checked here,
    // and it gets far more rounds than the 4 that each catalogue record gets.
    ExpectSame(*EveryNumber::Layout.create(), *Parsed(EveryNumber::Layout, {}));
    CrossRandomRecords(EveryNumber::Layout, 200);
}

}  // namespace
}  // namespace Protocol
