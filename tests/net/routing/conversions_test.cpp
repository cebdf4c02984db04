/*
 * Checks that protocol messages survive the trip between typed records, dynamic messages and Lua
 * tables, and that unusable input is reported instead of converted. Fill populates a record, which
 * then travels through one stream that is rewound between writing and reading, while
 * Protocol::Codec supplies the reference bytes. The script cases use the global router that the
 * fixture sets up. Errors that are logged are collected with TakeError, and those that are raised
 * are caught with pcall.
 */
#include "lua/messages/dynamic_proto_factory.h"
#include "protocol/catalogue.h"
#include "router_fixture.h"

namespace QVClient {
namespace {

using ConversionsTest = RouterFixture;

// Offers all samples to each field and leaves it to Add what becomes of them, so no switch on
// field types is needed. The samples include a negative number, a value beyond 32 bits and a
// string with a zero byte inside. A field with a holder also gets a nested record, filled by the
// same function before it is added. The recursion has no depth limit, so it needs layouts that do
// not contain themselves.
void Fill(Protocol::Record& record) {
    const Protocol::FieldValue samples[] = {-5, 7u, int64_t{1} << 40, true, 0.5f, std::string("a\0z", 3)};
    for (const Protocol::Field& field : record.GetLayout().fields) {
        for (const auto& sample : samples) field.Add(record, sample);
        if (!field.holder) continue;
        const Ref<Protocol::Record> nested = field.holder->layout->create();
        Fill(*nested);
        field.Add(record, nested);
    }
}

TEST_F(ConversionsTest, EveryRecordGivesTheBytesOfItsOwnCodecAlsoByWayOfLua) {
    for (const Protocol::RecordLayout* layout : Protocol::Catalogue::AllRecords()) {
        SCOPED_TRACE(layout->fullName);
        const Ref<Protocol::Record> record = layout->create();
        const auto frame = Make<NetBitStream>();
        // One frame serves for writing and for reading: without setting the body length back to 0,
        // a read would start behind what was just written.
        const auto rewound = [&] {
            frame->SetBodyLenght(0);
            return frame;
        };
        rewound()->WriteProtoBuf(record);
        EXPECT_EQ(rewound()->ReadProtoForLua(), Protocol::Codec::EncodeWithDefaults(*record));

        Fill(*record);
        rewound()->WriteProtoBuf(record);
        const Bytes expected = Protocol::Codec::EncodeWithDefaults(*record);
        EXPECT_EQ(rewound()->ReadProtoForLua(), expected);

        // The detour is bytes, dynamic message, table, dynamic message, bytes. The result is
        // decoded and encoded once more, so that both sides of the comparison come from the record
        // codec.
        const binding::LuaTable table = QVLuaManager::NewLuaTable();
        router->DynamicProtoToLuaTable(rewound()->ReadProtoBufDynamic(layout->fullName), table);
        rewound()->WriteDynamicProto(router->LuaTableToDynamic(layout->fullName, table));
        const auto again = Protocol::Codec::Decode(*layout, rewound()->ReadProtoForLua());
        EXPECT_EQ(Protocol::Codec::EncodeWithDefaults(*again), expected);
    }
}

TEST_F(ConversionsTest, TableMayLackOnlyOptionalFields) {
    // Each case pairs the Lua arguments with the error they must log: an unknown type, no table at
    // all, and a nested record without its list. The last error names the nested type, not the
    // outer one.
    const std::pair<const char*, const char*> cases[] = {
        {R"("Protocol.Nope", {})", "LuaTableToDynamic Failed!! Name : Protocol.Nope"},
        {R"("Protocol.EditDeckResponse", nil)", "GetKey : error in TableType : Protocol.EditDeckResponse Failed!!"},
        {R"("Protocol.EditDeckRequest", {deck = {did = 1}})",
         "GetKey : cards in TableType : Protocol.DeckLibrarySimple.DeckSimple Failed!!"},
    };
    for (const auto& [arguments, error] : cases) {
        EXPECT_TRUE(Lua(Format("return router:LuaTableToDynamic({0})", arguments)).IsNil());
        EXPECT_TRUE(TakeError(error));
    }
    // Only the array part of a table counts as list items, so 5 and 7 arrive and the key other is
    // passed over. A value of the wrong type raises a Lua error instead of returning nil.
    Lua(R"lua(
        local message = router:LuaTableToDynamic("Protocol.ChangeCardRequest", {cardUids = {5, 7, other = 9}})
        assert(message:GetFieldList("cardUids").Count == 2 and message.ReflectListFields.Count == 1)

        local worked, problem = pcall(router.LuaTableToDynamic, router, "Protocol.ChangeCardRequest", {cardUids = 5})
        assert(not worked and problem:find("field cardUids: expected table"), problem))lua");
}

TEST_F(ConversionsTest, ReceivedTableGetsZerosAndKeepsWhatIsNotWritten) {
    // The target table is written over, not cleared: 1 and 2 replace the first two sevens and the
    // third stays, hence "127". The decode without a deck must come before the label is changed,
    // since it has to pass without an error. Afterwards the missing deck is logged, yet the error
    // field is still converted.
    Lua(R"lua(
        local function decoded(name, fields, into)
            local stream = engine.MemoryStream(require("pb").encode(name, fields))
            router:DynamicProtoToLuaTable(router.Factory:Decode(name, stream), into)
            return into
        end
        local got = decoded("Protocol.ChangeCardResponse", {selectedCards = {1, 2}, changedCards = {{}, {}}},
                            {selectedCards = {7, 7, 7}})
        assert(table.concat(got.selectedCards) == "127" and got.quickBattle == false and #got.actions == 0)
        assert(got.changedCards[1] ~= got.changedCards[2])
        assert(decoded("Protocol.EditDeckRequest", {}, {deck = "stale"}).deck == "stale")

        local holder = router.Factory:GetMsgDescriptor("Protocol.EditDeckResponse").FieldNameIndex
        decoded("Protocol.EditDeckResponse", {}, {})
        holder.deck.label = "LABEL_REQUIRED"
        assert(decoded("Protocol.EditDeckResponse", {error = 4}, {}).error == 4))lua");
    EXPECT_TRUE(TakeError("Non Optional Field Is Null!, Filed Name : deck of Struct : EditDeckResponse"));
}

TEST_F(ConversionsTest, WhatContainsItselfIsAnError) {
    // Pointing the field's type at its own message lets the message hold itself. Both directions
    // of the conversion must then stop with an error instead of recursing until the stack is
    // exhausted.
    Lua(R"lua(
        local message = router.Factory:Create("Protocol.EditDeckRequest")
        message.Descriptor.field[0].type_name = ".Protocol.EditDeckRequest"
        message:SetFieldValue("deck", message)
        local loop = {}
        loop.deck = loop
        assert(select(2, pcall(router.DynamicProtoToLuaTable, router, message, {})):find("nested too deeply"))
        assert(select(2, pcall(router.LuaTableToDynamic, router, "Protocol.EditDeckRequest", loop)):find("too deeply"))
        router.Factory:ReturnToPool(message))lua");
}

TEST_F(ConversionsTest, LyingLengthDecodesNothingAndAllocatesNothing) {
    for (int32_t length : {-1, INT32_MAX}) {
        const auto frame = Make<NetBitStream>();
        frame->WriteInt(length);
        frame->SetBodyLenght(0);
        EXPECT_FALSE(frame->ReadProtoBufDynamic("Protocol.PingPong"));
        EXPECT_TRUE(TakeError("impossible length"));
        // The buffer keeps its 72 bytes, which shows that the claimed INT32_MAX was refused before
        // any room was made for it.
        EXPECT_EQ(frame->BYTES()->size(), 72u);
    }
}

}  // namespace
}  // namespace QVClient
