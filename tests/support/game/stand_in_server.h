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

    /// Where the servers started from now on write their log, added to the file; with "", as by default, to this
    /// program's standard error. A soak campaign gives each case a file of its own.
    static void SetLogFile(std::string path);

    int32_t GamePort() const { return gamePort; }
    /// 0 without a web server.
    int32_t WebPort() const { return webPort; }
    /// The web server's address, to which the application version is added as "/r/0.1.0"; empty without one.
    std::string WebUrl() const;

    /// Returns once the order has been carried out, with its result. Throws if it could not be.
    engine::Json Order(std::string_view name, std::string_view jsonArguments = "{}");

    // Battles. The settings hold for the battles made from then on.

    /// The seed of the rules and of the server's side: the same seed gives the same battle.
    void SetBattleSeed(int32_t seed);
    /// "plain" (the player is side 1), "second" (side 2), "giant" (the server's side has a giant from the start, as in
    /// a boss stage), "short" (the server's hero has 1 life and an empty board, its side passes, and the player
    /// begins with 2 mana), "full" (both sides begin with a unit on each of their six slots) or "crowded" (as "full",
    /// with a giant beside the units of each side).
    void PickBattleScenario(std::string_view name);
    /// The server's side does nothing, also in the account's battle under way.
    void MakeOpponentPass(bool on = true, std::string_view user = "");
    /// The account's battle as the rules know it (the newest connection's account by default): "round", "result"
    /// by side, "seats" by user with "side" and "step", and "sides" by side number, each with "life", "maxLife",
    /// "mana", "maxMana", "skillCD", "hand" (uid, cid, cost, spell), "deck" (a count), "cemetery" (card ids) and
    /// "board" (index, uid, cid, atk, life, maxLife, materialized, asleep).
    engine::Json BattleState(std::string_view user = "");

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
