/*
 * Creates battle effects as pooled tasks, keeps them in a map by id, and moves them on each
 * `Update` until they are over. Stopping only marks a task; `Update` later collects finished ids
 * and destroys them after its loop. Effects can also be listed under a sequence instance, whose
 * exit event stops them. `InitOnBattleStart` sets up that listener, and `UnInitOnBattleEnd` drops
 * it and destroys everything left.
 */
#include "battle/scene/effects/efx_manager.h"

#include <vector>

#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/effects/ghost_trail_tasks.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/sequence_events.h"
#include "core/log/qv_log.h"
#include "core/runtime/id_generator.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

namespace {

constexpr uint32_t kInvalidId = GlobalDataDefine::INVALID_ID;
constexpr const char* kScopePath = "globe.battle.efxManager";

// The caster as the failure logs describe it: its object's name, its builder's name and the tag it plays.
void LogCreateFailure(std::string_view format, uint32_t casterId) {
    const Ref<Entity> caster = EntityManager::Ins()->GetEntity(casterId);
    std::string goName;
    std::string builderName;
    // `MAX` stays in the log when the caster is not found.
    ActionSeqBuilder::E_SEQTAG playing = ActionSeqBuilder::E_SEQTAG::MAX;
    if (caster) {
        if (const Ref<SceneObject> go = caster->EntityGo()) goName = go->Name();
        if (const Ref<ActionSeqBuilder> builder = caster->BuilderCfg()) builderName = builder->Name();
        playing = caster->CurPlayingSeqTag();
    }
    QVLog::Error(format, goName, builderName, playing);
}

}  // namespace

EfxManager::BattleEfxTaskBase::BattleEfxTaskBase() : EfxID(GlobalDataDefine::INVALID_ID) {}

void EfxManager::BattleEfxTaskBase::BaseInfoInit(float maxTime) {
    // A reused task gets a new id at each start, so an id kept from its earlier life does not
    // reach the new effect.
    EfxID = IDGenerator::GenerateID();
    mElapsedTime = 0;
    MaxTime = maxTime;
}

void EfxManager::BattleEfxTaskBase::Stop() {
    // Only a mark: the task stays in the manager's map until `Update` finds it ready to destroy.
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

// --- Common effects ---

bool EfxManager::BattleEfxTask_Common::Init(const ActionSeqCommonEfxParam& evt) {
    BaseInfoInit(evt.MaxTime);
    selfDestroyCheck = false;
    hangType = evt.hangType;
    mCasterEntityID = evt.CasterEntityID;
    mWrapMode = evt.wrapMode;
    mbWaitParticlesDie = evt.bWaitParticlesDie;
    mIfChainEffect = evt.bIfChainEffect;
    bUpdateScaleOnlyStart = evt.bIfUpdateScaleOnlyStart;
    mBlueprintAssetName = evt.blueprintPath;
    // `hangType` is used unchecked here; `CreateCommonBattleEfx` refuses a null one before
    // calling.
    mFollowingEntityID = hangType->GetFollowingEntityId(mCasterEntityID);

    Ref<Transform> parent;
    if (evt.efxType == EffectEventBase::E_EFXPARENT::WORLD) {
        if (const Ref<SceneObject> scale = BattleDataManager::scaleNode()) parent = scale->GetTransform();
    } else if (const Ref<Entity> followed = EntityManager::Ins()->GetEntity(mFollowingEntityID)) {
        // A UI effect becomes a sibling of the followed entity's object, not its child. If no
        // entity or object is found, the parent stays null.
        if (const Ref<SceneObject> go = followed->EntityGo()) parent = go->GetTransform()->Parent();
    }

    // The template's offset is not known yet, so this is the bare anchor point. With an anchor at
    // (1,0,0) and a template offset of (0,2,0), the instance is created at (1,0,0) and
    // `initEfxTrans` then moves it to (1,2,0).
    const Vec3 position = getHangTypePos(false);
    const Quat rotation = getHangTypeRotation(false);
    ins = BattleUtils::InstantiateGo(mBlueprintAssetName, position, rotation, parent);
    if (!ins) {
        QVLog::Error("Get Battle Efx PreData Failed : {0}", mBlueprintAssetName);
        return false;
    }
    efxPreData = ins->GetComponent<BattleEfxCache>();
    if (!efxPreData) {
        QVLog::Error("Get Battle Efx PreData Failed : {0}", mBlueprintAssetName);
        // On false the manager returns the task to the pool, which also destroys the instance just
        // made.
        return false;
    }
    if (hangType->IfManualUpdate()) {
        if (std::optional<Vec3> scale = hangType->GetScale(mCasterEntityID)) ins->GetTransform()->SetLocalScale(*scale);
    }
    // Runs before `initEfxTrans`, so the chain starts from the position the instance was created
    // at.
    TryInitChainEffects();
    efxPreData->Init();
    initEfxTrans();
    return true;
}

Vec3 EfxManager::BattleEfxTask_Common::initPos() const {
    return efxPreData ? efxPreData->Snapshot.initPos : Vec3(0, 0, 0);
}

Quat EfxManager::BattleEfxTask_Common::initRot() const {
    return efxPreData ? efxPreData->Snapshot.initRot : Quat::Identity();
}

Vec3 EfxManager::BattleEfxTask_Common::initScale() const {
    return efxPreData ? efxPreData->Snapshot.initScale : Vec3(1, 1, 1);
}

Vec3 EfxManager::BattleEfxTask_Common::getHangTypePos(bool update) {
    if (mIfChainEffect) {
        // The chain's own point is the plain sum of its targets' positions, as the entities answer it.
        std::optional<Vec3> all = EntityManager::Ins()->GetAllTargetPositionOfEntity(mCasterEntityID);
        // For a chain the template's offset is only the fallback when there is no target position;
        // it is not added to the point.
        return all ? *all : initPos();
    }
    // Creation asks by the caster's id, later updates by the followed entity's id, which the hang
    // type may have chosen differently.
    std::optional<Vec3> pos =
        update ? hangType->UpdatePosition(mFollowingEntityID) : hangType->GetPosition(mCasterEntityID);
    // The offset is added along the world axes and does not turn with the hang's rotation: (0,1,0)
    // on an anchor at (2,0,3) gives (2,1,3).
    return pos ? initPos() + *pos : initPos();
}

Quat EfxManager::BattleEfxTask_Common::getHangTypeRotation(bool update) {
    std::optional<Quat> rot =
        update ? hangType->UpdateRotation(mFollowingEntityID) : hangType->GetRotation(mCasterEntityID);
    // The template's rotation is applied first and the hang's on top of it; swapping the factors
    // would change the result.
    return rot ? *rot * initRot() : initRot();
}

Vec3 EfxManager::BattleEfxTask_Common::getHangTypeScale(bool update) {
    std::optional<Vec3> scale =
        update ? hangType->UpdateLocalScale(mFollowingEntityID) : hangType->GetScale(mCasterEntityID);
    // Unlike position and rotation, the hang's scale replaces the template's and is not combined
    // with it.
    return scale ? *scale : initScale();
}

void EfxManager::BattleEfxTask_Common::initEfxTrans() {
    const Ref<Transform> trans = ins->GetTransform();
    trans->SetPosition(getHangTypePos(false));
    trans->SetRotation(getHangTypeRotation(false));
}

void EfxManager::BattleEfxTask_Common::updateEfxTrans() {
    if (!ins) return;
    const Ref<Transform> trans = ins->GetTransform();
    trans->SetPosition(getHangTypePos(true));
    trans->SetRotation(getHangTypeRotation(true));
    // With `bUpdateScaleOnlyStart` the scale set in `Init` stays, even if the followed entity's
    // scale changes.
    if (!bUpdateScaleOnlyStart) trans->SetLocalScale(getHangTypeScale(true));
}

void EfxManager::BattleEfxTask_Common::TryInitChainEffects() {
    if (!mIfChainEffect) return;
    int32_t count = 0;
    const Vec3 start = ins->GetTransform()->Position();
    BattleUtils::GetEffectTransOfAllTargets(mCasterEntityID, start, allTargetsTransPos, count);
    // The count is held within 0 and the list's size before it is used as an iterator offset: a
    // count of 5 with 3 positions becomes 3.
    if (count < 0) count = 0;
    if (static_cast<size_t>(count) > allTargetsTransPos.size()) count = static_cast<int32_t>(allTargetsTransPos.size());
    const std::vector<Vec3> points(allTargetsTransPos.begin(), allTargetsTransPos.begin() + count);
    for (const Ref<engine::LineRenderer>& line : ins->GetComponentsInChildren<engine::LineRenderer>(false)) {
        if (!line) continue;
        line->SetPointCount(count);
        line->SetPoints(points);
    }
}

void EfxManager::BattleEfxTask_Common::Stop() {
    // The manager calls this on each update while an effect that is over still waits for its
    // particles, so it must bear repeated calls.
    if (efxPreData) efxPreData->Stop();
    BattleEfxTaskBase::Stop();
}

bool EfxManager::BattleEfxTask_Common::IfOver() {
    // A `MaxTime` of 0 or less sets no limit, and only `Stop` ends the effect. With a `MaxTime` of
    // 2 it is over once the elapsed time reaches 2.
    return selfDestroyCheck || (MaxTime > 0 && mElapsedTime >= MaxTime);
}

bool EfxManager::BattleEfxTask_Common::IfNeedDestroy() {
    if (!mbWaitParticlesDie) return true;
    // An effect without a particle list that runs out of time is still alive here, because
    // `selfDestroyCheck` is false. The manager then calls `Stop`, which sets it, and the next
    // update destroys the effect.
    return !efxPreData || !efxPreData->IsAlive(selfDestroyCheck);
}

void EfxManager::BattleEfxTask_Common::Update(float dt, bool simulate) {
    if (!ins) {
        // Destroyed elsewhere: the task ends the ordinary way.
        BattleEfxTaskBase::Stop();
        return;
    }
    // Simulated before the time is added, so the clips lag one step: with steps of 0.1 the first
    // update samples them at 0 and the second at 0.1.
    if (simulate) Simulate(dt, false);
    BattleEfxTaskBase::Update(dt, simulate);
}

void EfxManager::BattleEfxTask_Common::Simulate(float t, bool restart) {
    if (efxPreData) efxPreData->Simulate(t, restart, mElapsedTime, mWrapMode);
    // Followed effects are placed again at each step; for the others the placement from `Init`
    // stands.
    if (hangType && hangType->IfManualUpdate()) updateEfxTrans();
}

void EfxManager::BattleEfxTask_Common::OnReturnToPool() {
    BattleEfxTaskBase::OnReturnToPool();
    // Also when it was destroyed with what it hung on, so that the asset layer lets go of it.
    BattleUtils::DestroyBattleSceneNode(ins, mBlueprintAssetName);
    // Cleared after the node is destroyed, as that call needs both the instance and its asset
    // name. A null `efxPreData` also makes the next `Init` start with a zero offset.
    ins = nullptr;
    efxPreData = nullptr;
    hangType = nullptr;
    mBlueprintAssetName.clear();
}

// --- Stop lists ---

bool EfxManager::EfxIDListCollection::PushId(uint32_t efxId) {
    if (efxId == kInvalidId) {
        QVLog::Error("Push Manual Efx Id Failed! Efx Id is Invalid");
        return false;
    }
    // `insert` reports false in `second` when the id is already in the set, which is then
    // unchanged.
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

// --- The manager ---

// Nothing to set up or shut down beyond the battle hooks.
void EfxManager::Init() {}

void EfxManager::UnInit() {}

void EfxManager::InitOnBattleStart() {
    mScope = Scope::QVScope::Create(kScopePath);
    mScope->Listen<ActionSeqPlayEvent>(Bind(this, &EfxManager::onActionSeqPlayEventFinished));
}

void EfxManager::UnInitOnBattleEnd() {
    if (mScope) {
        // The scope is cleared by the same path it was created under, and before the tasks go.
        Scope::QVScope::Clear(kScopePath);
        mScope = nullptr;
    }
    destroyAll();
}

void EfxManager::destroyAll() {
    // Ids are gathered first because `DestoryEfx` erases from the map, which would invalidate the
    // iterator of a loop over it.
    for (const auto& [id, task] : mDictEfxTask) mPendingDestroyId.insert(id);
    const std::set<uint32_t> pending = std::move(mPendingDestroyId);
    // A moved-from set has no guaranteed content, so it is cleared explicitly.
    mPendingDestroyId.clear();
    for (uint32_t id : pending) DestoryEfx(id);
    for (const auto& [insId, list] : mDictManualCollection)
        if (list) list->ReturnToPool();
    mDictManualCollection.clear();
}

void EfxManager::Update(float deltaTime) {
    // Over a copy of the ids: a task's update may reach code that creates or stops effects.
    mUpdateIds.clear();
    for (const auto& [id, task] : mDictEfxTask) mUpdateIds.push_back(id);
    for (uint32_t id : mUpdateIds) {
        auto found = mDictEfxTask.find(id);
        // An effect destroyed by an earlier task in this same pass is skipped. One created during
        // the pass is not in the copied ids and first moves on the next call.
        if (found == mDictEfxTask.end() || !found->second) continue;
        // This reference holds the task while it updates, even if its entry leaves the map
        // meanwhile.
        const Ref<BattleEfxTaskBase> task = found->second;
        if (task->IfOver()) {
            if (task->IfNeedDestroy()) {
                mPendingDestroyId.insert(id);
                continue;
            }
            // Over, but still waiting for its particles: it is told to stop and updated all the
            // same, since the remaining particles move only through `Update`.
            task->Stop();
        }
        task->Update(deltaTime, true);
    }
    const std::set<uint32_t> pending = std::move(mPendingDestroyId);
    mPendingDestroyId.clear();
    // Ids added while these are being destroyed go into the emptied member set and wait for the
    // next call.
    for (uint32_t id : pending) DestoryEfx(id);
}

uint32_t EfxManager::CreateCommonBattleEfx(ActionSeqCommonEfxParam& evt) {
    if (evt.blueprintPath.empty()) {
        LogCreateFailure("Create Efx Failed! GoName : {0}, Entity Builder : {1} Entity CurPlaying Seq : {2}",
                         evt.CasterEntityID);
        return kInvalidId;
    }
    if (!evt.hangType) {
        LogCreateFailure(
            "Create Efx Failed HangType Missing! GoName : {0}, Entity Builder : {1} Entity CurPlaying Seq : {2}",
            evt.CasterEntityID);
        return kInvalidId;
    }
    const Ref<BattleEfxTask_Common> task = MemObjPool<BattleEfxTask_Common>::GetObj();
    bool started = false;
    try {
        started = task->Init(evt);
    } catch (const std::exception& error) {
        QVLog::Error("{0}", error.what());
        // The task is not in the map yet, so it is handed back here before the exception goes on
        // to the caller; otherwise it would be lost to the pool.
        task->ReturnToPool();
        throw;
    }
    if (!started) {
        task->ReturnToPool();
        return kInvalidId;
    }
    const uint32_t id = task->EfxID;
    // Registered only after `Init` succeeded, so the map does not hold a half-built effect.
    mDictEfxTask[id] = task;
    return id;
}

uint32_t EfxManager::CreateGhostTrailEvent(uint32_t casterEntityId, Ref<EfxGhostTrailEvent> evtCfg) {
    Ref<BattleEfxTrailTask> task = MemObjPool<BattleEfxTrailTask>::GetObj();
    if (!task->InitGhostTrailEfx(casterEntityId, evtCfg)) {
        task->ReturnToPool();
        return kInvalidId;
    }
    mDictEfxTask[task->EfxID] = task;
    return task->EfxID;
}

uint32_t EfxManager::CreateGhostTrailSnapshotEvent(uint32_t casterEntityId, Ref<EfxGhostSnapShotEvent> evtCfg) {
    Ref<BattleEfxTrailSnapShotTask> task = MemObjPool<BattleEfxTrailSnapShotTask>::GetObj();
    task->InitGhotSnapshotEvent(casterEntityId, evtCfg);
    mDictEfxTask[task->EfxID] = task;
    return task->EfxID;
}

void EfxManager::UpdateGhosSnapshot(uint32_t efxTaskId, float evtCurTime, float elapsedTime) {
    // The cast gives null for an unknown id or another kind of task, and the call then does
    // nothing.
    if (const Ref<BattleEfxTrailSnapShotTask> snapshot = Cast<BattleEfxTrailSnapShotTask>(GetTask(efxTaskId))) {
        snapshot->UpdateBySequence(evtCurTime, elapsedTime);
    }
}

bool EfxManager::CollectManualEfxId(uint32_t seqInsId, uint32_t efxTaskId) {
    if (seqInsId == kInvalidId) {
        QVLog::Error("CollectManualEfxId Failed! SeqId Is InValid EfxTask Id : {0}", efxTaskId);
        return false;
    }
    // The lookup creates an empty entry for a new sequence instance, which the next line fills
    // from the pool. Later effects of that instance join the same list.
    Ref<EfxIDListCollection>& list = mDictManualCollection[seqInsId];
    if (!list) list = MemObjPool<EfxIDListCollection>::GetObj();
    return list->PushId(efxTaskId);
}

void EfxManager::DestoryEfx(uint32_t taskId) {
    auto found = mDictEfxTask.find(taskId);
    if (found == mDictEfxTask.end()) return;
    const Ref<BattleEfxTaskBase> task = found->second;
    // Taken out of the map before it is reset, so that a lookup during the return does not find
    // it. An id destroyed twice is ignored the second time.
    mDictEfxTask.erase(found);
    if (task) task->ReturnToPool();
}

void EfxManager::onActionSeqPlayEventFinished(ActionSeqPlayEvent& evt) {
    // The event reports other states of a sequence too; only its exit stops the listed effects.
    if (evt.state != E_DURATIONSTATE::EXIT) return;
    auto found = mDictManualCollection.find(evt.InsId);
    if (found == mDictManualCollection.end()) return;
    const Ref<EfxIDListCollection> list = found->second;
    mDictManualCollection.erase(found);
    if (!list) return;
    // Ids whose effects have already ended are skipped. The rest are only marked, so those that
    // wait for their particles can still play out in `Update`.
    for (uint32_t id : list->IDHashList)
        if (const Ref<BattleEfxTaskBase> task = GetTask(id)) task->Stop();
    list->ReturnToPool();
}

Ref<EfxManager::BattleEfxTaskBase> EfxManager::GetTask(uint32_t taskId) const {
    auto found = mDictEfxTask.find(taskId);
    return found == mDictEfxTask.end() ? nullptr : found->second;
}

}  // namespace QVClient::Battle
