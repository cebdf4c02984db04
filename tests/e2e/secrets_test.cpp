// The player's secrets and the build's keys, planted where a real run puts them, stay where they belong: the password
// goes to the web server only as the login post's MD5 text and rests encrypted, the login token reaches the game
// server and nothing else, and each key goes only where its own exchange carries it. Nothing that the client writes,
// logs or uploads holds any of them, plain or encoded.

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>

#include <gmock/gmock.h>

#include "binding/lua_vm.h"
#include "boot/data/game_consts.h"
#include "boot/diagnostics/log_uploader.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/game_updater.h"
#include "core/app/zr_root.h"
#include "core/log/qv_reporter.h"
#include "core/settings/static_config.h"
#include "core/util/util.h"
#include "engine/codec/ascii.h"
#include "engine/codec/zip.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/io/preferences.h"
#include "engine/io/protected_storage.h"
#include "engine/object/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "lua/qv_lua_manager.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/qv_game_account_mgr.h"
#include "net/login/talking_data_client.h"
#include "support/game/player_fixture.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using engine::Format, engine::Json;
using ZR::Framework::GamePatcher;

// Distinctive enough that no other text holds them by chance; the password and the upload token hold characters that
// percent-encoding changes too.
constexpr std::string_view kAccount = "heathwarden";
constexpr std::string_view kPassword = "Gorse+Lark/Moor=7&Q";
constexpr std::string_view kPayDevKey = "5C1E9A3B-7D24-4F6E-9B80-A1C3E5F70D42";
constexpr std::string_view kAnalyticsKey = "8F3A61C0D94E27B5A0C1E6F3927D4B18";
constexpr std::string_view kUploadToken = "Whinchat/Upload+Token=5517";

/// Every line of the engine's log, from any thread: what the program's output and its log files would hold.
class LogLines : public engine::LogListener {
public:
    LogLines() { engine::Log::AddListener(*this); }
    ~LogLines() { engine::Log::RemoveListener(*this); }

    void OnLogMessage(engine::LogType, std::string_view text, std::string_view trace) override {
        const std::lock_guard lock(mutex);
        all.append(text).append("\n").append(trace).append("\n");
    }

    std::string Text() {
        const std::lock_guard lock(mutex);
        return all;
    }

private:
    std::mutex mutex;
    std::string all;
};

/// What the program writes to its standard output, the console, while this lives. It is passed on once taken.
class ConsoleOutput {
public:
    ConsoleOutput() { testing::internal::CaptureStdout(); }
    ~ConsoleOutput() { Take(); }

    const std::string& Take() {
        if (!taken) {
            taken = testing::internal::GetCapturedStdout();
            std::fputs(taken->c_str(), stdout);
        }
        return *taken;
    }

private:
    std::optional<std::string> taken;
};

/// A secret by name, and the forms in which a careless line would write it.
struct Secret {
    std::string name;
    std::string text;

    std::vector<std::string> Forms() const {
        const engine::ByteView bytes(text);
        return {text,
                engine::Base64::Encode(bytes),
                engine::Hex::Encode(bytes),
                engine::Hex::EncodeUpper(bytes),
                engine::Percent::Encode(text),
                engine::Percent::EncodeFormField(text)};
    }
};

/// What was written somewhere, by the name of the place.
using Writings = std::vector<std::pair<std::string, std::string>>;

class SecretsTest : public PlayerFixture {
protected:
    /// The build's keys as settings of the data folder's static configuration, which the package's copy underlies.
    void PlantKeys() {
        Json config = Json::Object();
        config.Set("PAY_DEV_KEY", Json(std::string(kPayDevKey)));
        config.Set("TD_APP_KEY", Json(std::string(kAnalyticsKey)));
        config.Set("TD_API_HOST", Json(Servers().WebUrl()));
        config.Set("LOG_UPLOAD_TOKEN", Json(std::string(kUploadToken)));
        engine::File::Write(engine::Path::Join(engine::DataFolders::Persistent(), "StaticConfig.json"),
                            config.ToString());
        Json key = Json::Object(), account = Json::Object();
        key.Set("key", Json(std::string(kPayDevKey)));
        Servers().Order("web_pay_dev_key", key.ToString());
        account.Set("name", Json(std::string(kAccount)));
        account.Set("password", Json(std::string(kPassword)));
        Servers().Order("web_account", account.ToString());
    }

    /// Types the account into the login window that the login procedure shows, and enters, as a player does.
    void LogIn() {
        ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
        ASSERT_NO_FATAL_FAILURE(PlayerFixture::LogIn(kAccount, kPassword));
        StepStillUntil([] { return !ZR::ZRRoot::Instance()->loginToken.empty(); });
        ASSERT_TRUE(StepUntil([] { return Lua<bool>("return Login.user ~= nil"); }));
    }

    /// Clicks the OK button of the box that shows, once it shows. Asked for at once after the login, the box waits
    /// behind the home screen's intro, which hides the UI, as a player waits for it.
    void Confirm() {
        StepStillUntil([] { return engine::SceneObject::Find("Sheet/Ok") != nullptr; });
        Step();
        ASSERT_TRUE(StepUntil([] { return !ScreenSpot::WhyUnseen(engine::SceneObject::Find("Sheet/Ok")); }))
            << ScreenSpot::WhyUnseen(engine::SceneObject::Find("Sheet/Ok")).value_or("");
        Mouse().Click(engine::SceneObject::Find("Sheet/Ok"));
        Step();
    }

    /// A sandbox order, confirmed in its box, until the web server has accepted it.
    void Pay() {
        ZR::PlatformSDK::GetIns()->Pay("moss-pouch", 2, 30, "Moss pouch", "Thirty moss", "wren-order-1");
        ASSERT_NO_FATAL_FAILURE(Confirm());
        StepStillUntil([&] { return WebRequestsTo("/paydev") == 1; });
        ASSERT_NO_FATAL_FAILURE(Confirm());
        // The web server accepts only an order that the shared key signs.
        EXPECT_GE(TimesLogged(R"(paydev result: {"error":"0")"), 1);
    }

    void ReportACharge() {
        ZR::TalkingDataClient::Request(R"({"orderID": "wren-order-1", "currencyAmount": 60})");
        StepStillUntil([&] { return !Servers().Order("web_charges").Items().empty(); });
    }

    int WebRequestsTo(std::string_view pathEnd) {
        int count = 0;
        const Json requests = Servers().Order("web_requests");
        for (const Json& request : requests.Items()) {
            count += request["path"].AsText().ends_with(pathEnd);
        }
        return count;
    }

    void UploadTheLogs() {
        const std::string uploader = Format("LogUploader{0}", ZR::Framework::LogUploader::folderIndexCounter);
        GamePatcher::UploadRecentLogFiles("secrets", "secrets", "wren-device", 0);
        ASSERT_TRUE(engine::SceneObject::Find(uploader));
        // It goes once its zips are posted and deleted, on frames in which time passes.
        ASSERT_TRUE(StepUntil([&] { return engine::SceneObject::Find(uploader) == nullptr; }));
        EXPECT_GE(WebRequestsTo("/upload"), 1);
    }

    /// The static configuration cut short, as an interrupted write leaves it, read again as a start reads it.
    void ReadAHalfWrittenConfiguration() {
        const std::string path = engine::Path::Join(engine::DataFolders::Persistent(), "StaticConfig.json");
        const std::string text = engine::File::ReadText(path);
        engine::File::Write(path, text.substr(0, text.size() - 1));
        ZR::StaticConfig::InitStaticConfig();
        for (const char* line : {"LoadJsonConfig error: ", "LoadJsonConfig fullpath: ", "characters, not shown"}) {
            EXPECT_TRUE(TakeError(line));
            while (TakeError(line)) continue;  // the game's log passes each line on to the engine's too
        }
        Step();
    }

    /// Each file below the folder, and each file of each zip there, by its path.
    Writings FilesBelow(const std::string& folder) {
        Writings found;
        for (const std::string& path : engine::Folder::Files(folder, "*", engine::Folder::Depth::All)) {
            const engine::Bytes contents = engine::File::Read(path);
            found.emplace_back(path, std::string(engine::AsText(contents)));
            if (path.ends_with(".zip")) AppendZip(path, path, found);
        }
        return found;
    }

    void AppendZip(const std::string& place, const std::string& archive, Writings& found) {
        const std::string unpacked = TempFolder() + Format("/unpacked{0}", unpackedCount++);
        engine::Zip::Extract(archive, unpacked);
        for (auto& [path, text] : FilesBelow(unpacked))
            found.emplace_back(Format("{0}:{1}", place, path), std::move(text));
    }

    /// What the web server received, each request as one text, with the one place of each secret that the exchange
    /// needs taken out once it is checked.
    Writings WebBodies(const std::string& passwordMd5) {
        Writings found;
        int logins = 0, uploads = 0, charges = 0;
        const Json requests = Servers().Order("web_requests");
        for (Json request : requests.Items()) {
            const std::string path = request["path"].AsText();
            Json* form = request.Find("form");
            if (path.ends_with("/logindev")) {
                EXPECT_EQ(form->At("password").AsText(), passwordMd5);
                form->Set("password", Json(""));
                ++logins;
            } else if (path.ends_with("/upload")) {
                EXPECT_EQ(form->At("token").AsText(), kUploadToken);
                form->Set("token", Json(""));
                ++uploads;
            } else if (path.starts_with("/api/charge/")) {
                EXPECT_EQ(path, "/api/charge/" + std::string(kAnalyticsKey));
                request.Set("path", Json("/api/charge/"));
                ++charges;
            }
            found.emplace_back("web request " + path, request.ToString());
        }
        EXPECT_EQ(logins, 1);
        EXPECT_GE(uploads, 1);
        EXPECT_EQ(charges, 1);
        const Json chargeBodies = Servers().Order("web_charges"), files = Servers().Order("web_uploaded_files");
        for (const Json& body : chargeBodies.Items()) found.emplace_back("charge", body.AsText());
        for (const Json& file : files.Items()) {
            const std::string zip = TempFolder() + Format("/upload{0}.zip", unpackedCount++);
            engine::File::Write(zip, engine::Base64::Decode(file.AsText()));
            found.emplace_back("upload", std::string(engine::AsText(engine::File::Read(zip))));
            AppendZip("upload", zip, found);
        }
        EXPECT_THAT(
            found,
            testing::Contains(testing::Key(testing::AllOf(testing::StartsWith("upload:"), testing::EndsWith(".log")))));
        return found;
    }

    /// Fails for each form of each secret that the text holds.
    static void ExpectNone(const std::vector<Secret>& secrets, const Writings& writings) {
        for (const auto& [place, text] : writings) {
            for (const Secret& secret : secrets) {
                for (const std::string& form : secret.Forms()) {
                    EXPECT_EQ(text.find(form), std::string::npos)
                        << "the " << secret.name << " as \"" << form << "\" is in " << place;
                }
            }
        }
    }

    static bool OwnerOnly(const std::string& path) {
        const fs::perms perms = fs::status(path).permissions();
        return (perms & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none;
    }

    int unpackedCount = 0;
};

TEST_F(SecretsTest, APlayersSecretsAndTheBuildsKeysGoOnlyWhereTheirExchangeTakesThem) {
    LogLines log;
    ConsoleOutput console;
    PlantKeys();
    ASSERT_NO_FATAL_FAILURE(StartToTheLoginProcedure());
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const std::string token = ZR::ZRRoot::Instance()->loginToken;
    const std::string user = QVClient::QVGameAccountMgr::Ins()->UID();
    EXPECT_EQ(user, kAccount);
    EXPECT_EQ(Servers().Order("web_tokens")[std::string(kAccount)].AsText(), token);
    EXPECT_EQ(ZR::StaticConfig::GetStaticConfig("PAY_DEV_KEY"), kPayDevKey);
    ASSERT_NO_FATAL_FAILURE(Pay());
    ASSERT_NO_FATAL_FAILURE(ReportACharge());
    ASSERT_NO_FATAL_FAILURE(UploadTheLogs());
    ASSERT_NO_FATAL_FAILURE(ReadAHalfWrittenConfiguration());
    // Everything out on disk, as the program's end leaves it.
    QVClient::QVReporter::Ins()->SaveReporter();
    engine::Preferences::Save();

    // The password rests in the encrypted file, readable by the player alone, and the token nowhere.
    const std::string passwordMd5 = Util::GetMd5Str(kPassword);
    EXPECT_EQ(engine::ProtectedStorage::Get("Password"), passwordMd5);
    EXPECT_EQ(engine::ProtectedStorage::Get("Token"), std::nullopt);
    const std::string data = engine::DataFolders::Persistent(), settings = engine::DataFolders::Settings();
    for (const std::string& path : {data + "/secrets.bin", settings + "/secrets.key"}) {
        ASSERT_TRUE(engine::File::Exists(path)) << path;
        EXPECT_TRUE(OwnerOnly(path)) << path;
    }

    const Secret password{"password", std::string(kPassword)}, passwordText{"password's MD5 text", passwordMd5},
        loginToken{"login token", token}, payDevKey{"pay key", std::string(kPayDevKey)},
        analyticsKey{"analytics key", std::string(kAnalyticsKey)},
        uploadToken{"upload token", std::string(kUploadToken)},
        packKey{"pack key", std::string(ZR::Framework::GameConsts::pakKey)};
    const std::vector<Secret> all = {password, passwordText, loginToken, payDevKey, analyticsKey, uploadToken, packKey};

    // The static configuration that holds the keys is the build's, not the client's writing.
    Writings written = FilesBelow(data);
    std::erase_if(written, [&](const auto& file) { return file.first == data + "/StaticConfig.json"; });
    if (!settings.starts_with(data + "/")) std::ranges::move(FilesBelow(settings), std::back_inserter(written));
    written.emplace_back("the log", log.Text());
    written.emplace_back("the console", console.Take());
    EXPECT_THAT(written, testing::Contains(testing::Key(testing::EndsWith(".log"))));
    ExpectNone(all, written);
    ExpectNone(all, WebBodies(passwordMd5));

    // Every request to the game server carries the token: that is what it is for. Nothing else goes there.
    Writings game;
    const Json received = Servers().Order("received");
    for (const Json& request : received.Items()) game.emplace_back("game request", request.ToString());
    EXPECT_THAT(game, testing::Contains(testing::Pair(testing::_, testing::HasSubstr(token))));
    ExpectNone({password, passwordText, payDevKey, analyticsKey, uploadToken, packKey}, game);
}

}  // namespace
}  // namespace testing_support
