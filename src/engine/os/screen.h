// The picture that the program draws, and the display that shows it. Positions on the screen are pixels of the picture,
// from its bottom left corner. All of it works without a window too.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/object/annotations.h"
#include "engine/object/delegate.h"

namespace engine {

struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 60;

    bool operator==(const Resolution& other) const = default;

    Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    std::string ToString() const;
};

struct NO_SCRIPT Display {
    Resolution native{1280, 720};
    /// In any order.
    std::vector<Resolution> modes;
    /// The part that no notch or rounded corner covers, in native pixels. Empty stands for all of it.
    Rect safeArea;
    /// 0 when unknown.
    float dotsPerInch = 0;
};

class Screen {
public:
    Screen() = delete;

    static int32_t Width();
    static int32_t Height();
    static Vec2 Size();
    static bool IsFullScreen();

    /// Holds at once. The window and, in full screen, the display keep their size, and the picture is scaled up into
    /// them; going into or out of full screen tells `OnResized`. A size outside 1..16384 is refused with an error.
    static void SetResolution(int32_t width, int32_t height, bool fullScreen);

    static Resolution NativeResolution();
    /// What the picture is shown at: the display's mode in full screen, else the window's size, at the display's rate.
    static Resolution CurrentResolution();
    /// What the display supports, the largest last.
    static std::vector<Resolution> Resolutions();
    /// In pixels of the picture.
    static Rect SafeArea();
    static float DotsPerInch();

    /// How many refreshes of the display each frame lasts, 1 by default; 0 runs as fast as it can.
    static int32_t VerticalSyncCount();
    static void SetVerticalSyncCount(int32_t count);

    /// Says which display this is, and makes the picture its size. For the window, and for tests.
    NO_SCRIPT static void SetDisplay(Display display);
    /// The window has been opened or resized to this size; out of full screen the picture takes it on. A full-screen
    /// window given another size than the display's has been taken out of full screen.
    NO_SCRIPT static void ReportSize(int32_t width, int32_t height);
    /// Called after the picture has taken on a new size of the window, or gone into or out of full screen.
    NO_SCRIPT static Delegate<void()>& OnResized();
};

}  // namespace engine
