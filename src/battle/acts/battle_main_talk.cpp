/*
 * Shows the lines of a talk action one by one as bubbles at the unit on the speaker's field, each
 * for the time the HUD manager answers. Without talk data, a board or a unit the routine ends at
 * once, and the base class returns the act to its pool as usual.
 */
#include "battle/acts/battle_main_talk.h"

#include "battle/flow/client_action.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/battle_hud_ui_talk_bubble.h"
#include "battle/model/battle_action_records.h"
#include "battle/model/battle_full_field.h"
#include "battle/scene/entity.h"

namespace QVClient::Battle {

std::string BattleMainTalk::CoTag() const {
    return "BattleMainTalk";
}

RoutineHandle BattleMainTalk::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(DoTalk(std::move(action), std::move(bf)));
}

Routine BattleMainTalk::DoTalk(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    if (!action->talk || !bf) co_return;
    BattlePosPointer speaker = action->talk->field;
    const Ref<Entity> entity = bf->GetEntity(speaker);
    if (!entity) co_return;
    // The ids are copied: the action may go back to its pool while the bubbles are shown.
    const std::vector<int32_t> talkIds = action->talk->talkIDs;
    for (const int32_t talkId : talkIds) {
        Ref<BattleHUDUITalkBubble> bubble;
        // `bubble` is filled in by the call and may stay empty; the wait runs either way.
        const float length = BattleHUDManager::Ins()->StartTalkBubble(talkId, entity, bubble);
        co_yield TimingMgr::BattleWaitTime(length, false);
        if (bubble) BattleHUDManager::Ins()->ReturnTalkBubble(bubble, entity);
    }
}

void BattleMainTalk::OnReturnToPool() {
    BattleCoActBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
