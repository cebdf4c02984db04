// The screen's safe area, from the engine's own, the notch that the Android side reports and a per-device correction,
// and the device id.
//
//   Rect safe = QVGameUtils::GetSafeArea();   // pixels of the current render resolution
//   std::string device = QVGameUtils::GetDeviceID();

#pragma once

#include <map>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/rect.h"

namespace QVClient {

class QVGameUtils {
public:
    QVGameUtils() = delete;

    /// Records the engine's safe area; called once, before the render resolution first changes. It is recorded anew
    /// each time the window takes another shape.
    static void InitSafearea();
    /// Rescales the recorded area by the render resolution factor.
    static void CalcSafearea(float factor);
    static Rect GetSafeArea();
    /// The screen is 2:1 or wider.
    static bool IfNeedUIMatch();
    /// Asks the Android side once per run; then hands out the kept notch rectangle, all zero when there is none.
    static bool GetAndroidOScreenInfo(Rect& screenInfo);
    static std::string GetDeviceOffsetAlias();
    static bool IsIphoneXSeries();
    static std::string GetDeviceID();

    /// iPhone model identifier -> notch alias.
    static const std::map<std::string, std::string>& iPhoneDevices();
};

}  // namespace QVClient
