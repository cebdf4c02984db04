/*
 * Keeps one window and two answers, which each showing replaces. `Show` has `Init` build the
 * window if need be, stores the answers, then fills in the texts and makes the window visible. A
 * button press hides the window and runs the stored answer.
 */
#include "boot/update/updater/ui_confirm_box_before_updated.h"

#include "boot/update/updater/before_update_window.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace ZR {

namespace {
constexpr std::string_view kTemplate = "BeforeUpdate/ComfirmWindow";
}  // namespace

void UIConfirmBoxBeforeUpdated::Show(std::string title, std::string content, OnYes yes, OnCancel cancel, bool) {
    Init();
    // Stored even when no window could be built; only the display below depends on it.
    onYes = std::move(yes);
    onCancel = std::move(cancel);
    if (!window) return;
    if (titleText) titleText->SetText(std::move(title));
    if (contentText) contentText->SetText(std::move(content));
    window->SetActive(true);
}

void UIConfirmBoxBeforeUpdated::Show(std::string title, std::string content, bool isUICommon) {
    Show(std::move(title), std::move(content), nullptr, nullptr, isUICommon);
}

void UIConfirmBoxBeforeUpdated::Hide() {
    if (window) window->SetActive(false);
}

void UIConfirmBoxBeforeUpdated::Init() {
    // Comes before the early return, so the canvas is looked up at each showing; `Build` needs it
    // as the parent.
    BeforeUpdateWindow::FindCanvas(canvas);
    if (window) return;
    window = BeforeUpdateWindow::Build(kTemplate, canvas);
    // `window` stays empty after a failed build, so the next `Show` tries again.
    if (!window) return;
    titleText = BeforeUpdateWindow::Part<engine::Label>(window, "Pivot/Title");
    contentText = BeforeUpdateWindow::Part<engine::Label>(window, "Pivot/Text");
    yesBtn = BeforeUpdateWindow::Part<engine::Button>(window, "Pivot/YesBtn");
    cancelBtn = BeforeUpdateWindow::Part<engine::Button>(window, "Pivot/NoBtn");
    if (titleText) titleText->SetRichText(true);
    if (contentText) contentText->SetRichText(true);
    // Reached only in the call that builds the window, so each handler is added once and a click
    // gives one answer.
    if (yesBtn) yesBtn->onClick += Bind(this, &UIConfirmBoxBeforeUpdated::OnYesBtn);
    if (cancelBtn) cancelBtn->onClick += Bind(this, &UIConfirmBoxBeforeUpdated::OnCancelBtn);
}

void UIConfirmBoxBeforeUpdated::OnYesBtn() {
    // Hidden first, so that an answer may show the box again.
    Hide();
    // A copy, because the answer may call `Show`, which replaces `onYes` while it is still
    // running.
    const OnYes answer = onYes;
    answer();
}

void UIConfirmBoxBeforeUpdated::OnCancelBtn() {
    Hide();
    const OnCancel answer = onCancel;
    answer();
}

}  // namespace ZR
