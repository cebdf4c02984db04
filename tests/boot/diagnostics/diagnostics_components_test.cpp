/*
 * Checks what becomes of log messages on a device and how the resource SDK is called. ErrorDisplay
 * collects messages as text and CrashReporter writes errors to files; both react to engine::Log,
 * so tests write log lines and look at the outcome. The reporter's tests set the clock, since the
 * time decides a report's name. LeBianAPI is run against a scripted Android that records calls and
 * can answer, fail or lack the class, and each failure must end in a logged error and a harmless
 * default.
 */
#include <gmock/gmock.h>

#include "boot/diagnostics/crash_reporter.h"
#include "boot/diagnostics/error_display.h"
#include "boot/diagnostics/le_bian_api.h"
#include "core/settings/static_config.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/os/device.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "support/engine/fake_platform.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

using engine::LogType;
using testing::ElementsAre, testing::SizeIs;

class DiagnosticsTest : public testing_support::GameFixture {};

TEST_F(DiagnosticsTest, ErrorDisplayCollectsOnlyWhileSwitchedOn) {
    const Ref<ErrorDisplay> display = Spawn<ErrorDisplay>();
    engine::Log::Write(LogType::Info, "before");
    EXPECT_EQ(display->Logs(), "");

    display->SetLog(true);
    engine::Log::Write(LogType::Warning, "first", "at A\n");
    engine::Log::Write(LogType::Info, "second");
    engine::Log::Write(LogType::Error, "third", "at B");
    // Each message ends with this line. A trace is put before it with one newline at its end,
    // added only if it has none: "at A\n" and "at B" come out alike, and an empty trace leaves no
    // line.
    const std::string separator = std::string(52, '-') + "\r\n";
    EXPECT_EQ(display->Logs(),
              "first\r\nat A\n" + separator + "second\r\n" + separator + "third\r\nat B\n" + separator);
    EXPECT_TRUE(TakeError("third"));

    // Disabling the component stops the collecting although SetLog is still on.
    display->SetEnabled(false);
    engine::Log::Write(LogType::Info, "while disabled");
    EXPECT_EQ(display->Logs().find("while disabled"), std::string::npos);
}

TEST_F(DiagnosticsTest, ErrorDisplayDropsTheOldestMessagesPastItsBound) {
    const Ref<ErrorDisplay> display = Spawn<ErrorDisplay>();
    display->SetLog(true);
    const std::string line(1000, 'x');
    for (int i = 0; i < 400; ++i) display->HandleLog(Format("{0} {1}", i, line), "", LogType::Info);
    EXPECT_LE(display->Logs().size(), ErrorDisplay::kMaxCollected);
    // A message with a three-digit number takes 1060 characters: 4 for number and blank, 1000 for
    // the text, 2 for its line end and 54 for the separator. Dividing by 1058 still gives the
    // exact count n, since the surplus of 2 per message stays below 1058 for up to 400 of them. If
    // 100 were kept, the text would have to start with "300 ".
    EXPECT_TRUE(display->Logs().starts_with(Format("{0} ", 400 - display->Logs().size() / 1058)));
    EXPECT_NE(display->Logs().find("399 x"), std::string::npos);
}

class CrashReporterTest : public testing_support::GameFixture {
protected:
    CrashReporterTest() {
        // Sets a fixed moment, 1,790,000,000 seconds after the Unix epoch. A tick is 100
        // nanoseconds, hence ten million to the second.
        engine::Clock::SetUtcTicks(engine::DateTime::UnixEpochTicks + 1'790'000'000LL * 10'000'000);
        engine::DeviceInfo device = engine::Device::Info();
        device.name = "Bench rig";
        device.model = "RX-9";
        engine::Device::SetInfo(device);
        // Spawned last, when clock and device already have their test values.
        reporter = Spawn<CrashReporter>();
    }

    // Looks at ".log" files alone, so other files in the folder do not disturb the count.
    static std::vector<std::string> Reports() {
        std::vector<std::string> names;
        for (const std::string& path : engine::Folder::Files(engine::DataFolders::Persistent()))
            if (path.ends_with(".log")) names.push_back(path);
        return names;
    }

    Ref<CrashReporter> reporter;
};

TEST_F(CrashReporterTest, WritesOneReportForEachSecondOfErrors) {
    engine::Log::Write(LogType::Warning, "only a warning");
    engine::Log::Write(LogType::Info, "only news");
    EXPECT_THAT(Reports(), SizeIs(0));

    engine::Log::Write(LogType::Error, "first error", "trace 1");
    // Falls into the same second as the error before it, so it gets the same file name, and its
    // text replaces the first one's.
    engine::Log::Write(LogType::Exception, "NullReference", "at Battle.Step");
    EXPECT_EQ(TakeErrors().size(), 2u);

    const std::string expectedName =
        engine::DateTime::Now().ToString("yyyy-MM-dd") + "T" + engine::DateTime::Now().ToString("HH_mm_ss") + ".log";
    ASSERT_THAT(Reports(), ElementsAre(testing::EndsWith(expectedName)));
    const std::string content = engine::File::ReadText(Reports()[0]);
    // Doubled braces stand for single ones in the format. The text joins type, message and trace,
    // and the time is in milliseconds.
    EXPECT_EQ(content, Format(R"({{"deviceName":"Bench rig","deviceModel":"RX-9","time":{0},)"
                              R"("text":"Exception : NullReference at Battle.Step"}})",
                              engine::Clock::UnixMilliseconds()));

    // Moves the clock on by exactly one second, enough for a new name and so a second file.
    engine::Clock::SetUtcTicks(engine::Clock::UtcTicks() + 10'000'000);
    engine::Log::Write(LogType::Assert, "broken", "");
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_THAT(Reports(), SizeIs(2));
}

TEST_F(CrashReporterTest, AnUnwritableFolderSkipsTheReport) {
    // A plain file now stands where the folder should be, so no report can be created below it.
    engine::File::Write(engine::DataFolders::Persistent() + "/blocked", "a file, not a folder");
    engine::DataFolders::SetPersistent(engine::DataFolders::Persistent() + "/blocked");
    const Ref<CrashReporter> blocked = Spawn<CrashReporter>();
    // The fixture's reporter was started with the usable folder, so it has to go; only the blocked
    // one should handle the error.
    reporter->GetSceneObject()->Destroy();
    engine::Log::Write(LogType::Error, "nowhere to go");
    // Just the logged error itself: the reporter does not log its own failure, which could
    // otherwise be reported in turn.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(CrashReporterTest, BatchAndAnswerHaveTheServersForms) {
    const ReportCollect batch{"#abc123def4567", {{"n", "m", 5, "Error : x "}}};
    EXPECT_EQ(
        batch.ToJson(),
        R"({"code":"#abc123def4567","reports":[{"deviceName":"n","deviceModel":"m","time":5,"text":"Error : x "}]})");
    // The default is kept when the answer has no RetCode, so an empty object is not mistaken for
    // the 0 of an explicit answer.
    EXPECT_EQ(ReportResponse{}.RetCode, -100);
    EXPECT_EQ(ReportResponse::FromJson(R"({"RetCode":0})").RetCode, 0);
    EXPECT_EQ(ReportResponse::FromJson("{}").RetCode, -100);
    EXPECT_EQ(CrashReporter::UPLOAD_URL(), "http://127.0.0.1:8080/");
}

class LeBianTest : public testing_support::GameFixture {
protected:
    LeBianTest() {
        // The SDK's class name comes from the configuration and reappears at the front of every
        // recorded call.
        auto config = Make<StaticConfig::Values>();
        (*config)["RESOURCE_SDK_CLASS"] = "org.example.res.Sdk";
        StaticConfig::MergeStaticConfig(config);
    }
};

TEST_F(LeBianTest, CallsTheSdkWithTheActivity) {
    const auto android = testing_support::ScriptedAndroid::Install();
    android->Answer("isDownloadFinished", false);
    // Two different sizes, so that mixed-up methods would show.
    android->Answer("getCurrentDlSize", int64_t{1234});
    android->Answer("getTotalSize", int64_t{99999});
    android->Answer("isSmallPkg", false);

    EXPECT_FALSE(LeBianAPI::isDownloadFinished());
    EXPECT_EQ(LeBianAPI::getCurrentDlSize(), 1234);
    EXPECT_EQ(LeBianAPI::getTotalSize(), 99999);
    EXPECT_FALSE(LeBianAPI::isSmallPkg());
    LeBianAPI::downloadFullRes();
    LeBianAPI::twiceLoad();
    EXPECT_THAT(
        android->CallTexts(),
        ElementsAre("org.example.res.Sdk.isDownloadFinished(Activity)",
                    "org.example.res.Sdk.getCurrentDlSize(Activity)", "org.example.res.Sdk.getTotalSize(Activity)",
                    "org.example.res.Sdk.isSmallPkg(Activity)", "org.example.res.Sdk.downloadFullRes(Activity)",
                    "org.example.res.Sdk.twiceLoad(Activity)"));
    EXPECT_EQ(TimesLogged("downloadFullRes start"), 1);
    EXPECT_EQ(TimesLogged("downloadFullRes finish"), 1);
    EXPECT_EQ(TimesLogged("twiceLoad finish"), 1);
}

TEST_F(LeBianTest, FailuresAnswerASmallFinishedPackage) {
    const auto android = testing_support::ScriptedAndroid::Install();
    android->Fail("isSmallPkg", "no such method");
    android->Fail("getTotalSize", "no such method");
    android->Fail("downloadFullRes", "refused");
    // When a call fails, the questions are answered with true and the sizes with 0, as if nothing
    // were left to download.
    EXPECT_TRUE(LeBianAPI::isSmallPkg());
    EXPECT_TRUE(TakeError("isSmallPkg error: "));
    EXPECT_EQ(LeBianAPI::getTotalSize(), 0);
    EXPECT_TRUE(TakeError("getTotalSize error: "));
    LeBianAPI::downloadFullRes();
    EXPECT_TRUE(TakeError("downloadFullRes error: "));
    // The failure comes between the two log lines, so "finish" must not appear.
    EXPECT_EQ(TimesLogged("downloadFullRes finish"), 0);
    // An answer of the wrong kind is a failure too.
    android->Answer("isDownloadFinished", std::string("yes"));
    EXPECT_TRUE(LeBianAPI::isDownloadFinished());
    EXPECT_TRUE(TakeError("isDownloadFinished error: "));
}

TEST_F(LeBianTest, WithoutTheSdkEveryAnswerSaysFinished) {
    const auto android = testing_support::ScriptedAndroid::Install();
    // Has to happen before the first call, because the outcome of the class lookup is kept.
    android->missingClasses.insert("org.example.res.Sdk");
    EXPECT_TRUE(LeBianAPI::isSmallPkg());
    EXPECT_TRUE(LeBianAPI::isDownloadFinished());
    EXPECT_EQ(LeBianAPI::getCurrentDlSize(), 0);
    EXPECT_EQ(LeBianAPI::getTotalSize(), 0);
    LeBianAPI::twiceLoad();
    // Although the lookup happens once, every call logs an error under its own name.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("isSmallPkg class not found."),
                                          testing::HasSubstr("isDownloadFinished class not found."),
                                          testing::HasSubstr("getCurrentDlSize class not found."),
                                          testing::HasSubstr("getTotalSize class not found."),
                                          testing::HasSubstr("twiceLoad class not found.")));
    // The class was looked up once: making it appear later changes nothing for this run.
    android->missingClasses.clear();
    EXPECT_EQ(LeBianAPI::getTotalSize(), 0);
    EXPECT_TRUE(TakeError("getTotalSize class not found."));
    // No call went through, not even after the class became available.
    EXPECT_THAT(android->CallTexts(), SizeIs(0));
}

}  // namespace
}  // namespace ZR::Framework
