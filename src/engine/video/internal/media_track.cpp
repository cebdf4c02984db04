/*
 * Decodes the pictures or the sound of a video file with FFmpeg. `Stream` reads packets, feeds
 * them to the decoder and yields one frame at a time with its start and end in seconds.
 * `PictureTrack` turns each frame into RGBA rows and `SoundTrack` into samples of `kFormat`. A
 * seek is only noted, and the following `Next` carries it out, so the slow work happens on the
 * thread that calls `Next`. Library errors pass through `Check` and are thrown as `Error`.
 */
#include "engine/video/internal/media_track.h"

#include <algorithm>
#include <mutex>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/math/scalar.h"
#include "engine/object/error.h"
#include "engine/object/format.h"

namespace engine::detail {
namespace {

/// Leaves out the playlist formats, through which a file could have others opened.
constexpr const char* kContainers = "mov,mp4,matroska,webm,ogg";
// Given to the decoder as its limit, so a frame of more than 16,777,216 pixels is refused.
constexpr int64_t kMostPixels = 4096 * 4096;
constexpr double kUsualFrameSeconds = 1 / 30.0;
/// A stream that ends this much earlier than it says has been cut off.
constexpr double kMostMissingSeconds = 0.5;
constexpr int kRgbaBytes = 4;

/// For the library's `xxx_free(T**)`.
template <class T, void (*Free)(T**)>
struct Freeing {
    void operator()(T* pointer) const { Free(&pointer); }
};
template <class T, void (*Free)(T**)>
using Owned = std::unique_ptr<T, Freeing<T, Free>>;
using OwnedFrame = Owned<AVFrame, av_frame_free>;

// FFmpeg reports failure as a negative number. Other results are passed on, so a call that returns
// an index or a count can be wrapped in place.
int Check(int result) {
    if (result >= 0) return result;
    char text[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(result, text, sizeof text);
    throw Error(text);
}

Owned<AVFormatContext, avformat_close_input> OpenFile(const std::string& path) {
    static std::once_flag silenced;
    // The log level belongs to the whole process, so setting it once is enough.
    std::call_once(silenced, av_log_set_level, AV_LOG_QUIET);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kContainers, 0);
    AVFormatContext* opened = nullptr;
    // The prefix makes FFmpeg take the rest as a local path, even if it contains a colon that
    // would otherwise look like a protocol.
    const int result = avformat_open_input(&opened, ("file:" + path).c_str(), nullptr, &options);
    // Freed before the check, which may throw. A failed open releases the context itself, so
    // `opened` needs no owner until then.
    av_dict_free(&options);
    Check(result);
    Owned<AVFormatContext, avformat_close_input> file(opened);
    Check(avformat_find_stream_info(file.get(), nullptr));
    return file;
}

/// Decodes one stream of a file, frame by frame. Times count from the start of the file.
class Stream {
public:
    // Throws if the file has no stream of this kind, because the search then returns a negative
    // number.
    Stream(const std::string& path, AVMediaType kind) : file(OpenFile(path)) {
        const AVCodec* codec = nullptr;
        stream = file->streams[Check(av_find_best_stream(file.get(), kind, -1, -1, &codec, 0))];
        for (AVStream* other : std::span(file->streams, file->nb_streams)) {
            // Asks the demuxer to drop the packets of other streams. `SendPacket` still compares
            // the index of those that arrive.
            if (other != stream) other->discard = AVDISCARD_ALL;
        }
        decoder.reset(avcodec_alloc_context3(codec));
        Check(avcodec_parameters_to_context(decoder.get(), stream->codecpar));
        decoder->max_pixels = kMostPixels;
        decoder->pkt_timebase = stream->time_base;
        Check(avcodec_open2(decoder.get(), codec, nullptr));
        // Some files do not start at zero. A start time of 1,400,000 in units of `AV_TIME_BASE`
        // gives an origin of 1.4 seconds, which is subtracted from each timestamp and added back
        // for a seek.
        if (file->start_time != AV_NOPTS_VALUE) origin = static_cast<double>(file->start_time) / AV_TIME_BASE;
    }

    // An unknown duration is a negative marker in FFmpeg, and is reported as 0.
    double FileDuration() const { return file->duration > 0 ? static_cast<double>(file->duration) / AV_TIME_BASE : 0; }
    bool FileHas(AVMediaType kind) const { return av_find_best_stream(file.get(), kind, -1, -1, nullptr, 0) >= 0; }

    // Of several seeks before the next `Next`, the last one counts.
    void Seek(double seconds) { goal = seconds; }

    /// Moves on by a frame, or to the one that a seek has asked for. False at the end.
    bool Next(const ManualResetEvent& stop) {
        if (!goal) return Decode();
        const double wanted = *std::exchange(goal, std::nullopt);
        // Seconds become units of the stream's time base: with an origin of 0.5 and a base of
        // 1/1000, a wish for 2 seconds is stamp 2500.
        const int64_t stamp = Math::ToInt64((wanted + origin) / av_q2d(stream->time_base));
        // Before the stream's first key frame there is none to go back to.
        if (av_seek_frame(file.get(), stream->index, stamp, AVSEEK_FLAG_BACKWARD) < 0)
            Check(av_seek_frame(file.get(), stream->index, stamp, 0));
        // Drops what the decoder still holds from the old position. It also ends the draining
        // state, without which a decoder that had reached the end would yield nothing more.
        avcodec_flush_buffers(decoder.get());
        endTime = wanted;
        if (!Decode()) return false;
        // The seek lands on an earlier key frame, so frames are decoded and passed over until one
        // ends after the wanted time. With half-second frames and a wish for 1.0, the frame from
        // 0.5 to 1.0 is skipped and the one from 1.0 to 1.5 is kept. At the end of the file the
        // last frame stands, and a set `stop` leaves whichever frame was reached.
        while (endTime <= wanted && !stop.IsSet() && Decode()) {
        }
        return true;
    }

    OwnedFrame frame{av_frame_alloc()};
    double time = 0;
    double endTime = 0;

private:
    /// At the end, the last frame stays.
    bool Decode() {
        int result = 0;
        while ((result = avcodec_receive_frame(decoder.get(), incoming.get())) == AVERROR(EAGAIN)) SendPacket();
        if (result == AVERROR_EOF) {
            // A stream that claims 10 seconds but ends at 8 is an error, while one that ends at
            // 9.7 is simply over. Streams of unknown duration are not checked.
            if (stream->duration > 0 && endTime + kMostMissingSeconds < Seconds(stream->duration))
                throw Error(Format("it breaks off after {0} seconds", endTime));
            return false;
        }
        Check(result);
        // The decoder clears the frame it is given even when it has nothing to deliver. Receiving
        // into `incoming` and swapping only on success keeps the last good frame.
        std::swap(frame, incoming);
        // A frame without a timestamp starts where the previous one ended, or at the wanted time
        // after a seek.
        time =
            frame->best_effort_timestamp == AV_NOPTS_VALUE ? endTime : Seconds(frame->best_effort_timestamp) - origin;
        endTime = time + FrameSeconds();
        return true;
    }

    // Need not produce a frame, so `Decode` calls it again for as long as the decoder asks for
    // input. At the end of the file a null packet starts draining, which brings out the frames
    // still held back. Empty packets are skipped, as the decoder would take one for that same end
    // signal.
    void SendPacket() {
        av_packet_unref(packet.get());
        const int result = av_read_frame(file.get(), packet.get());
        if (result == AVERROR_EOF) {
            Check(avcodec_send_packet(decoder.get(), nullptr));
        } else if (Check(result); packet->stream_index == stream->index && packet->size > 0) {
            Check(avcodec_send_packet(decoder.get(), packet.get()));
        }
    }

    double Seconds(int64_t stamp) const { return static_cast<double>(stamp) * av_q2d(stream->time_base); }

    double FrameSeconds() const {
        // Only sound has a sample rate: 1024 samples at 48,000 Hz last about 0.021 seconds.
        // Pictures use the guessed frame rate, so 25 per second gives 0.04.
        if (frame->sample_rate > 0) return static_cast<double>(frame->nb_samples) / frame->sample_rate;
        const AVRational rate = av_guess_frame_rate(file.get(), stream, nullptr);
        return rate.num > 0 && rate.den > 0 ? 1 / av_q2d(rate) : kUsualFrameSeconds;
    }

    Owned<AVFormatContext, avformat_close_input> file;
    AVStream* stream = nullptr;
    Owned<AVCodecContext, avcodec_free_context> decoder;
    Owned<AVPacket, av_packet_free> packet{av_packet_alloc()};
    OwnedFrame incoming{av_frame_alloc()};
    double origin = 0;
    std::optional<double> goal;
};

}  // namespace

struct PictureTrack::State {
    explicit State(const std::string& path) : stream(path, AVMEDIA_TYPE_VIDEO) {}
    ~State() { sws_freeContext(converter); }

    /// Into a frame of the library's own, whose rows have the slack that its fast loops write into.
    const AVFrame& ToRgba(const AVFrame& frame) {
        // The buffer is reused while the size stays the same, so the returned frame holds only
        // until the next call.
        if (rgba->width != frame.width || rgba->height != frame.height) {
            av_frame_unref(rgba.get());
            rgba->width = frame.width;
            rgba->height = frame.height;
            rgba->format = AV_PIX_FMT_RGBA;
            Check(av_frame_get_buffer(rgba.get(), 0));
        }
        // Returns the old context if it still fits and otherwise frees it and makes another, so
        // the result has to replace the pointer.
        converter =
            sws_getCachedContext(converter, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                 frame.width, frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!converter) throw Error("its pixels are of an unknown kind");
        constexpr int kUnchanged = 1 << 16;
        const int* coefficients = sws_getCoefficients(frame.colorspace);
        // Full range on the output side stretches limited-range video, whose black and white lie
        // inside 0 to 255, to the whole range.
        sws_setColorspaceDetails(converter, coefficients, frame.color_range == AVCOL_RANGE_JPEG, coefficients,
                                 /*dstRange=*/1, /*brightness=*/0, kUnchanged, kUnchanged);
        Check(sws_scale(converter, frame.data, frame.linesize, 0, frame.height, rgba->data, rgba->linesize));
        return *rgba;
    }

    Stream stream;
    SwsContext* converter = nullptr;
    OwnedFrame rgba{av_frame_alloc()};
};

PictureTrack::PictureTrack(const std::string& path) : state(std::make_unique<State>(path)) {}

// Defined here because `State` is incomplete in the header, and `unique_ptr` needs the whole type
// to delete it.
PictureTrack::~PictureTrack() = default;

double PictureTrack::Duration() const {
    return state->stream.FileDuration();
}

bool PictureTrack::FileHasSound() const {
    return state->stream.FileHas(AVMEDIA_TYPE_AUDIO);
}

void PictureTrack::Seek(double seconds) {
    state->stream.Seek(seconds);
}

std::optional<VideoPicture> PictureTrack::Next(const ManualResetEvent& stop) {
    Stream& stream = state->stream;
    if (!stream.Next(stop)) return std::nullopt;
    const AVFrame& rgba = state->ToRgba(*stream.frame);
    VideoPicture picture{.time = stream.time, .endTime = stream.endTime, .width = rgba.width, .height = rgba.height};
    const size_t rowBytes = static_cast<size_t>(rgba.width) * kRgbaBytes;
    picture.pixels.reserve(rowBytes * rgba.height);
    // FFmpeg's top row comes first, so copying from the last row up turns the picture over. Rows
    // may be padded, so the step is `linesize` but only `rowBytes` are copied. The index is signed
    // so that it can fall below 0 and end the loop.
    for (ptrdiff_t row = rgba.height - 1; row >= 0; --row) {
        const uint8_t* start = rgba.data[0] + row * rgba.linesize[0];
        picture.pixels.insert(picture.pixels.end(), start, start + rowBytes);
    }
    return picture;
}

struct SoundTrack::State {
    explicit State(const std::string& path) : stream(path, AVMEDIA_TYPE_AUDIO) {}

    Stream stream;
    Owned<SwrContext, swr_free> converter{swr_alloc()};
};

SoundTrack::SoundTrack(const std::string& path) : state(std::make_unique<State>(path)) {}

SoundTrack::~SoundTrack() = default;

void SoundTrack::Seek(double seconds) {
    state->stream.Seek(seconds);
    // Discards samples that the resampler held from before the seek. The next `swr_convert_frame`
    // finds it closed and sets it up again from its frames.
    swr_close(state->converter.get());
}

std::optional<VideoSound> SoundTrack::Next(const ManualResetEvent& stop) {
    Stream& stream = state->stream;
    if (!stream.Next(stop)) return std::nullopt;
    AVChannelLayout& layout = stream.frame->ch_layout;
    // Some streams give only a number of channels. The converter needs to know which they are, so
    // the usual layout for that number is assumed, such as stereo for 2.
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC) av_channel_layout_default(&layout, layout.nb_channels);

    const OwnedFrame converted{av_frame_alloc()};
    av_channel_layout_default(&converted->ch_layout, kFormat.channels);
    converted->sample_rate = kFormat.rate;
    converted->format = AV_SAMPLE_FMT_S16;
    Check(swr_convert_frame(state->converter.get(), converted.get(), stream.frame.get()));
    const auto* samples = reinterpret_cast<const int16_t*>(converted->data[0]);
    // The format is interleaved, so all channels lie in the first plane: 480 samples per channel
    // are 960 values.
    return VideoSound{stream.time, stream.endTime, {samples, samples + converted->nb_samples * kFormat.channels}};
}

}  // namespace engine::detail
