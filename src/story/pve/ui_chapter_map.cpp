#include "story/pve/ui_chapter_map.h"

#include "core/log/unbuilt.h"
#include "engine/tween/tween.h"
#include "player/pve/chapter_data.h"
#include "story/pve/ui_section_item.h"
#include "story/pve/ui_section_select_window.h"

namespace ZR {

void UIChapterMap::OnInitUI() {
    UNBUILT();
}

void UIChapterMap::OnDestroy() {
    UNBUILT();
    UIController::OnDestroy();
}

Ref<QVClient::ChapterData> UIChapterMap::Data() const {
    return data;
}

void UIChapterMap::SetData([[maybe_unused]] Ref<QVClient::ChapterData> value) {
    UNBUILT();
}

Ref<UISectionItem> UIChapterMap::GetItemByID([[maybe_unused]] int32_t id) {
    UNBUILT();
    return {};
}

UIChapterMap::BorderData UIChapterMap::GetBorderByID([[maybe_unused]] int32_t id) {
    UNBUILT();
    return {};
}

void UIChapterMap::OnFocus([[maybe_unused]] Ref<Transform> target, [[maybe_unused]] bool setSelect,
                           [[maybe_unused]] Delegate<void()> callBack) {
    UNBUILT();
}

void UIChapterMap::OnStopFocus() {
    UNBUILT();
}

void UIChapterMap::OnCameraReturn([[maybe_unused]] Delegate<void()> callBack) {
    UNBUILT();
}

void UIChapterMap::ShowTipArrow([[maybe_unused]] Ref<UISectionItem> item, [[maybe_unused]] bool isUp) {
    UNBUILT();
}

void UIChapterMap::HideTipArrow() {
    UNBUILT();
}

void UIChapterMap::SetTipArrowRotation([[maybe_unused]] Vec3 mapRotation, [[maybe_unused]] Ref<UISectionItem> item) {
    UNBUILT();
}

void UIChapterMap::OnUpdateData() {
    UNBUILT();
}

void UIChapterMap::InitSectionData() {
    UNBUILT();
}

void UIChapterMap::RefreshData() {
    UNBUILT();
}

void UIChapterMap::ClearTween() {
    UNBUILT();
}

void UIChapterMap::StopAllCos() {
    UNBUILT();
}

void UIChapterMap::OnSelectFocusComplete() {
    UNBUILT();
}

void UIChapterMap::OnFocusComplete() {
    UNBUILT();
}

Routine UIChapterMap::OnPlayBackforwards() {
    UNBUILT();
    co_return;
}

Routine UIChapterMap::ReturnBack([[maybe_unused]] float time, [[maybe_unused]] Delegate<void()> callBack) {
    UNBUILT();
    co_return;
}

void UIChapterMap::SetArrowPos([[maybe_unused]] Vec3 pos) {
    UNBUILT();
}

}  // namespace ZR
