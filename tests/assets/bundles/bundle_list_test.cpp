/*
 * Checks how the list of bundles is read and how a requested name is resolved through it. The list
 * comes from a downloaded JSON file, from packaged data or from a Lua table, and LoadBundleList's
 * argument decides whether the entry list is tried. After a load the tests ask which name inside a
 * bundle a request leads to, and which errors were logged. A source that cannot be used must leave
 * a working list behind. Further tests cover the stored language, the suffixes for quality and the
 * reading of packaged files.
 */
#include <cstdlib>

#include "assets/bundles/bundle_dependencies.h"
#include "assets/bundles/lua_bundle_data.h"
#include "assets/qv_asset_mgr.h"
#include "assets/resource_utils.h"
#include "boot/update/patcher/game_patcher.h"
#include "bundle_fixture.h"
#include "core/settings/static_config.h"
#include "engine/http/http_request.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/preferences.h"
#include "engine/scene/text_file.h"
#include "support/engine/project_paths.h"
#include "support/game/table_data.h"
#include "tables/string_local.h"

namespace ZR::Framework {
namespace {

using QVClient::QVAssetMgr;

class BundleListTest : public BundleFixture {
protected:
    static std::string Found(std::string_view name, int32_t quality = 0) {
        const auto info = BundleAssets::GetBundleAssetInfo(name, quality);
        return info ? info->assetNameInBundle : "none";
    }
    static void Download(std::string_view list) {
        engine::File::Write(AssetManager::fileRootPath() + "/EntryBundleList.json", list);
    }
    // Installs the script as the packaged table and loads with false, so a downloaded entry list
    // plays no part.
    static void LoadScript(std::string_view script) {
        testing_support::InstallDataFile("LuaScripts/BundleTable/BundleEntry.lua", script);
        BundleAssets::LoadBundleList(false);
    }
};

TEST_F(BundleListTest, QualityAndLanguageChooseTheVariant) {
    for (auto [name, inBundle] : {std::pair{"x_lq.bytes", "x_LQ"},
                                  {"y_hq.bytes", "y_HQ"},
                                  {"y.bytes", "y"},
                                  {"z_lq.bytes", "z_lq"},
                                  {"en/y.bytes", "english"},
                                  {"zh_CN/y.bytes", "never"}}) {
        BundleAssets::AddBundleAssetInfo(name, "fx.dat", inBundle, AssetKind::SceneNode);
    }
    struct Case {
        const char *language, *name;
        int32_t quality;
        const char* found;
    };
    // A quality of 1 to 3 needs its own variant: "y" at 2 finds nothing, although a plain "y"
    // exists. At 0 the plain entry is taken, or else the low one, as for "x"; 4 is treated like 0.
    // The language variant is used at 0 but gives way to "y_HQ" at 3, and under zh_CN no language
    // entry is looked up. "z" fails at 1 because its name inside the bundle ends in "_lq", not
    // "_LQ".
    for (auto [language, name, quality, found] : {Case{"zh_CN", "x.bytes", 1, "x_LQ"},
                                                  {"zh_CN", "x.bytes", 3, "none"},
                                                  {"zh_CN", "x.bytes", 0, "x_LQ"},
                                                  {"zh_CN", "x_lq.bytes", 0, "x_LQ"},
                                                  {"zh_CN", "z.bytes", 1, "none"},
                                                  {"zh_CN", "y.bytes", 0, "y"},
                                                  {"zh_CN", "y.bytes", 2, "none"},
                                                  {"zh_CN", "y.bytes", 4, "y"},
                                                  {"en", "y.bytes", 0, "english"},
                                                  {"en", "y.bytes", 3, "y_HQ"},
                                                  {"en", "x.bytes", 0, "x_LQ"}}) {
        QVAssetMgr::Ins()->I18N_TAG = language;
        EXPECT_EQ(Found(name, quality), found) << language << " " << name << " " << quality;
    }
    EXPECT_EQ(BundleAssets::GetAssetBundleName("unlisted"), "unlisted");
}

TEST_F(BundleListTest, DownloadedEntryListGoesFirstAndSkipsWhatIsInvalid) {
    UseBundles({{"old.dat", {{"old", "old.txt"}}}});
    // "n" is listed twice and the later bundle wins. The entry with a null name and the one
    // without a name in the bundle are skipped with an error, while the nulls in "c.dat" are
    // accepted, so the count is 3.
    Download(R"({
        "a.dat": {"depends": [], "assets": [{"assetName": "n", "assetNameInBundle": "first", "assetType": 0},
                                            {"assetName": null, "assetNameInBundle": "x"}, {"assetName": "m"}]},
        "b.dat": {"depends": ["a.dat"], "assets": [{"assetName": "n", "assetNameInBundle": "last", "assetType": 12}]},
        "c.dat": {"depends": null, "assets": null, "remark": 1}})");
    BundleAssets::LoadBundleList(true);

    EXPECT_TRUE(TakeError("[AdjustAssetName]: abName invalid."));
    EXPECT_TRUE(TakeError("[AddBundleAssetInfo]: assetName invalid."));
    EXPECT_TRUE(TakeError("[AddBundleAssetInfo]: assetNameInBundle invalid."));
    EXPECT_EQ(TimesLogged("LoadBundleList finished. count: 3"), 1);
    EXPECT_EQ(Found("old"), "none");
    EXPECT_EQ(Found("n"), "last");
    EXPECT_EQ(BundleAssets::GetAssetBundleInfoDict().at("b.dat").at(0).assetType, AssetKind::Sprite);
    EXPECT_FALSE(BundleDependencies::GetAssetBundleDependencies("a.dat"));
    EXPECT_EQ(BundleDependencies::GetAssetBundleDependencies("b.dat")->at(0), "a.dat");
}

TEST_F(BundleListTest, MalformedDownloadFallsBackAndAnEmptyOneKeepsTheList) {
    testing_support::InstallBundles({{"a.dat", {{"n", "packaged.txt"}}}});
    for (const char* list : {R"({"a.dat": [)", "[1]", R"({"a.dat": {"depends": 3}})"}) {
        Download(list);
        // Clearing first proves that "packaged" comes from the fallback and is not left over from
        // the previous round.
        BundleAssets::ClearBundleAssets();
        BundleAssets::LoadBundleList(true);
        EXPECT_FALSE(TakeErrors().empty()) << list;
        EXPECT_EQ(Found("n"), "packaged") << list;
    }

    // An empty object is well formed, so there is no fallback; the error is logged and the current
    // list stays.
    Download("{}");
    BundleAssets::LoadBundleList(true);
    EXPECT_TRUE(TakeError("BundleList is empty."));
    EXPECT_EQ(Found("n"), "packaged");
}

TEST_F(BundleListTest, NoBadScriptReplacesTheList) {
    UseBundles({{"a.dat", {{"n", "good.txt"}}}});
    BundleAssets::LoadBundleList(false);
    // The numbers in the table are indexes from 0 into the two string lists. Entry 0 is bundle
    // "a", with no dependencies and one asset "n". Doubled braces here become single ones, but the
    // inserted entry is taken as it stands.
    const auto withEntry = [](std::string_view entry) {
        return Format(
            "BundleLuaInfo = {{ BundleStringList = {{ asset = {{'n'}}, bundle = {{'a', 'b', 'a'}} }},"
            " BundleLuaList = {{ [0] = {{ {{}}, {{ {{0, 0, 0}} }} }}, {0} }} }}",
            entry);
    };
    // In turn: keys out of range, a key that repeats bundle "a", a key that is no number, a value
    // that is no table, an entry without its dependency list, dependency indexes that are too
    // high, fractional or leave a gap, an asset index past the single string, and an asset row
    // that is too short. Each one rejects the whole table, not just its own entry.
    for (const char* entry :
         {"[3] = {{}}", "[-1] = {{}}", "[2] = {{}}", "x = {{}}", "[1] = 5", "[1] = {}", "[1] = {{3}}", "[1] = {{0.5}}",
          "[1] = {{[2] = 0}}", "[1] = {{}, {{0, 1, 0}}}", "[1] = {{}, {{0, 0}}}"}) {
        SCOPED_TRACE(entry);
        LoadScript(withEntry(entry));
        EXPECT_TRUE(TakeError("LoadLuaConfTables error: "));
        EXPECT_TRUE(TakeError("BundleList is empty."));
    }
    LoadScript("return");
    EXPECT_TRUE(TakeError("BundleLuaInfo bundleLuaInfo is nil."));
    EXPECT_TRUE(TakeError("BundleList is empty."));
    LoadScript("error('torn')");
    EXPECT_TRUE(TakeError("Load BundleList failed: "));
    EXPECT_EQ(Found("n"), "good");

    // An entry may leave out its assets: "b" then has an empty dependency list and no asset list
    // at all.
    LoadScript(withEntry("[1] = {{}}"));
    EXPECT_EQ(Found("n"), "n");
    Ref<BundleAssets::ListedBundles> bundles;
    ASSERT_TRUE(LuaBundleData::LoadLuaConfTables(bundles));
    EXPECT_TRUE(bundles->at("b").depends->empty());
    EXPECT_FALSE(bundles->at("b").assets);
}

TEST_F(BundleListTest, LoadsWhatThePackerWrites) {
    const std::string script = TempFolder() + "/write.py";
    // "a.dat" and "b.dat" depend on each other, so loading must cope with a circle. The asset's
    // name holds a quote, a line break and a non-ASCII character to test the escaping in both
    // written lists.
    engine::File::Write(script, R"(
import sys
from pathlib import Path
from packer.bundles import *
from packer.folders import replace_file
package = Path(sys.argv[1])
listed = {
    "a.dat": ListedBundle(["b.dat"], [ListedAsset('雾 "1"\n', "tales/fen", AssetKind.ANY)]),
    "b.dat": ListedBundle(["c.dat", "a.dat"], []),
    "c.dat": ListedBundle([], []),
}
for name in listed:
    replace_file(package / "raw" / name, encode({"tales/fen.txt": name.encode() * 100, "empty.txt": b""}))
replace_file(package / "texts" / ENTRY_LIST_NAME, entry_list(listed))
replace_file(package / "GameResource" / FULL_LIST_PATH, full_list(listed))
)");
    const std::string command =
        Format("PYTHONPATH='{0}' /usr/bin/python3 -B '{1}' '{2}'", testing_support::SourcePath("tools"), script,
               engine::DataFolders::Application());
    ASSERT_EQ(std::system(command.c_str()), 0);

    StaticConfig::RUN_VIA_BUNDLES = true;
    for (const bool entry : {true, false}) {
        BundleAssets::LoadBundleList(entry);
        // All three bundles hold the same path, so the text, the bundle's name repeated, shows
        // which one was read. "a.dat" twice in a row gives "a.data.dat".
        EXPECT_TRUE(Cast<engine::TextFile>(AssetManager::LoadObject("雾 \"1\"\n"))->Text().starts_with("a.data.dat"));
        EXPECT_EQ(Bundles(), "c.dat:1 b.dat:1 a.dat:1");
        AssetManager::ReleaseObject("雾 \"1\"\n");
    }
}

TEST_F(BundleListTest, LanguageIsTheStoredOneOrElseTheDefault) {
    const auto assets = QVAssetMgr::Ins();
    assets->InitI18nTag();
    EXPECT_TRUE(TakeError("InitNonSteamVersionSDKName Failed!! InpackInfo is Null"));
    TakeErrors();
    engine::File::Write(engine::DataFolders::Application() + "/texts/BuildInfo.json", R"({"SdkName": "ORVO"})");
    assets->InitI18nTag();
    EXPECT_EQ(GamePatcher::sdkName, "ORVO");
    // Falling back to the default language stores nothing, so a later default could still take
    // effect.
    EXPECT_FALSE(assets->IfI18nTag() || engine::Preferences::HasKey("Brindlemoor_Lang"));

    assets->SetI18nTag("en");
    assets->InitI18nTag();
    assets->TryResetI18NTag();
    EXPECT_EQ(QVClient::LuaInterface::StringLocal::Hooks::translationTag(), "en");

    // The reset changes the language in use but leaves the stored choice at "en".
    StaticConfig::RESET_I18N = true;
    assets->TryResetI18NTag();
    EXPECT_EQ(assets->I18N_TAG, "zh_CN");
    EXPECT_EQ(engine::Preferences::GetString("Brindlemoor_Lang"), "en");
}

TEST_F(BundleListTest, NamesAndPackagedFiles) {
    // The folder and extension are dropped and the quality becomes a suffix: "fx/Hit.dat" at 2
    // gives "Hit_MQ". At 0 or below there is none, and 4, which has no letters of its own, gives
    // "_Q4".
    for (auto [quality, name] : {std::pair{-1, "Hit"}, {0, "Hit"}, {2, "Hit_MQ"}, {3, "Hit_HQ"}, {4, "Hit_Q4"}}) {
        EXPECT_EQ(ResourceUtils::AdjustAssetNameInBundle("fx/Hit.dat", quality), name);
    }
    engine::File::Write(engine::DataFolders::PackagedRaw() + "/note", "packaged");
    const auto request = ResourceUtils::LoadInnerFileWWW("note");
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }, 1'000'000));
    EXPECT_EQ(request->Text(), "packaged");
}

}  // namespace
}  // namespace ZR::Framework
