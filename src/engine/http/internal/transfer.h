// The one place where the network thread and the reader of an answer meet.

#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "engine/http/http_message.h"

namespace engine::detail {

class Transfer {
public:
    /// What has happened since the reader last asked. The head and the outcome each come once.
    struct News {
        std::optional<HttpHead> head;
        Bytes bytes;
        std::optional<HttpOutcome> outcome;
        int64_t uploaded = 0;  ///< in all
    };

    /// `announce` is called on the network thread, once between two calls of `Take`.
    explicit Transfer(HttpOptions options, std::function<void()> announce = {});

    const HttpOptions options;

    // The reader's side.
    News Take();
    void WaitForNews(double seconds);
    void Abort();

    // The network thread's side.
    void PutHead(HttpHead head);
    void PutBytes(ByteView bytes);
    void PutUploaded(int64_t count);
    void PutOutcome(HttpOutcome outcome);
    /// While the reader is this far behind, nothing more is taken from the server.
    bool IsFull() const;
    bool IsAborted() const;

private:
    template <class Change>
    void Put(Change change);

    const std::function<void()> announce;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    News news;
    bool hasNews = false;
    bool aborted = false;
};

}  // namespace engine::detail
