#pragma once

#include "engine/video/internal/media_track.h"
#include "engine/video/internal/read_ahead.h"

namespace engine::detail {

/// A file with its decoding threads, from which the player takes what is due. A broken file makes it throw `Error`.
class OpenVideo {
public:
    explicit OpenVideo(const std::string& path);

    double Duration() const { return duration; }
    void Seek(double seconds);

    /// The latest picture that is due, if it has not been taken yet. The first after a seek is due at once.
    std::optional<VideoPicture> TakePicture(double time, bool isFirst);
    /// When the picture that was taken last ends.
    double ShownUntil() const { return shownUntil; }
    bool HasEndedBy(double time) const { return time >= shownUntil && pictures->HasEnded(); }
    bool IsStarved() const { return pictures->IsStarved(); }

    void SupplySound(double time, float volume);
    void SetSoundPaused(bool paused) { output.SetPaused(paused); }

private:
    void StartDecoding();

    PictureTrack pictureTrack;
    double duration;
    double shownUntil = 0;
    SoundOutput output{SoundTrack::kFormat};
    std::optional<SoundTrack> soundTrack;  // only if it can be heard
    // Their threads use the tracks, so they come last.
    std::optional<ReadAhead<VideoPicture>> pictures;
    std::optional<ReadAhead<VideoSound>> sounds;
};

}  // namespace engine::detail
