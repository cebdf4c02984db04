/*
 * Reads and changes the player's graphics, sound and board girl settings, which live in the single
 * ZRSetting object of the root. Without that object the setters that need it do nothing and the
 * getters answer false or 0. A volume passes through three separate steps: it is applied to the
 * audio manager, then saved to the user info and the setting object, then sent to the server by
 * SaveSettings. That last step reads the setting object, so the saving has to come before it. The
 * remaining methods are short calls for the girl's drag control, the sign record, the login state
 * and the scene name.
 */
#include "assets/sound/qv_audio_mgr.h"
#include "battle/hud/battle_api.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/settings/zr_setting.h"
#include "core/settings/zr_user_info.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/zr_net_client.h"
#include "ui/widgets/model_show/ui_girl_drag.h"

namespace QVClient::LuaInterface {

namespace {

using ZR::QualitySetting;

// Both ends come from the enum, so the range check holds as long as Standard has the lowest
// number, Ultra the highest, and no number between them is unused.
constexpr int32_t kLowestResolutionLevel = static_cast<int32_t>(QualitySetting::QualityResolution::Standard);
constexpr int32_t kHighestResolutionLevel = static_cast<int32_t>(QualitySetting::QualityResolution::Ultra);

/// None before the root has made it.
Ref<ZR::ZRSetting> Setting() {
    // The root is asked for only once it exists. Its setting can still be null, so callers test
    // the result in either case.
    if (!ZR::ZRRoot::IsCreated()) return nullptr;
    return ZR::ZRRoot::Instance()->setting;
}

bool IsResolutionLevel(int32_t level) {
    return level >= kLowestResolutionLevel && level <= kHighestResolutionLevel;
}

// Asks whether the setup is done. The calls below that play, stop or set the volume of sounds wait
// for a yes.
bool HasAudio() {
    return QVAudioMgr::Ins()->IsInited();
}

}  // namespace

void UIInterface::SetFPSHigh(bool isFPSHigh) {
    if (const Ref<ZR::ZRSetting> setting = Setting()) setting->SetFPSHigh(isFPSHigh);
}

void UIInterface::SetAntiAliasing(bool isAntiAliasing) {
    if (const Ref<ZR::ZRSetting> setting = Setting()) setting->SetAntiAliasing(isAntiAliasing);
}

void UIInterface::SetBloom(bool isBloom) {
    if (const Ref<ZR::ZRSetting> setting = Setting()) setting->SetBloom(isBloom);
}

void UIInterface::SetCharShadow(bool isCharShadow) {
    const Ref<ZR::ZRSetting> setting = Setting();
    if (!setting) return;
    setting->SetCharShadow(isCharShadow);
    // The outline follows the shadow, so one switch drives both. GetCharShadow reports the
    // shadow's flag alone.
    setting->SetBattleCharOutline(isCharShadow);
}

void UIInterface::SetQuality(int32_t curQuality) {
    if (const Ref<ZR::ZRSetting> setting = Setting()) setting->SetQuality(curQuality);
}

void UIInterface::SetQualityResolution(int32_t level) {
    const Ref<ZR::ZRSetting> setting = Setting();
    if (!setting) return;
    // A level without a target height would give a screen of no size.
    if (!IsResolutionLevel(level)) return QVLog::Warning("There is no resolution level {0}", level);
    setting->SetQualityResolution(QualitySetting::QualityResolution{level});
}

bool UIInterface::IsQualityResolutionSupport(int32_t level) {
    const Ref<ZR::ZRSetting> setting = Setting();
    // The range is tested before the setting is asked, so it is not asked about an unknown level.
    // Such a level gives a plain false here, without the warning that SetQualityResolution logs.
    return setting && IsResolutionLevel(level) && setting->IsQualityResolutionSupport(level);
}

bool UIInterface::GetFPSHigh() {
    const Ref<ZR::ZRSetting> setting = Setting();
    // False means either that the option is off or that there is no setting yet; the getters below
    // work alike.
    return setting && setting->enableFPSHigh;
}

bool UIInterface::GetAntiAliasing() {
    const Ref<ZR::ZRSetting> setting = Setting();
    return setting && setting->enableAntiAliasing;
}

bool UIInterface::GetBloom() {
    const Ref<ZR::ZRSetting> setting = Setting();
    return setting && setting->enableBloom;
}

bool UIInterface::GetCharShadow() {
    const Ref<ZR::ZRSetting> setting = Setting();
    return setting && setting->enableBattleCharShadow;
}

int32_t UIInterface::GetQuality() {
    const Ref<ZR::ZRSetting> setting = Setting();
    return setting ? static_cast<int32_t>(setting->qualityModel) : 0;
}

int32_t UIInterface::GetQualityResolution() {
    const Ref<ZR::ZRSetting> setting = Setting();
    return setting ? static_cast<int32_t>(setting->qualityResolution) : 0;
}

float UIInterface::PlayOneSound(std::string_view clipPath) {
    // An empty path or audio that is not set up gives 0, with no attempt to play.
    if (clipPath.empty() || !HasAudio()) return 0;
    return QVAudioMgr::PlayCommonSFX(std::string(clipPath), true);
}

void UIInterface::StopOneShot() {
    if (HasAudio()) QVAudioMgr::StopAllCommonSFX();
}

void UIInterface::SetSEVolume(float value) {
    if (HasAudio()) QVAudioMgr::SetSFXVolume(value);
    // The event is sent even without audio, so the battle side learns the new value either way.
    // Nothing is stored here; SaveSEVolume does that.
    Battle::BattleAPI::FireEventSoundVolumeChange(value);
}

void UIInterface::SetBGMVolumeImmediately(float value) {
    if (HasAudio()) QVAudioMgr::SetBGMVolume(value);
}

// Stores the volume without changing what is heard. For a slider left at 0.4,
// SetBGMVolumeImmediately(0.4) makes it audible, SaveBGMVolume(0.4) keeps it, and SaveSettings
// then sends 0.4.
void UIInterface::SaveBGMVolume(float bgmVolume) {
    const Ref<ZR::ZRSetting> setting = Setting();
    // Leaving before the first write keeps the user info and the setting object in step: both get
    // the value or neither does.
    if (!setting) return;
    ZR::ZRUserInfo::SaveBGMVolume(bgmVolume);
    setting->bgmVolume = bgmVolume;
}

void UIInterface::SaveSEVolume(float seVolume) {
    const Ref<ZR::ZRSetting> setting = Setting();
    if (!setting) return;
    ZR::ZRUserInfo::SaveSEVolume(seVolume);
    setting->seVolume = seVolume;
}

// Gives the saved volume, not the one being played: after SetBGMVolumeImmediately alone, the
// earlier value still comes back.
float UIInterface::GetMusicVolume() {
    const Ref<ZR::ZRSetting> setting = Setting();
    return setting ? setting->bgmVolume : 0;
}

float UIInterface::GetZRSettingBgmVolume() {
    return GetMusicVolume();
}

float UIInterface::GetSEVolume() {
    const Ref<ZR::ZRSetting> setting = Setting();
    return setting ? setting->seVolume : 0;
}

float UIInterface::GetZRSettingSesVolume() {
    return GetSEVolume();
}

void UIInterface::SaveSettings() {
    const Ref<ZR::ZRSetting> setting = Setting();
    if (!setting) return;
    const Ref<ZR::ZRNetClient> client = ZR::ZRNetClient::Instance();
    // The manager is tested first, so the connection is asked about only when there is one.
    // Offline, nothing is sent or queued here and the values stay in the setting object.
    if (client->GetNetManager() && client->IsConnected()) {
        // Both volumes and the girl go in one call, so a change to one of them sends the others as
        // they stand.
        client->EditSetting(setting->bgmVolume, setting->seVolume, false, false, setting->boardGirl);
    }
}

// Sends the volumes too. SetBoardGirls only changes the field, so it has to be called before this.
void UIInterface::SaveGirlSetting() {
    SaveSettings();
}

void UIInterface::SetBoardGirls(int32_t id) {
    if (const Ref<ZR::ZRSetting> setting = Setting()) setting->boardGirl = id;
}

int32_t UIInterface::GetBoardGirl() {
    const Ref<ZR::ZRSetting> setting = Setting();
    return setting ? setting->boardGirl : 0;
}

void UIInterface::SetIs2DLiveBoardGirl(bool value) {
    if (const Ref<ZR::ZRSetting> setting = Setting()) setting->SetIs2DLiveBoardGirl(value);
}

bool UIInterface::GetIs2DLiveBoardGirl() {
    const Ref<ZR::ZRSetting> setting = Setting();
    return setting && setting->is2DLiveBoardGirl;
}

void UIInterface::GrilTouchSetUIGirlDrag(int32_t bodyID, int32_t modelID, int32_t animatorId) {
    const Ref<ZR::UIGirlDrag> drag = detail::Cached<ZR::UIGirlDrag>(bodyID);
    if (!drag) return;
    drag->SetEnabled(true);
    // Only the drag component is required. Whatever these two lookups give replaces the earlier
    // model and animator.
    drag->model = detail::Node(modelID);
    drag->animator = detail::Find<engine::Animator>(animatorId);
}

void UIInterface::GrilTouchSetUIGirlDragEnabled(int32_t bodyID, bool state) {
    // Model and animator are left alone, so a control that is switched off and on again keeps
    // them.
    if (const Ref<ZR::UIGirlDrag> drag = detail::Cached<ZR::UIGirlDrag>(bodyID)) drag->SetEnabled(state);
}

void UIInterface::RefreshRPState(int32_t id) {
    QVLuaManager::RefreshRPState(id, false);
}

void UIInterface::SetSevenDaySignRecord(std::string_view data) {
    ZR::ZRUserInfo::SetSevenDaySignRecord(data);
}

std::string UIInterface::GetSevenDaySignRecord() {
    return ZR::ZRUserInfo::GetSevenDaySignRecord();
}

bool UIInterface::GetLoginState() {
    return ZR::PlatformSDK::GetIns()->logined;
}

std::string UIInterface::GetActiveSceneName() {
    const Ref<engine::Scene> scene = engine::Scenes::Active();
    return scene ? scene->Name() : "";
}

}  // namespace QVClient::LuaInterface
