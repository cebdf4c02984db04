#include "battle/acts/main/battle_main_talk.h"

#include "battle/flow/client_action.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/widgets/battle_hud_ui_talk_bubble.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"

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
    // The speaker may leave the board while a line is shown, and its object then serves another entity: it says no
    // more, and its bubble goes back to the pool it came from, which the other entity's place would not tell.
    const uint32_t speakerId = entity->EntityId();
    const Ref<BattleHUDTalkBubblePoolBase> bubbles =
        BattleHUDManager::Ins()->GetTalkBullePool(entity->BattleSide(), entity->BattleIndex());
    // The ids are copied: the action may go back to its pool while the bubbles are shown.
    const std::vector<int32_t> talkIds = action->talk->talkIDs;
    for (const int32_t talkId : talkIds) {
        Ref<BattleHUDUITalkBubble> bubble;
        const float length = BattleHUDManager::Ins()->StartTalkBubble(talkId, entity, bubble);
        co_yield TimingMgr::BattleWaitTime(length, false);
        const bool stillThere = EntityManager::Ins()->GetEntity(speakerId) == entity;
        if (bubble && stillThere) {
            BattleHUDManager::Ins()->ReturnTalkBubble(bubble, entity);
        } else if (bubble && bubbles) {
            bubbles->ReturnControlObj(bubble);
        }
        if (!stillThere) co_return;
    }
}

void BattleMainTalk::OnReturnToPool() {
    BattleCoActBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
