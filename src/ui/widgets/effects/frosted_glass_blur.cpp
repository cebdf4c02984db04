/*
 * Records a list of blur commands once and replays it after renders, instead of issuing the draws
 * anew each time. Enabling picks the quality tier and records; disabling drops the buffer; a new
 * tier or screen size does both in turn. The tier sets how many sizes are recorded and how many
 * frames lie between two runs. `mCMDBuf` doubles as the sign that the blur is active, and
 * `lastRenderFrame` paces the runs.
 */
#include "ui/widgets/effects/frosted_glass_blur.h"

#include <algorithm>

#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/settings/zr_setting.h"
#include "engine/object/strings.h"
#include "engine/os/screen.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics/raw_image.h"
#include "events/qv_scope.h"

namespace ZR {

using namespace engine;
using QVClient::QVLog;

namespace {

constexpr std::string_view kHighKeyword = "UIBLUR_HIGH";
constexpr std::string_view kMidKeyword = "UIBLUR_MID";

}  // namespace

FrostedGlassBlur::FrostedGlassBlur() {
    const int32_t width = Screen::Width();
    const int32_t height = Screen::Height();
    for (int32_t level = 0; level < CONST_MAX_BLURCNT; ++level) {
        // On a screen of 1920 by 1080 the levels are 1920 by 1080, 960 by 540, 480 by 270 and 240
        // by 135.
        sizes[level] = {static_cast<float>(width >> level), static_cast<float>(height >> level)};
    }
}

void FrostedGlassBlur::OnCreate() {
    mScreenGrabPropID = Shader::PropertyId("_ScreenCopyTexture");
    // Emptied first, so that the ids of a level stay at 2 * level and 2 * level + 1, where
    // `enableCmdBuffer` looks them up.
    mListBlurredPropID.clear();
    for (int32_t level = 0; level < CONST_MAX_BLURCNT; ++level) {
        mListBlurredPropID.push_back(Shader::PropertyId(Format("_Grab_{0}_Temp1", level)));
        mListBlurredPropID.push_back(Shader::PropertyId(Format("_Grab_{0}_Temp2", level)));
    }
}

void FrostedGlassBlur::SetRenderInterval(std::string val) {
    if (const std::optional<int32_t> frames = Strings::ParseInt32(val)) RenderFrameTh = *frames;
}

void FrostedGlassBlur::SetRenderLevel(std::string val) {
    if (const std::optional<int32_t> level = Strings::ParseInt32(val)) SetBlurQuality(*level);
}

void FrostedGlassBlur::DebugCurrentMat() {
    const Ref<Material> mat = PostEffectMat();
    if (!mat) {
        QVLog::Error("Mat is null");
        return;
    }
    const Ref<Shader>& shader = mat->GetShader();
    QVLog::Error("Mat is {0} Shader is {1}", mat->Name(), shader ? shader->Name() : "Null");
}

void FrostedGlassBlur::SetIntesity(std::string val) {
    const std::optional<float> intensity = Strings::ParseFloat(val);
    if (!intensity) return;
    const Ref<SceneObject> canvas = SceneObject::Find("UIRoot/ForegroundCanvas");
    if (!canvas) return;
    const Ref<RawImage> image = canvas->GetComponent<RawImage>();
    if (!image) return;
    // This changes the material of the image that shows the glass, not the blur's own, so nothing
    // has to be recorded again.
    if (const Ref<Material> mat = image->GetMaterial()) mat->SetFloat("_FrostIntensity", *intensity);
}

void FrostedGlassBlur::registerEvents() {
    mEvtScope->Listen<EventSwicthFrostedGlassBlur>(Bind(this, &FrostedGlassBlur::onSwitchFrostedGlassBlur));
}

void FrostedGlassBlur::callOnEnable() {
    const Ref<ZRSetting> setting = ZRRoot::Instance()->setting;
    // The tier comes before the recording, which reads the number of sizes. Without settings, tier
    // 0 falls to the default case.
    SetBlurQualityByTier(setting ? static_cast<int32_t>(setting->qualityModel) : 0);
    enableCmdBuffer();
}

void FrostedGlassBlur::callOnDisable() {
    disableCmdBuffer();
}

void FrostedGlassBlur::callOnDestroy() {
    mListBlurredPropID.clear();
}

// A higher tier blurs more sizes more often: tier 2 makes four sizes every second frame, tier 1
// three every third, and other values two every fourth.
void FrostedGlassBlur::SetBlurQualityByTier(int32_t tier) {
    switch (tier) {
        case 1:
            SetBlurQuality(3);
            RenderFrameTh = 3;
            break;
        case 2:
            SetBlurQuality(4);
            RenderFrameTh = 2;
            break;
        default:
            SetBlurQuality(2);
            RenderFrameTh = 4;
            break;
    }
}

void FrostedGlassBlur::SetBlurQuality(int32_t level) {
    level = std::clamp(level, 2, CONST_MAX_BLURCNT);
    // `mBlurItCnt` starts at 0 and the clamped level is at least 2, so the first call gets past
    // this check and sets the keywords.
    if (level == mBlurItCnt) return;
    mBlurItCnt = level;
    const Ref<PropertyBlock> globals = Graphics::Globals();
    // At level 2 both keywords are off, which leaves the shader its remaining variant.
    globals->SetKeyword(kHighKeyword, level == 4);
    globals->SetKeyword(kMidKeyword, level == 3);
}

void FrostedGlassBlur::enableCmdBuffer() {
    const Ref<Camera> camera = currentCamera();
    if (!camera) return;
    // A buffer that still exists would get the commands appended, which is why the callers that
    // record again call `disableCmdBuffer` first.
    if (!mCMDBuf) mCMDBuf = Make<CommandBuffer>();
    mCMDBuf->SetName("UIBlur");
    // Zero marks the commands as not yet run, so `OnAfterRender` does not wait out the interval.
    lastRenderFrame = 0;
    // Without its ids (after destruction) there is nothing to draw into.
    if (mListBlurredPropID.size() < 2 * CONST_MAX_BLURCNT) return;
    const Ref<Material> mat = PostEffectMat();
    const RenderTextureSpec screen{camera->PixelWidth(), camera->PixelHeight(), false, mTexFormat};
    for (int32_t level = 0; level < mBlurItCnt; ++level) {
        const int32_t first = mListBlurredPropID[2 * level];
        const int32_t second = mListBlurredPropID[2 * level + 1];
        const Vec2 size = sizes[level];
        const RenderTextureSpec small{static_cast<int32_t>(size.x), static_cast<int32_t>(size.y), false, mTexFormat};
        // Each level starts from a new grab of the active target, not from the blurred result of
        // the level before.
        mCMDBuf->GetTemporary(mScreenGrabPropID, screen, TextureFilter::Linear);
        mCMDBuf->Blit(CommandBuffer::kActiveTarget, mScreenGrabPropID);
        mCMDBuf->GetTemporary(first, small, TextureFilter::Linear);
        mCMDBuf->GetTemporary(second, small, TextureFilter::Linear);
        // The first pass blurs sideways and the second upright, each with an offset of two pixels
        // of the small texture: 2 / 960 across and 2 / 540 down for a level of 960 by 540.
        mCMDBuf->SetGlobalVector("gBlurOffset", {2 / size.x, 0, 0, 0});
        mCMDBuf->Blit(mScreenGrabPropID, second, mat);
        mCMDBuf->ReleaseTemporary(mScreenGrabPropID);
        mCMDBuf->SetGlobalVector("gBlurOffset", {0, 2 / size.y, 0, 0});
        mCMDBuf->Blit(second, first, mat);
        // Only the intermediate texture is released here; `first` is kept because the global
        // texture set next refers to it.
        mCMDBuf->ReleaseTemporary(second);
        mCMDBuf->SetGlobalTexture(Format("_gUIBlurTex_{0}", level), first);
    }
}

void FrostedGlassBlur::disableCmdBuffer() {
    if (!mCMDBuf) return;
    mCMDBuf->Clear();
    mCMDBuf = nullptr;
}

void FrostedGlassBlur::OnAfterRender() {
    // With an interval of 3 and a last run in frame 10, frames 11 and 12 return early and frame 13
    // runs.
    const int32_t frame = Clock::FrameNumber();
    // The first time after the commands are recorded, they run whatever the frame number.
    if (lastRenderFrame != 0 && frame - lastRenderFrame < RenderFrameTh) return;
    const Vec2 screen = Screen::Size();
    // The size of the grab is fixed in the recorded commands, so a change of the screen needs a
    // new recording. It is noticed only in frames that pass the interval check.
    if (screen != mScreenRes) {
        disableCmdBuffer();
        enableCmdBuffer();
    }
    mScreenRes = screen;
    if (!mCMDBuf) return;
    mCMDBuf->Execute();
    lastRenderFrame = frame;
}

void FrostedGlassBlur::onSwitchFrostedGlassBlur(EventSwicthFrostedGlassBlur& evt) {
    // Without a buffer the blur is off, and the event is ignored; the next enabling takes its tier
    // from the settings.
    if (!mCMDBuf) return;
    SetBlurQualityByTier(evt.Tier);
    disableCmdBuffer();
    enableCmdBuffer();
}

}  // namespace ZR
