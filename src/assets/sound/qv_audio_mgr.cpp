/*
 * Builds the game's sound object and passes static calls on to two pooled groups. Init makes the
 * object from its template, reaches the mixer through the object's own source, hands the BGM and
 * SFX children to the groups and then applies the stored volumes. Afterwards music calls go to the
 * first group, while effects, voices and interface sounds go to the second under a fixed channel
 * name. Stopping a channel therefore ends whatever shares it.
 */
#include "assets/sound/qv_audio_mgr.h"

#include "assets/qv_asset_mgr.h"
#include "assets/sound/audio_logic_group.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/settings/zr_user_info.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"

namespace QVClient {
namespace {

constexpr std::string_view kTemplate = "Sound/SoundAudioMixer/GlobalSoundSource";
constexpr float kStopSeconds = 1.5f;
constexpr float kTakeDownSeconds = 0.5f;

}  // namespace

void QVAudioMgr::Init() {
    globalAudioSrc = QVAssetMgr::CreateSceneNode(kTemplate, nullptr, std::nullopt, std::nullopt, false);
    Ref<engine::AudioMixer> masterAudioMixer;
    Ref<SceneObject> music, channels;
    if (globalAudioSrc) {
        globalAudioSrc->MakePersistent();
        const auto source = globalAudioSrc->GetComponent<engine::AudioSource>();
        if (source && source->group) masterAudioMixer = source->group->Mixer();
        music = globalAudioSrc->FindChild("BGM");
        channels = globalAudioSrc->FindChild("SFX");
    }
    // Only logged, because InitGroup accepts null for both arguments: a group without sources
    // still takes volume calls.
    if (!masterAudioMixer || !music || !channels) {
        QVLog::Error("\"{0}\" needs a source that plays into a mixer, and the children BGM and SFX", kTemplate);
    }

    mBGMLogicGroup = MemObjPool<BGMAudioLogicGroup>::GetObj();
    mBGMLogicGroup->InitGroup(music, masterAudioMixer);
    mSFXLogicGroup = MemObjPool<SFXAudioLogicGroup>::GetObj();
    mSFXLogicGroup->InitGroup(channels, masterAudioMixer);
    // Has to follow both InitGroup calls, since the setters reach the sources through the groups.
    SetBGMVolume(ZR::ZRUserInfo::LoadBGMVolume());
    SetSFXVolume(ZR::ZRUserInfo::LoadSEVolume());
}

void QVAudioMgr::UnInit() {
    if (globalAudioSrc) QVAssetMgr::DestroySceneNode(globalAudioSrc->InstanceId());
    globalAudioSrc = nullptr;
}

bool QVAudioMgr::IsInited() {
    // Also false when the template could not be made, although Init has then created the groups.
    return globalAudioSrc != nullptr;
}

void QVAudioMgr::SetBGMVolume(float volume) {
    Ins()->mBGMLogicGroup->SetVolume(volume);
}

void QVAudioMgr::SetSFXVolume(float volume) {
    Ins()->mSFXLogicGroup->SetVolume(volume);
}

float QVAudioMgr::GetBGMVolume() {
    return Ins()->mBGMLogicGroup->Volume();
}

float QVAudioMgr::GetSFXVolume() {
    return Ins()->mSFXLogicGroup->Volume();
}

int32_t QVAudioMgr::PlayBGM(std::string clipPath, bool loop, float fadeOutTime) {
    return Ins()->mBGMLogicGroup->PlayBGM(std::move(clipPath), loop, fadeOutTime);
}

void QVAudioMgr::PauseBGM() {
    Ins()->mBGMLogicGroup->PauseBGM();
}

void QVAudioMgr::ResumeBGM() {
    Ins()->mBGMLogicGroup->ResumeBGM();
}

void QVAudioMgr::StopAllBGM(float fadeOut) {
    Ins()->mBGMLogicGroup->Stop(fadeOut);
}

void QVAudioMgr::StopAllBGMWithFade(bool immediately) {
    StopAllBGM(immediately ? 0 : kStopSeconds);
}

void QVAudioMgr::TakeDownBGMVolume(float targetPercent) {
    // Fades queue up instead of cutting each other off. A revert called 0.2 seconds into a
    // take-down waits the other 0.3, then rises for 0.5, and is done about 0.8 seconds after the
    // call that began it.
    Ins()->mBGMLogicGroup->ModifyVolume(targetPercent, kTakeDownSeconds);
}

void QVAudioMgr::RevertBGMTakeDown() {
    TakeDownBGMVolume(1);
}

void QVAudioMgr::ReleaseBGMRef() {
    Ins()->mBGMLogicGroup->ReleaseBGMRef();
}

// The answer of the chosen form is passed through: the length, 0 for a failure, or -1 for a
// refused repeat.
float QVAudioMgr::PlayOn(std::string_view channel, std::string clipPath, bool singleton) {
    const Ref<SFXAudioLogicGroup> group = Ins()->mSFXLogicGroup;
    return singleton ? group->PlayOneShotSingleton(clipPath, channel) : group->PlayOneShot(clipPath, channel);
}

float QVAudioMgr::PlayCommonSFX(std::string clickSoundPath, bool bSingleton) {
    return PlayOn("FX", std::move(clickSoundPath), bSingleton);
}

void QVAudioMgr::PlayVoice(std::string vociePath, bool bSingleton) {
    PlayOn("CV", std::move(vociePath), bSingleton);
}

void QVAudioMgr::PlayUISound(std::string clipPath, bool bSingleton) {
    PlayOn("UISound", std::move(clipPath), bSingleton);
}

void QVAudioMgr::PlayAudioClip(Ref<engine::AudioClip> clip, bool bSingleton) {
    const Ref<SFXAudioLogicGroup> group = Ins()->mSFXLogicGroup;
    // Shares "FX" with PlayCommonSFX, so StopAllCommonSFX silences these clips too. The singleton
    // checks stay apart: clips go by name here, and by path there.
    bSingleton ? group->PlayAudioClipSingleton(clip, "FX") : group->PlayAudioClip(clip, "FX");
}

void QVAudioMgr::PlayVoiceAudioClip(Ref<engine::AudioClip> clip) {
    Ins()->mSFXLogicGroup->PlayAudioClip(clip, "HeroVoice");
}

void QVAudioMgr::PlayAudioClipPreview(Ref<engine::AudioClip> clip) {
    // Sounds on "FX" as well, and ends with StopAllCommonSFX.
    Ins()->mSFXLogicGroup->PlayAudioClipPreview(clip);
}

// Before the audio system starts, or after it stops, nothing plays, so there is nothing to stop.
void QVAudioMgr::StopAllCommonSFX() {
    if (const Ref<SFXAudioLogicGroup> group = Ins()->mSFXLogicGroup) group->StopAudioSource("FX");
}

void QVAudioMgr::StopAllVoice() {
    if (const Ref<SFXAudioLogicGroup> group = Ins()->mSFXLogicGroup) group->StopAudioSource("CV");
}

void QVAudioMgr::StopAllHeroVoice() {
    if (const Ref<SFXAudioLogicGroup> group = Ins()->mSFXLogicGroup) group->StopAudioSource("HeroVoice");
}

}  // namespace QVClient
