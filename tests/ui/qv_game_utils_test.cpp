/*
 * Checks the safe area, the notch report, the device alias and the device id against a scripted
 * screen, device and Android side. Most tests install their data or Android answers first, then
 * call UseScreen, which sets the display and model and has the area worked out, and then read the
 * result. Rectangles are x, y, width and height, so a right edge is x plus width.
 */
#include "ui/qv_game_utils.h"

#include <tuple>

#include <gmock/gmock.h>

#include "core/app/zr_root.h"
#include "core/settings/zr_setting.h"
#include "engine/io/file.h"
#include "engine/os/device.h"
#include "engine/os/screen.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/ui_transform.h"
#include "support/engine/fake_platform.h"
#include "support/engine/project_paths.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_safe_area_config_utils.h"
#include "ui/widgets/qv_ui_safe_area.h"

namespace QVClient {
namespace {

using engine::Screen;
using testing_support::InstallDataFile, testing_support::ScriptedAndroid;

// Keyed by alias and not by model: "iPhone12,5" finds its entry as "11promax". A field left out,
// such as the horizontal one of "Pixel 9", reads as 0.
constexpr auto kOffsets =
    R"({"11promax": {"horizontalOffset": 30, "verticalOffset": 10}, "Pixel 9": {"verticalOffset": -20}})";

class QVGameUtilsTest : public testing_support::UiRootFixture {
protected:
    /// A screen of that size whose engine safe area is as given, on a device of that model.
    static void UseScreen(int32_t width, int32_t height, Rect safeArea, std::string model = "Desk") {
        Screen::SetDisplay({.native = {width, height}, .safeArea = safeArea});
        Screen::SetResolution(width, height, false);
        // Starts from the current info, so that only the model changes and other fields keep their
        // values.
        engine::DeviceInfo device = engine::Device::Info();
        device.model = std::move(model);
        engine::Device::SetInfo(device);
        // Comes last, once the screen and the model are in place. Offsets and Android answers that
        // should count have to be installed before this call.
        QVGameUtils::InitSafearea();
    }

    /// An Android side that reports this notch.
    static Ref<ScriptedAndroid> Notch(std::string json) {
        const Ref<ScriptedAndroid> android = ScriptedAndroid::Install();
        // The static call answers with an object whose toString gives the report, so the JSON
        // takes two calls to reach.
        android->Answer("cn.sh.quillmar.utils.SDKUtils.callStaticFunction",
                        Ref<engine::AndroidObject>(Make<engine::AndroidObject>("Notch")));
        android->Answer("Notch.toString", std::move(json));
        return android;
    }
};

TEST_F(QVGameUtilsTest, SafeAreaFromTheEngineIsMadeEvenAndCorrectedForTheDevice) {
    InstallDataFile("Config/SafeAreaOffset.json", kOffsets);
    struct Case {
        int32_t width, height;
        Rect recorded;
        std::string model;
        Rect expected;
    };
    for (const auto& [width, height, recorded, model, expected] : {
             // In the second case an offset of 30 and 10 moves x to -30 and widens 1920 by 60,
             // while y drops to -10 and the height gains only 10, so the top edge stays. In the
             // third and fourth a gap of 120 on one side is taken from both: 2280 - 240 = 2040.
             // The negative offset of the last case shrinks the area from below.
             Case{1920, 1080, {0, 0, 1920, 1000}, "Desk", {0, 0, 1920, 1080}},
             Case{1920, 1080, {0, 0, 1920, 1080}, "iPhone12,5", {-30, -10, 1980, 1090}},
             Case{2280, 1080, {120, 0, 2160, 1080}, "Desk", {120, 0, 2040, 1080}},
             Case{2280, 1080, {0, 0, 2160, 1080}, "Desk", {120, 0, 2040, 1080}},
             Case{2160, 1080, {0, 0, 2160, 1080}, "Pixel 9", {0, 20, 2160, 1060}},
         }) {
        SCOPED_TRACE(testing::Message() << width << " " << model);
        UseScreen(width, height, recorded, model);
        EXPECT_EQ(QVGameUtils::GetSafeArea(), expected);
    }
    EXPECT_EQ(TimesLogged("Scaler is : 1"), 2);
}

TEST_F(QVGameUtilsTest, RecordedAreaFollowsTheRenderResolution) {
    InstallDataFile("Config/SafeAreaOffset.json", kOffsets);
    UseScreen(2280, 1080, {120, 40, 2160, 1000}, "iPhone12,5");
    QVGameUtils::CalcSafearea(0.5f);
    ZR::ZRRoot::Instance()->setting = Make<ZR::ZRSetting>();
    ZR::ZRRoot::Instance()->setting->resolutionScaler = 0.5f;
    // The area was recorded at full size, so it has to be scaled along with the screen, and the
    // offsets with it: 30 and 10 count as 15 and 5.
    Screen::SetResolution(1140, 540, false);
    // Halved to x 60, y 20, 1080 by 500 on a screen 1140 wide; made even; widened by 15 on each side and 5 below.
    EXPECT_EQ(QVGameUtils::GetSafeArea(), Rect(45, 15, 1050, 505));
    EXPECT_EQ(TimesLogged("GetScaler Info Successed : 0.5"), 1);
}

TEST_F(QVGameUtilsTest, AWindowDraggedToAnotherShapeHasItsWholePictureAsItsSafeArea) {
    UseScreen(1280, 720, {});
    // Before the settings exist, the picture takes the window's size; with them, the quality's height.
    Screen::ReportSize(2560, 1080);
    EXPECT_EQ(QVGameUtils::GetSafeArea(), Rect(0, 0, 2560, 1080));
    ZR::ZRRoot::Instance()->setting = Make<ZR::ZRSetting>();
    ZR::ZRRoot::Instance()->setting->SetQualityResolution(ZR::QualitySetting::QualityResolution::Standard);
    // The picture is 720 high whatever the window's height, and its width follows the window's
    // shape: 3840 by 1080 gives 720 * 3840 / 1080 = 2560.
    for (auto [width, height, shown] :
         {std::tuple(3840, 1080, Rect(0, 0, 2560, 720)), std::tuple(2000, 1000, Rect(0, 0, 1440, 720)),
          std::tuple(1000, 1000, Rect(0, 0, 720, 720))}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::ReportSize(width, height);
        EXPECT_EQ(Screen::Size(), shown.Size());
        EXPECT_EQ(QVGameUtils::GetSafeArea(), shown);
        // Set again at the same height, the picture keeps its area.
        ZR::ZRRoot::Instance()->setting->SetQualityResolution(ZR::QualitySetting::QualityResolution::Standard);
        EXPECT_EQ(QVGameUtils::GetSafeArea(), shown);
    }
    TakeErrors();
}

TEST_F(QVGameUtilsTest, NotchReportIsAskedForOnceAndTakesPrecedence) {
    InstallDataFile("Config/SafeAreaOffset.json", kOffsets);
    const Ref<ScriptedAndroid> android = Notch(R"({"x": 80, "y": 10, "width": 2180, "height": 1000})");
    UseScreen(2340, 1080, {0, 0, 2340, 1080}, "iPhone12,5");
    // The reported 80 on the left also leaves 80 on the right, as 80 + 2180 + 80 = 2340. The
    // phone's offset of 30 is not applied on top, or x would be 50.
    EXPECT_EQ(QVGameUtils::GetSafeArea(), Rect(80, 0, 2180, 1080));
    EXPECT_EQ(QVGameUtils::GetSafeArea(), Rect(80, 0, 2180, 1080));
    // The exact list of calls shows that reading the area twice asked for the report only once.
    EXPECT_THAT(android->CallTexts(),
                testing::ElementsAre("java.lang.Integer.new(27)", "java.lang.Integer.new(24)", "java.lang.Float.new(2)",
                                     testing::StartsWith("cn.sh.quillmar.utils.SDKUtils.callStaticFunction("),
                                     "Notch.toString()"));
    Rect notch;
    EXPECT_TRUE(QVGameUtils::GetAndroidOScreenInfo(notch));
    // The report itself is handed out as it came, with its y of 10 and height of 1000, and not as
    // the corrected area.
    EXPECT_EQ(notch, Rect(80, 10, 2180, 1000));
}

class QVGameUtilsNotchTest : public QVGameUtilsTest, public testing::WithParamInterface<const char*> {};

TEST_P(QVGameUtilsNotchTest, FailingOrEmptyNotchReportsCountAsNoNotch) {
    const std::string answer = GetParam();
    // For "desktop" no Android side is installed at all; the other values are what the Android
    // side answers.
    if (answer != "desktop") Notch(answer);
    UseScreen(2280, 1080, {120, 0, 2160, 1080});
    EXPECT_EQ(QVGameUtils::GetSafeArea(), Rect(120, 0, 2040, 1080));
    // Filled with ones, so that an empty result shows the rectangle was written and not merely
    // left alone. The call returns true even without a notch.
    Rect notch{1, 1, 1, 1};
    EXPECT_TRUE(QVGameUtils::GetAndroidOScreenInfo(notch));
    EXPECT_EQ(notch, Rect());
    // A report of zeros parses and logs nothing. The other three answers log the failure once,
    // although the notch is read more than once.
    EXPECT_EQ(TimesLogged("GetAndroidOScreenInfo "), answer.starts_with("{") ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, QVGameUtilsNotchTest,
                         testing::Values("desktop", "", "not json", R"({"x": 0, "y": 0, "width": 0, "height": 0})"));

TEST_F(QVGameUtilsTest, OffsetsFileThatDoesNotParseKeepsTheOldOffsets) {
    InstallDataFile("Config/SafeAreaOffset.json", kOffsets);
    const Ref<QVSafeAreaConfigUtils> config = QVSafeAreaConfigUtils::Instance();
    EXPECT_EQ(config->GetSafeAreaOffset("11promax")->ToString(), "水平:30 垂直:10");
    EXPECT_EQ(config->GetSafeAreaOffset("Pixel 9")->horizontalOffset, 0);
    EXPECT_FALSE(config->GetSafeAreaOffset("X"));

    InstallDataFile("Config/SafeAreaOffset.json", "{broken");
    config->LoadSafeAreaOffset();
    EXPECT_TRUE(TakeError("LoadSafeAreaOffset: "));
    // The failed load logs its error and leaves the offsets of the earlier file in use.
    EXPECT_TRUE(config->GetSafeAreaOffset("11promax"));

    InstallDataFile("Config/SafeAreaOffset.json", "");
    config->LoadSafeAreaOffset();
    EXPECT_FALSE(config->GetSafeAreaOffset("11promax"));
    Rect unchanged{1, 2, 3, 4};
    // A device without an entry gives a null offset, which must leave the area as it is.
    QVSafeAreaConfigUtils::CalcSafeAreaWithOffset(nullptr, unchanged);
    EXPECT_EQ(unchanged, Rect(1, 2, 3, 4));
}

TEST_F(QVGameUtilsTest, SampleCorrectsItsNotchedPhone) {
    InstallDataFile("Config/SafeAreaOffset.json",
                    engine::File::Read(testing_support::SourcePath("sample/content/packs/Config/SafeAreaOffset.json")));
    UseScreen(2688, 1242, {132, 63, 2424, 1179}, "iPhone12,5");
    // These numbers depend on the sample's own offsets file, so a change to its entry for this
    // phone has to be matched here.
    EXPECT_EQ(QVGameUtils::GetSafeArea(), Rect(108, 63, 2208, 1179));
}

TEST_F(QVGameUtilsTest, DeviceModelGivesTheNotchAlias) {
    for (auto [model, alias] :
         {std::pair("iPhone12,5", "11promax"), std::pair("iPhone10,6", "X"), std::pair("Pixel 9", "Pixel 9")}) {
        UseScreen(1920, 1080, {}, model);
        // A model that is not in the table serves as its own alias, as "Pixel 9" does.
        EXPECT_EQ(QVGameUtils::GetDeviceOffsetAlias(), alias);
    }
    EXPECT_EQ(QVGameUtils::iPhoneDevices().size(), 13u);
    // Decided on the first call.
    EXPECT_FALSE(QVGameUtils::IsIphoneXSeries());
    // The first call was made with the loop's last model, "Pixel 9", so switching to a notched
    // phone no longer changes the answer.
    UseScreen(1920, 1080, {}, "iPhone12,5");
    EXPECT_FALSE(QVGameUtils::IsIphoneXSeries());
}

// Needs a test of its own, because the answer is fixed by the first call.
TEST_F(QVGameUtilsTest, NotchedIphoneIsOfTheSeries) {
    UseScreen(1920, 1080, {}, "iPhone13,4");
    EXPECT_TRUE(QVGameUtils::IsIphoneXSeries());
}

TEST_F(QVGameUtilsTest, DeviceIdFallsBackToTheAndroidLibrary) {
    const auto withId = [](std::string id) {
        engine::DeviceInfo device = engine::Device::Info();
        device.uniqueId = std::move(id);
        engine::Device::SetInfo(device);
    };
    withId("abc");
    EXPECT_EQ(QVGameUtils::GetDeviceID(), "abc");

    withId("n/a");
    // "n/a" counts as no id. With no Android side to ask, the error is logged and the text comes
    // back unchanged.
    EXPECT_EQ(QVGameUtils::GetDeviceID(), "n/a");
    EXPECT_TRUE(TakeError("DeviceRecord failed: "));

    const Ref<ScriptedAndroid> android = ScriptedAndroid::Install();
    android->Answer("getUniqueDeviceId", std::string());
    android->Answer("getAndroidID", std::string("droid"));
    // The engine's id stays "n/a" from here on, so each call turns to Android: the unique id comes
    // first and is marked with "Unique_", and the Android id is used bare when the first is empty.
    EXPECT_EQ(QVGameUtils::GetDeviceID(), "droid");
    android->Answer("getUniqueDeviceId", std::string("u1"));
    EXPECT_EQ(QVGameUtils::GetDeviceID(), "Unique_u1");
    android->Answer("getUniqueDeviceId", std::string());
    android->Fail("getAndroidID");
    // When the fallback fails too, the result is empty and not "n/a".
    EXPECT_EQ(QVGameUtils::GetDeviceID(), "");
    EXPECT_TRUE(TakeError("DeviceRecord failed: scripted failure"));
}

TEST_F(QVGameUtilsTest, SafeAreaComponentFitsItsPanelsAnchors) {
    UseScreen(2280, 1080, {120, 60, 2160, 1000});
    for (bool applyHeight : {false, true}) {
        const Ref<SceneObject> panel = SceneObject::Create("Panel", ui->CanvasRoot2D()->GetSceneObject());
        const Ref<engine::UiTransform> rect = engine::UiTransform::Of(panel);
        rect->SetOffsetMin({5, 5});
        const Ref<QVUISafeArea> safe = panel->AddComponent<QVUISafeArea>();
        safe->bIfApplyHeight = applyHeight;
        safe->ApplySafeArea(QVGameUtils::GetSafeArea());
        EXPECT_EQ(safe->Panel, rect);
        EXPECT_EQ(safe->LastSafeArea, Rect(120, 60, 2040, 1000));
        // The anchors are the edges as fractions of the screen: 120 on the left and 120 + 2040 =
        // 2160 on the right, out of 2280. Without applyHeight the panel keeps the full height, 0
        // to 1.
        EXPECT_FLOAT_EQ(rect->AnchorMin().x, 120 / 2280.f);
        EXPECT_FLOAT_EQ(rect->AnchorMax().x, 2160 / 2280.f);
        EXPECT_FLOAT_EQ(rect->AnchorMin().y, applyHeight ? 60 / 1080.f : 0);
        EXPECT_FLOAT_EQ(rect->AnchorMax().y, applyHeight ? 1060 / 1080.f : 1);
        // Only the anchors move; the margin set on the panel beforehand survives.
        EXPECT_EQ(rect->OffsetMin(), Vec2(5, 5));
    }

    // Applied once on creation; a refresh applies only a changed area.
    const Ref<SceneObject> panel = SceneObject::Create("Panel", ui->CanvasRoot2D()->GetSceneObject());
    const Ref<engine::UiTransform> rect = engine::UiTransform::Of(panel);
    const Ref<QVUISafeArea> safe = panel->AddComponent<QVUISafeArea>();
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 120 / 2280.f);
    // Spoiled by hand, so that a refresh that applied the same area again would show.
    rect->SetAnchorMin({0, 0});
    safe->Refresh();
    EXPECT_EQ(rect->AnchorMin(), Vec2(0, 0));
    UseScreen(2280, 1080, {0, 0, 2200, 1080});
    safe->Refresh();
    // The new area ends 80 short of the right edge, and that gap is given to the left side as
    // well.
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 80 / 2280.f);
}

}  // namespace
}  // namespace QVClient
