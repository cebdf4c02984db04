// The cut-in player of the battle panel: shows a hero's cut-in for a time and hides the battle controls meanwhile.

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "ui/windows/ui_controller.h"

namespace QVClient::Battle {
class BattlePlayerData;
}

namespace ZR {

class UICutin : public Framework::UIController {
public:
    /// Shows the cut-in for `showTime` seconds.
    void ShowCutin(std::string blueprintPath, float showTime, Ref<QVClient::Battle::BattlePlayerData> player);
    /// Shows it for the current `showTime`.
    void ShowCutin(std::string blueprintPath, Ref<QVClient::Battle::BattlePlayerData> player);

    float showTime = 0;
};

}  // namespace ZR
