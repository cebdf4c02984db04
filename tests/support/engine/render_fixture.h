// An engine that really draws, off screen, for tests that look at pixels.
//
//   TEST_F(BadgeTest, IsRed) {
//       MakePixelCamera();
//       Spawn<Badge>()->GetTransform()->SetPosition({20, 20, 0});
//       Step();
//       EXPECT_TRUE(IsColor(ScreenPixel(20, 20), Color::Red()));
//       SavePicture("badge");   // build/<preset>/pictures/badge.png
//   }
//
// Drivers round differently, so look at the middle of a shape and not at its edge.

#pragma once

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "support/engine/engine_fixture.h"

namespace testing_support {

/// Whether each of the four channels is within the tolerance.
testing::AssertionResult IsColor(engine::Color actual, engine::Color expected, float tolerance = 0.02f);

/// How many pixels of two pictures of one size differ clearly in colour: by more than the threshold, summed over red,
/// green and blue.
int32_t ChangedPixels(const engine::Bitmap& before, const engine::Bitmap& after, float threshold = 0.08f);

class RenderFixture : public EngineFixture {
protected:
    enum class Drawing { On, Off };

    /// `Screen::SetResolution` changes the size later.
    explicit RenderFixture(int32_t width = 128, int32_t height = 96, Drawing drawing = Drawing::On);

    /// An orthographic camera that clears to the colour, and for which the world's x and y are the screen's pixels. It
    /// sees z from -100 to 100.
    static engine::Ref<engine::Camera> MakePixelCamera(engine::Color background = engine::Color::Black());

    /// What the latest frame drew, from the bottom left. It is opaque.
    static engine::Bitmap ScreenPixels();
    static engine::Color ScreenPixel(int32_t x, int32_t y);
    /// Writes the screen to build/<preset>/pictures/<name>.png, for a person to look at.
    static void SavePicture(std::string_view name);
};

}  // namespace testing_support
