// The sample's update to 1.0.1 as the client reads it: its patch list fills the client's record, its zips unpack into
// the data folder, the pack patch merges, and each pack then has the checksum that the list gives it.

#include <filesystem>
#include <utility>

#include <gmock/gmock.h>

#include "boot/data/game_api.h"
#include "boot/data/package_manager.h"
#include "boot/data/table_loader.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/settings/static_config.h"
#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/codec/json.h"
#include "engine/codec/zip.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "engine/os/application.h"
#include "support/game/client_driver.h"
#include "support/game/game_fixture.h"

namespace ZR {
namespace {

using Framework::GamePatcher, Framework::PackageManager, Framework::GameAPI, Framework::TableLoader;

const std::vector<std::string> kPacks = {"Config", "LuaScripts", "Message", "Table", "Rec", "Mendo"};

class SampleUpdateTest : public testing_support::GameFixture {
protected:
    SampleUpdateTest() {
        // Built once for the whole program; each test unpacks and patches a copy of its own.
        const testing_support::SampleBuild& sample = testing_support::BuiltSample(/*withRelease=*/true);
        testing_support::InstallPackage(sample, engine::DataFolders::Application());
        for (const auto& [from, to] : {std::pair{sample.data, At("built")}, std::pair{sample.release, At("web")}}) {
            std::filesystem::create_directories(to);
            std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        }
        // What the first start copies out of the package.
        for (const std::string& name : kPacks) {
            const std::string pack = "Pak/" + name + ".pak";
            engine::File::Copy(engine::DataFolders::PackagedRaw() + "/" + pack, Dat(pack));
        }
        std::optional<std::string> error;
        GamePatcher::patchList =
            GamePatcher::LoadJsonConfigFromFile<GamePatcher::PatchListInfo>(Served("patchlist1.0.1.json"), error);
        EXPECT_EQ(error, std::nullopt);
        StaticConfig::InitStaticConfig();
    }
    ~SampleUpdateTest() override {
        PackageManager::CloseAllPak();
        GamePatcher::patchList = nullptr;
    }

    static std::string At(std::string_view name) { return engine::DataFolders::Persistent() + "/" + std::string(name); }
    static std::string Dat(std::string_view name) { return At("dat/" + std::string(name)); }
    static std::string Served(std::string_view name) { return At("web/android/" + std::string(name)); }

    /// The packs whose checksum differs from the list's.
    static std::vector<std::string> Mismatched() {
        std::vector<std::string> names;
        for (const std::string& name : kPacks) {
            if (GameAPI::PakCalcChecksum(name) != GamePatcher::GetServerFileChecksum("Pak/" + name + ".pak")) {
                names.push_back(name);
            }
        }
        return names;
    }

    /// Unpacks a listed zip into the data folder, as the unzip step does once its digest is verified.
    static void Unpack(const GamePatcher::PatchFileInfo& file) {
        const std::string zip = Served(file.name);
        ASSERT_EQ(engine::Hex::EncodeUpper(engine::Md5::OfFile(zip)), file.md5) << file.name;
        ASSERT_EQ(static_cast<int64_t>(engine::File::Read(zip).size()), file.size);
        ASSERT_TRUE(engine::Zip::Extract(zip, Dat("")));
    }
};

TEST_F(SampleUpdateTest, TheUpdateBringsThePackagedVersionToTheListedOne) {
    const Ref<GamePatcher::PatchListInfo> list = GamePatcher::patchList;
    ASSERT_TRUE(list);
    EXPECT_EQ(list->version, "1.0.1");
    for (int32_t group : {1, 11, 12, 13, 14, 15, 16}) {
        SCOPED_TRACE(group);
        ASSERT_TRUE(list->packs.contains(group) && list->patches.contains(group));
        EXPECT_EQ(list->packs.at(group).back()->group, group);
        EXPECT_EQ(list->patches.at(group).front()->size, 0);
    }
    const auto& chain = list->patches.at(12);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain.front()->version, "1.0.0");
    EXPECT_EQ(chain.back()->name, "p12_1.0.1.zip");

    ASSERT_TRUE(PackageManager::InitAllPak());
    EXPECT_EQ(Mismatched(), std::vector<std::string>{"LuaScripts"});
    PackageManager::CloseAllPak();

    Unpack(*chain.back());
    Unpack(*list->packs.at(1).back());
    EXPECT_TRUE(engine::File::Exists(Dat("Pak/LuaScripts_patch.pak")));
    ASSERT_TRUE(PackageManager::TryMergePak(12, Dat("")));
    EXPECT_FALSE(engine::File::Exists(Dat("Pak/LuaScripts_patch.pak")));
    EXPECT_TRUE(engine::File::Exists(Dat("card.dat")));
    EXPECT_EQ(GamePatcher::GetServerFileGroup("card.dat"), 1);

    ASSERT_TRUE(PackageManager::InitAllPak());
    EXPECT_EQ(Mismatched(), std::vector<std::string>{});
    EXPECT_THAT(TableLoader::FromFileTxt("LuaScripts/ContentVersion.lua"), testing::HasSubstr("\"1.0.1\""));
}

TEST_F(SampleUpdateTest, TheServerInfoLiesWhereThisClientAsksForIt) {
    const std::string info = engine::Format("{0}/r/{1}/ver", At("web"), engine::Application::Version());
    ASSERT_TRUE(engine::File::Exists(info)) << info;
    const engine::Json answer = engine::Json::Parse(engine::File::ReadText(info));
    EXPECT_EQ(answer.At("ver").AsText(), "1.0.1");
    EXPECT_EQ(answer.At("md5").AsText(), engine::Hex::EncodeUpper(engine::Md5::OfFile(Served("patchlist1.0.1.json"))));
}

TEST_F(SampleUpdateTest, AFreshClientTakesEachGroupsFullZip) {
    // The group of no particular files lists only an entry of size 0, which is never downloaded.
    for (const auto& [group, packs] : GamePatcher::patchList->packs) {
        if (packs.back()->size > 0) Unpack(*packs.back());
    }
    ASSERT_TRUE(PackageManager::InitAllPak());
    EXPECT_EQ(Mismatched(), std::vector<std::string>{});
    EXPECT_THAT(TableLoader::FromFileTxt("LuaScripts/ContentVersion.lua"), testing::HasSubstr("\"1.0.1\""));
}

}  // namespace
}  // namespace ZR
