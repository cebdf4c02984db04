// A real HTTP server on loopback, whose answers a test writes byte for byte.
//
//   HttpServer server([](HttpServer::Call& call) { call.Answer(200, "hello " + call.target); });
//   auto request = HttpRequest::Get(server.Url("/world"));

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http/http_message.h"

namespace testing_support {

class HttpServer {
public:
    struct Request {
        /// Empty if there is none.
        std::string Header(std::string_view name) const { return engine::FindHeader(headers, name).value_or(""); }

        std::string method;
        std::string target;
        engine::HttpHeaders headers;
        std::string body;
    };

    /// One request with its connection, which closes when the handler returns.
    struct Call : Request {
        /// `moreHeaders` are whole lines.
        void Answer(int status, std::string_view content, std::string_view moreHeaders = "") const;

        /// Answers false once the client has gone.
        std::function<bool(std::string_view bytes)> Send;
        /// Says nothing more until the client, or the server, goes.
        std::function<void()> Stall;
    };

    /// Called on a thread of its own for each request.
    using Handler = std::function<void(Call& call)>;

    enum class Security { None, Tls };

    explicit HttpServer(Handler handler, Security security = Security::None);
    ~HttpServer();

    std::string Url(std::string_view target = "") const;
    /// With TLS: the PEM text of a fresh self-signed certificate for 127.0.0.1.
    const std::string& Certificate() const;
    /// All that have arrived so far.
    std::vector<Request> Requests() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

}  // namespace testing_support
