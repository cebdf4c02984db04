// A small helper for one GET with query parameters, or one POST of a text body, whose answer text goes to handlers
// on a worker thread.
//
//   Ref<WebRequest> request = Make<WebRequest>();
//   request->OnReadDataComplected([](const std::string& text) { ... });   // runs on a worker
//   request->Get("http://host/path", {{"a", "1"}});

#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/object/map.h"

namespace ZR {

class NO_SCRIPT WebRequest : public Object {
public:
    using Handler = std::function<void(const std::string& text)>;
    static constexpr size_t BufferSize = 1024;

    /// The user agent of both this helper and the analytics report, a setting.
    static std::string DefaultUserAgent();

    /// Each key and value is percent-encoded, in the map's order.
    void Get(std::string absoluteUrl, const engine::OrderedMap<std::string, std::string>& parameters = {});
    void Post(std::string absoluteUrl, std::string body);

    /// Handlers are called on a worker thread, so they must touch only what they own. Answers the key that removes it.
    size_t OnReadDataComplected(Handler handler);
    /// An answer already on its way may still reach it.
    void RemoveOnReadDataComplected(size_t key);

    /// The address that `Get` asks for.
    static std::string QueryUrl(std::string absoluteUrl,
                                const engine::OrderedMap<std::string, std::string>& parameters);
    /// Only "http://" and "https://" addresses are asked; anything else sends nothing.
    static bool IsHttpAddress(std::string_view absoluteUrl);
    /// The answer's text: a gzip stream is decompressed to its end.
    static std::string AnswerText(const Bytes& collected);

private:
    void Send(std::string url, std::optional<Bytes> body, bool form);

    std::string body;
    std::shared_ptr<std::mutex> handlersLock = std::make_shared<std::mutex>();
    using Handlers = std::vector<std::pair<size_t, Handler>>;
    std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
    size_t lastKey = 0;
};

}  // namespace ZR
