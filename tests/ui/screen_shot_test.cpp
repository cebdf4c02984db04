// Screenshots run against the sample's scripts, which hear "DoScreenShotSuccess".

#include <gmock/gmock.h>

#include "assets/asset_manager.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "support/game/script_fixture.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_ui_manager.h"

namespace QVClient {
namespace {

namespace File = engine::File;
namespace Folder = engine::Folder;
using testing::ElementsAre, testing::EndsWith;

class ScreenShotTest : public testing_support::ScriptFixture {
protected:
    // The sample is booted before the recording starts and before the UI root is made, so an
    // expected event string holds only what came after boot.
    ScreenShotTest() {
        BootSample();
        RecordEvents();
        ui = testing_support::StartUiRoot();
    }

    // Gives an empty list when the folder does not exist yet, so a test can poll this before the
    // first shot has been written.
    static std::vector<std::string> Shots() {
        const std::string folder = ZR::Framework::AssetManager::fileRootPath() + "/ScreenShot";
        return Folder::Exists(folder) ? Folder::Files(folder, "*.jpg") : std::vector<std::string>();
    }

    Ref<QVUIManager> ui;
};

TEST_F(ScreenShotTest, OneShotAtATimeIsWrittenAndAnnounced) {
    ui->SnapShotCurrentUI("first");
    // Asked for while "first" is still pending, so it is refused, not queued: one file and one
    // event follow.
    ui->SnapShotSolo("dropped");
    EXPECT_EQ(TakeEvents(), "");
    // Waits up to ten steps for the file. It must be an assertion, because `Shots().front()` below
    // needs a non-empty list.
    ASSERT_TRUE(StepUntil([] { return !Shots().empty(); }, 10));
    // Extra frames give a wrongly queued second shot the time to show up in the checks.
    Step(2);
    EXPECT_THAT(Shots(), ElementsAre(EndsWith("/ScreenShot/first.jpg")));
    EXPECT_EQ(TakeEvents(), "DoScreenShotSuccess()");
    EXPECT_EQ(ui->LastCaptureTexturePath(), Shots().front());
    EXPECT_EQ(Lua<std::string>("return UI.lastScreenShot"), Shots().front());
    EXPECT_EQ(ui->LastCaptureTexture()->Width(), ui->UICamera()->PixelWidth());
    EXPECT_EQ(ui->LastCaptureTexture()->GetFormat(), engine::PixelFormat::Rgb);
    const engine::Bytes jpeg = File::Read(Shots().front());
    ASSERT_GE(jpeg.size(), 2u);
    // Every JPEG file starts with the bytes FF D8, so this tells a real encoding from a mere file
    // name.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    // The cameras draw to the screen again.
    EXPECT_FALSE(ui->UICamera()->target);
    EXPECT_FALSE(ui->ScreenShotCamera()->Enabled());

    // The first shot is finished, so the same call that was dropped above is now accepted.
    ui->SnapShotSolo("solo");
    Step(3);
    EXPECT_EQ(TakeEvents(), "DoScreenShotSuccess()");
    EXPECT_EQ(Shots().size(), 2u);
    EXPECT_THAT(ui->LastCaptureTexturePath(), EndsWith("/ScreenShot/solo.jpg"));
}

TEST_F(ScreenShotTest, UntaggedShotsAreNamedByTheTimeAndReplaceEachOther) {
    ui->SnapShotCurrentUI("");
    Step(3);
    // Names go down to the second only. A shot that gets the same name overwrites the earlier
    // file, hence two announcements but one file.
    ui->SnapShotCurrentUI("");
    Step(3);
    EXPECT_EQ(TakeEvents(), "DoScreenShotSuccess() DoScreenShotSuccess()");
    const std::vector<std::string> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_THAT(shots.front(),
                testing::MatchesRegex(".*/ScreenShot/[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\\.jpg"));
}

TEST_F(ScreenShotTest, ShotWhoseCameraIsDestroyedMeanwhileIsGivenUp) {
    const Ref<engine::Camera> camera = SceneObject::Create("Lens")->AddComponent<engine::Camera>();
    ui->doSnapShot(camera, "lost");
    // Destroyed before any step has run, so the shot is still pending when its camera goes.
    camera->GetSceneObject()->DestroyNow();
    Step(3);
    EXPECT_TRUE(TakeError("SnapShot lost its camera: lost"));
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(TakeEvents(), "");
    // The next one is not held up.
    ui->SnapShotCurrentUI("next");
    Step(3);
    EXPECT_EQ(TakeEvents(), "DoScreenShotSuccess()");
}

}  // namespace
}  // namespace QVClient
