// The sample's servers in a process of their own, and the orders that they take (sample/server/orders.py).
//
//   StandInServer server;
//   manager->SetServerIPPort(StandInServer::kHost, server.GamePort());
//   server.Order("drop", R"({"id": 10002})");
//   engine::Json requests = server.Order("received", R"({"id": 10001, "count": 1})");
//
// The server works in real time while a test's frames are stepped. So wait for it with `StepStillUntil`: frames
// that take time would race the client's time-outs.

#pragma once

#include <optional>
#include <string>

#include "engine/codec/json.h"
#include "support/engine/python_peer.h"
#include "support/game/script_fixture.h"

namespace testing_support {

class StandInServer {
public:
    static constexpr const char* kHost = "127.0.0.1";

    /// Returns once it listens. The web server hands out the release, if one is given.
    explicit StandInServer(const std::string& release = "");

    int32_t GamePort() const { return gamePort; }
    /// 0 without a web server.
    int32_t WebPort() const { return webPort; }
    /// The web server's address, to which the application version is added as "/r/0.1.0"; empty without one.
    std::string WebUrl() const;

    /// Returns once the order has been carried out, with its result. Throws if it could not be.
    engine::Json Order(std::string_view name, std::string_view jsonArguments = "{}");

private:
    PythonPeer program;
    int32_t gamePort = 0;
    int32_t webPort = 0;
};

/// A game world with scripts, and a server to talk to.
class ServerFixture : public ScriptFixture {
protected:
    /// Started on first use.
    StandInServer& Server();

private:
    std::optional<StandInServer> server;
};

}  // namespace testing_support
