/*
 * Bakes the current pose of a unit's skinned meshes into pooled meshes and draws those copies
 * directly every frame, with no scene object behind them. A trail captures the caster's renderers
 * once, bakes further copies as its interval passes, ages and fades each by frame time and drops
 * finished ones from the front of its queue. A snapshot bakes one set at its start and takes its
 * fade from the sequence instead. The init call must come first, as it loads the material and
 * fills the copies; the return to the pool hands both back.
 */
#include "battle/scene/effects/ghost_trail_tasks.h"

#include <cmath>

#include "assets/qv_asset_mgr.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/effects/recycle_mesh.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/sequences/effect_events.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/math/scalar.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_values.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

namespace {

/// The skinned renderers registered for a scene object's model cache, in order.
std::vector<Ref<engine::SkinnedRenderer>> SkinnedRenderersOf(const Ref<SceneObject>& node) {
    std::vector<Ref<engine::SkinnedRenderer>> found;
    if (!node) return found;
    for (const auto& info : GoCacheMgr::Ins()->ForEachRenderInfo(node->InstanceId()))
        if (Ref<engine::SkinnedRenderer> skinned = Cast<engine::SkinnedRenderer>(info.renderer))
            found.push_back(skinned);
    return found;
}

/// A zero scale keeps its axis rather than dividing by zero.
float Reciprocal(float value) {
    return value == 0 ? 1 : 1 / value;
}

/// The fade fraction reached `elapsed` into a fade that takes `fadeTime`; a fade without time is complete at once.
float FadeStep(float elapsed, float fadeTime) {
    // Given a frame's delta this is the step to add: 0.1 of a fade of 0.5 is 0.2. The infinite
    // step is clamped to 1 before it is written to a block.
    return fadeTime > 0 ? elapsed / fadeTime : engine::Math::Infinity;
}

// Fades either the colour toward black or a shader float across the range. At fade 0.25 a range of
// (0, 1) writes 0.25 and a range of (1, 0) writes 0.75. Callers clamp the fade to 0..1 first.
void WriteFade(engine::PropertyBlock& block, bool fadingMode, const std::string& colorName, engine::Color color,
               const std::string& fadeName, Vec2 range, float fade) {
    if (fadingMode)
        block.SetColor(colorName, engine::Color::Lerp(color, engine::Color::Black(), fade));
    else
        block.SetFloat(fadeName, engine::Math::Lerp(range.x, range.y, fade));
}

}  // namespace

// Copies.

Ref<EfxManager::MeshSnapShotInfo> EfxManager::MeshSnapShotInfo::CreateSingleMeshInfo(
    Ref<engine::SkinnedRenderer> renderer) {
    Ref<MeshSnapShotInfo> info = MemObjPool<MeshSnapShotInfo>::GetObj();
    Ref<engine::Transform> transform = renderer->GetTransform();
    const Vec3 scale = transform->WorldScale();
    // The reciprocal sits on the right, so it acts on a vertex before the object's matrix: a world
    // scale of 2 meets 0.5 and leaves 1, where the plain matrix would scale the copy twice.
    const engine::Mat4 unscale =
        engine::Mat4::FromScale({Reciprocal(scale.x), Reciprocal(scale.y), Reciprocal(scale.z)});
    info->trsMat = transform->LocalToWorld() * unscale;
    info->_recycledMesh = RecycleMesh::GetOrCreateRecycledMesh();
    renderer->Bake(info->_recycledMesh->MeshData);
    // A block per copy lets a trail's copies share one material and still fade separately, each by
    // its own age.
    info->mpb = Make<engine::PropertyBlock>();
    info->ElapsedTime = 0;
    info->FadeLerp = 0;
    return info;
}

Ref<engine::Mesh> EfxManager::MeshSnapShotInfo::mesh() const {
    return _recycledMesh ? _recycledMesh->MeshData : nullptr;
}

// The baked mesh goes back to its own pool and the reference is dropped with it, so a pooled copy
// cannot hold on to a mesh that is in use elsewhere. The matrix is left alone, since the next bake
// overwrites it.
void EfxManager::MeshSnapShotInfo::OnReturnToPool() {
    if (_recycledMesh) {
        _recycledMesh->ReturnToPool();
        _recycledMesh = nullptr;
    }
    if (mpb) mpb->Clear();
    mpb = nullptr;
    ElapsedTime = 0;
    FadeLerp = 0;
    PooledObject::OnReturnToPool();
}

// The trail.

EfxManager::BattleEfxTrailTask::BattleEfxTrailTask() : mCasterEntityId(GlobalDataDefine::INVALID_ID) {}

// A missing event or material gives false. A missing caster still gives true, with `InitedSuccess`
// false and no copies queued.
bool EfxManager::BattleEfxTrailTask::InitGhostTrailEfx(uint32_t casterEntityId, Ref<EfxGhostTrailEvent> evt) {
    if (!evt) {
        QVLog::Error("InitGhostTrailEfx Failed!!! : {0}", std::string_view("no ghost trail event"));
        return false;
    }
    mSingleTrailLifeTime = evt->LifeTime;
    mSingleTrailFadeTime = evt->FadeTime;
    mInterval = evt->Interval;
    mShaderFadeName = evt->ShaderFadeName;
    mShaderRange = evt->ShaderFadeRange;
    mNormalName = evt->ShaderNormalParamName;
    mNormalValue = evt->ShaderNormalValue;
    mFadingMode = evt->FadingMode;
    mGhostTrailMat = QVAssetMgr::Load<engine::Material>(evt->GhostTrailMatPath);
    if (!mGhostTrailMat) {
        QVLog::Error("InitGhostTrailEfx Failed!!! : {0}", evt->GhostTrailMatPath);
        return false;
    }
    // Stored after the load has succeeded, because a non-empty path is what makes the return to
    // the pool release the material.
    mGhostTrailPath = evt->GhostTrailMatPath;
    mMatColor = evt->MatColor;
    mShaderColorName = evt->ShaderColorName;
    mGhostTrailMat->SetColor(mShaderColorName, mMatColor);
    mGhostTrailMat->SetFloat(mNormalName, mNormalValue);
    BaseInfoInit(evt->Length);
    InitedSuccess = InitMeshInfo(casterEntityId);
    return true;
}

// Refuses while copies are queued, so a running trail is not captured twice. The layer is read
// once here; a later change of the caster's layer does not reach the trail.
bool EfxManager::BattleEfxTrailTask::InitMeshInfo(uint32_t entityId) {
    mCasterEntityId = entityId;
    if (!mQMeshInfo.empty()) return false;
    Ref<Entity> caster = EntityManager::Ins()->GetEntity(entityId);
    Ref<SceneObject> node = caster ? caster->EntityGo() : nullptr;
    if (!node) return false;
    mCasterEntityGoLayer = node->Layer();
    mSMRCache.clear();
    for (const Ref<engine::SkinnedRenderer>& renderer : SkinnedRenderersOf(node)) {
        mSMRCache.push_back(renderer);
        mQMeshInfo.push_back(MeshSnapShotInfo::CreateSingleMeshInfo(renderer));
    }
    return true;
}

// Bakes from the renderers captured at init without a new lookup, so a renderer added to the
// caster later leaves no ghost.
void EfxManager::BattleEfxTrailTask::CreateGhostTrail() {
    for (const Ref<engine::SkinnedRenderer>& renderer : mSMRCache)
        if (renderer) mQMeshInfo.push_back(MeshSnapShotInfo::CreateSingleMeshInfo(renderer));
}

void EfxManager::BattleEfxTrailTask::Update(float deltaTime, bool simulate) {
    // Past the trail's length no new copies are taken, while the loop below goes on ageing the old
    // ones. With a length of 0 just the copies from init appear.
    if (mElapsedTime < MaxTime) {
        // The counter is tested before the frame is added and restarts from 0, dropping any
        // excess. With an interval of 0.1 and frames of 0.04 it passes at 0.12, so copies come
        // every third frame.
        if (mCreateIntervalCnter > mInterval) {
            mCreateIntervalCnter = 0;
            CreateGhostTrail();
        }
        mCreateIntervalCnter += deltaTime;
    }
    size_t finished = 0;
    for (const Ref<MeshSnapShotInfo>& info : mQMeshInfo) {
        // Nothing is written to the block before the life time is over, so until then the copy
        // shows the material's own values. The clamp applies to the written value alone;
        // `FadeLerp` itself may pass 1.
        if (info->ElapsedTime > mSingleTrailLifeTime) {
            info->UpdateFade(FadeStep(deltaTime, mSingleTrailFadeTime));
            WriteFade(*info->mpb, mFadingMode, mShaderColorName, mMatColor, mShaderFadeName, mShaderRange,
                      engine::Math::Clamp01(info->FadeLerp));
            if (info->FadeLerp > mShaderRange.y) ++finished;
        }
        info->Update(deltaTime);
        engine::Graphics::DrawMesh(info->mesh(), info->trsMat, mGhostTrailMat, mCasterEntityGoLayer, info->mpb, 0);
    }
    // Removal waits for the end of the loop, as popping inside it would invalidate the iterators.
    // A count is enough because the copies share one life time and fade time, so the oldest, at
    // the front, finish first.
    for (size_t i = 0; i < finished && !mQMeshInfo.empty(); ++i) {
        Ref<MeshSnapShotInfo> oldest = mQMeshInfo.front();
        mQMeshInfo.pop_front();
        oldest->ReturnToPool();
    }
    BattleEfxTaskBase::Update(deltaTime, simulate);
}

bool EfxManager::BattleEfxTrailTask::IfOver() {
    // Without a positive length the trail is over only once it has been stopped.
    return selfDestroyCheck || (MaxTime > 0 && mElapsedTime >= MaxTime);
}

bool EfxManager::BattleEfxTrailTask::IfNeedDestroy() {
    // This can stay false well after the trail is over, which leaves the queued copies time to
    // fade out.
    return mQMeshInfo.empty();
}

void EfxManager::BattleEfxTrailTask::Stop() {
    BattleEfxTaskBase::Stop();
}

void EfxManager::BattleEfxTrailTask::OnReturnToPool() {
    InitedSuccess = false;
    mCasterEntityId = GlobalDataDefine::INVALID_ID;
    mCasterEntityGoLayer = 0;
    mSMRCache.clear();
    std::deque<Ref<MeshSnapShotInfo>> copies;
    // Swapped out first, so the member is already empty while the copies are being returned.
    copies.swap(mQMeshInfo);
    for (const Ref<MeshSnapShotInfo>& info : copies) info->ReturnToPool();
    mShaderColorName.clear();
    mShaderFadeName.clear();
    mNormalName.clear();
    mCreateIntervalCnter = 0;
    mGhostTrailMat = nullptr;
    if (!mGhostTrailPath.empty()) QVAssetMgr::Release(mGhostTrailPath);
    mGhostTrailPath.clear();
    BattleEfxTaskBase::OnReturnToPool();
}

// The snapshot.

EfxManager::BattleEfxTrailSnapShotTask::BattleEfxTrailSnapShotTask() : mCasterEntityId(GlobalDataDefine::INVALID_ID) {}

// The meshes come from the caster's host, while `Update` places them at the caster itself. The
// material is loaded only if something was baked, but the block is made in any case, because
// `UpdateBySequence` writes to it whenever there is an event.
void EfxManager::BattleEfxTrailSnapShotTask::InitGhotSnapshotEvent(uint32_t casterEntityId,
                                                                   Ref<EfxGhostSnapShotEvent> cfg) {
    evtCfg = cfg;
    mCasterEntityId = casterEntityId;
    mpb = Make<engine::PropertyBlock>();
    Ref<Entity> host = EntityManager::Ins()->GetHostEntity(casterEntityId);
    for (const Ref<engine::SkinnedRenderer>& renderer : SkinnedRenderersOf(host ? host->EntityGo() : nullptr))
        allPartsSnapshot.push_back(MeshSnapShotInfo::CreateSingleMeshInfo(renderer));
    if (!allPartsSnapshot.empty() && cfg) {
        Material = QVAssetMgr::Load<engine::Material>(cfg->GhostTrailMatPath);
        if (Material) {
            MatPath = cfg->GhostTrailMatPath;
            materialLoaded = true;
            Material->SetColor(cfg->ShaderColorName, cfg->MatColor);
            Material->SetFloat(cfg->ShaderNormalParamName, cfg->ShaderNormalValue);
        } else {
            QVLog::Error("InitGhotSnapshotEvent Failed!!! Can't Load Material : {0}", cfg->GhostTrailMatPath);
        }
    }
    BaseInfoInit(cfg ? cfg->Length : 0);
}

void EfxManager::BattleEfxTrailSnapShotTask::UpdateBySequence(float curTime, float elapsedTime) {
    if (evtCfg) {
        // A fade without time begins at the event's end and is complete at once, rather than a division of zero by
        // zero.
        const float fadeTime = evtCfg->FadeTime > 0 ? evtCfg->FadeTime : 0;
        // Negative before the fade begins. With a length of 2 and a fade time of 0.5 the fade
        // starts at 1.5, so a time of 1.75 is 0.25 into it and half faded.
        const float into = curTime - (evtCfg->Length - fadeTime);
        FadeLerp = into >= 0 ? (fadeTime > 0 ? into / fadeTime : 1) : 0;
        // Written at fade 0 as well, so moving the event's time back before the fade restores the
        // unfaded look.
        WriteFade(*mpb, evtCfg->FadingMode, evtCfg->ShaderColorName, evtCfg->MatColor, evtCfg->ShaderFadeName,
                  evtCfg->ShaderFadeRange, engine::Math::Clamp01(FadeLerp));
    }
    // The sequence sets this task's clock; `Update` here does not call the base and adds no frame
    // time.
    mElapsedTime = elapsedTime;
}

float EfxManager::BattleEfxTrailSnapShotTask::CurTime() const {
    const float length = evtCfg ? evtCfg->Length : 0;
    // Without a positive length the time is returned as it is, since `fmod` by zero gives NaN.
    // Otherwise it wraps: a length of 2 and 5 elapsed give 1.
    if (length <= 0) return mElapsedTime;
    return std::fmod(mElapsedTime, length);
}

void EfxManager::BattleEfxTrailSnapShotTask::Update(float, bool) {
    Ref<Entity> caster = EntityManager::Ins()->GetEntity(mCasterEntityId);
    if (!caster || !Material) return;
    const Ref<SceneObject> node = caster->EntityGo();
    const int32_t layer = node ? node->Layer() : 0;
    const Vec3 position = caster->Position();
    for (const Ref<MeshSnapShotInfo>& part : allPartsSnapshot) {
        // The position is read anew each frame, but the turn and scale stay those of the bake, so
        // the snapshot moves with the caster without turning with it.
        const engine::Mat4 where = engine::Mat4::Compose(position, part->trsMat.Rotation(), part->trsMat.Scale());
        engine::Graphics::DrawMesh(part->mesh(), where, Material, layer, mpb, 0);
    }
}

bool EfxManager::BattleEfxTrailSnapShotTask::IfOver() {
    return selfDestroyCheck;
}

bool EfxManager::BattleEfxTrailSnapShotTask::IfNeedDestroy() {
    // Nothing is left to fade out after the end, unlike the trail, so destruction need not wait.
    return true;
}

void EfxManager::BattleEfxTrailSnapShotTask::OnReturnToPool() {
    evtCfg = nullptr;
    mElapsedTime = 0;
    mCasterEntityId = GlobalDataDefine::INVALID_ID;
    Material = nullptr;
    if (materialLoaded && !MatPath.empty()) QVAssetMgr::Release(MatPath);
    materialLoaded = false;
    MatPath.clear();
    if (mpb) mpb->Clear();
    mpb = nullptr;
    std::vector<Ref<MeshSnapShotInfo>> parts;
    parts.swap(allPartsSnapshot);
    for (const Ref<MeshSnapShotInfo>& part : parts) part->ReturnToPool();
    FadeLerp = 0;
    BattleEfxTaskBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
