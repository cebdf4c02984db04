#include "story/dialog_manager.h"

#include "assets/paths/use_records.h"
#include "battle/flow/battle_type.h"
#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/sequence/clip_sequence.h"
#include "engine/sequence/director.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "story/dialog_log_manager.h"

namespace ZR {

DialogManager::DialogManager() : dialogLogManager(Make<DialogLogManager>()) {}

void DialogManager::Init() {}

void DialogManager::UnInit() {}

Ref<engine::Director> DialogManager::ShowMainDialog(std::string /*path*/, std::string /*rootPath*/,
                                                    std::string /*blueprintPath*/, bool /*useCamera*/,
                                                    bool /*useLight*/, EndPlay /*endPlay*/,
                                                    Framework::ZRStoryType /*type*/, bool /*needSkip*/) {
    UNBUILT();
    return {};
}

Ref<engine::Director> DialogManager::ShowGirlTouchDialog(std::string /*path*/, std::string /*rootPath*/,
                                                         std::string /*blueprintPath*/, bool /*useCamera*/,
                                                         bool /*useLight*/, EndPlay /*endPlay*/, bool /*needSkip*/) {
    UNBUILT();
    return {};
}

Ref<engine::Director> DialogManager::ShowSubDialog(Ref<SceneObject> /*ownerObj*/, std::string /*path*/,
                                                   std::string /*rootPath*/, std::string /*blueprintPath*/,
                                                   bool /*useCamera*/, bool /*useLight*/, EndPlay /*endPlay*/,
                                                   Framework::ZRStoryType /*type*/) {
    UNBUILT();
    return {};
}

Ref<engine::Director> DialogManager::ShowDialog(std::string /*path*/, Ref<Transform> /*rootTrans*/,
                                                std::string /*blueprintPath*/, StartPlay /*startPlay*/,
                                                bool /*useCamera*/, bool /*useLight*/, EndPlay /*endPlay*/,
                                                bool /*isMainTimeline*/, Framework::ZRStoryType /*type*/,
                                                bool /*needSkip*/) {
    UNBUILT();
    return {};
}

void DialogManager::DestoryDialog(Ref<engine::Director> /*director*/) {
    UNBUILT();
}

void DialogManager::DestroyCurMainDialog() {
    UNBUILT();
}

void DialogManager::DestoryAllDialog() {
    UNBUILT();
}

void DialogManager::ClearAllDialog() {
    UNBUILT();
}

Ref<engine::Director> DialogManager::GetCurMainDialog() {
    UNBUILT();
    return {};
}

void DialogManager::ContinuePreDialog() {
    UNBUILT();
}

bool DialogManager::CheckShowNameSet() {
    UNBUILT();
    return false;
}

bool DialogManager::CanShowTalkFramIn(int32_t /*index*/) {
    UNBUILT();
    return false;
}

bool DialogManager::TryPlayDialogBeforeBattle(QVClient::BattleType /*battleType*/, EndPlay /*callBack*/) {
    UNBUILT();
    return false;
}

void DialogManager::Update() {}

std::string DialogManager::formatPath(std::string /*path*/) {
    UNBUILT();
    return {};
}

void DialogManager::SwitchAVGBackground(bool /*open*/) {
    UNBUILT();
}

void DialogManager::PrepareDialogActorAnimator(Ref<engine::Director> /*pd*/, Ref<engine::Animator> /*animator*/) {
    UNBUILT();
}

bool DialogManager::IsAutoMode() {
    return inAutoMode;
}

void DialogManager::EnterAutoMode() {
    UNBUILT();
}

void DialogManager::ExitAutoMode() {
    UNBUILT();
}

void DialogManager::StopGoNextIenumerator() {
    UNBUILT();
}

void DialogManager::AddEffect(Ref<SceneObject> /*effect*/) {
    UNBUILT();
}

void DialogManager::RemoveEffect(Ref<SceneObject> /*effect*/) {
    UNBUILT();
}

void DialogManager::ClearEffect() {
    UNBUILT();
}

void DialogManager::AddBlushMaterial(Ref<engine::Renderer> /*r*/, Color /*c*/) {
    UNBUILT();
}

void DialogManager::ResetBlushMaterial(Ref<engine::Renderer> /*r*/) {
    UNBUILT();
}

void DialogManager::RegisterBGComponent(Ref<SceneObject> /*go*/) {
    UNBUILT();
}

void DialogManager::RemoveBGComponent(std::string /*name*/) {
    UNBUILT();
}

Ref<SceneObject> DialogManager::GetBGComponent(std::string /*name*/) {
    UNBUILT();
    return {};
}

void DialogManager::RemoveAllBGComponent() {
    UNBUILT();
}

void DialogManager::RegisterRawImageResourceLoad(Ref<engine::RawImage> /*rawImage*/, std::string /*path*/) {
    UNBUILT();
}

void DialogManager::RegisterImageResourceLoad(Ref<engine::Image> /*image*/, std::string /*path*/) {
    UNBUILT();
}

void DialogManager::RegisterResourceLoad(std::string /*path*/) {
    UNBUILT();
}

void DialogManager::ReleaseDialogResource() {
    UNBUILT();
}

void DialogManager::RegisterUnControlTimeline(Ref<engine::Director> /*director*/) {
    UNBUILT();
}

void DialogManager::RemoveUnControlTimeline(Ref<engine::Director> /*director*/) {
    UNBUILT();
}

void DialogManager::StopUnControlTimeline() {
    UNBUILT();
}

}  // namespace ZR
