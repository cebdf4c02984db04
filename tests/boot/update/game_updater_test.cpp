/*
 * Drives GameUpdater through a start: extraction of the packaged data, server info, patch list,
 * download and preload. The fixture lays out a packaged build and plays both web server and
 * content server; a case sets what they answer, calls StartUpdater, and runs frames with
 * RunUntilStage until a stage or a failure. Answers are shared with the server's handler under one
 * mutex. While no patch list is set its request stalls, which holds a run in LoadingPatchList for
 * inspection. A case that starts several runs destroys the old updater first. PatchDownloadTest
 * adds real zips, and CodePatchTest adds signed code patches.
 */
#include "boot/update/updater/game_updater.h"

#include <cmath>
#include <cstdlib>
#include <mutex>

#include <gmock/gmock.h>

#include "assets/qv_asset_mgr.h"
#include "binding/compiled_patch.h"
#include "boot/data/game_consts.h"
#include "boot/data/pack_builder.h"
#include "boot/data/package_manager.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/debug_select_server.h"
#include "core/settings/game_local_data_manager.h"
#include "core/settings/static_config.h"
#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/codec/zip.h"
#include "engine/http/reachability.h"
#include "engine/input/input_feed.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/preferences.h"
#include "engine/os/application.h"
#include "engine/os/screen.h"
#include "engine/ui/graphics/label.h"
#include "support/engine/fake_platform.h"
#include "support/engine/http_server.h"
#include "support/engine/project_paths.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

namespace DataFolders = engine::DataFolders;
namespace File = engine::File;
using Error = GameUpdater::UpdateError;
using Stage = GameUpdater::UpdateStage;
using testing_support::HttpServer, testing_support::RunFramesUntil;

// The box shows a CONFIRM text followed by the error's number in brackets, unless CUSTOM_ERROR has
// a text under that number, as it has for 6. Some texts are left out here and inserted by the
// cases that need them, because without them the common text is shown.
constexpr std::string_view kStrings = R"({
    "STATUS_EXTRACTING_DATA": "Unpacking", "STATUS_LOADING_SERVERINFO": "Asking the server",
    "STATUS_CHECKING_VERSION": "Checking the version", "STATUS_UPDATING": "Updating {0}/{1}",
    "CONFIRM_COMMON_ERROR": "Something went wrong", "CONFIRM_UPDATE": "Download {0}?", "CONFIRM_NETWORK_NOT_REACHABLE": "No network",
    "CONFIRM_OUT_OF_DISK_SPACE": "Need {0}, have {1}",
    "CUSTOM_ERROR": {"6": "The server said nothing"}
})";

class GameUpdaterTest : public testing_support::GameFixture {
protected:
    GameUpdaterTest() {
        // The static configuration has to be loaded before the strings are packaged, as
        // LOCALIZATION is part of their file name.
        Package("StaticConfig.json", "{}");
        StaticConfig::InitStaticConfig();
        // Fixes the network state, so that the runs don't depend on the machine's own connection.
        engine::Reachability::Override(true);
        PackageBuild("Brindlemoor", "b1");
        Package(Format("UpdaterStrings.{0}.json", StaticConfig::LOCALIZATION), kStrings);
        PackageRaw("ClientVersion.txt", "1.0.0");
        // A pack's content is merely its own name, for example "Table" in Pak/Table.pak. That is
        // enough to follow the copying, but such a file doesn't open as a pack, so a run that gets
        // as far as opening them fails there.
        for (const std::string& pack : PackageManager::pakList) PackageRaw(PackageManager::GetPakPath(pack), pack);
        Answer(UsableInfo());
    }

    static std::string Outside(std::string_view name) { return Format("{0}/{1}", DataFolders::Persistent(), name); }

    static void Package(std::string_view name, std::string_view text) {
        File::Write(Format("{0}/texts/{1}", DataFolders::Application(), name), text);
    }

    static void PackageRaw(std::string_view name, std::string_view bytes) {
        File::Write(Format("{0}/{1}", DataFolders::PackagedRaw(), name), bytes);
    }

    // The build time decides whether the packaged data is extracted again, and the ending of the
    // server name decides whether the run stops at the server picker. Doubled braces are literal
    // ones for Format.
    void PackageBuild(std::string_view serverName, std::string_view buildTime) {
        Package("BuildInfo.json", Format(R"({{"ServerName": "{0}", "WebServer": "{1}", "BuildTime": "{2}"}})",
                                         serverName, server.Url(), buildTime));
    }

    /// With the content on the same server, and more members if given.
    std::string UsableInfo(std::string_view more = "") const {
        // The offered version is one step above the packaged 1.0.0. The extra members are put
        // straight after the closing quote of "cdn", so the text given must start with a comma.
        return Format(R"({{"ver": "1.0.1", "cdn": "{0}/"{1}}})", server.Url(), more);
    }

    void Answer(std::string text, int status = 200) {
        // The handler reads both values under the same lock, so a request sees the text and the
        // status of one call together.
        const std::lock_guard lock(mutex);
        answer = std::move(text);
        answerStatus = status;
    }

    /// The start-up steps posted for the statistics, in order.
    std::vector<std::string> StepsPosted() const {
        std::vector<std::string> steps;
        for (const auto& request : server.Requests()) {
            if (request.target.ends_with("/statistics")) steps.push_back(request.body);
        }
        return steps;
    }

    // Leaves out the statistics posts, whose number and timing are of no interest to these cases,
    // so that index 0 is the first request of the update itself.
    std::vector<std::string> OtherTargets() const {
        std::vector<std::string> targets;
        for (const auto& request : server.Requests()) {
            if (!request.target.ends_with("/statistics")) targets.push_back(request.target);
        }
        return targets;
    }

    int ServerInfoRequests() const {
        int count = 0;
        // Adds 1 for a request whose target holds "/ver?k=" and 0 otherwise; repeated attempts
        // count one by one.
        for (const auto& request : server.Requests()) count += request.target.find("/ver?k=") != std::string::npos;
        return count;
    }

    /// An updater with the box's message, which starts its first run in the next frame.
    Ref<GameUpdater> StartUpdater() {
        updater = Spawn<GameUpdater>();
        const Ref<SceneObject> box = SceneObject::Create("Confirm", updater->GetSceneObject());
        // The updater's fields are filled here because the first run starts in the next frame and
        // writes its status and messages to them.
        updater->m_Confirm = box;
        updater->m_ContentText = SceneObject::Create("Content", box)->AddComponent<engine::Label>();
        updater->m_Tips = SceneObject::Create("Tips", updater->GetSceneObject())->AddComponent<engine::Label>();
        return updater;
    }

    /// Runs frames until the run stops in that stage or fails.
    void RunUntilStage(Stage stage) {
        // A failure ends the waiting too, so a case has to check the stage or the error code
        // afterwards to know which of the two happened.
        RunFramesUntil([&] { return updater->CurStage() == stage || updater->CurStage() == Stage::UpdateFailed; });
    }

    std::string Message() const { return updater->m_ContentText->Text(); }

    /// The patch list's body; while there is none, its request waits for ever.
    void ServePatchList(std::string body) {
        const std::lock_guard lock(mutex);
        patchList = std::move(body);
    }

    std::mutex mutex;
    std::string answer;
    int answerStatus = 200;
    std::optional<std::string> patchList;
    std::vector<std::pair<std::string, std::string>> contentFiles;
    // After what it serves, so that it stops answering before that goes.
    HttpServer server{[this](HttpServer::Call& call) {
        // A lock that can be released early is needed here, since the last branch gives it up
        // before it stalls.
        std::unique_lock lock(mutex);
        if (call.target.ends_with("/statistics")) return call.Answer(200, "");
        // Content files are matched by the end of the target, which leaves the host and the
        // folders in front of the name open.
        for (const auto& [name, body] : contentFiles) {
            if (call.target.ends_with("/" + name)) return call.Answer(200, body);
        }
        // Whatever is neither statistics, content nor patch list gets the prepared answer, so it
        // serves the server info as well as the device report.
        if (call.target.find("/patchlist") == std::string::npos) return call.Answer(answerStatus, answer);
        if (patchList) return call.Answer(200, *patchList);
        // Stalling with the lock held would block other requests and also the test's own calls to
        // Answer and ServePatchList.
        lock.unlock();
        call.Stall();
    }};
    Ref<GameUpdater> updater;
};

TEST_F(GameUpdaterTest, FirstRunCopiesThePackagedDataThenAsksTheServerInfo) {
    StartUpdater();
    RunUntilStage(Stage::LoadingPatchList);
    ASSERT_EQ(updater->CurStage(), Stage::LoadingPatchList) << updater->GetErrorStr();

    // The saved build time marks a finished extraction; a later run compares it with the packaged
    // one to decide whether to copy again.
    EXPECT_EQ(File::ReadText(Outside("BuildTime.txt")), "b1");
    EXPECT_EQ(File::ReadText(GamePatcher::clientVersionSavePath()), "1.0.0");
    EXPECT_EQ(File::ReadText(PackageManager::GetPakLoadPath() + "Pak/Table.pak"), "Table");
    EXPECT_THAT(OtherTargets().at(0), testing::EndsWith("/ver?k=Brindlemoor.1"));
    ASSERT_FALSE(StepsPosted().empty());
    EXPECT_THAT(StepsPosted().front(), testing::MatchesRegex("userid=[^&]+&loginstep=2000[0-9][0-9]"));
    EXPECT_EQ(GamePatcher::newVersion, "1.0.1");
    // The "cdn" address ends in a slash, and the platform's folder follows it without a second
    // one.
    EXPECT_EQ(GamePatcher::resourceUrl, server.Url() + "/android");
    // The answer names no game server, so host and port are the defaults.
    EXPECT_EQ(GamePatcher::serverHost, "127.0.0.1");
    EXPECT_EQ(GamePatcher::serverPort, 10101);
    // The members of the server's answer can be read through the static configuration afterwards.
    EXPECT_EQ(StaticConfig::GetStaticConfig("ver"), "1.0.1");
}

TEST_F(GameUpdaterTest, ALanguageWithoutTextsOfItsOwnReadsTheGamesOwnAndSaysSoOnce) {
    // The tag has to change before the configuration is loaded again. The constructor packaged
    // texts for the earlier language alone, so "en" has no file of its own at this point.
    QVClient::QVAssetMgr::Ins()->I18N_TAG = "en";
    StaticConfig::InitStaticConfig();
    ASSERT_EQ(StaticConfig::LOCALIZATION, "en");
    StartUpdater();
    RunUntilStage(Stage::LoadingPatchList);
    ASSERT_EQ(updater->CurStage(), Stage::LoadingPatchList) << updater->GetErrorStr();
    // The status line comes from the texts of the game's own language, as a fallback.
    EXPECT_EQ(updater->m_Tips->Text(), "Checking the version");
    // The texts are read again after the extraction, and the run goes on without a second word of it.
    EXPECT_EQ(TimesLogged("The updater has no texts for the language \"en\""), 1);

    // Once a file for the language exists, a new updater prefers it to the fallback.
    Package("UpdaterStrings.en.json", R"({"STATUS_CHECKING_VERSION": "Checking in English"})");
    updater->GetSceneObject()->Destroy();
    StartUpdater();
    RunUntilStage(Stage::LoadingPatchList);
    EXPECT_EQ(updater->m_Tips->Text(), "Checking in English");
}

TEST_F(GameUpdaterTest, AnswersThatCannotBeUsedEndInTheirError) {
    struct Case {
        std::string answer;
        Error error;
    };
    // The rows cover the order of the checks. An answer of blanks is empty before it is parsed; a
    // version with a slash or a backslash, a missing "cdn", a port that is no number or a "tag"
    // that is an object fail the parse; a blank version has its own error. The last two rows parse
    // well and stop because of what they say: a required version of 1.2.0 and a maintenance state.
    for (const auto& [answer, error] : std::vector<Case>{
             {R"({"ver": "../../x", "cdn": "c"})", Error::ParseServerInfoFailed},
             {R"({"ver": "1/0.1", "cdn": "c"})", Error::ParseServerInfoFailed},
             {R"({"ver": "1\\0.1", "cdn": "c"})", Error::ParseServerInfoFailed},
             {R"({"ver": "1.0.1"})", Error::ParseServerInfoFailed},
             {R"({"ver": "1.0.1", "cdn": "c", "host": "h", "port": "x"})", Error::ParseServerInfoFailed},
             {R"({"ver": "1.0.1", "cdn": "c", "tag": {"a": 1}})", Error::ParseServerInfoFailed},
             {"[1, 2]", Error::ParseServerInfoFailed},
             {"not json", Error::ParseServerInfoFailed},
             {R"({"ver": " ", "cdn": "c"})", Error::EmptyNewVersion},
             {" \n", Error::ServerInfoEmpty},
             {R"({"ver": "1.0.1", "cdn": "c", "supportver": "1.2.0"})", Error::VersionError},
             {R"({"ver": "1.0.1", "cdn": "c", "state": "maintain1"})", Error::ServerMaintain},
         }) {
        SCOPED_TRACE(answer);
        // A marker that shows whether a refused answer has changed anything.
        GamePatcher::newVersion = "before";
        Answer(answer);
        StartUpdater();
        RunUntilStage(Stage::UpdateFailed);
        EXPECT_EQ(updater->ErrorCode(), error);
        const bool uploadsLogs = error != Error::VersionError && error != Error::ServerMaintain;
        // An answer that can't be used is dropped whole: neither the new version nor the static
        // configuration takes a part of it. The two other errors come from answers that were read
        // successfully, so they are not checked here.
        if (uploadsLogs) {
            EXPECT_EQ(GamePatcher::newVersion, "before");
            EXPECT_EQ(StaticConfig::GetStaticConfig("ver"), std::nullopt);
        }
        // The logs go up under a key of the error's number in two digits, except for the errors that need no report.
        const int32_t number = static_cast<int32_t>(error);
        // ServerInfoEmpty has the number 6, for example, and so the key RecordTime_err06.
        EXPECT_EQ(engine::Preferences::HasKey(Format("RecordTime_err{0}{1}", number < 10 ? "0" : "", number)),
                  uploadsLogs);
        TakeErrors();
        updater->GetSceneObject()->Destroy();
        // Gives the destroyed updater a frame to go before the next row starts its own.
        Step();
    }
}

TEST_F(GameUpdaterTest, TheAnswerSaysWhereTheGameServerAndTheContentAre) {
    struct Case {
        std::string members;
        std::string host;
        int32_t port;
    };
    // A host counts only together with its own port, and "host" with "port" goes before "phost"
    // with "pport". The fourth row has a host and the other pair's port; the two are not combined,
    // and the defaults apply. A port may be a number or a text with blanks around it.
    for (const auto& [members, host, port] : std::vector<Case>{
             {R"(, "host": "h", "port": " 7001 ", "phost": "p", "pport": "9")", "h", 7001},
             {R"(, "host": "h", "port": 7002)", "h", 7002},
             {R"(, "host": "h", "phost": "p", "pport": "9")", "p", 9},
             {R"(, "host": "h", "pport": "9")", "127.0.0.1", 10101},
             {R"(, "phost": "p")", "127.0.0.1", 10101},
         }) {
        SCOPED_TRACE(members);
        // Clears what the previous row left, so that a default of 10101 is known to be set by this
        // run.
        GamePatcher::serverPort = 0;
        Answer(UsableInfo(members + R"(, "cdnbak": "http://backup//", "tag": "t1", "newapp": "http://app")"));
        StartUpdater();
        RunUntilStage(Stage::LoadingPatchList);
        ASSERT_EQ(updater->CurStage(), Stage::LoadingPatchList) << updater->GetErrorStr();
        EXPECT_EQ(GamePatcher::serverHost, host);
        EXPECT_EQ(GamePatcher::serverPort, port);
        EXPECT_EQ(GamePatcher::resourceUrlBak, "http://backup/android");
        EXPECT_EQ(GamePatcher::serverTag, "t1");
        EXPECT_EQ(GamePatcher::newAppDownloadPage, "http://app");
        updater->GetSceneObject()->Destroy();
        Step();
    }
}

TEST_F(GameUpdaterTest, OkOnAVersionErrorOpensTheNewAppPageWhenThereIsOneAndQuitsOtherwise) {
    const Ref<testing_support::RecordingDevice> device = testing_support::RecordingDevice::Install();
    const Ref<testing_support::ScriptedAndroid> android = testing_support::ScriptedAndroid::Install();
    android->Answer("getPackageManager", Make<engine::AndroidObject>("Packages"));
    android->Answer("getPackageInfo", Make<engine::AndroidObject>("Package"));
    // The page comes before the empty text, because the second round sets the quitting flag, which
    // nothing in the loop resets and which the first round expects to be clear.
    for (const std::string page : {"http://app", ""}) {
        SCOPED_TRACE(page);
        // The required version 1.2.0 lies above both the packaged 1.0.0 and the offered 1.0.1,
        // which makes each round end in a version error.
        Answer(UsableInfo(Format(R"(, "supportver": "1.2.0", "newapp": "{0}")", page)));
        StartUpdater();
        RunUntilStage(Stage::UpdateFailed);
        ASSERT_EQ(updater->ErrorCode(), Error::VersionError);
        TakeErrors();
        updater->OnClickButtonOk();
        if (page.empty()) {
            EXPECT_TRUE(engine::Application::IsQuitting());
        } else {
            EXPECT_THAT(device->openedUrls, testing::ElementsAre(page));
            EXPECT_FALSE(engine::Application::IsQuitting());
            EXPECT_EQ(updater->ErrorCode(), Error::NoError);  // a new run has started
        }
        updater->GetSceneObject()->Destroy();
        Step();
    }
}

TEST_F(GameUpdaterTest, NoServerMeansThreeAttemptsAndThenAMessageWhoseOkTriesAgain) {
    Answer("down", 503);
    StartUpdater();
    RunUntilStage(Stage::UpdateFailed);
    EXPECT_EQ(updater->ErrorCode(), Error::LoadServerInfoError);
    // Three requests are made within a single run before it gives up; the failure is shown once,
    // after the last of them.
    EXPECT_EQ(ServerInfoRequests(), 3);
    // No text is listed under 5, so the common one is shown with the number of
    // LoadServerInfoError.
    EXPECT_EQ(Message(), "Something went wrong(5)");
    EXPECT_TRUE(TakeError("503"));

    Answer(UsableInfo());
    updater->OnClickButtonOk();
    RunUntilStage(Stage::LoadingPatchList);
    EXPECT_EQ(updater->CurStage(), Stage::LoadingPatchList);
    // The new run succeeds at its first attempt: three failed requests and one good one. The box
    // that showed the error is closed again.
    EXPECT_EQ(ServerInfoRequests(), 4);
    EXPECT_FALSE(updater->m_Confirm->IsActive());
}

TEST_F(GameUpdaterTest, AWebServerThatAnswersWithoutTheServerInfoIsNotReadyRatherThanTheNetwork) {
    std::string strings(kStrings);
    // Puts one more member in front of CUSTOM_ERROR. The inserted text ends in a comma, which
    // keeps the JSON valid.
    strings.insert(strings.find("\"CUSTOM_ERROR\""), R"("CONFIRM_SERVER_NOT_READY": "Not ready yet", )");
    Package(Format("UpdaterStrings.{0}.json", StaticConfig::LOCALIZATION), strings);
    // A server that is not found or fails at the info is up and not ready; one that refuses the client is another
    // fault, and keeps the common text.
    struct Case {
        int32_t status;
        std::string_view message;
    };
    for (auto [status, message] : {Case{404, "Not ready yet(5)"}, Case{503, "Not ready yet(5)"},
                                   Case{500, "Not ready yet(5)"}, Case{403, "Something went wrong(5)"}}) {
        SCOPED_TRACE(status);
        Answer("no", status);
        StartUpdater();
        RunUntilStage(Stage::UpdateFailed);
        ASSERT_EQ(updater->ErrorCode(), Error::LoadServerInfoError);
        EXPECT_EQ(Message(), message);
        EXPECT_TRUE(TakeError(Format("{0}", status)));
        updater->GetSceneObject()->Destroy();
        Step();
    }
}

TEST_F(GameUpdaterTest, EveryFifthCountedErrorOffersToCleanTheCache) {
    Answer("");
    StartUpdater();
    // OK after the first four errors starts a new run, which fails in the same way. OK on the
    // fifth starts none but raises TryCleanCache at once, which is why no frames are run before
    // the checks below.
    for (int error = 1; error <= 5; ++error) {
        RunUntilStage(Stage::UpdateFailed);
        ASSERT_EQ(updater->ErrorCode(), Error::ServerInfoEmpty);
        EXPECT_EQ(Message(), "The server said nothing(6)");
        EXPECT_TRUE(TakeError("serverInfo text is empty."));
        updater->OnClickButtonOk();
    }
    EXPECT_EQ(updater->ErrorCode(), Error::TryCleanCache);
    // This message is a question to the player and carries no error number.
    EXPECT_EQ(Message(), "Something went wrong");
    // "0" is not the packaged build time "b1", so the next run takes the data for that of another
    // build and extracts it again. It is written when the question appears, before the player has
    // answered.
    EXPECT_EQ(File::ReadText(Outside("BuildTime.txt")), "0");
    EXPECT_TRUE(TakeError("_errorCount5"));

    // The next run finds the data unusable, and extracts it again over what was downloaded.
    File::Write(PackageManager::GetPakLoadPath() + "Pak/Stale.pak", "old");
    Answer(UsableInfo());
    updater->OnClickButtonOk();
    RunUntilStage(Stage::LoadingPatchList);
    EXPECT_FALSE(File::Exists(PackageManager::GetPakLoadPath() + "Pak/Stale.pak"));
    EXPECT_EQ(File::ReadText(Outside("BuildTime.txt")), "b1");
}

TEST_F(GameUpdaterTest, WithoutTextsOrNetworkTheRunStopsAtOnce) {
    engine::Reachability::Override(false);
    StartUpdater();
    // One frame is enough, as the network is checked before anything is requested.
    Step();
    EXPECT_EQ(updater->ErrorCode(), Error::NetworkInvalid);
    EXPECT_EQ(Message(), "No network(2)");
    EXPECT_TRUE(TakeError("Network invalid."));
    updater->GetSceneObject()->Destroy();

    // With the texts gone, the message for that very fault can't come from them, so a built-in
    // "Error" with the number is shown.
    File::Delete(Format("{0}/texts/UpdaterStrings.{1}.json", DataFolders::Application(), StaticConfig::LOCALIZATION));
    StartUpdater();
    Step();
    EXPECT_EQ(updater->ErrorCode(), Error::LoadUpdaterStringFailed);
    EXPECT_EQ(Message(), "Error(1)");
    TakeErrors();
    // Without texts no stage keeps an old status line, not even those that otherwise leave it alone.
    for (const Stage stage : {Stage::None, Stage::LoadingPatchedFiles, Stage::PreloadingResources}) {
        updater->m_Tips->SetText("stale");
        updater->SetCurStage(stage);
        EXPECT_EQ(updater->m_Tips->Text(), "") << static_cast<int>(stage);
    }
}

TEST_F(GameUpdaterTest, ThePercentFigureIsTheTruncatedShareWithinZeroAndAHundred) {
    StartUpdater();
    // The figure's label isn't wired by StartUpdater, since this is the one case that looks at it.
    updater->m_Digit = SceneObject::Create("Digit", updater->GetSceneObject())->AddComponent<engine::Label>();
    struct Case {
        float value;
        std::string_view shown;
    };
    // 0.999 shows 99% and not 100%, because the share is cut and not rounded. The value has to be
    // limited before it becomes an integer: converting a float that is far out of range, or no
    // number at all, is undefined in C++. No number shows as 0%.
    for (const auto [value, shown] : {Case{0.5f, "50%"}, Case{0.999f, "99%"}, Case{2, "100%"}, Case{-1, "0%"},
                                      Case{1e12f, "100%"}, Case{-1e12f, "0%"}, Case{std::nanf(""), "0%"}}) {
        SCOPED_TRACE(value);
        updater->OnSliderValueChanged(value);
        EXPECT_EQ(updater->m_Digit->Text(), shown);
    }
}

TEST_F(GameUpdaterTest, ANewBuildClearsWhatTheOldOneLeftAndTheSameBuildCopiesNothing) {
    const std::string dat = PackageManager::GetPakLoadPath();
    // The saved build time differs from the packaged "b1", which is what starts the clearing.
    File::Write(Outside("BuildTime.txt"), "b0");
    File::Write(GamePatcher::clientVersionSavePath(), "1.0.7");
    // These are leftovers of the earlier build in the places an update writes to: configuration
    // files, a patch list, a pack and a bundle.
    for (const std::string& left :
         {Outside("ClientDLC.json"), Outside("serverConfig.json"), Outside("StaticConfig.json"),
          Outside("patch/patchlist1.0.7.json"), dat + "Pak/Old.pak", dat + "bundles/old.dat"})
        File::Write(left, "old");
    // A file the updater doesn't know; the clearing works on known places and must not empty the
    // whole persistent folder.
    File::Write(Outside("mine.txt"), "kept");
    StartUpdater();
    RunUntilStage(Stage::LoadingPatchList);
    ASSERT_EQ(updater->CurStage(), Stage::LoadingPatchList) << updater->GetErrorStr();
    EXPECT_EQ(TimesLogged("needClearFiles, savedBuildTime: b0"), 1);
    for (const std::string& gone :
         {Outside("ClientDLC.json"), Outside("serverConfig.json"), Outside("StaticConfig.json"),
          Outside("patch/patchlist1.0.7.json"), dat + "Pak/Old.pak", dat + "bundles/old.dat"}) {
        EXPECT_FALSE(File::Exists(gone)) << gone;
    }
    // The folder stays although its content goes.
    EXPECT_TRUE(engine::Folder::Exists(dat + "bundles"));
    EXPECT_EQ(File::ReadText(Outside("mine.txt")), "kept");
    // The version goes back from 1.0.7 to 1.0.0 along with the data. If the old number stayed, the
    // run would take the freshly copied files for newer ones than they are.
    EXPECT_EQ(File::ReadText(GamePatcher::clientVersionSavePath()), "1.0.0");
    EXPECT_EQ(File::ReadText(Outside("BuildTime.txt")), "b1");
    updater->GetSceneObject()->Destroy();
    Step();

    // The same build again: the version of the last update stays, and nothing is copied.
    File::Write(GamePatcher::clientVersionSavePath(), "1.0.5");
    // A missing pack isn't noticed while the build times agree. The comparison of the two times
    // alone decides, so the file doesn't come back.
    File::Delete(dat + "Pak/Table.pak");
    StartUpdater();
    RunUntilStage(Stage::LoadingPatchList);
    ASSERT_EQ(updater->CurStage(), Stage::LoadingPatchList) << updater->GetErrorStr();
    // The line is written with the saved build time even though this run copies nothing.
    EXPECT_EQ(TimesLogged("needExtract, savedBuildTime: b1"), 1);
    EXPECT_FALSE(File::Exists(dat + "Pak/Table.pak"));
    EXPECT_EQ(File::ReadText(GamePatcher::clientVersionSavePath()), "1.0.5");
    // Counts both runs of this case, one request for each.
    EXPECT_EQ(ServerInfoRequests(), 2);
    TakeErrors();
}

TEST_F(GameUpdaterTest, APackagedFileThatCannotBeWrittenLeavesTheExtractionUndone) {
    // A folder where the pack should go makes its write fail.
    engine::Folder::Create(PackageManager::GetPakLoadPath() + "Pak/Table.pak");
    StartUpdater();
    RunUntilStage(Stage::LoadingPatchList);
    EXPECT_EQ(updater->ErrorCode(), Error::ExtractFileFailed);
    // The build time is written after the copies have succeeded. Since it is missing, the next run
    // starts the extraction from the beginning.
    EXPECT_FALSE(File::Exists(Outside("BuildTime.txt")));
    EXPECT_EQ(ServerInfoRequests(), 0);
    TakeErrors();
    updater->GetSceneObject()->Destroy();
    Step();

    // A testing client goes on without it, to its server picker.
    PackageBuild("s1android", "b1");
    StartUpdater();
    RunFramesUntil([&] { return File::Exists(Outside("BuildTime.txt")); });
    EXPECT_EQ(updater->ErrorCode(), Error::NoError);
    EXPECT_TRUE(updater->GetSceneObject()->GetComponent<DebugSelectServer>());
    TakeErrors();
}

TEST_F(GameUpdaterTest, ACopyOfAFailedRunDoesNotCountForTheNext) {
    // The first run fails before its copies end; its late copies must not finish the next run's count.
    StartUpdater();
    // One frame starts the copies without waiting for them, and the error is then set by hand in
    // the middle of the extraction.
    Step();
    updater->SetError("stop", Error::ExtractFileFailed);
    TakeErrors();
    updater->OnClickButtonOk();
    RunUntilStage(Stage::LoadingPatchList);
    EXPECT_EQ(updater->CurStage(), Stage::LoadingPatchList);
    EXPECT_EQ(File::ReadText(Outside("BuildTime.txt")), "b1");
    // Exactly one change to this stage shows that late copies of the first run neither completed
    // the second run's count early nor completed it twice.
    EXPECT_EQ(TimesLogged("SetCurStage: LoadingServerInfo"), 1);
}

TEST_F(GameUpdaterTest, LackOfSpaceNamesTheMegabytesForTheRestOfTheRun) {
    constexpr int64_t kMegabyte = 1024 * 1024;
    StartUpdater();
    RunUntilStage(Stage::LoadingPatchList);
    ASSERT_EQ(updater->CurStage(), Stage::LoadingPatchList) << updater->GetErrorStr();
    // Both figures are whole megabytes plus one: 3 MB and 5 bytes needed shows as 4, and exactly 1
    // MB free shows as 2. The 8 in brackets is the number of LoadPatchListError.
    updater->OnPatchListDownloadFinish("patchlist1.0.1.json", std::nullopt, "Out of disk space", 3 * kMegabyte + 5,
                                       kMegabyte);
    EXPECT_EQ(updater->ErrorCode(), Error::LoadPatchListError);
    EXPECT_EQ(Message(), "Need 4MB, have 2MB(8)");
    EXPECT_EQ(TimesLogged("OnPatchListDownloadFinish error: Out of disk space"), 1);
    // A later error of the same run shows the same message; without sizes there is nothing to say about space.
    updater->OnPatchDownloadFinish("boom", 0, 0);
    EXPECT_EQ(Message(), "Need 4MB, have 2MB(17)");
    EXPECT_TRUE(TakeError("Out of disk space"));
    EXPECT_TRUE(TakeError("boom"));

    updater->OnClickButtonOk();
    RunUntilStage(Stage::LoadingPatchList);
    // The new run has forgotten the lack of space, so the same call as above now gives the common
    // text.
    updater->OnPatchDownloadFinish("boom", 0, 0);
    EXPECT_EQ(Message(), "Something went wrong(17)");
    EXPECT_TRUE(TakeError("boom"));
}

TEST_F(GameUpdaterTest, AListWithNothingToDownloadRecordsItsVersionAndGoesOnToThePreload) {
    const std::string json = R"({"version": "1.0.1"})";
    // As it stands, and compressed with BZip2.
    for (const std::string& list : {json, std::string(engine::AsText(GamePatcher::CompressStringToBytes(json)))}) {
        SCOPED_TRACE(list.front());
        ServePatchList(list);
        // The digest is taken over the bytes as they are served. For the second round that means
        // the compressed list, not the JSON inside it.
        Answer(UsableInfo(Format(R"(, "md5": "{0}")", engine::Hex::EncodeUpper(engine::Md5::Of(list)))));
        File::Write(Outside("patch/patchlist1.0.0.json"), "older");
        // The first round leaves 1.0.1 here, and the second extracts nothing because the build
        // time already agrees, so the version has to be put back by hand.
        File::Write(GamePatcher::clientVersionSavePath(), "1.0.0");
        StartUpdater();
        RunUntilStage(Stage::PreloadingResources);
        EXPECT_EQ(updater->CurStage(), Stage::PreloadingResources) << updater->GetErrorStr();
        EXPECT_EQ(File::ReadText(GamePatcher::clientVersionSavePath()), "1.0.1");
        // The list of an older version is removed once the new one has been dealt with.
        EXPECT_FALSE(File::Exists(Outside("patch/patchlist1.0.0.json")));
        // With nothing to download there is nothing to agree to, so the player isn't asked.
        EXPECT_FALSE(updater->m_Confirm->IsActive());
        updater->GetSceneObject()->Destroy();
        Step();
        TakeErrors();  // the stand-in packs do not open
    }
}

TEST_F(GameUpdaterTest, AListThatIsWrongEndsInItsErrorAndNeverInAStart) {
    struct Case {
        std::string list;
        std::string md5;
        Error error;
    };
    const std::string good = R"({"version": "1.0.1"})";
    // The first list is valid JSON with a digest that isn't its own, so the digest check stops it.
    // The next two have the right digest but can't be parsed or decompressed. The last is
    // well-formed, but its major version 2 doesn't fit a client at 1.
    for (const auto& [list, md5, error] : std::vector<Case>{
             {good, std::string(32, '0'), Error::LoadPatchListError},
             {"{not json", engine::Hex::EncodeUpper(engine::Md5::Of("{not json")), Error::LoadPatchListFailed},
             {"BZ-not-bzip2", engine::Hex::EncodeUpper(engine::Md5::Of("BZ-not-bzip2")), Error::LoadPatchListFailed},
             {R"({"version": "2.0.0"})", engine::Hex::EncodeUpper(engine::Md5::Of(R"({"version": "2.0.0"})")),
              Error::VersionError},
         }) {
        SCOPED_TRACE(list);
        ServePatchList(list);
        Answer(UsableInfo(Format(R"(, "md5": "{0}")", md5)));
        StartUpdater();
        // Waits for a stage that a wrong list must not reach, so it is the failure that ends the
        // waiting.
        RunUntilStage(Stage::PreloadingResources);
        EXPECT_EQ(updater->ErrorCode(), error);
        EXPECT_EQ(File::ReadText(GamePatcher::clientVersionSavePath()), "1.0.0");
        // A list that couldn't be read isn't kept on disk under the name of its version.
        if (error == Error::LoadPatchListFailed) EXPECT_FALSE(File::Exists(Outside("patch/patchlist1.0.1.json")));
        TakeErrors();
        updater->GetSceneObject()->Destroy();
        Step();
    }
}

TEST_F(GameUpdaterTest, CancelOnAnUnforcedVersionErrorStartsARunWithoutVersionChecks) {
    const std::string list = R"({"version": "2.0.0"})";
    ServePatchList(list);
    // The answer has no "supportver", so the version error comes from the list alone and the
    // player may decline the new version.
    Answer(UsableInfo(Format(R"(, "md5": "{0}")", engine::Hex::EncodeUpper(engine::Md5::Of(list)))));
    StartUpdater();
    RunUntilStage(Stage::PreloadingResources);
    ASSERT_EQ(updater->ErrorCode(), Error::VersionError);
    EXPECT_TRUE(TakeError("client version mismatch. clientVersion: 1.0.0, patchVersion: 2.0.0"));

    // Cancel starts the run over with the version checks off, so the same list is accepted this
    // time.
    updater->OnClickButtonCancel();
    RunUntilStage(Stage::PreloadingResources);
    EXPECT_EQ(updater->CurStage(), Stage::PreloadingResources) << updater->GetErrorStr();
    // The recorded version is the one in the list, 2.0.0, and not the 1.0.1 that the server info
    // named.
    EXPECT_EQ(File::ReadText(GamePatcher::clientVersionSavePath()), "2.0.0");
    TakeErrors();
}

TEST_F(GameUpdaterTest, EachGroupTakesTheSmallerOfItsFullPackAndPatchesOnlyWherePacksMayBeCompared) {
    // Groups 11, 12 and 1 are recorded as installed at 1.0.0. Group 13 is missing on purpose and
    // so counts as never installed.
    Package("ClientDLC.json", R"({"11": {"patchVersion": "1.0.0", "packVersion": "1.0.0"},
        "12": {"patchVersion": "1.0.0", "packVersion": "1.0.0"}, "1": {"patchVersion": "1.0.0", "packVersion": "1.0.0"}})");
    // A group's full pack and its one patch from 1.0.0, each of that many kilobytes.
    const auto group = [](int32_t number, int64_t full, int64_t patch) {
        return std::pair(
            Format(R"("{0}": [{{"version": "1.0.1", "name": "f{0}.zip", "size": {1}, "md5": "", "group": {0}}}])",
                   number, full * 1024),
            Format(R"("{0}": [{{"version": "1.0.0", "size": 0}}, {{"version": "1.0.1", "name": "p{0}.zip",
                                "size": {1}, "md5": "", "group": {0}}}])",
                   number, patch * 1024));
    };
    const auto [packs11, patches11] = group(11, 300, 200);  // the patch is smaller
    const auto [packs12, patches12] = group(12, 100, 400);  // the full pack is smaller
    const auto [packs13, patches13] = group(13, 10, 1000);  // never installed: the full pack
    const auto [packs1, patches1] = group(1, 50, 500);      // the basic group compares nothing
    const std::string list = Format(R"({{"version": "1.0.1", "packs": {{{0}, {1}, {2}, {3}}},
        "patches": {{{4}, {5}, {6}, {7}}}}})",
                                    packs11, packs12, packs13, packs1, patches11, patches12, patches13, patches1);
    ServePatchList(list);
    const std::string md5 = Format(R"(, "md5": "{0}")", engine::Hex::EncodeUpper(engine::Md5::Of(list)));

    // Without a reset the sum is 200 for group 11, 100 for group 12, 10 for group 13 and 500 for
    // the basic group, 810 in all. With the reset, group 11 takes its full pack of 300 and the sum
    // is 910. The basic group is named in the reset too but stays at its patch of 500.
    for (const auto& [reset, expected] : {std::pair<std::string, std::string>{"", "Download 810.0KB?"},
                                          // The server wants group 11 whole again; the basic group is not reset.
                                          {R"(, "packresetver": "11|1.0.1|1|1.0.1")", "Download 910.0KB?"}}) {
        SCOPED_TRACE(reset);
        Answer(UsableInfo(md5 + reset));
        StartUpdater();
        RunUntilStage(Stage::PatchConfirming);
        ASSERT_EQ(updater->CurStage(), Stage::PatchConfirming) << updater->GetErrorStr();
        EXPECT_EQ(Message(), expected);
        // The download that was never confirmed goes too, and its unpack worker stops.
        const int stopped = TimesLogged("UnzipPatchedFilesThread quit.");
        SceneObject::Find("PatchDownloader1")->Destroy();
        // With nothing to unpack its stop is no fault.
        RunFramesUntil([&] { return TimesLogged("UnzipPatchedFilesThread quit.") > stopped; });
        EXPECT_EQ(TimesLogged("zips were left unpacked"), 0);
        TakeErrors();
        updater->GetSceneObject()->Destroy();
        Step();
    }
}

// Downloads with real archives: the zips are built in the temporary folder, served by the
// fixture's server, and offered by a list whose digest the server info carries. A run therefore
// passes through the whole chain, from the question to the unpacked file.
class PatchDownloadTest : public GameUpdaterTest {
protected:
    /// A full pack of the basic group, holding one file, and the list that offers it with the digest given.
    void Offer(std::optional<std::string> listedMd5 = std::nullopt) {
        OfferZip("Config/Extra.json", "{}", 1, listedMd5);
    }

    /// A zip of one file as the full pack of the group, and the list that offers it with the digest given.
    void OfferZip(const std::string& path, std::string_view contents, int32_t group,
                  std::optional<std::string> listedMd5 = std::nullopt) {
        // The path below the "zip" folder becomes the entry's path inside the archive, and on
        // unpacking the path below the pack folder.
        File::Write(TempFolder() + "/zip/" + path, contents);
        const std::string name = Format("f{0}_1.0.1.zip", group);
        const std::string zipPath = TempFolder() + "/" + name;
        engine::Zip::Create(zipPath, TempFolder() + "/zip", {TempFolder() + "/zip/" + path});
        const std::string zip(engine::AsText(File::Read(zipPath)));
        // By default the list tells the truth about the zip. A digest given by the caller goes
        // into the list instead, while the zip that is served stays the same.
        const std::string md5 = listedMd5.value_or(engine::Hex::EncodeUpper(engine::Md5::Of(zip)));
        // The numbers of the placeholders don't follow their order in the text: 0 is the size, 1
        // the digest, 2 the name and 3 the group, which is used twice.
        const std::string list = Format(
            R"({{"version": "1.0.1", "packs": {{"{3}": [{{"version": "1.0.1", "name": "{2}", "size": {0},
                "md5": "{1}", "group": {3}, "unzippedSize": 2}}]}}}})",
            zip.size(), md5, name, group);
        {
            // The inner block releases the lock before ServePatchList and Answer take it
            // themselves. A std::mutex can't be locked twice by one thread, so without the block
            // this would hang.
            const std::lock_guard lock(mutex);
            contentFiles = {{name, zip}};
        }
        ServePatchList(list);
        Answer(UsableInfo(Format(R"(, "md5": "{0}")", engine::Hex::EncodeUpper(engine::Md5::Of(list)))));
    }

    static constexpr std::string_view kUpdateMismatch = "This update does not belong to this game";

    /// Offers a pack patch of the LuaScripts pack locked with the key, and downloads it once the player agrees. The
    /// installed pack is no pack, so that the merge fails.
    void UpdateWithAPackPatchOf(std::string_view key) {
        // Adds the sentence for an update that doesn't match, so that a case can tell it from the
        // common error.
        std::string strings(kStrings);
        strings.insert(strings.find("\"CUSTOM_ERROR\""),
                       Format("\"CONFIRM_UPDATE_MISMATCH\": \"{0}\", ", kUpdateMismatch));
        Package(Format("UpdaterStrings.{0}.json", StaticConfig::LOCALIZATION), strings);
        // The patch is named after the pack it is to be merged into, and travels inside a zip like
        // any other downloaded file.
        OfferZip("Pak/LuaScripts_patch.pak", PackPatch(key), 12);
        StartUpdater();
        RunUntilStage(Stage::PatchConfirming);
        ASSERT_EQ(updater->CurStage(), Stage::PatchConfirming) << updater->GetErrorStr();
        updater->OnClickButtonOk();
        // Ends in UpdateFailed in practice, since the merge can't succeed; the cases check which
        // error and which message came out.
        RunUntilStage(Stage::PreloadingResources);
    }

    /// A pack patch of one script, locked with the key given.
    std::string PackPatch(std::string_view key) {
        PackBuilder builder;
        builder.Add("Story.lua", "return 1");
        const std::string path = TempFolder() + "/built.pak";
        // The pack is saved under the key and read back as bytes, because it has to go into the
        // zip in its locked form.
        builder.Build().Save(path, key);
        return std::string(engine::AsText(File::Read(path)));
    }
};

TEST_F(PatchDownloadTest, TheConfirmedDownloadIsUnpackedAndRecordsTheNewVersion) {
    Offer();
    StartUpdater();
    RunUntilStage(Stage::PatchConfirming);
    ASSERT_EQ(updater->CurStage(), Stage::PatchConfirming) << updater->GetErrorStr();
    // The exact size depends on how the zip was compressed, so only the start and the unit of the
    // message are fixed.
    EXPECT_THAT(Message(), testing::StartsWith("Download "));
    EXPECT_THAT(Message(), testing::EndsWith("KB?"));
    // The downloader reports from its set-up on, and nothing is downloading yet: the screen keeps its question's line.
    Step(3);
    EXPECT_EQ(updater->m_Tips->Text(), "Checking the version");

    // The answer to the question is what lets the download begin; until then the run rests in
    // PatchConfirming.
    updater->OnClickButtonOk();
    RunUntilStage(Stage::PreloadingResources);
    EXPECT_EQ(updater->CurStage(), Stage::PreloadingResources) << updater->GetErrorStr();
    EXPECT_EQ(File::ReadText(PackageManager::GetPakLoadPath() + "Config/Extra.json"), "{}");
    EXPECT_EQ(File::ReadText(GamePatcher::clientVersionSavePath()), "1.0.1");
    // An update that went well logs each step's end, and no error line.
    EXPECT_EQ(TimesLogged("OnPatchListDownloadFinish: "), 1);
    // The success lines have the colon directly after the function's name and the failures have
    // "error" in between, so the two can be counted separately.
    EXPECT_EQ(TimesLogged("OnPatchDownloadFinish: the data folder is up to date"), 1);
    EXPECT_EQ(TimesLogged("OnPatchListDownloadFinish error"), 0);
    EXPECT_EQ(TimesLogged("OnPatchDownloadFinish error"), 0);
    TakeErrors();
}

TEST_F(PatchDownloadTest, ATamperedPatchIsAnErrorAndLeavesTheVersionAsItWas) {
    // The list promises a digest that the served zip doesn't have.
    Offer(std::string(32, 'A'));
    StartUpdater();
    RunUntilStage(Stage::PatchConfirming);
    updater->OnClickButtonOk();
    RunUntilStage(Stage::PreloadingResources);
    EXPECT_EQ(updater->ErrorCode(), Error::PatchDownloadError);
    // Nothing of the zip reaches the data folder, and the version stays at 1.0.0, so a later run
    // still sees the update as outstanding.
    EXPECT_FALSE(File::Exists(PackageManager::GetPakLoadPath() + "Config/Extra.json"));
    EXPECT_EQ(File::ReadText(GamePatcher::clientVersionSavePath()), "1.0.0");
    EXPECT_EQ(TimesLogged("OnPatchDownloadFinish error: "), 1);
    EXPECT_EQ(TimesLogged("OnPatchDownloadFinish: "), 0);
    TakeErrors();
}

TEST_F(PatchDownloadTest, AnUpdateThatThisProgramsKeyDoesNotOpenSaysThatTheGameDoesNotMatchIt) {
    // The installed pack is no pack, so that no merge succeeds; the patch is locked with another game's key.
    UpdateWithAPackPatchOf("another game's key");
    EXPECT_EQ(updater->ErrorCode(), Error::PatchDownloadError);
    // 17 is the number of PatchDownloadError. The next case ends in the same error with a
    // different text, so the text and not the code shows the cause to the player.
    EXPECT_EQ(Message(), Format("{0}(17)", kUpdateMismatch));
    EXPECT_THAT(updater->GetErrorStr(), testing::HasSubstr("the installed game does not match its update"));
    EXPECT_EQ(TimesLogged("the installed game does not match its update"), 2);
    TakeErrors();
    // Another try would bring the same update: OK ends the game.
    EXPECT_FALSE(engine::Application::IsQuitting());
    updater->OnClickButtonOk();
    EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(PatchDownloadTest, APackPatchOfThisProgramsKeyThatFailsToMergeIsTheCommonErrorWhoseOkTriesAgain) {
    // With the program's own key the patch opens, and the merge fails because of the installed
    // file. That may be damage that another download mends, so the message is the common one and
    // OK starts a new run.
    UpdateWithAPackPatchOf(GameConsts::pakKey);
    EXPECT_EQ(updater->ErrorCode(), Error::PatchDownloadError);
    EXPECT_EQ(Message(), "Something went wrong(17)");
    EXPECT_THAT(updater->GetErrorStr(), testing::Not(testing::HasSubstr("does not match")));
    TakeErrors();
    updater->OnClickButtonOk();
    EXPECT_FALSE(engine::Application::IsQuitting());
}

TEST_F(GameUpdaterTest, SizesAreShownInKilobytesBelowAMegabyte) {
    // The argument is in megabytes. 0.75 times 1024 gives 768.0KB, while 0.0005 would be about
    // 0.5KB and is raised to the smallest figure shown, 1.0KB. Exactly 1 already counts as a
    // megabyte.
    for (auto [megabytes, text] :
         {std::pair{0.0005f, "1.0KB"}, {0.75f, "768.0KB"}, {12.34f, "12.3MB"}, {1.f, "1.0MB"}}) {
        EXPECT_EQ(GameUpdater::Calculatedsize(megabytes), text);
    }
}

TEST_F(GameUpdaterTest, TestingClientNamesEndInAPlatformRightAfterALetterOrDigit) {
    // A dash or an underscore before the platform makes the name an ordinary one, and so does a
    // platform with nothing in front of it. The rule hangs on that single character, so renaming a
    // server can switch the picker on or off.
    for (auto [name, testing] : {std::pair{"s1android", true},
                                 {"s1-android", false},
                                 {"s1_android", false},
                                 {"android", false},
                                 {"s2ios", true},
                                 {"s3pc", true},
                                 {"s4", false}}) {
        EXPECT_EQ(DebugSelectServer::IsTestingClient(name), testing) << name;
    }
}

TEST_F(GameUpdaterTest, ATestingClientWaitsForItsPickerAndGoesOnWithoutAServerList) {
    PackageBuild("s1android", "b1");
    StartUpdater();
    // The picker is a component that the run itself adds to the updater's object, so its
    // appearance marks the moment at which the run begins to wait.
    RunFramesUntil([&] { return updater->GetSceneObject()->GetComponent<DebugSelectServer>() != nullptr; });
    const Ref<DebugSelectServer> picker = updater->GetSceneObject()->GetComponent<DebugSelectServer>();

    // Its first drawing finds no list and starts with the build's own server.
    RunUntilStage(Stage::LoadingPatchList);
    EXPECT_EQ(updater->CurStage(), Stage::LoadingPatchList);
    // -2 is what the picker reports when it has gone on without a list. While it is still waiting
    // for a choice it reports -1, as the case with a list shows.
    EXPECT_EQ(picker->CurSelectPlatform(), -2);
    EXPECT_TRUE(TakeError("server list empty."));
    EXPECT_THAT(updater->serverInfoJsonStr(), testing::HasSubstr(R"("ver":"1.0.1")"));
}

TEST_F(GameUpdaterTest, TheServerListIsReadOnceAndAnswersByServerName) {
    // Finding no file isn't remembered as an empty list, so the file written next is still read.
    EXPECT_EQ(DebugSelectServer::GetWebServerUrlByServerName("s2android"), std::nullopt);
    File::Write(Outside("serverConfig.json"), R"({"s2android": {"name": "Two", "webServer": "http://two"},
                                                   "s3ios": {"name": "Three", "webServer": "http://three"}})");
    EXPECT_EQ(DebugSelectServer::GetWebServerUrlByServerName("s3ios"), "http://three");
    EXPECT_EQ(DebugSelectServer::GetWebServerUrlByServerName("s4"), std::nullopt);
    // The list was kept after the first successful read. The changed address is not seen, and
    // "s3ios" still answers with the old one.
    File::Write(Outside("serverConfig.json"), R"({"s3ios": {"webServer": "http://changed"}})");
    EXPECT_EQ(DebugSelectServer::GetWebServerUrlByServerName("s3ios"), "http://three");
}

TEST_F(GameUpdaterTest, ThePickerShowsTheBuildsPlatformAndTheFirstChoiceGoesOnWithThatServer) {
    // The name ends in "ios", which makes this a testing client and selects the platform whose
    // servers are shown.
    PackageBuild("s1ios", "b1");
    // The "android" server has an address that nothing answers, so picking it by mistake would not
    // go unnoticed; "dev" leads to the fixture's own server.
    File::Write(Outside("serverConfig.json"), Format(R"({{"s2android": {{"name": "Two", "webServer": "http://nowhere"}},
                                                          "dev": {{"name": "Dev", "webServer": "{0}"}}}})",
                                                     server.Url()));
    StartUpdater();
    RunFramesUntil([&] { return updater->GetSceneObject()->GetComponent<DebugSelectServer>() != nullptr; });
    const Ref<DebugSelectServer> picker = updater->GetSceneObject()->GetComponent<DebugSelectServer>();
    // Lets the picker draw itself before the clicks. The run stays in ExtractingData, as it goes
    // on when a server has been chosen.
    Step(2);
    ASSERT_EQ(updater->CurStage(), Stage::ExtractingData);

    // Two columns side by side: the empty "ios" one, and the one of names without a platform. The "android" entry is
    // not shown, so nothing in the left half picks a server.
    const Vec2 screen = engine::Screen::Size();
    // Positions are given from the top, while the mouse feed counts from the bottom, hence the
    // subtraction. The frame after the move lets the pointer arrive before the button goes down.
    const auto clickAt = [&](Vec2 fromTop) {
        engine::InputFeed::MoveMouse({fromTop.x, screen.y - fromTop.y});
        Step();
        engine::InputFeed::SetMouseButton(engine::MouseButton::Left, true);
        engine::InputFeed::SetMouseButton(engine::MouseButton::Left, false);
        Step(2);
    };
    // Sweeps down the middle of the left half in steps of 20 pixels, which avoids fixing the exact
    // layout. It should run to the bottom without a hit; the same sweep on the right half stops at
    // the first one.
    for (float y = 40; y < screen.y && picker->CurSelectPlatform() == -1; y += 20) clickAt({screen.x / 4, y});
    EXPECT_EQ(picker->CurSelectPlatform(), -1);
    EXPECT_EQ(GamePatcher::serverName, "s1ios");
    for (float y = 40; y < screen.y && picker->CurSelectPlatform() == -1; y += 20) clickAt({screen.x * 3 / 4, y});
    // The number belongs to the column of names without a platform. The choice sets both the
    // server's name and its address in GamePatcher, which the build record had filled before.
    EXPECT_EQ(picker->CurSelectPlatform(), 3);
    EXPECT_EQ(GamePatcher::serverName, "dev");
    EXPECT_EQ(GamePatcher::webServerUrl, server.Url());
    RunUntilStage(Stage::LoadingPatchList);
    EXPECT_EQ(updater->CurStage(), Stage::LoadingPatchList);
    // A single request, made after the choice: the server of the build record was not asked while
    // the picker was open.
    EXPECT_EQ(ServerInfoRequests(), 1);
    std::vector<std::string> targets;
    for (const auto& request : server.Requests()) targets.push_back(request.target);
    EXPECT_THAT(targets, testing::Contains(testing::HasSubstr("/ver?k=dev.")));
}

TEST_F(GameUpdaterTest, ThePreloadWaitsForTheOpeningAndPacksThatDoNotOpenAreExtractedAgain) {
    StartUpdater();
    // As long as this object is active the preload holds back, so the packs aren't opened behind
    // the opening.
    updater->m_BeforeLogin = SceneObject::Create("BeforeLogin", updater->GetSceneObject());
    RunUntilStage(Stage::LoadingPatchList);

    // Called directly, because the stalled patch list keeps the run from getting here by itself.
    updater->PreloadResources();
    Step(10);
    EXPECT_EQ(updater->CurStage(), Stage::PreloadingResources);
    // Ten frames pass without the line that the preload logs when it gets going, so the waiting
    // doesn't run out by itself.
    EXPECT_EQ(TimesLogged("serverTag: "), 0);

    // The opening switches itself off; the packs, which are no packs, then fail to open. The first is no longer the
    // package's copy, so it may be damaged, and a new extraction may mend it.
    File::Write(PackageManager::GetPakLoadPath() + "Pak/Config.pak", "damaged");
    updater->m_BeforeLogin->SetActive(false);
    Step();
    EXPECT_EQ(updater->ErrorCode(), Error::InitAllPakFailed);
    EXPECT_EQ(updater->GetErrorStr(), "InitAllPak failed. Pak/Config.pak does not open");
    EXPECT_EQ(TimesLogged("PakInit failed. err: "), 1);
    EXPECT_EQ(TimesLogged("Pak/Config.pak)"), 1);
    // The server info carried no tag, so the server's name takes its place.
    EXPECT_EQ(GamePatcher::serverTag, "Brindlemoor");
    // "0" makes the next run extract everything again, which is how a damaged pack gets replaced.
    EXPECT_EQ(File::ReadText(Outside("BuildTime.txt")), "0");
    TakeErrors();

    // This file must be overwritten too: the new extraction replaces what was downloaded and not
    // just the pack that failed.
    File::Write(PackageManager::GetPakLoadPath() + "Pak/Table.pak", "downloaded");
    updater->OnClickButtonOk();
    RunUntilStage(Stage::LoadingPatchList);
    EXPECT_EQ(File::ReadText(PackageManager::GetPakLoadPath() + "Pak/Table.pak"), "Table");
    EXPECT_EQ(File::ReadText(Outside("BuildTime.txt")), "b1");
}

TEST_F(GameUpdaterTest, PacksAsShippedThatDoNotOpenTellThePlayerThatTheGameDoesNotMatch) {
    constexpr std::string_view kMismatch = "This game does not belong to this program";
    struct Case {
        std::string_view name;
        std::string strings;
        std::string shown;
        bool fromPatchList;
    };
    // The first round uses the texts without the added sentence and must fall back to the common
    // one; the other rounds use this copy.
    std::string withText(kStrings);
    withText.insert(withText.find("\"CUSTOM_ERROR\""), Format("\"CONFIRM_DATA_MISMATCH\": \"{0}\", ", kMismatch));
    // The packs, which are no packs, are the package's copies, or the last one the patch list's.
    for (const auto& [name, strings, shown, fromPatchList] :
         {Case{"texts without the sentence", std::string(kStrings), "Something went wrong(18)", false},
          Case{"the package's copy", withText, Format("{0}(18)", kMismatch), false},
          Case{"the patch list's copy", withText, Format("{0}(18)", kMismatch), true}}) {
        SCOPED_TRACE(name);
        // There is no updater before the first round, and the last one is left alive for the check
        // of OK after the loop.
        if (updater) {
            updater->GetSceneObject()->Destroy();
            Step();
        }
        Package(Format("UpdaterStrings.{0}.json", StaticConfig::LOCALIZATION), strings);
        StartUpdater();
        RunUntilStage(Stage::LoadingPatchList);
        ASSERT_EQ(updater->CurStage(), Stage::LoadingPatchList) << updater->GetErrorStr();
        if (fromPatchList) {
            // The file differs from the package's copy but has the digest that the patch list
            // names for it, so it still counts as undamaged. A new extraction or download would
            // bring nothing better.
            File::Write(PackageManager::GetPakLoadPath() + "Pak/Config.pak", "downloaded");
            GamePatcher::patchList = Make<GamePatcher::PatchListInfo>();
            GamePatcher::patchList->files["Pak/Config.pak"].md5 =
                engine::Hex::EncodeUpper(engine::Md5::Of("downloaded"));
        }
        // Started by hand, as the run itself is held at the patch list. The packs then fail to
        // open because their contents are plain names.
        updater->PreloadResources();
        Step(10);
        EXPECT_EQ(updater->ErrorCode(), Error::InitAllPakFailed);
        EXPECT_EQ(Message(), shown);
        EXPECT_THAT(updater->GetErrorStr(), testing::HasSubstr("Pak/Config.pak is as the game was installed or"));
        EXPECT_THAT(updater->GetErrorStr(), testing::HasSubstr("the installed game does not match the program"));
        // Nothing is reset for a repair that could not mend it.
        EXPECT_EQ(File::ReadText(Outside("BuildTime.txt")), "b1");
        TakeErrors();
    }
    // A new run would only fail again: OK ends the game.
    EXPECT_FALSE(engine::Application::IsQuitting());
    updater->OnClickButtonOk();
    EXPECT_TRUE(engine::Application::IsQuitting());
    // The list is a static member and would otherwise still be there for the tests that follow.
    GamePatcher::patchList = nullptr;
}

TEST_F(GameUpdaterTest, WithoutAUsableStoredScoreEveryStartReportsTheDevice) {
    StartUpdater();
    // The run has to get this far before the key is built, since the server's tag is part of it.
    RunUntilStage(Stage::LoadingPatchList);
    const auto reports = [&] {
        std::vector<std::string> bodies;
        for (const auto& request : server.Requests()) {
            if (request.target.ends_with("/device")) bodies.push_back(request.body);
        }
        return bodies;
    };
    const std::string key = "_QV_Benchmark_" + GamePatcher::serverTag;
    struct Case {
        std::optional<std::string> stored;
        size_t reports;
    };
    // The expected numbers add up over the rounds. Without a score one report is sent, the stored
    // 12.5 is used and adds none, and "quick" is no number, so a second report follows.
    for (const auto& [stored, expected] : {Case{std::nullopt, 1}, Case{"12.5", 1}, Case{"quick", 2}}) {
        SCOPED_TRACE(stored.value_or("none"));
        if (stored) GameLocalDataManager::SetString(key, *stored);
        updater->BenchmarkTest();
        EXPECT_EQ(updater->CurStage(), Stage::StartingGame);
        // Waits until at least the expected number has come; the check after it catches one too
        // many.
        RunFramesUntil([&] { return reports().size() >= expected; });
        EXPECT_EQ(reports().size(), expected);
    }
    EXPECT_EQ(TimesLogged("Benchmark TestScore : 12.5"), 1);
    // The report carries the program's version and the data's version as one form field, so the
    // expected text has to be encoded in the same way.
    const std::string ext =
        engine::Percent::EncodeFormField(Format("aver{0}cver1.0.0", engine::Application::Version()));
    EXPECT_THAT(reports(), testing::Each(testing::HasSubstr("ext=" + ext)));
    // The hand-over after each check finds no platform settings and no scripts here.
    for (const std::string& error : TakeErrors()) {
        EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("Table/PlatformConfig.json"),
                                          testing::HasSubstr("DataTable/LuaConfEntry")));
    }
}

// Builds code patches with the project's own tool and installs them as a game would find them, so
// the format and the signature are checked against what the tool really writes.
class CodePatchTest : public GameUpdaterTest {
protected:
    bool RunTool(const std::string& arguments) {
        const std::string tool = testing_support::SourcePath("tools/patch");
        // The command runs in the temporary folder, where keys and patches are left, and its error
        // output goes to a file there. Python's -B keeps it from writing compiled files into the
        // source tree. The shell's status is 0 if the tool succeeded.
        return std::system(Format("cd '{0}' && /usr/bin/python3 -B '{1}' {2} 2>errors", TempFolder(), tool, arguments)
                               .c_str()) == 0;
    }

    Bytes BuildPatch() {
        // The patch replaces one method, named in full, by a function with a recognisable answer;
        // calling that method then tells whether the patch is in force.
        File::Write(TempFolder() + "/fix.lua", R"lua(return {
            ["ZR.Framework.GameUpdater.Calculatedsize"] = function() return "patched" end,
        })lua");
        // The tool needs the private key file that the "keys" command creates, so that command has
        // to run first. If the build fails, the expectation reports it and the read that follows
        // has no file.
        EXPECT_TRUE(RunTool(Format("build --methods '{0}' --key private fix.lua fix.bytes",
                                   testing_support::BuildPath("generated/headers"))));
        return File::Read(TempFolder() + "/fix.bytes");
    }

    void Install(engine::ByteView patch) {
        File::Write(Format("{0}/GameResource/Mendo/MainAssembly.patch.bytes", DataFolders::Application()), patch);
    }

    // A patch acts on the program and not on the fixture, so without this the replaced method
    // would still answer "patched" in later tests.
    ~CodePatchTest() override { binding::UnloadCompiledPatch(); }
};

TEST_F(CodePatchTest, OnlyAPatchSignedWithThePackagedKeyIsInForce) {
    // Loose files, as in a development layout.
    StaticConfig::LOAD_FROM_PAK = false;
    ASSERT_TRUE(RunTool("keys private public"));
    Bytes patch = BuildPatch();
    ASSERT_FALSE(patch.empty());
    StartUpdater();

    // No key in the package: nothing runs.
    Install(patch);
    updater->TryLoadFix();
    EXPECT_TRUE(TakeError("the build has no patch key"));
    // The original method still answers, so the patch was refused and not merely reported.
    EXPECT_EQ(GameUpdater::Calculatedsize(2), "2.0MB");

    Package("ScriptPublicKey.txt", engine::Base64::Encode(File::Read(TempFolder() + "/public")));
    Bytes tampered = patch;
    // Flips the lowest bit of the byte in the middle, which leaves the length as it was and makes
    // the signature not match the content.
    tampered.at(tampered.size() / 2) ^= 1;
    Install(tampered);
    updater->TryLoadFix();
    EXPECT_TRUE(TakeError("TryLoadFix error: "));
    EXPECT_EQ(GameUpdater::Calculatedsize(2), "2.0MB");

    // The very bytes that were refused without a key are accepted now. The patch file and the key
    // are read again at each call, so nothing has to be restarted in between.
    Install(patch);
    updater->TryLoadFix();
    EXPECT_EQ(GameUpdater::Calculatedsize(2), "patched");
}

}  // namespace
}  // namespace ZR::Framework
