// What the scripts do with the game-server connection, seen through the router that the facade forwards to.

#include "lua/facades/net_interface.h"

#include "engine/scene/component.h"
#include "engine/time/clock.h"
#include "net/login/zr_net_client.h"
#include "net/login/zr_net_manager.h"
#include "net/routing/qv_net_manager.h"
#include "support/game/script_fixture.h"

namespace QVClient::LuaInterface {
namespace {

// Brings up a launched client, the sample scripts and the router, then swaps the router's
// StartReconnect for a recorder. The tests call the facade from Lua as Net and learn which
// reconnects it asked for by reading the recorded tags.
class NetInterfaceTest : public testing_support::ScriptFixture {
protected:
    struct Host : Component {};

    NetInterfaceTest() {
        client->SetManager(Make<ZR::ZRNetManager>());
        client->Launch(Spawn<Host>());
        BootSample();
        QVNetManager::Ins()->Init();
        // Every reconnect that the facade asks for is noted by its tag, and goes no further.
        Lua(R"(Net = QVClient.LuaInterface.NetInterface
               tags = {}
               Host.Replace(QVClient.QVNetManager, "StartReconnect", function(self, tag) tags[#tags + 1] = tag end))");
    }

    const Ref<ZR::ZRNetClient> client = ZR::ZRNetClient::Instance();

    // Joins the tags noted since the last call and empties the list, so an expectation sees only
    // the reconnects asked for after the previous one.
    static std::string Tags() { return Lua<std::string>("local all = table.concat(tags, ' ') tags = {} return all"); }
};

TEST_F(NetInterfaceTest, FlagsAreTheThreeLowBits) {
    // The digits stand for bits 1, 2 and 4 in that order, so 6 = 2 + 4 reads 011. Higher bits are
    // ignored: 8 gives 000, while -1 has every bit set and gives 111.
    EXPECT_EQ(Lua<std::string>(R"(
        local seen = {}
        for _, msgType in ipairs {0, 1, 2, 4, 6, 7, 8, -1} do
            seen[#seen + 1] = table.concat({Net.ParseMsgInt(msgType)})
        end
        return table.concat(seen, " "))"),
              "000 100 010 001 011 111 000 111");
}

TEST_F(NetInterfaceTest, ReconnectsAreTaggedAndAnEmptyReasonIsTheScripts) {
    // An empty text and nil both fall back to the facade's own tag; a text with content is passed
    // on unchanged.
    Lua("Net.StartReconnect('') Net.StartReconnect(nil) Net.StartReconnect('X')");
    EXPECT_EQ(Tags(), "Recon_FromLua Recon_FromLua X");
}

TEST_F(NetInterfaceTest, EnumValuesByPathAndTheLargestIntForOthers) {
    EXPECT_EQ(Lua<int32_t>("return Net.GetProtoEnumValue('Protocol.EArenaState.SelectHero')"), 1);
    EXPECT_EQ(Lua<int32_t>("return Net.GetProtoEnumValue('Protocol.EArenaState.INVALID')"), -1);
    // A missing member, an empty path and a path without its "Protocol." prefix all count as
    // unknown. The answer for them cannot be -1, because INVALID shows that -1 is a real enum
    // value.
    for (const char* path : {"Protocol.EArenaState.Nothing", "", "EArenaState.SelectHero"}) {
        EXPECT_EQ(Lua<int32_t>(Format("return Net.GetProtoEnumValue('{0}')", path)), 2147483647) << path;
    }
}

TEST_F(NetInterfaceTest, AnIntervalCheckThatFailsSendsNothingAndReconnects) {
    // 6 = 2 + 4: bit 4 asks for the interval check and bit 2 records the send. Nothing was
    // recorded for this id before, so the check lets it through.
    Lua("Net.SendNetMsg(10019, 'GetActivityRewardRequest', {actID = 3}, 6, 0)");
    EXPECT_EQ(Tags(), "");
    // With bit 4 alone the repeat is refused, but a refusal this soon after the recorded send does
    // not ask for a reconnect.
    EXPECT_FALSE(Lua<bool>("return Net.SendNetMsg(10019, '', nil, 4, 0)"));
    EXPECT_EQ(Tags(), "");

    // One second past the wait time turns the next failed check from a plain refusal into a
    // reconnect.
    engine::Clock::Advance(QVNetManager::Ins()->CONNECT_WAITTIME() + 1);
    Lua("Net.SendNetMsg(10019, 'GetActivityRewardRequest', {actID = 3}, 4, 0)");
    EXPECT_EQ(Tags(), "Ping_Interval_Timeout");
    // Without the interval bit, the same id is sent and recorded again.
    Lua("Net.SendNetMsg(10019, 'GetActivityRewardRequest', {actID = 3}, 2, 0)");
    // The send just before renewed the record, so this check falls within the wait time again and
    // leaves no tag.
    Lua("Net.SendNetMsg(10019, 'GetActivityRewardRequest', {actID = 3}, 4, 0)");
    EXPECT_EQ(Tags(), "");
}

TEST_F(NetInterfaceTest, ATableThatDoesNotConvertIsLoggedAndTheRequestStillGoes) {
    Lua("Net.SendNetMsg(10019, 'NoSuchRequest', {}, 0, 0)");
    EXPECT_TRUE(TakeError("LuaTableToDynamic Failed!! Name : Protocol.NoSuchRequest"));
    Lua("Net.SendNetMsg(10019, 'GetActivityRewardRequest', nil, 0, 0) Net.SendBattleGm('win', '')");
    // Nowhere to connect to yet, so both wait.
    EXPECT_TRUE(client->GetNetManager()->AlreadyCachedMessage(10019));
    // The battle command takes no id from the script; it is cached under 29000.
    EXPECT_TRUE(client->GetNetManager()->AlreadyCachedMessage(29000));
}

TEST_F(NetInterfaceTest, OnlyARequestThatLeftAwaitsItsReply) {
    Lua(R"(awaited = 0
           Host.Replace(QVClient.QVNetManager, "StartResponsiveTimeout", function() awaited = awaited + 1 end))");
    // Set once and not cleared here: the first request below is lost and the second gets through.
    client->dropUp = true;
    Lua("Net.SendNetMsg(10019, 'GetActivityRewardRequest', {actID = 3}, 1, 10)");
    EXPECT_EQ(Lua<int32_t>("return awaited"), 0);
    // A request that was lost on the way is not kept for later, unlike one that had nowhere to
    // connect to.
    EXPECT_FALSE(client->GetNetManager()->AlreadyCachedMessage(10019));
    Lua("Net.SendNetMsg(10019, 'GetActivityRewardRequest', {actID = 3}, 1, 10)");
    EXPECT_EQ(Lua<int32_t>("return awaited"), 1);
}

TEST_F(NetInterfaceTest, RegistrationsGoToTheRouterAndAResponsiveOneWithoutRequestIsANotification) {
    Lua(R"(made = {}
           Host.Replace(QVClient.QVNetManager, "CreateLuaMsgAgency", function(self, down, name, hasFunc, up)
               made[#made + 1] = table.concat({down, name, tostring(hasFunc), up}, ",")
           end))");
    // A responsive registration whose request id is 0 reaches the router with the same four values
    // as a notification, so the two entries are equal.
    Lua("Net.RegisterNotifyProcessor(50001, '', false) Net.RegisterResponsiveProcessor(50001, '', false, 0)");
    Lua("Net.RegisterResponsiveProcessor(50002, 'GetActivityRewardResponse', true, 50003)");
    EXPECT_EQ(Lua<std::string>("return table.concat(made, ' ')"),
              "50001,,false,0 50001,,false,0 50002,GetActivityRewardResponse,true,50003");
}

}  // namespace
}  // namespace QVClient::LuaInterface
