/*
 * Creates ghost-trail effects as pooled tasks and keeps them in mDictEfxTask under their effect
 * ids. A creation call takes a task from its pool, initialises it from the event config, registers
 * it and returns its id. Later calls reach the task through that id, as UpdateGhosSnapshot does
 * each time a sequence moves a snapshot on.
 */
#include "battle/scene/efx_manager.h"

#include <type_traits>

#include "battle/model/global_data_define.h"
#include "battle/model/unbuilt.h"
#include "battle/scene/ghost_trail_tasks.h"
#include "battle/scene/sequence_events.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"

namespace QVClient::Battle {

EfxManager::BattleEfxTaskBase::BattleEfxTaskBase() : EfxID(GlobalDataDefine::INVALID_ID) {}

void EfxManager::BattleEfxTaskBase::BaseInfoInit(float) {
    BATTLE_UNBUILT();
}

// Raises a flag and nothing more; the task stays registered, and a return to the pool lowers the
// flag again.
void EfxManager::BattleEfxTaskBase::Stop() {
    selfDestroyCheck = true;
}

void EfxManager::BattleEfxTaskBase::Update(float dt, bool) {
    mElapsedTime += dt;
}

void EfxManager::BattleEfxTaskBase::OnReturnToPool() {
    EfxID = GlobalDataDefine::INVALID_ID;
    selfDestroyCheck = false;
    MaxTime = 0;
    mElapsedTime = 0;
    PooledObject::OnReturnToPool();
}

// Refuses the invalid id and duplicates, so the set holds each collected id once. False means that
// nothing was added.
bool EfxManager::EfxIDListCollection::PushId(uint32_t efxId) {
    if (efxId == GlobalDataDefine::INVALID_ID) {
        QVLog::Error("Push Manual Efx Id Failed! Efx Id is Invalid");
        return false;
    }
    if (!IDHashList.insert(efxId).second) {
        QVLog::Error("Push Manual Efx Id Failed! EfxId : {0} is Already Exists", efxId);
        return false;
    }
    return true;
}

void EfxManager::EfxIDListCollection::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    IDHashList.clear();
}

void EfxManager::EfxIDListCollection::OnReturnToPool() {
    IDHashList.clear();
    PooledObject::OnReturnToPool();
}

// Nothing to set up or shut down beyond the battle hooks.
void EfxManager::Init() {}

void EfxManager::UnInit() {}

void EfxManager::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void EfxManager::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void EfxManager::Update(float) {
    BATTLE_UNBUILT();
}

uint32_t EfxManager::CreateCommonBattleEfx(ActionSeqCommonEfxParam&) {
    BATTLE_UNBUILT();
    return 0;
}

uint32_t EfxManager::CreateGhostTrailEvent(uint32_t casterEntityId, Ref<EfxGhostTrailEvent> evtCfg) {
    Ref<BattleEfxTrailTask> task = MemObjPool<BattleEfxTrailTask>::GetObj();
    // A failed init sends the task straight back to its pool, before it is registered, and the
    // caller gets INVALID_ID.
    if (!task->InitGhostTrailEfx(casterEntityId, evtCfg)) {
        task->ReturnToPool();
        return GlobalDataDefine::INVALID_ID;
    }
    // The init must have set EfxID by now, since a task from the pool starts with INVALID_ID.
    mDictEfxTask[task->EfxID] = task;
    return task->EfxID;
}

uint32_t EfxManager::CreateGhostTrailSnapshotEvent(uint32_t casterEntityId, Ref<EfxGhostSnapShotEvent> evtCfg) {
    Ref<BattleEfxTrailSnapShotTask> task = MemObjPool<BattleEfxTrailSnapShotTask>::GetObj();
    task->InitGhotSnapshotEvent(casterEntityId, evtCfg);
    mDictEfxTask[task->EfxID] = task;
    return task->EfxID;
}

// An unknown id, or the id of another kind of task, is ignored.
void EfxManager::UpdateGhosSnapshot(uint32_t efxTaskId, float evtCurTime, float elapsedTime) {
    auto found = mDictEfxTask.find(efxTaskId);
    if (found == mDictEfxTask.end()) return;
    if (Ref<BattleEfxTrailSnapShotTask> snapshot = Cast<BattleEfxTrailSnapShotTask>(found->second))
        snapshot->UpdateBySequence(evtCurTime, elapsedTime);
}

bool EfxManager::CollectManualEfxId(uint32_t, uint32_t) {
    BATTLE_UNBUILT();
    return false;
}

void EfxManager::DestoryEfx(uint32_t) {
    BATTLE_UNBUILT();
}

void EfxManager::OnActionSeqPlay(ActionSeqPlayEvent&) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
