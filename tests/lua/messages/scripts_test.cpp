/*
 * Runs Lua scripts against the message factory by two routes. The pb module turns plain tables
 * into bytes and back by type name, and returns nil with a text when the data is wrong. The
 * factory and its messages are also used directly as host objects, where a bad argument raises a
 * Lua error. The checks are mostly asserts inside the scripts.
 */
#include "binding/lua_vm.h"
#include "lua/messages/pb_module.h"
#include "message_fixture.h"

namespace QVClient::Protobuf {
namespace {

class MessageScriptsTest : public MessageFixture {
protected:
    MessageScriptsTest() {
        // The pb functions are given a type name but no factory, so the fixture's factory is made
        // the shared one before a script runs. Preload lets require "pb" find the module without a
        // file on disk.
        DynamicProtoFactory::SetShared(factory);
        vm->Preload("pb", &luaopen_pb);
        vm->Globals().Set("factory", factory);
    }

    const Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
};

TEST_F(MessageScriptsTest, ModuleTurnsTablesIntoBytesAndBack) {
    // The bytes follow the protobuf wire format: a key is the field number times 8 plus the wire
    // type. \8 is field 1 as a varint, holding 1; \64 is field 8 as a varint, repeated for 2 and 3
    // because the list is not packed. The key "stray" names no field and is skipped. In the second
    // half an absent id reads as nil, but an absent list as an empty table.
    vm->Run(R"lua(
        local pb = require "pb"
        assert(pb.encode("test.Outer", {id = 1, numbers = {2, 3}, stray = true}) == "\8\1\64\2\64\3")

        local sent = {big = 1 << 40, blob = "\0\255", ratio = 0.5, inner = {next = {id = -4}}, inners = {{}, {id = 2}}}
        local got = assert(pb.decode("test.Outer", assert(pb.encode("test.Outer", sent))))
        assert(got.big == 1 << 40 and got.blob == "\0\255" and got.ratio == 0.5 and got.inner.next.id == -4)
        assert(#got.inners == 2 and got.inners[2].id == 2 and got.id == nil and #got.numbers == 0))lua");
}

TEST_F(MessageScriptsTest, ModuleSaysWhatIsWrong) {
    // The loop is refused for its depth. The shared tables are only three levels deep and small in
    // memory, but they stand for 100 * 100 * 100 = 1,000,000 innermost messages, so the number of
    // values needs a limit of its own. "\8" is a key without its value. Leaving out the bytes
    // altogether is a misuse of the call and raises an error instead of returning nil.
    vm->Run(R"lua(
        local pb = require "pb"
        local function refused(text, result, problem) assert(result == nil and problem:find(text, 1, true), problem) end
        local loop = {}
        loop.next = loop

        refused("invalid protocol path test.Nope", pb.encode("test.Nope", {}))
        refused("field id: expected integer", pb.encode("test.Outer", {id = {}}))
        refused("field inners: expected table", pb.encode("test.Outer", {inners = {1}}))
        refused("nested too deeply", pb.encode("test.Outer.Inner", loop))
        local shared = {id = 1}
        for level = 1, 3 do
            local list = {}
            for index = 1, 100 do list[index] = shared end
            shared = {children = list}
        end
        refused("too many values", pb.encode("test.Outer.Inner", shared))
        refused("cut short", pb.decode("test.Outer", "\8"))
        assert(not pcall(pb.decode, "test.Outer")))lua");
}

TEST_F(MessageScriptsTest, MessagesTakeAndGiveLuaValues) {
    // The endless table claims 1 << 40 items and answers every index, so its length has to be
    // refused before the items are copied. The stream must be rewound, because Encode leaves its
    // position behind the written bytes. After decoding, numbers come back as boxes that need
    // ToObject, while text is a plain string. Host lists count from 0, unlike Lua tables.
    vm->Run(R"lua(
        local message = factory:Create("test.Outer")
        assert(message:GetFieldValue("id") == 0 and message:GetFieldValue("inner") == nil)
        assert(message:SetFieldValue("id", 5) and message:SetFieldValue(2, 1 << 40) and message:AddField("text", "hi"))
        assert(message:AddFieldList("inners", message:CreateMessage("test.Outer.Inner")))
        assert(not pcall(message.SetFieldValue, message, "id", print))
        local function refused(text, ok, problem) assert(not ok and problem:find(text, 1, true), problem) end
        local endless = setmetatable({}, {__len = function() return 1 << 40 end, __index = function() return 1 end})
        refused("is too long", pcall(message.AddFieldList, message, "inners", endless))
        refused("no value at 2", pcall(message.AddFieldList, message, "inners", {1, nil, 3}))

        local stream = engine.MemoryStream()
        assert(factory:Encode(message, stream))
        stream.Position = 0
        local copy = factory:Decode("test.Outer", stream)
        local box = copy:GetFieldValue("id")
        assert(box:ToObject() == 5 and box.ValueType == Host.Protobuf.ProtoData.ScalarKind.Int32)
        assert(copy:GetFieldValue("big"):ToObject() == 1 << 40 and copy:GetFieldValue("text") == "hi")
        assert(copy:GetFieldList("inners")[0].Descriptor.name == "Inner")
        assert(factory.Descriptors.MsgDescriptors["test.Outer"].FieldNameIndex.id.number == 1))lua");
}

}  // namespace
}  // namespace QVClient::Protobuf
