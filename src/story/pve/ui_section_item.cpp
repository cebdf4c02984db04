#include "story/pve/ui_section_item.h"

#include "core/log/unbuilt.h"
#include "player/pve/chapter_data.h"
#include "story/pve/ui_section_select_window.h"

namespace ZR {

void UISectionItem::OnInitUI() {
    UNBUILT();
}

void UISectionItem::OnDestroyUI() {
    UNBUILT();
}

int32_t UISectionItem::Id() const {
    return id;
}

void UISectionItem::SetId(int32_t value) {
    id = value;
}

Ref<QVClient::SectionData> UISectionItem::Section() const {
    return section;
}

void UISectionItem::SetSection([[maybe_unused]] Ref<QVClient::SectionData> value) {
    UNBUILT();
}

void UISectionItem::OnOpen() {
    UNBUILT();
}

Routine UISectionItem::PlaySectionOpen() {
    UNBUILT();
    co_return;
}

void UISectionItem::StopSectionOpen() {
    UNBUILT();
}

void UISectionItem::RefreshOpenState() {
    UNBUILT();
}

void UISectionItem::Refresh() {
    UNBUILT();
}

void UISectionItem::Appear() {
    UNBUILT();
}

void UISectionItem::DisAppear() {
    UNBUILT();
}

void UISectionItem::PlayShowAnimation([[maybe_unused]] std::string name) {
    UNBUILT();
}

void UISectionItem::SwitchInSectionObj([[maybe_unused]] bool show) {
    UNBUILT();
}

void UISectionItem::OnInComplete() {
    UNBUILT();
}

void UISectionItem::InitState() {
    UNBUILT();
}

void UISectionItem::AddCollider() {
    UNBUILT();
}

void UISectionItem::CheckItemState() {
    UNBUILT();
}

void UISectionItem::SetState() {
    UNBUILT();
}

void UISectionItem::SetNewEffect([[maybe_unused]] bool isShow) {
    UNBUILT();
}

void UISectionItem::PlayAni() {
    UNBUILT();
}

void UISectionItem::OnShowBg() {
    UNBUILT();
}

void UISectionItem::OnUnlockComplete() {
    UNBUILT();
}

void UISectionItem::StopAllCos() {
    UNBUILT();
}

}  // namespace ZR
