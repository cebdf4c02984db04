/*
 * Works out the rectangle of the screen that UI may use, and names the device. InitSafearea
 * records the engine's area in a state shared by the whole class, CalcSafearea and the window's
 * resize event rewrite it, and GetSafeArea reads it, so InitSafearea has to run first. On a screen
 * of 2:1 or wider a notch reported by the Android side wins over the recorded area. Without such a
 * notch, the correction that QVSafeAreaConfigUtils holds for the device is applied last. Answers
 * about the notch and the iPhone model are kept in the same state.
 */
#include "ui/qv_game_utils.h"

#include "core/log/game_logger.h"
#include "core/log/qv_log.h"
#include "engine/codec/json.h"
#include "engine/object/reset.h"
#include "engine/os/android_bridge.h"
#include "engine/os/device.h"
#include "engine/os/screen.h"
#include "net/login/platform/sdk_reflection_utils.h"
#include "ui/qv_safe_area_config_utils.h"

namespace QVClient {

namespace {

constexpr std::string_view kSdkUtilsClass = "cn.sh.quillmar.utils.SDKUtils";
constexpr std::string_view kDeviceUtilsClass = "cn.sh.quillmar.utils.DeviceUtils";
constexpr std::string_view kNoDeviceId = "n/a";
constexpr int32_t kNotchArgFirst = 27;
constexpr int32_t kNotchArgSecond = 24;
constexpr double kNotchArgThird = 2.0;

// CalcSafearea scales realSafearea and writes the result to currentSafearea, which is the one
// GetSafeArea reads. Both start equal in InitSafearea.
struct SafeAreaState {
    Rect realSafearea;
    Rect currentSafearea;
    // -1 until the model is looked up, then 0 or 1.
    int32_t iphoneXDeviceFlag = -1;
    Rect deviceScreenInfo;
    bool deviceScreenInfoInited = false;
};

constinit engine::Resettable<SafeAreaState> state{engine::ResetStage::Game};

float ScreenWidth() {
    return static_cast<float>(engine::Screen::Width());
}

float ScreenHeight() {
    return static_cast<float>(engine::Screen::Height());
}

bool IsZero(const Rect& rect) {
    return rect.x == 0 && rect.y == 0 && rect.width == 0 && rect.height == 0;
}

Rect Scaled(const Rect& rect, float factor) {
    return {rect.x * factor, rect.y * factor, rect.width * factor, rect.height * factor};
}

// A missing member reads as 0, so an object with none of the four becomes the zero rectangle,
// which GetSafeArea takes as no notch.
Rect ParseRect(const std::string& text) {
    const engine::Json json = engine::Json::Parse(text);
    return {json["x"].FloatOr(0), json["y"].FloatOr(0), json["width"].FloatOr(0), json["height"].FloatOr(0)};
}

/// A desktop window dragged to another shape is a screen of that shape. The area is taken in the picture's pixels as
/// it stands, and in the window's, which the render resolution factor scales down to the picture: whether or not the
/// settings have yet drawn the picture smaller for this shape.
void FollowTheWindow() {
    const Rect shown = engine::Screen::SafeArea();
    const float window = static_cast<float>(engine::Screen::CurrentResolution().height);
    state->currentSafearea = shown;
    // With a picture 720 high in a window 1440 high the ratio is 2: an area shown 1200 wide is
    // kept as 2400, and CalcSafearea(0.5) brings it back to 1200. The height test guards the
    // division.
    state->realSafearea = ScreenHeight() > 0 && window > 0 ? Scaled(shown, window / ScreenHeight()) : shown;
}

}  // namespace

// The table serves two purposes: its values are the aliases for the offset file, and its keys
// decide IsIphoneXSeries. A new row changes both.
const std::map<std::string, std::string>& QVGameUtils::iPhoneDevices() {
    static const std::map<std::string, std::string> devices = {
        {"iPhone10,3", "X"},        {"iPhone10,6", "X"},     {"iPhone11,8", "Xr"},    {"iPhone11,2", "Xs"},
        {"iPhone11,6", "XsMax"},    {"iPhone11,4", "XsMax"}, {"iPhone12,1", "11"},    {"iPhone12,3", "11pro"},
        {"iPhone12,5", "11promax"}, {"iPhone13,2", "12"},    {"iPhone13,3", "12pro"}, {"iPhone13,1", "12mini"},
        {"iPhone13,4", "12promax"},
    };
    return devices;
}

void QVGameUtils::InitSafearea() {
    state->realSafearea = engine::Screen::SafeArea();
    state->currentSafearea = state->realSafearea;
    // An area kept from the window's first shape would leave too little of a wider one, down to nothing at 2:1, once
    // the cut is taken on both sides.
    engine::Screen::OnResized() -= &FollowTheWindow;
    // Removing the handler before adding it keeps a single subscription when this runs more than
    // once.
    engine::Screen::OnResized() += &FollowTheWindow;
}

void QVGameUtils::CalcSafearea(float factor) {
    // Scaling starts from the real area and not from the last result, so factors do not pile up:
    // 0.5 followed by 0.75 gives 0.75 of the real area.
    state->currentSafearea = Scaled(state->realSafearea, factor);
}

Rect QVGameUtils::GetSafeArea() {
    const float width = ScreenWidth();
    Rect area{0, 0, width, ScreenHeight()};
    if (IfNeedUIMatch()) {
        Rect notch;
        if (GetAndroidOScreenInfo(notch) && !IsZero(notch)) {
            // The notch's x is taken off both sides to keep the area centred: x 80 on a width of
            // 2400 leaves 2240. This return skips the device correction below.
            return {notch.x, 0, width - 2 * notch.x, ScreenHeight()};
        }
        area = state->currentSafearea;
        // On a width of 2400, a cut of 100 on the right gives x 0 and width 2300, which becomes x
        // 100 and width 2200. The same cut on the left starts at x 100 and ends the same.
        if (area.width < width) {
            // A cut on one side is taken on the other as well, and a cut on the right alone is mirrored to the left.
            area.width = 2 * state->currentSafearea.width - width;
            if (area.x < 1) area.x = width - state->currentSafearea.width;
        }
    }
    const Ref<QVUISafeAreaOffset> offset = QVSafeAreaConfigUtils::Instance()->GetSafeAreaOffset(GetDeviceOffsetAlias());
    if (offset) QVSafeAreaConfigUtils::CalcSafeAreaWithOffset(offset, area);
    return area;
}

bool QVGameUtils::IfNeedUIMatch() {
    const int32_t height = engine::Screen::Height();
    // The division is between integers, so 1920x1080 gives 1 and fails, while 2400x1080 gives 2
    // and passes.
    return height > 0 && engine::Screen::Width() / height > 1;
}

bool QVGameUtils::GetAndroidOScreenInfo(Rect& screenInfo) {
    if (!state->deviceScreenInfoInited) {
        // Set before the call, so that a failure is not tried again and leaves the zero rectangle
        // in place.
        state->deviceScreenInfoInited = true;
        try {
            const Ref<engine::AndroidBridge> android = engine::AndroidBridge::Current();
            const engine::AndroidArray arguments = {
                android->Construct("java.lang.Integer", {kNotchArgFirst}),
                android->Construct("java.lang.Integer", {kNotchArgSecond}),
                android->Construct("java.lang.Float", {kNotchArgThird}),
            };
            const engine::AndroidValue answer =
                ZR::SDKReflectionUtils::CallStaticFunction(kSdkUtilsClass, "getSafeArea", arguments);
            if (const Ref<engine::AndroidObject> notch = answer.AsObject()) {
                state->deviceScreenInfo = ParseRect(android->Call(notch, "toString").AsText());
            }
        } catch (const std::exception& failure) {
            ZR::Framework::GameLogger::Log(Format("GetAndroidOScreenInfo {0}", failure.what()));
        }
    }
    screenInfo = state->deviceScreenInfo;
    // The zero rectangle passes this test too, which is why GetSafeArea also checks IsZero. A
    // rectangle wider than the current render width is turned down.
    return state->deviceScreenInfo.width <= ScreenWidth();
}

std::string QVGameUtils::GetDeviceOffsetAlias() {
    const std::string model = engine::Device::Info().model;
    const auto found = iPhoneDevices().find(model);
    // A model outside the table is its own alias, so the offset file can name it directly.
    return found == iPhoneDevices().end() ? model : found->second;
}

bool QVGameUtils::IsIphoneXSeries() {
    if (state->iphoneXDeviceFlag < 0) {
        state->iphoneXDeviceFlag = iPhoneDevices().contains(engine::Device::Info().model) ? 1 : 0;
    }
    return state->iphoneXDeviceFlag == 1;
}

std::string QVGameUtils::GetDeviceID() {
    std::string id = engine::Device::Info().uniqueId;
    if (id != kNoDeviceId) return id;
    // Stays unset when the first Android call throws, which lets the handler tell that case,
    // answered with kNoDeviceId, from a failure after an answer came.
    std::optional<std::string> unique;
    try {
        const Ref<engine::AndroidBridge> android = engine::AndroidBridge::Current();
        unique = android->CallStatic(kDeviceUtilsClass, "getUniqueDeviceId").AsText();
        if (unique->empty()) return android->CallStatic(kDeviceUtilsClass, "getAndroidID").AsText();
        return Format("Unique_{0}", *unique);
    } catch (const std::exception& failure) {
        ZR::Framework::GameLogger::Error(Format("DeviceRecord failed: {0}", failure.what()));
        return unique ? *unique : std::string(kNoDeviceId);
    }
}

}  // namespace QVClient
