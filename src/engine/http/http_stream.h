// A request made from a worker, whose calls wait for the server.
//
//   HttpStream stream({.url = url, .rangeStart = file.Size()}, stop);
//   while (size_t count = stream.Read(buffer)) file.Write({buffer.data(), count});

#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>

#include "engine/http/http_message.h"
#include "engine/object/error.h"

namespace engine {

class ManualResetEvent;

namespace detail {
class Transfer;
}

class NO_SCRIPT HttpError : public Error {
public:
    HttpError(const HttpOutcome& outcome, int32_t status);

    HttpFailure failure;
    int32_t status;  ///< 0 if the server has not answered
};

class NO_SCRIPT HttpStream {
public:
    /// Sends the request and waits for the head of the answer. Throws `HttpError`, also for an error status. Setting
    /// `stop`, which must outlive the stream, aborts this and any later wait.
    HttpStream(HttpOptions options, const ManualResetEvent& stop);

    const HttpHead& Head() const { return head; }

    /// Waits for some bytes and answers how many there are: 0 only at the end of a complete body. For a body that is
    /// cut short, it throws `HttpError` once all that did arrive has been read.
    size_t Read(std::span<uint8_t> buffer);

private:
    void AwaitNews();

    const ManualResetEvent& stop;
    std::shared_ptr<detail::Transfer> transfer;
    /// Aborts the transfer when the stream goes, even by an exception in its constructor.
    std::unique_ptr<detail::Transfer, void (*)(detail::Transfer*)> aborter;
    HttpHead head;
    std::deque<Bytes> unread;
    size_t position = 0;  ///< in the first of `unread`
    std::optional<HttpOutcome> outcome;
};

}  // namespace engine
