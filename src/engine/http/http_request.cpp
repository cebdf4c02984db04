/*
 * Runs a request on the main thread while a `Transfer` does the work on the network thread. `Send`
 * registers the request under an id and starts the transfer, whose news is posted back by that id
 * and handled in `DeliverNews`. Each way of finishing goes through `End`, which completes the
 * request once; the destructor only lets go of the transfer.
 */
#include "engine/http/http_request.h"

#include <algorithm>
#include <map>

#include "engine/codec/codec_error.h"
#include "engine/codec/text_encoding.h"
#include "engine/http/http_form.h"
#include "engine/http/internal/network_thread.h"
#include "engine/http/internal/transfer.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/os/worker.h"

namespace engine {
namespace {

bool shuttingDown = false;

/// The network thread may not hold a reference, so it names a request by an id.
struct InFlight {
    std::map<int64_t, Weak<HttpRequest>> requests;

    /// Ending a request releases its callbacks, which may be all that holds it.
    ~InFlight() {
        shuttingDown = true;
        for (const auto& [id, request] : requests) {
            if (request) Guarded([&] { request->Abort(); });
        }
        shuttingDown = false;
    }
};

Resettable<InFlight> inFlight{ResetStage::Scene};
int64_t lastId = 0;

}  // namespace

Ref<HttpRequest> HttpRequest::Get(std::string_view url) {
    return Make<HttpRequest>(HttpOptions{.url = std::string(url)});
}

Ref<HttpRequest> HttpRequest::Post(std::string_view url, Ref<HttpForm> form) {
    return Make<HttpRequest>((form ? form : Make<HttpForm>())->PostTo(url));
}

// `url` is declared before `options`, so it is copied before the options are moved from.
HttpRequest::HttpRequest(HttpOptions options)
    : url(options.url), options(std::move(options)), bodyLimit(kDefaultDecodeLimit) {}

HttpRequest::~HttpRequest() {
    LetGoOfTransfer();
}

void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    // Removes the name in any case, so setting "content-type" replaces "Content-Type" rather than
    // sending both.
    std::erase_if(options.headers, [&](const auto& header) { return FindHeader({header}, name).has_value(); });
    options.headers.emplace_back(name, value);
}

void HttpRequest::SetRangeStart(int64_t offset) {
    options.rangeStart = offset;
}

void HttpRequest::SetTimeout(float seconds) {
    options.timeoutSeconds = seconds;
}

void HttpRequest::SetBodyLimit(int64_t bytes) {
    bodyLimit = bytes;
}

void HttpRequest::StreamTo(Delegate<bool(const Bytes&)> chunkReceiver) {
    receiver = std::move(chunkReceiver);
}

void HttpRequest::Send() {
    // At shutdown, a callback that tries again would do so for ever.
    if (transfer || IsDone() || shuttingDown) return;
    id = ++lastId;
    inFlight->requests[id] = this;
    // The options are moved out, which is why setting them later has no effect. The callback
    // captures only the id, and touches the request on the main thread alone.
    transfer = std::make_shared<detail::Transfer>(std::move(options),
                                                  [id = id] { MainThread::Post([id] { DeliverNewsTo(id); }); });
    detail::NetworkThread::Start(transfer);
}

void HttpRequest::Abort() {
    End(HttpOutcome::Aborted());
}

std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const {
    return FindHeader(head.headers, name);
}

std::string HttpRequest::Text() const {
    return DecodeText(body);
}

void HttpRequest::DeliverNewsTo(int64_t requestId) {
    // News can still be queued when its request has ended or been dropped. Its id is gone from the
    // map by then, and the news is ignored.
    if (const auto found = inFlight->requests.find(requestId); found != inFlight->requests.end()) {
        found->second.Lock()->DeliverNews();
    }
}

void HttpRequest::DeliverNews() {
    // Handing a chunk over can end the request, which lets go of the transfer.
    const std::shared_ptr<detail::Transfer> from = transfer;
    detail::Transfer::News news = from->Take();
    uploaded = news.uploaded;
    // `Receive` needs the status and the declared length, so the head goes before the chunks.
    if (news.head) head = std::move(*news.head);
    // All that waits is handed over, each chunk given back at once so that the network thread can fill it again.
    for (Bytes& chunk : news.chunks) {
        if (!IsDone()) Receive(chunk);
        from->GiveBack(std::move(chunk));
    }
    // Comes after the chunks, as `End` makes the request done and later chunks would be skipped.
    // If a chunk has already ended it, this does nothing.
    if (news.outcome) End(std::move(*news.outcome));
}

void HttpRequest::Receive(const Bytes& chunk) {
    constexpr double kAlmostDone = 0.999;
    downloaded += std::ssize(chunk);
    if (head.declaredLength > 0) {
        // Stays below 1 until `Complete`: 1000 of 1000 bytes give 0.999. The cap also holds if
        // more arrives than was declared.
        SetProgress(static_cast<float>(std::min(static_cast<double>(downloaded) / head.declaredLength, kAlmostDone)));
    }
    if (receiver && !head.IsErrorStatus()) {
        // Stays false if the receiver throws, so that aborts the request as well.
        bool wantsMore = false;
        Guarded([&] { wantsMore = receiver(chunk); });
        if (!wantsMore) Abort();
    } else if (downloaded > bodyLimit) {
        End({HttpFailure::Network, Format("The answer is larger than {0} bytes", bodyLimit)});
    } else {
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
}

void HttpRequest::End(HttpOutcome result) {
    if (IsDone()) return;
    // Releasing the receiver or running the callbacks may drop the last other reference, so this
    // one keeps the request alive to the end of the method.
    const Ref<HttpRequest> self = this;
    outcome = std::move(result);
    LetGoOfTransfer();
    receiver = nullptr;
    Complete();
}

// Shared by `End` and the destructor, which cannot use `End` because that takes a new reference
// and calls back.
void HttpRequest::LetGoOfTransfer() {
    if (!transfer) return;
    transfer->Abort();
    transfer = nullptr;
    if (InFlight* all = inFlight.Peek()) all->requests.erase(id);
}

}  // namespace engine
