// The client in this process, started as the program starts it: what a player sees first.

#include "engine/render/bitmap.h"
#include "support/game/client_driver.h"

namespace testing_support {
namespace {

using engine::Color;

class StartTest : public ClientFixture {};

TEST_F(StartTest, TheFirstSceneOpensTheUpdateScreenWithItsLogo) {
    StartClient();
    ASSERT_TRUE(StepUntilScene("AutoUpdating", 10));
    Step();
    const engine::Bitmap picture = Screenshot("update-screen");
    // The logo's sun is in the middle of the screen, on a black one.
    const Color middle = picture.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.r, 0.8f);
    EXPECT_LT(middle.b, 0.6f);
    EXPECT_TRUE(IsColor(picture.Pixel(10, 10), Color::Black()));
}

}  // namespace
}  // namespace testing_support
