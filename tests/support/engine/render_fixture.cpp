/*
 * Opens the window for a test, starts the graphics in it only when drawing is on, and reads the
 * screen target back as a bitmap. Single pixels and saved pictures both go through that one full
 * read.
 */
#include "support/engine/render_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>

#include "engine/io/file.h"
#include "engine/os/window.h"
#include "support/engine/project_paths.h"

namespace testing_support {

using namespace engine;

namespace {

/// Closing the window would unload the driver, which is slow to load again, and whose own static data would then look
/// like a leak. Keeping it needs no suppressions, so that real leaks of its objects still show.
void KeepDriverLoaded() {
    std::vector<std::string> libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            return 0;
        },
        &libraries);
    // The names are gathered first, so that nothing is opened while the loader's list is walked.
    // RTLD_NOLOAD brings in nothing new, and RTLD_NODELETE keeps what is there mapped after its
    // last close.
    for (const std::string& library : libraries) dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

testing::AssertionResult IsColor(Color actual, Color expected, float tolerance) {
    const Color off = actual - expected;
    for (float channel : {off.r, off.g, off.b, off.a}) {
        // Negated so that a NaN channel, for which the comparison is false, fails too.
        if (!(std::abs(channel) <= tolerance)) {
            return testing::AssertionFailure() << '#' << actual.ToHex() << " is not #" << expected.ToHex();
        }
    }
    return testing::AssertionSuccess();
}

int32_t ChangedPixels(const Bitmap& before, const Bitmap& after, float threshold) {
    int32_t count = 0;
    for (int32_t y = 0; y < before.Height(); ++y) {
        for (int32_t x = 0; x < before.Width(); ++x) {
            const Color a = before.Pixel(x, y), b = after.Pixel(x, y);
            // The comparison adds 1 or 0: 0.03 off in each channel sums to 0.09, above 0.08, and
            // counts; 0.07 in one alone does not.
            count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > threshold;
        }
    }
    return count;
}

RenderFixture::RenderFixture(int32_t width, int32_t height, Drawing drawing) {
    const WindowMode mode = drawing == Drawing::On ? WindowMode::OffScreen : WindowMode::NoDrawing;
    // Either failure is logged with its reason, which fails the test.
    if (!Window::Open({.width = width, .height = height, .mode = mode})) return;
    if (drawing == Drawing::On && Graphics::Start()) KeepDriverLoaded();
}

Ref<Camera> RenderFixture::MakePixelCamera(Color background) {
    constexpr float kReach = 100;
    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the height makes one unit one pixel: at 128 by 96 it is 48, with the camera at (64, 48,
    // -100). The size is read once, so a later change of resolution needs a new camera.
    camera->orthographicSize = Screen::Size().y / 2;
    camera->nearPlane = 0;
    camera->farPlane = 2 * kReach;
    camera->clearMode = ClearMode::Color;
    camera->backgroundColor = background;
    camera->GetTransform()->SetPosition(Vec3(Screen::Size() / 2, -kReach));
    return camera;
}

Bitmap RenderFixture::ScreenPixels() {
    return Graphics::ScreenTarget()->ReadPixels();
}

Color RenderFixture::ScreenPixel(int32_t x, int32_t y) {
    return ScreenPixels().Pixel(x, y);
}

void RenderFixture::SavePicture(std::string_view name) {
    File::Write(BuildPath(Format("pictures/{0}.png", name)), ScreenPixels().EncodePng());
}

}  // namespace testing_support
