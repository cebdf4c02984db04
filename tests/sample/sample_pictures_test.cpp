// Pictures of the sample to look at: each image effect on the moor, and the tutorial's mask, the help window, the
// menu's buttons and the flying ember on the sample's screens. Each picture is saved beside the build's others and in
// /tmp/effects/, and is checked for what its effect or window is there to show.

#include <filesystem>
#include <functional>

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "core/app/zr_root.h"
#include "core/debug/qv_benchmark.h"
#include "core/settings/zr_setting.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/gui/debug_console.h"
#include "engine/particles/trail_renderer.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "sample_packs.h"
#include "support/engine/pointer_driver.h"
#include "support/engine/project_paths.h"
#include "support/engine/render_fixture.h"
#include "ui/qv_ui_go_cache.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_manager.h"
#include "ui/qv_ui_panel_info_reg.h"
#include "ui/widgets/components/help_panel.h"
#include "ui/widgets/effects/bloom.h"
#include "ui/widgets/effects/efx_curve.h"
#include "ui/widgets/effects/frosted_glass_blur.h"
#include "ui/widgets/effects/lab_fast_bloom.h"
#include "ui/widgets/effects/simple_effects.h"
#include "ui/widgets/guide/guide_button.h"
#include "ui/widgets/guide/guide_ui_arrow.h"
#include "ui/widgets/image_ray_penetrate.h"
#include "ui/widgets/layout/layout_group_enter_anim.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {
namespace {

using namespace engine;
using Framework::AssetManager, QVClient::QVAssetMgr, QVClient::E_UICanvasType;
using testing_support::IsColor;

constexpr int32_t kWidth = 568, kHeight = 320;

/// How bright a colour looks.
float Luma(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

/// The mean difference of brightness between two pictures over a rectangle of pixels.
float MeanChange(const Bitmap& before, const Bitmap& after, PixelRect area) {
    double sum = 0;
    for (int32_t y = area.y; y < area.y + area.height; ++y) {
        for (int32_t x = area.x; x < area.x + area.width; ++x) {
            sum += std::abs(Luma(after.Pixel(x, y)) - Luma(before.Pixel(x, y)));
        }
    }
    return static_cast<float>(sum / (area.width * area.height));
}

float MeanLuma(const Bitmap& picture, PixelRect area) {
    double sum = 0;
    for (int32_t y = area.y; y < area.y + area.height; ++y) {
        for (int32_t x = area.x; x < area.x + area.width; ++x) sum += Luma(picture.Pixel(x, y));
    }
    return static_cast<float>(sum / (area.width * area.height));
}

/// How sharp a rectangle of the picture is: the mean brightness step between neighbouring pixels.
float Sharpness(const Bitmap& picture, PixelRect area) {
    double sum = 0;
    for (int32_t y = area.y; y < area.y + area.height; ++y) {
        for (int32_t x = area.x; x + 1 < area.x + area.width; ++x) {
            sum += std::abs(Luma(picture.Pixel(x + 1, y)) - Luma(picture.Pixel(x, y)));
        }
    }
    return static_cast<float>(sum / (area.width * area.height));
}

/// Where the picture is brightest, and how bright it is there.
std::pair<Vec2, float> Brightest(const Bitmap& picture) {
    std::pair<Vec2, float> best{{}, -1};
    for (int32_t y = 0; y < picture.Height(); ++y) {
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const float luma = Luma(picture.Pixel(x, y));
            if (luma > best.second) best = {Vec2(static_cast<float>(x), static_cast<float>(y)), luma};
        }
    }
    return best;
}

int32_t CountPixels(const Bitmap& picture, const std::function<bool(Color)>& counted) {
    int32_t count = 0;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        for (int32_t x = 0; x < picture.Width(); ++x) count += counted(picture.Pixel(x, y)) ? 1 : 0;
    }
    return count;
}

/// How many pixels the second picture shows clearly darker than the first.
int32_t DarkenedPixels(const Bitmap& before, const Bitmap& after) {
    int32_t count = 0;
    for (int32_t y = 0; y < before.Height(); ++y) {
        for (int32_t x = 0; x < before.Width(); ++x)
            count += Luma(after.Pixel(x, y)) < Luma(before.Pixel(x, y)) - 0.03f;
    }
    return count;
}

class SamplePicturesTest : public testing_support::RenderFixture {
protected:
    SamplePicturesTest() : RenderFixture(kWidth, kHeight) {
        OpenPacks();
        StartSampleUi();
        if (!ZRRoot::Instance()->setting) ZRRoot::Instance()->setting = Make<ZRSetting>();
        ZRRoot::Instance()->setting->enableBloom = true;
    }
    ~SamplePicturesTest() override { ClosePacks(); }

    /// Saves the screen for a person to look at.
    static void Keep(std::string_view name) {
        const std::string saved = "sample_" + std::string(name);
        SavePicture(saved);
    }

    /// The moor of the main scene, held still: its camera and star stop drifting, so that frames can be compared.
    Ref<Camera> StillMoor() {
        AssetManager::LoadSingleScene("Main");
        Step(2);
        for (const Ref<SceneObject>& root : Scenes::Active()->Roots()) {
            for (const Ref<Animator>& animator : root->GetComponentsInChildren<Animator>()) animator->SetEnabled(false);
        }
        const Ref<SceneObject> camera = SceneObject::Find("Main Camera");
        EXPECT_TRUE(camera);
        Step();
        return camera ? camera->GetComponent<Camera>() : nullptr;
    }

    /// Puts the effect on the camera, lets it draw a frame and takes the picture; the effect then goes.
    template <class T>
    Bitmap Through(const Ref<Camera>& camera, std::string_view name, const std::function<void(T&)>& configure) {
        const Ref<SceneObject> holder = camera->GetSceneObject();
        holder->SetActive(false);
        const Ref<T> effect = holder->AddComponent<T>();
        configure(*effect);
        holder->SetActive(true);
        Step(2);
        Keep(name);
        Bitmap picture = ScreenPixels();
        effect->Destroy();
        Step();
        return picture;
    }

    Ref<Transform> NormalCanvas() const { return ui->GetRootCanvas(E_UICanvasType::Noraml); }

    Ref<QVClient::QVUIManager> ui = QVClient::QVUIManager::Ins();
    Ref<Framework::UIControllerManager> windows = Framework::UIControllerManager::Instance();
};

TEST_F(SamplePicturesTest, EachImageEffectChangesTheMoorAsItsNameSays) {
    const Ref<Camera> camera = StillMoor();
    ASSERT_TRUE(camera);
    const Bitmap plain = ScreenPixels();
    Keep("moor");
    const PixelRect whole{0, 0, kWidth, kHeight};
    const PixelRect middle{kWidth / 2 - 12, kHeight / 2 - 12, 24, 24};
    const PixelRect leftEdge{0, 0, 40, kHeight};
    ASSERT_GT(Sharpness(plain, whole), 0.0003f) << "the moor is drawn";
    // With no window open the UI root adds nothing: its cameras see only the UI, never the scene.
    EXPECT_LT(Sharpness(plain, middle), 0.0005f) << "the sky at the middle is even";
    const Ref<SceneObject> uiCamera = ui->UICamera()->GetSceneObject();
    uiCamera->SetActive(false);
    Step();
    EXPECT_LT(MeanChange(plain, ScreenPixels(), middle), 0.005f) << "the UI camera drew something of the scene";
    uiCamera->SetActive(true);
    Step();

    // The radial blur smears the moor towards the middle: more the farther out, and nothing at the middle itself.
    const Bitmap radial =
        Through<RadialBlur>(camera, "radial_blur", [](RadialBlur& blur) { blur.SampleStrength = 2.2f; });
    EXPECT_LT(MeanChange(plain, radial, middle), 0.01f);
    EXPECT_GT(MeanChange(plain, radial, leftEdge), 0.004f);
    EXPECT_LT(Sharpness(radial, leftEdge), Sharpness(plain, leftEdge) * 0.8f);

    // Half faded to black, every pixel is half as bright.
    const Bitmap faded = Through<ColorFadeInOut>(camera, "color_fade", [](ColorFadeInOut& fade) {
        fade.TransitionColor = Color::Black();
        fade.Value = 0.5f;
    });
    for (const auto& [x, y] : {std::pair{40, 40}, {280, 250}, {500, 160}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        const Color before = plain.Pixel(x, y);
        EXPECT_TRUE(IsColor(faded.Pixel(x, y), {before.r * 0.5f, before.g * 0.5f, before.b * 0.5f}, 0.03f));
    }

    // The card mask cuts the picture to a card with rounded corners.
    const Ref<PixelTexture> mask = Make<PixelTexture>(64, 64);
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            const float dx = std::max(std::abs(static_cast<float>(x) - 31.5f) - 22, 0.f);
            const float dy = std::max(std::abs(static_cast<float>(y) - 31.5f) - 22, 0.f);
            const float alpha = std::clamp(10 - std::hypot(dx, dy), 0.f, 1.f);
            mask->SetPixel(x, y, {1, 1, 1, alpha});
        }
    }
    const Bitmap card = Through<CardOfflineGenMod>(camera, "card_mask", [&mask](CardOfflineGenMod& gen) {
        gen.alphaMaskArray = {mask};
        gen.SetAlphaMask(0, 1);
    });
    EXPECT_TRUE(IsColor(card.Pixel(2, 2), Color::Black()));
    EXPECT_TRUE(IsColor(card.Pixel(kWidth - 3, kHeight - 3), Color::Black()));
    EXPECT_TRUE(IsColor(card.Pixel(kWidth / 2, kHeight / 2), plain.Pixel(kWidth / 2, kHeight / 2), 0.02f));
    EXPECT_TRUE(IsColor(card.Pixel(kWidth / 2, 14), plain.Pixel(kWidth / 2, 14), 0.02f));

    // Edges are found where the depth changes: around two standing stones on the moor, and nowhere on the sky.
    const Ref<Material> granite = Make<Material>(Shader::Find("Character/Battle"));
    granite->SetMainColor(Color::FromBytes(0x5A, 0x5E, 0x66));
    for (const auto& [x, height] : {std::pair{-2.5f, 2.4f}, {-0.8f, 1.6f}}) {
        const Ref<MeshRenderer> stone = SceneObject::Create("Stone")->AddComponent<MeshRenderer>();
        stone->mesh = Mesh::Cube();
        stone->SetSharedMaterial(granite);
        stone->GetTransform()->SetPosition({x, -2.6f + height / 2, 2});
        stone->GetTransform()->SetLocalScale({0.8f, height, 0.6f});
    }
    Step();
    const Bitmap stones = ScreenPixels();
    Keep("stones");
    const Color edgeColor = Color::FromBytes(0xFF, 0xC8, 0x50);
    const auto isEdge = [&edgeColor](Color c) { return IsColor(c, edgeColor, 0.1f); };
    const Bitmap edges = Through<EdgeDetect>(camera, "edge_detect", [&edgeColor](EdgeDetect& detect) {
        detect.edgeColor = edgeColor;
        detect.width = 2;
    });
    EXPECT_GT(CountPixels(edges, isEdge), CountPixels(stones, isEdge) + 200);
    EXPECT_EQ(MeanChange(stones, edges, {0, kHeight - 60, kWidth, 60}), 0) << "the sky has no edge";
    const Bitmap outlines = Through<EdgeDetect>(camera, "edge_detect_only", [&edgeColor](EdgeDetect& detect) {
        detect.edgeColor = edgeColor;
        detect.edgesOnly = 1;
    });
    EXPECT_TRUE(IsColor(outlines.Pixel(kWidth / 2, kHeight - 20), Color::White()));
    EXPECT_GT(CountPixels(outlines, isEdge), 200);

    // Both blooms make the glowing sky above the hills glow brighter; the dark hills do not grow darker.
    const PixelRect glowingSky{0, 110, kWidth, 30}, hills{0, 0, kWidth, 40};
    const auto glows = [&](const Bitmap& bloomed) {
        EXPECT_GT(MeanLuma(bloomed, glowingSky), MeanLuma(stones, glowingSky) + 0.02f);
        EXPECT_GT(MeanLuma(bloomed, hills), MeanLuma(stones, hills) - 0.01f);
        EXPECT_LT(DarkenedPixels(stones, bloomed), kWidth * kHeight / 200);
    };
    SCOPED_TRACE("fast bloom");
    glows(Through<Lab_FastBloom>(camera, "fast_bloom", [](Lab_FastBloom& bloom) {
        bloom.useMask = false;
        bloom.resolution = Lab_FastBloom::Resolution::High;
        bloom.threshhold = 0.45f;
        bloom.blurIterations = 2;
    }));
    SCOPED_TRACE("bloom");
    glows(Through<Bloom>(camera, "bloom", [](Bloom& bloom) {
        bloom.downSample = 4;
        bloom.luminanceThreshold = 0.45f;
    }));
}

TEST_F(SamplePicturesTest, TheForegroundGlassFrostsTheWindowBehindIt) {
    ASSERT_TRUE(windows->ShowUI("DailySignIn"));
    StepSeconds(0.6);
    const PixelRect carousel{kWidth / 2 + 10, kHeight / 2 - 40, 230, 80};
    const Bitmap sharp = ScreenPixels();
    Keep("sign_in");

    // A panel on the foreground turns the split render on: the windows behind it are seen through frosted glass.
    const Ref<SceneObject> panel =
        QVAssetMgr::CreateUIGo("UI2/Settings/UIPanelSettings", ui->GetRootCanvas(E_UICanvasType::Foreground));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetComponent<QVClient::QVUIPanelInfoReg>()->Register("UI2/Settings/UIPanelSettings", false,
                                                                            E_UICanvasType::Foreground, "", 110));
    const Ref<QVClient::QVUIGoCacheMgr> cache = QVClient::QVUIGoCacheMgr::Ins();
    const Ref<QVClient::QVUIGoCache> view = cache->GetGoCacheByInsId(cache->GetChild(panel->InstanceId(), "View"));
    ASSERT_TRUE(view);
    view->SetRawImageAsync("Texture/Tor");
    ASSERT_TRUE(StepUntil([&] { return view->GetRawImage()->GetTexture() != nullptr; }));
    Step(6);
    Keep("frosted_glass");
    const Bitmap frosted = ScreenPixels();
    const Ref<RawImage> glass = ui->CanvasForeGround()->GetComponent<RawImage>();
    ASSERT_TRUE(glass && glass->Enabled());
    EXPECT_EQ(glass->GetMaterial()->GetShader()->Name(), "UI/FrostedGlass");
    EXPECT_LT(Sharpness(frosted, carousel), Sharpness(sharp, carousel) * 0.6f);
    EXPECT_GT(MeanLuma(frosted, carousel), MeanLuma(sharp, carousel) * 0.5f) << "frosted, not hidden";
    EXPECT_TRUE(IsColor(frosted.Pixel(50, 100), Color::FromBytes(0x26, 0x34, 0x2C), 0.06f)) << "the panel stays sharp";

    EXPECT_TRUE(cache->Destroy(panel->InstanceId(), 1));
    Step(2);
    EXPECT_FALSE(glass->Enabled());
    EXPECT_LT(MeanChange(sharp, ScreenPixels(), carousel), 0.02f);
    windows->HideUI("DailySignIn");
    Step(2);
}

TEST_F(SamplePicturesTest, TheGuideDimsTheScreenAndItsArrowGrowsTowardsTheRing) {
    ASSERT_TRUE(windows->ShowUI("DailySignIn"));
    StepSeconds(0.6);
    const Bitmap open = ScreenPixels();
    const Ref<SceneObject> guide = QVAssetMgr::CreateUIGo("UI/Guide/GuideMask", NormalCanvas());
    ASSERT_TRUE(guide);
    const Ref<GuideButton> button = guide->GetComponent<GuideButton>();
    ASSERT_TRUE(button && button->imageRayPenetrate);
    const Ref<GuideUIArrow> arrow = guide->FindChild("Arrow")->GetComponent<GuideUIArrow>();
    ASSERT_TRUE(arrow);
    const Vec3 from = arrow->GetComponent<UiTransform>()->LocalPosition();
    const Vec3 to = guide->FindChild("Hole")->GetComponent<UiTransform>()->LocalPosition() + Vec3(-60, 50, 0);
    arrow->SetArrow(from, to, true, true);
    StepSeconds(0.2);
    Keep("guide_fading_in");
    StepSeconds(1.4);
    Keep("guide");
    const Bitmap shown = ScreenPixels();

    // The mask dims the window; the ring and the arrow stand out bright on it.
    const PixelRect sheet{300, 70, 40, 20};
    ASSERT_GT(MeanLuma(open, sheet), 0.05f);
    EXPECT_LT(MeanLuma(shown, sheet), MeanLuma(open, sheet) * 0.6f);
    EXPECT_GT(Brightest(shown).second, 0.85f);
    const auto [x, y] = (Vec2(from.XY()) + Vec2(to.XY())) * 0.5f * (kWidth / 1136.f) + Vec2(kWidth, kHeight) * 0.5f;
    EXPECT_GT(Luma(shown.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y))), 0.6f) << "the arrow is grown";
    EXPECT_NEAR(arrow->GetComponent<UiTransform>()->SizeDelta().x, Vec3::Distance(from, to), 1);

    // The mask catches a touch anywhere and passes it on, once, to the button that the tutorial wants pressed.
    const Ref<SceneObject> panel = QVAssetMgr::CreateUIGo("UI2/Settings/UIPanelSettings", NormalCanvas());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetComponent<QVClient::QVUIPanelInfoReg>()->Register("UI2/Settings/UIPanelSettings", false,
                                                                            E_UICanvasType::Noraml, "", 10));
    const Ref<QVClient::QVUIGoCacheMgr> cache = QVClient::QVUIGoCacheMgr::Ins();
    const int32_t close = cache->GetChild(panel->InstanceId(), "Close");
    int32_t pressed = 0;
    cache->GetComponent<Button>(close)->onClick += [&pressed] { ++pressed; };
    button->SetTarget(close, true);
    EXPECT_FALSE(button->imageRayPenetrate->isEnable);
    Step();
    testing_support::PointerDriver finger = testing_support::PointerDriver::Finger();
    finger.Click(testing_support::ScreenSpot(Vec2(100, 300)));
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(button->target);
    EXPECT_TRUE(button->imageRayPenetrate->isEnable);

    EXPECT_TRUE(cache->Destroy(panel->InstanceId(), 1));
    guide->Destroy();
    windows->HideUI("DailySignIn");
    Step(2);
}

TEST_F(SamplePicturesTest, TheHelpWindowShowsItsPageAndClosesOnATouch) {
    const Ref<HelpPanel> help = Cast<HelpPanel>(windows->ShowUI("HelpPanel"));
    ASSERT_TRUE(help);
    ASSERT_TRUE(help->triggerCtl);
    const Ref<SceneObject> page = Cast<SceneObject>(AssetManager::LoadObject("UI/InfiniteTower/HelpTower"));
    ASSERT_TRUE(page);
    help->SetHelpPanelObj(page);
    ASSERT_TRUE(help->curPanelObj);
    EXPECT_EQ(help->curPanelObj->Parent(), help->GetSceneObject());
    StepSeconds(0.6);
    Keep("help");
    const Bitmap shown = ScreenPixels();
    // The sheet's crest on the left of the page, and the dimmed screen beyond the sheet.
    EXPECT_GT(MeanLuma(shown, {kWidth / 2 - 110, kHeight / 2, 20, 20}), 0.2f);
    EXPECT_LT(MeanLuma(shown, {4, 4, 30, 30}), 0.1f);
    windows->HideUI("HelpPanel");
    Step(2);
}

TEST_F(SamplePicturesTest, TheMenuButtonsComeInOneAfterAnother) {
    const Ref<SceneObject> group = QVAssetMgr::CreateUIGo("UI/Common/ButtonGroup", NormalCanvas());
    ASSERT_TRUE(group);
    const Ref<LayoutGroupEnterAnim> enter = group->GetComponent<LayoutGroupEnterAnim>();
    ASSERT_TRUE(enter);
    const auto alpha = [&group](const char* name) {
        return group->FindChild(name)->GetComponent<CanvasGroup>()->Alpha();
    };
    StepSeconds(0.26);
    Keep("buttons_coming");
    EXPECT_GT(alpha("Fight"), 0.5f);
    EXPECT_LT(alpha("Help"), 0.5f);
    StepSeconds(1);
    Keep("buttons");
    for (const char* name : {"Fight", "Deck", "Tower", "Help"}) EXPECT_FLOAT_EQ(alpha(name), 1) << name;
    const PixelRect left{0, 0, kWidth / 3, kHeight};
    EXPECT_GT(Sharpness(ScreenPixels(), left), 0.004f);
    group->Destroy();
    Step();
}

TEST_F(SamplePicturesTest, TheEmberFliesInABowWithItsTrailAndBurstsWhereItLands) {
    const Ref<Camera> camera = StillMoor();
    ASSERT_TRUE(camera);
    const Bitmap plain = ScreenPixels();
    const Ref<SceneObject> ember = Cast<SceneObject>(AssetManager::LoadObject("Effect/FlyingEmber"));
    ASSERT_TRUE(ember);
    const Ref<SceneObject> flying = Instantiate(ember);
    const Ref<EfxCurve> curve = flying->GetComponent<EfxCurve>();
    ASSERT_TRUE(curve && curve->trailList.size() == 1 && curve->trailList[0]);
    const Ref<SceneObject> plane = SceneObject::Create("Plane");
    int32_t landed = 0;
    curve->StartTask(
        {Vec3(60, 60, 0), nullptr}, {Vec3(3, 2.5f, 0), camera, plane->GetTransform()}, [&landed] { ++landed; }, false);
    StepSeconds(0.5);
    Keep("ember_flying");
    const Bitmap flight = ScreenPixels();
    // The head and the trail behind it stand out bright from the moor.
    int32_t lit = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) lit += Luma(flight.Pixel(x, y)) > Luma(plain.Pixel(x, y)) + 0.2f;
    }
    EXPECT_GT(lit, 150);
    const Ref<SceneObject> burst = flying->FindChild("Burst");
    EXPECT_FALSE(burst->IsActive());
    StepSeconds(1);
    Keep("ember_landed");
    EXPECT_TRUE(burst->IsActive());
    EXPECT_EQ(landed, 0);
    StepSeconds(0.5);
    EXPECT_EQ(landed, 1);
    flying->Destroy();
    Step();
}

TEST_F(SamplePicturesTest, TheBenchmarkScoresTheSamplesOwnMeshAndShowsIt) {
    // As on a device: a camera that looks at the origin, where the benchmark draws its mesh.
    const Ref<Camera> camera = SceneObject::Create("Benchmark Camera")->AddComponent<Camera>();
    camera->clearMode = ClearMode::Color;
    camera->backgroundColor = Color::Black();
    camera->GetTransform()->SetPosition({0, 0.5f, -2});
    const Ref<QVBenchmark> benchmark = camera->GetSceneObject()->AddComponent<QVBenchmark>();
    Step(2);
    // Its three assets loaded, or the measuring would not start.
    ASSERT_EQ(benchmark->CurrentState(), QVBenchmark::State::Measure);
    for (int frame = 1; frame <= QVBenchmark::kMeasuredFrames; ++frame) Step();
    EXPECT_EQ(benchmark->CurrentState(), QVBenchmark::State::Finished);
    EXPECT_GT(benchmark->TotalDrawTimes(), 0);
    EXPECT_GT(benchmark->TestScore, 0);
    // The last measured frame shows the tuft's lit rim in the middle of the screen.
    Keep("benchmark");
    const Bitmap picture = ScreenPixels();
    EXPECT_GT(CountPixels(picture, [](Color c) { return Luma(c) > 0.2f; }), kWidth * kHeight / 50);
    EXPECT_GT(MeanLuma(picture, {kWidth / 2 - 20, kHeight / 2 - 20, 40, 40}), 0.05f);
    Step();
    EXPECT_FALSE(benchmark->Enabled());
}

TEST_F(SamplePicturesTest, TheConsoleOpensFromItsOwnBundleAndRunsACommand) {
    StillMoor();
    ZRRoot::Instance()->openConsole();
    Step();
    const Ref<DebugConsole> console = DebugConsole::Instance();
    ASSERT_TRUE(console);
    // A second opening keeps the one console.
    ZRRoot::Instance()->openConsole();
    Step();
    EXPECT_EQ(DebugConsole::Instance(), console);
    console->expanded = true;
    EXPECT_TRUE(DebugConsole::Run("help"));
    EXPECT_TRUE(DebugConsole::Run("enableHighTexture 2"));
    EXPECT_EQ(ZRRoot::Instance()->AVGBGHighTextureLevel, 2);
    Step(2);
    Keep("debug_console");
}

}  // namespace
}  // namespace ZR
