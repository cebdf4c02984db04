/*
 * Hands model requests to a single shared stage and creates that stage on demand. With a stage
 * present a request goes straight to ShowOnStage; otherwise it is queued until OnStageCreated
 * receives the new object and serves the queue. ReleaseModelCache during a creation only marks the
 * arrival for destruction, and a later request takes that mark back.
 */
#include "tower/ui/qv_game_model_service.h"

#include <utility>

#include "assets/qv_asset_mgr.h"
#include "core/log/qv_log.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/raw_image.h"
#include "tower/ui/infi_model.h"

namespace ZR {

void QVGameModelService::SetRenderTexture(Ref<engine::RawImage> ctl, int32_t modelInfoId) {
    if (m_modelStageCtl) {
        ShowOnStage(ctl, modelInfoId);
        return;
    }
    // One stage at a time: a request made while it is being created waits for it.
    pendingModels.push_back({ctl, modelInfoId});
    // A request after a release wants the stage again, so the creation already under way is kept
    // and no second one is started.
    releaseOnArrival = false;
    if (!stageCreating) InitModelStage(nullptr);
}

void QVGameModelService::ShowOnStage(const Ref<engine::RawImage>& ctl, int32_t modelInfoId) {
    m_modelStageCtl->GetSceneObject()->SetActive(true);
    // `SetHero` comes before `RenderTarget` because its first call makes the texture. The image
    // may be gone by the time a queued request is served, hence the check on `ctl`.
    m_modelStageCtl->SetHero(modelInfoId);
    if (ctl) ctl->SetTexture(m_modelStageCtl->RenderTarget());
}

void QVGameModelService::SetActive(bool isActive) {
    if (m_modelStageCtl) m_modelStageCtl->GetSceneObject()->SetActive(isActive);
}

void QVGameModelService::DeleteHero() {
    if (m_modelStageCtl) m_modelStageCtl->DestroyHero();
}

void QVGameModelService::ReleaseModelCache() {
    if (stageCreating) {
        // The stage on its way is not wanted any more, nor are the models asked for meanwhile.
        pendingModels.clear();
        stageCallbacks.clear();
        releaseOnArrival = true;
    }
    if (!m_modelStageCtl) return;
    QVClient::QVAssetMgr::DestroyUIGo(m_modelStageCtl->GetSceneObject()->InstanceId());
    m_modelStageCtl = nullptr;
}

void QVGameModelService::InitModelStage(Delegate<void()> callback) {
    if (callback) stageCallbacks.push_back(std::move(callback));
    releaseOnArrival = false;
    if (stageCreating) return;
    stageCreating = true;
    const int32_t request = QVClient::QVAssetMgr::CreateSceneNodeAsync(
        blueprintPath, [self = Ref<QVGameModelService>(this)](const std::string&, Ref<SceneObject> go, int32_t) {
            self->OnStageCreated(std::move(go));
        });
    if (request == 0) {
        QVClient::QVLog::Error("[infi] cannot create the model stage {0}", blueprintPath);
        // Runs the normal arrival path without an object, which resets `stageCreating`; otherwise
        // later requests would queue behind a creation that never started.
        OnStageCreated(nullptr);
    }
}

void QVGameModelService::OnStageCreated(Ref<SceneObject> go) {
    stageCreating = false;
    // Both lists are emptied before any callback runs, so a callback that asks for another model
    // or stage does not change the lists being walked.
    std::vector<PendingModel> pending = std::move(pendingModels);
    std::vector<Delegate<void()>> callbacks = std::move(stageCallbacks);
    pendingModels.clear();
    stageCallbacks.clear();
    if (std::exchange(releaseOnArrival, false)) {
        if (go) QVClient::QVAssetMgr::DestroyUIGo(go->InstanceId());
        return;
    }
    const Ref<InfiModel> stage = go ? go->GetComponent<InfiModel>() : nullptr;
    if (!stage) {
        // Without a stage the waiting requests are dropped; the next one starts a new creation.
        if (go) {
            QVClient::QVLog::Error("[infi] the model stage {0} has no InfiModel", blueprintPath);
            QVClient::QVAssetMgr::DestroySceneNode(go->InstanceId());
        }
        return;
    }
    // `InitModelStage` can also run while a stage exists; the new one then replaces it.
    // `stageCreating` is already false here, so the release destroys the old stage at once.
    if (m_modelStageCtl && m_modelStageCtl != stage) ReleaseModelCache();
    m_modelStageCtl = stage;
    for (const Delegate<void()>& callback : callbacks) {
        if (callback) callback();
    }
    for (const PendingModel& request : pending) {
        // A callback may have released the stage just before.
        if (!m_modelStageCtl) break;
        ShowOnStage(request.ctl.Lock(), request.modelInfoId);
    }
}

}  // namespace ZR
