// One transfer in curl's hands. It lives on the network thread.

#pragma once

#include <chrono>
#include <memory>

#include <curl/curl.h>

#include "engine/http/internal/transfer.h"

namespace engine::detail {

class Exchange {
public:
    using Clock = std::chrono::steady_clock;

    static Exchange& Of(CURL* handle);

    /// Throws `Error` for an address or header that must not be used.
    Exchange(std::shared_ptr<Transfer> transfer, CURLM* multi);
    /// An unfinished transfer is told that it was aborted.
    ~Exchange();

    /// Goes on with a transfer that waited for its reader to give chunks back.
    void FollowReader();
    void Finish(CURLcode result);
    /// Fails the transfer if nothing has come or gone for longer than its stall limit, unless it waits for its reader.
    void CheckStall(Clock::time_point now);
    bool IsOver() const { return finished || transfer->IsAborted(); }

private:
    template <class T>
    void Set(CURLoption option, T value);
    void SetAddress();
    void SetRequest();
    void SetCallbacks();

    void OnHeaderLine(std::string_view line);
    size_t OnBody(ByteView bytes);
    void OnUploaded(int64_t count);
    int32_t Status() const;
    void PassOnHead();
    void Heard() { lastHeard = Clock::now(); }

    const std::shared_ptr<Transfer> transfer;
    CURLM* const multi;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> requestHeaders{nullptr, curl_slist_free_all};
    char errorText[CURL_ERROR_SIZE] = {};
    HttpHeaders headers;
    std::string host;
    int64_t uploaded = 0;
    bool isFile = false;
    bool headPassedOn = false;
    bool paused = false;
    bool finished = false;
    float stallSeconds = 0;  ///< 0 for none
    Clock::time_point lastHeard = Clock::now();
    const std::unique_ptr<CURL, void (*)(CURL*)> handle{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace engine::detail
