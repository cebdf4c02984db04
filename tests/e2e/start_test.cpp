// The client in this process, started as the program starts it: what a player sees first.

#include "engine/render/bitmap.h"
#include "support/game/client_driver.h"

namespace testing_support {
namespace {

using engine::Color;

class StartTest : public ClientFixture {
protected:
    /// How many pixels have the colour of the logo's sun.
    static int SunPixels(const engine::Bitmap& picture) {
        int count = 0;
        for (int32_t y = 0; y < picture.Height(); ++y) {
            for (int32_t x = 0; x < picture.Width(); ++x) {
                const Color pixel = picture.Pixel(x, y);
                count += pixel.r > 0.8f && pixel.g > 0.5f && pixel.b < 0.6f;
            }
        }
        return count;
    }
};

TEST_F(StartTest, TheFirstSceneOpensTheUpdateScreenWithItsLogo) {
    StartClient();
    Step();
    EXPECT_EQ(SunPixels(ScreenPixels()), 0);
    ASSERT_TRUE(StepUntilScene("AutoUpdating", 10));
    ASSERT_TRUE(engine::SceneObject::Find("Updater/Logo"));
    Step();
    const engine::Bitmap picture = Screenshot("update-screen");
    EXPECT_GT(SunPixels(picture), 100);
    // The screen's ground is dark: looked at in its top corner, clear of the version that stands at the foot's left.
    EXPECT_LT(picture.Pixel(10, picture.Height() - 10).r, 0.4f);
}

}  // namespace
}  // namespace testing_support
