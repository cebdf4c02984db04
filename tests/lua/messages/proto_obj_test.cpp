/*
 * Checks the boxes that carry one scalar value each, and the pools behind them. A box reports its
 * kind, gives its value back unchanged and refuses to read it as another type. Released boxes wait
 * in one pool whatever kind they held and come back oldest first, while typed holders have a pool
 * for each type, entered in a common instance list until a cleanup.
 */
#include "engine/object/error.h"
#include "lua/messages/obj_pool.h"
#include "message_fixture.h"

namespace QVClient::Protobuf {
namespace {

namespace data = ::Protobuf::ProtoData;
using ProtoObjTest = testing_support::CheckedFixture;

TEST_F(ProtoObjTest, HoldsEachKindAndShowsIt) {
    const std::pair<HostValue, std::string> cases[] = {
        {true, "True"},
        {u'é', "é"},
        {int8_t{-8}, "-8"},
        {uint8_t{200}, "200"},
        {int16_t{-3}, "-3"},
        {uint16_t{3}, "3"},
        {5, "5"},
        {5u, "5"},
        {int64_t{-1}, "-1"},
        {~uint64_t{0}, "18446744073709551615"},
        {0.5f, "0.5"},
        {0.25, "0.25"},
        {Decimal128{{25}, 3, true}, "-0.025"},
    };
    // Counts along with the table, so the rows must stay in the order of ScalarKind, starting from
    // value 0.
    int kind = 0;
    for (const auto& [value, text] : cases) {
        const Ref<ProtoObj> box = ProtoObj::GetByObject(value);
        EXPECT_EQ(box->ValueType(), static_cast<ScalarKind>(kind++));
        EXPECT_EQ(box->ToObject(), value);
        EXPECT_EQ(box->ToString(), "[PO]" + text + "[-PO]");
    }
    // An enumerator is boxed as its Int32 number, and TYPE_BOOL is 8.
    EXPECT_EQ(ProtoObj::GetByObject(FieldType::TYPE_BOOL)->Value<int32_t>(), 8);
}

TEST_F(ProtoObjTest, ConvertsNothing) {
    // The 5 is held as Int32. Reading it as Int64 does not widen it but yields 0 and reports both
    // types.
    EXPECT_EQ(ProtoObj::Get(5)->Value<int64_t>(), 0);
    EXPECT_TRUE(TakeError("ExceptedType = <Int32>, TryGetType = <Int64>"));
    EXPECT_FALSE(ProtoObj::GetByObject("text"));
    EXPECT_TRUE(TakeError("[error]Unknow parse type <String>"));
    EXPECT_EQ(ProtoObj::TryGet("text"), HostValue("text"));
}

TEST_F(ProtoObjTest, BoxesComeBackOldestFirstAndOnlyOnce) {
    // Enough to make the ring wrap and then grow.
    ProtoObj::Get(0)->Release();
    std::vector<Ref<ProtoObj>> boxes;
    boxes.reserve(1500);
    for (int32_t number = 0; number < 1500; ++number) boxes.push_back(ProtoObj::Get(number));
    for (const auto& box : boxes) {
        // Release followed by Dispose must queue the box once; a second entry would hand the same
        // box out twice and upset the order checked below.
        box->Release();
        box->Dispose();
    }
    EXPECT_THROW(boxes[0]->ToString(), engine::Error);
    EXPECT_EQ(boxes[0]->ValueType(), ScalarKind::Int32);
    for (const auto& box : boxes) ASSERT_EQ(ProtoObj::Get(true), box);

    boxes[0]->Release();
    ProtoObj::Cleanup();
    // The vector still holds the old box, so a new one cannot land on its address by chance.
    EXPECT_NE(ProtoObj::Get(true), boxes[0]);
}

TEST_F(ProtoObjTest, CleanupEmptiesAndForgetsTheHolderPools) {
    using Holder = ProtoObj::TypeObj<int32_t>;
    using Pool = data::ObjPool<Holder>;
    const Ref<Holder> first = Pool::Get();
    const Ref<Holder> second = Pool::Get();
    const auto stranger = Make<ProtoObj::TypeObj<bool>>();
    Pool::Instance()->Release(first);
    Pool::Instance()->Release(stranger);
    Pool::Instance()->Release(second);
    EXPECT_EQ(data::ObjPoolBase::instanceList()->size(), 1u);
    // Oldest first, and a holder of another kind was never queued.
    EXPECT_EQ(Pool::Get(), first);
    EXPECT_EQ(Pool::Get(), second);
    // The two holders have unrelated types, so only their addresses can be compared.
    EXPECT_NE(static_cast<void*>(Pool::Get().Get()), static_cast<void*>(stranger.Get()));

    Pool::Instance()->Release(first);
    data::ObjPoolBase::Cleanup();
    EXPECT_NE(Pool::Get(), first);
    EXPECT_TRUE(data::ObjPoolBase::instanceList()->empty());

    // The pool still serves, but a second cleanup no longer reaches it.
    Pool::Instance()->Release(first);
    data::ObjPoolBase::Cleanup();
    EXPECT_EQ(Pool::Get(), first);
    EXPECT_TRUE(data::ObjPoolBase::instanceList()->empty());
}

}  // namespace
}  // namespace QVClient::Protobuf
