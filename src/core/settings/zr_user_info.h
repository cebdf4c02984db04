// What the client remembers of the player between runs. Each value has a fixed key, and a default while it is absent.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ZR {

class ZRUserInfo {
public:
    ZRUserInfo() = delete;

    // The last login.
    static void SaveUserID(std::string_view id);
    static std::string LoadUserID();
    static void SaveGameServerIp(std::string_view ip);
    static std::string LoadGameServerIp();
    static void SaveGameServerPort(std::string_view port);
    static std::string LoadGameServerPort();
    static void RemoveUserID();

    // These two are kept in protected storage.
    static void SaveUserPassword(std::string_view password);
    static std::string LoadUserPassword();
    static void SaveBattleToken(std::string_view token);
    static std::string LoadBattleToken();
    static void RemoveUserPassword();

    // Sound.
    static void SaveBGMVolume(float value);
    static float LoadBGMVolume();
    static void SaveSEVolume(float value);
    static float LoadSEVolume();
    static void SaveBGMMute(bool isMute);
    static bool LoadBGMMute();
    static void SaveSEMute(bool isMute);
    static bool LoadSEMute();

    // Graphics.
    static void SaveBloomSetting(bool isOn);
    static bool LoadBloomSetting();
    static void SaveAntiAliasingSetting(bool isOn);
    static bool LoadAntiAliasingSetting();
    static void SaveBattleCharOutlineSetting(bool isOn);
    static bool LoadBattleCharOutlineSetting();
    static void SaveCharShadowSetting(bool isOn);
    static bool LoadCharShadowSetting();
    static void SaveFPSHighSetting(bool isOn);
    static bool LoadFPSHighSetting();
    static void SetQuality(int32_t level);
    static int32_t LoadQuality();
    static void SetQualityResolution(int32_t quality);
    /// A negative default stands for the standard level.
    static int32_t LoadQualityResolution(int32_t defaultVal);

    // Screens.
    static void SaveCurrentLanguage(int32_t currLanguageValue);
    static int32_t LoadCurrentLanguage();
    static void SaveOpenedJumpWindow(std::string_view uid);
    static std::string LoadOpenedJumpWindow();
    static void SetSevenDaySignRecord(std::string_view data);
    static std::string GetSevenDaySignRecord();
    /// Kept for each stored user id.
    static void SetIs2DLiveBoardGirl(bool is2dliveBoardGirl);
    static bool GetIs2DLiveBoardGirl();

    // These follow the account that is logged in. A switch is on when its value is 1.
    static void SaveLadderSid(int32_t sid);
    static int32_t LoadLadderSid();
    static void SetPVEBattleAccelerate(int32_t value);
    static bool LoadPVEBattleAccelerate();
    static void SetPVPBattleAccelerate(int32_t value);
    static bool LoadPVPBattleAccelerate();
    static void SetIgnorePVPAccelerate(int32_t value);
    static bool LoadIgnorePVPAccelerate();
};

}  // namespace ZR
