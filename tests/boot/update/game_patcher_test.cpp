/*
 * Checks the GamePatcher helpers that a start relies on: build record, server address, versions,
 * configuration files, bundle paths, archives and the Lua patch. The GamePatcherTest cases write
 * files into the packaged or the persistent folder, call a helper, and compare what it returns or
 * leaves in the static members of GamePatcher. Where a helper reports a failure by logging, the
 * case takes that error and matches its text. LuaPatchTest adds a local HTTP server that picks its
 * answer by the patch name in the query, and packages a public key before the scripts boot.
 */
#include "boot/update/patcher/game_patcher.h"

#include <gmock/gmock.h>

#include "assets/bundles/bundle_assets.h"
#include "boot/data/data_hooks.h"
#include "boot/update/updater/debug_select_server.h"
#include "core/settings/static_config.h"
#include "engine/codec/zip.h"
#include "engine/io/data_folders.h"
#include "engine/io/folder.h"
#include "engine/os/application.h"
#include "engine/scene/transform.h"
#include "support/engine/fake_platform.h"
#include "support/engine/http_server.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"
#include "support/game/script_fixture.h"

namespace ZR::Framework {
namespace {

namespace DataFolders = engine::DataFolders;
namespace File = engine::File;
using BuildInfo = GamePatcher::BuildInfo;
using testing::ElementsAre, testing::Field, testing::HasSubstr, testing::Optional, testing::StartsWith;

class GamePatcherTest : public testing_support::GameFixture {
protected:
    // The persistent folder holds what was written on the device after installation;
    // LoadJsonConfig reads here when its second argument is false.
    static std::string Outside(std::string_view name) { return Format("{0}/{1}", DataFolders::Persistent(), name); }

    // Packaged texts sit under texts/ in the application folder, where LoadJsonConfig looks when
    // its second argument is true.
    static void Package(std::string_view name, std::string_view text) {
        File::Write(Format("{0}/texts/{1}", DataFolders::Application(), name), text);
    }

    static void LoadBuildInfo() {
        // The order of the arguments matters: the packaged record comes first and the outside one
        // second, and either may be nothing if its file is missing.
        GamePatcher::OnLoadBuildInfo(GamePatcher::LoadJsonConfig<BuildInfo>("BuildInfo.json", true),
                                     GamePatcher::LoadJsonConfig<BuildInfo>("BuildInfo.json", false));
    }

    const std::string versionPath = "/r/" + engine::Application::Version();
};

TEST_F(GamePatcherTest, OutsideBuildRecordCountsOnlyOnATestersDevice) {
    // The record is deliberately untidy: the address ends in two slashes, BuildVer is a number
    // where the other record has a text, and "More" is a member that the assertions below expect
    // to do no harm.
    Package("BuildInfo.json",
            R"({"ServerName":"s1-pc","WebServer":"http://a//","SdkName":"ORVO","BuildVer":7,"More":1})");
    File::Write(Outside("BuildInfo.json"), R"({"ServerName":"","WebServer":"http://b/","BuildVer":"8"})");
    LoadBuildInfo();
    // The outside record exists already but has no effect yet, so the address is the packaged one,
    // with both trailing slashes removed before the version path is added.
    EXPECT_EQ(GamePatcher::webServerUrlWithVersion(), "http://a" + versionPath);
    EXPECT_EQ(GamePatcher::sdkName, "ORVO");

    // The presence of this file is what lets the outside record count; it is empty, so its content
    // plays no part.
    File::Write(Outside("skip_maintain.txt"), "");
    LoadBuildInfo();
    // The two records now mix member by member. The outside address wins, its empty ServerName
    // leaves "s1-pc" standing, its missing SdkName still empties sdkName, and buildVer stays at
    // the packaged 7 although the outside record says 8.
    EXPECT_EQ(GamePatcher::webServerUrlWithVersion(), "http://b" + versionPath);
    EXPECT_EQ(GamePatcher::serverName, "s1-pc");
    EXPECT_EQ(GamePatcher::sdkName, "");
    EXPECT_EQ(GamePatcher::buildVer, "7");

    // This packaged record leads to an error in the log, but the load isn't abandoned: the new
    // server name is taken all the same.
    Package("BuildInfo.json", R"({"ServerName":"s2","SdkName":"DAKTU"})");
    LoadBuildInfo();
    EXPECT_TRUE(TakeError("OnLoadBuildInfo. error: "));
    EXPECT_EQ(GamePatcher::serverName, "s2");
    EXPECT_EQ(GamePatcher::sdkName, "");
}

TEST_F(GamePatcherTest, AddressIsEmptyUntilAServerIsKnownAndThenCached) {
    EXPECT_EQ(GamePatcher::webServerUrlWithVersion(), "");
    // The first call with a known server builds the address and keeps it, which is why emptying
    // webServerUrl afterwards changes nothing. The empty answer before that was not kept.
    GamePatcher::webServerUrl = "http://a";
    EXPECT_EQ(GamePatcher::webServerUrlWithVersion(), "http://a" + versionPath);
    GamePatcher::webServerUrl = "";
    EXPECT_EQ(GamePatcher::webServerUrlWithVersion(), "http://a" + versionPath);
    GamePatcher::SetwebServerUrlWithVersion("given");
    EXPECT_EQ(GamePatcher::webServerUrlWithVersion(), "given");

    // Passing nothing drops the kept address, so the next call builds it from webServerUrl again.
    // With DISABLE_URLVER set, the result is the bare server address without "/r/" and the
    // version.
    StaticConfig::DISABLE_URLVER = true;
    GamePatcher::webServerUrl = "http://b";
    GamePatcher::SetwebServerUrlWithVersion(std::nullopt);
    EXPECT_EQ(GamePatcher::webServerUrlWithVersion(), "http://b");
}

TEST_F(GamePatcherTest, ServerIdDropsThePlatformAndStaysForTheRun) {
    // Separators at the end go together with the platform, or alone as in "s1__", while "x" is no
    // platform and leaves its name whole. Of the four dashes in "a----pc" three go with the
    // platform and one stays.
    for (auto [name, id] :
         {std::pair{"s1-android", "s1"}, {"s1__", "s1"}, {"s1---x", "s1---x"}, {"ios", ""}, {"a----pc", "a-"}}) {
        EXPECT_EQ(DebugSelectServer::GetServerIdFromName(name), id);
    }
    EXPECT_EQ(GamePatcher::serverId(), "");
    // The id is taken from the first server name that gives one and then kept, so "s2_ios" still
    // answers "s1". The empty id asked for before a server was known is not kept.
    for (auto name : {"s1_ios", "s2_ios"}) {
        GamePatcher::serverName = name;
        EXPECT_EQ(GamePatcher::serverId(), "s1");
    }
}

TEST_F(GamePatcherTest, Versions) {
    // The number packs three parts: the major version above bit 48, and 24 bits for each of the
    // other two. 1.2.3 thus becomes 1, 000002 and 000003 in hexadecimal, and a fourth part is
    // ignored even if it is no number.
    EXPECT_EQ(GamePatcher::GetPatchVersionInt64("1.2.3.x"), 0x0001'000002'000003);
    // 16777216 is 2 to the power of 24, one more than the last field can hold, so it carries into
    // the middle field and equals 0.1.0. Versions compare correctly as numbers while the second
    // and third parts stay below that.
    EXPECT_EQ(GamePatcher::GetPatchVersionInt64("0.0.16777216"), GamePatcher::GetPatchVersionInt64("0.1.0"));
    // The text form cuts after the third part and keeps a leading blank, whereas the major version
    // is read despite blanks on both sides.
    EXPECT_EQ(GamePatcher::GetPatchVersion(" 1.2.3.4"), " 1.2.3");
    EXPECT_EQ(GamePatcher::GetMajorVer(" 2.0.15 "), 2);

    // Failures answer 0 for the numeric forms and nothing for the text form, and the four errors
    // below follow the order of these calls. A caller can't tell a failure from version 0.0.0 by
    // the number alone.
    EXPECT_EQ(GamePatcher::GetPatchVersionInt64("1.2"), 0);
    EXPECT_EQ(GamePatcher::GetPatchVersion(""), std::nullopt);
    EXPECT_EQ(GamePatcher::GetPatchVersionInt64("1.x.3"), 0);
    EXPECT_EQ(GamePatcher::GetMajorVer("x.1.2"), 0);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Invalid version: 1.2"), HasSubstr("Invalid version: "),
                            HasSubstr("GetPatchVersionInt error: "), HasSubstr("Convert version error: ")));
}

TEST_F(GamePatcherTest, MissingAndBrokenConfigurationFilesGiveNothing) {
    using TextMap = GamePatcher::TextMap;
    // A missing outside file is an ordinary state and logs nothing; a missing packaged file is an
    // error. The list of errors below therefore starts with the second call.
    EXPECT_FALSE(GamePatcher::LoadJsonConfig<TextMap>("X.json", false));
    EXPECT_FALSE(GamePatcher::LoadJsonConfig<TextMap>("folder/X.json", true));
    // One broken file produces three log entries: the parser's message, the full path and the
    // content that didn't parse.
    File::Write(Outside("X.json"), "{0 broken");
    EXPECT_FALSE(GamePatcher::LoadJsonConfig<engine::Json>("X.json", false));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("file not exitst. folder/X.json"), HasSubstr("LoadJsonConfig error: line 1"),
                            HasSubstr("LoadJsonConfig fullpath: " + Outside("X.json")), HasSubstr("{0 broken")));

    // This variant hands its error to the caller through the second argument and distinguishes a
    // missing file, an empty one and one that doesn't parse.
    std::optional<std::string> error;
    File::Write(Outside("empty"), "");
    for (auto [name, text] : {std::pair{"none", "File not exists. /"},
                              {"empty", "File is empty./"},
                              {"X.json", "LoadJsonConfigFromFile error: "}}) {
        EXPECT_FALSE(GamePatcher::LoadJsonConfigFromFile<TextMap>(Outside(name), error));
        EXPECT_THAT(error, Optional(StartsWith(text)));
    }
    // A byte order mark in front of the JSON is skipped, and the number 1 arrives as the text "1"
    // because TextMap holds texts. Success also resets the error that the loop above left behind.
    File::Write(Outside("X.json"), "\uFEFF{\"flag\":1}");
    EXPECT_EQ(GamePatcher::LoadJsonConfigFromFile<TextMap>(Outside("X.json"), error)->at("flag"), "1");
    EXPECT_EQ(error, std::nullopt);
}

TEST_F(GamePatcherTest, PatchListIsReadWithDefaultsAndAnswersForItsFiles) {
    // Without a patch list the question is answered with an empty digest and an error, not with a
    // crash on the null list.
    EXPECT_EQ(GamePatcher::GetServerFileMd5("a"), "");
    EXPECT_TRUE(TakeError("GetServerFileMd5 invalid patchList."));

    // The size needs more than 32 bits, and the null entry must survive as an empty pointer at its
    // own index, so code that walks a group's packs has to expect null.
    File::Write(Outside("list.json"),
                R"({"version": "1.0.2", "packs": {"14": [{"name": "f1.zip", "size": 5000000000}, null]},
                                          "files": {"Pak/Table.pak": {"group": 14, "md5": "AB", "checksum": -7}}})");
    GamePatcher::patchList = GamePatcher::LoadJsonConfig<GamePatcher::PatchListInfo>("list.json", false);
    EXPECT_EQ(GamePatcher::patchList->packs.at(14).at(0)->size, 5'000'000'000);
    EXPECT_FALSE(GamePatcher::patchList->packs.at(14).at(1));
    EXPECT_EQ(GamePatcher::GetServerFileGroup("Pak/Table.pak"), 14);
    // A file that isn't in the list belongs to group 0, and this answer is no error.
    EXPECT_EQ(GamePatcher::GetServerFileGroup("other"), 0);
    EXPECT_EQ(DataHooks::expectedChecksum("Pak/Table.pak"), -7);
}

TEST_F(GamePatcherTest, DownloadedBundleIsUsedOnlyAfterARefresh) {
    const std::string packaged = DataFolders::PackagedRaw() + "/font/a.dat";
    // This refresh runs while nothing has been downloaded, so the file written next stays
    // unnoticed: lookups answer from what the last refresh found and don't look at the disk.
    GamePatcher::RefreshAllPatchedABLoadPath();
    File::Write(Outside("dat/font/a.dat"), "");
    EXPECT_EQ(GamePatcher::GetABLoadPath("font/a.dat"), packaged);
    GamePatcher::RefreshAllPatchedABLoadPath();
    EXPECT_EQ(GamePatcher::GetABLoadPath("font/a.dat"), Outside("dat/font/a.dat"));
    File::Delete(Outside("dat/font/a.dat"));
    // A refresh also forgets files that have gone; without it the lookup would keep pointing at
    // the deleted download.
    GamePatcher::RefreshAllPatchedABLoadPath();
    EXPECT_EQ(GamePatcher::GetABLoadPath("font/a.dat"), packaged);
}

TEST_F(GamePatcherTest, EntryRefreshTakesTheDownloadedFilesOfListedBundlesOnly) {
    // Two conditions have to meet for the downloaded path: a name in the bundle list and a file on
    // disk. "listed.dat" has both, "unlisted.dat" lacks the entry and "font/missing.dat" lacks the
    // file, so the last two fall back to the package.
    for (auto name : {"listed.dat", "font/missing.dat"})
        (*BundleAssets::GetBundleList())[name] = Make<BundleAssets::BundleInfo>();
    for (auto name : {"dat/listed.dat", "dat/unlisted.dat"}) File::Write(Outside(name), "");
    GamePatcher::RefreshEntryABLoadPath();
    EXPECT_EQ(GamePatcher::GetABLoadPath("listed.dat"), Outside("dat/listed.dat"));
    for (auto name : {"unlisted.dat", "font/missing.dat"})
        EXPECT_EQ(GamePatcher::GetABLoadPath(name), DataFolders::PackagedRaw() + "/" + name) << name;
}

TEST_F(GamePatcherTest, FilesAreSavedAndLoadedOrTheFailureIsLogged) {
    const std::string path = Outside("a/version");
    EXPECT_EQ(GamePatcher::LoadTextFromFile(path, true, false), std::nullopt);
    // The folder "a" does not exist yet, and with false as the last argument the save doesn't
    // create it, so the write fails and is logged. The same call with true succeeds further down.
    GamePatcher::SaveTextToFile(path, "1.2.3", false);
    EXPECT_TRUE(TakeError("Save file error: "));
    EXPECT_EQ(GamePatcher::LoadTextFromFile(path, true, true), std::nullopt);
    EXPECT_TRUE(TakeError("File not exists: " + path));
    EXPECT_THAT([&] { GamePatcher::MD5File(path); },
                testing::ThrowsMessage<engine::Error>(StartsWith("md5file() fail, error:Cannot")));

    GamePatcher::SaveTextToFile(path, "1.2.3\n", true);
    // Texts are written with a byte order mark in front; loading below returns them without the
    // mark and without the final line break.
    EXPECT_EQ(File::Read(path), engine::ToBytes("\uFEFF1.2.3\n"));
    // Asking for four bytes of a three-byte text is refused before the file is touched: the old
    // content can still be read two lines down.
    EXPECT_FALSE(GamePatcher::SaveBytesToFile(path, "abc", 4));
    EXPECT_TRUE(TakeError("Save file failed: " + path + " error: "));
    EXPECT_EQ(GamePatcher::LoadTextFromFile(path, true, true), "1.2.3");
    // A count of zero is valid and writes an empty file, whatever the text holds, so the digest
    // below is the one of no bytes at all.
    EXPECT_TRUE(GamePatcher::SaveBytesToFile(path, "abc", 0));
    EXPECT_EQ(GamePatcher::MD5File(path), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST_F(GamePatcherTest, CompressedTextsRoundTripAndBadOnesGiveNothing) {
    // A BZip2 stream opens with "BZh" and a digit for its block size, so this pins both the format
    // and the block size 3.
    EXPECT_THAT(engine::AsText(GamePatcher::CompressStringToBytes("x")), StartsWith("BZh3"));
    for (std::string text : {"", "公告 notice"})
        EXPECT_EQ(GamePatcher::Base64StringToString(GamePatcher::StringToBase64String(text)), text);
    // The two bad inputs fail at different steps: the first is no Base64, while the second decodes
    // but is no BZip2 stream. Both give nothing, and the log tells them apart.
    EXPECT_EQ(GamePatcher::Base64StringToString("not Base64!"), std::nullopt);
    EXPECT_EQ(GamePatcher::Base64StringToString("YWJj"), std::nullopt);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Base64StringToString error: "), HasSubstr("Decompress failed. error: ")));
}

TEST_F(GamePatcherTest, ZipTakesTheFilesThatPassBothFilters) {
    for (auto name : {"a.log", "a.txt", "day1/b.log", "other/c.log"}) File::Write(Outside("logs/") + name, "x");
    // The first pattern filters file names and the second folders. "a.txt" fails the first and
    // "other/c.log" the second, while "a.log" passes though it lies in the root, which doesn't
    // have to match the folder pattern.
    GamePatcher::FastZipCreateZip(Outside("logs.zip"), Outside("logs"), true, "\\.log$", "^day");
    using Entry = engine::Zip::Entry;
    EXPECT_THAT(engine::Zip::List(Outside("logs.zip")),
                ElementsAre(Field(&Entry::name, "a.log"), Field(&Entry::name, "day1/b.log")));
    // Empty patterns let everything through, and a trailing slash on the folder makes no
    // difference. Four entries, not six, show that the earlier archive was replaced and not added
    // to.
    GamePatcher::FastZipCreateZip(Outside("logs.zip"), Outside("logs/"), true, "", "");
    EXPECT_EQ(engine::Zip::List(Outside("logs.zip")).size(), 4u);

    // A missing folder is logged by both helpers and thrown by neither; the file list is nothing,
    // which differs from an empty list.
    GamePatcher::FastZipCreateZip(Outside("logs.zip"), Outside("none"), true, "", "");
    EXPECT_EQ(GamePatcher::DirectoryGetFiles(Outside("none"), "*", true), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("CreateZip error: "), HasSubstr("DirectoryGetFiles error: ")));
}

TEST_F(GamePatcherTest, NodePathRunsFromTheRoot) {
    // The second argument of Create is the parent, so the innermost call makes the root "A" and
    // the path reads from there down to "C".
    const auto leaf = SceneObject::Create("C", SceneObject::Create("B", SceneObject::Create("A")));
    EXPECT_EQ(GamePatcher::GetNodePath(leaf->GetTransform()), "A/B/C");
    EXPECT_EQ(GamePatcher::GetNodePath(nullptr), "");
}

TEST_F(GamePatcherTest, DeviceQueriesGoToAndroidWhereThereIsOne) {
    // Without an Android device the free space still has a figure, whereas the package query
    // fails, is logged and counts as not installed.
    EXPECT_GT(GamePatcher::GetFreeSpaceSize(), 0);
    EXPECT_FALSE(GamePatcher::IsTapTapInstalled());
    EXPECT_TRUE(TakeError("IsTapTapInstalled error: "));

    const auto android = testing_support::ScriptedAndroid::Install();
    // The figure is 2 to the power of 40 bytes, which would be lost in a 32-bit integer on its way
    // from Android.
    android->Answer("getFsAvailableSize", int64_t{1} << 40);
    android->Answer("getPackageManager", Make<engine::AndroidObject>("Packages"));
    android->Answer("getPackageInfo", Make<engine::AndroidObject>("Package"));
    EXPECT_EQ(GamePatcher::GetFreeSpaceSize(), int64_t{1} << 40);
    EXPECT_TRUE(GamePatcher::IsTapTapInstalled());
    EXPECT_EQ(android->CallTexts().back(), "Packages.getPackageInfo(\"com.taptap\", 0)");
    // A failing device call is caught and answered with 0, so a caller sees a full disk and not an
    // exception.
    android->Fail("getFsAvailableSize");
    EXPECT_EQ(GamePatcher::GetFreeSpaceSize(), 0);
    EXPECT_TRUE(TakeError("GetFreeSpaceSize error: "));
}

TEST_F(GamePatcherTest, TheLuaFacingPlaceholdersAnswerTrueOrNothing) {
    EXPECT_TRUE(GamePatcher::ExtractStreamingAssetsFile("a.txt", Outside("a.txt"), true));
    EXPECT_FALSE(File::Exists(Outside("a.txt")));
    EXPECT_EQ(GamePatcher::LoadLocalNotice(3), std::nullopt);
    EXPECT_EQ(GamePatcher::SaveLocalNotice("notice", 3, true), std::nullopt);
    EXPECT_EQ(GamePatcher::LoadAndSaveMin(), std::nullopt);
}

// The first two examples of the Ed25519 standard: the empty message under its key, and the message "r" under another.
constexpr auto kKey = "11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=";
// A signed script is "--", the signature in Base64, a line break and then the signed text. Here
// the text is empty, so the script does nothing when it runs.
constexpr auto kEmptySigned =
    "--5VZDAMNgrHKQhuLMgG6CioSHfx645dl02HPgZSJJAVVfuIIVkKM7rMYeOXAc+bRr0lv18FlbviRlUUFDjnoQCw==\n";
constexpr auto kOtherKeySigned =
    "--kqAJqfDUyrhyDoILX2QlQKKye1QWUD+Ps3YiI+vbadoIWsHkPhWZbkWPNhPQ8R2MOHsurrQwKu6wDSkWErsMAA==\nr";

class LuaPatchTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        engine::File::Write(Format("{0}/texts/ScriptPublicKey.txt", DataFolders::Application()), kKey);
        BootScript({}, "");
        // An address set this way is used as it stands, without the version path, so the patch
        // request reaches the server as "/lua?id=...".
        GamePatcher::SetwebServerUrlWithVersion(server.Url());
    }

    /// The result code that the patch named so answers with, once its answer is in.
    int32_t Load(std::string name) {
        std::optional<int32_t> result;
        GamePatcher::LoadLuaPatch(std::move(name), [&result](int32_t code) { result = code; });
        testing_support::RunFramesUntil([&] { return result.has_value(); });
        // 1 stands for no answer at all; it differs from 0 and from the negative codes that the
        // cases expect, so a missing callback can't pass for a result.
        return result.value_or(1);
    }

    void Serve(testing_support::HttpServer::Call& call) {
        // The name is everything after "&k=" and is still percent-encoded. An encoded name such as
        // "a%26k%3Dfix" matches none of the cases and ends in the 400 below.
        const std::string name = call.target.substr(call.target.find("&k=") + 3);
        if (name == "missing") return call.Answer(404, "");
        if (name == "empty") return call.Answer(200, "");
        if (name == "garbled") return call.Answer(200, "not Base64!");
        if (name == "unsigned") return call.Answer(200, *GamePatcher::StringToBase64String("patched = 1"));
        if (name == "foreign") return call.Answer(200, *GamePatcher::StringToBase64String(kOtherKeySigned));
        if (name == "fix") return call.Answer(200, *GamePatcher::StringToBase64String(kEmptySigned));
        call.Answer(400, "");
    }

    testing_support::HttpServer server{[this](testing_support::HttpServer::Call& call) { Serve(call); }};
};

TEST_F(LuaPatchTest, OnlyAScriptThatThePackagesKeySignsRunsAndEveryOtherAnswerSaysWhy) {
    EXPECT_EQ(Load("fix"), 0);
    // A script that runs should log no error; any that was logged becomes a failure of its own,
    // with its text.
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << error;
    struct Case {
        std::string name;
        int32_t code;
        std::string error;
    };
    // The codes separate the steps: -1 for a failed request, -2 for an empty answer, and -3 for an
    // answer that doesn't decode or whose signature doesn't verify under the packaged key.
    for (const auto& [name, code, error] : std::vector<Case>{
             {"missing", -1, "LoadLuaPatch error: HTTP status 404 name: missing"},
             {"empty", -2, "LoadLuaPatch empty text. name: empty"},
             {"garbled", -3, "LoadLuaPatch error: the answer does not decode name: garbled"},
             {"unsigned", -3, "LoadLuaPatch error: the script's signature does not verify name: unsigned"},
             {"foreign", -3, "LoadLuaPatch error: the script's signature does not verify name: foreign"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Load(name), code);
        EXPECT_TRUE(TakeError(error));
        TakeErrors();
    }
    // The "unsigned" script would have set this variable, so its absence proves that the text was
    // refused before it ran and not merely reported.
    EXPECT_FALSE(Lua<bool>("return patched ~= nil"));
    // The name stays one value of the query, whatever it holds.
    Load("a&k=fix");
    EXPECT_EQ(server.Requests().back().target, "/lua?id=&k=a%26k%3Dfix");
    TakeErrors();
}

}  // namespace
}  // namespace ZR::Framework
