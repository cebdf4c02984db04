/*
 * Keeps decoded pictures and sounds queued ahead of playback and hands them out by playback time.
 * `StartDecoding` creates the queues over the tracks' `Next`, and `TakePicture` and `SupplySound`
 * draw from them. A track belongs to one thread at a time, so `Seek` destroys the queues before it
 * touches the tracks.
 */
#include "engine/video/internal/open_video.h"

#include "engine/time/clock.h"

namespace engine::detail {
namespace {

constexpr size_t kPicturesAhead = 6;
constexpr size_t kSoundsAhead = 64;
constexpr double kQueuedSoundSeconds = 0.5;
/// How much too early a sound may start after a silence.
constexpr double kSoundLead = 0.03;

}  // namespace

OpenVideo::OpenVideo(const std::string& path) : pictureTrack(path), duration(pictureTrack.Duration()) {
    if (output.IsOpen() && pictureTrack.FileHasSound()) soundTrack.emplace(path);
    StartDecoding();
}

void OpenVideo::Seek(double seconds) {
    pictures.reset();
    sounds.reset();
    output.Clear();
    pictureTrack.Seek(seconds);
    if (soundTrack) soundTrack->Seek(seconds);
    StartDecoding();
}

void OpenVideo::StartDecoding() {
    pictures.emplace(kPicturesAhead, std::bind_front(&PictureTrack::Next, &pictureTrack));
    if (soundTrack) sounds.emplace(kSoundsAhead, std::bind_front(&SoundTrack::Next, &*soundTrack));
}

std::optional<VideoPicture> OpenVideo::TakePicture(double time, bool isFirst) {
    std::optional<VideoPicture> due;
    // Passes over pictures that are already outdated: with pictures at 0, 0.04 and 0.08, a time of
    // 0.05 returns the second. A first picture is taken even if it lies ahead.
    while (const VideoPicture* next = pictures->Peek(Clock::IsStepped())) {
        if (next->time > time && (due || !isFirst)) break;
        due = pictures->Take();
        shownUntil = due->endTime;
    }
    if (isFirst && !due && pictures->HasEnded()) throw Error("it has no pictures");
    return due;
}

void OpenVideo::SupplySound(double time, float volume) {
    if (!sounds || !output.IsOpen()) return;
    output.SetMix({.volume = volume});
    for (double queued = 0; (queued = output.QueuedSeconds()) < kQueuedSoundSeconds;) {
        const VideoSound* next = sounds->Peek(Clock::IsStepped());
        // After a silence, a sound for 2.0 waits until about 1.97. While something is queued, the
        // next sound simply follows on.
        if (!next || (queued <= 0 && next->time > time + kSoundLead)) return;
        const VideoSound sound = sounds->Take();
        // After a long frame, the sound catches up with the picture.
        if (sound.endTime > time) output.Queue(sound.samples);
    }
}

}  // namespace engine::detail
