/*
 * Passes the scripts' plain numbers and texts on to the scene, audio and texture managers, turning
 * them into the types and paths that those take.
 */
#include "lua/facades/resource_interface.h"

#include "assets/runtime_atlas/dynamic_texture_mgr.h"
#include "assets/sound/qv_audio_mgr.h"
#include "battle/flow/battle_type.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "engine/object/format.h"
#include "tables/rows/interface.h"

namespace QVClient::LuaInterface {

namespace {

constexpr auto kSingle = engine::SceneLoadMode::Single;

}  // namespace

std::optional<std::string> ResourceInterface::EnterBattleScene(int32_t battleType) {
    // The number becomes a BattleType without a range check here; one with no battlefield comes
    // back as an empty optional.
    return QVSceneLoadManager::EnterBattleScene(BattleType{battleType});
}

void ResourceInterface::ShowSceneLoading(std::string_view sceneName, int32_t loadingType,
                                         std::string_view waitOpenPanelName) {
    // The loading type is converted without a check here. The mode is fixed to Single, so scripts
    // have no say in it.
    QVSceneLoadManager::ShowSceneLoading(std::string(sceneName), Table::LoadingType{loadingType}, kSingle,
                                         std::string(waitOpenPanelName));
}

void ResourceInterface::ShowSceneLoadingWithWaitEvent(std::string_view sceneName, int32_t loadingType,
                                                      std::string_view waitOpenEvent) {
    QVSceneLoadManager::ShowSceneLoadingWithWaitEvent(std::string(sceneName), Table::LoadingType{loadingType}, kSingle,
                                                      std::string(waitOpenEvent));
}

void ResourceInterface::UnloadScene(std::string_view sceneName) {
    QVSceneLoadManager::UnloadScene(sceneName);
}

int32_t ResourceInterface::PlayProcedureBGM(std::string_view introRelativePath, int32_t loopInt, float fadeTime) {
    // Any loopInt other than 0 loops, negative ones too. "Main/Theme" becomes "Sound/Main/Theme",
    // so a path that already starts with "Sound/" would get it twice.
    return QVAudioMgr::PlayBGM(Format("Sound/{0}", introRelativePath), loopInt != 0, fadeTime);
}

int32_t ResourceInterface::PushUIBGMProc(std::string_view introRelativePath, int32_t loopInt, float fadeTime) {
    // Does the same as PlayProcedureBGM: no stack of tracks is kept here.
    return PlayProcedureBGM(introRelativePath, loopInt, fadeTime);
}

void ResourceInterface::ReleaseBGMRef() {
    QVAudioMgr::ReleaseBGMRef();
}

void ResourceInterface::PlayCommonUISound(std::string_view relativePath) {
    QVAudioMgr::PlayUISound(Format("Sound/UI/{0}", relativePath), false);
}

void ResourceInterface::ReleaseDynamicTexture() {
    DynamicTextureMgr::Ins()->Release();
}

}  // namespace QVClient::LuaInterface
