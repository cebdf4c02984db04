/*
 * Passes each chunk that an HTTP request streams in to a data callback and, when one is set,
 * reports the fraction received so far. The callback given to the request owns the handler, while
 * the handler holds the request only weakly, so the two do not keep each other alive.
 */
#include "boot/update/download/game_download_handler.h"

#include "core/log/game_logger.h"
#include "engine/http/http_request.h"

namespace ZR::Framework {

GameDownloadHandler::GameDownloadHandler(OnReceiveData onReceiveData, OnProgress onProgress)
    : _onProgress(std::move(onProgress)), _onReceiveData(std::move(onReceiveData)) {}

void GameDownloadHandler::Attach(const Ref<engine::HttpRequest>& attached) {
    request = attached;
    // The request holds the handler, and so disposes of it with itself.
    Ref<GameDownloadHandler> self(this);
    attached->StreamTo([self](const Bytes& chunk) {
        // The length is read with the first chunk, since `Attach` runs before the request is sent
        // and no answer has declared one yet.
        if (!self->lengthTaken) {
            self->lengthTaken = true;
            if (Ref<engine::HttpRequest> owner = self->request.Lock(); owner && owner->DeclaredLength() > 0) {
                self->ReceiveContentLength(static_cast<int32_t>(std::min<int64_t>(owner->DeclaredLength(), INT32_MAX)));
            }
        }
        return self->ReceiveData(&chunk, static_cast<int32_t>(chunk.size()));
    });
}

bool GameDownloadHandler::ReceiveData(const Bytes* data, int32_t dataLength) {
    if (!data) {
        GameLogger::Error("_receiveData is null");
        return false;
    }
    _receivedDataLength += dataLength;
    if (_onReceiveData) _onReceiveData(data, dataLength);
    if (_onProgress) _onProgress(GetProgress());
    return true;
}

void GameDownloadHandler::ReceiveContentLength(int32_t contentLength) {
    _contentLength = contentLength;
}

void GameDownloadHandler::CompleteContent() {}

Bytes GameDownloadHandler::GetData() {
    return {};
}

float GameDownloadHandler::GetProgress() {
    // Guards the division. With a length of 200, 50 received bytes give 0.25.
    if (_contentLength == 0) return 0;
    return static_cast<float>(_receivedDataLength) / static_cast<float>(_contentLength);
}

}  // namespace ZR::Framework
