/*
 * Supplies a small UI root asset and starts the game's UI from it, so that a test can open screens
 * without the real root. The asset goes into a bundle, the bundles are installed, the asset
 * manager is started from them, and the UI manager then builds its root. The fixture runs these
 * steps in its constructor, after the game services and the input module exist, and steps frames
 * and asset updates together afterwards.
 */
#include "support/game/ui_root_fixture.h"

#include <algorithm>

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "core/settings/static_config.h"
#include "support/game/game_fixture.h"

namespace testing_support {

namespace {

// Both orthographic cameras have size 320, half the reference height of 640. The canvases of
// UICamera lie 50, 100 and 150 units away, all nearer than its far plane of 200; a canvas moved
// past 200 would fall outside its view.
constexpr auto kRootTemplate = R"({
    "components": {"UiTransform": {}},
    "children": [
        {"name": "UICamera", "position": [0, 0, -100], "components": {"Camera": {
            "orthographic": true, "orthographicSize": 320, "nearPlane": 0.1, "farPlane": 200, "depth": 5,
            "clearMode": "Depth"}}},
        {"name": "ScreenShotCamera", "position": [0, 0, -100], "components": {"Camera": {
            "orthographic": true, "orthographicSize": 320, "farPlane": 200, "clearMode": "Color",
            "backgroundColor": "#203040"}}},
        {"name": "ModelCamera", "components": {"Camera": {"depth": 2}}},
        {"name": "GirlTouchCameraCenter", "children": [
            {"name": "GirlTouchCamera", "components": {"Camera": {"depth": 3}}}]},
        {"name": "Canvas", "components": {
            "UiTransform": {},
            "Canvas": {"mode": "ScreenCamera", "worldCamera": "@/UICamera", "planeDistance": 100},
            "ScreenScaler": {"referenceResolution": [1136, 640], "match": 0.5},
            "UiRaycaster": {}},
         "children": [{"name": "_InvisibleCanvas", "components": {"UiTransform": {}}}]},
        {"name": "ForegroundCanvas", "active": false, "components": {
            "UiTransform": {},
            "Canvas": {"mode": "ScreenCamera", "worldCamera": "@/UICamera", "planeDistance": 50, "sortingOrder": 10},
            "ScreenScaler": {"referenceResolution": [1136, 640], "match": 0.5},
            "UiRaycaster": {},
            "GlobalToucher": {"canvas": "@"},
            "RawImage": {"color": "#FFFFFF80", "raycastTarget": false}},
         "children": [{"name": "_InvisibleCanvas", "components": {"UiTransform": {}}}]},
        {"name": "GirlTouchBGCanvas", "components": {
            "UiTransform": {},
            "Canvas": {"mode": "ScreenCamera", "worldCamera": "@/UICamera", "planeDistance": 150, "sortingOrder": -10},
            "ScreenScaler": {"referenceResolution": [1136, 640], "match": 0.5},
            "UiRaycaster": {},
            "RawImage": {"raycastTarget": false}},
         "children": [{"name": "_InvisibleCanvas", "components": {"UiTransform": {}}}]},
        {"name": "ScreenShotCanvas", "components": {
            "UiTransform": {},
            "Canvas": {"mode": "ScreenCamera", "worldCamera": "@/ScreenShotCamera", "planeDistance": 100},
            "ScreenScaler": {"referenceResolution": [1136, 640], "match": 0.5},
            "UiRaycaster": {}},
         "children": [{"name": "_InvisibleCanvas", "components": {"UiTransform": {}}}]},
        {"name": "CanvasBang"}
    ]})";

}  // namespace

const TestAsset kUIRoot{"UI/UIRoot/UIRoot", "ui/UIRoot.template.json", kRootTemplate};

TestBundle UiRootBundle() {
    return {"uiroot.dat", {kUIRoot}};
}

// The order matters: the bundles are installed and the flag is set before the list is read, and
// the asset manager starts before `Init` builds the root. The flag is static and is not set back
// here.
engine::Ref<QVClient::QVUIManager> StartUiRoot(std::vector<TestBundle> bundles) {
    // Only asset names are compared, so a test may bring its own root in a bundle of any file
    // name.
    const bool hasRoot = std::ranges::any_of(bundles, [](const TestBundle& bundle) {
        return std::ranges::any_of(bundle.assets, [](const TestAsset& asset) { return asset.name == kUIRoot.name; });
    });
    if (!hasRoot) bundles.push_back(UiRootBundle());
    InstallBundles(bundles);
    ZR::StaticConfig::RUN_VIA_BUNDLES = true;
    ZR::Framework::BundleAssets::LoadBundleList(false);
    ZR::Framework::AssetManager::Initialize();
    const engine::Ref<QVClient::QVUIManager> ui = QVClient::QVUIManager::Ins();
    ui->Init();
    return ui;
}

UiRootFixture::UiRootFixture(std::vector<TestBundle> bundles, int32_t width, int32_t height, Drawing drawing)
    : RenderFixture(width, height, drawing) {
    StartGameServices();
    inputModule = Spawn<engine::StandardInputModule>();
    ui = StartUiRoot(std::move(bundles));
}

// Runs a fixed 16 rounds and checks nothing, so a chain of loads that needs more is still under
// way on return. Each round steps the frame first, then lets the asset manager move on.
void UiRootFixture::Settle() {
    for (int tick = 0; tick < 16; ++tick) {
        Step();
        ZR::Framework::AssetManager::Update();
    }
}

}  // namespace testing_support
