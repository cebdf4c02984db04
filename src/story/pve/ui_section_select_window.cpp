#include "story/pve/ui_section_select_window.h"

#include "assets/sound/sound_players.h"
#include "core/log/unbuilt.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/label.h"
#include "events/lua_game_event.h"
#include "events/qv_scope.h"
#include "player/pve/chapter_data.h"
#include "story/pve/ui_chapter_map.h"
#include "story/pve/ui_section_item.h"
#include "story/pve/ui_section_select_player.h"
#include "ui/widgets/touch_area.h"
#include "ui/widgets/virtual_joystick.h"

namespace ZR {

void UISectionSelectWindow::OnInitUI() {
    UNBUILT();
}

void UISectionSelectWindow::OnDisableUI() {
    UNBUILT();
}

void UISectionSelectWindow::OnDestroyUI() {
    UNBUILT();
}

void UISectionSelectWindow::OnUpdateUI() {
    UNBUILT();
}

void UISectionSelectWindow::OnReceive([[maybe_unused]] Ref<Framework::GameEvent> ge) {
    UNBUILT();
}

Ref<QVClient::ChapterData> UISectionSelectWindow::chapterData() const {
    return _chapterData;
}

void UISectionSelectWindow::SetchapterData(Ref<QVClient::ChapterData> value) {
    _chapterData = std::move(value);
}

Ref<UISectionItem> UISectionSelectWindow::CurrentOpenItem() const {
    return currentOpenItem;
}

void UISectionSelectWindow::SetCurrentOpenItem([[maybe_unused]] Ref<UISectionItem> value) {
    UNBUILT();
}

void UISectionSelectWindow::OpenCallBackFromLua([[maybe_unused]] int32_t cid, [[maybe_unused]] int32_t sectionID,
                                                [[maybe_unused]] int32_t stageID) {
    UNBUILT();
}

void UISectionSelectWindow::OnDeck() {
    UNBUILT();
}

void UISectionSelectWindow::OnShowEquip() {
    UNBUILT();
}

void UISectionSelectWindow::OnBack() {
    UNBUILT();
}

void UISectionSelectWindow::OnClickTitleBack() {
    UNBUILT();
}

void UISectionSelectWindow::Sel() {
    UNBUILT();
}

void UISectionSelectWindow::SelSection() {
    UNBUILT();
}

void UISectionSelectWindow::ShowSectionInfo([[maybe_unused]] Ref<QVClient::SectionData> section,
                                            [[maybe_unused]] Ref<UISectionItem> uiitem, [[maybe_unused]] bool needPos) {
    UNBUILT();
}

void UISectionSelectWindow::CloseSectionInfo() {
    UNBUILT();
}

void UISectionSelectWindow::SwitchPlayer([[maybe_unused]] bool isOn) {
    UNBUILT();
}

void UISectionSelectWindow::OnFastSelect([[maybe_unused]] int32_t sectionID) {
    UNBUILT();
}

void UISectionSelectWindow::ShowTips([[maybe_unused]] bool isShow, [[maybe_unused]] std::string tip) {
    UNBUILT();
}

void UISectionSelectWindow::PlaySound() {
    UNBUILT();
}

void UISectionSelectWindow::OnMapClick([[maybe_unused]] Ref<engine::PointerEvent> eventData) {
    UNBUILT();
}

void UISectionSelectWindow::OnJoystickEnd() {
    UNBUILT();
}

void UISectionSelectWindow::OnTouchAreaPointerUp([[maybe_unused]] Ref<engine::PointerEvent> eventData) {
    UNBUILT();
}

void UISectionSelectWindow::ResetGridPos() {
    UNBUILT();
}

void UISectionSelectWindow::InitData([[maybe_unused]] int32_t cid, [[maybe_unused]] int32_t sectionID,
                                     [[maybe_unused]] int32_t stageID) {
    UNBUILT();
}

void UISectionSelectWindow::InitChapterData([[maybe_unused]] int32_t cd) {
    UNBUILT();
}

void UISectionSelectWindow::SetMap([[maybe_unused]] Ref<UIChapterMap> map) {
    UNBUILT();
}

void UISectionSelectWindow::InitMap() {
    UNBUILT();
}

void UISectionSelectWindow::InitSelSection() {
    UNBUILT();
}

void UISectionSelectWindow::SavePlayer() {
    UNBUILT();
}

Routine UISectionSelectWindow::PlaySectionOpen() {
    UNBUILT();
    co_return;
}

void UISectionSelectWindow::OnOpenComplete() {
    UNBUILT();
}

void UISectionSelectWindow::OnSkipSectionOpen() {
    UNBUILT();
}

Routine UISectionSelectWindow::ShowSectionNodeAtFrameEnd() {
    UNBUILT();
    co_return;
}

Routine UISectionSelectWindow::EndDragAtFrameEnd() {
    UNBUILT();
    co_return;
}

void UISectionSelectWindow::OnJoystickMove([[maybe_unused]] Vec3 direction) {
    UNBUILT();
}

void UISectionSelectWindow::OnTouchAreaPointerDown([[maybe_unused]] Ref<engine::PointerEvent> eventData) {
    UNBUILT();
}

void UISectionSelectWindow::OnTouchAreaBeginDrag([[maybe_unused]] Ref<engine::PointerEvent> eventData) {
    UNBUILT();
}

void UISectionSelectWindow::OnTouchAreaDrag([[maybe_unused]] Ref<engine::PointerEvent> eventData) {
    UNBUILT();
}

void UISectionSelectWindow::OnTouchAreaEndDrag([[maybe_unused]] Ref<engine::PointerEvent> eventData) {
    UNBUILT();
}

void UISectionSelectWindow::OnCloseStageInfoFromLua([[maybe_unused]] QVClient::LuaGameEvent& evt) {
    UNBUILT();
}

void UISectionSelectWindow::OnStageEnterBattleFromLua([[maybe_unused]] QVClient::LuaGameEvent& evt) {
    UNBUILT();
}

void UISectionSelectWindow::OnChangeChapterAndSectionFromLua([[maybe_unused]] QVClient::LuaGameEvent& evt) {
    UNBUILT();
}

}  // namespace ZR
