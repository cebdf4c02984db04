#include "core/app/home_animation.h"

#include <gtest/gtest.h>

#include "core/app/main_game_phase.h"
#include "core/app/zr_root.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "support/game/script_fixture.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/scene/camer_star.h"

namespace QVClient {
namespace {

using ZR::ZRRoot;

// A home scene with the intro's nodes, below a main phase's scene root.
class HomeAnimationTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        BootSample();
        RecordEvents();
        const Ref<SceneObject> scene = SceneObject::Create("ScenceRoot");
        const Ref<SceneObject> center = SceneObject::Create("Main CameraCenter", scene);
        bgAnimator = center->AddComponent<engine::Animator>();
        SceneObject::Create("background", center)->AddComponent<engine::Animator>();
        camera = SceneObject::Create("Main Camera", center);
        brain = camera->AddComponent<engine::CameraBrain>();
        const Ref<SceneObject> starNode = SceneObject::Create("CamerStar", scene);
        starNode->AddComponent<engine::Animator>();
        star = starNode->AddComponent<CamerStar>();
        starNode->SetActive(false);
        noClick = SceneObject::Create("NoClick");
        noClick->SetActive(false);
        root = ZRRoot::Instance();
        root->mainPhase = Make<ZR::MainGamePhase>("Main");
        root->mainPhase->sceneRoot = scene->GetTransform();
    }

    Ref<HomeAnimation> Place() {
        const Ref<SceneObject> holder = SceneObject::CreateDetached("HomeAnimation");
        const Ref<HomeAnimation> intro = holder->AddComponent<HomeAnimation>();
        intro->NoClick = noClick;
        holder->SetParent(root->mainPhase->sceneRoot->GetSceneObject());
        return intro;
    }

    static void HeroLoaded() { Lua(R"lua(Eventer.FireToHost("OnMainSceneHeroLoaded"))lua"); }

    Ref<ZRRoot> root;
    Ref<SceneObject> camera, noClick;
    Ref<engine::Animator> bgAnimator;
    Ref<engine::CameraBrain> brain;
    Ref<CamerStar> star;
};

TEST_F(HomeAnimationTest, WithoutTheIntroTheCameraTakesItsFinalPose) {
    root->showLoginAnim = false;
    Place();
    EXPECT_NEAR(camera->GetTransform()->LocalPosition().x, -24.5f, 1e-4f);
    EXPECT_NEAR(camera->GetTransform()->EulerAngles().y, 174.8f, 1e-3f);
    EXPECT_FALSE(noClick->IsActive());
    Step(3);
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_FALSE(root->isHomeAnimaEnd);
}

TEST_F(HomeAnimationTest, HandOverWaitsForTheStarAndTheHero) {
    for (bool heroFirst : {true, false}) {
        SCOPED_TRACE(heroFirst);
        // The sample's home screen asks for the intro only once a login, so each run asks for it again.
        root->showLoginAnim = true;
        root->isHomeAnimaEnd = false;
        star->end = 0;
        const Ref<HomeAnimation> intro = Place();
        EXPECT_TRUE(noClick->IsActive());
        EXPECT_FALSE(bgAnimator->Enabled());
        EXPECT_TRUE(brain->Enabled());
        Step(2);
        EXPECT_TRUE(star->GetSceneObject()->IsActive());
        if (heroFirst) HeroLoaded();
        Step(2);
        EXPECT_EQ(TakeEvents(), "");
        star->SetEnd(1);
        Step();
        if (!heroFirst) {
            EXPECT_EQ(TakeEvents(), "");
            HeroLoaded();
        } else {
            Step();
        }
        // The hand-over, the UI's entry and the first event.
        EXPECT_EQ(TakeEvents(), "Task_HomeAnimaEnd()");
        EXPECT_TRUE(root->isHomeAnimaEnd);
        EXPECT_FALSE(brain->Enabled());
        EXPECT_TRUE(bgAnimator->Enabled());
        EXPECT_FALSE(star->GetSceneObject()->IsActive());
        EXPECT_TRUE(noClick->IsActive());
        StepSeconds(1.1f);
        EXPECT_EQ(TakeEvents(), "EventHomeAnimationEnd()");
        EXPECT_FALSE(noClick->IsActive());
        // The subscription has ended with the intro.
        HeroLoaded();
        StepSeconds(1.1f);
        EXPECT_EQ(TakeEvents(), "");
        intro->GetSceneObject()->Destroy();
        Step();
    }
}

TEST_F(HomeAnimationTest, AnIntroThatGoesBeforeItsEndGivesTheUIBack) {
    // The home screen hides the UI for the intro; a login that goes straight into a running battle, or a logout, takes
    // the screen away at any moment of it.
    const Ref<engine::Camera> uiCamera = SceneObject::Create("UICamera")->AddComponent<engine::Camera>();
    const Ref<engine::Camera> before = QVUIManager::Ins()->UICamera();
    QVUIManager::Ins()->SetUICamera(uiCamera);
    enum class GoesWhen { AtOnce, HeroLoaded, StarEnded };
    for (GoesWhen when : {GoesWhen::AtOnce, GoesWhen::HeroLoaded, GoesWhen::StarEnded}) {
        SCOPED_TRACE(static_cast<int>(when));
        root->showLoginAnim = true;
        root->isHomeAnimaEnd = false;
        star->end = 0;
        uiCamera->GetSceneObject()->SetActive(false);
        const Ref<HomeAnimation> intro = Place();
        Step(2);
        if (when != GoesWhen::AtOnce) HeroLoaded();
        if (when == GoesWhen::StarEnded) {
            // The star's scene goes first, as a scene load takes it.
            star->GetSceneObject()->SetActive(false);
            Step();
        }
        intro->GetSceneObject()->Destroy();
        Step();
        EXPECT_TRUE(uiCamera->GetSceneObject()->IsActive());
        EXPECT_FALSE(noClick->IsActive());
        EXPECT_FALSE(brain->Enabled());
        EXPECT_TRUE(bgAnimator->Enabled());
        // Nothing of it runs on: the star's end, come late, shows nothing and tells the scripts nothing.
        star->SetEnd(1);
        HeroLoaded();
        StepSeconds(1.5f);
        EXPECT_EQ(TakeEvents(), "");
        EXPECT_FALSE(root->isHomeAnimaEnd);
    }
    QVUIManager::Ins()->SetUICamera(before);
}

}  // namespace
}  // namespace QVClient
