// The sample's pictures as the client draws them from its packs: its shaders, the moor of the main scene, the update
// screen with its lantern, bar and box, and the gallery's effects and lens.

#include <string_view>

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "boot/update/updater/game_updater.h"
#include "core/app/game_entry.h"
#include "core/settings/static_config.h"
#include "engine/http/reachability.h"
#include "engine/particles/particle_system.h"
#include "engine/render/atlas_requests.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "sample_packs.h"
#include "support/engine/render_fixture.h"

namespace ZR {
namespace {

using Framework::AssetManager, Framework::BundleAssets, Framework::ResourceManager, QVClient::QVAssetMgr;

constexpr std::string_view kVariantCollection = "Assets/GameResource/Shader/ShaderVariants/common.shadervariants";

class SampleDrawingTest : public testing_support::RenderFixture {
protected:
    SampleDrawingTest() : RenderFixture(160, 90) {
        OpenPacks();
        StaticConfig::RUN_VIA_BUNDLES = true;
        BundleAssets::LoadBundleList(true);
    }
    ~SampleDrawingTest() override { ClosePacks(); }
};

TEST_F(SampleDrawingTest, ItsShadersCompileAndTheMoorIsDrawn) {
    const auto variants =
        Cast<engine::ShaderVariantList>(AssetManager::LoadObject("Benchmark/shaderVariantCollection"));
    ASSERT_TRUE(variants);
    EXPECT_EQ(variants->VariantCount(), 1);
    variants->WarmUp();  // a shader that does not compile is an error line

    AssetManager::LoadSingleScene("Main");
    Step(2);
    SavePicture("sample_main");
    // Dusk above the hills, and heather below them.
    const engine::Color sky = ScreenPixel(80, 60), heather = ScreenPixel(80, 10);
    EXPECT_GT(sky.r, sky.b + 0.1f);
    EXPECT_GT(sky.r, heather.r + 0.1f);
}

TEST_F(SampleDrawingTest, TheUpdateScreenShowsItsLanternBarAndMessageBox) {
    // Without a network the first run stops at once with its message. The entry answers for the screen's atlas.
    engine::Reachability::Override(false);
    engine::AtlasRequests::Handlers() += &ZR::GameEntry::OnRequestAtlas;
    AssetManager::LoadSingleScene("AutoUpdating");
    Step(3);
    const auto updater = SceneObject::FindComponent<Framework::GameUpdater>();
    ASSERT_TRUE(updater);
    EXPECT_EQ(updater->CurStage(), Framework::GameUpdater::UpdateStage::UpdateFailed);
    EXPECT_TRUE(updater->m_Confirm->IsActiveInHierarchy());
    EXPECT_TRUE(updater->m_ContentText->Text().ends_with(")")) << updater->m_ContentText->Text();
    EXPECT_EQ(updater->m_Digit->Text(), "100%");
    TakeErrors();
    SavePicture("sample_update_screen");
    // The box's panel in the middle, over the dimmed moor at the edge.
    const engine::Color panel = ScreenPixel(80, 45), edge = ScreenPixel(4, 86);
    EXPECT_GT(panel.g, edge.g + 0.05f);

    updater->OnClickButtonOk();
    Step();
    EXPECT_TRUE(updater->m_Confirm->IsActiveInHierarchy());
    TakeErrors();

    // The title card switches itself off when its clip ends, at once when the updater skips it.
    EXPECT_TRUE(updater->m_BeforeLogin->IsActiveInHierarchy());
    StepSeconds(3.1);
    EXPECT_FALSE(updater->m_BeforeLogin->IsActiveInHierarchy());
    AssetManager::LoadSingleScene("AutoUpdating");
    Step(2);
    const auto again = SceneObject::FindComponent<Framework::GameUpdater>();
    ASSERT_TRUE(again);
    again->SkipBeforeLoginAnim();
    Step(2);
    EXPECT_FALSE(again->m_BeforeLogin->IsActiveInHierarchy());
    TakeErrors();
}

TEST_F(SampleDrawingTest, ItsGalleryShowsTheEffectsItLoadsAndTheLensPicture) {
    EXPECT_EQ(AssetManager::LoadAllShaders("shader.dat", kVariantCollection), 2);
    // What the start-up does before any panel opens: the caption's emblem and its Chinese need both.
    ResourceManager::InstallSpriteAssetHook();
    QVAssetMgr::Ins()->LoadI18NConfig();
    QVAssetMgr::Ins()->LoadFontFallback();

    const Ref<engine::Canvas> canvas = Spawn<engine::Canvas>();
    const Ref<SceneObject> gallery = QVAssetMgr::CreateUIGo("UI/Gallery/Gallery", canvas->GetTransform());
    ASSERT_TRUE(gallery);
    Step(2);
    EXPECT_TRUE(gallery->FindChild("Emblem")->GetComponent<engine::Image>()->GetSprite());
    const Ref<SceneObject> embers = gallery->FindChild("Embers");
    EXPECT_EQ(embers->ChildCount(), 1);
    EXPECT_TRUE(embers->GetComponentInChildren<engine::ParticleSystem>());

    const auto lens = gallery->FindChild("Lens")->GetComponent<engine::RawImage>();
    const Ref<SceneObject> shared = AssetManager::GetSharedSceneNode("Effect/Lens");
    ASSERT_TRUE(shared);
    const auto camera = shared->GetComponentInChildren<engine::Camera>();
    ASSERT_TRUE(camera && camera->target);
    EXPECT_EQ(lens->GetTexture(), camera->target);
    SavePicture("sample_gallery");
    // The lens shows the camera's dusk, with the ember glowing in its middle.
    EXPECT_TRUE(testing_support::IsColor(ScreenPixel(94, 14), engine::Color::FromBytes(0x40, 0x28, 0x18)));
    EXPECT_GT(ScreenPixel(120, 40).r, 0.6f);
    AssetManager::ReleaseSharedSceneNode("Effect/Lens");
}

}  // namespace
}  // namespace ZR
