/*
 * Reads an answer by blocking the calling thread, while the network thread does the transfer. The
 * constructor returns once a head without an error status is there; `Read` then empties the queued
 * chunks and waits in `AwaitNews` for more. Failures are thrown as `HttpError`.
 */
#include "engine/http/http_stream.h"

#include <algorithm>

#include "engine/http/internal/network_thread.h"
#include "engine/http/internal/transfer.h"
#include "engine/os/worker.h"

namespace engine {

HttpError::HttpError(const HttpOutcome& outcome, int32_t status)
    : Error(outcome.error), failure(outcome.failure), status(status) {}

HttpStream::HttpStream(HttpOptions options, const ManualResetEvent& stop)
    : stop(stop),
      transfer(std::make_shared<detail::Transfer>(std::move(options))),
      aborter(transfer.get(), [](detail::Transfer* ended) { ended->Abort(); }) {
    // If a line below throws, `aborter` is already built, so its deleter ends the transfer.
    detail::NetworkThread::Start(transfer);
    while (head.status == 0 && !outcome) AwaitNews();
    if (head.status == 0) throw HttpError(*outcome, 0);
    if (head.IsErrorStatus()) throw HttpError(HttpOutcome::OfStatus(head.status), head.status);
}

size_t HttpStream::Read(std::span<uint8_t> buffer) {
    while (unread.empty() && !outcome) AwaitNews();
    // A failure is thrown only after the chunks that came before it have been read.
    if (unread.empty() && outcome->failure != HttpFailure::None) throw HttpError(*outcome, head.status);
    if (unread.empty()) return 0;
    const Bytes& chunk = unread.front();
    const size_t count = std::min(buffer.size(), chunk.size() - position);
    std::copy_n(chunk.data() + position, count, buffer.data());
    position += count;
    // A chunk of 10 bytes read into a buffer of 4 gives 4, 4 and 2, and then goes back for reuse.
    if (position == chunk.size()) {
        transfer->GiveBack(std::move(unread.front()));
        unread.pop_front();
        position = 0;
    }
    return count;
}

void HttpStream::AwaitNews() {
    constexpr double kStopCheckInterval = 0.02;
    if (stop.IsSet()) throw HttpError(HttpOutcome::Aborted(), head.status);
    // Waits in short steps, so that `stop` is noticed even if nothing arrives.
    transfer->WaitForNews(kStopCheckInterval);
    detail::Transfer::News news = transfer->Take();
    if (news.head) head = std::move(*news.head);
    for (Bytes& chunk : news.chunks) unread.push_back(std::move(chunk));
    position = 0;
    if (news.outcome) outcome = std::move(news.outcome);
}

}  // namespace engine
