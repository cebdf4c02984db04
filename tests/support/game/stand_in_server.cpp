/*
 * Starts the Python server as a child process and talks to it in lines over its pipes. The
 * constructor reads one line of JSON with the ports, and after that each order writes one line and
 * reads one answer. The battle helpers only build arguments and go through the same exchange, so
 * an answer left unread would be taken for the next order's.
 */
#include "support/game/stand_in_server.h"

#include "support/engine/project_paths.h"

namespace testing_support {

using engine::Json;

namespace {

// A static inside the function, so it is ready even when another file's static initialiser sets
// the path.
std::string& LogFile() {
    static std::string path;
    return path;
}

}  // namespace

// A client stepped with its clock still sends no pings meanwhile, so the server gives connections as long as they
// like unless a test orders "silence_seconds".
StandInServer::StandInServer(const std::string& release)
    : program("sample/server",
              release.empty()
                  ? std::vector<std::string>{"--generated", BuildPath("generated"), "--silence-seconds", "0"}
                  : std::vector<std::string>{"--generated", BuildPath("generated"), "--silence-seconds", "0",
                                             "--release", release},
              LogFile()) {
    // Blocks until the server prints its ports, which must be its first line.
    const Json ports = Json::Parse(program.ReadLine());
    gamePort = ports.At("game").AsInt();
    // Without a "web" entry the port stays 0, which WebUrl takes as no web server.
    if (ports.Has("web")) webPort = ports.At("web").AsInt();
}

void StandInServer::SetLogFile(std::string path) {
    LogFile() = std::move(path);
}

std::string StandInServer::WebUrl() const {
    return webPort ? engine::Format("http://{0}:{1}", kHost, webPort) : "";
}

Json StandInServer::Order(std::string_view name, std::string_view jsonArguments) {
    // The arguments are parsed before anything is written, and go out as the serialiser prints
    // them rather than in the caller's layout.
    program.WriteLine(engine::Format("{0} {1}", name, Json::Parse(jsonArguments).ToString()));
    const Json answer = Json::Parse(program.ReadLine());
    if (answer.Has("error")) throw engine::Error(answer["error"].AsText());
    return answer["result"];
}

void StandInServer::SetBattleSeed(int32_t seed) {
    // Doubled braces stand for literal ones: seed 7 gives {"seed": 7}.
    Order("battle_seed", engine::Format(R"({{"seed": {0}}})", seed));
}

void StandInServer::PickBattleScenario(std::string_view name) {
    Json arguments = Json::Object();
    arguments.Set("name", Json(std::string(name)));
    Order("battle_scenario", arguments.ToString());
}

void StandInServer::MakeOpponentPass(bool on, std::string_view user) {
    Json arguments = Json::Object();
    arguments.Set("on", Json(on));
    // An empty user is left out rather than sent as "", so the server applies its own default.
    if (!user.empty()) arguments.Set("user", Json(std::string(user)));
    Order("battle_opponent_passes", arguments.ToString());
}

Json StandInServer::BattleState(std::string_view user) {
    Json arguments = Json::Object();
    if (!user.empty()) arguments.Set("user", Json(std::string(user)));
    return Order("battle_state", arguments.ToString());
}

StandInServer& ServerFixture::Server() {
    return server ? *server : server.emplace();
}

}  // namespace testing_support
