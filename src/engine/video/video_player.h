// Plays a video file into a texture, with its sound. A `VideoDisplay` shows it on a canvas.
//
//   player->onEvent += Bind(this, &Intro::OnVideoEvent);
//   player->Open(VideoLocation::Packaged, "movies/intro.mp4");
//
// It runs on real time, and only while it is enabled. Files are decoded on other threads; on a stepped clock the frame
// waits for those, so that a run repeats exactly.

#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

namespace detail {
class OpenVideo;
}

/// The folder that a video's path starts from; see `DataFolders`.
enum class VideoLocation { Packaged, Persistent };

/// Content and scripts know these by number. A local file has no subtitles, buffering, changing properties or playlist,
/// so those are never sent.
enum class VideoEvent {
    MetadataReady,
    ReadyToPlay,
    Started,
    FirstFrameReady,
    /// At the end of a video that does not loop, and after every `Error`.
    FinishedPlaying,
    Closing,
    Error,
    SubtitleChange,
    Stalled,
    Unstalled,
    ResolutionChanged,
    StartedSeeking,
    FinishedSeeking,
    StartedBuffering,
    FinishedBuffering,
    PropertiesChanged,
    PlaylistItemChanged,
    PlaylistFinished,
};

enum class VideoError { None, OpenFailed, DecodeFailed };

class VideoPlayer final : public Component {
public:
    AUTHORED VideoLocation location = VideoLocation::Packaged;
    AUTHORED std::string path;
    /// Opens and plays the path whenever it is enabled.
    AUTHORED bool openAutomatically = false;
    AUTHORED bool loop = false;
    /// From 0 to 1.
    AUTHORED float volume = 1;

    /// `Closing` comes inside the call that closes. The others come in the player's update, so a listener that is added
    /// just after `Open` misses none. A listener may do anything to the player.
    Delegate<void(Ref<VideoPlayer>, VideoEvent, VideoError)> onEvent;

    VideoPlayer();
    ~VideoPlayer() override;

    /// Closes the present video first. A file that cannot be played is logged, answers false, and counts as finished.
    bool Open(VideoLocation folder, std::string relativePath, bool play = true);
    /// Drops the events that have yet to be sent.
    void Close();
    bool IsOpen() const { return video != nullptr; }

    /// From the beginning if it was stopped or has finished.
    void Play();
    void Pause();
    /// The last picture stays.
    void Stop();
    void Seek(double seconds);
    bool IsPlaying() const { return state == State::Playing; }
    bool IsFinished() const { return state == State::Finished; }

    // In seconds; 0 without a video. A file need not tell its duration.
    double Time() const { return time; }
    double Duration() const;

    /// None until the first frame is ready. Each video gets a new one, so a kept texture goes on showing its last
    /// frame.
    Ref<Texture> FrameTexture() const { return texture; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused, Finished };
    struct Notice {
        VideoEvent event;
        VideoError error = VideoError::None;
    };

    void SetState(State value);
    bool IsTimeRunning() const;
    /// Tells the sound whether time runs, and counts it from now.
    void Synchronize();
    void Advance(double seconds);
    void ShowDuePicture();
    void JumpTo(double seconds);
    void Fail(VideoError error, std::string_view cause);
    void SendNotices();
    void Send(Notice notice);

    std::unique_ptr<detail::OpenVideo> video;
    Ref<PixelTexture> texture;
    std::vector<Notice> notices;
    State state = State::Stopped;
    double time = 0;
    double lastClock = 0;
    bool awaitsPicture = false;  // after opening and after a jump
    bool seeking = false;
    bool stalled = false;
    bool applicationPaused = false;
};

}  // namespace engine
