#include "net/login/talking_data_client.h"

#include "core/settings/static_config.h"
#include "core/util/util.h"
#include "engine/codec/compression.h"
#include "engine/http/http_stream.h"
#include "engine/os/worker.h"
#include "net/login/web_request.h"

namespace ZR {

std::string TalkingDataClient::ABSOLUTE_URL() {
    return StaticConfig::GetStaticConfig(kHostSetting).value_or("") + "/api/charge/" +
           StaticConfig::GetStaticConfig(kAppKeySetting).value_or("");
}

void TalkingDataClient::Request(std::string body) {
    Post(ABSOLUTE_URL(), std::move(body));
}

void TalkingDataClient::Post(std::string absoluteUrl, std::string body) {
    // The address ends in the application key, so it stays out of the log.
    if (!WebRequest::IsHttpAddress(absoluteUrl)) {
        Util::ErrorLog(engine::Error("the charge report's address is no HTTP address"),
                       "TalkingDataClient::Post failed!");
        return;
    }
    engine::HttpOptions options{.url = std::move(absoluteUrl), .body = engine::Gzip::Compress(body)};
    options.headers = {{"User-Agent", WebRequest::DefaultUserAgent()},
                       {"Content-Type", DEFAULT_CONTENT_TYPE},
                       {"Accept-Encoding", "gzip, deflate"}};
    engine::Worker::Run([options = std::move(options)](const engine::ManualResetEvent& stop) {
        try {
            engine::HttpStream stream(options, stop);
            if (stream.Head().status != 200) return;
            Bytes compressed;
            std::array<uint8_t, BUFFER_LENGTH> buffer{};
            while (const size_t count = stream.Read(buffer)) {
                compressed.insert(compressed.end(), buffer.begin(), buffer.begin() + count);
            }
            Util::DebugLog(engine::AsText(engine::Gzip::Decompress(compressed)));
        } catch (const std::exception& error) {
            Util::ErrorLog(error, "responseCallback failed!");
        }
    });
}

}  // namespace ZR
