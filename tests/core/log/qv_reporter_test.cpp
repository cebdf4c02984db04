/*
 * Checks the log file that QVReporter writes from the messages it hears. Init starts a session,
 * messages then gather in memory, and Update writes them out under a time and frame stamp. The
 * fixture fixes the clock, the time zone and the device, so the file's path and its whole content
 * can be compared exactly.
 */
#include "core/log/qv_reporter.h"

#include <algorithm>
#include <thread>

#include "core/log/qv_log.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/os/device.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "engine/time/time_zone.h"
#include "support/engine/engine_fixture.h"

namespace QVClient {
namespace {

using namespace engine;

constexpr std::string_view kHeader = "2021-03-04 09:15:02dev=Slate;dev_uid=42;os=Linux;mem=512;`\n";

class QVReporterTest : public testing_support::EngineFixture {
protected:
    QVReporterTest() {
        TimeZone::SetFixed(TimeSpan(0));
        Clock::SetUtcTicks(DateTime(2021, 3, 4, 9, 15, 2).Ticks());
        Device::SetInfo({.model = "Slate", .uniqueId = "42", .operatingSystem = "Linux", .memoryMegabytes = 512});
    }

    // The path follows from the fixed clock: a folder for the day and a file named after the
    // second.
    std::string Written() const {
        return std::string(AsText(File::Read(logs + "/2021-03-04/_2021-03-04-09-15-02.log")));
    }

    const std::string logs = DataFolders::Persistent() + "/QVLog";
    // The members are set before the constructor's body fixes the clock, so Init, which needs the
    // time, is left to the tests.
    Ref<QVReporter> reporter = QVReporter::Ins();
};

TEST_F(QVReporterTest, WritesTaggedLinesUnderTheStampOfTheLastFlush) {
    reporter->Init();
    QVLog::Info("one");
    // A line containing this text is kept out of the file.
    QVLog::Info("got OnLuaRepMsgSuccess");
    Step(3);
    // Logged in frame 3 but written under "Frame 0", because the stamp is taken at the previous
    // flush. The next block carries "Frame 3".
    QVLog::Warning("two {0}");
    reporter->Update(0);
    reporter->ReceiveEngineLog("three", "in a script", 4);
    reporter->ReceiveEngineLog("four", "not shown", 5);
    reporter->Update(0);
    EXPECT_EQ(Written(), Format("\xEF\xBB\xBF{0}[03/04 09:15:02] Frame 0\n\t(I)one\n\t(W)two {{0}}\n"
                                "[03/04 09:15:02] Frame 3\n\t(X)three\nin a script\n\t(?)four\n",
                                kHeader));
}

TEST_F(QVReporterTest, ClosingLosesNothingAndReopensUnderANewHeader) {
    reporter->Init();
    QVLog::Info("before the pause");
    reporter->SaveReporter();
    // Closing twice adds nothing. The next message reopens the same file with a second header but
    // no stamp line.
    reporter->SaveReporter();
    QVLog::Info("before the quit");
    reporter->UnInit();
    QVLog::Info("after it");
    reporter->Update(0);
    EXPECT_EQ(
        Written(),
        Format("\xEF\xBB\xBF{0}[03/04 09:15:02] Frame 0\n\t(I)before the pause\n{0}\t(I)before the quit\n", kHeader));
}

TEST_F(QVReporterTest, KeepsItsLinesUpToACapWhileTheFileCannotBeWritten) {
    // A plain file at the folder's path keeps the folder from being made until it is deleted
    // below.
    File::Write(logs, "a file in the folder's place");
    reporter->Init();
    EXPECT_TRUE(TakeError("The log folder cannot be made"));
    for (int i = 0; i < 6; ++i) {
        reporter->ReceiveEngineLog(std::string(1 << 20, 'x'), "", 3);
        reporter->Update(0);
    }
    File::Delete(logs);
    reporter->Update(0);
    // Each message holds 1 << 20 letters, so the shift turns letters into messages: four of the
    // six were kept. It also rounds away the single x of "Linux" in the header.
    EXPECT_EQ(std::ranges::count(Written(), 'x') >> 20, 4);
    EXPECT_TRUE(Written().ends_with("\t(W)2 messages were dropped while the log could not be written\n"));
}

TEST_F(QVReporterTest, HearsEveryThread) {
    reporter->Init();
    std::thread worker([] {
        for (int i = 0; i < 200; ++i) QVLog::Info("#");
    });
    for (int i = 0; i < 50; ++i) reporter->Update(0);
    worker.join();
    // Collects what the worker logged after the last Update of the loop.
    reporter->Update(0);
    EXPECT_EQ(std::ranges::count(Written(), '#'), 200);
}

}  // namespace
}  // namespace QVClient
