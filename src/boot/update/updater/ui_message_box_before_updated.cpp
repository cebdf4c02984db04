/*
 * Shows a notice whose button runs a stored callback, building the window when first needed. The
 * window stays up while the callback runs and is hidden afterwards, so a counter raised by each
 * `Show` tells whether the callback has put up a new notice meanwhile.
 */
#include "boot/update/updater/ui_message_box_before_updated.h"

#include "boot/update/updater/before_update_window.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace ZR {

namespace {
constexpr std::string_view kTemplate = "BeforeUpdate/MessageWindow";
}  // namespace

void UIMessageBoxBeforeUpdated::Show(std::string title, std::string content, OnYes yes) {
    Init();
    onYes = std::move(yes);
    // Counted before the window check, so a showing counts even if nothing could be built.
    ++showings;
    if (!window) return;
    if (titleText) titleText->SetText(std::move(title));
    if (contentText) contentText->SetText(std::move(content));
    window->SetActive(true);
}

void UIMessageBoxBeforeUpdated::Show(std::string title, std::string content) {
    Show(std::move(title), std::move(content), nullptr);
}

void UIMessageBoxBeforeUpdated::Hide() {
    if (window) window->SetActive(false);
}

void UIMessageBoxBeforeUpdated::Init() {
    BeforeUpdateWindow::FindCanvas(canvas);
    if (window) return;
    window = BeforeUpdateWindow::Build(kTemplate, canvas);
    if (!window) return;
    titleText = BeforeUpdateWindow::Part<engine::Label>(window, "Pivot/Title");
    contentText = BeforeUpdateWindow::Part<engine::Label>(window, "Pivot/Text");
    yesBtn = BeforeUpdateWindow::Part<engine::Button>(window, "Pivot/YesBtn");
    // Added only when the window is built, so repeated showings do not make one click run the
    // callback twice.
    if (yesBtn) yesBtn->onClick += Bind(this, &UIMessageBoxBeforeUpdated::OnYesBtn);
}

void UIMessageBoxBeforeUpdated::OnYesBtn() {
    // If `showings` is 3 here and the callback shows another notice, it becomes 4 and the window
    // stays; if it is still 3, the window is hidden.
    const int64_t shown = showings;
    // Copied because a `Show` inside the callback overwrites `onYes`.
    const OnYes answer = onYes;
    answer();
    // A callback that showed a new notice keeps it on screen.
    if (showings == shown) Hide();
}

}  // namespace ZR
