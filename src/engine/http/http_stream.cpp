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
    detail::NetworkThread::Start(transfer);
    while (head.status == 0 && !outcome) AwaitNews();
    if (head.status == 0) throw HttpError(*outcome, 0);
    if (head.IsErrorStatus()) throw HttpError(HttpOutcome::OfStatus(head.status), head.status);
}

size_t HttpStream::Read(std::span<uint8_t> buffer) {
    while (position == unread.size() && !outcome) AwaitNews();
    if (position == unread.size() && outcome->failure != HttpFailure::None) throw HttpError(*outcome, head.status);
    const size_t count = std::min(buffer.size(), unread.size() - position);
    std::copy_n(unread.data() + position, count, buffer.data());
    position += count;
    return count;
}

void HttpStream::AwaitNews() {
    constexpr double kStopCheckInterval = 0.02;
    if (stop.IsSet()) throw HttpError(HttpOutcome::Aborted(), head.status);
    transfer->WaitForNews(kStopCheckInterval);
    detail::Transfer::News news = transfer->Take();
    if (news.head) head = std::move(*news.head);
    unread = std::move(news.bytes);
    position = 0;
    outcome = std::move(news.outcome);
}

}  // namespace engine
