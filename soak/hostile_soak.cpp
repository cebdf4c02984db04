// Well-formed messages with hostile values, fed to the client as its server's. The client is the real program in a
// child process, logged in, at its home screen or in a battle; the stand-in server makes each message from the schema's
// descriptors (sample/server/hostile.py) for an id that the client has a handler for, and sends it with the channel's
// next order number. After each burst the client must still answer: no crash, and no hang.
//
// A case starts a client of its own, so that it repeats from its seed alone. A message that makes the client drop the
// connection, as the protocol has some do, is followed by its reconnection; a case ends early only if none comes.

#include <algorithm>
#include <set>

#include "engine/codec/json.h"
#include "engine/io/file.h"
#include "engine/object/format.h"
#include "soak/support/campaign.h"
#include "support/engine/checked_fixture.h"
#include "support/game/client_driver.h"
#include "support/game/driven_player.h"

namespace soak {
namespace {

using engine::Json;
using testing_support::ClientProcess;

/// Bursts in a case, and messages in a burst.
constexpr int kBursts = 40;
constexpr int kBurst = 25;
/// How long a client may take to answer after a burst, its handlers' work included.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr int kMostQuestions = 10;
/// The ids of messages that a server may send the client: replies, pushes and transport messages.
constexpr int32_t kLastId = 65535;
/// Messages that make the client drop the connection and reconnect, as the protocol has it: the server's "offline", a
/// reconnection's reply that reports an error, and a battle's common error. They go only into a case's last burst, so
/// that the others reach a live session.
constexpr int32_t kSessionEnders[] = {11, 10012, 20002, 25013};

int Occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class HostileSoak : public testing_support::CheckedFixture {
public:
    void Play() {
        Draws draws(CaseSeed());
        ASSERT_NO_FATAL_FAILURE(StartAtHome());
        // Drawn apart from the bursts, whose values then depend on the case alone.
        const bool inBattle = Draws(~CaseSeed()).OneIn(2);
        Describe(engine::Format("{0} bursts of {1} messages {2}", kBursts, kBurst,
                                inBattle ? "in a battle" : "at the home screen"));
        if (inBattle) {
            ASSERT_NO_FATAL_FAILURE(EnterABattle());
            Count("in battles");
        }
        ASSERT_NO_FATAL_FAILURE(FindHandledIds());
        for (int burst = 0; burst < kBursts; ++burst) {
            Json arguments = Json::Object();
            Json ids = Json::Array();
            const bool last = burst + 1 == kBursts;
            for (const int32_t id : handled) {
                if (last || std::ranges::find(kSessionEnders, id) == std::end(kSessionEnders)) ids.Append(id);
            }
            arguments.Set("ids", std::move(ids));
            arguments.Set("seed", Json(static_cast<int64_t>(draws.Next() >> 1)));
            arguments.Set("count", kBurst);
            Json sent;
            try {
                sent = Servers().Order("push_hostile", arguments.ToString());
            } catch (const std::exception&) {
                // No connection is left to send on: a message made the client close it. It may connect again.
                if (!Until("return QVClient.QVNetManager.GameClient:GetNetManager().isConnected", kReconnectTries)) {
                    Count("sessions ended");
                    break;
                }
                Count("reconnections");
                continue;
            }
            for (const Json& message : sent.Items()) seen.insert(message.At(0).AsInt());
            Count("messages", static_cast<int64_t>(sent.Size()));
            ASSERT_NO_FATAL_FAILURE(ExpectAnswer(burst)) << "after burst " << burst;
        }
        Count("ids", static_cast<int64_t>(seen.size()) - counted);
        counted = static_cast<int64_t>(seen.size());
        // Bad values are logged, and a handler that throws ends only its message: both are counted, not failed.
        const std::string log = client->Log();
        Count("errors logged", Occurrences(log, "\nerror: "));
        Count("exceptions logged", Occurrences(log, "\nexception: "));
        EXPECT_EQ(client->Stop(), 0) << Tail();
        Count("clients");
    }

    void TearDown() override {
        if (HasFailure()) Keep();
    }

private:
    static testing_support::StandInServer& Servers() {
        static testing_support::StandInServer servers(testing_support::BuiltSample(true).release);
        return servers;
    }

    void StartAtHome() {
        const std::string package = TempFolder() + "/package";
        data = TempFolder() + "/data";
        testing_support::InstallPackage(testing_support::BuiltSample(true), package, Servers().WebUrl());
        client =
            std::make_unique<ClientProcess>(std::vector<std::string>{"--package", package, "--data", data},
                                            data + ".log", std::vector<std::string>{ClientProcess::DrivenProgram()});
        int agreed = 0;
        for (;;) {
            ASSERT_TRUE(client->WaitForLog([&](const std::string& log) {
                return log.find("SetCurStage: StartingGame") != std::string::npos ||
                       Occurrences(log, "SetCurStage: PatchConfirming") > agreed;
            }));
            if (client->Log().find("SetCurStage: StartingGame") != std::string::npos) break;
            client->Order("click Updater/Confirm/Panel/Ok");
            ASSERT_LT(++agreed, kMostQuestions);
        }
        ASSERT_TRUE(Until("return UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil"));
        // An account of the case's own, so that no battle of an earlier case is taken up again at the login.
        const std::string account = engine::Format("hostile{0}", CaseNumber());
        Servers().Order("web_account", R"({"name": ")" + account + R"(", "password": "moor"})");
        client->Order(engine::Format("login {0} moor", account));
        ASSERT_TRUE(Until("return UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
        ASSERT_TRUE(Until("return not Network.IsWaiting()"));
    }

    /// From the home screen through the swap of the opening hand, which keeps it, to the first deployment: the
    /// battle's own messages then come between the hostile ones.
    void EnterABattle() {
        client->Order("widget UIPanelUIMain Battle");
        ASSERT_TRUE(Until(engine::Format("return {0}", testing_support::DrivenPlayer::kSwapShown)));
        client->Order("widget UIPanelBattleChangeCard Confirm");
        ASSERT_TRUE(
            Until("return UI.open.UIPanelBattle ~= nil and "
                  "(BattleScreen.Call('BattleDataInterface', 'GetCurRoundNum') or 0) >= 1"));
    }

    /// The ids that have a handler now, the host's own and the scripts' alike.
    void FindHandledIds() {
        const std::string answer =
            Answer(engine::Format("local manager, ids = QVClient.QVNetManager.GameClient:GetNetManager(), {{}} "
                                  "for id = 1, {0} do if manager:TryGetProcessor(id) then ids[#ids + 1] = id end end "
                                  "return table.concat(ids, ',')",
                                  kLastId));
        handled.clear();
        for (size_t at = 0; at < answer.size();) {
            const size_t end = std::min(answer.find(',', at), answer.size());
            handled.push_back(std::atoi(answer.substr(at, end - at).c_str()));
            at = end + 1;
        }
        ASSERT_GT(handled.size(), 10u) << answer;
    }

    /// The client's answer to the Lua text; "no answer" if it gives none in time or has ended.
    std::string Answer(const std::string& code) {
        const int number = ++questions;
        client->Order(engine::Format("lua {0} {1}", number, code));
        const std::string mark = engine::Format("Lua answer {0}: ", number);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline && client->IsRunning()) {
            const std::string log = client->Log();
            const size_t at = log.find(mark);
            const size_t end = at == std::string::npos ? at : log.find('\n', at);
            if (end != std::string::npos) return log.substr(at + mark.size(), end - at - mark.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "no answer";
    }

    static constexpr int kReconnectTries = 40;

    testing::AssertionResult Until(const std::string& code, int tries = 240) {
        std::string answer;
        for (int tried = 0; tried < tries && client->IsRunning(); ++tried) {
            answer = Answer(code);
            if (answer == "true") return testing::AssertionSuccess();
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return testing::AssertionFailure() << code << " answers " << answer << Tail();
    }

    void ExpectAnswer(int burst) {
        const std::string answer = Answer(engine::Format("return {0}", burst));
        ASSERT_EQ(answer, std::to_string(burst)) << (client->IsRunning() ? "it hangs" : "it ended") << Tail();
    }

    /// The end of the client's log, where a sanitizer's report is.
    std::string Tail() const {
        const std::string log = client ? client->Log() : "";
        constexpr size_t kTail = 3000;
        return "\n" + (log.size() > kTail ? log.substr(log.size() - kTail) : log);
    }

    void Keep() const {
        if (engine::File::Exists(data + ".log")) {
            engine::File::Copy(data + ".log", engine::Format("{0}/case{1}-driven.log", OutputFolder(), CaseNumber()));
        }
    }

    std::unique_ptr<ClientProcess> client;
    std::string data;
    std::vector<int32_t> handled;
    int questions = 0;
    static inline std::set<int32_t> seen;
    static inline int64_t counted = 0;
};

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
    return soak::RunCampaign<soak::HostileSoak>(argc, argv,
                                                {"hostile",
                                                 "100,000 messages",
                                                 100000,
                                                 {"messages", "clients", "in battles", "ids", "reconnections",
                                                  "sessions ended", "errors logged", "exceptions logged"}});
}
