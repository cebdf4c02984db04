/*
 * Gives each stored user setting a named save and load, and holds no state of its own. Values take
 * one of three routes: plain preferences for what the whole device shares, protected storage for
 * the password and the battle token, and `GameLocalDataManager` for what belongs to one account on
 * one server. Only the last route caches and prefixes its keys. `ZRSetting` loads the graphics and
 * sound values from here and saves changed graphics settings back.
 */
#include "core/settings/zr_user_info.h"

#include "core/settings/game_local_data_manager.h"
#include "engine/io/preferences.h"
#include "engine/io/protected_storage.h"

namespace ZR {
namespace {

namespace ProtectedStorage = engine::ProtectedStorage;
using engine::Preferences;
using Account = GameLocalDataManager;

// The number of `QualityResolution::Standard`, the 720 level; the two must stay equal.
constexpr int32_t kStandardResolution = 1;

void SaveFlag(std::string_view key, bool isOn) {
    Preferences::SetInt(key, isOn ? 1 : 0);
}

bool LoadFlag(std::string_view key, bool whenAbsent) {
    // The default becomes the number that would have been stored, so one comparison serves both
    // cases. Only 1 counts as on: a stored 2 reads as off.
    return Preferences::GetInt(key, whenAbsent ? 1 : 0) == 1;
}

std::string BoardGirlKey() {
    // The ID that `SaveUserID` stored goes in front with no separator: "42" gives
    // "42Is2DLiveBoardGirl". Save the ID before using this flag, or it is kept under the previous
    // user's key.
    return ZRUserInfo::LoadUserID() + "Is2DLiveBoardGirl";
}

}  // namespace

void ZRUserInfo::SaveUserID(std::string_view id) {
    Preferences::SetString("UserID", id);
}

std::string ZRUserInfo::LoadUserID() {
    return Preferences::GetString("UserID");
}

void ZRUserInfo::SaveGameServerIp(std::string_view ip) {
    Preferences::SetString("GameServerIP", ip);
}

std::string ZRUserInfo::LoadGameServerIp() {
    return Preferences::GetString("GameServerIP");
}

void ZRUserInfo::SaveGameServerPort(std::string_view port) {
    Preferences::SetString("GameServerPort", port);
}

std::string ZRUserInfo::LoadGameServerPort() {
    return Preferences::GetString("GameServerPort");
}

void ZRUserInfo::RemoveUserID() {
    // Removes the ID alone; the password is removed by `RemoveUserPassword`.
    Preferences::DeleteKey("UserID");
}

void ZRUserInfo::SaveUserPassword(std::string_view password) {
    ProtectedStorage::Set("Password", password);
}

std::string ZRUserInfo::LoadUserPassword() {
    // An absent password reads as an empty text, so callers cannot tell the two apart.
    return ProtectedStorage::Get("Password").value_or("");
}

void ZRUserInfo::SaveBattleToken(std::string_view token) {
    ProtectedStorage::Set("Token", token);
}

std::string ZRUserInfo::LoadBattleToken() {
    return ProtectedStorage::Get("Token").value_or("");
}

void ZRUserInfo::RemoveUserPassword() {
    ProtectedStorage::Remove("Password");
}

void ZRUserInfo::SaveBGMVolume(float value) {
    Preferences::SetFloat("BGMVolume", value);
}

float ZRUserInfo::LoadBGMVolume() {
    // Applies until a volume is saved. Muting is a separate key, so it leaves the stored volume as
    // it was.
    return Preferences::GetFloat("BGMVolume", 0.6f);
}

void ZRUserInfo::SaveSEVolume(float value) {
    Preferences::SetFloat("SEVolume", value);
}

float ZRUserInfo::LoadSEVolume() {
    return Preferences::GetFloat("SEVolume", 1);
}

void ZRUserInfo::SaveBGMMute(bool isMute) {
    SaveFlag("BGMMute", isMute);
}

bool ZRUserInfo::LoadBGMMute() {
    return LoadFlag("BGMMute", false);
}

void ZRUserInfo::SaveSEMute(bool isMute) {
    SaveFlag("SEMute", isMute);
}

bool ZRUserInfo::LoadSEMute() {
    return LoadFlag("SEMute", false);
}

void ZRUserInfo::SaveBloomSetting(bool isOn) {
    SaveFlag("Bloom", isOn);
}

bool ZRUserInfo::LoadBloomSetting() {
    // `ZRSetting::InitValues` passes the loaded value to a setter that saves it again, so this
    // default counts only until the first such start. Changing it later does not reach devices
    // that have already stored a value.
    return LoadFlag("Bloom", false);
}

void ZRUserInfo::SaveAntiAliasingSetting(bool isOn) {
    SaveFlag("AntiAliasing", isOn);
}

bool ZRUserInfo::LoadAntiAliasingSetting() {
    return LoadFlag("AntiAliasing", false);
}

void ZRUserInfo::SaveBattleCharOutlineSetting(bool isOn) {
    SaveFlag("BattleCharOutline", isOn);
}

bool ZRUserInfo::LoadBattleCharOutlineSetting() {
    // On by default. `ZRSetting::InitValues` loads this one without saving it back, so the key
    // stays absent until the player's choice is set.
    return LoadFlag("BattleCharOutline", true);
}

void ZRUserInfo::SaveCharShadowSetting(bool isOn) {
    SaveFlag("CharShadow", isOn);
}

bool ZRUserInfo::LoadCharShadowSetting() {
    return LoadFlag("CharShadow", false);
}

void ZRUserInfo::SaveFPSHighSetting(bool isOn) {
    SaveFlag("FPSHigh", isOn);
}

bool ZRUserInfo::LoadFPSHighSetting() {
    return LoadFlag("FPSHigh", false);
}

void ZRUserInfo::SetQuality(int32_t level) {
    Preferences::SetInt("Quality", level);
}

int32_t ZRUserInfo::LoadQuality() {
    return Preferences::GetInt("Quality");
}

void ZRUserInfo::SetQualityResolution(int32_t quality) {
    // Borrows only the name of the key. It goes straight to the preferences, without the account
    // prefix, so all accounts on the device share one resolution; `GameLocalDataManager::GetInt`
    // with the same name would look elsewhere.
    Preferences::SetInt(Account::SETTING_QUALITY_RESOLUTION, quality);
}

int32_t ZRUserInfo::LoadQualityResolution(int32_t defaultVal) {
    // A negative default asks for the standard level: with nothing stored, -1 gives 1 and 3 gives
    // 3. A stored number is returned unchecked, and `ZRSetting::SetQualityResolution` deals with
    // unknown levels.
    return Preferences::GetInt(Account::SETTING_QUALITY_RESOLUTION, defaultVal < 0 ? kStandardResolution : defaultVal);
}

void ZRUserInfo::SaveCurrentLanguage(int32_t currLanguageValue) {
    Preferences::SetInt("CurrLanguageValue", currLanguageValue);
}

int32_t ZRUserInfo::LoadCurrentLanguage() {
    return Preferences::GetInt("CurrLanguageValue");
}

void ZRUserInfo::SaveOpenedJumpWindow(std::string_view uid) {
    Preferences::SetString("OpenedJumpWindow", uid);
}

std::string ZRUserInfo::LoadOpenedJumpWindow() {
    return Preferences::GetString("OpenedJumpWindow");
}

void ZRUserInfo::SetSevenDaySignRecord(std::string_view data) {
    Preferences::SetString("SevenDaySignRecord", data);
}

std::string ZRUserInfo::GetSevenDaySignRecord() {
    return Preferences::GetString("SevenDaySignRecord");
}

void ZRUserInfo::SetIs2DLiveBoardGirl(bool is2dliveBoardGirl) {
    SaveFlag(BoardGirlKey(), is2dliveBoardGirl);
}

bool ZRUserInfo::GetIs2DLiveBoardGirl() {
    // The first query for a user stores the default, so the key exists from then on.
    if (!Preferences::HasKey(BoardGirlKey())) SaveFlag(BoardGirlKey(), true);
    return LoadFlag(BoardGirlKey(), true);
}

void ZRUserInfo::SaveLadderSid(int32_t sid) {
    // Kept for each account and server, so the account manager must already know the current UID.
    Account::SetInt("LadderSid", sid);
}

int32_t ZRUserInfo::LoadLadderSid() {
    return Account::GetInt("LadderSid", 0);
}

void ZRUserInfo::SetPVEBattleAccelerate(int32_t value) {
    Account::SetInt(Account::PVE_BATTLE_ACCELERATE, value);
}

bool ZRUserInfo::LoadPVEBattleAccelerate() {
    // The setter takes any number, but only 1 reads as on. Absent means off here, unlike the PVP
    // switch below.
    return Account::GetInt(Account::PVE_BATTLE_ACCELERATE, 0) == 1;
}

void ZRUserInfo::SetPVPBattleAccelerate(int32_t value) {
    Account::SetInt(Account::PVP_BATTLE_ACCELERATE, value);
}

bool ZRUserInfo::LoadPVPBattleAccelerate() {
    // On until something other than 1 is saved.
    return Account::GetInt(Account::PVP_BATTLE_ACCELERATE, 1) == 1;
}

void ZRUserInfo::SetIgnorePVPAccelerate(int32_t value) {
    Account::SetInt(Account::IGNORE_PVP_BATTLE_ACCELERATE, value);
}

bool ZRUserInfo::LoadIgnorePVPAccelerate() {
    return Account::GetInt(Account::IGNORE_PVP_BATTLE_ACCELERATE, 0) == 1;
}

}  // namespace ZR
