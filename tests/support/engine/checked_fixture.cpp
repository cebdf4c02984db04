/*
 * Runs each test inside a temporary sandbox and turns unexpected log errors and leftover engine
 * objects into test failures. The constructor points the data folders into the sandbox, notes how
 * many objects are alive and starts listening to the log. Messages then pass through the listener
 * into two lists guarded by one mutex, which the query methods search or empty. The destructor
 * resets the engine, reports what remains and removes the sandbox.
 */
#include "support/engine/checked_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/io/data_folders.h"
#include "engine/object/live_objects.h"
#include "engine/object/reset.h"

namespace testing_support {

using engine::LogType;

namespace {

std::string MakeTempFolder() {
    // `mkdtemp` overwrites the six X's in place, so the string holds the real name afterwards.
    std::string path = std::filesystem::temp_directory_path() / "brindlemoor-XXXXXX";
    if (!mkdtemp(path.data())) throw std::runtime_error("Cannot create " + path);
    return path;
}

}  // namespace

CheckedFixture::CheckedFixture() : sandbox(MakeTempFolder()) {
    engine::DataFolders::SetPersistent(sandbox + "/data");
    engine::DataFolders::SetApplication(sandbox + "/package");
    engine::LiveObjects::StartCounting();
    aliveAtStart = engine::LiveObjects::All();
    engine::Log::SetConsoleEnabled(std::getenv("BRINDLEMOOR_TEST_LOG") != nullptr);
    engine::Log::AddListener(listener);
}

CheckedFixture::~CheckedFixture() {
    // The reset comes first, so errors logged during it still reach the listener and objects it
    // frees are not counted as left alive.
    engine::ResetAll();
    engine::Log::RemoveListener(listener);
    for (const std::string& error : unexpectedErrors) ADD_FAILURE() << "Unexpected error: " << error;
    for (const auto& [type, count] : engine::LiveObjects::All()) {
        // A type that was absent at the start reads as 0 here.
        if (count > aliveAtStart[type]) ADD_FAILURE() << "Left alive: " << count - aliveAtStart[type] << " of " << type;
    }
    engine::DataFolders::SetPersistent("");
    engine::DataFolders::SetApplication("");
    // With an error code `remove_all` does not throw, which would end the process from a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(sandbox, ignored);
}

testing::AssertionResult CheckedFixture::TakeError(std::string_view text) {
    std::lock_guard lock(logMutex);
    auto found = std::ranges::find_if(unexpectedErrors,
                                      [&](const std::string& error) { return error.find(text) != std::string::npos; });
    if (found == unexpectedErrors.end()) return testing::AssertionFailure() << "No error contains \"" << text << '"';
    unexpectedErrors.erase(found);
    return testing::AssertionSuccess();
}

std::vector<std::string> CheckedFixture::TakeErrors() {
    std::lock_guard lock(logMutex);
    return std::exchange(unexpectedErrors, {});
}

// Searches the texts without their traces. Taking an error does not lower this count.
int CheckedFixture::TimesLogged(std::string_view text) {
    std::lock_guard lock(logMutex);
    return std::ranges::count_if(loggedMessages,
                                 [&](const std::string& message) { return message.find(text) != std::string::npos; });
}

const std::string& CheckedFixture::TempFolder() {
    if (tempFolder.empty()) {
        tempFolder = sandbox + "/temp";
        std::filesystem::create_directory(tempFolder);
    }
    return tempFolder;
}

void CheckedFixture::LogMessageRecorder::OnLogMessage(LogType type, std::string_view text, std::string_view trace) {
    fixture.NoteLogMessage(type, text, trace);
}

void CheckedFixture::NoteLogMessage(LogType type, std::string_view text, std::string_view trace) {
    std::lock_guard lock(logMutex);
    loggedMessages.emplace_back(text);
    if (type == LogType::Info || type == LogType::Warning) return;
    unexpectedErrors.push_back(trace.empty() ? std::string(text) : engine::Format("{0}\n{1}", text, trace));
}

}  // namespace testing_support
