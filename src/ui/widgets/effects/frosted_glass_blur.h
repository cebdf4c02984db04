// The frosted glass behind the foreground UI. On the UI root's blur camera it grabs the screen after each render, every
// few frames, and blurs copies of it at up to four sizes into the global textures "_gUIBlurTex_0" to "_gUIBlurTex_3",
// which the foreground's material samples. The number of sizes and the interval follow the UI blur quality tier.

#pragma once

#include <array>

#include "engine/render/command_buffer.h"
#include "ui/widgets/effects/post_effects_base.h"
#include "ui/widgets/setting_events.h"

namespace ZR {

class FrostedGlassBlur : public PostEffectsBase, public engine::CameraListener {
public:
    FrostedGlassBlur();

    /// True while the blur commands are recorded.
    bool Initialized() const { return static_cast<bool>(mCMDBuf); }

    // For typed commands: text that is not a number changes nothing.
    /// The least number of frames between two blurs.
    void SetRenderInterval(std::string val);
    /// The number of blur sizes, from 2 to 4; the commands keep the old number until they are next recorded.
    void SetRenderLevel(std::string val);
    /// Logs the material and its shader.
    void DebugCurrentMat();
    /// The "_FrostIntensity" of the foreground canvas's raw image.
    void SetIntesity(std::string val);

    void OnCreate() override;
    void OnAfterRender() override;

protected:
    std::string shaderPath() const override { return "Hidden/FrostedGlassGaussian"; }
    std::string ScopePath() const override { return "globe.gameSetting.FrostedGlassBlur"; }
    void registerEvents() override;
    void callOnEnable() override;
    void callOnDisable() override;
    void callOnDestroy() override;

    void enableCmdBuffer();
    void disableCmdBuffer();

private:
    static constexpr int32_t CONST_MAX_BLURCNT = 4;

    void SetBlurQuality(int32_t level);
    void SetBlurQualityByTier(int32_t tier);
    void onSwitchFrostedGlassBlur(EventSwicthFrostedGlassBlur& evt);

    engine::Ref<engine::CommandBuffer> mCMDBuf;
    engine::PixelFormat mTexFormat = engine::PixelFormat::Rgba;
    /// Of the screen when the component was made, halved for each level.
    std::array<engine::Vec2, CONST_MAX_BLURCNT> sizes;
    int32_t mBlurItCnt = 0;
    int32_t mScreenGrabPropID = 0;
    /// The first and the second texture of each level in turn.
    std::vector<int32_t> mListBlurredPropID;
    int32_t lastRenderFrame = 0;
    int32_t RenderFrameTh = 3;
};

}  // namespace ZR
