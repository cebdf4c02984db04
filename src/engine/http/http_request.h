// A request made from the main thread. It changes, and calls back, only in a frame's jobs phase or in `Abort`.
//
//   Ref<HttpRequest> request = HttpRequest::Get(url);
//   request->Send();
//   co_yield Wait::For(request);
//   if (request->Succeeded()) Use(request->Text());
//
// Failures are neither thrown nor logged: the request tells them. Dropping the last reference aborts it silently.

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/http/http_message.h"
#include "engine/scene/async_operation.h"

namespace engine {

class HttpForm;

namespace detail {
class Transfer;
}

/// Its `Progress` is that of the body, and stays 0 until the end if the server declares no length.
class HttpRequest : public AsyncOperation {
public:
    static Ref<HttpRequest> Get(std::string_view url);
    /// No form is an empty one.
    static Ref<HttpRequest> Post(std::string_view url, Ref<HttpForm> form);

    NO_SCRIPT explicit HttpRequest(HttpOptions options);
    ~HttpRequest() override;

    // These count only before `Send`. See `HttpOptions`.
    void SetHeader(std::string_view name, std::string_view value);
    void SetRangeStart(int64_t offset);
    void SetTimeout(float seconds);
    /// A body that is kept fails the request when it grows past this; 256 MiB unless set.
    void SetBodyLimit(int64_t bytes);
    /// Hands the body over as it arrives rather than keeping it; that of an error status is kept all the same. The
    /// receiver aborts the request by answering false or by throwing.
    void StreamTo(Delegate<bool(const Bytes& chunk)> chunkReceiver);

    /// Does nothing the second time.
    void Send();
    /// Unless the request is done, it is done at once, as aborted.
    void Abort();

    const std::string& Url() const { return url; }
    /// 0 until the server answers.
    int32_t Status() const { return head.status; }
    /// -1 until the server answers, and if it does not say.
    int64_t DeclaredLength() const { return head.declaredLength; }
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    int64_t DownloadedBytes() const { return downloaded; }
    int64_t UploadedBytes() const { return uploaded; }

    bool Succeeded() const { return IsDone() && Failure() == HttpFailure::None; }
    HttpFailure Failure() const { return outcome.failure; }
    /// Empty unless it has failed.
    const std::string& ErrorText() const { return outcome.error; }

    /// What has arrived, whether or not the request succeeded.
    const Bytes& Body() const { return body; }
    /// The body as UTF-8, or as its byte-order mark says.
    std::string Text() const;

private:
    static void DeliverNewsTo(int64_t requestId);
    void DeliverNews();
    void Receive(const Bytes& chunk);
    void End(HttpOutcome result);
    void LetGoOfTransfer();

    std::string url;
    HttpOptions options;
    int64_t bodyLimit;
    Delegate<bool(const Bytes&)> receiver;

    int64_t id = 0;
    std::shared_ptr<detail::Transfer> transfer;  // while in flight

    HttpHead head;
    Bytes body;
    int64_t downloaded = 0;
    int64_t uploaded = 0;
    HttpOutcome outcome;
};

}  // namespace engine
