/*
 * Exercises the UI root's manager: how it picks a scaling rule from the window's shape, fits
 * lenses, rectangles and story backgrounds to that shape, and switches cameras, split rendering
 * and battle objects. The shape tests build managers of their own at chosen sizes and destroy each
 * root by hand, while the others use the fixture's `ui`. Results are read back from scene objects,
 * from logged lines, from bloom events gathered by a listener, and in the last test from drawn
 * pixels. Destroyed objects vanish only at the next `Step()`, so tests that check for their
 * absence step first.
 */
#include "ui/qv_ui_manager.h"

#include <cmath>
#include <utility>

#include <gmock/gmock.h>

#include "assets/asset_manager.h"
#include "assets/loading/object_reference1.h"
#include "core/log/qv_log.h"
#include "engine/io/folder.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/screen_scaler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "events/qv_scope.h"
#include "story/avg_background_cache.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "ui/input/qv_input_mgr.h"
#include "ui/widgets/global_toucher.h"
#include "ui/widgets/setting_events.h"

namespace QVClient {
namespace {

using engine::Camera, engine::ClearMode, engine::Screen, engine::UiTransform;
using testing::ElementsAre, testing_support::IsColor;

// Base of the fixtures below. Derived fixtures pass extra asset bundles or switch drawing on
// through the constructor; by default the window has the design's size, 1136x640, and nothing is
// drawn.
class QVUIManagerTest : public testing_support::UiRootFixture {
protected:
    explicit QVUIManagerTest(std::vector<testing_support::TestBundle> bundles = {}, int32_t width = 1136,
                             int32_t height = 640, Drawing drawing = Drawing::Off)
        : UiRootFixture(std::move(bundles), width, height, drawing) {
        // Bloom switches leave no state to query here, so they are kept in the order they arrive.
        // Tests compare the whole list, which also catches a switch sent once too often. The base
        // class is built before this line runs, so nothing sent during its construction is
        // recorded.
        Scope::QVScope::Globe()->Listen<ZR::EventFastBloomEnable>(
            [this](ZR::EventFastBloomEnable& event) { bloomEvents.push_back(event.isOn); });
    }

    /// A button that fills the canvas's middle, and counts its clicks.
    Ref<engine::Button> AddButton(E_UICanvasType canvas, int32_t& clicks) {
        const Ref<SceneObject> object = SceneObject::Create("Button", ui->GetRootCanvas(canvas)->GetSceneObject());
        const Ref<UiTransform> rect = UiTransform::Of(object);
        rect->SetSizeDelta({400, 200});
        object->AddComponent<engine::Image>();
        const Ref<engine::Button> button = object->AddComponent<engine::Button>();
        // The handler holds a reference to the caller's counter, so the counter has to outlive
        // every click on the button.
        button->onClick += [&clicks] { ++clicks; };
        return button;
    }

    // One entry per bloom event, oldest first: true for on, false for off.
    std::vector<bool> bloomEvents;
};

// The shape is width over height in whole tenths, cut and not rounded: 2048x1536 gives 1.333 and
// so 13, 1136x640 gives 1.775 and so 17. Below the design's 17 the width is matched and the
// scaler's match is 0; from 17 on the height is matched and it is 1. The ratio scale is the tenths
// over 17, so 1280x800 gives 16/17.
TEST_F(QVUIManagerTest, ScalingRuleIsFixedByTheScreenAtStartUp) {
    struct Case {
        int32_t width, height;
        int32_t ratio10;
        bool matchWidth;
    };
    for (auto [width, height, ratio10, matchWidth] :
         {Case{1920, 1080, 17, false}, Case{2340, 1080, 21, false}, Case{1280, 800, 16, true},
          Case{2048, 1536, 13, true}, Case{1136, 640, 17, false}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        // The size has to be set before Init, which is where the manager reads the shape it keeps.
        Screen::SetResolution(width, height, false);
        const Ref<QVUIManager> manager = Make<QVUIManager>();
        manager->Init();
        EXPECT_EQ(manager->IfMatchWidth(), matchWidth);
        EXPECT_EQ(manager->MatchWidthHeight(), matchWidth ? 0.f : 1.f);
        EXPECT_FLOAT_EQ(manager->RatioScale(), ratio10 / 17.f);
        for (E_UICanvasType canvas : {E_UICanvasType::Noraml, E_UICanvasType::ScreenShot}) {
            EXPECT_EQ(manager->GetRootCanvas(canvas)->GetSceneObject()->GetComponent<engine::ScreenScaler>()->Match(),
                      manager->MatchWidthHeight());
        }
        // A later change of the screen does not change the rule.
        Screen::SetResolution(800, 800, false);
        EXPECT_EQ(manager->IfMatchWidth(), matchWidth);
        // The manager's root is an object apart from the fixture's, so each case removes its own
        // before the next one builds another.
        manager->UIRoot()->Destroy();
    }

    // Before Init the manager answers as for a window of the design's shape: height matched, ratio
    // scale 1.
    const Ref<QVUIManager> fresh = Make<QVUIManager>();
    EXPECT_EQ(fresh->MatchWidthHeight(), 1);
    EXPECT_FALSE(fresh->IfMatchWidth());
    EXPECT_EQ(fresh->RatioScale(), 1);
    fresh->SetRawResoulution({2048, 1536, 60});
    // At 2048x1536 a canvas 1136 wide is 1136 * 1536 / 2048 = 852 high. That is 212 more than the
    // design's 640, which leaves a band of 106 above and below.
    EXPECT_FLOAT_EQ(fresh->GetMatchWidthMaskHeight(), 106);
}

TEST_F(QVUIManagerTest, AViewIsDividedByTheRatioScaleFrom4To3NarrowerTakesInAsMuchAcrossAs4To3AndTallKeepsTheSquares) {
    constexpr float kAuthored = 40;
    // Gives the lens a newly started manager makes of the authored 40 degrees at this window size.
    // Every call builds and destroys its own root, so no size carries over to the next.
    const auto fit = [&](int32_t width, int32_t height) {
        Screen::SetResolution(width, height, false);
        const Ref<QVUIManager> manager = Make<QVUIManager>();
        manager->Init();
        const float fitted = manager->FitFieldOfView(kAuthored);
        manager->UIRoot()->Destroy();
        return fitted;
    };
    // From 4:3 to 16:10 the lens is divided by the ratio scale; 16:9 and wider keep it as made.
    struct Case {
        int32_t width, height;
        float fieldOfView;
    };
    // At 2048x1536 the ratio scale is 13/17, so 40 degrees become 40 * 17 / 13, about 52.3. The
    // three widest cases have scales above or at 1 and would shrink the lens if it were still
    // divided; they expect 40 unchanged.
    for (auto [width, height, fieldOfView] :
         {Case{2048, 1536, kAuthored * 17 / 13}, Case{1440, 960, kAuthored * 17 / 15},
          Case{1280, 800, kAuthored * 17 / 16}, Case{1920, 1080, kAuthored}, Case{2560, 1080, kAuthored},
          Case{3840, 1080, kAuthored}}) {
        EXPECT_FLOAT_EQ(fit(width, height), fieldOfView) << width << "x" << height;
    }
    // Narrower than 4:3 a divided lens would open towards half a circle: it takes in across the window what the 4:3
    // lens takes in across its own, and so grows with the shape, from the 4:3 lens on.
    const auto across = [](float fieldOfView, float ratio10) {
        // The tangent of half the vertical angle is half the height seen at distance 1; times the
        // shape it measures the width seen. The shape is in tenths, so results compare only with
        // others from this helper. For the 4:3 lens it is about 0.491 * 13 = 6.38.
        return std::tan(engine::Math::RadiansPerDegree * fieldOfView / 2) * ratio10;
    };
    const float across43 = across(kAuthored * 17 / 13, 13);
    float wider = kAuthored * 17 / 13;
    // To keep 6.38 across, the half-angle's tangent must be 6.38 / 12 = 0.532 at 1200x1000 and
    // 6.38 / 10 = 0.638 at 1000x1000, which are lenses of about 56 and 65 degrees. Plain division
    // would give 40 * 17 / 10 = 68 for the square.
    for (auto [width, height, ratio10] : {std::tuple(1200, 1000, 12), std::tuple(1000, 1000, 10)}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const float fitted = fit(width, height);
        EXPECT_NEAR(across(fitted, static_cast<float>(ratio10)), across43, 1e-4f);
        EXPECT_GT(fitted, wider);
        // Each shape in the list is narrower than the one before, so its lens has to be larger
        // than the last, starting from the 4:3 lens.
        wider = fitted;
    }
    // A window taller than it is wide keeps the square window's lens, so that the scene shows as large as there and
    // only its sides are cut: it takes in less across than 4:3 does.
    const float square = fit(1000, 1000);
    // With the square's tangent of about 0.638, a shape of 7 tenths takes in about 4.5 across and
    // one of 5 tenths about 3.2, both below the 6.38 of 4:3.
    for (auto [width, height, ratio10] : {std::tuple(720, 1000, 7), std::tuple(720, 1280, 5)}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const float fitted = fit(width, height);
        EXPECT_FLOAT_EQ(fitted, square);
        EXPECT_LT(across(fitted, static_cast<float>(ratio10)), across43);
    }
}

// ReportSize stands for the user resizing the window, and unlike a later SetResolution it makes
// the manager choose its rule again. The scaler is fetched once and must be the same one that
// follows each change.
TEST_F(QVUIManagerTest, ResizedWindowScalesItsCanvasesByItsNewShape) {
    Screen::SetResolution(1280, 720, false);
    const Ref<QVUIManager> manager = Make<QVUIManager>();
    manager->Init();
    const Ref<engine::ScreenScaler> scaler =
        manager->GetRootCanvas(E_UICanvasType::Noraml)->GetSceneObject()->GetComponent<engine::ScreenScaler>();
    ASSERT_TRUE(scaler);
    ASSERT_FALSE(manager->IfMatchWidth());

    // Narrower than the design: the whole width stays on the screen.
    Screen::ReportSize(1000, 900);
    EXPECT_TRUE(manager->IfMatchWidth());
    EXPECT_EQ(scaler->Match(), 0);
    EXPECT_FLOAT_EQ(manager->RatioScale(), 11 / 17.f);
    // The canvas's 1136 units must fit into 1000 pixels, so its scale may be at most 1000 / 1136,
    // about 0.88. The small margin is for float rounding.
    EXPECT_LE(
        manager->GetRootCanvas(E_UICanvasType::Noraml)->GetSceneObject()->GetComponent<engine::Canvas>()->ScaleFactor(),
        1000 / 1136.f + 1e-4f);

    // Wider again: the whole height.
    Screen::ReportSize(2000, 800);
    EXPECT_FALSE(manager->IfMatchWidth());
    EXPECT_EQ(scaler->Match(), 1);
    manager->UIRoot()->Destroy();
}

TEST_F(QVUIManagerTest, RectKeepsTheDesignSizeOnlyWhenTheWidthIsMatched) {
    // Returns the layout of a stretched rectangle after fitting. The rectangle is created outside
    // the manager's root, so it can still be read once that root is destroyed.
    const auto modified = [&](int32_t width, int32_t height) {
        Screen::SetResolution(width, height, false);
        const Ref<QVUIManager> manager = Make<QVUIManager>();
        manager->Init();
        const Ref<UiTransform> rect = UiTransform::Of(SceneObject::Create("Story"));
        rect->SetAnchors({0, 0}, {1, 1});
        manager->TryModifyRectWhenMatchWidth(rect);
        manager->UIRoot()->Destroy();
        return std::tuple(rect->AnchorMin(), rect->AnchorMax(), rect->SizeDelta());
    };
    // At 4:3 the stretched anchors are pulled to the centre and the size becomes the design's. At
    // 16:9 the layout is untouched: still stretched, with the size of 100x100 that a new rectangle
    // has.
    EXPECT_EQ(modified(2048, 1536), std::tuple(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(1136, 640)));
    EXPECT_EQ(modified(1920, 1080), std::tuple(Vec2(0, 0), Vec2(1, 1), Vec2(100, 100)));
    // A square or tall window grows the rectangle's height so that the bands above and below it are no deeper than a
    // 4:3 window's: its top and foot stay near the window's instead of a strip in its middle.
    const float band = (1136.f * 3 / 4 - 640) / 2;
    for (const auto& [width, height] : {std::pair(1000, 1000), std::pair(720, 1280), std::pair(1080, 2400)}) {
        const auto [anchorMin, anchorMax, size] = modified(width, height);
        EXPECT_EQ(anchorMin, Vec2(0.5f, 0.5f)) << width << "x" << height;
        EXPECT_EQ(size.x, 1136) << width << "x" << height;
        // The window's height in canvas units less the two bands: 1136 - 212 = 924 for the square,
        // and 1136 * 1280 / 720 - 212, about 1807.6, for 720x1280. The width stays 1136
        // throughout.
        EXPECT_NEAR(size.y, 1136.f * static_cast<float>(height) / static_cast<float>(width) - 2 * band, 0.01f)
            << width << "x" << height;
    }
    // 1500x1000 is 757.3 units high; less 212 that would be 545.3, below the design's height, so
    // 640 holds as the least height.
    EXPECT_EQ(std::get<2>(modified(1500, 1000)), Vec2(1136, 640));

    // A rectangle laid out at twice the design and shown at half its size keeps the design size as shown.
    Screen::SetResolution(1024, 768, false);
    const Ref<QVUIManager> manager = Make<QVUIManager>();
    manager->Init();
    const Ref<UiTransform> scaled = UiTransform::Of(SceneObject::Create("Story"));
    scaled->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    manager->TryModifyRectWhenMatchWidth(scaled);
    // The size is divided by the local scale: 1136 / 0.5 = 2272 and 640 / 0.5 = 1280, so it still
    // shows as 1136x640.
    EXPECT_EQ(scaled->SizeDelta(), Vec2(2272, 1280));
    // Dragged to a tall shape it takes the taller fitted size, in its own units too.
    Screen::ReportSize(720, 1280);
    // The fitted height of about 1807.6 units is doubled for the half scale to about 3615. The
    // tolerance is doubled with it.
    EXPECT_NEAR(scaled->SizeDelta().y, 2 * (1136.f * 1280 / 720 - 2 * band), 0.02f);
    manager->UIRoot()->Destroy();
}

TEST_F(QVUIManagerTest, AStorysBackgroundsAreDividedByTheRatioScaleOnlyWhereTheWidthIsMatchedAndBackAsMade) {
    Screen::SetResolution(1920, 1080, false);
    const Ref<QVUIManager> manager = Make<QVUIManager>();
    manager->Init();
    const Ref<SceneObject> story = SceneObject::Create("Story");
    const Ref<SceneObject> rig = SceneObject::Create("Character", story);
    const Ref<SceneObject> controller = SceneObject::Create("CameraController", rig);
    const Ref<ZR::AVGBackgroundCache> cache = controller->AddComponent<ZR::AVGBackgroundCache>();
    cache->bgRoot = SceneObject::Create("BGRoot", controller);
    cache->dynamicBgRoot = SceneObject::Create("DynamicBG", controller);
    cache->bgRoot->GetTransform()->SetLocalScale({1.08f, 1.08f, 1});
    rig->GetTransform()->SetLocalPosition({0, 1, 0});
    // The scales and the rig's height are set before this call because they are the values the
    // story must come back to. The window is wide at this point, so nothing has to move yet.
    manager->TryModifyAVG(UiTransform::Of(story));

    // A window narrower than the design raises the rig and divides the backgrounds by its ratio scale, which leaves
    // them as high as the window at least; from the design's shape on, however wide, everything stands as made, for a
    // story's pictures are made as wide as the widest window.
    struct Case {
        int32_t width, height;
        bool matchWidth;
    };
    // Shapes follow each other without a return to the start, so a factor applied on top of the
    // last one would show. After 720x1280, the square must give 1.08 * 17 / 10 = 1.836, not that
    // factor times the earlier 17 / 5. Wide cases between narrow ones check that the made values
    // return exactly.
    for (auto [width, height, matchWidth] :
         {Case{720, 1280, true}, Case{1000, 1000, true}, Case{1024, 768, true}, Case{1440, 960, true},
          Case{1280, 800, true}, Case{1920, 1080, false}, Case{2000, 1000, false}, Case{2100, 900, false},
          Case{1024, 768, true}, Case{2560, 1080, false}, Case{2560, 1200, false}, Case{3840, 1080, false},
          Case{720, 1280, true}, Case{1920, 1080, false}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::ReportSize(width, height);
        ASSERT_EQ(manager->IfMatchWidth(), matchWidth);
        const float by = matchWidth ? manager->RatioScale() : 1;
        EXPECT_FLOAT_EQ(cache->bgRoot->GetTransform()->LocalScale().x, 1.08f / by);
        EXPECT_FLOAT_EQ(cache->bgRoot->GetTransform()->LocalScale().y, 1.08f / by);
        EXPECT_FLOAT_EQ(cache->dynamicBgRoot->GetTransform()->LocalScale().x, 1 / by);
        // The rig is raised by 2 from its made height of 1 while the width is matched, by the same
        // amount for each narrow shape.
        EXPECT_FLOAT_EQ(rig->GetTransform()->LocalPosition().y, matchWidth ? 3 : 1);
        if (matchWidth) {
            const float shape = static_cast<float>(width) / static_cast<float>(height);
            // The layers are made to cover a design-shaped window; this one is taller by the design's shape over its.
            EXPECT_GE(cache->bgRoot->GetTransform()->LocalScale().y + 1e-3f, 1136.f / 640 / shape)
                << "the backgrounds fall short of the window's height";
        }
    }
    manager->UIRoot()->Destroy();
}

// Anchors, pivot and size are all given values unlike the design's, so that a part left out when
// the layout is put back shows up.
TEST_F(QVUIManagerTest, AFittedRectFollowsTheWindowToEachShapeWhileItLives) {
    Screen::SetResolution(2048, 1536, false);
    const Ref<QVUIManager> manager = Make<QVUIManager>();
    manager->Init();
    const Ref<SceneObject> story = SceneObject::Create("Story");
    const Ref<UiTransform> rect = UiTransform::Of(story);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({-20, -10});
    manager->TryModifyRectWhenMatchWidth(rect);
    const auto layout = [&] {
        return std::tuple(rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->SizeDelta());
    };
    const auto design = std::tuple(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(1136, 640));
    const auto made = std::tuple(Vec2(0, 0), Vec2(1, 1), Vec2(0, 1), Vec2(-20, -10));
    EXPECT_EQ(layout(), design);
    // Dragged to a wide shape it takes its own layout back, and narrow again the design's.
    Screen::ReportSize(1920, 1080);
    EXPECT_EQ(layout(), made);
    Screen::ReportSize(1024, 768);
    EXPECT_EQ(layout(), design);
    // Once it is gone, a change of shape passes it by.
    story->Destroy();
    Step();
    Screen::ReportSize(1920, 1080);
    manager->UIRoot()->Destroy();
}

// Checks the root as built, before any switch: which objects it finds under which names, and which
// of them start hidden or disabled.
TEST_F(QVUIManagerTest, RootHoldsItsCanvasesCamerasAndCacheRoots) {
    const Ref<SceneObject> root = ui->UIRoot();
    EXPECT_EQ(root->Name(), "UIRoot");
    EXPECT_EQ(root->GetScene(), engine::Scenes::Persistent());

    std::vector<std::string> canvases;
    for (E_UICanvasType type : {E_UICanvasType::Noraml, E_UICanvasType::Foreground, E_UICanvasType::GirlTouchCanvas,
                                E_UICanvasType::ScreenShot}) {
        const Ref<Transform> canvas = ui->GetRootCanvas(type);
        canvases.push_back(canvas->GetSceneObject()->Name());
        const Ref<Transform> cacheRoot = ui->GetCanvasGoCacheRoot(type);
        EXPECT_EQ(cacheRoot->GetSceneObject()->Parent(), canvas->GetSceneObject());
        // The cache root is inactive, so whatever is parked under it is hidden along with it while
        // it waits for reuse.
        EXPECT_FALSE(cacheRoot->GetSceneObject()->IsActive());
    }
    EXPECT_THAT(canvases, ElementsAre("Canvas", "ForegroundCanvas", "GirlTouchBGCanvas", "ScreenShotCanvas"));
    EXPECT_EQ(ui->CanvasRoot2D()->GetSceneObject()->Name(), "Canvas");
    EXPECT_EQ(ui->CanvasForeGroundRectTrans()->GetSceneObject()->Name(), "ForegroundCanvas");
    // The path is looked up from the main canvas and not from the root, since `_InvisibleCanvas`
    // is that canvas's direct child. The log path further down leaves the canvas's name out in the
    // same way.
    EXPECT_EQ(ui->GetByPath("_InvisibleCanvas"), ui->GetCanvasGoCacheRoot(E_UICanvasType::Noraml));
    EXPECT_FALSE(ui->GetByPath("Nowhere"));

    EXPECT_TRUE(ui->CanvasForeGround()->GetSceneObject()->IsActive());
    EXPECT_FALSE(ui->ForegroundCanvasInfo()->canvasRawImage->Enabled());
    EXPECT_FALSE(ui->GirlTouchBGCanvasInfo()->canvasRawImage->Enabled());
    EXPECT_EQ(ui->ScreenShotCamera()->GetSceneObject()->Name(), "ScreenShotCamera");
    EXPECT_FALSE(ui->ScreenShotCamera()->Enabled());
    EXPECT_EQ(ui->UICamera()->GetSceneObject()->Name(), "UICamera");
    EXPECT_TRUE(ui->UICamera()->GetSceneObject()->IsActive());
    EXPECT_FALSE(ui->AVGModelCamera()->GetSceneObject()->IsActive());
    EXPECT_FALSE(ui->GirlTouchCamera()->GetSceneObject()->IsActive());
    EXPECT_EQ(ui->canvasBang()->Name(), "CanvasBang");
    EXPECT_EQ(QVLog::LogPathFromUIRoot(ui->GetCanvasGoCacheRoot(E_UICanvasType::Noraml)), "_InvisibleCanvas");

    EXPECT_EQ(ui->GlobalToucher()->GetSceneObject(), ui->CanvasForeGround()->GetSceneObject());

    // A second Init only logs and keeps the root, so references handed out earlier stay good.
    ui->Init();
    EXPECT_EQ(TimesLogged("The UI root is built already: UIRoot"), 1);
    EXPECT_EQ(ui->UIRoot(), root);
}

TEST_F(QVUIManagerTest, CamerasAndNotchMaskSwitch) {
    const auto shown = [&] {
        return std::pair(ui->GirlTouchCamera()->GetSceneObject()->IsActive(),
                         ui->AVGModelCamera()->GetSceneObject()->IsActive());
    };
    // SwitchCamera turns on one of the two cameras and turns off the other; `showBG` makes no
    // difference to which. SetAllBoardGirlCam moves both together.
    for (bool showBG : {false, true}) {
        ui->SwitchCamera(true, showBG);
        EXPECT_EQ(shown(), std::pair(true, false));
        ui->SwitchCamera(false, showBG);
        EXPECT_EQ(shown(), std::pair(false, true));
    }
    ui->SetAllBoardGirlCam(true);
    EXPECT_EQ(shown(), std::pair(true, true));
    ui->SetAllBoardGirlCam(false);
    EXPECT_EQ(shown(), std::pair(false, false));
    ui->SetUICamera(false);
    EXPECT_FALSE(ui->UICamera()->GetSceneObject()->IsActive());
    ui->SetUICamera(true);

    // Disabling and enabling again leaves the notch mask hidden; it appears only with
    // doBangScreen(true).
    ui->DisableBangScreen();
    ui->EnableBangScreen();
    EXPECT_FALSE(ui->canvasBang()->IsActive());
    ui->doBangScreen(true);
    EXPECT_TRUE(ui->canvasBang()->IsActive());

    ui->SetBlurRawImageColor(Color::Red());
    EXPECT_EQ(ui->ForegroundCanvasInfo()->canvasRawImage->GetColor(), Color::Red());
}

TEST_F(QVUIManagerTest, TouchInfoIsLoggedAtEveryPressAndReleaseWhileSwitchedOn) {
    testing_support::InstallDataFile("Config/InputConfig.json", R"({"MaxMultiInputCnt": 2})");
    CustomInput::QVInputMgr::Ins()->Init();
    const std::string info = CustomInput::QVInputMgr::Ins()->GetInputInfo();
    ASSERT_FALSE(info.empty());
    Step();
    QVUIManager::SetTouchInfo(true);
    mouse.Click({300, 300});
    // A click is a press and a release, so one click logs the text twice. The count runs over the
    // whole test, so it must still be 2 after the click made with logging off.
    EXPECT_EQ(TimesLogged(info), 2);
    // The switch is static and belongs to no single manager, so it would otherwise stay on after
    // this test.
    QVUIManager::SetTouchInfo(false);
    mouse.Click({300, 300});
    EXPECT_EQ(TimesLogged(info), 2);
}

TEST_F(QVUIManagerTest, SplitRenderBlursTheMainCanvasOnceAndRevertsWhateverTheState) {
    const Ref<Camera> uiCamera = ui->UICamera();
    const Ref<engine::Canvas> main = ui->CanvasRoot2D();
    ui->TryStartSplitRender();
    // The second start must change nothing: a single false in the bloom events shows that the
    // split was entered once.
    ui->TryStartSplitRender();
    const Ref<SceneObject> blur = ui->BlurCamGo();
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->Name(), "__UIBlurCam");
    EXPECT_EQ(blur->Parent(), ui->UIRoot());
    EXPECT_EQ(ui->UIRoot()->FindChild("__UIBlurCam"), blur);
    const Ref<Camera> blurCamera = blur->GetComponent<Camera>();
    EXPECT_EQ(blurCamera->depth, 4);
    EXPECT_EQ(blurCamera->farPlane, 200);
    EXPECT_EQ(main->WorldCamera(), blurCamera);
    EXPECT_FALSE(ui->BackgroundCanvasInfo()->raycaster->Enabled());
    EXPECT_TRUE(ui->ForegroundCanvasInfo()->canvasRawImage->Enabled());
    EXPECT_EQ(uiCamera->clearMode, ClearMode::Color);
    EXPECT_EQ(uiCamera->farPlane, 50);
    EXPECT_THAT(bloomEvents, ElementsAre(false));

    // The second round reverts with no split under way. It must leave the same state, though it
    // does send its bloom event again, hence the two trues at the end.
    for (int round = 0; round < 2; ++round) {
        ui->RevertSplitRender();
        EXPECT_FALSE(ui->BlurCamGo());
        EXPECT_EQ(uiCamera->farPlane, 200);
        EXPECT_EQ(uiCamera->clearMode, ClearMode::Depth);
        EXPECT_EQ(main->WorldCamera(), uiCamera);
        EXPECT_TRUE(ui->BackgroundCanvasInfo()->raycaster->Enabled());
        EXPECT_FALSE(ui->ForegroundCanvasInfo()->canvasRawImage->Enabled());
    }
    Step();
    // BlurCamGo is empty at once after the revert, but the camera's object itself is gone only
    // after the step.
    EXPECT_FALSE(blur);
    EXPECT_THAT(bloomEvents, ElementsAre(false, true, true));
}

TEST_F(QVUIManagerTest, WidgetsBehindTheForegroundTakeNoInputDuringTheSplitRender) {
    int32_t mainClicks = 0;
    int32_t foregroundClicks = 0;
    const Ref<engine::Button> mainButton = AddButton(E_UICanvasType::Noraml, mainClicks);
    Step();
    mouse.Click(mainButton);
    EXPECT_EQ(mainClicks, 1);

    ui->TryStartSplitRender();
    const Ref<engine::Button> foregroundButton = AddButton(E_UICanvasType::Foreground, foregroundClicks);
    // Both buttons are 200 high and start in the middle. Moving this one up by 250 leaves a gap of
    // 50 between them, so a click on one cannot land on the other.
    foregroundButton->GetSceneObject()->GetComponent<UiTransform>()->SetAnchoredPosition({0, 250});
    Step();
    mouse.Click(mainButton);
    mouse.Click(foregroundButton);
    // The main canvas's raycaster is off during the split, so its count stays at 1 from the click
    // before it.
    EXPECT_EQ(mainClicks, 1);
    EXPECT_EQ(foregroundClicks, 1);

    ui->RevertSplitRender();
    Step();
    mouse.Click(mainButton);
    EXPECT_EQ(mainClicks, 2);
}

// Adds the battle's interaction panel and a texture 4 wide and 2 high, whose width identifies it
// once it is shown.
class QVUIManagerBattleTest : public QVUIManagerTest {
protected:
    QVUIManagerBattleTest()
        : QVUIManagerTest({{"battle.dat",
                            {{"UI2/Battle/UIPanelBattleInteraction", "ui/Interaction.template.json",
                              R"({"components": {"UiTransform": {}}})"},
                             {"Texture/Girl", "girl.png", testing_support::Picture(4, 2),
                              testing_support::AssetKind::Texture2D}}}}) {}
};

TEST_F(QVUIManagerBattleTest, InteractionPanelLivesForTheBattle) {
    ui->InitOnBattleStart();
    const Ref<SceneObject> panel = ui->TagPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Parent(), ui->CanvasRoot2D()->GetSceneObject());
    // Each line of the dump is a count, a tab and an asset path. The root's own reference is there
    // throughout; the panel's has to go when the battle ends, even though its object lives on
    // until the step.
    EXPECT_EQ(ZR::Framework::AssetManager::DumpObjectReferenceCount(),
              "1\tUI/UIRoot/UIRoot\n1\tUI2/Battle/UIPanelBattleInteraction\n");
    ui->UnInitOnBattleEnd();
    EXPECT_EQ(ZR::Framework::AssetManager::DumpObjectReferenceCount(), "1\tUI/UIRoot/UIRoot\n");
    EXPECT_FALSE(ui->TagPanel());
    Step();
    EXPECT_FALSE(panel);
}

TEST_F(QVUIManagerBattleTest, CharacterBackgroundShowsAndReleasesItsTexture) {
    const Ref<engine::RawImage> background = ui->GirlTouchBGCanvasInfo()->canvasRawImage;
    ui->SetOpenGrilBG("Texture/Girl");
    EXPECT_TRUE(background->Enabled());
    EXPECT_EQ(background->GetTexture()->Width(), 4);
    // Opening takes one reference on the texture and releasing under the same path gives it back,
    // so the count ends at 0.
    EXPECT_EQ(ZR::Framework::ObjectReference1::GetObjectRefCount("Texture/Girl"), 1);
    ui->ReleaseGirlBG("Texture/Girl");
    EXPECT_FALSE(background->Enabled());
    EXPECT_EQ(ZR::Framework::ObjectReference1::GetObjectRefCount("Texture/Girl"), 0);
}

// Supplies a root with no ForegroundCanvas, a GirlTouchBGCanvas that has no rect transform, and no
// cameras or cache roots.
class QVUIManagerMissingCanvasTest : public QVUIManagerTest {
protected:
    QVUIManagerMissingCanvasTest()
        : QVUIManagerTest({{"uiroot.dat", {{"UI/UIRoot/UIRoot", "ui/UIRoot.template.json", R"({"children": [
                                {"name": "Canvas", "components": {"UiTransform": {}, "Canvas": {}}},
                                {"name": "GirlTouchBGCanvas"},
                                {"name": "ScreenShotCanvas", "components": {"UiTransform": {}, "Canvas": {}}}]})"}}}}) {
    }
};

TEST_F(QVUIManagerMissingCanvasTest, MissingCanvasIsLoggedAndTheRestMoveUp) {
    EXPECT_TRUE(TakeError("Get Canvas Go : ForegroundCanvas On UIRoot Failed!!"));
    EXPECT_TRUE(TakeError("Get Canvas Go : GirlTouchBGCanvas On UIRoot Failed!! It has no rect transform"));
    // Canvases are found by their place in the list of those that were accepted. Only Canvas and
    // ScreenShotCanvas are, so the second place, asked for as Foreground, yields ScreenShotCanvas
    // and the third is empty.
    EXPECT_EQ(ui->GetRootCanvas(E_UICanvasType::Foreground)->GetSceneObject()->Name(), "ScreenShotCanvas");
    EXPECT_FALSE(ui->GetRootCanvas(E_UICanvasType::GirlTouchCanvas));
    EXPECT_FALSE(ui->GetCanvasGoCacheRoot(E_UICanvasType::Noraml));
    EXPECT_FALSE(ui->UICamera());
    // Without its cameras the root still switches without failing.
    ui->SwitchCamera(true, false);
    ui->TryStartSplitRender();
    ui->RevertSplitRender();
    // Starting the split without a UI camera sends no bloom event, while the revert sends its own
    // regardless.
    EXPECT_THAT(bloomEvents, ElementsAre(true));
}

class QVUIManagerPictureTest : public QVUIManagerTest {
protected:
    QVUIManagerPictureTest() : QVUIManagerTest({}, 1136, 640, Drawing::On) {}

    // Places a plain coloured panel by a rectangle given as left, bottom, width and height.
    // Anchoring to the canvas's lower left corner makes its centre the anchored position, and at
    // 1136x640 canvas units equal screen pixels.
    Ref<engine::Image> AddPanel(E_UICanvasType canvas, Rect rect, Color color) {
        const Ref<SceneObject> object = SceneObject::Create("Panel", ui->GetRootCanvas(canvas)->GetSceneObject());
        const Ref<UiTransform> placed = UiTransform::Of(object);
        placed->SetAnchors({0, 0}, {0, 0});
        placed->SetSizeDelta(rect.Size());
        placed->SetAnchoredPosition(rect.Center());
        const Ref<engine::Image> image = object->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }
};

TEST_F(QVUIManagerPictureTest, CanvasesDrawInTheirOrderThroughTheUICamera) {
    MakePixelCamera(Color(0.1f, 0.1f, 0.1f, 1));
    AddPanel(E_UICanvasType::GirlTouchCanvas, {0, 0, 1136, 640}, Color(0.2f, 0.5f, 0.2f, 1));
    AddPanel(E_UICanvasType::Noraml, {100, 100, 600, 400}, Color(0.2f, 0.3f, 0.9f, 1));
    AddPanel(E_UICanvasType::Foreground, {500, 300, 400, 250}, Color(0.9f, 0.2f, 0.2f, 1));
    // What waits for reuse is never drawn.
    AddPanel(E_UICanvasType::Noraml, {0, 0, 1136, 640}, Color::White())
        ->GetSceneObject()
        ->SetParent(ui->GetCanvasGoCacheRoot(E_UICanvasType::Noraml)->GetSceneObject(), false);
    Step(2);
    SavePicture("ui_root");
    // The first and last points lie outside both smaller panels and show the green behind them.
    // (200, 200) lies only in the blue one, which spans 100 to 700 by 100 to 500. (600, 450) lies
    // in the blue and the red, and red must win because the foreground draws over the main canvas.
    EXPECT_TRUE(IsColor(ScreenPixel(50, 50), Color(0.2f, 0.5f, 0.2f, 1)));
    EXPECT_TRUE(IsColor(ScreenPixel(200, 200), Color(0.2f, 0.3f, 0.9f, 1)));
    EXPECT_TRUE(IsColor(ScreenPixel(600, 450), Color(0.9f, 0.2f, 0.2f, 1)));
    EXPECT_TRUE(IsColor(ScreenPixel(1000, 100), Color(0.2f, 0.5f, 0.2f, 1)));
}

}  // namespace
}  // namespace QVClient
