#include "story/pve/ui_section_select_player.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_transform.h"
#include "player/pve/chapter_data.h"
#include "story/pve/follow_player.h"
#include "story/pve/pve_map_info.h"
#include "story/pve/pve_map_role_controller.h"
#include "story/pve/ui_chapter_map.h"
#include "story/pve/ui_section_item.h"
#include "story/pve/ui_section_select_window.h"

namespace ZR {

void UISectionSelectPlayer::OnInitUI() {
    UNBUILT();
}

void UISectionSelectPlayer::OnEnableUI() {
    UNBUILT();
}

void UISectionSelectPlayer::OnDisableUI() {
    UNBUILT();
}

void UISectionSelectPlayer::OnUpdateUI() {
    UNBUILT();
}

void UISectionSelectPlayer::OnReceive([[maybe_unused]] Ref<Framework::GameEvent> ge) {
    UNBUILT();
}

void UISectionSelectPlayer::OnDestroy() {
    UNBUILT();
    UISubController::OnDestroy();
}

void UISectionSelectPlayer::Init([[maybe_unused]] Ref<SceneObject> chapterObj) {
    UNBUILT();
}

void UISectionSelectPlayer::SetMapInfo() {
    UNBUILT();
}

void UISectionSelectPlayer::Move([[maybe_unused]] Vec3 direction) {
    UNBUILT();
}

void UISectionSelectPlayer::SetStartStage([[maybe_unused]] Ref<UISectionItem> section) {
    UNBUILT();
}

void UISectionSelectPlayer::SetMapRotationByItem([[maybe_unused]] Ref<UISectionItem> item) {
    UNBUILT();
}

void UISectionSelectPlayer::SetPosition([[maybe_unused]] Ref<UISectionItem> item, [[maybe_unused]] bool needFocus) {
    UNBUILT();
}

void UISectionSelectPlayer::InitPlayerPosition([[maybe_unused]] int32_t chapterId) {
    UNBUILT();
}

void UISectionSelectPlayer::SaveLocalMapInfo([[maybe_unused]] int32_t chapterId) {
    UNBUILT();
}

std::string UISectionSelectPlayer::GetSaveKey([[maybe_unused]] std::string key, [[maybe_unused]] int32_t chapterid) {
    UNBUILT();
    return {};
}

void UISectionSelectPlayer::OnMapClick() {
    UNBUILT();
}

void UISectionSelectPlayer::ShowSectionNode([[maybe_unused]] Quat localRotation) {
    UNBUILT();
}

Vec3 UISectionSelectPlayer::FormationRotation([[maybe_unused]] Vec3 vector) {
    UNBUILT();
    return {};
}

void UISectionSelectPlayer::ResetCameraMove() {
    UNBUILT();
}

void UISectionSelectPlayer::OnFastJump([[maybe_unused]] Ref<UISectionItem> item) {
    UNBUILT();
}

void UISectionSelectPlayer::ShowMapEventPrize() {
    UNBUILT();
}

void UISectionSelectPlayer::InitPlayerTeam() {
    UNBUILT();
}

void UISectionSelectPlayer::DestroyPlayerTeam() {
    UNBUILT();
}

void UISectionSelectPlayer::PlayIdle() {
    UNBUILT();
}

void UISectionSelectPlayer::PlayMove() {
    UNBUILT();
}

Vec3 UISectionSelectPlayer::GetMoveSpeed([[maybe_unused]] Vec3 joystick) {
    UNBUILT();
    return {};
}

OverBorderType UISectionSelectPlayer::CheckMoveOverBorder([[maybe_unused]] Vec3 pos) {
    UNBUILT();
    return {};
}

void UISectionSelectPlayer::TurnMap([[maybe_unused]] float step) {
    UNBUILT();
}

void UISectionSelectPlayer::FixPos() {
    UNBUILT();
}

void UISectionSelectPlayer::FaceDirection() {
    UNBUILT();
}

Ref<UISectionItem> UISectionSelectPlayer::CheckTarget() {
    UNBUILT();
    return {};
}

void UISectionSelectPlayer::UpdateTopBottom() {
    UNBUILT();
}

void UISectionSelectPlayer::OnJumpToSection([[maybe_unused]] Ref<UISectionItem> item) {
    UNBUILT();
}

Routine UISectionSelectPlayer::JumpToSection([[maybe_unused]] Ref<UISectionItem> item) {
    UNBUILT();
    co_return;
}

Routine UISectionSelectPlayer::ShowSectionNodeAtFrameEnd([[maybe_unused]] Quat localRotation) {
    UNBUILT();
    co_return;
}

void UISectionSelectPlayer::ShowMapEventTalk([[maybe_unused]] Ref<QVClient::StageData> stage) {
    UNBUILT();
}

void UISectionSelectPlayer::OnMapEventTalkEnd() {
    UNBUILT();
}

}  // namespace ZR
