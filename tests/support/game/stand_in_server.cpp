#include "support/game/stand_in_server.h"

#include "support/engine/project_paths.h"

namespace testing_support {

using engine::Json;

StandInServer::StandInServer() : program("sample/server", {"--generated", BuildPath("generated")}) {
    const Json ports = Json::Parse(program.ReadLine());
    gamePort = ports.At("game").AsInt();
    webPort = ports.At("web").AsInt();
}

std::string StandInServer::WebUrl() const {
    return engine::Format("http://{0}:{1}", kHost, webPort);
}

Json StandInServer::Order(std::string_view name, std::string_view jsonArguments) {
    program.WriteLine(engine::Format("{0} {1}", name, Json::Parse(jsonArguments).ToString()));
    const Json answer = Json::Parse(program.ReadLine());
    if (answer.Has("error")) throw engine::Error(answer["error"].AsText());
    return answer["result"];
}

StandInServer& ServerFixture::Server() {
    return server ? *server : server.emplace();
}

void ServerFixture::StepStillUntil(const std::function<bool()>& condition) {
    SetFrameTime(0);
    WaitUntil([&] {
        if (condition()) return true;
        Step();
        return false;
    });
    SetFrameTime(kFrameTime);
}

}  // namespace testing_support
