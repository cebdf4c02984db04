// The sample's update screen as a player sees it while the updater goes through its stages: the status line, the bar
// and its figure, the version label and the message box, drawn at the screen's reference size.

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/debug_select_server.h"
#include "boot/update/updater/game_updater.h"
#include "core/app/game_entry.h"
#include "core/settings/static_config.h"
#include "engine/http/reachability.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/render/atlas_requests.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "sample_packs.h"
#include "support/engine/render_fixture.h"

namespace ZR {
namespace {

using Framework::AssetManager, Framework::BundleAssets, Framework::GameUpdater;
using Stage = GameUpdater::UpdateStage;

class SampleUpdateScreenTest : public testing_support::RenderFixture {
protected:
    SampleUpdateScreenTest() : RenderFixture(1136, 640) {
        OpenPacks();
        StaticConfig::RUN_VIA_BUNDLES = true;
        BundleAssets::LoadBundleList(true);
    }
    ~SampleUpdateScreenTest() override { ClosePacks(); }

    /// The brightest green of a row of the screen, between two columns.
    static float GreenAcross(int32_t y, int32_t from, int32_t to) {
        float most = 0;
        for (int32_t x = from; x < to; ++x) most = std::max(most, ScreenPixel(x, y).g);
        return most;
    }
};

TEST_F(SampleUpdateScreenTest, EachStageShowsItsStatusTheBarAndTheBoxWhereThePlayerLooks) {
    // Without a network the first run stops at once; the stages that follow are then entered as their steps do.
    engine::Reachability::Override(false);
    engine::AtlasRequests::Handlers() += &ZR::GameEntry::OnRequestAtlas;
    AssetManager::LoadSingleScene("AutoUpdating");
    Step(3);
    const auto updater = engine::SceneObject::FindComponent<GameUpdater>();
    ASSERT_TRUE(updater);
    ASSERT_EQ(updater->CurStage(), Stage::UpdateFailed);
    TakeErrors();
    SavePicture("update_screen_no_network");
    EXPECT_EQ(updater->m_ContentText->Text(), "无法连接网络，请检查网络设置后重试。(2)");

    // The box goes once a stage other than the failure takes its OK.
    updater->SetCurStage(Stage::ExtractingData);
    updater->OnClickButtonOk();
    updater->UpdateVersionText("1.0.0", std::nullopt);
    Step(2);
    EXPECT_FALSE(updater->m_Confirm->IsActiveInHierarchy());
    EXPECT_EQ(updater->m_Tips->Text(), "正在解压资源（不消耗流量）");
    EXPECT_EQ(updater->m_Digit->Text(), "100%");
    EXPECT_EQ(updater->m_VersionText->Text(), "版本 1.0.0");
    SavePicture("update_screen_extracting");

    updater->SetCurStage(Stage::LoadingServerInfo);
    updater->UpdateVersionText("1.0.0", "1.0.1");
    updater->PatchConfirm(3 * 1024 * 1024 + 300 * 1024);
    Step(2);
    EXPECT_TRUE(updater->m_Confirm->IsActiveInHierarchy());
    EXPECT_EQ(updater->m_ContentText->Text(), "发现新内容，需要下载 3.3MB，是否现在更新？");
    SavePicture("update_screen_confirm");

    // Downloading: the bar stands at the download's share, and its fill and figure follow it.
    updater->SetCurStage(Stage::LoadingPatchedFiles);
    updater->OnClickButtonOk();
    updater->OnPatchDownloadProgress(12, 1, 2, 1.2f, 3.3f, 0.38f, 0.6f, 0, 0);
    Step(2);
    EXPECT_FALSE(updater->m_Confirm->IsActiveInHierarchy());
    EXPECT_EQ(updater->m_Digit->Text(), "38%");
    EXPECT_FLOAT_EQ(updater->m_SliderImage->FillAmount(), 0.38f);
    EXPECT_EQ(updater->m_Tips->Text(), "正在更新 1/2  1.2MB/3.3MB  614.4KB/秒");
    SavePicture("update_screen_downloading");
    // The fill is lit on the left of the bar and not on its right.
    const int32_t barY = 80, barLeft = 1136 / 2 - 360, barRight = 1136 / 2 + 360;
    EXPECT_GT(GreenAcross(barY, barLeft + 10, barLeft + 200), GreenAcross(barY, barRight - 200, barRight - 10) + 0.2f);

    updater->OnPatchDownloadProgress(12, 2, 2, 3.3f, 3.3f, 1, 0, 1, 0.5f);
    Step(2);
    EXPECT_EQ(updater->m_Tips->Text(), "正在解压更新");
    EXPECT_EQ(updater->m_Digit->Text(), "50%");
    SavePicture("update_screen_unzipping");

    updater->SetCurStage(Stage::PreloadingResources);
    Step(2);
    EXPECT_EQ(updater->m_Tips->Text(), "正在加载资源");
    EXPECT_EQ(updater->m_Digit->Text(), "50%");
    updater->SetCurStage(Stage::StartingGame);
    Step(2);
    EXPECT_EQ(updater->m_Tips->Text(), "正在进入游戏");
    SavePicture("update_screen_starting");

    // A failure with its own text, over whatever the stage showed.
    updater->SetError("InitAllPak failed.", GameUpdater::UpdateError::InitAllPakFailed);
    Step(2);
    EXPECT_EQ(updater->m_Tips->Text(), "");
    EXPECT_EQ(updater->m_ContentText->Text(), "资源损坏，将重新解压。(18)");
    TakeErrors();
    SavePicture("update_screen_error");

    // A testing client's picker over the screen, with the start button in the corner while the data is extracted.
    engine::File::Write(engine::DataFolders::Persistent() + "/serverConfig.json",
                        R"({"s1android": {"name": "测试服", "webServer": "http://127.0.0.1:8001"},
                            "s2ios": {"name": "苹果服", "webServer": "http://127.0.0.1:8002"},
                            "dev": {"name": "开发服", "webServer": "http://127.0.0.1:8003"}})");
    updater->SetCurStage(Stage::ExtractingData);
    updater->OnClickButtonOk();
    const auto picker = updater->GetSceneObject()->AddComponent<Framework::DebugSelectServer>();
    picker->Init(updater);
    Step(2);
    SavePicture("update_screen_picker");
    EXPECT_EQ(picker->CurSelectPlatform(), -1);
}

}  // namespace
}  // namespace ZR
