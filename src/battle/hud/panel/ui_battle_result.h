// The host component of the result panel: what its continue action does for each kind of battle (an end story, the
// tower's finish, the way back to the main screen).

#pragma once

#include "battle/flow/battle_type.h"
#include "core/runtime/prelude.h"
#include "ui/windows/ui_controller.h"

namespace ZR {

class UIBattleResult : public Framework::UIController {
public:
    /// Called by the panel script.
    void OnContinue(QVClient::BattleType battleType);
    /// The end of the continue action; also called back when the end-of-battle story ends.
    void OnBattleEndTalkEnd();

    /// The kind of battle being closed, from `OnContinue` to the end of `OnBattleEndTalkEnd`.
    QVClient::BattleType battleType = QVClient::BattleType::None;
};

}  // namespace ZR
