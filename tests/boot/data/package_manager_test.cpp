/*
 * Checks how the game's packs are opened, read, merged and searched for Lua modules. The fixture
 * replaces two static hooks and writes an empty pack for every name in the list, so a test
 * overwrites just the packs it cares about. Changes on disk show up after the packs are closed and
 * opened again, which ReadAfterRestart does before it reads. PackageManager keeps its opened packs
 * in static state, so the order of writing, opening and reading matters.
 */
#include "boot/data/package_manager.h"

#include <csignal>
#include <map>

#include <gmock/gmock.h>
#include <lua5.3/lua.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include "boot/data/data_hooks.h"
#include "boot/data/game_api.h"
#include "boot/data/game_consts.h"
#include "boot/data/pack_builder.h"
#include "boot/data/table_loader.h"
#include "engine/io/data_folders.h"
#include "engine/io/folder.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
using engine::ToBytes;
using testing::ElementsAre, testing::HasSubstr;

constexpr int32_t kTableGroup = 14;
// TryMergePak answers true for this group but leaves its patch alone, as
// MergeLeavesOnlyTheUpdatedPack shows.
constexpr int32_t kCodePatchGroup = 16;

class PackageManagerTest : public testing_support::GameFixture {
protected:
    PackageManagerTest() {
        DataHooks::loadFromPak = [] { return true; };
        // An empty pack has checksum 0, so untouched packs match, while one that a test fills logs
        // a mismatch.
        DataHooks::expectedChecksum = [](std::string_view) { return 0; };
        for (const std::string& name : PackageManager::pakList) WritePack(name, {});
    }

    ~PackageManagerTest() override {
        // The hooks are static and would otherwise carry over into the next test.
        DataHooks::loadFromPak = loadFromPak;
        DataHooks::expectedChecksum = expectedChecksum;
    }

    static std::string PathOf(std::string_view name) {
        return PackageManager::GetPakLoadPath() + PackageManager::GetPakPath(name);
    }

    static void WritePack(std::string_view name, const std::map<std::string, std::string>& files) {
        PackBuilder builder;
        for (const auto& [path, contents] : files) builder.Add(path, contents);
        builder.Build().Save(PathOf(name), GameConsts::pakKey);
    }

    // An open pack does not follow changes to its file, so it is closed and opened again first.
    // Works only where opening is expected to succeed.
    static std::string ReadAfterRestart(std::string_view name) {
        PackageManager::CloseAllPak();
        EXPECT_TRUE(PackageManager::InitAllPak());
        return TableLoader::FromFileTxt(name);
    }

    // Member initializers run before the constructor's body, so these two hold the hooks from
    // before they were replaced.
    const decltype(DataHooks::loadFromPak) loadFromPak = DataHooks::loadFromPak;
    const decltype(DataHooks::expectedChecksum) expectedChecksum = DataHooks::expectedChecksum;
    const std::string downloads = engine::DataFolders::Persistent() + "/dat";
};

TEST_F(PackageManagerTest, GroupsFollowTheListsOrder) {
    // The whole path has to match, including case; anything else is group 0.
    for (auto [path, group] : {std::pair{"Pak/Config.pak", 11}, {"Pak/Rec.pak", 15}, {"Rec", 0}, {"pak/Rec.pak", 0}}) {
        EXPECT_EQ(PackageManager::GetPakDLCGroup(path), group) << path;
    }
    // Mendo is the last group, so 17 lies just past the end and 10 just before the first.
    // INT32_MIN is the extreme at which subtracting the first group's number would overflow.
    for (auto [group, name] : {std::pair{16, "Mendo"}, {10, ""}, {17, ""}, {INT32_MIN, ""}}) {
        EXPECT_EQ(PackageManager::GetPakNameByDLCGroup(group), name) << group;
    }
}

TEST_F(PackageManagerTest, FilesComeFromThePackThatTheirNameStartsWith) {
    WritePack("Table", {{"Story.json", "story"}, {"empty", ""}});
    WritePack("LuaScripts", {{"a.b.lua", "script"}});
    File::Write(engine::DataFolders::Application() + "/GameResource/Loose/file", "loose");
    ASSERT_TRUE(PackageManager::InitAllPak());
    // A wrong checksum is logged but does not stop the opening: the files of Table can be read
    // below.
    EXPECT_EQ(TimesLogged("Pak checksum mismatch. " + PathOf("Table")), 1);
    EXPECT_EQ(TimesLogged("Pak checksum mismatch. " + PathOf("Rec")), 0);

    EXPECT_EQ(TableLoader::FromFile("Table/Story.json"), ToBytes("story"));
    // The module's name just gets ".lua" appended; its dot is not turned into a folder.
    EXPECT_EQ(TableLoader::FromLuaModule("a.b"), ToBytes("script"));
    // In order: a longer name that merely begins like a pack's, a pack without a file, an empty
    // file name, a file without contents, a file that lies in another pack, and a loose file,
    // which does not count while packs are in use.
    for (auto name : {"Tables/Story.json", "Table", "Table/", "Table/empty", "Config/Story.json", "Loose/file"}) {
        EXPECT_EQ(TableLoader::FromFile(name), std::nullopt) << name;
    }
    PackageManager::CloseAllPak();
    EXPECT_EQ(TableLoader::FromFile("Table/Story.json"), std::nullopt);
}

TEST_F(PackageManagerTest, TextLosesItsMarkUnlessThatIsAllThereIs) {
    // The third case has two of the mark's three bytes, so it is no mark and comes out as one
    // replacement character. Its literal is split because "\xBB" followed directly by "AB" would
    // be read as one longer hexadecimal number.
    for (auto [bytes, text] : {std::pair{"\uFEFFA", "A"},
                               {"\uFEFF", "\uFEFF"},
                               {"\xEF\xBB"
                                "AB",
                                "\uFFFDAB"},
                               {"", ""}}) {
        WritePack("Table", {{"text", bytes}});
        EXPECT_EQ(ReadAfterRestart("Table/text"), text);
    }
}

TEST_F(PackageManagerTest, OpeningStopsAtTheFirstFailureAndSaysSo) {
    for (auto name : {"LuaScripts", "Table"}) WritePack(name, {{"file", "x"}});
    File::Write(PathOf("Message"), "not a pack");
    EXPECT_FALSE(PackageManager::InitAllPak());
    EXPECT_TRUE(TakeError(engine::Format("PakInit failed. err: -5 ({0})", PathOf("Message"))));  // it names the pack
    // LuaScripts is opened before the broken pack and stays usable; Table would have come after it
    // and was never reached.
    EXPECT_TRUE(PackageManager::Load("LuaScripts/file"));
    EXPECT_FALSE(PackageManager::Load("Table/file"));

    // An exception from the hook must not leave InitAllPak; it becomes a log line and a false
    // answer.
    DataHooks::expectedChecksum = [](std::string_view) -> int32_t { throw engine::Error("no list"); };
    EXPECT_FALSE(PackageManager::InitAllPak());
    EXPECT_TRUE(TakeError("InitAllPak error: no list"));
}

TEST_F(PackageManagerTest, FileThatDoesNotUnpackIsAnErrorLine) {
    // Pack::Of does not unpack what it is given, so an entry with useless contents can be saved
    // and fails only when it is read.
    Pack::Of({{"bad", Pack::Storage::Zstd, 10, 0, "not zstd"}}).Save(PathOf("Table"), GameConsts::pakKey);
    EXPECT_EQ(ReadAfterRestart("Table/bad"), "");
    EXPECT_TRUE(TakeError("LoadFileFromPak failed. err: -5"));
}

TEST_F(PackageManagerTest, DevelopmentLayoutReadsLooseFiles) {
    DataHooks::loadFromPak = [] { return false; };
    // Without packs on disk InitAllPak still succeeds, because this layout does not need them.
    engine::Folder::Delete(downloads);
    engine::DataFolders::SetApplication(TempFolder() + "/app");
    for (auto name : {"both", "second", "unreadable"}) File::Write(TempFolder() + "/Data/" + name, "data");
    // "both" exists in the two places, and GameResource must win over Data.
    File::Write(TempFolder() + "/app/GameResource/both", "resource");
    // This file can be opened, but reading it from the start fails, even for root, whom file
    // permissions would not stop.
    ASSERT_EQ(symlink("/proc/self/mem", (TempFolder() + "/app/GameResource/unreadable").c_str()), 0);

    EXPECT_TRUE(PackageManager::InitAllPak());
    EXPECT_EQ(TableLoader::FromFileTxt("both"), "resource");
    EXPECT_EQ(TableLoader::FromFileTxt("second"), "data");
    // The last name would lead out of the Data folder and back to a file that exists, so nullopt
    // means the path itself was refused.
    for (auto name : {"none", "unreadable", "../Data/second"})
        EXPECT_EQ(TableLoader::FromFile(name), std::nullopt) << name;
}

TEST_F(PackageManagerTest, MergeLeavesOnlyTheUpdatedPack) {
    for (std::string name : {"Table", "Mendo"}) {
        WritePack(name, {{"kept", "kept"}, {"changed", "old"}});
        WritePack(name + "_patch", {{"changed", "new"}});
    }
    // The second merge of the table group finds no patch any more, and group 1 has no pack; both
    // count as success.
    for (int32_t group : {kTableGroup, kTableGroup, kCodePatchGroup, 1})
        EXPECT_TRUE(PackageManager::TryMergePak(group, downloads));
    EXPECT_EQ(ReadAfterRestart("Table/changed"), "new");
    EXPECT_EQ(ReadAfterRestart("Table/kept"), "kept");
    EXPECT_EQ(ReadAfterRestart("Mendo/changed"), "old");
    // Table's patch is gone after its merge, so Mendo's is the one name left with an underscore.
    EXPECT_THAT(engine::Folder::Files(downloads + "/Pak", "*_*"), ElementsAre(PathOf("Mendo_patch")));
}

TEST_F(PackageManagerTest, FailedMergeAnswersFalseAndChangesNothing) {
    WritePack("Table", {{"file", "old"}});
    File::Write(PathOf("Table_patch"), "cut");
    EXPECT_FALSE(PackageManager::TryMergePak(kTableGroup, downloads));
    EXPECT_TRUE(TakeError("PakMerge error: -5"));
    EXPECT_TRUE(File::Exists(PathOf("Table_patch")));
    EXPECT_EQ(ReadAfterRestart("Table/file"), "old");
}

TEST_F(PackageManagerTest, KillDuringAMergeLeavesTheOldPackAndThePatch) {
    WritePack("Table", {{"file", "old"}});
    WritePack("Table_patch", {{"file", "new"}});
    // Runs in a child process. A write past the file size limit raises SIGXFSZ, which kills the
    // process in the middle of the merge; the zero core limit keeps it from leaving a dump.
    auto mergeUntilKilled = [&](rlim_t bytes) {
        const rlimit noCoreFile{0, 0};
        const rlimit fileSize{bytes, bytes};
        setrlimit(RLIMIT_CORE, &noCoreFile);
        setrlimit(RLIMIT_FSIZE, &fileSize);
        PackageManager::TryMergePak(kTableGroup, downloads);
    };
    // 0 dies at the first byte, 12 and 40 after part of the output is written. Reading "old" each
    // time shows that the pack is not overwritten in place.
    for (rlim_t bytes : {0, 12, 40}) {
        EXPECT_EXIT(mergeUntilKilled(bytes), testing::KilledBySignal(SIGXFSZ), "");
        EXPECT_EQ(ReadAfterRestart("Table/file"), "old");
    }
    EXPECT_TRUE(PackageManager::TryMergePak(kTableGroup, downloads));
    // The patch survived the kills, so the merge can simply be repeated, and it also clears away
    // what the killed ones left.
    EXPECT_EQ(ReadAfterRestart("Table/file"), "new");
    EXPECT_EQ(engine::Folder::Files(downloads + "/Pak").size(), PackageManager::pakList.size()) << "and no litter";
}

TEST_F(PackageManagerTest, LocaleIsRememberedAndLogged) {
    PackageManager::SetGameLocale(-1, ".65001");
    // A name of 300 characters is refused: the result is logged as null and the earlier locale
    // stays in force.
    PackageManager::SetGameLocale(-1, std::string(300, 'x'));
    EXPECT_EQ(TimesLogged("SetGameLocale -1 oldLocale: C newLocale: .65001 locRes: .65001"), 1);
    EXPECT_EQ(TimesLogged("SetGameLocale -1 oldLocale: .65001 newLocale: .65001 locRes: (null)"), 1);
}

TEST_F(PackageManagerTest, LuaSearcherFindsPackedModules) {
    const std::unique_ptr<lua_State, void (*)(lua_State*)> lua(luaL_newstate(), lua_close);
    // Loads just the string library, which string.dump needs, so that `package` is still absent
    // for the first PakAddLuaSearcher.
    luaL_requiref(lua.get(), "string", luaopen_string, 1);
    ASSERT_EQ(luaL_dostring(lua.get(), "return string.dump(function() return 'compiled' end)"), LUA_OK);
    size_t compiledSize = 0;
    const char* compiled = lua_tolstring(lua.get(), -1, &compiledSize);
    // The bytecode belongs to the Lua string on the stack, so it is copied here, before lua_settop
    // drops that string. The copy takes an explicit length because bytecode can contain zero
    // bytes.
    WritePack("LuaScripts", {{"UI/Panel.lua", "return 'packed'"},
                             {"Broken.lua", "return ("},
                             {"Compiled.lua", std::string(compiled, compiledSize)}});
    lua_settop(lua.get(), 0);
    PackageManager::InitAllPak();
    EXPECT_LT(GameAPI::PakAddLuaSearcher(lua.get(), 2), 0) << "there is no package library yet";
    luaL_openlibs(lua.get());
    // 99 is far past the end of the searchers and is refused; 2 puts the new one right after the
    // preload searcher.
    EXPECT_LT(GameAPI::PakAddLuaSearcher(lua.get(), 99), 0);
    EXPECT_EQ(GameAPI::PakAddLuaSearcher(lua.get(), 2), 0);

    // The top of the stack holds either the result or the error message, so one helper serves both
    // kinds of check.
    auto run = [&](const char* code) {
        static_cast<void>(luaL_dostring(lua.get(), code));
        return std::string(lua_tostring(lua.get(), -1));
    };
    // Lua 5.3 starts with four searchers, so 5 shows that one was added and none replaced.
    EXPECT_EQ(run("return require 'UI/Panel' .. #package.searchers"), "packed5");
    EXPECT_THAT(run("require 'Broken'"), HasSubstr("LuaScripts/Broken.lua:1:"));
    EXPECT_THAT(run("require 'None'"), HasSubstr("no file 'LuaScripts/None.lua' in the packs"));
    // A pack comes from a download, and bytecode is not checked when it is loaded.
    EXPECT_THAT(run("require 'Compiled'"), HasSubstr("attempt to load a binary chunk"));
}

}  // namespace
}  // namespace ZR::Framework
