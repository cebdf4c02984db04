#include "battle/acts/battle_main_talk.h"

#include "battle/flow/client_action.h"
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
    for (size_t i = 0; i < talkIds.size(); ++i) {
        // TODO(wire): BattleHUDManager::StartTalkBubble, length = StartTalkBubble(talkIds[i], entity, bubble)
        const float length = 0;
        co_yield TimingMgr::BattleWaitTime(length, false);
        // TODO(wire): BattleHUDManager::ReturnTalkBubble, ReturnTalkBubble(bubble, entity) when one was given out
    }
}

void BattleMainTalk::OnReturnToPool() {
    BattleCoActBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
