// The list-based updater's pieces on their own: addresses and versions, the redirector and version files, the version
// check and the two boxes.

#include <gmock/gmock.h>

#include "boot/update/download/downloader.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/ui_auto_updating.h"
#include "boot/update/updater/ui_confirm_box_before_updated.h"
#include "boot/update/updater/ui_message_box_before_updated.h"
#include "boot/update/updater/version_downloader.h"
#include "download_test_support.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/os/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/label.h"
#include "net/login/platform_config.h"
#include "support/engine/fake_platform.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace ZR {
namespace {

namespace File = engine::File;
using Framework::testing_download::ContentServer;
using testing::ElementsAre;

constexpr auto kWindow = R"({"version": 1, "components": {"UiTransform": {}}, "children": [
    {"name": "Pivot", "components": {"UiTransform": {}}, "children": [
        {"name": "Title", "components": {"UiTransform": {}, "Label": {}}},
        {"name": "Text", "components": {"UiTransform": {}, "Label": {}}},
        {"name": "YesBtn", "components": {"UiTransform": {}, "Image": {}, "Button": {}}},
        {"name": "NoBtn", "components": {"UiTransform": {}, "Image": {}, "Button": {}}}]}]})";

class ListUpdatePartsTest : public testing_support::GameFixture {
protected:
    ListUpdatePartsTest() {
        testing_support::InstallTables({{"Strings", R"({ ID = 174, Text = "notice" },
            { ID = 562, Text = "check failed" }, { ID = 563, Text = "new files" }, { ID = 706, Text = "install it" })"}});
        testing_support::LoadTables();
        testing_support::UseBundles(
            {{"beforeupdate.dat",
              {{"BeforeUpdate/ComfirmWindow", "BeforeUpdate/ComfirmWindow.template.json", kWindow},
               {"BeforeUpdate/MessageWindow", "BeforeUpdate/MessageWindow.template.json", kWindow}}}});
        SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
        UseAddresses({"http://first/", server.Url("/cdn/")});
        Record("1.00,1");
    }

    static void UseAddresses(std::vector<std::string> urls) {
        PlatformConfig::Instance()->Config = {"TEST", {{"TEST", std::move(urls)}}};
    }

    static void Record(std::string_view version) {
        File::Write(Framework::GamePatcher::clientVersionSavePath(), version);
        UIAutoUpdating::CacheVersion();
    }

    static std::string Data(std::string_view name) {
        return engine::DataFolders::Persistent() + "/" + std::string(name);
    }

    static std::string Notice() {
        const Ref<UIMessageBoxBeforeUpdated> box = UIMessageBoxBeforeUpdated::Instance();
        return box->window && box->window->IsActive() ? box->contentText->Text() : "";
    }

    ContentServer server;
};

TEST_F(ListUpdatePartsTest, DropBarRemovesOnlyAFinalSlash) {
    EXPECT_EQ(UIAutoUpdating::DropBar("http://cdn/"), "http://cdn");
    EXPECT_EQ(UIAutoUpdating::DropBar("http://cdn/base"), "http://cdn/base");
    EXPECT_EQ(UIAutoUpdating::DropBar("cdn"), "cdn");
    EXPECT_EQ(UIAutoUpdating::DropBar(""), "");
}

TEST_F(ListUpdatePartsTest, AddressesComeFromTheSecondServerOrTheRedirectorsAndFilesCycleThroughAll) {
    UseAddresses({"http://a/", "http://b/", "http://c"});
    EXPECT_EQ(UIAutoUpdating::GetRedirectorUrl(), "http://b/android/redirector.txt");
    EXPECT_EQ(UIAutoUpdating::GetVersionUrl(), "http://b/android/version.txt");
    EXPECT_EQ(UIAutoUpdating::GetNewfilerUrl(), "http://b/android/newfiler.txt");
    std::vector<std::string> sites = {UIAutoUpdating::GetSiteUrl()};
    for (int retry = 0; retry < 4; ++retry) sites.push_back(UIAutoUpdating::GetSiteUrl(false, true));
    EXPECT_THAT(sites, ElementsAre("http://a/android/", "http://b/android/", "http://c/android/", "http://a/android/",
                                   "http://b/android/"));
    EXPECT_EQ(UIAutoUpdating::GetSiteUrl(), "http://a/android/");

    UIAutoUpdating::directorCdn = "http://chosen/";
    EXPECT_EQ(UIAutoUpdating::GetVersionUrl(), "http://chosen/android/version.txt");
    EXPECT_EQ(UIAutoUpdating::GetSiteUrl(false, true), "http://chosen/android/");
    EXPECT_EQ(UIAutoUpdating::GetSiteUrl(true, false), "http://a/android/");
    EXPECT_EQ(UIAutoUpdating::GetRedirectorUploadUrl(), "android/redirector.txt");
}

TEST_F(ListUpdatePartsTest, SplitsVersionTexts) {
    EXPECT_EQ(UIAutoUpdating::GetMajorVersion("1.05,3,2048"), "1.05");
    EXPECT_EQ(UIAutoUpdating::GetMajorVersion("1.05"), "1.05");
    EXPECT_EQ(UIAutoUpdating::GetMiniVersion("1.05,3,2048"), "3");
    EXPECT_EQ(UIAutoUpdating::GetMiniVersion("1.05,3"), "3");
    EXPECT_EQ(UIAutoUpdating::GetMiniVersion("1.05"), "");
    EXPECT_EQ(UIAutoUpdating::GetAPKSize("1.05,3,2048"), 2048);
    EXPECT_EQ(UIAutoUpdating::GetAPKSize("1.05,3"), 0);
}

TEST_F(ListUpdatePartsTest, InitVersionStartsAfreshOnlyForANewerPackagedMajor) {
    struct Case {
        const char* recorded;
        bool reset;
    };
    // The packaged version is the default "0.00,0" unless the package has one; this test's package says 1.05.
    File::Write(engine::DataFolders::Application() + "/texts/version.txt", std::string_view("1.05,2\n"));
    File::Write(engine::DataFolders::Application() + "/texts/newfiler.txt", std::string_view("a\ta\t1\tx\n"));
    for (const Case given :
         {Case{"1.00,4", true}, Case{"1.05,1", false}, Case{"2.00,0", false}, Case{"1.0.0", false}}) {
        SCOPED_TRACE(given.recorded);
        File::Write(Data("old.dat"), std::string_view("x"));
        File::Write(Data("deep/older.dat"), std::string_view("x"));
        File::Write(Data("0.90_vov.apk"), std::string_view("x"));
        File::Write(Data("newfiler.txt"), std::string_view("local\n"));
        File::Write(Framework::GamePatcher::clientVersionSavePath(), std::string_view(given.recorded));
        UIAutoUpdating::InitVersion();
        EXPECT_EQ(UIAutoUpdating::strLocalPath, engine::DataFolders::Persistent() + "/");
        EXPECT_EQ(UIAutoUpdating::localVersion, given.recorded);
        EXPECT_EQ(File::Exists(Data("old.dat")), !given.reset);
        EXPECT_EQ(File::Exists(Data("deep/older.dat")), !given.reset);
        EXPECT_EQ(File::Exists(Data("0.90_vov.apk")), !given.reset);
        EXPECT_EQ(File::ReadText(Data("newfiler.txt")), given.reset ? "a\ta\t1\tx\n" : "local\n");
        EXPECT_EQ(File::Exists(Data("version.txt")), given.reset);
        File::Delete(Data("version.txt"));
    }
}

TEST_F(ListUpdatePartsTest, TheServersVersionIsItsChannelRowsOrItsFirstLine) {
    struct Case {
        const char* file;
        const char* version;
    };
    const Case cases[] = {
        {"1.00,3\n0\t0\tn\tt\thttp://p\t10\t1.00,7\n", "1.00,7"},
        {"1.00,3\n0\t5\tn\tt\thttp://p\t10\t1.00,7\n", "1.00,3"},  // another channel's row
        {"1.00,3\r\n0\t0\tn\tt\thttp://p\r\n", "1.00,3"},          // a row without a version
        {"", "0.00,0"},
        {nullptr, "0.00,0"},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.file ? given.file : "missing");
        File::Delete(UIAutoUpdating::GetVersionPathS());
        if (given.file) File::Write(UIAutoUpdating::GetVersionPathS(), std::string_view(given.file));
        EXPECT_EQ(UIAutoUpdating::GetLocalVersionS(), given.version);
    }
}

TEST_F(ListUpdatePartsTest, AChannelRowWhoseSizeIsNoNumberEndsTheReading) {
    File::Write(Data("v.txt"), std::string_view("1.00,3\n0\t0\tn\tt\tu\t10\n0\t1\tn\tt\tu\tbig\n0\t2\tn\tt\tu\t5\n"));
    const Downloader::ChannelTable answer = Downloader::GetVersionChannelInfoS(Data("v.txt"));
    EXPECT_TRUE(answer.empty());
    EXPECT_EQ(Downloader::channelInfoS.at("0").size(), 1u);
    EXPECT_EQ(Downloader::channelInfoS.at("0").at("0")->filesize, 10);
    // A file that cannot be opened leaves the table as it was.
    EXPECT_TRUE(Downloader::GetVersionChannelInfoS(Data("missing.txt")).empty());
    EXPECT_EQ(Downloader::channelInfoS.at("0").size(), 1u);
}

TEST_F(ListUpdatePartsTest, TheRedirectorRowIsTheChannelsOrAnyChannelsForTheMiniVersion) {
    File::Write(Data("r.txt"),
                std::string_view("0\t0\t5\thttp://a/\th\n0\t7\t5\thttp://b/\th\t1\n1\t0\t5\thttp://c/\n"));
    ASSERT_EQ(Downloader::GetRedirectorInfo(Data("r.txt")).size(), 2u);
    ASSERT_EQ(Downloader::redirectors.at("0").size(), 2u);
    struct Case {
        const char* recorded;
        const char* cdn;  ///< none for no row
    };
    // The desktop's platform is 0 and its channel "0"; a row of channel 7 is taken only by that channel.
    for (const Case given : {Case{"1.00,5", "http://a/"}, Case{"1.00,6", nullptr}}) {
        SCOPED_TRACE(given.recorded);
        File::Write(Framework::GamePatcher::clientVersionSavePath(), std::string_view(given.recorded));
        const Ref<Downloader::RedirectorInfo> row = Downloader::GetRedirectorInfoLocal();
        EXPECT_EQ(row ? row->cdn : "none", given.cdn ? given.cdn : "none");
    }
    Downloader::redirectors.at("0").at("0").at("5")->sdktest = "1";
    File::Write(Framework::GamePatcher::clientVersionSavePath(), std::string_view("1.00,5"));
    EXPECT_TRUE(UIAutoUpdating::IsSDKTest());
    EXPECT_EQ(UIAutoUpdating::GetTestStr(), "_test/");
}

TEST_F(ListUpdatePartsTest, AVersionCheckAnswersByThePublishedVersion) {
    struct Case {
        const char* published;
        const char* notice;  ///< empty when the owner hears that it may go on
    };
    const Case cases[] = {{"2.00,3", "install it"}, {"1.00,4", "new files"}, {"1.00,3", ""}};
    server.Put("/cdn/android/redirector.txt", "0\t0\t3\t\th\n");
    Record("1.00,3");
    for (const Case& given : cases) {
        SCOPED_TRACE(given.published);
        UIMessageBoxBeforeUpdated::Instance()->Hide();
        server.Put("/cdn/android/version.txt", std::string(given.published) + "\n");
        const Ref<VersionDownloader> check = Make<VersionDownloader>();
        int ok = 0;
        check->onDownloadOK = [&ok] { ++ok; };
        UIAutoUpdating::hasPreversioned = false;
        check->DownloadRedirector();
        EXPECT_FALSE(check->processing);
        StepStillUntil([&] {
            check->Update();
            return UIAutoUpdating::hasPreversioned;
        });
        EXPECT_FALSE(check->processing);
        EXPECT_EQ(Notice(), given.notice);
        EXPECT_EQ(ok, *given.notice ? 0 : 1);
        EXPECT_EQ(UIAutoUpdating::directorCdn, "");
    }
}

TEST_F(ListUpdatePartsTest, ConfirmingTheChecksQuestionGoesOnInTheUpdateSceneAndOpensItFromElsewhere) {
    WriteContent("AutoUpdating.scene.json", R"({"version": 1, "objects": [{"name": "UpdateScreen"}]})");
    Record("1.00,3");
    struct Case {
        const char* published;
        const char* notice;
        bool inUpdateScene;
        int ok;  ///< how often the owner hears that it may go on
    };
    const Case cases[] = {
        {"1.00,4", "new files", true, 1}, {"1.00,4", "new files", false, 0}, {"2.00,3", "install it", false, 0}};
    for (const Case& given : cases) {
        SCOPED_TRACE(Format("{0} {1}", given.published, given.inUpdateScene));
        engine::Scenes::SetActive(engine::Scenes::Create(given.inUpdateScene ? "AutoUpdating" : "Login"));
        server.Put("/cdn/android/version.txt", std::string(given.published) + "\n");
        const Ref<VersionDownloader> check = Make<VersionDownloader>();
        int ok = 0;
        check->onDownloadOK = [&ok] { ++ok; };
        UIAutoUpdating::hasPreversioned = false;
        check->DownloadVersion();
        StepStillUntil([&] {
            check->Update();
            return UIAutoUpdating::hasPreversioned;
        });
        ASSERT_EQ(Notice(), given.notice);
        UIMessageBoxBeforeUpdated::Instance()->OnYesBtn();
        EXPECT_EQ(ok, given.ok);
        EXPECT_FALSE(engine::Application::IsQuitting());
        if (given.inUpdateScene) continue;
        // Elsewhere the update scene is opened, and its updater takes over.
        Step();
        EXPECT_EQ(engine::Scenes::Active()->Name(), "AutoUpdating");
        EXPECT_TRUE(SceneObject::Find("UpdateScreen"));
        SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }
}

TEST_F(ListUpdatePartsTest, AFailedCheckAsksAndThenTellsItsOwner) {
    const Ref<VersionDownloader> check = Make<VersionDownloader>();
    int ok = 0, failed = 0;
    check->onDownloadOK = [&ok] { ++ok; };
    check->onDownloadFailed = [&failed] { ++failed; };
    check->DownloadVersion();
    EXPECT_TRUE(check->processing);
    check->Preversion();
    EXPECT_EQ(ok, 0);
    StepStillUntil([&] {
        check->Update();
        return !Notice().empty();
    });
    EXPECT_EQ(Notice(), "check failed");
    EXPECT_GE(TimesLogged("______ PreversionFailed: "), 1);
    UIMessageBoxBeforeUpdated::Instance()->OnYesBtn();
    EXPECT_EQ(failed, 1);
    check->Preversion();
    EXPECT_EQ(ok, 1);
}

TEST_F(ListUpdatePartsTest, ANewPackageInTheUpdateSceneOpensItsAddressAndQuits) {
    const Ref<testing_support::RecordingDevice> device = testing_support::RecordingDevice::Install();
    File::Write(Data("v.txt"), std::string_view("2.00,0\n0\t0\tn\tt\thttps://store/pkg\t10\n"));
    Downloader::GetVersionChannelInfoS(Data("v.txt"));
    engine::Scenes::SetActive(engine::Scenes::Create("AutoUpdating"));
    VersionDownloader::OnNewPackage();
    EXPECT_THAT(device->openedUrls, ElementsAre("https://store/pkg"));
    EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(ListUpdatePartsTest, ABoxIsBuiltAtItsFirstShowingAndKeepsOneWindow) {
    UIMessageBoxBeforeUpdated::Instance()->Hide();
    EXPECT_FALSE(UIMessageBoxBeforeUpdated::Instance()->window);

    const Ref<UIConfirmBoxBeforeUpdated> box = UIConfirmBoxBeforeUpdated::Instance();
    std::vector<std::string> heard;
    box->Show("t", "first", [&] { heard.push_back("first yes"); }, nullptr, false);
    const Ref<SceneObject> window = box->window;
    box->Show("t2", "second", [&] { heard.push_back("second yes"); }, [&] { heard.push_back("second no"); }, true);
    EXPECT_EQ(box->window, window);
    EXPECT_EQ(box->titleText->Text(), "t2");
    EXPECT_EQ(window->GetTransform()->LocalScale(), engine::Vec3(1, 1, 1));
    box->OnYesBtn();
    EXPECT_THAT(heard, ElementsAre("second yes"));
    EXPECT_FALSE(window->IsActive());

    // An answer that asks again leaves the new question up.
    box->Show("t", "ask", nullptr, [&] { box->Show("t", "again", nullptr, nullptr, false); }, false);
    box->OnCancelBtn();
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(box->contentText->Text(), "again");
    box->OnCancelBtn();
    EXPECT_FALSE(window->IsActive());
}

TEST_F(ListUpdatePartsTest, TheNoticesButtonRunsItsCallbackAndKeepsANoticeThatItShows) {
    const Ref<UIMessageBoxBeforeUpdated> box = UIMessageBoxBeforeUpdated::Instance();
    box->Show("t", "first", [&] { box->Show("t", "follow-up"); });
    box->OnYesBtn();
    EXPECT_EQ(Notice(), "follow-up");
    box->OnYesBtn();
    EXPECT_EQ(Notice(), "");
    box->Show("t", "plain", nullptr);
    box->OnYesBtn();
    EXPECT_EQ(Notice(), "");
}

TEST_F(ListUpdatePartsTest, ABoxFindsTheNewSceneCanvasAfterAScene) {
    const Ref<UIMessageBoxBeforeUpdated> box = UIMessageBoxBeforeUpdated::Instance();
    box->Show("t", "one");
    SceneObject::Find("Canvas")->DestroyNow();
    EXPECT_FALSE(box->window);
    SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
    box->Show("t", "two");
    EXPECT_EQ(Notice(), "two");
}

}  // namespace
}  // namespace ZR
