// A second player beside the one that the fixture drives: the program itself in a child process, given orders on its
// input (tests/support/client/driven_client.cpp) and asked questions in Lua, whose answers it logs.
//
//   class TwoPlayersTest : public WithOtherClient<PlayerFixture> {};
//   ASSERT_NO_FATAL_FAILURE(StartTheOther());
//   ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
//   ASSERT_NO_FATAL_FAILURE(OrderTheOther("login tamsin moor", "Logged in as tamsin"));
//   ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil"));
//
// The other plays in real time. While this client waits for it, its clock stands still, so that the two keep roughly
// in step.

#pragma once

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine/wait_until.h"
#include "support/game/client_driver.h"
#include "support/game/driven_player.h"

namespace testing_support {

template <class Fixture>
class WithOtherClient : public Fixture {
protected:
    /// Starts the other player's client, which runs the update by itself.
    void StartTheOther() {
        const std::string package = this->TempFolder() + "/other-package";
        const std::string data = this->TempFolder() + "/other-data";
        InstallPackage(BuiltSample(true), package, this->Servers().WebUrl());
        other.emplace(std::vector<std::string>{"--package", package, "--data", data}, data + ".log",
                      std::vector<std::string>{ClientProcess::DrivenProgram()});
        starts = 1;
    }

    /// Starts the other player's client and logs it in: the first time from a fresh install through its update,
    /// afterwards, once the program has ended, again on the same package and data, as a player starts the game again.
    /// Each start logs to a file of its own.
    void StartTheOtherAndLogIn(std::string_view account, std::string_view password) {
        if (starts == 0) {
            ASSERT_NO_FATAL_FAILURE(StartTheOther());
        } else {
            const std::string data = this->TempFolder() + "/other-data";
            other.emplace(std::vector<std::string>{"--package", this->TempFolder() + "/other-package", "--data", data},
                          engine::Format("{0}-{1}.log", data, ++starts),
                          std::vector<std::string>{ClientProcess::DrivenProgram()});
            searched = 0;
        }
        ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
        ASSERT_NO_FATAL_FAILURE(OrderTheOther(engine::Format("login {0} {1}", account, password),
                                              engine::Format("Logged in as {0}", account)));
    }

    /// The other quits the game as a player does, by Escape and "确定" in the box that asks, and its program ends.
    void QuitTheOtherByEscapeAndOk() {
        other->Order("key Escape");
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelMessageBox ~= nil", true));
        other->Order("widget UIPanelMessageBox Ok");
        EXPECT_EQ(other->Wait(), 0);
    }

    /// Agrees to each download that the other's update asks for, until its login window is up.
    void TakeTheOtherThroughTheUpdate() {
        int agreed = 0;
        ProgramProgress progress(other->Id());
        for (;;) {
            const std::string log = other->Log();
            if (log.find("SetCurStage: StartingGame") != std::string::npos) break;
            if (Count(log, "SetCurStage: PatchConfirming") > agreed) {
                ASSERT_NO_FATAL_FAILURE(OrderTheOther("click Updater/Confirm/Panel/Ok", "Clicked Updater"));
                ++agreed;
            }
            ASSERT_TRUE(other->IsRunning()) << OtherErrors();
            ASSERT_TRUE(progress.Lasts(log.size()))
                << "the other's update came no further, " << progress.Account() << "; its log ends:\n"
                << LastLines(log);
            ASSERT_NO_FATAL_FAILURE(StepStillFor(kFramesAWait));
        }
        ASSERT_LT(agreed, 10);
        ASSERT_TRUE(
            UntilTheOther("return UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil"));
    }

    /// Steps this client with its clock still until the other has run the Lua text, and answers with its first
    /// result as text.
    std::string OtherAnswers(std::string_view code) { return OtherAnswer("lua", "Lua answer", code); }

    /// "yes" when the other's player sees each of the keyed children of its open panel ("hand": each card of its own
    /// hand; "skill": its hero skill's card), or else why not.
    std::string OtherSees(std::string_view panelAndKeys) { return OtherAnswer("seen", "Seen", panelAndKeys); }

    /// Gives the other a numbered order, steps this client with its clock still until the other has logged its
    /// answer after the mark, and answers with it.
    std::string OtherAnswer(std::string_view order, std::string_view mark, std::string_view text) {
        const int32_t number = ++questions;
        other->Order(engine::Format("{0} {1} {2}", order, number, text));
        const std::string tag = engine::Format("{0} {1}: ", mark, number);
        std::string answer = "no answer";
        const bool answered = StepStillWhileTheOtherComesOn([&] {
            const std::string log = other->Log();
            const size_t at = log.find(tag, searched);
            if (at == std::string::npos) return false;
            const size_t end = log.find('\n', at);
            if (end == std::string::npos) return false;
            answer = log.substr(at + tag.size(), end - at - tag.size());
            searched = end;
            return true;
        });
        // One that has ended gives no answer, which the caller sees.
        if (!answered && running) FailWaitingForTheOther(engine::Format("its answer to {0} {1}", order, text));
        return answer;
    }

    /// Steps this client, a quarter second at a time, until the Lua text gives true in the other. With `still`, this
    /// client's clock stands still meanwhile, so that its own count-downs and time-outs wait for the other too.
    testing::AssertionResult UntilTheOther(std::string_view code, bool still = false, int tries = 400) {
        std::string answer;
        const Patience patience(tries);
        int tried = 0;
        for (; patience.Lasts(tried); ++tried) {
            answer = OtherAnswers(code);
            if (answer == "true") return testing::AssertionSuccess();
            if (this->HasFatalFailure()) break;
            if (still) {
                StepStillFor(kFramesAWait);
            } else {
                this->StepSeconds(0.25f);
            }
        }
        return testing::AssertionFailure()
               << "the other client still answers " << answer << " to " << code << " after " << tried << " answers in "
               << patience.Seconds() << " s; its errors: " << OtherErrors();
    }

    /// Presses the start button of the other's deployment as a player does, once it is lit; a press while the
    /// deployment is still being laid out would do nothing, and the fight would wait for the deployment's count-down.
    void PressTheOthersStart() {
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kStartLit), true));
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattle Start", "Clicked Start of UIPanelBattle"));
    }

    /// Gives the other client an order and steps this one, clock still, until it has logged the text.
    void OrderTheOther(std::string_view order, std::string_view done) {
        other->Order(order);
        const bool logged = StepStillWhileTheOtherComesOn([&] {
            const size_t at = other->Log().find(done, searched);
            if (at != std::string::npos) searched = at;
            return at != std::string::npos;
        });
        if (!logged) FailWaitingForTheOther(engine::Format("\"{0}\" after the order {1}", done, order));
    }

    /// Steps this client with its clock still until the condition holds, while the other program comes on
    /// (`ProgramProgress`): whether it held. Its end ends the wait too.
    bool StepStillWhileTheOtherComesOn(const std::function<bool()>& condition) {
        ProgramProgress progress(other->Id());
        running = true;
        return this->StepStillWhile(condition, [&] {
            running = other->IsRunning();
            const bool lasts = running && progress.Lasts(other->LogSize());
            account = progress.Account();
            return lasts;
        });
    }

    /// Fails the test, saying what it waited for from the other and what the other did meanwhile.
    void FailWaitingForTheOther(const std::string& awaited) {
        const std::string log = other->Log();
        FAIL() << "The other client did not give " << awaited << "; "
               << (running ? "it still runs, " + account : engine::Format("its program ended, {0}", account))
               << "; its errors:" << OtherErrors() << "\nIts log ends:\n"
               << LastLines(log);
    }

    /// Steps this client, its clock still, for so many frames, which leaves the other time to work.
    void StepStillFor(int frames) {
        int stepped = 0;
        this->StepStillUntil([&] { return ++stepped >= frames; });
    }

    /// The lines of the other's log that tell of an error.
    std::string OtherErrors() const {
        std::string errors;
        const std::string log = other->Log();
        for (size_t at = log.find("rror"); at != std::string::npos; at = log.find("rror", at + 1)) {
            const size_t begin = log.rfind('\n', at);
            errors += log.substr(begin == std::string::npos ? 0 : begin, 200);
        }
        return errors;
    }

    static int Count(std::string_view text, std::string_view part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    void TearDown() override {
        if (other && this->HasFailure()) {
            const std::string log = other->Log();
            std::cerr << "The other client's log ends:\n"
                      << log.substr(log.size() > kLogTail ? log.size() - kLogTail : 0);
        }
        Fixture::TearDown();
    }

    static constexpr int kFramesAWait = 30;
    static constexpr int kOtherStartWaits = 2000;
    static constexpr size_t kLogTail = 6000;

    std::optional<ClientProcess> other;
    /// How many times the other's program has been started.
    int starts = 0;
    int32_t questions = 0;
    size_t searched = 0;
    /// What the last wait for the other saw of it: whether it ran, and how far it came.
    bool running = true;
    std::string account;
};

}  // namespace testing_support
