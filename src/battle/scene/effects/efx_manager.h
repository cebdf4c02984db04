// The battle's effects: common effects made from templates, ghost trails and trail snapshots, each a pooled task that
// the manager advances every frame and destroys when it is over. Effects controlled by logic end with their sequence.

#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/scene/effects/battle_efx_cache.h"
#include "battle/scene/effects/hang_types.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/effect_events.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/pooled_object.h"
#include "core/runtime/singleton.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

struct ActionSeqPlayEvent;

class EfxManager : public QVSingleton<EfxManager>, public IBattleInitFunc, public IBattleUpdate {
public:
    /// The request for a common effect.
    struct ActionSeqCommonEfxParam {
        std::string blueprintPath;
        /// Seconds of effect time; 0 or less for no limit.
        float MaxTime = 0;
        uint32_t CasterEntityID = 0;
        Ref<IHangType> hangType;
        ActionSequence::WrapMode wrapMode = ActionSequence::WrapMode::Once;
        /// After its end the effect lasts until no particle is alive.
        bool bWaitParticlesDie = false;
        /// Links the caster with all its targets.
        bool bIfChainEffect = false;
        EffectEventBase::E_EFXPARENT efxType = EffectEventBase::E_EFXPARENT::WORLD;
        /// A followed effect takes its scale at creation only.
        bool bIfUpdateScaleOnlyStart = false;
    };

    /// The pooled base of effect tasks.
    class BattleEfxTaskBase : public PooledObject {
    public:
        BattleEfxTaskBase();

        /// Takes a new id, restarts the elapsed time and sets the limit.
        void BaseInfoInit(float maxTime);
        virtual void Stop();
        virtual bool IfOver() = 0;
        virtual bool IfNeedDestroy() = 0;
        virtual void Update(float dt, bool simulate);

        /// All bits set while not in use.
        uint32_t EfxID;
        /// Set once the task has been stopped.
        bool selfDestroyCheck = false;
        float MaxTime = 0;
        float mElapsedTime = 0;

    protected:
        void OnReturnToPool() override;
    };

    /// One scene object made from an effect template, driven by hand and, when its hang type follows, placed anew
    /// every frame.
    class BattleEfxTask_Common : public BattleEfxTaskBase {
    public:
        /// False when the object or its `BattleEfxCache` cannot be had; whatever was made is given back with the task.
        bool Init(const ActionSeqCommonEfxParam& evt);
        void Stop() override;
        bool IfOver() override;
        bool IfNeedDestroy() override;
        void Update(float dt, bool simulate) override;
        void Simulate(float t, bool restart);

        Ref<SceneObject> ins;
        Ref<BattleEfxCache> efxPreData;
        ActionSequence::WrapMode mWrapMode = ActionSequence::WrapMode::Once;
        Ref<IHangType> hangType;
        uint32_t mCasterEntityID = 0;
        uint32_t mFollowingEntityID = 0;
        bool mbWaitParticlesDie = false;
        bool mIfChainEffect = false;
        bool bUpdateScaleOnlyStart = false;
        std::string mBlueprintAssetName;
        /// The chain's points; grown on demand and kept across reuse.
        std::vector<Vec3> allTargetsTransPos = std::vector<Vec3>(6);

    protected:
        void OnReturnToPool() override;

    private:
        Vec3 initPos() const;
        Quat initRot() const;
        Vec3 initScale() const;
        Vec3 getHangTypePos(bool update);
        Quat getHangTypeRotation(bool update);
        Vec3 getHangTypeScale(bool update);
        void initEfxTrans();
        void updateEfxTrans();
        void TryInitChainEffects();
    };

    /// The effect ids a sequence instance asked to be stopped with it.
    class EfxIDListCollection : public PooledObject {
    public:
        bool PushId(uint32_t efxId);

        NO_SCRIPT std::set<uint32_t> IDHashList;

    protected:
        void OnGetFromPool() override;
        void OnReturnToPool() override;
    };

    // The ghost tasks, in ghost_trail_tasks.h.
    class MeshSnapShotInfo;
    class BattleEfxTrailTask;
    class BattleEfxTrailSnapShotTask;

    void Init() override;
    void UnInit() override;
    /// Takes "globe.battle.efxManager" and hears event 16.
    void InitOnBattleStart() override;
    /// Clears the scope and destroys every effect.
    void UnInitOnBattleEnd() override;
    void Update(float deltaTime) override;

    /// The new effect's id, or the invalid id without a template path or when it does not start.
    uint32_t CreateCommonBattleEfx(ActionSeqCommonEfxParam& evt);
    uint32_t CreateGhostTrailEvent(uint32_t casterEntityId, Ref<EfxGhostTrailEvent> evtCfg);
    uint32_t CreateGhostTrailSnapshotEvent(uint32_t casterEntityId, Ref<EfxGhostSnapShotEvent> evtCfg);
    /// Ids of other task kinds and unknown ids are ignored.
    void UpdateGhosSnapshot(uint32_t efxTaskId, float evtCurTime, float elapsedTime);
    /// False for the invalid sequence id.
    bool CollectManualEfxId(uint32_t seqInsId, uint32_t efxTaskId);
    /// Unknown ids are ignored.
    void DestoryEfx(uint32_t taskId);
    /// The task under the id, or none.
    Ref<BattleEfxTaskBase> GetTask(uint32_t taskId) const;

private:
    /// Event 16: an ending instance stops the effects it collected.
    void onActionSeqPlayEventFinished(ActionSeqPlayEvent& evt);
    void destroyAll();

    std::map<uint32_t, Ref<BattleEfxTaskBase>> mDictEfxTask;
    std::set<uint32_t> mPendingDestroyId;
    std::map<uint32_t, Ref<EfxIDListCollection>> mDictManualCollection;
    Ref<Scope::QVScope> mScope;
    /// The ids walked by one update, kept to spare the frame an allocation.
    std::vector<uint32_t> mUpdateIds;
};

}  // namespace QVClient::Battle
