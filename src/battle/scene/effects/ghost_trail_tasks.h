// Ghosts of a unit: copies of its skinned meshes baked in one pose and drawn without scene objects. A trail leaves a
// copy behind at an interval, each fading after its life time; a snapshot keeps one copy at the caster's place and
// fades it by the time of the sequence event that made it.

#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "battle/scene/effects/efx_manager.h"
#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/vec.h"

namespace engine {
class Material;
class Mesh;
class PropertyBlock;
class SkinnedRenderer;
}  // namespace engine

namespace QVClient::Battle {

class RecycleMesh;

/// One baked copy of a skinned mesh, drawn where it was taken.
class EfxManager::MeshSnapShotInfo : public PooledObject {
public:
    /// A pooled copy of the renderer's current pose; its matrix carries the object's place and turn, since the baked
    /// mesh carries its scale already.
    static Ref<MeshSnapShotInfo> CreateSingleMeshInfo(Ref<engine::SkinnedRenderer> renderer);

    Ref<engine::Mesh> mesh() const;
    void Update(float d) { ElapsedTime += d; }
    void UpdateFade(float d) { FadeLerp += d; }

    engine::Mat4 trsMat;
    Ref<RecycleMesh> _recycledMesh;
    float ElapsedTime = 0;
    float FadeLerp = 0;
    Ref<engine::PropertyBlock> mpb;

protected:
    void OnReturnToPool() override;
};

/// Copies of the caster's skinned meshes, taken at an interval while the trail's length lasts.
class EfxManager::BattleEfxTrailTask : public EfxManager::BattleEfxTaskBase {
public:
    /// False only when the trail material cannot be loaded.
    bool InitGhostTrailEfx(uint32_t casterEntityId, Ref<EfxGhostTrailEvent> evt);
    /// Captures the caster's skinned meshes and takes their first copies.
    bool InitMeshInfo(uint32_t entityId);
    /// One copy of each captured mesh, queued at the tail.
    void CreateGhostTrail();

    void Update(float deltaTime, bool simulate) override;
    bool IfOver() override;
    /// Once its last copy has been dropped.
    bool IfNeedDestroy() override;
    void Stop() override;

    bool InitedSuccess = false;
    uint32_t mCasterEntityId;
    int32_t mCasterEntityGoLayer = 0;
    float mSingleTrailLifeTime = 0;
    float mSingleTrailFadeTime = 0;
    Ref<engine::Material> mGhostTrailMat;
    std::string mGhostTrailPath;
    engine::Color mMatColor;
    std::string mShaderColorName;
    /// Oldest first.
    NO_SCRIPT std::deque<Ref<MeshSnapShotInfo>> mQMeshInfo;
    std::vector<Ref<engine::SkinnedRenderer>> mSMRCache;
    float mCreateIntervalCnter = 0;
    float mInterval = 0;
    std::string mShaderFadeName;
    Vec2 mShaderRange{0, 1};
    std::string mNormalName;
    float mNormalValue = 0;
    bool mFadingMode = false;

    BattleEfxTrailTask();

protected:
    void OnReturnToPool() override;
};

/// One copy of the meshes of the caster's host, drawn at the caster and faded by its event's time.
class EfxManager::BattleEfxTrailSnapShotTask : public EfxManager::BattleEfxTaskBase {
public:
    BattleEfxTrailSnapShotTask();

    /// Cannot fail: without meshes there is nothing to draw.
    void InitGhotSnapshotEvent(uint32_t casterEntityId, Ref<EfxGhostSnapShotEvent> cfg);
    /// With the event-local time and the sequence's elapsed time.
    void UpdateBySequence(float curTime, float elapsedTime);
    /// The elapsed time within the event's length.
    float CurTime() const;

    void Update(float deltaTime, bool simulate) override;
    /// Once stopped.
    bool IfOver() override;
    bool IfNeedDestroy() override;

    uint32_t mCasterEntityId;
    float FadeLerp = 0;
    std::vector<Ref<MeshSnapShotInfo>> allPartsSnapshot;
    Ref<EfxGhostSnapShotEvent> evtCfg;
    /// Shared by every part.
    Ref<engine::PropertyBlock> mpb;
    Ref<engine::Material> Material;
    std::string MatPath;

protected:
    void OnReturnToPool() override;

private:
    /// Whether this run loaded `MatPath`, and so owes its release.
    bool materialLoaded = false;
};

}  // namespace QVClient::Battle
