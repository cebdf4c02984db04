#include "battle/acts/battle_co_act_base.h"

#include "battle/model/global_data_define.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

BattleCoActBase::BattleCoActBase() : belongRound(GlobalDataDefine::INVALID_INT) {}

std::string BattleCoActBase::ToString() const {
    BATTLE_UNBUILT();
    return {};
}

float BattleCoActBase::GetTime() const {
    BATTLE_UNBUILT();
    return 0;
}

std::string BattleCoActBase::ScopeName() const {
    return scopeName;
}
void BattleCoActBase::SetScopeName(std::string name) {
    scopeName = std::move(name);
}
int32_t BattleCoActBase::BelongRound() const {
    return belongRound;
}
void BattleCoActBase::SetBelongRound(int32_t round) {
    belongRound = round;
}
RoutineHandle BattleCoActBase::CurrentHandler() const {
    return currentHandler;
}
void BattleCoActBase::SetCurrentHandler(RoutineHandle handle) {
    currentHandler = handle;
}
bool BattleCoActBase::_mbIfMainAction() const {
    return ifMainAction;
}
void BattleCoActBase::Set_mbIfMainAction(bool value) {
    ifMainAction = value;
}
Ref<QVActionList> BattleCoActBase::mActionList() const {
    return actionList;
}
void BattleCoActBase::SetmActionList(Ref<QVActionList> list) {
    actionList = std::move(list);
}

void BattleCoActBase::InitBattleProcedure(int32_t, int32_t, Ref<QVActionList>, bool) {
    BATTLE_UNBUILT();
}
void BattleCoActBase::InitBattleProcedure(std::string, bool) {
    BATTLE_UNBUILT();
}
void BattleCoActBase::Excecute(Ref<ClientAction>, Ref<BattleFullField>) {
    BATTLE_UNBUILT();
}

Wait BattleCoActBase::WaitForSubCo() {
    BATTLE_UNBUILT();
    return {};
}

Wait BattleCoActBase::waitForSubCoList(std::vector<RoutineHandle>&) {
    BATTLE_UNBUILT();
    return {};
}

Wait BattleCoActBase::WaitTargetSeqFinished(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

float BattleCoActBase::AllPlaySameSeq(ActionSeqBuilder::E_SEQTAG, std::optional<std::vector<Vec3>>) {
    BATTLE_UNBUILT();
    return 0;
}

Wait BattleCoActBase::WaitPlaySameSeqFinish() {
    BATTLE_UNBUILT();
    return {};
}

void BattleCoActBase::scheduleAOETarget(int32_t, Ref<Entity>, float, Ref<BattleActionHit>, int32_t) {
    BATTLE_UNBUILT();
}

Ref<ClientAction> BattleCoActBase::TryGetDeadActionByPointer(BattlePosPointer) {
    BATTLE_UNBUILT();
    return {};
}

void BattleCoActBase::StartReadyCo(Ref<Entity>) {
    BATTLE_UNBUILT();
}

bool BattleCoActBase::checkEmerginAction(BattlePosPointer) {
    BATTLE_UNBUILT();
    return false;
}

void BattleCoActBase::tryDestroySpellCard(Ref<Entity>, BattlePosPointer) {
    BATTLE_UNBUILT();
}

void BattleCoActBase::OnReturnToPool() {
    BATTLE_UNBUILT();
    QVCoRountine::OnReturnToPool();
}

}  // namespace QVClient::Battle
