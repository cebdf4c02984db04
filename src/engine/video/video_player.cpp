/*
 * Runs the clock of a video and turns its decoded pictures into a texture. An update adds the real
 * time since the last `Synchronize` to the position, uploads the picture that is due, handles the
 * end and any lag, and then supplies sound. What listeners should hear is queued as notices on the
 * way and sent last, when the player's own state is settled.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/io/data_folders.h"
#include "engine/io/path.h"
#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/time/clock.h"
#include "engine/video/internal/open_video.h"

namespace engine {
namespace {

/// Time waits for a decoder that has fallen this far behind.
constexpr double kLongestLag = 0.5;

// Throws before anything is opened, so `Open` reports a path that leads out of its folder just
// like a broken file.
std::string FullPath(VideoLocation location, std::string_view path) {
    if (!Path::StaysInside(path)) throw Error("the path does not lead into its folder");
    return Path::Join(location == VideoLocation::Persistent ? DataFolders::Persistent() : DataFolders::PackagedRaw(),
                      path);
}

}  // namespace

VideoPlayer::VideoPlayer() = default;

// Defined here because the `unique_ptr` needs the complete `OpenVideo` to destroy it, and the
// header only declares that class.
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::Open(VideoLocation folder, std::string relativePath, bool play) {
    // Listeners run inside `Close` and may drop the last other reference to this player.
    const Ref<VideoPlayer> self = this;
    Close();
    if (IsUnloading()) return false;
    location = folder;
    path = std::move(relativePath);
    try {
        video = std::make_unique<detail::OpenVideo>(FullPath(location, path));
    } catch (const Error& error) {
        Fail(VideoError::OpenFailed, error.what());
        return false;
    }
    notices = {{VideoEvent::MetadataReady}, {VideoEvent::ReadyToPlay}};
    time = 0;
    awaitsPicture = true;
    // Paused, not stopped, so that `Play` begins without another jump to 0.
    SetState(State::Paused);
    if (play) Play();
    return true;
}

void VideoPlayer::Close() {
    // The video is gone before `Closing` is sent, so a listener that calls `Close` again does not
    // cause a second one.
    const bool wasOpen = std::exchange(video, nullptr) != nullptr;
    texture = nullptr;
    notices.clear();
    state = State::Stopped;
    time = 0;
    seeking = stalled = false;
    if (wasOpen) Send({VideoEvent::Closing});
}

void VideoPlayer::Play() {
    if (!video || IsPlaying()) return;
    if (state != State::Paused) JumpTo(0);
    notices.push_back({VideoEvent::Started});
    SetState(State::Playing);
}

void VideoPlayer::Pause() {
    if (IsPlaying()) SetState(State::Paused);
}

void VideoPlayer::Stop() {
    if (video) SetState(State::Stopped);
}

void VideoPlayer::Seek(double seconds) {
    if (!video || !std::isfinite(seconds)) return;
    // Several seeks before the next picture share one `StartedSeeking` and one `FinishedSeeking`.
    if (!std::exchange(seeking, true)) notices.push_back({VideoEvent::StartedSeeking});
    // A stopped or finished video becomes paused, since `Play` would otherwise jump back to 0 and
    // lose the position sought.
    if (!IsPlaying()) state = State::Paused;
    // In a video of 60 seconds, 90 becomes 60 and -3 becomes 0. With an unknown duration, which
    // reads as 0, just the lower bound holds.
    JumpTo(std::max(0.0, Duration() > 0 ? std::min(seconds, Duration()) : seconds));
}

double VideoPlayer::Duration() const {
    return video ? video->Duration() : 0;
}

void VideoPlayer::OnEnable() {
    applicationPaused = false;
    // Starts counting afresh, so the time spent disabled is not added to the position.
    Synchronize();
    if (openAutomatically && !path.empty()) Open(location, path);
}

void VideoPlayer::OnDisable() {
    Synchronize();
}

void VideoPlayer::OnUpdate() {
    try {
        // Advances by 0 while time stands, so that the first picture after an opening or a seek
        // appears even when paused.
        if (video) Advance(IsTimeRunning() ? Clock::MonotonicSeconds() - lastClock : 0);
    } catch (const Error& error) {
        Fail(VideoError::DecodeFailed, error.what());
    }
    SendNotices();
}

void VideoPlayer::OnPause(bool paused) {
    applicationPaused = paused;
    Synchronize();
}

void VideoPlayer::OnDestroy() {
    Close();
    // Comes after `Close`, so the listeners still hear `Closing`.
    onEvent = nullptr;
}

void VideoPlayer::SetState(State value) {
    state = value;
    Synchronize();
}

bool VideoPlayer::IsTimeRunning() const {
    // Time stands until the awaited picture is shown, so slow decoding after a jump does not skip
    // the beginning.
    return IsPlaying() && IsActiveAndEnabled() && !awaitsPicture && !stalled && !applicationPaused;
}

void VideoPlayer::Synchronize() {
    // Call this after changing anything that `IsTimeRunning` reads, or the sound and the clock go
    // on by the old answer.
    lastClock = Clock::MonotonicSeconds();
    if (video) video->SetSoundPaused(!IsTimeRunning());
}

void VideoPlayer::Advance(double seconds) {
    time += seconds;
    ShowDuePicture();
    const bool ended = IsPlaying() && !awaitsPicture && video->HasEndedBy(time);
    if (ended && loop) {
        // A loop queues no notice of its own: the state stays playing and `seeking` is left alone.
        JumpTo(0);
        ShowDuePicture();
    } else if (ended) {
        // The clock may have run past the end, say to 10.02 when the last picture ends at 10, so
        // it is set back.
        time = video->ShownUntil();
        state = State::Finished;
        notices.push_back({VideoEvent::FinishedPlaying});
    }
    // If the last picture ends at 4 seconds and nothing is ready, time runs on until it has passed
    // 4.5 and then stands. It continues once a picture is ready or decoding has ended.
    const bool lags = IsPlaying() && !awaitsPicture && video->IsStarved() && time > video->ShownUntil() + kLongestLag;
    if (std::exchange(stalled, lags) != lags) notices.push_back({lags ? VideoEvent::Stalled : VideoEvent::Unstalled});
    Synchronize();
    if (IsTimeRunning()) video->SupplySound(time, volume);
}

void VideoPlayer::ShowDuePicture() {
    const std::optional<detail::VideoPicture> picture = video->TakePicture(time, awaitsPicture);
    if (!picture) return;
    const PixelRect area{0, 0, picture->width, picture->height};
    // A texture is kept while the size stays the same. `Close` drops it, which is how the first
    // frame is told from a change of resolution.
    if (!texture || texture->Width() != area.width || texture->Height() != area.height) {
        notices.push_back({texture ? VideoEvent::ResolutionChanged : VideoEvent::FirstFrameReady});
        texture = Make<PixelTexture>(area.width, area.height);
        texture->SetName(path);
    }
    texture->Write(area, picture->pixels);
    awaitsPicture = false;
    if (std::exchange(seeking, false)) notices.push_back({VideoEvent::FinishedSeeking});
}

void VideoPlayer::JumpTo(double seconds) {
    time = seconds;
    awaitsPicture = true;
    video->Seek(seconds);
    Synchronize();
}

void VideoPlayer::Fail(VideoError error, std::string_view cause) {
    Log::Error("The video \"{0}\" cannot be played: {1}", path, cause);
    // No `Closing` is sent for a video that fails; listeners get `Error` and then
    // `FinishedPlaying`.
    video = nullptr;
    state = State::Finished;
    notices.insert(notices.end(), {{VideoEvent::Error, error}, {VideoEvent::FinishedPlaying}});
}

void VideoPlayer::SendNotices() {
    const Ref<VideoPlayer> self = this;
    // Counted first, since a listener that opens a broken file at every error would otherwise never let the frame end.
    for (size_t due = notices.size(); due > 0 && !notices.empty(); --due) {
        // Copied and removed before it is sent, since a listener may add notices or clear them all
        // by closing.
        const Notice notice = notices.front();
        notices.erase(notices.begin());
        Send(notice);
    }
}

void VideoPlayer::Send(Notice notice) {
    for (const auto& listener : onEvent.Split()) Guarded([&] { listener(this, notice.event, notice.error); });
}

}  // namespace engine
