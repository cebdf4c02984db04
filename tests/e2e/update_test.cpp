// The start-up updater against the stand-in web server, as a player meets it: what it says when the server is away
// or closed, and that its OK tries again.

#include <gmock/gmock.h>

#include "boot/update/game_updater.h"
#include "engine/io/file.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "support/engine/checked_fixture.h"
#include "support/game/client_driver.h"

namespace testing_support {
namespace {

using ZR::Framework::GameUpdater;
using Stage = GameUpdater::UpdateStage;
using Error = GameUpdater::UpdateError;

class UpdateTest : public ClientFixture {
protected:
    /// Starts the client against the servers, and steps until its updater runs.
    engine::Ref<GameUpdater> StartUpdater() {
        Servers();
        StartClient();
        EXPECT_TRUE(StepUntilScene("AutoUpdating", 10));
        engine::Ref<GameUpdater> updater = engine::SceneObject::Find("Updater")->GetComponent<GameUpdater>();
        EXPECT_TRUE(updater);
        return updater;
    }

    void StepUntilStage(const engine::Ref<GameUpdater>& updater, Stage stage) {
        StepStillUntil([&] { return updater->CurStage() == stage; });
    }

    static bool BoxIsShown(const engine::Ref<GameUpdater>& updater) { return updater->m_Confirm->IsActive(); }
};

TEST_F(UpdateTest, WithoutItsWebServerTheUpdaterSaysSoAndItsOkTriesAgain) {
    Servers().Order("web_down");
    const engine::Ref<GameUpdater> updater = StartUpdater();
    StepUntilStage(updater, Stage::UpdateFailed);
    EXPECT_EQ(updater->ErrorCode(), Error::LoadServerInfoError);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Couldn't connect to server")));
    EXPECT_TRUE(BoxIsShown(updater));
    Step();
    Screenshot("no-web-server");

    Servers().Order("web_up");
    Mouse().Click(updater->m_OkBtn);
    StepStillUntil([&] {
        const Stage stage = updater->CurStage();
        return stage >= Stage::LoadingPatchList && stage != Stage::UpdateFailed;
    });
    EXPECT_EQ(updater->ErrorCode(), Error::NoError);
    EXPECT_FALSE(BoxIsShown(updater));
}

TEST_F(UpdateTest, AClosedServerShowsItsMaintenanceNoticeAndStartsNothing) {
    Servers().Order("web_state", R"({"state": "maintain1"})");
    const engine::Ref<GameUpdater> updater = StartUpdater();
    StepUntilStage(updater, Stage::UpdateFailed);
    EXPECT_EQ(updater->ErrorCode(), Error::ServerMaintain);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("server maintain1")));
    EXPECT_TRUE(BoxIsShown(updater));
    EXPECT_THAT(updater->m_ContentText->Text(), testing::EndsWith("(21)"));
    Step();
    Screenshot("maintenance");
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

class UpdateProcessTest : public CheckedFixture {};

TEST_F(UpdateProcessTest, AFullDiskStopsTheExtractionWithTheUpdatersMessage) {
    UpdateServers servers(BuiltSample(true).release);
    const std::string package = TempFolder() + "/package", data = TempFolder() + "/data";
    InstallPackage(BuiltSample(true), package, servers.WebUrl());
    constexpr int64_t kBytes = 64 * 1024;
    ClientProcess client({"--package", package, "--data", data}, TempFolder() + "/client.log",
                         OnSmallDisk(data, kBytes));
    ASSERT_TRUE(client.WaitForLog("SetCurStage: UpdateFailed"));
    EXPECT_THAT(client.Log(), testing::HasSubstr("No space left on device"));
    EXPECT_THAT(client.Log(), testing::Not(testing::HasSubstr("SetCurStage: LoadingServerInfo")));
    EXPECT_EQ(client.Stop(), 0);
}

}  // namespace
}  // namespace testing_support
