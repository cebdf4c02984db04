#include "support/game/driven_player.h"

#include "support/engine/wait_until.h"

namespace testing_support {
namespace {

/// A minute of the child's frames, at the 30 a second that it draws when the machine keeps up.
constexpr int32_t kAnswersAwaited = 1800;
/// Presses of the start button in one battle, far above what a battle of the sample takes, each of its deployments
/// pressed a few times while it is laid out.
constexpr int32_t kMostPresses = 2000;

int Times(std::string_view text, std::string_view part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

DrivenPlayer::DrivenPlayer(const std::string& package, const std::string& data, const std::string& logFile)
    : client({"--package", package, "--data", data}, logFile, {ClientProcess::DrivenProgram()}) {}

DrivenPlayer::DrivenPlayer(const std::string& package, const std::string& data, const std::string& logFile,
                           std::vector<std::string> launcher)
    : client({"--package", package, "--data", data}, logFile, [&] {
          launcher.push_back(ClientProcess::DrivenProgram());
          return launcher;
      }()) {}

testing::AssertionResult DrivenPlayer::StartAndLogIn(std::string_view user, std::string_view password) {
    // The update asks before each download.
    for (int agreed = 0;;) {
        bool started = false;
        const bool told = client.WaitForLog([&](const std::string& log) {
            started = log.find("SetCurStage: StartingGame") != std::string::npos;
            return started || Times(log, "SetCurStage: PatchConfirming") > agreed;
        });
        if (!told) return testing::AssertionFailure() << "the update did not end; " << Errors();
        if (started) break;
        if (auto done = Do("click Updater/Confirm/Panel/Ok", "Clicked Updater"); !done) return done;
        ++agreed;
    }
    if (!Until("UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil"))
        return testing::AssertionFailure() << "no login window; " << Errors();
    return Do(engine::Format("login {0} {1}", user, password), engine::Format("Logged in as {0}", user));
}

testing::AssertionResult DrivenPlayer::Do(std::string_view order, std::string_view done) {
    const size_t before = client.Log().size();
    client.Order(order);
    if (client.WaitForLog([&](const std::string& log) { return log.find(done, before) != std::string::npos; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << order << " was not done; " << Errors();
}

testing::AssertionResult DrivenPlayer::Until(std::string_view condition) {
    const std::string code = engine::Format("return {0}", condition);
    std::string answer = "none";
    int32_t answers = 0;
    // Each answer takes the child a frame at least: a child that a busy machine slows is given as many frames.
    const Patience patience(kAnswersAwaited);
    for (; patience.Lasts(answers); ++answers) {
        answer = Ask(code);
        if (answer == "true") return testing::AssertionSuccess();
        if (!client.IsRunning()) {
            return testing::AssertionFailure()
                   << "the program ended while the test waited for " << condition << "; the last answer: " << answer;
        }
    }
    return testing::AssertionFailure() << "still not " << condition << " after " << answers << " answers in "
                                       << patience.Seconds() << " s; the last: " << answer;
}

testing::AssertionResult DrivenPlayer::PlayToTheResult() {
    const std::string next = engine::Format("{0} or {1}", kAtTheResult, kStartToPress);
    const std::string atTheResult = engine::Format("return {0}", kAtTheResult);
    for (int32_t pressed = 0;; ++pressed) {
        if (auto waited = Until(next); !waited) return waited << "; " << Errors();
        if (Ask(atTheResult) == "true") return testing::AssertionSuccess();
        if (pressed >= kMostPresses) {
            return testing::AssertionFailure()
                   << "the start was pressed " << pressed << " times and the battle had no result; " << Errors();
        }
        // The button showed in the frame that answered. Should the deployment end before the press comes, as by its
        // count-down, the driven client gives up on the button once it has waited, and the battle goes on without
        // it; a button that still shows and could not be pressed is a fault.
        const size_t before = client.Log().size();
        client.Order("widget UIPanelBattle Start");
        std::string refused;
        testing::AssertionResult told = client.WaitForLog([&](const std::string& log) {
            if (log.find("Clicked Start of UIPanelBattle", before) != std::string::npos) return true;
            const size_t at = log.find("Cannot carry out widget UIPanelBattle Start", before);
            if (at != std::string::npos) refused = log.substr(at, log.find('\n', at) - at);
            return !refused.empty();
        });
        if (!told) return told << "\nThe start was not pressed; " << Errors();
        if (!refused.empty() && Ask(engine::Format("return {0}", kStartToPress)) == "true")
            return testing::AssertionFailure() << refused;
    }
}

std::string DrivenPlayer::UntilItAnswers(const std::function<std::string()>& ask, std::string_view wanted) {
    // Each answer takes the child a frame at least, as for `Until`.
    std::string answer = ask();
    const Patience patience(kAnswersAwaited);
    for (int32_t answers = 1; answer != wanted && client.IsRunning() && patience.Lasts(answers); ++answers)
        answer = ask();
    return answer;
}

std::string DrivenPlayer::Ask(std::string_view code) {
    return Answer("lua", code, "Lua answer ");
}

std::string DrivenPlayer::Battle() {
    return Answer("battle", "", "Battle ");
}

std::string DrivenPlayer::Seen(std::string_view panelAndKeys) {
    return Answer("seen", panelAndKeys, "Seen ");
}

std::string DrivenPlayer::Spot(std::string_view path) {
    return Answer("spot", path, "Spot ");
}

std::string DrivenPlayer::Shot(const std::string& file) {
    return Answer("shot", file, "Shot ");
}

std::string DrivenPlayer::Answer(std::string_view name, std::string_view rest, std::string_view mark) {
    const int32_t number = ++questions;
    client.Order(rest.empty() ? engine::Format("{0} {1}", name, number)
                              : engine::Format("{0} {1} {2}", name, number, rest));
    const std::string tag = engine::Format("{0}{1}: ", mark, number);
    std::string answer = "no answer";
    (void)client.WaitForLog([&](const std::string& log) {
        const size_t at = log.find(tag);
        const size_t end = at == std::string::npos ? at : log.find('\n', at);
        if (end == std::string::npos) return false;
        answer = log.substr(at + tag.size(), end - at - tag.size());
        return true;
    });
    return answer;
}

std::string DrivenPlayer::Errors() const {
    constexpr size_t kMost = 1000;
    std::string errors;
    const std::string log = client.Log();
    for (size_t at = log.find("rror"); at != std::string::npos && errors.size() < kMost;
         at = log.find("rror", at + 1)) {
        const size_t begin = log.rfind('\n', at);
        errors += log.substr(begin == std::string::npos ? 0 : begin, 200);
    }
    return errors.empty() ? "no errors" : errors;
}

}  // namespace testing_support
