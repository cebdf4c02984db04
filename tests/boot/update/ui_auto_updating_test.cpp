// The list-based updater's chain, run to its end against the sample's stand-in web server, which publishes a
// redirector, a version file, a file list and one file below "update/".

#include "boot/update/updater/ui_auto_updating.h"

#include <functional>

#include <gmock/gmock.h>

#include "boot/diagnostics/crash_reporter.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/ui_confirm_box_before_updated.h"
#include "boot/update/updater/ui_message_box_before_updated.h"
#include "boot/update/updater/version_downloader.h"
#include "core/app/zr_root.h"
#include "engine/codec/ascii.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/os/application.h"
#include "engine/os/device.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "net/login/platform_config.h"
#include "support/engine/fake_platform.h"
#include "support/game/bundle_data.h"
#include "support/game/sound_data.h"
#include "support/game/stand_in_server.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"

namespace ZR {
namespace {

namespace File = engine::File;
using engine::Json;
using testing::ElementsAre;

/// The sample's published file, its digest and the server's version.
constexpr std::string_view kLantern = "Lanterns burn along the causeway tonight; keep to the boards.\n";
// The digest is also the file's name on the server, as in "update/" followed by the digest, so it
// appears in requested paths as well as in lists.
constexpr std::string_view kLanternMd5 = "4b7027717c40af388949cd7bdfba62d5";
// The part before the comma is the major version. If it equals the client's, single files are
// fetched; if it differs, a whole package is needed.
constexpr std::string_view kServerVersion = "1.00,2";

// Both kinds of box are built from this one layout, so tests tell them apart by the object that
// owns the window, not by its contents.
constexpr auto kWindow = R"({"version": 1, "components": {"UiTransform": {}}, "children": [
    {"name": "Pivot", "components": {"UiTransform": {}}, "children": [
        {"name": "Title", "components": {"UiTransform": {}, "Label": {}}},
        {"name": "Text", "components": {"UiTransform": {}, "Label": {}}},
        {"name": "YesBtn", "components": {"UiTransform": {}, "Image": {}, "Button": {}}},
        {"name": "NoBtn", "components": {"UiTransform": {}, "Image": {}, "Button": {}}}]}]})";

// Tests recognise a state by these texts, so each one they wait for must differ from the others.
// "checking" and "installing" are also compared in Await, which steps time while one of them is
// shown.
constexpr auto kStrings = R"(
    { ID = 174, Text = "notice" }, { ID = 431, Text = "update" }, { ID = 432, Text = "version" },
    { ID = 433, Text = "list" }, { ID = 434, Text = "file {0}/{1}" }, { ID = 435, Text = "finished" },
    { ID = 436, Text = "checking" }, { ID = 437, Text = "again {0}/{1} " }, { ID = 438, Text = "no network" },
    { ID = 439, Text = "{0} files, {1} MB" }, { ID = 440, Text = "leave?" }, { ID = 441, Text = "disk" },
    { ID = 562, Text = "check failed" }, { ID = 563, Text = "new files" }, { ID = 564, Text = "new package" },
    { ID = 587, Text = "package" }, { ID = 588, Text = "installing" }, { ID = 589, Text = "new version" },
    { ID = 590, Text = "{0} MB package" }, { ID = 706, Text = "install it" })";

// Prepares everything the updater reads before a screen exists: tables, bundles, server addresses
// and the client's version. A test then calls MakeScreen, starts the download and follows the
// chain by the texts of the boxes and the tip.
class ListUpdateTest : public testing_support::GameFixture {
protected:
    ListUpdateTest() {
        testing_support::InstallTables(
            {{"GlobalDefines", R"({ Key = "SummonerIndex", Value = "100" }, { Key = "SkillIndex", Value = "99" },
                                  { Key = "GiantIndex", Value = "98" }, { Key = "TipsDisFix", Value = "1,2" },
                                  { Key = "CardTipsDisFix", Value = "3,4" })"},
             {"Strings", kStrings}});
        testing_support::InstallMessageTypes();
        testing_support::InstallDataFile("LuaScripts/Boot.lua", "return");
        testing_support::InstallDataFile("Config/InputConfig.json", R"({"MaxMultiInputCnt": 2})");
        testing_support::InstallDataFile("Table/ServerList.json", R"({"servers": []})");
        testing_support::UseBundles(
            {testing_support::SoundBundle(),
             testing_support::UiRootBundle(),
             {"beforeupdate.dat",
              {{"BeforeUpdate/ComfirmWindow", "BeforeUpdate/ComfirmWindow.template.json", kWindow},
               {"BeforeUpdate/MessageWindow", "BeforeUpdate/MessageWindow.template.json", kWindow}}},
             {"login.dat",
              {{"Scenes/Login", "Scenes/Login.scene.json", R"({"version": 1, "objects": [{"name": "Moor"}]})",
                testing_support::AssetKind::SceneAsset}}}});
        // Keeps the opened addresses in a list, which is how tests see that a package was handed
        // over for installing.
        device = testing_support::RecordingDevice::Install();
        web = server.WebUrl();
        // Both addresses lead to the same server, and the "/bak" prefix shows in the recorded
        // paths which one was used. One ends in a slash and the other does not; the requested
        // paths have a single slash either way.
        UseAddresses({web, web + "/bak/"});
        // Same major version as the server's "1.00,2" but an older one, so by default the chain
        // leads to the file list and not to a package.
        SetClientVersion("1.00,1");
    }

    static void UseAddresses(std::vector<std::string> urls) {
        PlatformConfig::Instance()->Config = {"TEST", {{"TEST", std::move(urls)}}};
    }

    /// The screen as the update scene holds it, under a canvas, prepared for the chain.
    static constexpr int kMostSteppedFiles = 10;

    // The bar, its tip and its image are in place before the component is added and InitUI runs,
    // as the tests read them through the screen afterwards. InitVersion comes last, so a test that
    // wants another client version sets it before this call, or calls CacheVersion after setting
    // it.
    Ref<UIAutoUpdating> MakeScreen() {
        const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        const Ref<SceneObject> node = SceneObject::Create("Updater", canvas);
        const Ref<SceneObject> bar = SceneObject::Create("Progress Bar", node);
        bar->AddComponent<engine::Slider>();
        SceneObject::Create("Tip", bar)->AddComponent<engine::Label>();
        SceneObject::Create("sliderImg", bar)->AddComponent<engine::Image>();
        screen = node->AddComponent<UIAutoUpdating>();
        screen->InitUI();
        UIAutoUpdating::InitVersion();
        return screen;
    }

    static std::string Data(std::string_view name) {
        return engine::DataFolders::Persistent() + "/" + std::string(name);
    }

    static Ref<SceneObject> Window(bool confirm) {
        return confirm ? UIConfirmBoxBeforeUpdated::Instance()->window : UIMessageBoxBeforeUpdated::Instance()->window;
    }

    /// The text of the box that is up, or empty.
    static std::string Shown(bool confirm) {
        // There is no window until a box has been created, and a closed box keeps its window but
        // inactive. Both count as nothing shown, so old text in a closed box does not match.
        const Ref<SceneObject> window = Window(confirm);
        if (!window || !window->IsActive()) return "";
        return confirm ? UIConfirmBoxBeforeUpdated::Instance()->contentText->Text()
                       : UIMessageBoxBeforeUpdated::Instance()->contentText->Text();
    }

    /// Steps still frames while the servers answer, and frames that take time where the screen waits for a physics
    /// step, so few of them that the hand-over that the screen started at creation still waits its second.
    void Await(const std::function<bool()>& done) {
        const auto waitsForAStep = [this] {
            // The screen may not be made yet, or may be gone after a change of scene, so it is
            // tested before its tip is read.
            const std::string tip = screen ? screen->tip->Text() : "";
            return tip == "checking" || tip == "installing";
        };
        // Each round runs still frames until the goal or a tip that needs time, then two frames
        // that take time. Ten rounds give at most 20 such frames. An earlier failure ends the loop
        // at once, so a broken test does not wait again at every later step.
        for (int round = 0; round < kMostSteppedFiles && !done() && !HasFailure(); ++round) {
            StepStillUntil([&] { return done() || waitsForAStep(); });
            if (!done()) Step(2);
        }
        // A failed ASSERT leaves this function but not the test that called it. The condition is
        // evaluated again here, so it has to give the same answer when asked twice.
        ASSERT_TRUE(done());
    }

    void AwaitBox(bool confirm, std::string_view text) {
        Await([&] { return Shown(confirm) == text; });
    }

    /// Waits for the question with this text and says yes to it.
    void AcceptBox(std::string_view text) {
        AwaitBox(true, text);
        UIConfirmBoxBeforeUpdated::Instance()->OnYesBtn();
    }

    void AwaitTip(std::string_view text) {
        Await([&] { return screen->tip->Text() == text; });
    }

    /// The paths that the web server was asked for, in order.
    std::vector<std::string> Asked(std::string_view prefix = "/") {
        // The doubled braces are Format's way of writing single ones. The prefix is matched from
        // the start of the path, so "/android" does not take in "/bak/android".
        const Json requests = server.Order("web_requests", Format(R"({{"path": "{0}"}})", prefix));
        std::vector<std::string> paths;
        paths.reserve(requests.Size());
        for (size_t index = 0; index < requests.Size(); ++index) paths.push_back(requests[index]["path"].AsText());
        return paths;
    }

    void Order(std::string_view name, const Json& arguments) { server.Order(name, arguments.ToString()); }

    /// Has the web server send these bytes for the named file from now on, and leave its list as it is.
    void Publish(std::string_view name, std::string_view bytes) {
        // Hex carries any byte through the JSON text. As the list is left alone, the bytes sent
        // can differ from the digest that the list still gives.
        Order("web_replace", Arguments({{"name", Json(std::string(name))},
                                        {"hex", Json(engine::Hex::Encode(engine::ToBytes(bytes)))},
                                        {"relist", Json(false)}}));
    }

    /// The version that the client records as its own.
    static void SetClientVersion(std::string_view version) {
        File::Write(Framework::GamePatcher::clientVersionSavePath(), version);
    }

    static Json Arguments(std::initializer_list<std::pair<const char*, Json>> members) {
        Json arguments = Json::Object();
        for (const auto& [name, value] : members) arguments.Set(name, value);
        return arguments;
    }

    // Built before the constructor's body runs, which asks it for the web address.
    testing_support::StandInServer server;
    Ref<UIAutoUpdating> screen;
    Ref<testing_support::RecordingDevice> device;
    std::string web;
};

TEST_F(ListUpdateTest, FetchesTheChangedFilesAndFinishes) {
    MakeScreen();
    screen->StartDownload();
    // The file has 62 bytes, about 0.00006 MB, which shows as 0.00 with two decimals.
    AwaitBox(true, "1 files, 0.00 MB");
    EXPECT_EQ(screen->totalFileNum, 1);
    UIConfirmBoxBeforeUpdated::Instance()->OnYesBtn();
    AwaitTip("finished");

    // The file is saved under its listed name, directly in the data folder. The path
    // "notes/lantern.txt" stays in the list as the key and makes no folder here.
    EXPECT_EQ(File::ReadText(Data("lantern.txt")), kLantern);
    EXPECT_EQ(File::ReadText(Data("newfiler.txt")), Format("lantern.txt\tnotes/lantern.txt\t62\t{0}\n", kLanternMd5));
    // The name with the underscore is the list's working copy and must be gone once the update is
    // finished.
    EXPECT_FALSE(File::Exists(Data("newfiler.txt_")));
    // The server's version file became the local one.
    EXPECT_EQ(Framework::GamePatcher::LoadTextFromFile(Data("version.txt"), true).value_or(""),
              Format("{0}\n0\t0\tSample\tdesktop\t{1}/android/update/{2}\t62\t{0}", kServerVersion, web, kLanternMd5));
    EXPECT_FALSE(File::Exists(Data("version_s.txt")));
    EXPECT_EQ(screen->percent->Value(), 1);
    EXPECT_EQ(screen->ProgressBar->FillAmount(), 1);
    // The version file and the list come from the last address, while the file itself is asked
    // from the first one. The exact lists also show that nothing was fetched twice.
    EXPECT_THAT(Asked("/bak/android"), ElementsAre("/bak/android/version.txt", "/bak/android/newfiler.txt"));
    EXPECT_THAT(Asked("/android"), ElementsAre(Format("/android/update/{0}", kLanternMd5)));

    // Nothing has changed since: the next run fetches the list again, and no file.
    UIAutoUpdating::hasPreversioned = false;
    // This text is no version, so the second run cannot get anywhere by what the local file says.
    File::Write(Data("version.txt"), std::string_view("unused"));
    screen->StartDownload();
    // The tip still reads "finished" from the first run, so waiting for it alone would succeed at
    // once. The second request for the list shows that the new run has got that far.
    Await([&] { return Asked("/bak/android/newfiler.txt").size() == 2 && screen->tip->Text() == "finished"; });
    EXPECT_EQ(Asked("/android").size(), 1u);
}

TEST_F(ListUpdateTest, TheRedirectorChoosesTheServerAndTheCheckSkipsTheVersionStep) {
    MakeScreen();
    // The default address of the list would be nowhere: only the redirector's server answers.
    UseAddresses({web, web + "/bak/"});
    const Ref<VersionDownloader> check = Make<VersionDownloader>();
    int ok = 0;
    // Counts the calls, because the check must stay silent while there is an update and report
    // once when there is none.
    check->onDownloadOK = [&ok] { ++ok; };
    check->DownloadRedirector();
    // The downloader is no component of the scene here, so the test has to call its Update in
    // every frame to move it on.
    StepStillUntil([&] {
        check->Update();
        return Shown(false) == "new files";
    });
    // The redirector's choice replaces the default address for the files too: further down the
    // file is asked from "/bak", whereas the plain chain asks the first address for it.
    EXPECT_EQ(UIAutoUpdating::directorCdn, web + "/bak/");
    EXPECT_TRUE(UIAutoUpdating::hasPreversioned);
    EXPECT_FALSE(check->processing);
    EXPECT_EQ(ok, 0);

    // The update scene runs the chain from the fetched version file.
    screen->StartDownload();
    AcceptBox("1 files, 0.00 MB");
    AwaitTip("finished");
    // The whole list of requests holds the version file once: the check fetched it, and the screen
    // went on from there without asking again.
    EXPECT_THAT(Asked(), ElementsAre("/bak/android/redirector.txt", "/bak/android/version.txt",
                                     "/bak/android/newfiler.txt", Format("/bak/android/update/{0}", kLanternMd5)));
    // Everything is up to date now, so the same check calls onDownloadOK, which it did not do
    // before the update.
    check->Preversion();
    EXPECT_EQ(ok, 1);
}

TEST_F(ListUpdateTest, ACutListAsksAndTriesAgain) {
    MakeScreen();
    // The connection ends after 10 bytes of the list. The order holds for one request: the second
    // try gets the whole file although nothing is withdrawn.
    Order("web_cut", Arguments({{"path", Json("/bak/android/newfiler.txt")}, {"after", Json(10)}}));
    screen->StartDownload();
    AwaitBox(false, "no network");
    UIMessageBoxBeforeUpdated::Instance()->OnYesBtn();
    AwaitBox(true, "1 files, 0.00 MB");
    EXPECT_EQ(Shown(false), "");
    // Two requests show that the list was fetched again after the answer, and not taken from the
    // part that had arrived.
    EXPECT_EQ(Asked("/bak/android/newfiler.txt").size(), 2u);
}

TEST_F(ListUpdateTest, ACutVersionFileAsksAndTriesAgain) {
    MakeScreen();
    Order("web_cut", Arguments({{"path", Json("/bak/android/version.txt")}, {"after", Json(3)}}));
    screen->StartDownload();
    AwaitBox(false, "no network");
    // The tip still names the version step, so the chain stopped there and did not go on with the
    // three bytes it had received.
    EXPECT_EQ(screen->tip->Text(), "version");
    UIMessageBoxBeforeUpdated::Instance()->OnYesBtn();
    AwaitBox(true, "1 files, 0.00 MB");
    EXPECT_EQ(Shown(false), "");
    EXPECT_EQ(Asked("/bak/android/version.txt").size(), 2u);
}

TEST_F(ListUpdateTest, AVersionFileThatFailsAsksAndIsFetchedAgain) {
    MakeScreen();
    // Unlike a cut connection, this is a complete answer with an error status. It must lead to the
    // same question, and its body must not be taken for a version.
    Order("web_fail", Arguments({{"path", Json("/bak/android/version.txt")}, {"status", Json(500)}}));
    screen->StartDownload();
    AwaitBox(false, "no network");
    // The list is not asked for while the version is unknown.
    EXPECT_EQ(Asked("/bak/android/newfiler.txt").size(), 0u);
    UIMessageBoxBeforeUpdated::Instance()->OnYesBtn();
    AwaitBox(true, "1 files, 0.00 MB");
    EXPECT_EQ(Shown(false), "");
    EXPECT_EQ(Asked("/bak/android/version.txt").size(), 2u);
}

TEST_F(ListUpdateTest, ANewMajorVersionWithoutAPackageAsksForOneAndLeavesWithoutFetching) {
    // The file holds the version line alone, without the row that would give a package's address
    // and size. The major version 2.00 differs from the client's 1.00, so a package is needed but
    // there is none to fetch.
    Order("web_replace", Arguments({{"name", Json("version.txt")},
                                    {"hex", Json(engine::Hex::Encode(engine::ToBytes(std::string("2.00,0\n"))))},
                                    {"relist", Json(false)}}));
    MakeScreen();
    screen->StartDownload();
    // This is the message box, not the yes-or-no question that a known package leads to.
    AwaitBox(false, "new package");
    EXPECT_EQ(screen->strMajorVersionS, "2.00");
    // Inside the update scene the answer opens the package's address, which no row gives, and leaves.
    engine::Scenes::SetActive(engine::Scenes::Create("AutoUpdating"));
    UIMessageBoxBeforeUpdated::Instance()->OnYesBtn();
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_TRUE(device->openedUrls.empty());
    EXPECT_EQ(Asked("/bak/android/newfiler.txt").size(), 0u);
    // The pattern covers the final name and the working name with its underscore, so no download
    // was even begun.
    EXPECT_TRUE(engine::Folder::Files(engine::DataFolders::Persistent(), "*.apk*").empty());
}

TEST_F(ListUpdateTest, AFailedFileIsFetchedWholeFromTheNextServer) {
    MakeScreen();
    // The prefix does not match "/bak/android/update/", so the first address fails and the second
    // one answers.
    Order("web_fail", Arguments({{"path", Json("/android/update/")}}));
    screen->StartDownload();
    AcceptBox("1 files, 0.00 MB");
    AwaitTip("finished");
    EXPECT_EQ(File::ReadText(Data("lantern.txt")), kLantern);
    EXPECT_THAT(Asked("/android/update"), ElementsAre(Format("/android/update/{0}", kLanternMd5)));
    EXPECT_THAT(Asked("/bak/android/update"), ElementsAre(Format("/bak/android/update/{0}", kLanternMd5)));
    // The index is the position in the list of addresses: it has moved from the first, 0, to the
    // second, 1.
    EXPECT_EQ(UIAutoUpdating::cdnIndex, 1);
}

TEST_F(ListUpdateTest, AFileThatDoesNotVerifyIsFetchedWholeFromTheNextServerThenTheUpdateStartsAgain) {
    // Both servers send other bytes of the listed size under the listed digest.
    const std::string other(kLantern.size(), 'z');
    Publish(Format("update/{0}", kLanternMd5), other);
    MakeScreen();
    screen->StartDownload();
    AcceptBox("1 files, 0.00 MB");
    // A second request for the version file shows that, with both addresses used up, the chain
    // began again from its first step. The new run stops at its question, so each address has been
    // asked for the file once so far.
    Await([&] { return Asked("/bak/android/version.txt").size() == 2; });
    AwaitBox(true, "1 files, 0.00 MB");
    EXPECT_THAT(Asked("/android/update"), ElementsAre(Format("/android/update/{0}", kLanternMd5)));
    EXPECT_THAT(Asked("/bak/android/update"), ElementsAre(Format("/bak/android/update/{0}", kLanternMd5)));
    // Nothing unverified is recorded.
    EXPECT_FALSE(File::Exists(Data("newfiler.txt")));

    // Declining, then staying, asks the same question again.
    UIConfirmBoxBeforeUpdated::Instance()->OnCancelBtn();
    // The confirm box is used for both questions: the first "no" changes its text to the one about
    // leaving, and the second "no" goes back instead of quitting.
    EXPECT_EQ(Shown(true), "leave?");
    UIConfirmBoxBeforeUpdated::Instance()->OnCancelBtn();
    EXPECT_EQ(Shown(true), "1 files, 0.00 MB");
    EXPECT_FALSE(engine::Application::IsQuitting());
}

TEST_F(ListUpdateTest, APartialFileIsResumedOrReplacedWhenTheServerIgnoresTheRange) {
    for (const bool ignoreRange : {false, true}) {
        SCOPED_TRACE(ignoreRange);
        // The loop runs the chain twice within one test. The flag is static and would skip the
        // version step in the second round, and the recorded list would make the file count as up
        // to date, so both are reset.
        UIAutoUpdating::hasPreversioned = false;
        File::Delete(Data("newfiler.txt"));
        // The first 20 of the 62 bytes are there already. When the server ignores the range it
        // sends all 62, which must replace the part and not be added to it.
        File::Write(Data("lantern.txt"), kLantern.substr(0, 20));
        Order("web_ignore_range", Arguments({{"on", Json(ignoreRange)}}));
        MakeScreen();
        screen->StartDownload();
        AcceptBox("1 files, 0.00 MB");
        AwaitTip("finished");
        EXPECT_EQ(File::ReadText(Data("lantern.txt")), kLantern);
        const Json last = server.Order("web_requests", R"({"path": "/android/update"})");
        // The last request is the one of this round, as those of the first round are still
        // recorded. The range starts at byte 20, right after the part on disk, and is sent in both
        // rounds.
        EXPECT_EQ(last[last.Size() - 1]["range"].AsText(), "bytes=20-");
    }
}

TEST_F(ListUpdateTest, AnUnwritableFileAsksAndStartsAgainFromTheVersion) {
    MakeScreen();
    // A folder with the file's name makes it impossible to open the file for writing, whatever
    // rights the test runs with.
    engine::Folder::Create(Data("lantern.txt"));
    screen->StartDownload();
    AcceptBox("1 files, 0.00 MB");
    AwaitBox(false, "disk");
    // The failure shows before anything is fetched, so the target is opened ahead of the request.
    EXPECT_TRUE(Asked("/android/update").empty());

    // Removing the folder lets the next run succeed. The answer leads back to the version step,
    // hence the second request for the version file.
    engine::Folder::Delete(Data("lantern.txt"));
    UIMessageBoxBeforeUpdated::Instance()->OnYesBtn();
    AwaitBox(true, "1 files, 0.00 MB");
    EXPECT_EQ(Asked("/bak/android/version.txt").size(), 2u);
}

TEST_F(ListUpdateTest, ListedNamesThatLeaveTheFolderAreNeverWritten) {
    // Three of the names would leave the data folder or go below it: one through the parent, one
    // into a subfolder, and ".." by itself. The valid entry comes last, which shows that the chain
    // goes on after the refused ones.
    const std::string list = Format(
        "../escape.txt\tescape\t3\tx\nsub/a.txt\tsub\t3\tx\n..\tdots\t3\tx\n"
        "lantern.txt\tnotes/lantern.txt\t62\t{0}\n",
        kLanternMd5);
    Publish("newfiler.txt", list);
    MakeScreen();
    screen->StartDownload();
    // The question still counts the refused entries: three of them and the lantern make 4.
    AcceptBox("4 files, 0.00 MB");
    AwaitTip("finished");
    EXPECT_EQ(File::ReadText(Data("lantern.txt")), kLantern);
    EXPECT_FALSE(File::Exists(engine::DataFolders::Persistent() + "/../escape.txt"));
    EXPECT_FALSE(engine::Folder::Exists(Data("sub")));
    // Only the fetched file is recorded, and only it was asked for.
    EXPECT_EQ(File::ReadText(Data("newfiler.txt")), Format("lantern.txt\tnotes/lantern.txt\t62\t{0}\n", kLanternMd5));
    EXPECT_THAT(Asked("/android/update"), ElementsAre(Format("/android/update/{0}", kLanternMd5)));
}

TEST_F(ListUpdateTest, ANewMajorVersionFetchesThePackageAndInstallsIt) {
    MakeScreen();
    // The version changes after MakeScreen has already read it, so CacheVersion has to read it
    // again. The major versions 0.90 and 1.00 differ, which leads to the package.
    SetClientVersion("0.90,1");
    UIAutoUpdating::CacheVersion();
    screen->StartDownload();
    AcceptBox("0.00 MB package");
    Await([] { return engine::Application::IsQuitting(); });
    // The version file's package row points at the sample's one published file, so the package has
    // the lantern's bytes. Its name begins with the server's major version.
    EXPECT_EQ(File::ReadText(Data("1.00_vov.apk")), kLantern);
    // The download is written under the name with the underscore and gets its final name when
    // complete, so the final name does not stand for a half-fetched package.
    EXPECT_FALSE(File::Exists(Data("1.00_vov.apk_")));
    // Installing means opening the local file's address and then quitting the application, which
    // is why the test waits for the quit.
    EXPECT_THAT(device->openedUrls, ElementsAre("file://" + Data("1.00_vov.apk")));
}

TEST_F(ListUpdateTest, AFinalPackageThatIsThereIsInstalledWithoutAQuestion) {
    SetClientVersion("0.90,1");
    MakeScreen();
    // A file under the final name takes the chain straight to installing: no question is shown and
    // nothing is fetched.
    File::Write(Data("1.00_vov.apk"), std::string_view("left by an earlier run"));
    screen->StartDownload();
    Await([] { return engine::Application::IsQuitting(); });
    EXPECT_THAT(device->openedUrls, ElementsAre("file://" + Data("1.00_vov.apk")));
    EXPECT_TRUE(Asked("/android/update").empty());
    EXPECT_EQ(Shown(true), "");
}

TEST_F(ListUpdateTest, ACompleteDownloadInProgressIsInstalledWithoutARequest) {
    SetClientVersion("0.90,1");
    MakeScreen();
    // All 62 bytes lie under the working name, equal to the size in the package row. The question
    // still comes, but after the answer the file is renamed and opened without a request.
    File::Write(Data("1.00_vov.apk_"), kLantern);
    screen->StartDownload();
    AcceptBox("0.00 MB package");
    Await([] { return engine::Application::IsQuitting(); });
    EXPECT_EQ(File::ReadText(Data("1.00_vov.apk")), kLantern);
    EXPECT_FALSE(File::Exists(Data("1.00_vov.apk_")));
    EXPECT_TRUE(Asked("/android/update").empty());
}

TEST_F(ListUpdateTest, ThePackageQuestionGivesMebibytesAndNoQuitsTouchingNothing) {
    // 5242880 bytes are 5 × 1048576, so the question reads "5.00"; dividing by a million would
    // give 5.24. The major version 2.00 differs from the client's 1.00, which makes the chain ask
    // about the package at all.
    const std::string version = Format("2.00,0\n0\t0\tn\tt\t{0}/android/update/{1}\t5242880\n", web, kLanternMd5);
    Publish("version.txt", version);
    MakeScreen();
    screen->StartDownload();
    AwaitBox(true, "5.00 MB package");
    UIConfirmBoxBeforeUpdated::Instance()->OnCancelBtn();
    // Declining the package quits at once, without the second question about leaving that the file
    // update asks.
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_TRUE(engine::Folder::Files(engine::DataFolders::Persistent(), "*.apk*").empty());
}

TEST_F(ListUpdateTest, AFailedPackageIsFetchedAgainWholeAfterAsking) {
    SetClientVersion("0.90,1");
    MakeScreen();
    // The package's address comes from the version file and not from the list of addresses, so
    // there is no next server to turn to. The failure is put to the user, and the second try goes
    // to the same address.
    Order("web_fail", Arguments({{"path", Json("/android/update/")}}));
    screen->StartDownload();
    AcceptBox("0.00 MB package");
    AwaitBox(false, "no network");
    UIMessageBoxBeforeUpdated::Instance()->OnYesBtn();
    Await([] { return engine::Application::IsQuitting(); });
    EXPECT_EQ(File::ReadText(Data("1.00_vov.apk")), kLantern);
    // The failed request and the one after the answer both went to this address.
    EXPECT_EQ(Asked("/android/update").size(), 2u);
}

// StartDownload is not called: a created screen hands over to the game by itself after a second
// unless a chain has begun. After 0.5 seconds the scene must not have changed yet.
TEST_F(ListUpdateTest, AScreenThatIsOnlyCreatedGoesToTheGameAndFetchesNothing) {
    MakeScreen();
    screen->InitCrashReporter();
    EXPECT_TRUE(engine::Device::KeepAwake());
    StepSeconds(0.5);
    EXPECT_NE(engine::Scenes::Active()->Name(), "Login");
    // The scene and its object "Moor" come from the bundle that the fixture installs, so finding
    // the object shows that the scene was really loaded from there.
    ASSERT_TRUE(StepUntil([] { return engine::Scenes::Active()->Name() == "Login"; }, 200));
    EXPECT_TRUE(SceneObject::Find("Moor"));
    // The screen belonged to the earlier scene and was destroyed with it, so the reference the
    // fixture still holds tests as false.
    EXPECT_FALSE(screen);
    EXPECT_TRUE(ZRRoot::Instance()->initialized);
    EXPECT_TRUE(Asked().empty());
    // The crash reporter's node outlives the scene.
    const Ref<SceneObject> reporter = SceneObject::Find("CrashReporterObj");
    ASSERT_TRUE(reporter);
    EXPECT_TRUE(reporter->GetComponent<Framework::CrashReporter>());
}

}  // namespace
}  // namespace ZR
