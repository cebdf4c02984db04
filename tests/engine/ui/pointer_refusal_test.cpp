// The tests' pointer acts as a player's hand: it refuses what a player could not touch, so that a test clicks only
// what is drawn.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "support/engine/ui_fixture.h"

namespace engine {
namespace {

using testing_support::ScreenSpot;

class PointerRefusalTest : public testing_support::UiFixture {
protected:
    Ref<Button> AddButton(Rect rect) {
        const Ref<Button> button = AddBeside<Button>(Add<Image>(rect));
        button->onClick += [this] { ++clicks; };
        return button;
    }

    int clicks = 0;
};

TEST_F(PointerRefusalTest, WhatNoCameraThatIsOnDrawsOrWhatLiesOffTheScreenIsRefused) {
    const Ref<Button> shown = AddButton({10, 10, 80, 30});
    const Ref<Button> outside = AddButton({420, 10, 80, 30});
    const Ref<Button> hidden = AddButton({10, 60, 80, 30});
    hidden->GetSceneObject()->SetActive(false);
    EXPECT_EQ(ScreenSpot::WhyUnseen(shown->GetSceneObject()), std::nullopt);
    EXPECT_THAT(ScreenSpot::WhyUnseen(outside->GetSceneObject()).value_or(""), testing::HasSubstr("off the screen"));
    EXPECT_THAT(ScreenSpot::WhyUnseen(hidden->GetSceneObject()).value_or(""), testing::HasSubstr("is hidden"));

    // A canvas drawn by a camera shows nothing while that camera is off, and nothing while the canvas is off.
    const Ref<Camera> camera = SceneObject::Create("UICamera")->AddComponent<Camera>();
    canvas->SetMode(CanvasMode::ScreenCamera);
    canvas->SetWorldCamera(camera);
    Step();
    EXPECT_EQ(ScreenSpot::WhyUnseen(shown->GetSceneObject()), std::nullopt);
    camera->GetSceneObject()->SetActive(false);
    EXPECT_THAT(ScreenSpot::WhyUnseen(shown->GetSceneObject()).value_or(""), testing::HasSubstr("camera is off"));
    EXPECT_NONFATAL_FAILURE(mouse.Click(shown), "A player could not touch that");
    EXPECT_EQ(clicks, 0);

    camera->GetSceneObject()->SetActive(true);
    canvas->SetEnabled(false);
    EXPECT_THAT(ScreenSpot::WhyUnseen(shown->GetSceneObject()).value_or(""), testing::HasSubstr("canvas that is off"));
    canvas->SetEnabled(true);
    Step();
    mouse.Click(shown);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
