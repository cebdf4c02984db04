/*
 * Plays a short generated movie whose colour tells the time: red in the first second, blue in the
 * second. Each test writes the movie among the packaged files, opens it on one player and steps
 * the clock, then compares the frame's colour and the events recorded since they were last taken.
 * Opening alone yields no picture; the first frame comes with a following step. The last tests
 * leave the frame texture aside and read the screen, for which drawing is switched on.
 */
#include <algorithm>

#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/video/video_display.h"
#include "engine/video/video_range.h"
#include "support/engine/hearing.h"
#include "support/engine/media_files.h"
#include "support/engine/ui_fixture.h"

namespace engine {
namespace {

using namespace testing_support;
using enum VideoEvent;
using Events = std::vector<VideoEvent>;

// Lossy coding shifts colours a little, so frames are compared with this tolerance.
constexpr float kCodingError = 0.06f;

/// Two seconds with a tone: red and then blue, under a green band along the top.
const Bytes& SampleVideo(const std::string& folder) {
    // Encoded once per run, in the folder of the first caller; later calls get the same bytes
    // whatever folder they pass. Views of them stay valid between tests.
    static const Bytes video = [&] {
        // With faststart the index stands at the front of the file, so the first half alone can
        // still be opened, which the test of the cut file needs.
        MakeMediaFile(folder + "/sample.mp4",
                      "-f lavfi -i 'color=red:s=66x34:r=16:d=2,drawbox=c=blue:t=fill:enable=gte(t\\,1),"
                      "drawbox=h=10:c=lime:t=fill' -f lavfi -i sine=d=2 -pix_fmt yuv420p -movflags faststart");
        return File::Read(folder + "/sample.mp4");
    }();
    return video;
}

class VideoTest : public UiFixture {
protected:
    explicit VideoTest(Drawing drawing = Drawing::Off) : UiFixture(132, 132, drawing) {
        Package("a.mp4", SampleVideo(TempFolder()));
        player->onEvent += [this](Ref<VideoPlayer>, VideoEvent event, VideoError) { events.push_back(event); };
    }
    // The handler writes to events, a member that is gone before the base fixture is torn down. It
    // must be taken off here, or a closing event raised after that would touch a dead vector.
    ~VideoTest() override { player->onEvent = nullptr; }

    static void Package(const std::string& name, ByteView bytes) {
        File::Write(DataFolders::PackagedRaw() + "/" + name, bytes);
    }

    bool Open(const std::string& name = "a.mp4") { return player->Open(VideoLocation::Packaged, name); }
    Events TakeEvents() { return std::exchange(events, {}); }
    // Row 8 counts from the bottom. Counted from the top it would fall into the green band, which
    // is 10 rows high, so a picture stored upside down fails here as well.
    testing::AssertionResult Shows(Color color) {
        return IsColor(Cast<PixelTexture>(player->FrameTexture())->Pixel(30, 8), color, kCodingError);
    }

    Events events;
    Ref<VideoPlayer> player = Spawn<VideoPlayer>();
};

TEST_F(VideoTest, PlaysToItsEndWithItsEvents) {
    ASSERT_TRUE(Open());
    EXPECT_FALSE(player->FrameTexture());
    Step();
    EXPECT_EQ(TakeEvents(), (Events{MetadataReady, ReadyToPlay, Started, FirstFrameReady}));
    // 0.98 seconds end just short of the colour change at one second, and the single step after it
    // passes the change.
    StepSeconds(0.98);
    EXPECT_TRUE(Shows(Color::Red()));
    Step();
    EXPECT_TRUE(Shows(Color::Blue()));

    // The pause is longer than the whole movie. Had time run on while disabled, the player would
    // be finished after the next 0.98 seconds. Disabling must not close the movie either, as no
    // closing event is expected from it.
    player->SetEnabled(false);
    StepSeconds(3);
    player->SetEnabled(true);
    StepSeconds(0.98);
    EXPECT_FALSE(player->IsFinished());
    Step(10);
    EXPECT_TRUE(player->IsFinished());

    // A texture held from the old movie must keep its last blue picture after the player has been
    // opened again and has shown the red start.
    const Ref<Texture> lastFrame = player->FrameTexture();
    Open();
    EXPECT_EQ(TakeEvents(), (Events{FinishedPlaying, Closing}));
    Step();
    EXPECT_TRUE(IsColor(Cast<PixelTexture>(lastFrame)->Pixel(30, 8), Color::Blue(), kCodingError));
}

TEST_F(VideoTest, LoopsUntilToldOtherwiseAndSeeks) {
    player->loop = true;
    Open();
    StepSeconds(4.5);
    // 4.5 seconds are two rounds of two seconds and half a second more, which is in the red part.
    EXPECT_TRUE(Shows(Color::Red()));
    EXPECT_EQ(std::ranges::count(TakeEvents(), FinishedPlaying), 0);

    player->loop = false;
    player->Seek(1.25);
    Step();
    EXPECT_TRUE(Shows(Color::Blue()));
    // A target far beyond the end counts as the end: the seek is completed and the movie finishes.
    player->Seek(1e9);
    Step(2);
    EXPECT_EQ(TakeEvents(),
              (Events{StartedSeeking, FinishedSeeking, StartedSeeking, FinishedSeeking, FinishedPlaying}));
    player->Play();
    Step();
    EXPECT_TRUE(Shows(Color::Red()));
}

TEST_F(VideoTest, SoundFollowsVolumePauseAndLoop) {
    ASSERT_TRUE(Audio::OpenLoopback());
    // The first eight steps let a change take hold, and what was heard in them is thrown away;
    // only the next eight are measured.
    const auto listen = [&] {
        Step(8);
        Heard();
        Step(8);
        return Heard().left;
    };
    player->loop = true;
    Open();
    const float full = listen();
    EXPECT_GT(full, 0.03f);
    player->Pause();
    EXPECT_LT(listen(), 1e-3f);
    player->Play();
    player->volume = 0.5f;
    // Two seconds are a full round, so the sound must also have come through the jump back to the
    // start.
    StepSeconds(2);
    EXPECT_NEAR(listen(), full / 2, full / 20);
}

TEST_F(VideoTest, WhatCannotBePlayedIsLoggedAndFinishes) {
    const ByteView whole = SampleVideo(TempFolder());
    Package("text.mp4", "no video");
    Package("list.mp4", "ffconcat version 1.0\nfile a.mp4\n");
    Package("cut.mp4", whole.first(whole.size() / 2));
    // The list is text that points to a playable file, and the path with dots climbs out of its
    // folder; both must be refused. Only the cut movie opens, and it fails later, while playing.
    for (const char* name : {"missing.mp4", "text.mp4", "list.mp4", "../raw/a.mp4", "cut.mp4"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Open(name), name == std::string("cut.mp4"));
        StepSeconds(1.5);
        EXPECT_TRUE(player->IsFinished());
        const Events heard = TakeEvents();
        // Guards the step back by two from the end below.
        ASSERT_GE(heard.size(), 2u);
        EXPECT_EQ(Events(heard.end() - 2, heard.end()), (Events{VideoEvent::Error, FinishedPlaying}));
        EXPECT_TRUE(TakeError(name));
    }
}

TEST_F(VideoTest, ListenerMayDestroyThePlayer) {
    File::Write(DataFolders::Persistent() + "/b.mp4", SampleVideo(TempFolder()));
    // This runs after the fixture's own listener. Destroying the player closes it from within its
    // first event, so the recorder sees Closing next and nothing of the opening that was still to
    // come.
    player->onEvent += [](Ref<VideoPlayer> sender, VideoEvent, VideoError) { sender->GetSceneObject()->DestroyNow(); };
    player->SetEnabled(false);
    player->location = VideoLocation::Persistent;
    player->path = "b.mp4";
    player->openAutomatically = true;
    // The fields are set while the player is disabled, so enabling it finds them complete and
    // opens the file by itself.
    player->SetEnabled(true);
    Step();
    EXPECT_EQ(events, (Events{MetadataReady, Closing}));
}

TEST_F(VideoTest, RangeLoopsOrPausesBetweenItsPoints) {
    const Ref<VideoRange> range = Spawn<VideoRange>();
    range->player = player;
    range->start = 1.25;
    range->end = 1.5;
    range->loop = true;
    Open();
    Step(2);
    // Both points lie in the blue second, so a red frame means that the movie went back to its own
    // start instead of the range's.
    for (int frame = 0; frame < 80; ++frame, Step()) ASSERT_TRUE(player->IsPlaying() && Shows(Color::Blue()));
    range->loop = false;
    StepSeconds(1);
    // Playback must rest exactly on the end point, not on the first step beyond it.
    EXPECT_DOUBLE_EQ(player->Time(), 1.5);
}

class VideoDisplayTest : public VideoTest {
protected:
    VideoDisplayTest() : VideoTest(Drawing::On) {}
};

TEST_F(VideoDisplayTest, ShowsThePictureUprightAndInShape) {
    MakePixelCamera();
    const Ref<VideoDisplay> display = Add<VideoDisplay>({0, 0, 132, 132});
    display->player = player;
    Step();
    Open();
    Step();
    // The 66x34 picture is doubled to 132x68 and centred, so it fills rows 32 to 100, with the
    // green band from 80 up. Row 10 lies in the black bar below.
    EXPECT_TRUE(IsColor(ScreenPixel(66, 50), Color::Red(), kCodingError));
    EXPECT_TRUE(IsColor(ScreenPixel(66, 94), Color::Green(), kCodingError));
    EXPECT_TRUE(IsColor(ScreenPixel(66, 10), Color::Black()));
    // Covering scales by 132 / 34 instead, which leaves no bars, so row 10 now shows the picture.
    display->SetFit(VideoFit::Cover);
    StepSeconds(1);
    EXPECT_TRUE(IsColor(ScreenPixel(66, 10), Color::Blue(), kCodingError));
    player->Close();
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(66, 50), Color::Black()));
}

}  // namespace
}  // namespace engine
