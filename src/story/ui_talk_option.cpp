#include "story/ui_talk_option.h"

#include "core/log/unbuilt.h"
#include "engine/scene/scene.h"
#include "engine/sequence/director.h"
#include "engine/ui/controls/button.h"
#include "events/qv_scope.h"

namespace ZR {

bool UICGTalkOption::isSkip = false;
Ref<engine::Scene> UICGTalkOption::curLoadingScene;

void UITalkOption::OnInitUI() {
    UNBUILT();
}

void UITalkOption::OnEnableUI() {
    UNBUILT();
}

void UITalkOption::OnDestroy() {
    UNBUILT();
}

void UITalkOption::Open() {
    UNBUILT();
}

void UITalkOption::Close() {
    UNBUILT();
}

void UITalkOption::Sel() {}

void UITalkOption::SkipBtnEnable() {
    UNBUILT();
}

void UITalkOption::SkipBtnDisable() {
    UNBUILT();
}

void UITalkOption::OnReview() {
    UNBUILT();
}

void UITalkOption::OnBrance() {
    UNBUILT();
}

void UITalkOption::OnHide() {
    UNBUILT();
}

void UITalkOption::OnAuto() {
    UNBUILT();
}

void UITalkOption::OnAutoOff() {
    UNBUILT();
}

void UITalkOption::OnSkip() {
    UNBUILT();
}

void UITalkOption::OnMaskArea() {
    UNBUILT();
}

void UITalkOption::EnterAutoMode() {
    UNBUILT();
}

void UITalkOption::ExitAutoMode() {
    UNBUILT();
}

void UITalkOption::SkipAvg() {
    UNBUILT();
}

void UITalkOption::OpenNameSet() {
    UNBUILT();
}

void UITalkOption::OnSkipNameSet() {
    UNBUILT();
}

void UITalkOption::OnShowOptionBtn(DialogEventShowOptionBtn& /*evt*/) {
    UNBUILT();
}

void UITalkOption::OnHideOptionBtn(DialogEventHideOptionBtn& /*evt*/) {
    UNBUILT();
}

void UICGTalkOption::OnCreate() {
    UNBUILT();
}

void UICGTalkOption::OnUpdate() {
    UNBUILT();
}

void UICGTalkOption::OnDestroy() {
    UNBUILT();
}

void UICGTalkOption::OnShowOptionBtn(DialogEventShowOptionBtn& /*evt*/) {
    UNBUILT();
}

void UICGTalkOption::OnHideOptionBtn(DialogEventHideOptionBtn& /*evt*/) {
    UNBUILT();
}

void UICGTalkOption::OnSkip() {
    UNBUILT();
}

void UICGTalkOption::SkipCG() {
    UNBUILT();
}

void UICGTalkOption::OpenNameSet() {
    UNBUILT();
}

void UICGTalkOption::OnSkipNameSet() {
    UNBUILT();
}

void UICGTalkOption::SetCurScene() {
    UNBUILT();
}

void UICGTalkOption::DoSkip() {
    UNBUILT();
}

}  // namespace ZR
