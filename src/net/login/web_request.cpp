#include "net/login/web_request.h"

#include "core/settings/static_config.h"
#include "core/util/util.h"
#include "engine/codec/compression.h"
#include "engine/http/http_stream.h"
#include "engine/object/format.h"
#include "engine/os/worker.h"

namespace ZR {
namespace {

constexpr std::string_view kUserAgentSetting = "DEFAULT_USER_AGENT";

std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

}  // namespace

std::string WebRequest::DefaultUserAgent() {
    return StaticConfig::GetStaticConfig(kUserAgentSetting).value_or("");
}

std::string WebRequest::QueryUrl(std::string absoluteUrl,
                                 const engine::OrderedMap<std::string, std::string>& parameters) {
    bool first = true;
    for (const auto& [key, value] : parameters) {
        absoluteUrl += engine::Format(first ? "?{0}={1}" : "&{0}={1}", PercentEncoded(key), PercentEncoded(value));
        first = false;
    }
    return absoluteUrl;
}

bool WebRequest::IsHttpAddress(std::string_view absoluteUrl) {
    return absoluteUrl.starts_with("http://") || absoluteUrl.starts_with("https://");
}

std::string WebRequest::AnswerText(const Bytes& collected) {
    const bool gzipped = collected.size() > 3 && collected[0] == 0x1F && collected[1] == 0x8B && collected[2] == 0x08;
    if (!gzipped) return std::string(engine::AsText(collected));
    return std::string(engine::AsText(engine::Gzip::Decompress(collected)));
}

void WebRequest::Get(std::string absoluteUrl, const engine::OrderedMap<std::string, std::string>& parameters) {
    Send(QueryUrl(std::move(absoluteUrl), parameters), std::nullopt, false);
}

void WebRequest::Post(std::string absoluteUrl, std::string text) {
    body = std::move(text);
    Send(std::move(absoluteUrl), engine::ToBytes(body), true);
}

size_t WebRequest::OnReadDataComplected(Handler handler) {
    const std::scoped_lock lock(*handlersLock);
    handlers->emplace_back(++lastKey, std::move(handler));
    return lastKey;
}

void WebRequest::RemoveOnReadDataComplected(size_t key) {
    const std::scoped_lock lock(*handlersLock);
    std::erase_if(*handlers, [key](const auto& entry) { return entry.first == key; });
}

void WebRequest::Send(std::string url, std::optional<Bytes> payload, bool form) {
    // The HTTP client would also read local files; this helper asks web servers only.
    if (!IsHttpAddress(url)) {
        Util::ErrorLog(engine::Error("no HTTP address"), "WebRequest failed!");
        return;
    }
    engine::HttpOptions options{.url = std::move(url), .body = std::move(payload)};
    options.headers.emplace_back("User-Agent", DefaultUserAgent());
    if (form) options.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    // The job owns its state: the options, and shared handles to the handler list and its lock.
    engine::Worker::Run(
        [options = std::move(options), lock = handlersLock, handlers = handlers](const engine::ManualResetEvent& stop) {
            try {
                engine::HttpStream stream(options, stop);
                if (stream.Head().status != 200) return;
                Bytes collected;
                std::array<uint8_t, BufferSize> buffer{};
                while (const size_t count = stream.Read(buffer))
                    collected.insert(collected.end(), buffer.begin(), buffer.begin() + count);
                std::vector<Handler> called;
                {
                    const std::scoped_lock held(*lock);
                    for (const auto& [key, handler] : *handlers) called.push_back(handler);
                }
                if (called.empty()) return;
                const std::string text = AnswerText(collected);
                for (const Handler& handler : called) handler(text);
            } catch (const std::exception& error) {
                Util::ErrorLog(error, "responseCallback failed!");
            }
        });
}

}  // namespace ZR
