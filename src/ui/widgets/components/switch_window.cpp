#include "ui/widgets/components/switch_window.h"

#include "engine/ui/controls/button.h"

void SwitchWindow::OnStart() {
    if (btn) btn->onClick += engine::Bind(this, &SwitchWindow::OnClick);
}

void SwitchWindow::OnClick() {
    switch (type) {
        case SwitchWindowType::Open:
            // TODO(wire): UIControllerManager::ShowUI, show the window named windowName
            break;
        case SwitchWindowType::Close:
            // TODO(wire): UIControllerManager::CloseUI, close the window named windowName
            break;
    }
}
