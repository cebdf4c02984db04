/*
 * Tests a guide button that passes clicks on a tutorial mask to a target found by its handle.
 * SetTarget looks the handle up in the UI object cache, so a test registers its object first and
 * uses the instance id it gets back. For a UI target the mask's isEnable goes false, which closes
 * the hole and lets the mask catch the touch and forward it; without a target the hole is open and
 * touches there reach the button beneath. The press counter shows whether a click arrived, and how
 * often.
 */
#include "ui/widgets/guide/guide_button.h"

#include "engine/scene/physics/collider.h"
#include "engine/ui/controls/button.h"
#include "support/engine/ui_fixture.h"
#include "support/game/game_fixture.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/widgets/image_ray_penetrate.h"

namespace ZR {
namespace {

using Framework::ImageRayPenetrate;
using QVClient::QVUIGoCacheMgr;

/// A tutorial mask over the whole screen with a hole over the OK button, and the guide button on the mask.
class GuideButtonTest : public testing_support::UiFixture {
protected:
    GuideButtonTest() {
        testing_support::StartGameServices();
        ok = Add<engine::Image>({150, 100, 100, 50})->GetSceneObject()->AddComponent<engine::Button>();
        ok->onClick += [presses = presses] { ++*presses; };
        mask = Add<ImageRayPenetrate>({0, 0, 400, 300});
        mask->ClipTargets = {ok->GetUiTransform()};
        guide = AddBeside<GuideButton>(mask);
        // The guide opens and closes the hole through this reference, so it must be the same mask
        // that has the OK button among its ClipTargets.
        guide->imageRayPenetrate = mask;
    }

    /// Registers the object with the UI object cache, and answers with its handle.
    static int32_t Register(const Ref<Component>& shown) {
        QVClient::RegCtlInfo record{.key = shown->GetSceneObject()->Name(), .sourceGo = shown->GetSceneObject()};
        record.m_comRegInfo = {shown};
        // EXPECT is used because ASSERT can only stand in a function that returns void; the handle
        // is returned even if registering fails.
        EXPECT_TRUE(QVUIGoCacheMgr::Ins()->RegisterNormalLuaUIInfo("UI/Test/Guided", record,
                                                                   QVClient::E_UICanvasType::Noraml, false, "", 0));
        return shown->GetSceneObject()->InstanceId();
    }

    int Presses() const { return *presses; }

    Ref<engine::Button> ok;
    Ref<ImageRayPenetrate> mask;
    Ref<GuideButton> guide;
    // Shared with the click listener, which may live as long as the button does.
    std::shared_ptr<int> presses = std::make_shared<int>(0);
};

TEST_F(GuideButtonTest, AUiTargetClosesTheHoleAndEveryClickOnTheMaskPressesIt) {
    const int32_t handle = Register(ok);
    guide->SetTarget(handle, false);
    EXPECT_EQ(guide->target, ok->GetSceneObject());
    EXPECT_FALSE(mask->isEnable) << "the mask catches every touch";

    mouse.Click(Vec2(10, 10));
    EXPECT_EQ(Presses(), 1) << "forwarded from a corner of the mask";
    mouse.Click(ok);
    EXPECT_EQ(Presses(), 2) << "caught by the mask over the hole, and forwarded once";
    mouse.Click(Vec2(390, 290));
    EXPECT_EQ(Presses(), 3) << "without auto-clear the target stays";

    guide->ClearTarget();
    EXPECT_TRUE(mask->isEnable);
    mouse.Click(ok);
    EXPECT_EQ(Presses(), 4) << "through the hole to the button itself";
    // With no target, a click outside the hole is still caught by the mask but has nowhere to go,
    // so the count stays at 4 and an error is logged.
    mouse.Click(Vec2(10, 10));
    EXPECT_EQ(Presses(), 4);
    EXPECT_TRUE(TakeError("[guide] cannt find bind target !"));
}

TEST_F(GuideButtonTest, AutoClearForgetsTheTargetAfterOneClick) {
    guide->SetTarget(Register(ok), true);
    mouse.Click(Vec2(10, 10));
    EXPECT_EQ(Presses(), 1);
    EXPECT_FALSE(guide->target);
    EXPECT_TRUE(mask->isEnable);
    // The first click cleared the target, so this one is not forwarded and logs the error.
    mouse.Click(Vec2(10, 10));
    EXPECT_EQ(Presses(), 1);
    EXPECT_TRUE(TakeError("[guide] cannt find bind target !"));
}

TEST_F(GuideButtonTest, TargetsInTheSceneAndUnknownHandlesKeepTheHoleOpen) {
    const Ref<engine::BoxCollider> inScene =
        AddRect({0, 0, 10, 10})->GetSceneObject()->AddComponent<engine::BoxCollider>();
    // A target with a collider instead of a UI control is remembered, but the hole stays open.
    guide->SetTarget(Register(inScene), true);
    EXPECT_EQ(guide->target, inScene->GetSceneObject());
    EXPECT_TRUE(mask->isEnable);

    // Closes the hole again first, so that the unknown handle below has a target to forget and a
    // hole to reopen.
    guide->SetTarget(Register(ok), true);
    ASSERT_FALSE(mask->isEnable);
    guide->SetTarget(987654, false);
    EXPECT_FALSE(guide->target);
    EXPECT_TRUE(mask->isEnable);
    EXPECT_FALSE(guide->isAutoClear);
}

TEST_F(GuideButtonTest, ClosingTheTutorialForgetsItsTarget) {
    guide->SetTarget(Register(ok), false);
    int disables = 0;
    guide->onDisableUI += [&disables] { ++disables; };
    mask->GetSceneObject()->SetActive(false);
    EXPECT_EQ(disables, 1) << "the window's own disable step runs first";
    EXPECT_FALSE(guide->target);
    EXPECT_TRUE(mask->isEnable);
    // The listener refers to a local variable, so it must be gone before the object is disabled
    // again during teardown.
    guide->onDisableUI = nullptr;
}

TEST_F(GuideButtonTest, AClickMayLeadTheTutorialOnOrBackToTheGuide) {
    // The pressed button sets the next step's target, which the auto-clear of this click must not forget.
    const Ref<engine::Button> next =
        Add<engine::Image>({0, 0, 50, 50})->GetSceneObject()->AddComponent<engine::Button>();
    const int32_t nextHandle = Register(next);
    ok->onClick += [guide = Weak<GuideButton>(guide), nextHandle] { guide.Lock()->SetTarget(nextHandle, true); };
    guide->SetTarget(Register(ok), true);
    // The click presses OK, whose listener sets the next target while the click is still being
    // handled. Clearing after the press must therefore not hit the new target, although both were
    // set with auto-clear.
    mouse.Click(Vec2(390, 290));
    EXPECT_EQ(Presses(), 1);
    EXPECT_EQ(guide->target, next->GetSceneObject());

    // A target that leads back to the guide gets the click once, and the guide does not send it round again.
    guide->SetTarget(Register(guide), false);
    mouse.Click(Vec2(390, 290));
    EXPECT_TRUE(TakeError("leads the click back to the guide"));
    EXPECT_EQ(guide->target, guide->GetSceneObject());
}

}  // namespace
}  // namespace ZR
