// A game world with the UI root built from a small template of its own, and an event system that takes injected
// pointer input.
//
//   TEST_F(ShopTest, BuysOnClick) {
//       Ref<SceneObject> shop = QVAssetMgr::CreateUIGo("UI/Shop", ui->GetRootCanvas(E_UICanvasType::Noraml));
//       mouse.Click(shop->FindChild("Buy"));
//   }

#pragma once

#include <vector>

#include "engine/ui/events/standard_input_module.h"
#include "support/engine/pointer_driver.h"
#include "support/engine/render_fixture.h"
#include "support/game/bundle_data.h"
#include "ui/qv_ui_manager.h"

namespace testing_support {

/// "UI/UIRoot/UIRoot", with its four canvases, cameras and notch mask. The UI camera draws at depth 5, clears depth
/// only and sees 200 units far.
extern const TestAsset kUIRoot;

/// A bundle of the root alone, for tests that run the game's start-up.
TestBundle UiRootBundle();

/// Installs the bundles, with the root's own unless one of them has a root, runs the game from bundles and builds the
/// root. For any game fixture.
engine::Ref<QVClient::QVUIManager> StartUiRoot(std::vector<TestBundle> bundles = {});

class UiRootFixture : public RenderFixture {
protected:
    explicit UiRootFixture(std::vector<TestBundle> bundles = {}, int32_t width = 1136, int32_t height = 640,
                           Drawing drawing = Drawing::Off);

    /// Runs frames and logic ticks until every load, and every countdown that follows one, must be over.
    void Settle();

    engine::Ref<QVClient::QVUIManager> ui;
    engine::Ref<engine::StandardInputModule> inputModule;
    PointerDriver mouse = PointerDriver::Mouse();
};

}  // namespace testing_support
