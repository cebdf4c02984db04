// The streaming handler of a download request: it passes every chunk on as it arrives, so no file is held in memory.
//
//   auto handler = Make<GameDownloadHandler>(Bind(this, &GameDownloader::OnReceiveData), nullptr);
//   handler->Attach(request);   // the request keeps the handler for as long as it lives

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"

namespace engine {
class HttpRequest;
}

namespace ZR::Framework {

class GameDownloadHandler : public Object {
public:
    using OnProgress = Delegate<void(float progress)>;
    /// `data` is none for a chunk that did not come.
    using OnReceiveData = NO_SCRIPT Delegate<void(const Bytes* data, int32_t dataLength)>;

    GameDownloadHandler(OnReceiveData onReceiveData, OnProgress onProgress);

    /// Streams the request's body into this handler. Call before the request is sent.
    NO_SCRIPT void Attach(const Ref<engine::HttpRequest>& request);

    /// False, which aborts the request, for a chunk that is missing.
    NO_SCRIPT bool ReceiveData(const Bytes* data, int32_t dataLength);
    void ReceiveContentLength(int32_t contentLength);
    void CompleteContent();
    /// The handler keeps no content.
    Bytes GetData();
    /// Of the announced length; 0 while none is known.
    float GetProgress();

private:
    int32_t _receivedDataLength = 0;
    int32_t _contentLength = 0;
    OnProgress _onProgress;
    OnReceiveData _onReceiveData;
    Weak<engine::HttpRequest> request;
    bool lengthTaken = false;
};

}  // namespace ZR::Framework
