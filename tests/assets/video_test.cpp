/*
 * Plays a small generated video on a display and checks which copy of the file is chosen, when
 * playback stops and which path the manager remembers. The fixture puts a packaged copy in place
 * before Init, and the first test adds a downloaded one later.
 */
#include "assets/video/qv_media_player_mgr.h"
#include "engine/io/data_folders.h"
#include "engine/video/video_display.h"
#include "support/engine/media_files.h"
#include "support/game/game_fixture.h"

namespace QVClient {
namespace {

using namespace testing_support;
using Videos = QVMediaPlayerMgr;

class VideoTest : public GameFixture {
protected:
    VideoTest() {
        MakeVideo(engine::DataFolders::PackagedRaw());
        Videos::Ins()->Init();
    }

    static void MakeVideo(const std::string& folder) {
        // The video lasts one second, so a player still running after 1.5 seconds shows that the
        // loop flag works.
        MakeMediaFile(folder + "/Video/Opening.mp4", "-f lavfi -i color=s=16x16:d=1 -pix_fmt yuv420p");
    }

    Ref<engine::VideoDisplay> display = Spawn<engine::VideoDisplay>();
};

TEST_F(VideoTest, DownloadedCopyComesBeforeThePackagedFile) {
    ASSERT_TRUE(Videos::PlayOnUGUI(display, "Video/Opening.mp4", true));
    EXPECT_EQ(display->player->location, engine::VideoLocation::Packaged);
    MakeVideo(engine::DataFolders::Persistent());
    // Init is run again once the second copy exists, and must keep the same player.
    Videos::Ins()->Init();
    EXPECT_EQ(Videos::GMediaPlayer(), display->player);
    ASSERT_TRUE(Videos::PlayOnUGUI(display, "Video/Opening.mp4", true));
    EXPECT_EQ(display->player->location, engine::VideoLocation::Persistent);
    StepSeconds(1.5);
    EXPECT_TRUE(display->player->IsPlaying());

    // A failed request must leave the path of the video that is playing.
    EXPECT_FALSE(Videos::PlayOnUGUI(display, "Video/Nowhere.mp4", false));
    EXPECT_TRUE(TakeError("Nowhere.mp4"));
    EXPECT_EQ(Videos::Ins()->CurPlayingMovPath, "Video/Opening.mp4");
}

TEST_F(VideoTest, StopsOnlyTheNamedVideoOrAny) {
    Videos::StopOnGUI(display, "");
    for (const char* path : {"Video/Opening.mp4", ""}) {
        ASSERT_TRUE(Videos::PlayOnUGUI(display, "Video/Opening.mp4", false));
        // Another video's name must leave this one running.
        Videos::StopOnGUI(display, "Video/Ending.mp4");
        EXPECT_TRUE(display->player->IsPlaying());
        Videos::StopOnGUI(display, path);
        EXPECT_FALSE(display->player->IsOpen());
        EXPECT_EQ(Videos::Ins()->CurPlayingMovPath, "");
    }
}

}  // namespace
}  // namespace QVClient
