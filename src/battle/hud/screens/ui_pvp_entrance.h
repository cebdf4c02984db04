// The host window of the PVP entrance. It tells the scripts' tutorial when its opening animation is over.

#pragma once

#include "core/runtime/prelude.h"
#include "ui/windows/ui_controller.h"

namespace ZR {

class UILadder;

class UIPVPEntrance : public Framework::UIController {
public:
    /// Called by the opening animation's end.
    void OnOpenAnimaOver();

    void OnInitUI() override;
    /// Leaves the base behaviour out.
    void OnEnableUI() override;
    void OnDisableUI() override;

    Ref<UILadder> ui_ladder;
    /// Read and written by the scripts.
    bool isChoseEnter = false;
};

}  // namespace ZR
