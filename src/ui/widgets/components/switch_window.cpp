/*
 * Hooks the button's click at start, if a button is set, and then shows or closes the window
 * called `windowName` on each click, depending on `type`.
 */
#include "ui/widgets/components/switch_window.h"

#include "engine/ui/controls/button.h"
#include "ui/windows/ui_controller_manager.h"

using ZR::Framework::UIControllerManager;

void SwitchWindow::OnStart() {
    if (btn) btn->onClick += engine::Bind(this, &SwitchWindow::OnClick);
}

void SwitchWindow::OnClick() {
    switch (type) {
        case SwitchWindowType::Open: UIControllerManager::Instance()->ShowUI(windowName); break;
        case SwitchWindowType::Close: UIControllerManager::Instance()->CloseUI(windowName); break;
    }
}
