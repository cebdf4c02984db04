// Random messages of every type, made by libprotobuf: decoding must find its values, and encoding give back its bytes.

#include <memory>
#include <random>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "engine/io/file.h"
#include "engine/object/map.h"
#include "message_fixture.h"

namespace QVClient::Protobuf {
namespace {

namespace pb = google::protobuf;
using Field = pb::FieldDescriptor;

// Keeps the same schemas twice, in the factory under test and in libprotobuf's pool. Check fills
// one message on each side with the same random values, then compares both the decoded fields and
// the encoded bytes.
class OracleTest : public MessageFixture {
protected:
    void Learn(const std::string& path) {
        ASSERT_TRUE(factory->Register(path));
        pb::FileDescriptorSet set;
        ASSERT_TRUE(set.ParseFromString(std::string(engine::AsText(engine::File::Read(path)))));
        // BuildFile needs a file's imports to be in the pool already, so the set must list them
        // first.
        for (const auto& file : set.file()) ASSERT_TRUE(pool.BuildFile(file));
    }

    void Check(const std::string& name, int rounds) {
        SCOPED_TRACE(name);
        while (rounds-- > 0) {
            const std::unique_ptr<pb::Message> theirs(prototypes.GetPrototype(pool.FindMessageTypeByName(name))->New());
            const Ref<DynamicProto> built = factory->Create(name);
            FillBoth(*theirs, *built);
            // The partial form is needed because a required field may have been left out at
            // random, which the full form would reject.
            const Bytes bytes = engine::ToBytes(theirs->SerializePartialAsString());
            const Ref<DynamicProto> decoded = factory->Decode(name, bytes);
            ASSERT_TRUE(decoded) << factory->ErrorMsg();
            ExpectSame(built, decoded);
            // Encodes the message that was filled by hand, so the writer is tested independently
            // of the decoder.
            EXPECT_EQ(Encoded(built), bytes);
            factory->ReturnToPool(built);
            factory->ReturnToPool(decoded);
        }
    }

private:
    static void ExpectSame(const HostValue& expected, const HostValue& found) {
        const Ref<DynamicProto> left = expected.As<DynamicProto>(), right = found.As<DynamicProto>();
        // A value that is not a message gives null here and is compared directly. It is unboxed
        // first, since one side may hold a box and the other the bare number.
        if (!left) {
            EXPECT_EQ(Unboxed(expected), Unboxed(found));
            return;
        }
        // Equal lists mean the same fields in the same order, so the loop below can use the left
        // side's descriptors on both messages.
        ASSERT_EQ(left->ReflectListFields(), right->ReflectListFields());
        for (const auto& field : left->ReflectListFields()) {
            if (!field->IsRepeated()) {
                ExpectSame(left->GetFieldValue(field), right->GetFieldValue(field));
                continue;
            }
            const auto wanted = left->GetFieldList(field), got = right->GetFieldList(field);
            ASSERT_EQ(wanted->size(), got->size());
            for (size_t index = 0; index < got->size(); ++index) ExpectSame(wanted->at(index), got->at(index));
        }
    }

    /// In the order of the fields' numbers, which is the order that libprotobuf writes them in.
    void FillBoth(pb::Message& theirs, DynamicProto& ours) {
        std::vector<const Field*> fields;
        fields.reserve(theirs.GetDescriptor()->field_count());
        for (int index = 0; index < theirs.GetDescriptor()->field_count(); ++index) {
            fields.push_back(theirs.GetDescriptor()->field(index));
        }
        std::ranges::sort(fields, {}, &Field::number);
        for (const Field* field : fields) {
            // A repeated field gets 0 to 2 elements. Any other gets one value in four cases out of
            // five, so absent fields are covered too.
            for (int count = field->is_repeated() ? Below(3) : Below(5) > 0; count > 0; --count) {
                AddToBoth(theirs, ours, field);
            }
        }
    }

    void AddToBoth(pb::Message& theirs, DynamicProto& ours, const Field* field) {
        using R = pb::Reflection;
        const R& in = *theirs.GetReflection();
        // T is deduced from the setter alone; decltype makes the appender follow it, so the two
        // must have matching signatures.
        const auto add = [&]<class T>(void (R::*set)(pb::Message*, const Field*, T) const, decltype(set) append,
                                      auto given) {
            // Narrowing happens once, before the value goes to either side, so both receive the
            // same number: 2^32 + 7 becomes 7 for an int32.
            const auto value = static_cast<T>(given);
            (in.*(field->is_repeated() ? append : set))(&theirs, field, value);
            HostValue mine = value;
            // Libprotobuf uses std::string for bytes and text alike, while a bytes field here
            // wants Bytes.
            if (field->type() == Field::TYPE_BYTES) mine = engine::ToBytes(mine.ToString());
            EXPECT_TRUE(ours.AddField(field->name(), mine));
        };
        // Numbers of every length and both signs.
        const int64_t number = static_cast<int64_t>(random()) >> Below(64);
        switch (field->cpp_type()) {
            case Field::CPPTYPE_INT32: return add(&R::SetInt32, &R::AddInt32, number);
            case Field::CPPTYPE_UINT32: return add(&R::SetUInt32, &R::AddUInt32, number);
            case Field::CPPTYPE_INT64: return add(&R::SetInt64, &R::AddInt64, number);
            case Field::CPPTYPE_UINT64: return add(&R::SetUInt64, &R::AddUInt64, number);
            case Field::CPPTYPE_BOOL: return add(&R::SetBool, &R::AddBool, Below(2));
            // Dividing by 7 yields fractions but never NaN, which would compare unequal to itself.
            case Field::CPPTYPE_FLOAT: return add(&R::SetFloat, &R::AddFloat, static_cast<double>(number) / 7);
            case Field::CPPTYPE_DOUBLE: return add(&R::SetDouble, &R::AddDouble, static_cast<double>(number) / 7);
            case Field::CPPTYPE_ENUM:
                // Picks one of the declared values, so the number is always known to the enum.
                return add(&R::SetEnumValue, &R::AddEnumValue,
                           field->enum_type()->value(Below(field->enum_type()->value_count()))->number());
            case Field::CPPTYPE_STRING:
                // Lengths of one, two and three bytes, for the text and for the messages around it.
                return add(&R::SetString, &R::AddString,
                           std::string(std::array{0, 1, 9, 127, 128, 20'000}[Below(6)], static_cast<char>(Below(128))));
            case Field::CPPTYPE_MESSAGE:
                // Creates the child on both sides and fills the two in step, as deep as the types
                // go.
                return FillBoth(
                    field->is_repeated() ? *in.AddMessage(&theirs, field) : *in.MutableMessage(&theirs, field),
                    *ours.MutableMessage(field->number()));
        }
    }

    // Gives 0 to limit - 1; the limit must be positive.
    int Below(int limit) { return static_cast<int>(random() % limit); }

    pb::DescriptorPool pool;
    // Declared after the pool and so destroyed before it, because its prototypes rely on the
    // pool's descriptors.
    pb::DynamicMessageFactory prototypes;
    // The fixed seed repeats the same messages on each run, so a failure can be reproduced. Adding
    // or moving a draw changes all the values after it.
    std::mt19937_64 random{5};
};

TEST_F(OracleTest, EveryTypeOfTheWireSchema) {
    // Drops the shapes schema that the fixture registered, so that only the types learned next are
    // checked; the pool does not know the others.
    factory->Clear();
    Learn(testing_support::BuildPath("generated/Message/pack_msg"));
    const auto types = factory->Descriptors().MsgDescriptors;
    // Guards against a nearly empty schema, with which the loop would pass without testing much.
    ASSERT_GT(types->size(), 100u);
    for (const auto& [name, type] : *types) Check(name, 5);
}

TEST_F(OracleTest, EveryScalarType) {
    // The factory already has this schema, but the pool does not. Registering it a second time has
    // to succeed.
    Learn(SchemaPath());
    Check("test.Scalars", 200);
}

}  // namespace
}  // namespace QVClient::Protobuf
