// The sample's windows on the game's own UI root, drawn: the sign-in window opening and closing with its clips, the
// settings panel registered and answering by handle, the carousel under a finger, two windows side by side, and the
// film in its window.

#include <string>
#include <string_view>
#include <vector>

#include "assets/qv_asset_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "sample_packs.h"
#include "support/engine/pointer_driver.h"
#include "support/engine/render_fixture.h"
#include "tables/table_string.h"
#include "ui/qv_ui_go_cache.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_manager.h"
#include "ui/qv_ui_panel_info_reg.h"
#include "ui/widgets/grid_layout_curve.h"
#include "ui/widgets/qv_ui_safe_area.h"
#include "ui/widgets/ui_click_effect.h"
#include "ui/windows/ui_controller_manager.h"
#include "ui/windows/ui_mov_player.h"

namespace ZR {
namespace {

using QVClient::QVAssetMgr;

/// The sample's screens as the game's start-up leaves them: the UI root built, the windows named, the game's own input
/// module reading the sample's settings, and a finger to touch them with.
class SampleUiTest : public testing_support::RenderFixture {
protected:
    SampleUiTest() : RenderFixture(1136, 640) {
        OpenPacks();
        StartSampleUi();
        ui = QVClient::QVUIManager::Ins();
    }
    ~SampleUiTest() override { ClosePacks(); }

    /// The settings panel, made and registered as the scripts make it.
    Ref<SceneObject> OpenSettings(int32_t order = 10) {
        const Ref<SceneObject> panel = QVAssetMgr::CreateUIGo(kSettings, ui->GetRootCanvas(E_UICanvasType::Noraml));
        EXPECT_TRUE(panel);
        if (!panel) return nullptr;
        EXPECT_TRUE(panel->GetComponent<QVClient::QVUIPanelInfoReg>()->Register(std::string(kSettings), false,
                                                                                E_UICanvasType::Noraml, "", order));
        return panel;
    }

    Ref<Framework::UIController> ShowSignIn() {
        const Ref<Framework::UIController> window = windows->ShowUI("DailySignIn");
        EXPECT_TRUE(window);
        return window;
    }

    static constexpr std::string_view kSettings = "UI2/Settings/UIPanelSettings";
    using E_UICanvasType = QVClient::E_UICanvasType;

    Ref<QVClient::QVUIManager> ui;
    Ref<Framework::UIControllerManager> windows = Framework::UIControllerManager::Instance();
    Ref<QVClient::QVUIGoCacheMgr> cache = QVClient::QVUIGoCacheMgr::Ins();
    testing_support::PointerDriver finger = testing_support::PointerDriver::Finger();
};

TEST_F(SampleUiTest, TheRootStartsAndTheSignInWindowOpensAndClosesWithItsClips) {
    ASSERT_TRUE(ui->UIRoot());
    EXPECT_TRUE(ui->GetRootCanvas(E_UICanvasType::Foreground));
    const Ref<Framework::UIController> window = ShowSignIn();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetSceneObject()->Name(), "DailySignInWindow");
    EXPECT_EQ(window->GetSceneObject()->Parent(), ui->GetRootCanvas(E_UICanvasType::Noraml)->GetSceneObject());
    const Ref<engine::CanvasGroup> group = window->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(window->GetCurrentAnimaton()->IsPlaying("Enter"));
    Step();
    EXPECT_LT(group->Alpha(), 0.5f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(window->initialized);

    // Closing fades it out and then deactivates it; showing it again opens it with its other clip.
    window->CloseThis();
    EXPECT_TRUE(window->GetCurrentAnimaton()->IsPlaying("Close"));
    StepSeconds(0.2);
    EXPECT_TRUE(window->GetSceneObject()->IsActive());
    StepSeconds(0.3);
    EXPECT_FALSE(window->GetSceneObject()->IsActive());
    EXPECT_EQ(ShowSignIn(), window);
    EXPECT_TRUE(window->GetCurrentAnimaton()->IsPlaying("Open"));
    EXPECT_TRUE(window->GetComponent<engine::Canvas>()->OverrideSorting());
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    // Its touch effect took over the screen's toucher, and a touch leaves sparks where it lands.
    const Ref<Framework::UIClickEffect> sparks = window->GetComponent<Framework::UIClickEffect>();
    ASSERT_TRUE(sparks->particle);
    EXPECT_EQ(ui->GlobalToucher(), sparks->globalToucher);
    finger.Click(testing_support::ScreenSpot(200, 500));
    ASSERT_EQ(sparks->curEffectObjs.size(), 1u);
    EXPECT_TRUE(sparks->curEffectObj->IsActive());
    StepSeconds(1);
    EXPECT_FALSE(sparks->curEffectObj->IsActive());

    windows->HideUI("DailySignIn");
    Step(2);
    EXPECT_FALSE(window);
    EXPECT_FALSE(windows->Find("DailySignIn")->uicontroller);
}

TEST_F(SampleUiTest, TheSettingsPanelRegistersAndItsObjectsAnswerByHandle) {
    const Ref<SceneObject> panel = OpenSettings();
    ASSERT_TRUE(panel);
    const int32_t handle = panel->InstanceId();
    EXPECT_EQ(cache->Count(), 9);
    const Ref<QVClient::QVUIGoCache> entry = cache->GetPanelGoCache("UIPanelSettings");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->InstanceId(), handle);
    EXPECT_EQ(entry->GetChildrenGoCount(), 5);

    // The nested records: options below the panel, the switch and the language below them.
    const int32_t options = cache->GetChild(handle, "Options");
    const int32_t music = cache->GetChild(options, "Music");
    const int32_t language = cache->GetChild(options, "Language");
    EXPECT_EQ(cache->GetSceneNodeName(music), "Music");
    EXPECT_EQ(cache->GetChild(handle, "Music"), 0);
    const Ref<engine::Toggle> toggle = cache->GetComponent<engine::Toggle>(music);
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->IsOn());
    ASSERT_TRUE(cache->GetComponent<engine::DropDown>(language));
    EXPECT_EQ(cache->GetComponent<engine::DropDown>(language)->Options().size(), 3u);
    EXPECT_TRUE(cache->GetComponent<engine::Button>(cache->GetChild(handle, "Close")));
    EXPECT_TRUE(cache->GetComponent<engine::Label>(cache->GetChild(handle, "Title")));
    EXPECT_EQ(cache->GetSceneNodeName(cache->GetChild(cache->GetChild(handle, "View"), "Drag")), "Drag");

    // Its canvas sorts at the order asked for, and its crest's own canvas just above it.
    EXPECT_EQ(panel->GetComponent<engine::Canvas>()->SortingOrder(), 10);
    EXPECT_TRUE(panel->GetComponent<engine::Canvas>()->OverrideSorting());
    EXPECT_EQ(panel->FindChild("Sheet/Crest")->GetComponent<engine::Canvas>()->SortingOrder(), 11);
    EXPECT_EQ(entry->GetComponentCache<QVClient::QVUISafeArea>()->LastSafeArea.width, 1136);

    // Its sprite and texture are set by handle, by the names that the scripts use.
    const int32_t crest = cache->GetChild(handle, "Crest");
    EXPECT_EQ(cache->GetGoCacheByInsId(crest)->SetImage("Atlas/UI2/Common/sigil", ""), 0);
    EXPECT_EQ(cache->GetComponent<engine::Image>(crest)->GetSprite()->GetRect().width, 64);
    const Ref<QVClient::QVUIGoCache> view = cache->GetGoCacheByInsId(cache->GetChild(handle, "View"));
    view->SetRawImageAsync("Texture/Tor");
    ASSERT_TRUE(StepUntil([&] { return view->GetRawImage()->GetTexture() != nullptr; }));
    EXPECT_EQ(view->GetRawImage()->GetTexture()->Size(), engine::Vec2(256, 128));

    // The game's input module takes a touch to the switch.
    Step();
    finger.Click(toggle);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(entry->SetVisible(false, 1));
    EXPECT_FALSE(panel->GetComponent<engine::CanvasGroup>()->Interactable());
    EXPECT_TRUE(entry->SetVisible(true, 1));

    EXPECT_TRUE(cache->Destroy(handle, 1));
    EXPECT_EQ(cache->Count(), 0);
    EXPECT_EQ(cache->GetChild(handle, "Options"), 0);
}

TEST_F(SampleUiTest, TheCarouselTurnsUnderAFingerAndGlidesToTheNextNight) {
    const Ref<Framework::UIController> window = ShowSignIn();
    ASSERT_TRUE(window);
    StepSeconds(0.5);
    const Ref<SceneObject> nights = window->GetSceneObject()->FindChild("Nights");
    const Ref<Framework::GridLayoutCurve> carousel = nights->GetComponent<Framework::GridLayoutCurve>();
    ASSERT_TRUE(carousel->needInited);
    EXPECT_EQ(carousel->GetCurSelectItem()->Name(), "Night3");
    const auto x = [&](const char* name) {
        return nights->FindChild(name)->GetComponent<engine::UiTransform>()->AnchoredPosition().x;
    };
    // The first night stands on the right, the last on the left.
    EXPECT_NEAR(x("Night1"), 200, 0.01f);
    EXPECT_NEAR(x("Night3"), 0, 0.01f);
    EXPECT_NEAR(x("Night5"), -200, 0.01f);

    std::vector<std::string> selected;
    carousel->onSelectItemChanged += [&selected](Ref<SceneObject> item) { selected.push_back(item->Name()); };
    // The nights follow a finger that moves right, and the one on the left of the middle comes to it.
    const Vec2 middle = testing_support::ScreenSpot(nights).position;
    finger.Press(middle);
    finger.SlideTo(middle + Vec2(40, 0), 4);
    EXPECT_GT(x("Night3"), 20);
    finger.SlideTo(middle + Vec2(80, 0), 4);
    finger.Release();
    StepSeconds(0.8);
    EXPECT_FALSE(carousel->IsDrag());
    EXPECT_EQ(carousel->GetCurSelectItem()->Name(), "Night4");
    EXPECT_EQ(selected, (std::vector<std::string>{"Night4"}));
    EXPECT_NEAR(x("Night4"), 0, 2);
    EXPECT_NEAR(x("Night3"), 100, 2);
    windows->HideUI("DailySignIn");
    Step(2);
}

TEST_F(SampleUiTest, ThePanelAndTheSignInWindowAreDrawnSideBySide) {
    const Ref<SceneObject> panel = OpenSettings();
    ASSERT_TRUE(panel);
    const Ref<QVClient::QVUIGoCache> view = cache->GetGoCacheByInsId(cache->GetChild(panel->InstanceId(), "View"));
    view->SetRawImageAsync("Texture/Tor");
    ASSERT_TRUE(ShowSignIn());
    StepSeconds(0.6);
    ASSERT_TRUE(view->GetRawImage()->GetTexture());
    SavePicture("sample_ui");
    // The moon in the view, the moss of the sheet, and the lanterns of the third and fourth nights: blue and orange.
    EXPECT_GT(ScreenPixel(168, 408).r, 0.8f);
    EXPECT_TRUE(testing_support::IsColor(ScreenPixel(100, 200), engine::Color::FromBytes(0x26, 0x34, 0x2C), 0.06f));
    const engine::Color third = ScreenPixel(838, 352), fourth = ScreenPixel(738, 338);
    EXPECT_GT(third.b, third.r + 0.1f);
    EXPECT_GT(fourth.r, fourth.b + 0.2f);
}

TEST_F(SampleUiTest, TheFilmPlaysInItsWindowAndTheWindowGoesWhenItEnds) {
    EXPECT_EQ(::TableString::Get(1482), "跳过这段故事？");
    EXPECT_NE(::TableString::Get(1483), "");
    int32_t finished = 0;
    Framework::UIMovPlayer::Show("Video/MoorMist.mp4", true, [&finished] { ++finished; }, nullptr);
    const Ref<Framework::UIMovPlayer> window =
        Cast<Framework::UIMovPlayer>(windows->Find(Framework::UIMovPlayer::kWindowName)->uicontroller);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->quitBtn->GetSceneObject()->IsActive());
    StepSeconds(0.5);
    ASSERT_TRUE(Framework::UIMovPlayer::GetFrameTexture());
    EXPECT_EQ(Framework::UIMovPlayer::GetFrameTexture()->Size(), engine::Vec2(128, 72));
    SavePicture("sample_film");
    StepSeconds(1);
    EXPECT_EQ(finished, 1);
    Step(2);
    EXPECT_FALSE(window);
}

}  // namespace
}  // namespace ZR
