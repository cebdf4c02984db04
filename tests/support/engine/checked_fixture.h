// The base of every fixture. It fails a test that logs an error which the test did not expect, or that leaves objects
// alive once all process-wide state has been reset.
//
//   TEST_F(TextureTest, MissingFileIsLogged) {
//       LoadTexture("nowhere.png");
//       EXPECT_TRUE(TakeError("nowhere.png"));
//   }
//
// Each test has a persistent and an application folder of its own (see `DataFolders`), both empty at its start.
// Set BRINDLEMOOR_TEST_LOG to see the log while a test runs.

#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/log.h"

namespace testing_support {

class CheckedFixture : public testing::Test {
protected:
    CheckedFixture();
    /// The checks run here, after the members of derived fixtures have let go of their objects.
    ~CheckedFixture() override;

    /// Expects an error or exception that contains the text, and takes the first such off the unexpected ones.
    testing::AssertionResult TakeError(std::string_view text);
    /// Takes all errors and exceptions logged so far.
    std::vector<std::string> TakeErrors();
    /// How many messages of any type contained the text.
    int TimesLogged(std::string_view text);

    /// An empty folder of this test's own, removed at its end. No trailing slash.
    const std::string& TempFolder();

private:
    /// A member rather than a base, so that a socket thread that logs while a derived fixture is being destroyed
    /// still calls it through an unchanging table.
    class LogMessageRecorder : public engine::LogListener {
    public:
        explicit LogMessageRecorder(CheckedFixture& fixture) : fixture(fixture) {}
        void OnLogMessage(engine::LogType type, std::string_view text, std::string_view trace) override;

    private:
        CheckedFixture& fixture;
    };

    void NoteLogMessage(engine::LogType type, std::string_view text, std::string_view trace);

    std::mutex logMutex;
    std::vector<std::string> loggedMessages;
    std::vector<std::string> unexpectedErrors;
    std::map<std::string, int> aliveAtStart;
    std::string sandbox;
    std::string tempFolder;
    LogMessageRecorder listener{*this};
};

}  // namespace testing_support
