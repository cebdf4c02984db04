/*
 * Rolls back recorded deployment moves from the end of the record's list and builds the automatic
 * fight on top of that rollback. The list is shared with the rest of the battle and may change
 * during any wait, so the undo loop checks it again after each one. Each kind of move has its own
 * way back: a hero skill is removed and its card made anew, a put card returns to its old place in
 * the hand, and a push is reverted by an event. The automatic fight waits for the full rollback
 * before it confirms the round and sends its start.
 */
#include "battle/acts/sub/battle_sub_auto_fight.h"

#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_op_sm_base.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/panel/ui_battle.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "engine/scene/transform.h"
#include "lua/qv_lua_manager.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

using DeployType = Protocol::DeployActionSimple::ActionType;

/// The pause between the end of an undo and the guide's notice, in battle time at the battle's speed.
constexpr float kGuideNoticeDelay = 0.5f;

}  // namespace

std::string BattleSubReturnPlayerAction::CoTag() const {
    return "BattleSubReturnPlayerAction";
}

Routine BattleSubReturnPlayerAction::DoExcecute(Boxed<ISubCoParam> param) {
    const Param own = param.As<Param>();
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(own.Side);
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    if (!player || !record) co_return;
    const Ref<List<Ref<BattleDeploymentAction>>> actions = record->GetPlayerActions();
    const size_t count = actions ? actions->size() : 0;
    size_t toUndo = 1;
    // The look at the second newest entry finds a push recorded just before the newest move. With
    // PUT, PUSH, PUT the count is 3 and index 1 holds the push, so toUndo becomes 2: the last PUT
    // goes first, then the push, and the first PUT stays.
    if (own.IsReturnAll) {
        toUndo = count;
    } else if (count >= 2 && actions->at(count - 2) && actions->at(count - 2)->actionType == DeployType::PUSH) {
        // A push is undone together with the move it followed.
        toUndo = 2;
    }
    // A single undo on an empty list ends here, without the finish event or the guide's notice. A
    // return of all has toUndo 0 in that case, passes this test, skips the loop and still
    // announces the end.
    if (count < toUndo) co_return;
    // The order of the two tests matters: a null list gives toUndo 0, so the loop ends before the
    // pointer is used. The second test stops the loop if the list was emptied during a wait.
    for (size_t i = 0; i < toUndo && !actions->empty(); ++i) {
        const Ref<BattleDeploymentAction> newest = actions->back();
        // A null entry is dropped, but it still uses up one of the toUndo turns.
        if (!newest) {
            actions->pop_back();
            continue;
        }
        // The move is pooled: taken off the list elsewhere while its undo waits, its object may be another move's.
        const Lease<BattleDeploymentAction> undoing = newest;
        switch (newest->actionType) {
            case DeployType::SKILL:
                co_yield TimingMgr::BattleWaitUntilDone(ReturnHeroSkill(newest, player, own.Side, own.NeedReturSp));
                break;
            case DeployType::PUT:
                co_yield TimingMgr::BattleWaitUntilDone(ReturnPutCard(newest, player, own.Side, own.NeedReturSp));
                break;
            case DeployType::PUSH:
                BattleAPI::FireEventPushCard(own.Side, newest->GenericIndex, newest->GenericFieldPtr.Index(),
                                             EventCampPushSlot::E_PUSHTYPE::REVERT);
                co_yield TimingMgr::WaitEndOfFrame();
                break;
            default: break;
        }
        // A lapsed lease means that the move was disposed of elsewhere; to pop it or return it to
        // the pool here would hit another move.
        if (!undoing) continue;
        // Another move may have been recorded during the wait, so the last entry is popped only if
        // it is still the one undone. The return to the pool comes last, once the list no longer
        // ends with this object.
        if (!actions->empty() && actions->back() == newest) actions->pop_back();
        newest->ReturnToPool();
    }
    BattleAPI::FireEventReturnActionFinish();
    co_yield TimingMgr::BattleWaitTime(kGuideNoticeDelay, false);
    QVLuaManager::GuideReturnBtnOpretaOK();
}

Routine BattleSubReturnPlayerAction::ReturnHeroSkill(Ref<BattleDeploymentAction> action, Ref<BattlePlayerData> player,
                                                     int32_t side, bool refund) {
    const Ref<Table::HeroeUniqueSkillsDefine> skill = player->GetUniqueHeroSkill();
    // The card is made afresh from the skill's card id; it supplies the cost to refund and is the
    // card shown again. Without it the unit is still taken off the board.
    const Ref<ZRCard> card = skill ? ZRCard::CreateCardByTypeId(skill->CardID()) : nullptr;
    if (!card) QVLog::Error("return of hero skill {0}: no card", player->HeroSkillID());
    if (refund && card) player->AddSp(card->Cost);
    BattleUtils::RemoveFromBattleField(BattlePosPointer(side, action->GenericIndex));
    if (!refund || !card) co_return;
    // The tag contains the side, "create_card1" for side 1, so that the creations of two sides are
    // not taken for the same fiber.
    const RoutineHandle creating = TimingMgr::RunBattleFiberSingleton(
        BattleUtils::CreateHeroSkillCard(side, card, true, true), Format("create_card{0}", side), TagRule::Abort);
    co_yield TimingMgr::WaitUntilDone(creating);
}

Routine BattleSubReturnPlayerAction::ReturnPutCard(Ref<BattleDeploymentAction> action, Ref<BattlePlayerData> player,
                                                   int32_t side, bool refund) {
    if (BattleDataManager::IsHeroOrHeroSkillIndex(action->GenericIndex)) co_return;
    const Ref<ZRCard> card = action->zrCardData;
    if (refund && card) player->AddSp(card->Cost);
    BattleUtils::RemoveFromBattleField(BattlePosPointer(side, action->GenericIndex));
    // A move without a card has had its position cleared by now, but there is nothing to put back
    // into the hand.
    if (!card) co_return;
    const Ref<ZR::UIBattle> panel = ZR::UIBattle::GetCurrentOpenPanelController();
    const Ref<ZR::HandCard> handCard =
        ZR::HandCard::CreateHandCard(panel ? panel->GetTransform() : nullptr, true, true);
    if (!handCard) {
        QVLog::Error("return of card {0}: no hand card", card->CardUID);
        co_return;
    }
    handCard->Sel(card, player);
    handCard->ShowCanUseEffect();
    BattleUtils::ToHand(handCard, player, player->GetHandCardCount());
    player->MoveToLastHand(card);
    // The card goes back to where it lay: each card that followed it moves behind it again, so that the hand keeps
    // the order that the server knows.
    const int32_t count = player->GetHandCardCount();
    // Say the hand was A B C D and B, at index 1, was put. B is now last: A C D B, count 4, place
    // 1, two followers. Moving the card at index 1 to the end twice gives A D B C, then A B C D.
    // An index outside the hand gives the last place and no followers.
    const int32_t place = action->HandIndex >= 0 && action->HandIndex < count ? action->HandIndex : count - 1;
    for (int32_t followers = count - 1 - place; followers > 0; --followers)
        player->MoveToLastHand(player->GetHandCardByIndex(place));
    // The card object starts at the hand's last place with scale 0, so it cannot be seen until
    // something scales it up.
    if (const Ref<UIHandCardList> hand = GoCacheMgr::Ins()->GetHandCardList(side); hand && handCard->trans) {
        handCard->trans->SetPosition(hand->GetLastTargetWorldPos(false));
        handCard->trans->SetLocalEulerAngles(hand->GetLastRotation(false));
        handCard->trans->SetLocalScale(Vec3(0, 0, 0));
    }
    BattleAPI::FireEventHandCardRefreshGoList(side, true);
    co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubUIInteraction(
        handCard, ZRTable::Instance()->GetGlobalStringValue("Battle_UIEffect_ReturnCard"),
        BattlePosPointer(side, BattleDataManager::Ins()->HERO_NODE_INDEX), false, 0, 0, true, false));
    // The list is fetched again, as it may have gone while the interaction ran. The object then
    // takes the place that the card already has in the player's data, so that view and data agree.
    if (const Ref<UIHandCardList> hand = GoCacheMgr::Ins()->GetHandCardList(side); hand && handCard->trans)
        hand->MoveChildTo(handCard->trans, place);
    BattleUtils::SelHandCardsStatus(true);
}

std::string BattleSubAutoFight::CoTag() const {
    return "BattleSubAutoFight";
}

Routine BattleSubAutoFight::DoExcecute(Boxed<ISubCoParam>) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    // Input is reset first, so that no half-finished operation of the player is open when the
    // moves are taken back.
    if (const Ref<QVBattleOpSMBase> input = data->CurrentOperationSM())
        co_yield TimingMgr::BattleWaitUntilDone(input->CoResetSMState(false));
    const Ref<QVOperationData> operation = BattleDataManager::Ins()->OperationData();
    const int32_t side = operation ? operation->BattleSide() : GlobalDataDefine::BATTLECAMP_ME();
    co_yield TimingMgr::WaitUntilDone(BattleAPI::StartReturnAction(true, side, true));
    co_yield TimingMgr::BattleWaitTime(ZRTable::Instance()->GetGlobalFloatValue("AIDelayTime"), true);
    // Fetched after the waits, not before, so that the round confirmed is the one current now.
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    const auto round = record ? record->CurrentNormalRound() : nullptr;
    if (round && round->ActActionList) round->ActActionList->SetLocalConfirmed();
    QVLuaManager::UIBattleSetStartBtnState(false);
    // Cleared before the send: a move recorded during the delay would otherwise still be in the
    // list when the round starts.
    if (record) record->ClearPlayerActions();
    if (const Ref<BattleProtoSyncBase> sync = BattleDataManager::Ins()->SyncAgent()) {
        sync->SendRoundStart(false);
    } else {
        QVLog::Error("automatic fight: no sync agent to send the round start");
    }
}

}  // namespace QVClient::Battle
