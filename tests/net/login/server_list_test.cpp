/*
 * Checks how the server list is loaded from its file, how an entry is chosen and remembered, and
 * how the current server is derived. The list file and the patcher's static values are separate
 * sources: entries come from the file, while the current server is built from the patcher and
 * exists even when loading fails. The fixture points the data folder at a temporary place, and
 * tests write a list there before calling Load. Lookups that find nothing fall back to the current
 * server.
 */
#include <gtest/gtest.h>

#include "boot/data/data_hooks.h"
#include "boot/update/patcher/game_patcher.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/preferences.h"
#include "net/login/zr_server_list.h"
#include "support/game/game_fixture.h"

namespace QVClient {
namespace {

using ZR::Framework::GamePatcher;

class ServerListTest : public testing_support::GameFixture {
protected:
    ServerListTest() {
        // With the hook answering false, the list is read from the folder that WriteList fills.
        ZR::Framework::DataHooks::loadFromPak = [] { return false; };
        engine::DataFolders::SetApplication(TempFolder() + "/app");
        // These values make up the current server; they differ from the addresses in the list, so
        // a mix-up would show.
        GamePatcher::serverName = "Moor";
        GamePatcher::serverHost = "127.0.0.1";
        GamePatcher::serverPort = 7100;
    }
    ~ServerListTest() override { ZR::Framework::DataHooks::loadFromPak = loadFromPak; }

    void WriteList(std::string_view text) {
        engine::File::Write(TempFolder() + "/app/GameResource/" + std::string(ZRServerList::FileName), text);
    }

    static Ref<ZRServerList> List() { return ZRServerList::Instance(); }

    // Members are initialised before the constructor's body runs, so this holds the original hook,
    // which the destructor puts back.
    const decltype(ZR::Framework::DataHooks::loadFromPak) loadFromPak = ZR::Framework::DataHooks::loadFromPak;
};

// Two entries share the key "moor", two lack a servername, and the last has a member that the
// loader does not know.
constexpr std::string_view kThree = R"json({"servers": [
    {"key": "moor", "name": "Moor", "ip": "10.0.0.1", "port": 7001, "servername": "The Moor"},
    {"key": "fen", "name": "Fen", "ip": "10.0.0.2", "port": 7002},
    {"key": "moor", "name": "Second Moor", "ip": "10.0.0.3", "port": 7003, "extra": 1}]})json";

TEST_F(ServerListTest, LoadKeepsAStoredChoiceAndSelectTakesOnlyListedEntries) {
    // 7 lies beyond the three entries, and loading must still leave it as it is.
    engine::Preferences::SetInt(ZRServerList::SelectedKey, 7);
    // The three leading bytes are the UTF-8 byte order mark, which the loader has to skip.
    WriteList("\xEF\xBB\xBF" + std::string(kThree));
    ASSERT_TRUE(List()->Load());
    EXPECT_EQ(List()->Selected(), 7);
    ASSERT_EQ(List()->serverData->servers->size(), 3u);
    EXPECT_EQ(List()->serverData->servers->at(1)->servername, "");

    // With three entries the valid positions are 0 to 2, so 3 and -1 are the nearest ones outside.
    for (int32_t ignored : {3, -1}) List()->Select(ignored);
    EXPECT_EQ(List()->Selected(), 7);
    List()->Select(2);
    EXPECT_EQ(List()->Selected(), 2);
    EXPECT_EQ(engine::Preferences::GetInt(ZRServerList::SelectedKey), 2);
}

TEST_F(ServerListTest, KeysFindTheFirstEntryAndOtherwiseTheCurrentServer) {
    WriteList(kThree);
    ASSERT_TRUE(List()->Load());
    EXPECT_EQ(List()->GetServerByKey("moor")->name, "Moor");
    // Keys are compared with case, so "MOOR" finds nothing and yields the current server, just as
    // an unknown key does.
    EXPECT_EQ(List()->GetServerByKey("MOOR"), List()->GetCurrentServer());
    EXPECT_EQ(List()->GetServerByKey("heath"), List()->GetCurrentServer());
}

TEST_F(ServerListTest, CurrentServerFollowsTheUpdateStateOnlyWhenRefreshed) {
    WriteList(kThree);
    ASSERT_TRUE(List()->Load());
    const Ref<ZRServerList::ServerData::ServerInfo> current = List()->GetCurrentServer();
    EXPECT_EQ(current->name, "Moor");
    EXPECT_EQ(current->ip, "127.0.0.1");
    EXPECT_EQ(current->port, 7100);
    EXPECT_EQ(current->key, "");

    GamePatcher::serverHost = "10.9.9.9";
    GamePatcher::serverPort = 7200;
    // Neither choosing another entry nor changing the patcher's values touches the current server,
    // until UpdateCurServer rebuilds it.
    List()->Select(1);
    EXPECT_EQ(List()->GetCurrentServer()->ip, "127.0.0.1");
    List()->UpdateCurServer();
    EXPECT_EQ(List()->GetCurrentServer()->ip, "10.9.9.9");
    EXPECT_EQ(List()->GetCurrentServer()->port, 7200);
}

TEST_F(ServerListTest, MissingOrBrokenFilesFailButTheCurrentServerExists) {
    EXPECT_FALSE(List()->Load());
    EXPECT_TRUE(TakeError("Load ServerList failed."));
    EXPECT_EQ(List()->GetCurrentServer()->port, 7100);
    EXPECT_FALSE(List()->serverData);
    // With no list loaded there is nothing to choose from, and the call must cope with that.
    List()->Select(0);
    EXPECT_EQ(List()->Selected(), 0);

    WriteList(kThree);
    ASSERT_TRUE(List()->Load());
    const auto loaded = List()->serverData;
    // A port of the wrong type, a text cut short and a bare null each fail with exactly one error.
    // The list loaded earlier stays in place as the same object, so a bad file never leaves a
    // half-read one.
    for (std::string_view broken : {R"({"servers": [{"port": "north"}]})", "{\"servers\": [", "null"}) {
        WriteList(broken);
        EXPECT_FALSE(List()->Load()) << broken;
        EXPECT_EQ(TakeErrors().size(), 1u) << broken;
        EXPECT_EQ(List()->serverData, loaded);
    }
}

TEST_F(ServerListTest, NullListOrEntriesReadAsNoServer) {
    // Unlike the broken files, these load successfully, so the later calls have to handle the null
    // list or entry themselves.
    for (std::string_view odd : {R"({"servers": null})", R"({"servers": [null]})"}) {
        SCOPED_TRACE(odd);
        WriteList(odd);
        ASSERT_TRUE(List()->Load());
        List()->Select(1);
        // Position 1 is outside both lists, so nothing may be stored.
        EXPECT_FALSE(engine::Preferences::HasKey(ZRServerList::SelectedKey));
        EXPECT_EQ(List()->GetServerByKey(""), List()->GetCurrentServer());
    }
}

}  // namespace
}  // namespace QVClient
