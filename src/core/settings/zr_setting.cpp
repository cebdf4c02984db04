#include "core/settings/zr_setting.h"

#include <algorithm>

#include "core/log/qv_log.h"
#include "core/settings/game_local_data_manager.h"
#include "core/settings/static_config.h"
#include "core/settings/zr_user_info.h"
#include "engine/render/graphics.h"
#include "events/game_event_service.h"
#include "protocol/records/settings.h"
#include "ui/qv_game_utils.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/setting_events.h"

namespace ZR {

using engine::Screen, QVClient::QVLog, QVClient::Scope::GameEventService;
using Level = QualitySetting::QualityLevelType;
using ResolutionLevel = QualitySetting::QualityResolution;

namespace {

constexpr int32_t kSamples = 4;
constexpr int32_t kBestBlurTier = 2;

}  // namespace

ZRSetting::ZRSetting() {
    RecordRawResolution();
    Screen::OnResized() += engine::Bind(this, &ZRSetting::OnWindowReshaped);
}

void ZRSetting::RecordRawResolution() {
    const engine::Resolution raw = StaticConfig::UseDisplayRes
                                       ? engine::Resolution{Screen::Width(), Screen::Height(), 0}
                                       : Screen::CurrentResolution();
    QVClient::QVUIManager::Ins()->SetRawResoulution(raw);
    QVLog::Info("Record Raw Resolution : {0}", raw);
}

void ZRSetting::OnWindowReshaped() {
    // A window dragged to another shape stands for a screen of that shape: the picture is worked out from it as from
    // a window opened so, and every later screen starts from it, instead of from the shape that the program began in.
    RecordRawResolution();
    // A model that never loaded its level (the story player's own) leaves the picture as the window has it.
    if (getTargetHeight(qualityResolution) > 0) SetQualityResolution(qualityResolution);
}

void ZRSetting::InitValues() {
    enableBloom = ZRUserInfo::LoadBloomSetting();
    enableAntiAliasing = ZRUserInfo::LoadAntiAliasingSetting();
    enableBattleOutline = ZRUserInfo::LoadBattleCharOutlineSetting();
    enableBattleCharShadow = ZRUserInfo::LoadCharShadowSetting();
    enableFPSHigh = ZRUserInfo::LoadFPSHighSetting();
    is2DLiveBoardGirl = ZRUserInfo::GetIs2DLiveBoardGirl();
    qualityModel = Level{ZRUserInfo::LoadQuality()};
    qualityResolution = ResolutionLevel{ZRUserInfo::LoadQualityResolution(-1)};

    SetBloom(enableBloom);
    SetFPSHigh(enableFPSHigh);
    SetCharShadow(enableBattleCharShadow);
    SetVolume();
    SetAntiAliasing(enableAntiAliasing);
    SetQuality(static_cast<int32_t>(qualityModel));
    SetQualityResolution(qualityResolution);
    SetIs2DLiveBoardGirl(is2DLiveBoardGirl);
}

void ZRSetting::Set(Ref<Protocol::SettingSimple> setting) {
    if (setting) SetKanban(setting->kanban);
}

void ZRSetting::SetKanban(int32_t kanban) {
    boardGirl = kanban;
}

void ZRSetting::SetBloom(bool isOn) {
    enableBloom = isOn;
    ZRUserInfo::SaveBloomSetting(isOn);
    QVClient::QVUIManager::ShowFastBloom(isOn);
}

void ZRSetting::SetAntiAliasing(bool isOn) {
    enableAntiAliasing = isOn;
    ZRUserInfo::SaveAntiAliasingSetting(isOn);
    engine::Graphics::SetMultisampling(isOn ? kSamples : 0);
}

void ZRSetting::SetFPSHigh(bool isOn) {
    enableFPSHigh = isOn;
    ZRUserInfo::SaveFPSHighSetting(isOn);
    Screen::SetVerticalSyncCount(isOn ? 1 : 2);
}

void ZRSetting::SetBattleCharOutline(bool isOn) {
    enableBattleOutline = isOn;
    ZRUserInfo::SaveBattleCharOutlineSetting(isOn);
}

void ZRSetting::SetCharShadow(bool isOn) {
    enableBattleCharShadow = enableBattleSceneFx = enableBattleSceneProp = isOn;
    ZRUserInfo::SaveCharShadowSetting(isOn);
    GameEventService::Fire(EventSwitchCharacterEffect{.isOn = isOn});
}

void ZRSetting::SetIs2DLiveBoardGirl(bool isLive) {
    is2DLiveBoardGirl = isLive;
    ZRUserInfo::SetIs2DLiveBoardGirl(isLive);
}

void ZRSetting::SetVolume() {
    bgmVolume = ZRUserInfo::LoadBGMVolume();
    seVolume = ZRUserInfo::LoadSEVolume();
}

void ZRSetting::SetUIBlur(int32_t levelTier) {
    GameEventService::Fire(EventSwicthFrostedGlassBlur{.Tier = levelTier});
}

void ZRSetting::SetQuality(int32_t level) {
    if (Level{level} == Level::Custom) SetUIBlur(GameLocalDataManager::GetInt("PerformanceTest", 0) - 1);
    if (Level{level} == Level::AllOpen) SetUIBlur(kBestBlurTier);
    ZRUserInfo::SetQuality(level);
    qualityModel = Level{level};
}

void ZRSetting::SetQualityResolution(ResolutionLevel resLevel) {
    float targetHeight = getTargetHeight(resLevel);
    if (targetHeight == 0) {
        QVLog::Warning("There is no resolution level {0}", resLevel);
        // Kept as it is, an unknown level would be stored again and warned about at every start.
        resLevel = ResolutionLevel::Standard;
        targetHeight = getTargetHeight(resLevel);
    }
    // In whole numbers, because the product with the scaler can fall a hair short of one.
    const engine::Resolution full = rawResolution();
    const int32_t height = std::min(static_cast<int32_t>(targetHeight), full.height);
    const int32_t width = full.width * height / std::max(full.height, 1);
    resolutionScaler = static_cast<float>(height) / static_cast<float>(std::max(full.height, 1));

    QVClient::QVGameUtils::CalcSafearea(resolutionScaler);
    QVLog::Info("Set Resolution : {0} x {1}, scaler : {2}", width, height, resolutionScaler);
    Screen::SetResolution(width, height, Screen::IsFullScreen());
    ZRUserInfo::SetQualityResolution(static_cast<int32_t>(resLevel));
    qualityResolution = resLevel;
}

float ZRSetting::getTargetHeight(ResolutionLevel resLevel) {
    switch (resLevel) {
        case ResolutionLevel::Low: return 480;
        case ResolutionLevel::Standard: return 720;
        case ResolutionLevel::High: return 1080;
        case ResolutionLevel::Ultra: return 1440;
    }
    return 0;
}

bool ZRSetting::IsQualityResolutionSupport(int32_t level) const {
    // A level that does not exist has no height, and fits no screen.
    const float targetHeight = getTargetHeight(ResolutionLevel{level});
    return targetHeight > 0 && targetHeight <= static_cast<float>(rawResolution().height);
}

float ZRSetting::ResolutionScaler() const {
    return resolutionScaler;
}

engine::Resolution ZRSetting::rawResolution() const {
    return QVClient::QVUIManager::Ins()->RawResoulution();
}

}  // namespace ZR
