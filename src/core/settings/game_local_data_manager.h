// Small values that the device keeps separately for each account and server.
//
//   GameLocalDataManager::SetInt(Format(GameLocalDataManager::RP_NEWGIRL, heroId), 1);

#pragma once

#include <string_view>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/object/map.h"

namespace ZR {

/// Every value that is written or read is cached for the run, a default too: `HasKey` is true after any read. Asking
/// for a cached value as another type is logged and gives the default.
class GameLocalDataManager {
public:
    GameLocalDataManager() = delete;

    // The caller fills in "{0}".
    static constexpr std::string_view CHAPTER_PLAYER_POSITION = "CHAPTER_PLAYER_POSITION_{0}";
    static constexpr std::string_view CHAPTER_PLAYER_LOCAL_POSITION = "CHAPTER_PLAYER_LOCAL_POSITION_{0}";
    static constexpr std::string_view CHAPTER_MAP_ROTATION = "CHAPTER_MAP_ROTATION_{0}";
    static constexpr std::string_view CHAPTER_CURRENT_SELECTED = "CHAPTER_CURRENT_SELECTED";
    static constexpr std::string_view RP_NEWCHAPTER = "RP_NEWCHAPTER";
    static constexpr std::string_view RP_NEWGIRL = "RP_NEWGIRL{0}";
    static constexpr std::string_view RP_NEWHERO = "RP_NEWHERO";
    static constexpr std::string_view GUIDE_SKIPAVG = "GUIDE_SKIPAVG";
    static constexpr std::string_view PVE_BATTLE_ACCELERATE = "PVE_Battle_Accelerate";
    static constexpr std::string_view PVP_BATTLE_ACCELERATE = "PVP_Battle_Accelerate";
    static constexpr std::string_view IGNORE_PVP_BATTLE_ACCELERATE = "IGNORE_PVP_BATTLE_ACCELERATE";
    static constexpr std::string_view SETTING_QUALITY_RESOLUTION = "SETTING_QUALITY_RESOLUTION";
    /// The one key that all accounts share.
    static constexpr std::string_view LOCALDATA_RP_BP_RESOLUTION = "LOCALDATA_RP_BP_RESOLUTION";

    /// The key under which the preferences hold it.
    static std::string FormatKey(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static int32_t GetInt(std::string_view key, int32_t defaultInt = 0);
    static float GetFloat(std::string_view key, float defaultFloat = 0);
    static std::string GetString(std::string_view key, std::string defaultString = "");

    // These are stored as one text with commas between the parts. A part that is no number is logged and read as 0.
    static void SetIntArray(std::string_view key, const std::vector<int32_t>& value);
    static void SetFloatArray(std::string_view key, const std::vector<float>& value);
    /// A comma inside a text is not escaped.
    static void SetStringArray(std::string_view key, const std::vector<std::string>& value);
    static void SetVector2(std::string_view key, Vec2 value);
    static void SetVector3(std::string_view key, Vec3 value);
    static void SetQuaternion(std::string_view key, Quat value);
    static std::vector<int32_t> GetIntArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key);
    /// An absent key gives one empty text.
    static std::vector<std::string> GetStringArray(std::string_view key);
    // With too few parts, these give zero or the identity.
    static Vec2 GetVector2(std::string_view key);
    static Vec3 GetVector3(std::string_view key);
    static Quat GetQuaternion(std::string_view key);

    // For scripts, which cannot make these themselves.
    static Ref<List<int32_t>> GetIntArrayByLenth(int32_t lenth);
    /// A set, as a map whose values are all true.
    static Ref<engine::Map<int32_t, bool>> GetHashSet();
};

}  // namespace ZR
