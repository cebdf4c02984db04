#include <mutex>

#include <gmock/gmock.h>

#include "boot/diagnostics/log_uploader.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/settings/static_config.h"
#include "engine/codec/compression.h"
#include "engine/codec/zip.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/preferences.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "support/engine/http_server.h"
#include "support/engine/multipart.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
namespace Folder = engine::Folder;
using engine::DateTime, engine::Preferences;
using testing_support::FormPart, testing_support::HttpServer, testing_support::RunFramesUntil;

constexpr float kCooldown = 600;

/// A web server with the upload gate and the upload, and a run log of today.
class LogUploadTest : public testing_support::GameFixture {
protected:
    LogUploadTest() {
        Configure({{"LOG_UPLOAD_TOKEN", "0A1B2C3D"}, {"ENABLE_GAMELOGGER", "1"}});
        GamePatcher::SetwebServerUrlWithVersion(server.Url("/r/1.0.0"));
        GamePatcher::serverName = "Moor";
        GamePatcher::newVersion = "3.2.1";
        File::Write(Format("{0}/QVLog/{1}/_run.log", Root(), DateTime::Now().ToString("yyyy-MM-dd")),
                    engine::ToBytes("run"));
    }

    static void Configure(std::initializer_list<std::pair<std::string, std::string>> values) {
        auto config = Make<StaticConfig::Values>();
        for (const auto& [key, value] : values) (*config)[key] = value;
        StaticConfig::MergeStaticConfig(config);
    }

    static std::string Root() { return engine::DataFolders::Persistent(); }

    void Serve(HttpServer::Call& call) {
        const std::lock_guard hold(lock);
        if (call.method == "GET") return call.Answer(gateStatus, gateBody);
        std::map<std::string, FormPart> fields;
        for (FormPart& part : testing_support::ReadMultipart(call)) fields[part.name] = std::move(part);
        uploads.emplace_back(call.target, std::move(fields));
        call.Answer(200, "ok");
    }

    /// The uploads that arrived, once `count` have.
    std::vector<std::pair<std::string, std::map<std::string, FormPart>>> Uploads(size_t count) {
        RunFramesUntil([&] {
            const std::lock_guard hold(lock);
            return uploads.size() >= count;
        });
        const std::lock_guard hold(lock);
        return uploads;
    }

    std::mutex lock;
    int gateStatus = 200;
    std::string gateBody;
    std::vector<std::pair<std::string, std::map<std::string, FormPart>>> uploads;
    HttpServer server{[this](HttpServer::Call& call) { Serve(call); }};
};

TEST_F(LogUploadTest, GateAnswerDecidesAndOnlyANamedNoOrMaintenanceHoldsBack) {
    struct Case {
        int status;
        std::string body;
        bool checkMaintain;
        bool uploads;
        std::string logged;  ///< an error unless it uploads or tells why not
    };
    const std::vector<Case> cases = {
        {200, R"({"k":"OFF"})", false, false, "Ignore uploading, upload disabled: k"},
        {200, R"({"k":"No"})", false, false, "Ignore uploading, upload disabled: k"},
        {200, R"({"k":"1"})", false, true, ""},
        {200, R"({"k":""})", false, true, ""},
        {200, R"({"other":"0"})", false, true, R"(no result: {"other":"0"} name: k)"},
        {200, "null", true, true, "empty result: null"},
        {200, R"({"k":"1","state":"maintain2"})", true, false, "Ignore uploading, server maintain: maintain2 name: k"},
        {200, R"({"k":"1","state":"maintain2"})", false, true, ""},
        {200, R"({"k":"1"})", true, true, R"(no state: {"k":"1"})"},
        {200, "{broken", false, false, "parse serverinfo failed. text: {broken error: "},
        {200, "", false, false, "UploadRecentLogFilesWhenEnabled empty result"},
        {500, "down", false, false, "UploadRecentLogFilesWhenEnabled: HTTP status 500"},
    };
    for (const auto& [status, body, checkMaintain, uploads, logged] : cases) {
        SCOPED_TRACE(Format("{0} {1} {2}", status, body, checkMaintain));
        {
            const std::lock_guard hold(lock);
            gateStatus = status;
            gateBody = body;
        }
        Preferences::DeleteKey("RecordTime_k");
        const int32_t before = LogUploader::folderIndexCounter;
        // Two cases log the same line: count only this case's.
        const int loggedBefore = logged.empty() ? 0 : TimesLogged(logged);
        GamePatcher::UploadRecentLogFilesWhenEnabled("k", "folder", "id", kCooldown, checkMaintain);
        // Where a case both logs and uploads, the upload may start before the line is written: wait for both.
        ASSERT_TRUE(StepUntil([&] {
            return (logged.empty() || TimesLogged(logged) > loggedBefore) &&
                   (!uploads || LogUploader::folderIndexCounter > before);
        }));
        if (!logged.empty()) EXPECT_EQ(TimesLogged(logged), loggedBefore + 1);
        if (!uploads && logged.find("Ignore uploading") == std::string::npos) EXPECT_TRUE(TakeError(logged));
        StepSeconds(0.1);
        EXPECT_EQ(LogUploader::folderIndexCounter > before, uploads);
        EXPECT_EQ(Preferences::HasKey("RecordTime_k"), uploads);
        std::vector<std::string> asked;
        for (const auto& request : server.Requests()) {
            if (request.method == "GET") asked.push_back(request.target);
        }
        EXPECT_EQ(asked.back(), checkMaintain ? "/r/1.0.0/cver?k=Moor.3&n=k&n=state" : "/r/1.0.0/cver?k=Moor.3&n=k");
    }
}

TEST_F(LogUploadTest, CooldownHoldsBackOnlyWithinItsSecondsOfARecordThatReads) {
    const auto upload = [] {
        const int32_t before = LogUploader::folderIndexCounter;
        GamePatcher::UploadRecentLogFiles("c", "c", "id", kCooldown);
        return LogUploader::folderIndexCounter > before;
    };
    EXPECT_TRUE(upload());
    const std::optional<DateTime> recorded =
        DateTime::ParseExact(Preferences::GetString("RecordTime_c"), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(recorded);
    EXPECT_LT((DateTime::Now() - *recorded).TotalSeconds(), 1);

    engine::Clock::Advance(599);
    EXPECT_FALSE(upload());
    EXPECT_EQ(TimesLogged("Ignore uploading."), 1);
    engine::Clock::Advance(1);
    EXPECT_TRUE(upload());
    // Another key has a cool-down of its own.
    EXPECT_FALSE(upload());
    EXPECT_TRUE([] {
        const int32_t before = LogUploader::folderIndexCounter;
        GamePatcher::UploadRecentLogFiles("d", "d", "id", kCooldown);
        return LogUploader::folderIndexCounter > before;
    }());

    Preferences::SetString("RecordTime_c", DateTime::Now().AddHours(1).ToString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(upload());
    Preferences::SetString("RecordTime_c", "yesterday");
    EXPECT_TRUE(upload());
    EXPECT_TRUE(TakeError("UploadRecentLogFiles ParseExact error: "));
}

TEST_F(LogUploadTest, UploadGoesToTheConfiguredAddressWithTheIdCut) {
    const std::string id(60, 'x');
    GamePatcher::UploadRecentLogFiles("err04", "err04", id, kCooldown);
    auto sent = Uploads(1);
    EXPECT_EQ(sent.at(0).first, "/r/1.0.0/upload");
    EXPECT_EQ(sent.at(0).second.at("uid").contents, std::string(48, 'x'));
    EXPECT_EQ(sent.at(0).second.at("folder").contents, "err04");
    EXPECT_EQ(sent.at(0).second.at("token").contents, "0A1B2C3D");

    Configure({{"LOG_UPLOAD_URL", server.Url("/logs/upload")}});
    GamePatcher::UploadRecentLogFiles("benchmark", "benchmark", "dev", kCooldown);
    EXPECT_EQ(Uploads(2).at(1).first, "/logs/upload");
}

TEST_F(LogUploadTest, OneFileIsPostedCompressedOnRequestAndAMissingOneNotAtAll) {
    const auto heard = std::make_shared<std::optional<std::string>>();
    const GamePatcher::OnWWWRequestFinish onFinish = [heard](const std::optional<std::string>& text, const auto&,
                                                             int32_t, const auto&) { *heard = text; };
    EXPECT_FALSE(
        GamePatcher::UploadFileToServer(server.Url("/upload"), Root() + "/none.txt", "", true, "f", "u", 0, onFinish));
    EXPECT_TRUE(TakeError("File not exists. " + Root() + "/none.txt"));

    File::Write(Root() + "/report.txt", engine::ToBytes("the report"));
    EXPECT_TRUE(GamePatcher::UploadFileToServer(server.Url("/upload"), Root() + "/report.txt", "text/plain", true, "f",
                                                "u", 7, onFinish));
    RunFramesUntil([&] { return heard->has_value(); });
    EXPECT_EQ(**heard, "ok");
    const auto fields = Uploads(1).at(0).second;
    EXPECT_EQ(fields.at("file").fileName, "report.txt.bz2");
    EXPECT_EQ(fields.at("file").contentType, "text/plain");
    EXPECT_EQ(engine::AsText(engine::Bzip2::Decompress(engine::ToBytes(fields.at("file").contents))), "the report");
    EXPECT_EQ(fields.at("index").contents, "7");
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(LogUploadTest, OutputLogIsZippedFromACopyThatGoesAndTheZipGoesAfterThePost) {
    const std::string temp = Root() + "/QVLog/temp/outputlog";
    EXPECT_FALSE(GamePatcher::ZipOutputLogAndUploadToServer(server.Url("/upload"), "out", "u"));
    EXPECT_FALSE(Folder::Exists(temp));

    File::Write(Root() + "/output_log.txt", engine::ToBytes("engine output"));
    EXPECT_TRUE(GamePatcher::ZipOutputLogAndUploadToServer(server.Url("/upload"), "out", "u"));
    EXPECT_FALSE(Folder::Exists(temp));
    const auto fields = Uploads(1).at(0).second;
    EXPECT_EQ(fields.at("file").fileName, "outputlog.zip");
    EXPECT_EQ(fields.at("index").contents, "0");
    File::Write(TempFolder() + "/got.zip", engine::ToBytes(fields.at("file").contents));
    const auto entries = engine::Zip::List(TempFolder() + "/got.zip");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "output_log.txt");
    RunFramesUntil([&] { return TimesLogged("Upload finished. " + temp + ".zip") > 0; });
    EXPECT_FALSE(File::Exists(temp + ".zip"));
}

}  // namespace
}  // namespace ZR::Framework
