#include "tower/infi_map_show_service.h"

#include "core/log/unbuilt.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/sequence/director.h"
#include "engine/ui/ui_transform.h"
#include "ui/widgets/effects/simple_effects.h"

namespace ZR {

void InfiMapShowService::PushEFXTask(E_EFXTYPE) {
    UNBUILT();
}

void InfiMapShowService::ResetTaskMark(int32_t) {
    UNBUILT();
}

void InfiMapShowService::ResetAllTaskMark() {
    UNBUILT();
}

void InfiMapShowService::RefreshTarget(int32_t, Ref<engine::UiTransform>) {
    UNBUILT();
}

Ref<engine::UiTransform> InfiMapShowService::GetTarget(int32_t) const {
    UNBUILT();
    return nullptr;
}

bool InfiMapShowService::IsSceneLoaded() const {
    return isSceneLoaded;
}

void InfiMapShowService::SetIsSceneLoaded(bool) {
    UNBUILT();
}

bool InfiMapShowService::IfMap3DEnvCreated() const {
    return IsSceneLoaded();
}

void InfiMapShowService::FindInfiCam() {
    UNBUILT();
}

void InfiMapShowService::ResetCamera() {
    UNBUILT();
}

Ref<SceneObject> InfiMapShowService::CharIns() const {
    return m_charIns;
}

void InfiMapShowService::SetCharIns(Ref<SceneObject>) {
    UNBUILT();
}

bool InfiMapShowService::IfMapCharCreated() const {
    return static_cast<bool>(m_charIns);
}

void InfiMapShowService::SetCharInfo(Ref<SceneObject>, Ref<Transform>) {
    UNBUILT();
}

engine::Vec3 InfiMapShowService::calWorldDirection(Ref<Transform>) const {
    UNBUILT();
    return {};
}

engine::Vec3 InfiMapShowService::calWorldPostion(Ref<Transform>) const {
    UNBUILT();
    return {};
}

Ref<SceneObject> InfiMapShowService::LayoutIns() const {
    return m_layoutIns;
}

void InfiMapShowService::SetLayoutIns(Ref<SceneObject>) {
    UNBUILT();
}

bool InfiMapShowService::IfMapLayoutCreated() const {
    return static_cast<bool>(m_layoutIns);
}

void InfiMapShowService::CreateDirector(std::string, engine::Vec3) {
    UNBUILT();
}

void InfiMapShowService::DestroyDirector() {
    UNBUILT();
}

void InfiMapShowService::PlayDirector() {
    UNBUILT();
}

bool InfiMapShowService::IsDirectorPlaying() const {
    UNBUILT();
    return false;
}

bool InfiMapShowService::IfDirectorCreated() const {
    return static_cast<bool>(DirectorIns);
}

void InfiMapShowService::RecordTargetInfo(Ref<Transform>, int32_t) {
    UNBUILT();
}

void InfiMapShowService::DoChangeFXPos(Ref<Transform>, bool) {
    UNBUILT();
}

void InfiMapShowService::DoChangePostion() {
    UNBUILT();
}

void InfiMapShowService::DoFinishAction() {
    UNBUILT();
}

void InfiMapShowService::SetInfiMapActive(bool) {
    UNBUILT();
}

void InfiMapShowService::Clear() {
    m_charIns = nullptr;
    DirectorIns = nullptr;
    m_layoutIns = nullptr;
}

}  // namespace ZR
