/*
 * Holds the state of one battle: its players, rounds, phase and result. Server data enters through
 * the Sync and Cache methods, and the cached actions of normal rounds go into the round that the
 * server's number names, which is created when it is missing. The current phase selects the action
 * list that playback reads. The Wait routines poll once a frame, and those that wait for a round
 * give up when a result is known. A reconnection reply resets the round number, the deadlines and
 * the confirmations. The object is pooled, so its state is set up and torn down in the pool hooks.
 */
#include "battle/flow/qv_battle_data.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/battle_record_manager.h"
#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/model/actions/battle_action_merge.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/players/side_player_data.h"
#include "battle/model/units/zr_card.h"
#include "core/app/qv_timer_mgr.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/settings/zr_user_info.h"
#include "engine/math/scalar.h"
#include "events/game_event_service.h"
#include "lua/qv_lua_manager.h"
#include "net/login/login_events.h"
#include "net/routing/qv_net_manager.h"
#include "net/routing/reconnect_events.h"
#include "protocol/records/battle_board.h"
#include "protocol/records/battle_flow.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

using ZR::ZRUserInfo;

// setDataWhenRelogin looks up the reply's step here. A step without a row falls back to
// INIT_EVT_ID, which NeedReLoginTransition reads as no transition.
const std::map<Protocol::BattleReconnectionResponse::StepType, int32_t> QVBattleData::mDictReLoginState = {
    {Protocol::BattleReconnectionResponse::StepType::BEFORE_CHANGE_CARD, 12},
    {Protocol::BattleReconnectionResponse::StepType::AFTER_CHANGE_CARD, 12},
    {Protocol::BattleReconnectionResponse::StepType::BEFORE_DEPLOYMENT, 13},
    {Protocol::BattleReconnectionResponse::StepType::AFTER_DEPLOYMENT, 13},
    {Protocol::BattleReconnectionResponse::StepType::SHOW, 14},
    {Protocol::BattleReconnectionResponse::StepType::END, 15},
};

void QVBattleData::SaveBattleTokenInfo(std::string token, std::string roomToken, QVClient::BattleType type,
                                       bool relogin) {
    battleToken = std::move(token);
    battleRoomToken = std::move(roomToken);
    battleType = type;
    ifRelogin = relogin;
}

void QVBattleData::SaveBattleEnemyIDByNet(int32_t eid) {
    enemyID = eid;
}

void QVBattleData::SaveBattleProtoSyncType(BattleDataManager::E_PROTOSYNCTYPE syncType) {
    battleSyncType = syncType;
}

bool QVBattleData::NeedReLoginTransition() const {
    return reLoginTransition != FSMDefine::INIT_EVT_ID;
}

// Camps count from 1, so camp 1 reads index 0 and camp 2 index 1. A camp out of range is logged
// and gives null, so callers have to test the result.
Ref<BattlePlayerData> QVBattleData::GetBattlePlayerDataByCamp(int32_t camp) const {
    if (camp < 1 || camp > PlayerCount()) {
        QVLog::Error("GetBattlePlayerDataByCamp Failed!! Camp Is : {0}", camp);
        return nullptr;
    }
    return mListPlayerData->at(static_cast<size_t>(camp - 1));
}

Ref<BattlePlayerData> QVBattleData::GetBattlePlayerByIndex(int32_t index) const {
    if (index < 0 || index >= PlayerCount()) {
        QVLog::Error("GetBattlePlayerByIndex Failed!! Index Is : {0}", index);
        return nullptr;
    }
    return mListPlayerData->at(static_cast<size_t>(index));
}

Ref<BattlePlayerData> QVBattleData::MySelf() const {
    return GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME());
}

Ref<BattlePlayerData> QVBattleData::Opponent() const {
    return GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ENEMY());
}

int32_t QVBattleData::PlayerCount() const {
    return static_cast<int32_t>(mListPlayerData->size());
}

// Builds a pull sequence in which each call gives the next player that is not null, and null marks
// the end. The position lives in a shared pointer, so copies of the callable continue the same
// walk. The list is captured by reference count and not copied, so changes made during the walk
// show up in it.
QVBattleData::PlayerDataSequence QVBattleData::ForEachBattlePlayerData() const {
    const Ref<List<Ref<BattlePlayerData>>> players = mListPlayerData;
    auto next = std::make_shared<size_t>(0);
    return PlayerDataSequence([players, next]() -> Ref<BattlePlayerData> {
        while (*next < players->size()) {
            if (Ref<BattlePlayerData> player = players->at((*next)++)) return player;
        }
        return nullptr;
    });
}

namespace {

/// The player record of a server side: the local player's side is camp 1, any other camp 2.
Ref<BattlePlayerData> PlayerOfNetSide(const QVBattleData& record, int32_t netSide) {
    return record.GetBattlePlayerDataByCamp(BattleUtils::TrasferSideNetToLocal(netSide));
}

// Finds the player by the side in the battler's hero info, not by the battler's place in the
// message. A battler without a hero is logged and skipped, and a side that leads to no player is
// passed over.
template <class Parse>
void SyncEachBattler(const QVBattleData& record, const Ref<List<Ref<Protocol::BattlerSimple>>>& battlers, Parse parse) {
    if (!battlers) return;
    // The parsers may fire events whose listeners change the list, so the walk goes over a copy.
    const std::vector<Ref<Protocol::BattlerSimple>> copy = *battlers;
    for (const Ref<Protocol::BattlerSimple>& battler : copy) {
        if (!battler || !battler->heroInfo) {
            QVLog::Error("A battler without its hero is skipped");
            continue;
        }
        if (const Ref<BattlePlayerData> player = PlayerOfNetSide(record, battler->heroInfo->side)) {
            parse(*player, *battler);
        }
    }
}

}  // namespace

void QVBattleData::SyncAllPlayerWhenBattleStart(Ref<List<Ref<Protocol::BattlerSimple>>> battlers) {
    SyncEachBattler(*this, battlers, [](BattlePlayerData& player, const Protocol::BattlerSimple& battler) {
        player.ParseDataWhenBattleStart(battler);
    });
}

void QVBattleData::SyncAllPlayerWhenFightStart(Ref<List<Ref<Protocol::BattlerSimple>>> battlers) {
    SyncEachBattler(*this, battlers, [](BattlePlayerData& player, const Protocol::BattlerSimple& battler) {
        player.ParseDataFightStartResponse(battler);
    });
}

namespace {

/// Whether the put that the move made stands refused by the battler: its card is still in the hand.
bool PutRefused(const BattleDeploymentAction& move, const Protocol::BattlerSimple& own) {
    return std::ranges::any_of(*own.hand,
                               [&](const Ref<Protocol::CardSimple>& card) { return card && card->uid == move.CardID; });
}

/// Whether the push stands refused: no unit stands on the slot that it was pushed to, come there this round from
/// the slot that it was pushed from. A push names no card, only the two slots.
bool PushRefused(const BattleDeploymentAction& move, const Protocol::BattlerSimple& own) {
    // The origin has to match too, as another unit may stand on the target slot. A push from slot
    // 3 to slot 5 counts as taken when slot 5 holds a card whose orgIndex is 3.
    const int32_t from = move.GenericFieldPtr.Index();
    return std::ranges::none_of(*own.battleFields, [&](const Ref<Protocol::BattleFieldSimple>& slot) {
        return slot && slot->index == move.GenericIndex && slot->hasCard && slot->card && slot->orgIndex == from;
    });
}

/// The name of the unit that a refused push left where it stood, as the battler shows it; empty when none stands
/// there.
std::string PushedUnitName(const BattleDeploymentAction& move, const Protocol::BattlerSimple& own) {
    for (const Ref<Protocol::BattleFieldSimple>& slot : *own.battleFields) {
        if (slot && slot->index == move.GenericFieldPtr.Index() && slot->hasCard && slot->card)
            return BattleUtils::GetCardName(slot->card->cid);
    }
    return {};
}

/// Whether the hero skill stands refused: a skill that recharges is not recharging.
bool SkillRefused(BattlePlayerData& self, const Protocol::BattlerSimple& own) {
    // A skill that was taken starts to recharge, so a cooldown of 0 in the server's state shows
    // that it was not. Without a recharge time this says nothing, and the skill counts as taken.
    const Ref<Table::HeroeUniqueSkillsDefine> row = self.GetUniqueHeroSkill();
    return row && row->RechargeTime() > 0 && own.heroInfo && own.heroInfo->heroSkillCD == 0;
}

}  // namespace

// Compares the local player's moves of this round with the server's account of that player. It has
// to run before the hand is synced from the same battlers, because refused puts are returned to
// the old hand first. Refused pushes and skills are logged, counted and named, but nothing is
// moved back for them here.
void QVBattleData::TakeBackRefusedMoves(Ref<List<Ref<Protocol::BattlerSimple>>> battlers) {
    const Ref<BattlePlayerData> self = MySelf();
    const Ref<List<Ref<BattleDeploymentAction>>> moves = GetPlayerActions();
    if (!battlers || !self || !moves || moves->empty()) return;
    Ref<Protocol::BattlerSimple> own;
    for (const Ref<Protocol::BattlerSimple>& battler : *battlers) {
        if (battler && battler->heroInfo && PlayerOfNetSide(*this, battler->heroInfo->side) == self) own = battler;
    }
    if (!own) return;
    int32_t refusals = 0;
    std::vector<std::string> refused;  // the names of what was refused
    const std::vector<Ref<BattleDeploymentAction>> made = *moves;
    for (const Ref<BattleDeploymentAction>& move : made) {
        if (!move) continue;
        using Type = Protocol::DeployActionSimple::ActionType;
        const Ref<ZRCard> card = move->zrCardData;
        bool wasRefused = false;
        if (move->actionType == Type::PUT) wasRefused = PutRefused(*move, *own);
        if (move->actionType == Type::PUSH) wasRefused = PushRefused(*move, *own);
        if (move->actionType == Type::SKILL) wasRefused = SkillRefused(*self, *own);
        if (!wasRefused) continue;
        QVLog::Warning("The server did not take the move {0} to {1} with the card {2}; it is taken back",
                       move->actionType, move->GenericIndex, move->CardID);
        // A push carries no card, so its name is read from the slot that the unit was pushed from,
        // as the server's state shows it.
        const std::string name = move->actionType == Type::PUSH ? PushedUnitName(*move, *own)
                                 : card                         ? card->Name()
                                                                : std::string();
        // Counted apart from the names, since a refused move may have none. The event can
        // therefore report more refusals than names.
        ++refusals;
        if (!name.empty()) refused.push_back(name);
        // Past this point a card goes back to the hand. Pushes, skills, moves without a card and
        // puts whose index belongs to a hero or hero skill stop here.
        if (move->actionType != Type::PUT || !card || BattleDataManager::IsHeroOrHeroSkillIndex(move->GenericIndex))
            continue;
        // The card goes back to where it lay, before the hand takes the server's: each card that followed it moves
        // behind it again, as an undo puts it.
        self->TakeToHand(card);
        const int32_t count = self->GetHandCardCount();
        // Say card X came from index 1 and now lies last in A B C X. Then place is 1 and followers
        // is 4 - 1 - 1 = 2. Moving the card at index 1 to the end twice gives A C X B and then A X
        // B C. A HandIndex outside the hand selects the last place, and nothing moves.
        const int32_t place = move->HandIndex >= 0 && move->HandIndex < count ? move->HandIndex : count - 1;
        for (int32_t followers = count - 1 - place; followers > 0; --followers)
            self->MoveToLastHand(self->GetHandCardByIndex(place));
    }
    if (refusals == 0) return;
    // One name to a line, for the scripts to list as their language does.
    std::string names;
    for (const std::string& name : refused) names += (names.empty() ? "" : "\n") + name;
    QVLuaManager::FireEventWithValues("Battle_MovesRefused", {refusals, names});
}

void QVBattleData::SyncAllPlayerWhenDeploymentStart(Ref<List<Ref<Protocol::BattlerSimple>>> battlers) {
    SyncEachBattler(*this, battlers, [](BattlePlayerData& player, const Protocol::BattlerSimple& battler) {
        player.ParseDataOnDeploymentStart(battler);
    });
}

void QVBattleData::SyncAllPlayerBaseWhenBattleStart(Ref<List<Ref<Protocol::BattlerInfoSimple>>> infos) {
    if (!infos) return;
    const std::vector<Ref<Protocol::BattlerInfoSimple>> copy = *infos;
    for (const Ref<Protocol::BattlerInfoSimple>& info : copy) {
        if (!info) continue;
        if (const Ref<BattlePlayerData> player = PlayerOfNetSide(*this, info->side)) {
            player->ParsePlayerDataWhenBattleStart(*info);
        }
    }
}

// Index 0 of RoundDataList belongs to the start round, so normal round n lies at index n with no
// offset.
Ref<QVStartBattleRound> QVBattleData::StartRound() const {
    if (RoundDataList->empty()) return nullptr;
    return Cast<QVStartBattleRound>(RoundDataList->at(0));
}

namespace {

// Index 0 is refused because the start round lies there. The index has 64 bits so that
// nextNormalRound can add 1 to any 32-bit round number without overflow.
Ref<QVNormalBattleRound> NormalRoundAt(const List<Ref<QVBattleRoundBase>>& rounds, int64_t index) {
    if (index < 1 || index >= static_cast<int64_t>(rounds.size())) return nullptr;
    return Cast<QVNormalBattleRound>(rounds.at(static_cast<size_t>(index)));
}

}  // namespace

Ref<QVNormalBattleRound> QVBattleData::CurrentNormalRound() const {
    return NormalRoundAt(*RoundDataList, mCurrentNormalRndNum);
}

Ref<QVNormalBattleRound> QVBattleData::nextNormalRound() const {
    return NormalRoundAt(*RoundDataList, static_cast<int64_t>(mCurrentNormalRndNum) + 1);
}

// Unlike CurrentNormalRound, this creates a missing round. A call can therefore lengthen the list
// and change what RoundNotBegin answers.
Ref<QVNormalBattleRound> QVBattleData::GetCurRound() {
    return safeGetNormalRoundDataByServerRoundNum(mCurrentNormalRndNum);
}

// Gives the same round object for the same number, creating it at the first request. Numbers
// skipped on the way get empty slots: asking for round 3 when the list holds just the start round
// grows it to 4 entries, with 1 and 2 left null. Code that walks the list has to expect such gaps.
Ref<QVNormalBattleRound> QVBattleData::safeGetNormalRoundDataByServerRoundNum(int32_t serverRoundNum) {
    if (serverRoundNum == 0) {
        QVLog::Error("safeGetNormalRoundDataByServerRoundNum Failed : {0}", 0);
        return nullptr;
    }
    // A round number comes from the wire: one below 0, or far beyond any real battle, would index or grow the list
    // without bound.
    if (serverRoundNum < 0 || serverRoundNum > MAX_ROUND_NUM) {
        QVLog::Error("safeGetNormalRoundDataByServerRoundNum Failed : {0}", serverRoundNum);
        return nullptr;
    }
    const auto index = static_cast<size_t>(serverRoundNum);
    while (RoundDataList->size() <= index) RoundDataList->push_back(nullptr);
    if (const auto round = Cast<QVNormalBattleRound>(RoundDataList->at(index))) return round;
    Ref<QVNormalBattleRound> round = QVNormalBattleRound::Create();
    round->InitRoundData(serverRoundNum);
    RoundDataList->at(index) = round;
    return round;
}

// The start round reports 0, although mCurrentNormalRndNum is already 1 while it runs.
int32_t QVBattleData::RoundNumber() const {
    if (CurrentDataPhase == BattleDataPhase::E_STARTROUND || CurrentDataPhase == BattleDataPhase::E_STARTROUND_SWAP) {
        return 0;
    }
    return mCurrentNormalRndNum;
}

// Jumps to the highest round that the list has grown to, which may be more than one step. With 5
// entries, the start round and slots 1 to 4, the number becomes 4. When just the start round
// exists it stays at 1, as 0 is no normal round.
void QVBattleData::GotoNextRound() {
    mCurrentNormalRndNum = std::max(1, static_cast<int32_t>(RoundDataList->size()) - 1);
}

bool QVBattleData::RoundNotBegin() const {
    return RoundDataList->size() <= 1;
}

bool QVBattleData::IsNextRoundValid() const {
    return nextNormalRound() != nullptr;
}

// No current action means that the cursor has passed the last one, but also that playback has not
// begun. The answer therefore says that a round is over only once its actions have started to
// play.
bool QVBattleData::IsRoundEnd() const {
    const Ref<QVNormalBattleRound> round = CurrentNormalRound();
    return round && round->ActActionList && !round->ActActionList->GetCurrentAction();
}

// A round keeps two lists, and the phase decides which one playback and the look-aheads see.
// Dealing and embattling share the cached list of a normal round, while acting uses the other. The
// start round changes from its cached list to its acting list with the swap phase. Without a phase
// or a round the result is null, so a change of CurrentDataPhase redirects the forwarding methods
// below at once.
Ref<QVActionList> QVBattleData::GetActionListByType() const {
    switch (CurrentDataPhase) {
        case BattleDataPhase::E_STARTROUND:
            if (const auto round = StartRound()) return round->CachedActionList;
            return nullptr;
        case BattleDataPhase::E_STARTROUND_SWAP:
            if (const auto round = StartRound()) return round->ActActionList;
            return nullptr;
        case BattleDataPhase::E_NORMALROUND_DEAL:
        case BattleDataPhase::E_NORMALROUND_EMBATTLE:
            if (const auto round = CurrentNormalRound()) return round->CachedActionList;
            return nullptr;
        case BattleDataPhase::E_NORMALROUND_ACT:
            if (const auto round = CurrentNormalRound()) return round->ActActionList;
            return nullptr;
        case BattleDataPhase::NONE: return nullptr;
    }
    return nullptr;
}

void QVBattleData::GetNextActions(AttackType attackType, ActionList list) {
    if (const auto actions = GetActionListByType()) actions->GetNextActionsOfType(attackType, std::move(list));
}

// `startIndex` counts within the list that the current phase selects, so it must come from that
// same list.
void QVBattleData::GetSameBuilderGroupAction(int32_t startIndex, BattlePosPointer b1, AttackType attackType,
                                             int32_t builderGroupId, bool isPassive, ActionList list) {
    if (const auto actions = GetActionListByType()) {
        actions->GetSameBuilderGroupAction(startIndex, b1, attackType, builderGroupId, isPassive, std::move(list));
    }
}

Ref<ClientAction> QVBattleData::GetNextDeadActionWithPointer(BattlePosPointer pointer) const {
    const auto actions = GetActionListByType();
    return actions ? actions->GetNextDeadActionWithPointer(pointer) : nullptr;
}

// Without a list the filter is not called at all, not even with the null that otherwise marks the
// end of a list.
bool QVBattleData::CheckEmergingActionUntilTargetType(AttackType targetType,
                                                      Delegate<bool(Ref<ClientAction>)> filter) const {
    const auto actions = GetActionListByType();
    return actions ? actions->CheckEmergingActionUntilTargetType(targetType, std::move(filter)) : false;
}

Ref<ClientAction> QVBattleData::GetNextAction() const {
    const auto actions = GetActionListByType();
    return actions ? actions->GetNextAction() : nullptr;
}

void QVBattleData::GetRemainActions(ActionList list) const {
    if (const auto actions = GetActionListByType()) actions->GetRemainActions(std::move(list));
}

namespace {

// A missing list is merged as an empty one, so MergeActions still runs for the target.
void Merge(const Ref<List<Ref<Protocol::Action>>>& list, int32_t roundNumber, const Ref<QVActionList>& target) {
    if (!target) return;
    static const List<Ref<Protocol::Action>> kNone;
    BattleActionMerge::Ins()->MergeActions(list ? *list : kNone, roundNumber, target);
}

}  // namespace

void QVBattleData::CacheStartRoundActions(Ref<List<Ref<Protocol::Action>>> list) {
    if (const auto round = StartRound()) Merge(list, 0, round->CachedActionList);
}

void QVBattleData::CacheStartRoundActActions(Ref<List<Ref<Protocol::Action>>> list) {
    if (const auto round = StartRound()) Merge(list, 0, round->ActActionList);
}

// The round is chosen by the message's number and not by the current one, so actions for a later
// round can be stored while an earlier one plays. Storing them also creates that round, which is
// how IsNextRoundValid comes to be true.
void QVBattleData::CacheNormalRoundDealActions(Ref<List<Ref<Protocol::Action>>> list, int32_t netRoundNum) {
    if (const auto round = safeGetNormalRoundDataByServerRoundNum(netRoundNum)) {
        Merge(list, netRoundNum, round->CachedActionList);
    }
}

void QVBattleData::CacheNormalRoundActActions(Ref<List<Ref<Protocol::Action>>> list, int32_t netRoundNum) {
    if (const auto round = safeGetNormalRoundDataByServerRoundNum(netRoundNum)) {
        Merge(list, netRoundNum, round->ActActionList);
    }
}

// Uses the lookup that creates nothing, so a move made without a current round is logged and
// dropped.
void QVBattleData::AddPlayerAction(Ref<BattleDeploymentAction> action) {
    if (const auto round = CurrentNormalRound()) {
        round->playerActions->push_back(std::move(action));
    } else {
        QVLog::Error("AddPlayerAction: there is no current round {0}", mCurrentNormalRndNum);
    }
}

Ref<BattleDeploymentAction> QVBattleData::GetLatesteAction() const {
    const auto round = CurrentNormalRound();
    if (!round || round->playerActions->empty()) return nullptr;
    return round->playerActions->back();
}

void QVBattleData::AddPlayerPushCardAction(BattlePosPointer pointer, int32_t targetIndex) {
    AddPlayerAction(BattleUtils::CreateBattleDeployPushAction(pointer.Index(), pointer.ClientSide(), targetIndex));
}

// Takes out every push with this origin and target, not just the latest. The origin is compared as
// a board place with its side, the target as a plain index.
void QVBattleData::RemovePushCardAction(QVOperationData::CardPushInfo dragCardInfo) {
    const auto round = CurrentNormalRound();
    if (!round) return;
    auto& actions = *round->playerActions;
    const BattlePosPointer origin(dragCardInfo.BattleSide, dragCardInfo.OriginIndex);
    // Going backwards keeps the indexes still to be visited valid after an erase. The test runs
    // before the decrement, so the body sees size - 1 down to 0, and an empty list never enters
    // it.
    for (size_t i = actions.size(); i-- > 0;) {
        const Ref<BattleDeploymentAction> action = actions[i];
        if (!action || action->actionType != Protocol::DeployActionSimple::ActionType::PUSH) continue;
        if (!action->GenericFieldPtr.IsEqualTo(origin) || action->GenericIndex != dragCardInfo.TargetIndex) continue;
        actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
        // The local reference keeps the action alive after the erase, and it goes to the pool once
        // the list no longer holds it.
        action->ReturnToPool();
    }
}

// Hands out the round's own list, not a copy: a later ClearPlayerActions empties it for the holder
// as well. Null means that there is no current round, which differs from an empty list.
Ref<List<Ref<BattleDeploymentAction>>> QVBattleData::GetPlayerActions() const {
    const auto round = CurrentNormalRound();
    return round ? round->playerActions : nullptr;
}

bool QVBattleData::HasPlayerAction() const {
    const auto round = CurrentNormalRound();
    return round && !round->playerActions->empty();
}

void QVBattleData::ClearPlayerActions() {
    if (const auto round = CurrentNormalRound()) round->playerActions->clear();
}

// Applies the server's account of the moves already made to the local player. Each put discards
// its card by uid; other kinds of move are passed over. The walk uses a copy of the list.
void QVBattleData::SyncPlayerAction(Ref<List<Ref<Protocol::DeployActionSimple>>> deployActions) {
    if (!deployActions || deployActions->empty()) return;
    const Ref<BattlePlayerData> self = MySelf();
    if (!self) return;
    const std::vector<Ref<Protocol::DeployActionSimple>> copy = *deployActions;
    for (const Ref<Protocol::DeployActionSimple>& action : copy) {
        // A replayed hero skill leaves the player's hero skill as it is: the deployment start sets it again.
        if (action && action->type == Protocol::DeployActionSimple::ActionType::PUT) self->Discard(action->cardUid);
    }
}

namespace {

/// A wait for one frame on whichever scheduler runs the routine.
engine::Wait OneFrame() {
    return engine::Wait::NextFrame();
}

}  // namespace

// Polls once a frame and fetches the round anew each time, as it may not exist yet. A battle
// result also ends the wait, with the list perhaps still unconfirmed, so code that resumes here
// has to ask HasBattleResult before it relies on the list.
Routine QVBattleData::WaitStartRoundActingLocalValid() {
    while (true) {
        const auto round = StartRound();
        if (round && round->ActActionList && round->ActActionList->IsLocalValid()) co_return;
        if (HasBattleResult()) co_return;
        co_yield OneFrame();
    }
}

// IsServerValid holds at a cursor of exactly 0. The wait therefore has to begin before playback
// moves the cursor on; after that, a result is what would end it.
Routine QVBattleData::WaitStartRoundActingServerValid() {
    while (true) {
        const auto round = StartRound();
        if (round && round->ActActionList && round->ActActionList->IsServerValid()) co_return;
        if (HasBattleResult()) co_return;
        co_yield OneFrame();
    }
}

// Watches the cached list, which holds the deal actions, whereas the two waits after it watch the
// acting list.
Routine QVBattleData::WaitNormalRoundDealValid() {
    while (true) {
        const auto round = CurrentNormalRound();
        if (round && round->CachedActionList && round->CachedActionList->IsServerValid()) co_return;
        if (HasBattleResult()) co_return;
        co_yield OneFrame();
    }
}

// Any cursor from -1 up ends this wait, so a server confirmation that arrives without a local one
// releases it too.
Routine QVBattleData::WaitNormalRoundActingLocalValid() {
    while (true) {
        const auto round = CurrentNormalRound();
        if (round && round->ActActionList && round->ActActionList->IsLocalValid()) co_return;
        if (HasBattleResult()) co_return;
        co_yield OneFrame();
    }
}

Routine QVBattleData::WaitNormalRoundActingServerValid() {
    while (true) {
        const auto round = CurrentNormalRound();
        if (round && round->ActActionList && round->ActActionList->IsServerValid()) co_return;
        if (HasBattleResult()) co_return;
        co_yield OneFrame();
    }
}

// The next round appears when something is first stored for it, usually its deal actions, so this
// wait ends with the arrival of that data and not with its confirmation.
Routine QVBattleData::WaitNextNormalRoundValid() {
    while (!IsNextRoundValid() && !HasBattleResult()) co_yield OneFrame();
}

// Each pass does work as well as testing: it tries to process the cached end message. Unlike the
// waits above it does not stop at a known result, because the message itself still has to be
// handled.
Routine QVBattleData::WaitProcessBattleEndMsg() {
    while (!TryProcessBattleEndMsg()) co_yield OneFrame();
}

bool QVBattleData::HasBattleResult() const {
    return battleResult != E_BATTLERESULT::None;
}

// A result can be known while earlier rounds still play. If it names round 6 and round 4 is
// current, HasBattleResult is already true, but this stays false until the round number is 6.
bool QVBattleData::IsBattleEnd() const {
    return HasBattleResult() && mCurrentNormalRndNum == syncEndRound;
}

void QVBattleData::SyncBattleResult(E_BATTLERESULT result, int32_t endRoundNum) {
    battleResult = result;
    syncEndRound = endRoundNum;
    TryStopWaitResultCo();
}

// Sets the result without waiting for the server. Naming the current round as the last makes
// IsBattleEnd true at once. A running result timeout is not stopped here; when it wakes it finds a
// result and does nothing.
void QVBattleData::Surrender() {
    battleResult = E_BATTLERESULT::Lose;
    syncEndRound = mCurrentNormalRndNum;
}

// The message is looked up under the cache's own LocalRoundIndex, not under mCurrentNormalRndNum.
bool QVBattleData::TryProcessBattleEndMsg() {
    const auto cache = BattleNetMsgCacheManager::Ins();
    return cache->TryProcessCacheData(BATTLE_END_MSG_ID, cache->LocalRoundIndex);
}

// Arms a timeout for the result message. When it runs out with no result known, a reconnect
// starts, and the reply to that can carry the result in its END step. SyncBattleResult and the
// return to the pool disarm it.
void QVBattleData::TryStartWaitResultCo() {
    if (HasBattleResult()) return;
    waitResultCo =
        TimingMgr::RunProcedureFiberSingleton(WaitBattleResultMsgTimeout(QVNetManager::Ins()->GAME_MSG_TIMEOUT()),
                                              "waitBattleResultMsgTimeout", TagRule::Abort, Segment::RealTime);
}

Routine QVBattleData::WaitBattleResultMsgTimeout(float timeout) {
    co_yield TimingMgr::ProcedureWaitTime(timeout, true);
    // Tested again after the wait, since a surrender or a reconnection reply sets the result
    // without stopping this routine.
    if (!HasBattleResult()) QVNetManager::Ins()->StartReconnect("Recon_WaitBattleResult");
}

void QVBattleData::TryStopWaitResultCo() {
    if (waitResultCo.IsRunning()) TimingMgr::StopProcedureFiber(waitResultCo);
    waitResultCo = {};
}

namespace {

// Round deadlines are points on this clock, made by adding the seconds left to it. At 1000.7 with
// 30 seconds left, the deadline is 1030.
int32_t TruncatedNow() {
    return static_cast<int32_t>(std::trunc(QVTimerMgr::Ins()->RealTimeStamp()));
}

}  // namespace

void QVBattleData::SyncChangeCardTimeout(int32_t seconds) {
    if (const auto round = StartRound()) round->TimeOut = seconds + TruncatedNow();
}

// Turns the time left into the current round's deadline, less the offset and any penalty. Take 40
// seconds left, an offset of 5 and 2 penalties, with a step of 4 and a maximum of 30 seconds: t is
// 35, the penalty 3 * 4 = 12, and the deadline lies 23 seconds ahead. True means that a penalty
// used up the time. Without a penalty the result is false, even when no time is left.
bool QVBattleData::SyncEmbattleTimeout(int32_t timeLeft, int32_t timeoutOffset, int32_t penaltyTimes,
                                       bool fromReconnect) {
    const Ref<QVNormalBattleRound> round = safeGetNormalRoundDataByServerRoundNum(mCurrentNormalRndNum);
    int32_t t = 0;
    // An offset larger than the time left gives 0 seconds, never a negative time. It is logged as
    // an error in PVP battles alone, and not there either when a record is being played.
    if (timeLeft < timeoutOffset) {
        const auto agent = BattleDataManager::Ins()->SyncAgent();
        const bool replay = agent && agent->Type() == BattleDataManager::E_PROTOSYNCTYPE::RECORD;
        if (BattleUtils::IsPVPType(battleType) && !replay) {
            QVLog::Error("SyncEmbattleTimeout Error Round : {2} TimeLeft : {0}, TimeOffset: {1}", timeLeft,
                         timeoutOffset, mCurrentNormalRndNum);
        }
    } else {
        t = timeLeft - timeoutOffset;
    }
    if (penaltyTimes > 0) {
        // The penalty grows with each repeated time-out: 1, 3, 6, 10 ... steps. The count comes from the wire, so the
        // sum is taken in floating point, where no count can overflow it.
        const double steps = static_cast<double>(penaltyTimes) * (static_cast<double>(penaltyTimes) + 1) / 2;
        const auto table = ZRTable::Instance();
        const int32_t maxSecs = table->GetGlobalIntValue("PunishMaxTime");
        const int32_t stepSecs = table->GetGlobalIntValue("PunishStepTime");
        // The cap is applied while the value is still a double, so a huge count ends at maxSecs
        // and the conversion to an integer stays in range.
        const int32_t penaltySecs = engine::Math::ToInt(std::min<double>(maxSecs, steps * stepSecs));
        // Equality counts as used up: 12 seconds left against a penalty of 12 leaves none. After a
        // reconnect this is no error, as time may have run out while the connection was down.
        if (t <= penaltySecs) {
            if (!fromReconnect) {
                QVLog::Error("SyncEmbattleTimeout Error RawTime : {0} penaltySecs: {1} CacheOffset:{2}", t, penaltySecs,
                             timeoutOffset);
            }
            t = 0;
        } else {
            QVLog::BattleLog("Embattle PenaltySecs : {0}", penaltySecs);
            t -= penaltySecs;
        }
        // Records the capped penalty in full, even when less time than that was left to take away.
        if (round) round->RecordPenaltyInfo(penaltyTimes, penaltySecs);
    }
    if (round) round->TimeOut = t + TruncatedNow();
    return penaltyTimes > 0 && t <= 0;
}

// Passes the reply to the battle that BattleDataManager holds now. False means that the reply was
// applied to no battle.
bool QVBattleData::SyncReconnectReply(Ref<Protocol::BattleReconnectionResponse> response) {
    const Ref<BattleDataManager> battles = BattleDataManager::Ins();
    if (battles->IfInBattlePhaseNow()) return battles->BattleData()->SyncFromReconnectData(std::move(response));
    // The battle that the reconnect began in has ended since: the reply must not make a battle of its own, which the
    // next battle would then take for its own.
    endReconnectWithoutBattle("no battle is under way");
    return false;
}

void QVBattleData::endReconnectWithoutBattle(std::string_view why) {
    // The connection is back, as after a step that did not change.
    QVLog::Warning("A battle reconnection reply came when {0}, and only ends the reconnect", why);
    EventKickReconnectProcedure kick;
    kick.evtType = EventKickReconnectProcedure::E_KICKEVT::STEP_NOTCHANGE;
    Scope::GameEventService::Fire(kick);
}

// Applies a reply in an order that matters. Replies that leave the battle alone return first. Then
// come the tokens, result, speed and side, and after them one of the two setData methods moves the
// round number. The switch runs last because CurrentNormalRound has to name the server's round
// before deadlines and confirmations are set. Listeners of the events fired in setData therefore
// run before those deadlines are in place.
bool QVBattleData::SyncFromReconnectData(Ref<Protocol::BattleReconnectionResponse> response) {
    using Step = Protocol::BattleReconnectionResponse::StepType;
    if (!response) return false;
    if (BattleDataManager::Ins()->IfLocalMode() && !BattleRecordManager::Ins()->feedingUnit) {
        // The server answers for a battle of its own, not for the one played here, which it leaves as it is.
        endReconnectWithoutBattle("a battle is played here");
        return false;
    }
    const QVClient::BattleType type = BattleUtils::BattleTypeNetToLocal(response->roomType);
    const int32_t wait = QVTimerMgr::TickToSec(response->waitingTime);
    // Taken up at a login: the battle was entered again from the login's account of it, not from its start.
    const bool takenUpAtLogin = ifRelogin;
    // Returns before the tokens, the enemy id and the round number are taken from the reply, so
    // the battle state stays as it was. The scripts get the end of the wait as a point in server
    // time, not as a duration.
    if (response->step == Step::NOT_CHANGE) {
        QVLog::Warning("BattleReconnect Success Step is NotChange");
        QVLuaManager::FireEventToLuaInt("OpenMatchingPanelWait", static_cast<int32_t>(type),
                                        QVTimerMgr::Ins()->ServerTimeInSecond() + wait, 0, 0);
        EventKickReconnectProcedure kick;
        kick.evtType = EventKickReconnectProcedure::E_KICKEVT::STEP_NOTCHANGE;
        Scope::GameEventService::Fire(kick);
        return true;
    }
    // Sets ifRelogin to false, which is why takenUpAtLogin was read before this call.
    SaveBattleTokenInfo(response->token, response->roomToken, type, false);
    SaveBattleEnemyIDByNet(response->enemyID);
    if (response->step == Step::END) {
        syncEndRound = response->roundNum;
        // Equal flags, both set or both clear, make a draw; when they differ, selfWin alone
        // decides.
        if (response->selfWin != response->enemyWin) {
            battleResult = response->selfWin ? E_BATTLERESULT::Win : E_BATTLERESULT::Lose;
        } else {
            battleResult = E_BATTLERESULT::Draw;
        }
    }
    // In PVP the server's setting decides the speed, in other battles the player's own stored
    // choice.
    const bool quick = BattleUtils::IsPVPType(type) ? response->quickBattle : ZRUserInfo::LoadPVEBattleAccelerate();
    BattleDataManager::Ins()->SetGameSpeed(quick ? GlobalDataDefine::BATTLE_SPEEDUP_SPEED
                                                 : GlobalDataDefine::BATTLE_DEFAULT_SPEED);
    // Has to come before the battlers are synced below, because which server side becomes camp 1
    // depends on the local player's side.
    BattleDataManager::Ins()->InitMyRealSide(response->side);
    isAutoFight = response->autoDeploy;
    const bool reconnectFlag = BattleDataManager::Ins()->ReconnectDataFlag();
    if (ifRelogin || reconnectFlag) {
        QVLog::Warning("Reconnect ReLogin : {0}, {1}", ifRelogin, reconnectFlag);
        if (takenUpAtLogin && !BattleRecordManager::Ins()->feedingUnit)
            BattleRecordManager::Ins()->TakenUpAtALogin(*response);
        // The battle is filled before RELOGIN_SUCC is fired, so listeners of that event find the
        // players and the round in place.
        setDataWhenRelogin(response);
        EventKickReconnectProcedure kick;
        kick.evtType = EventKickReconnectProcedure::E_KICKEVT::RELOGIN_SUCC;
        Scope::GameEventService::Fire(kick);
    } else {
        QVLog::Warning("Reconnect WeakReconn");
        setDataWhenReconnect(response);
    }
    const int32_t now = TruncatedNow();
    const auto cards = [&] { return std::vector<int32_t>(response->dealCached->begin(), response->dealCached->end()); };
    switch (response->step) {
        // The server has no card change yet, so a local confirmation is taken back and the player
        // gets the remaining time.
        case Step::BEFORE_CHANGE_CARD:
            if (const auto round = StartRound()) {
                round->RevertLocalConfirmed();
                round->TimeOut = wait + now;
            }
            break;
        case Step::AFTER_CHANGE_CARD:
            if (const auto round = StartRound()) {
                round->SwapLocalConfirmed();
                round->TimeOut = wait + now;
            }
            break;
        case Step::BEFORE_DEPLOYMENT: {
            if (const auto self = MySelf()) self->SyncNewCardLastRound(cards());
            const auto round = CurrentNormalRound();
            // Reopens the deployment by putting the cursor back to unconfirmed. This has to come
            // before the timeout check, which may confirm the same list again when a penalty has
            // used up the time.
            if (round && round->ActActionList) round->ActActionList->ReverLocalConfirmed();
            // The offset is 0 here, so just a penalty can shorten the wait that the reply gives.
            if (SyncEmbattleTimeout(wait, 0, response->penaltyTimes, true)) {
                QVLog::Info("Reconnect Timeout Local");
                // Listeners that keep the reply see the deployment as done.
                response->step = Step::AFTER_DEPLOYMENT;
                if (round && round->ActActionList) round->ActActionList->SetLocalConfirmed();
            }
            break;
        }
        // The server already has the deployment, so the list is confirmed locally, which releases
        // WaitNormalRoundActingLocalValid. The deadline is the plain waiting time; no penalty is
        // taken off.
        case Step::AFTER_DEPLOYMENT: {
            if (const auto self = MySelf()) self->SyncNewCardLastRound(cards());
            if (const auto round = CurrentNormalRound()) {
                if (round->ActActionList) round->ActActionList->SetLocalConfirmed();
                round->TimeOut = wait + now;
            }
            break;
        }
        // SHOW and END need neither a deadline nor a confirmation.
        default: break;
    }
    if (const auto round = CurrentNormalRound()) {
        QVLog::Info("SyncFromReconnectData! LocalRoundNum : {0} | SyncRoundNum : {1} | IsLocalValid {2}",
                    reconnectLocalRoundNum, mCurrentNormalRndNum,
                    round->ActActionList && round->ActActionList->IsLocalValid());
    }
    return true;
}

// Rebuilds the battle from the reply: round number, battlers, player infos and selected cards. The
// relogin event comes last, so its listeners see the new players and the chosen transition.
void QVBattleData::setDataWhenRelogin(Ref<Protocol::BattleReconnectionResponse> response) {
    // Round 0 is the start round, for which the lookup would log an error, so it is tested first.
    // The lookup also creates the round, so CurrentNormalRound finds it afterwards. A number that
    // the lookup refuses leaves the current one unchanged.
    if (response->roundNum > 0 && safeGetNormalRoundDataByServerRoundNum(response->roundNum)) {
        mCurrentNormalRndNum = response->roundNum;
    }
    SyncAllPlayerWhenBattleStart(response->battlers);
    SyncAllPlayerBaseWhenBattleStart(response->infos);
    if (const auto self = MySelf()) {
        self->SyncSelectedCard(std::vector<int32_t>(response->selectedCards->begin(), response->selectedCards->end()));
    }
    const auto found = mDictReLoginState.find(response->step);
    reLoginTransition = found == mDictReLoginState.end() ? FSMDefine::INIT_EVT_ID : found->second;
    EventBattleReLoginReconnect relogin;
    relogin.targetState = BattleUtils::SwitchStateEnum(response->step);
    Scope::GameEventService::Fire(relogin);
}

// The lighter path: the local players are kept, and the round number alone is taken over here.
// Listeners receive the whole reply and do the rest.
void QVBattleData::setDataWhenReconnect(Ref<Protocol::BattleReconnectionResponse> response) {
    // Saved before the number changes, so that listeners can see the gap: a local round of 3
    // against 5 in the reply means that the client is two rounds behind.
    reconnectLocalRoundNum = mCurrentNormalRndNum;
    if (response->roundNum > 0 && safeGetNormalRoundDataByServerRoundNum(response->roundNum)) {
        mCurrentNormalRndNum = response->roundNum;
    }
    EventBattleWeakReconSuc reconnected;
    reconnected.TargetState = BattleUtils::SwitchStateEnum(response->step);
    reconnected.StepType = response->step;
    reconnected.LocalRound = reconnectLocalRoundNum;
    reconnected.netRep = response;
    Scope::GameEventService::Fire(reconnected);
    QVLuaManager::OnBattleReconnected();
}

void QVBattleData::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    mListPlayerData->clear();
    for (int32_t i = 0; i < MAX_PLAYER_CNT; ++i) {
        Ref<BattlePlayerData> player;
        // Index 0 is camp 1, the local player, and gets the SeenCard type; the others get the
        // BlindCard type. The order matters, because players are later found by position.
        if (i == 0) {
            player = MemObjPool<SeenCardPlayerData>::GetObj();
        } else {
            player = MemObjPool<BlindCardPlayerData>::GetObj();
        }
        player->InitSide(GlobalDataDefine::GetCampValueByIndex(i));
        mListPlayerData->push_back(player);
    }
    // The number starts at 1 before any round 1 exists, so CurrentNormalRound gives null until
    // something is stored for that round.
    mCurrentNormalRndNum = 1;
    CurrentDataPhase = BattleDataPhase::NONE;
    Opening = {};
    battleResult = E_BATTLERESULT::None;
    syncEndRound = GlobalDataDefine::INVALID_INT;
    reLoginTransition = FSMDefine::INIT_EVT_ID;
    Ref<QVStartBattleRound> start = MemObjPool<QVStartBattleRound>::GetObj();
    start->InitRoundData(0);
    RoundDataList->clear();
    // The start round has to be the first entry, since StartRound reads index 0 and normal rounds
    // count from 1.
    RoundDataList->push_back(start);
}

// Each list is copied and emptied before its members go back, so code that runs during their
// return cannot reach a returned round or player through this object.
void QVBattleData::OnReturnToPool() {
    const std::vector<Ref<QVBattleRoundBase>> rounds = *RoundDataList;
    RoundDataList->clear();
    for (const Ref<QVBattleRoundBase>& round : rounds) {
        // Slots of round numbers that were skipped are null.
        if (round) round->ReturnToPool();
    }
    reLoginTransition = FSMDefine::INIT_EVT_ID;
    battleToken.clear();
    battleRoomToken.clear();
    battleResult = E_BATTLERESULT::None;
    // A timeout left running could wake while this pooled object serves another battle, find no
    // result there and start a reconnect for it.
    TryStopWaitResultCo();
    HeroDeadShow = {};
    Opening = {};
    mCurrentNormalRndNum = 1;
    battleType = QVClient::BattleType::None;
    enemyID = 0;
    isAutoFight = false;
    const std::vector<Ref<BattlePlayerData>> players = *mListPlayerData;
    mListPlayerData->clear();
    for (const Ref<BattlePlayerData>& player : players) {
        if (player) player->ReturnToPool();
    }
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle
