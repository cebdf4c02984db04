// The settings screen's operations, driven from Lua as the screen drives them.

#include "core/app/zr_root.h"
#include "core/settings/zr_setting.h"
#include "engine/animation/animator.h"
#include "engine/io/preferences.h"
#include "engine/os/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "lua/facades/ui_interface.h"
#include "support/game/script_fixture.h"
#include "ui/qv_ui_go_cache.h"
#include "ui/widgets/model_show/ui_girl_drag.h"

namespace QVClient::LuaInterface {
namespace {

using engine::Preferences, engine::Screen;

// Each test gets a new ZRSetting installed on the root and filled by InitValues, so a value set by
// one test does not carry over in the setting object. UI is assigned as a Lua global, which is why
// every later script can use it without fetching the facade again.
class UiInterfaceSettingsTest : public testing_support::ScriptFixture {
protected:
    UiInterfaceSettingsTest() {
        // The expected sizes in the resolution test are derived from this 1600 by 900 display, so
        // changing it means working them out again.
        Screen::SetDisplay({.native = {1600, 900}});
        BootSample();
        ZR::ZRRoot::Instance()->setting = Make<ZR::ZRSetting>();
        setting()->InitValues();
        Lua("UI = QVClient.LuaInterface.UIInterface");
    }

    // Looks the setting up through the root on each call, the instance that the constructor
    // installed there.
    static Ref<ZR::ZRSetting> setting() { return ZR::ZRRoot::Instance()->setting; }
};

// Volumes are floats widened to Lua's double, so 0.6 prints as 0.60000002384186. The booleans go
// through tostring because table.concat accepts only strings and numbers.
TEST_F(UiInterfaceSettingsTest, FirstStartGivesTheDefaults) {
    EXPECT_EQ(Lua<std::string>(R"(
        return table.concat({UI.GetMusicVolume(), UI.GetZRSettingBgmVolume(), UI.GetSEVolume(),
            tostring(UI.GetFPSHigh()), tostring(UI.GetAntiAliasing()), tostring(UI.GetBloom()),
            tostring(UI.GetCharShadow()), UI.GetQuality(), UI.GetQualityResolution(),
            tostring(UI.GetIs2DLiveBoardGirl())}, " "))"),
              "0.60000002384186 0.60000002384186 1.0 false false false false 0 1 true");
    EXPECT_TRUE(setting()->enableBattleOutline);
}

TEST_F(UiInterfaceSettingsTest, TheShadowSwitchAlsoDrivesTheOutline) {
    Lua("UI.SetCharShadow(true)");
    EXPECT_TRUE(setting()->enableBattleOutline && setting()->enableBattleSceneFx &&
                Lua<bool>("return UI.GetCharShadow()"));
    Lua("UI.SetCharShadow(false)");
    EXPECT_FALSE(setting()->enableBattleOutline || setting()->enableBattleSceneProp);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("CharShadow", -1), 0);
    EXPECT_EQ(Preferences::GetInt("BattleCharOutline", -1), 0);
}

// Level 3 does not fit this display, yet choosing it still stores 3 and leaves the screen at its
// native size.
TEST_F(UiInterfaceSettingsTest, ResolutionLevelsFitTheScreenAndOthersChangeNothing) {
    EXPECT_EQ(Lua<std::string>("return tostring(UI.IsQualityResolutionSupport(3)) .. ' ' .. "
                               "tostring(UI.IsQualityResolutionSupport(2))"),
              "false true");
    Lua("UI.SetQualityResolution(3)");
    EXPECT_EQ(std::pair(Screen::Width(), Screen::Height()), std::pair(1600, 900));
    EXPECT_EQ(Preferences::GetInt("SETTING_QUALITY_RESOLUTION"), 3);

    // Level 2 gives 480 rows, and 480 * 1600 / 900 = 853.33 is cut to 853. Starting the loop from
    // this size instead of the native one shows that a refused level neither resizes the screen
    // nor resets it.
    Lua("UI.SetQualityResolution(2)");
    for (int32_t level : {0, 5, -1, 2147483647}) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(Lua<bool>(Format("return UI.IsQualityResolutionSupport({0})", level)));
        Lua(Format("UI.SetQualityResolution({0})", level));
        EXPECT_EQ(std::pair(Screen::Width(), Screen::Height()), std::pair(853, 480));
        EXPECT_EQ(Lua<int32_t>("return UI.GetQualityResolution()"), 2);
        EXPECT_EQ(Preferences::GetInt("SETTING_QUALITY_RESOLUTION"), 2);
    }
}

// The Set calls leave both the setting and the preferences alone, so the effect volume still reads
// 1 and has no key. The Save calls write to both places.
TEST_F(UiInterfaceSettingsTest, VolumesAreStoredOnlyWhenSaved) {
    // Without the audio manager, applying is skipped and the sounds answer 0.
    Lua("UI.SetSEVolume(0.2) UI.SetBGMVolumeImmediately(0.3) UI.StopOneShot()");
    EXPECT_EQ(Lua<float>("return UI.PlayOneSound('A') + UI.PlayOneSound('')"), 0);
    EXPECT_FLOAT_EQ(Lua<float>("return UI.GetSEVolume()"), 1);
    EXPECT_FALSE(Preferences::HasKey("SEVolume"));

    Lua("UI.SaveSEVolume(0.25) UI.SaveBGMVolume(0.5)");
    EXPECT_FLOAT_EQ(Lua<float>("return UI.GetZRSettingSesVolume()"), 0.25f);
    EXPECT_FLOAT_EQ(Lua<float>("return UI.GetMusicVolume()"), 0.5f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("SEVolume"), 0.25f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("BGMVolume"), 0.5f);
}

TEST_F(UiInterfaceSettingsTest, BoardGirlStoredValuesAndEvents) {
    Lua("UI.SetBoardGirls(7) UI.SaveGirlSetting() UI.SaveSettings()");
    EXPECT_EQ(Lua<int32_t>("return UI.GetBoardGirl()"), 7);

    Lua("UI.SetIs2DLiveBoardGirl(false)");
    EXPECT_FALSE(Lua<bool>("return UI.GetIs2DLiveBoardGirl()"));

    Lua("UI.SetSevenDaySignRecord('1,2,3')");
    EXPECT_EQ(Lua<std::string>("return UI.GetSevenDaySignRecord()"), "1,2,3");
    EXPECT_EQ(Preferences::GetString("SevenDaySignRecord"), "1,2,3");

    // Recording starts after the setters above, so the exact comparison sees just the red point
    // event. Its one argument is followed by three zeros.
    RecordEvents();
    Lua("UI.RefreshRPState(5)");
    EXPECT_EQ(TakeEvents(), "UpdateRedPointManually(5,0,0,0)");
    EXPECT_FALSE(Lua<bool>("return UI.GetLoginState()"));
}

TEST_F(UiInterfaceSettingsTest, TheGirlDragTakesItsModelAndAnimatorByHandle) {
    const Ref<SceneObject> body = SceneObject::Create("Body");
    const Ref<ZR::UIGirlDrag> drag = body->AddComponent<ZR::UIGirlDrag>();
    // Switched off first so that the enabling done by the Lua call can be seen.
    drag->SetEnabled(false);
    const Ref<SceneObject> model = SceneObject::Create("Model");
    const Ref<SceneObject> rig = SceneObject::Create("Rig");
    const Ref<engine::Animator> animator = rig->AddComponent<engine::Animator>();
    // Puts the object in the handle cache and returns its instance id, the number Lua passes as a
    // handle. The rig is registered with an empty component list, yet its animator is still found
    // from its handle.
    const auto registered = [](const Ref<SceneObject>& node, std::vector<Ref<Component>> components) {
        const RegCtlInfo info{.key = node->Name(), .sourceGo = node, .m_comRegInfo = std::move(components)};
        EXPECT_TRUE(
            QVUIGoCache::CreateUIGoCache("Test", node->InstanceId(), false, info, E_UICanvasType::Noraml, false));
        return node->InstanceId();
    };
    const int32_t bodyId = registered(body, {drag});
    registered(model, {});
    registered(rig, {});

    Lua(Format("UI.GrilTouchSetUIGirlDrag({0}, {1}, {2})", bodyId, model->InstanceId(), rig->InstanceId()));
    EXPECT_TRUE(drag->Enabled());
    EXPECT_EQ(drag->model, model);
    EXPECT_EQ(drag->animator, animator);
    Lua(Format("UI.GrilTouchSetUIGirlDragEnabled({0}, false)", bodyId));
    EXPECT_FALSE(drag->Enabled());

    // Unknown handles, and an object without the component, change nothing.
    Lua(Format("UI.GrilTouchSetUIGirlDrag(12345, 0, 0) UI.GrilTouchSetUIGirlDragEnabled({0}, true)",
               model->InstanceId()));
    // The drag was switched off just before, so a call that reached it by mistake would show here.
    EXPECT_FALSE(drag->Enabled());
    EXPECT_EQ(Lua<std::string>("return UI.GetActiveSceneName()"), engine::Scenes::Active()->Name());
}

}  // namespace
}  // namespace QVClient::LuaInterface
