// The one place where the network thread and the reader of an answer meet.

#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/http/http_message.h"

namespace engine::detail {

/// The body travels in chunks that the reader gives back once it has used them, so that a fast download reuses the
/// same few buffers. While all of them wait for the reader, nothing more is taken from the server.
class Transfer {
public:
    static constexpr size_t kChunkSize = size_t{1} << 20;
    /// The most chunks that are out at once, whether waiting or with the reader.
    static constexpr size_t kChunkCount = 16;

    /// What has happened since the reader last asked. The head and the outcome each come once.
    struct News {
        std::optional<HttpHead> head;
        std::vector<Bytes> chunks;  ///< in order; none is empty
        std::optional<HttpOutcome> outcome;
        int64_t uploaded = 0;  ///< in all
    };

    /// `announce` is called on the network thread, once between two calls of `Take`.
    explicit Transfer(HttpOptions options, std::function<void()> announce = {});

    const HttpOptions options;

    // The reader's side.
    /// Everything that is waiting, also a chunk that is still being filled.
    News Take();
    /// A chunk from `Take`, for reuse. A transfer that waits for room goes on.
    void GiveBack(Bytes chunk);
    void WaitForNews(double seconds);
    void Abort();

    // The network thread's side.
    void PutHead(HttpHead head);
    /// Takes all of the bytes, or none when the reader holds every chunk and `bounded` is set; then the caller waits
    /// until `HasRoom`.
    bool PutBytes(ByteView bytes, bool bounded = true);
    void PutUploaded(int64_t count);
    void PutOutcome(HttpOutcome outcome);
    bool HasRoom() const;
    bool IsAborted() const;

    /// How many chunks are out, waiting or with the reader.
    size_t ChunksOut() const;

private:
    template <class Change>
    void Put(Change change);

    const std::function<void()> announce;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    News news;
    std::vector<Bytes> spare;
    size_t made = 0;  ///< and not dropped
    bool hasNews = false;
    bool waitsForRoom = false;
    bool aborted = false;
};

}  // namespace engine::detail
