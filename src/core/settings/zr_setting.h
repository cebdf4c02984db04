// The player's graphics and sound settings. The root owns the one instance.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/os/screen.h"

namespace Protocol {
class SettingSimple;
}

namespace ZR {

struct QualitySetting {
    enum class QualityLevelType : int32_t { Custom = 0, AllOpen = 1 };
    /// Not in the order of their heights.
    enum class QualityResolution : int32_t { Standard = 1, Low = 2, High = 3, Ultra = 4 };
};

/// A setter stores its value in the preferences and applies it; writing a field does neither.
class ZRSetting : public Object {
public:
    /// Records the raw resolution, from which all later ones are worked out, and records it again, applying the
    /// resolution level anew, whenever the window takes another shape.
    ZRSetting();

    /// Loads every stored value and applies it.
    void InitValues();

    /// Takes over what the server has confirmed. No record changes nothing.
    void Set(Ref<Protocol::SettingSimple> setting);
    void SetKanban(int32_t kanban);

    void SetBloom(bool isOn);
    void SetAntiAliasing(bool isOn);
    void SetFPSHigh(bool isOn);
    void SetBattleCharOutline(bool isOn);
    /// The battle scene's effects and props follow this switch.
    void SetCharShadow(bool isOn);
    void SetIs2DLiveBoardGirl(bool isLive);
    /// Only reads the stored volumes into the fields.
    void SetVolume();
    /// Not stored.
    void SetUIBlur(int32_t levelTier);
    void SetQuality(int32_t level);
    /// Never goes above the raw resolution. A level that does not exist is logged, and drawn as the standard one.
    void SetQualityResolution(QualitySetting::QualityResolution resLevel);

    /// 0 for a level that does not exist.
    static float getTargetHeight(QualitySetting::QualityResolution resLevel);
    bool IsQualityResolutionSupport(int32_t level) const;
    /// The size that is drawn over the raw size.
    float ResolutionScaler() const;
    engine::Resolution rawResolution() const;

    bool enableBloom = false;
    bool enableAntiAliasing = false;
    bool enableBattleOutline = false;
    bool enableBattleCharShadow = false;
    bool enableBattleSceneFx = false;
    bool enableBattleSceneProp = false;
    bool enableFPSHigh = false;
    float bgmVolume = 0;
    float seVolume = 0;
    bool isBGMMute = false;
    bool isSEMute = false;
    /// The character on the home screen.
    int32_t boardGirl = 0;
    bool is2DLiveBoardGirl = false;
    QualitySetting::QualityResolution qualityResolution{};
    QualitySetting::QualityLevelType qualityModel{};
    float resolutionScaler = 1;

private:
    void RecordRawResolution();
    void OnWindowReshaped();
};

}  // namespace ZR
