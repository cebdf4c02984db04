// The platform settings file: which definition is in force and its content servers.

#include "net/login/platform_config.h"

#include <gmock/gmock.h>

#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace ZR {
namespace {

using testing::ElementsAre, testing::IsEmpty;

constexpr std::string_view kConfig = R"({
    "platformDefine": "Store",
    "cdnUrls": [
        {"key": "store", "urls": ["http://lower"]},
        {"key": "Store", "urls": ["http://a", "http://b"]},
        {"key": "Store", "urls": ["http://later"]}
    ]
})";

class PlatformConfigTest : public testing_support::GameFixture {
protected:
    Ref<PlatformConfig> config = PlatformConfig::Instance();
};

TEST_F(PlatformConfigTest, TheFirstEntryOfExactlyTheKeyInForceGivesTheServers) {
    testing_support::InstallDataFile("Table/PlatformConfig.json", kConfig);
    config->Load();
    EXPECT_EQ(config->PlatformDefine(), "Store");
    EXPECT_THAT(config->GetCurrentUrlInfo().urls, ElementsAre("http://a", "http://b"));
    EXPECT_THAT(config->GetUrlInfo("store").urls, ElementsAre("http://lower"));

    const PlatformUrlInfo missing = config->GetUrlInfo("STORE");
    EXPECT_TRUE(missing.key.empty());
    EXPECT_THAT(missing.urls, IsEmpty());
    EXPECT_EQ(TimesLogged("[PlatformConfig] Can't find url info with: STORE"), 1);
}

TEST_F(PlatformConfigTest, BeforeAnyLoadNothingIsFound) {
    EXPECT_THAT(config->GetCurrentUrlInfo().urls, IsEmpty());
    EXPECT_EQ(TimesLogged("[PlatformConfig] Can't find url info with: "), 1);
}

TEST_F(PlatformConfigTest, AFileThatCannotBeReadLeavesWhatWasLoaded) {
    testing_support::InstallDataFile("Table/PlatformConfig.json", kConfig);
    config->Load();
    for (std::string_view broken : {"{", R"({"platformDefine": "X"})", R"({"platformDefine": 3, "cdnUrls": []})"}) {
        SCOPED_TRACE(broken);
        testing_support::InstallDataFile("Table/PlatformConfig.json", broken);
        config->Load();
        EXPECT_TRUE(TakeError("[PlatformConfig] Load failed with Table/PlatformConfig.json"));
        EXPECT_EQ(config->PlatformDefine(), "Store");
        EXPECT_EQ(config->Config.cdnUrls.size(), 3u);
    }
}

TEST_F(PlatformConfigTest, WhatIsSavedLoadsBackTheSame) {
    config->SetPlatformDefine("Dev");
    config->Config.cdnUrls = {{"Dev", {"http://one"}}, {"Other", {}}};
    config->Save();
    const std::string path =
        engine::Path::Join(engine::DataFolders::Application(), "GameResource/Table/PlatformConfig.json");
    EXPECT_THAT(engine::File::ReadText(path), testing::HasSubstr("\n"));

    config->Config = {};
    config->Load();
    EXPECT_EQ(config->PlatformDefine(), "Dev");
    EXPECT_THAT(config->GetCurrentUrlInfo().urls, ElementsAre("http://one"));
    EXPECT_EQ(config->Config.cdnUrls.size(), 2u);
}

}  // namespace
}  // namespace ZR
