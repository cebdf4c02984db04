/*
 * Keeps at most one model on the stage and draws it through a camera into a texture that outlives
 * the models. SetHero makes the texture on its first call that finds none, then starts an
 * asynchronous load; OnModelCreated puts the new model in place of the old one, sets it up from
 * its table row and fires the opening trigger. From then on OnFixedUpdate watches the animator
 * until the idle trigger is due. DestroyHero removes the model but keeps the texture object for
 * the next one, and OnDestroy gives the texture up.
 */
#include "tower/ui/infi_model.h"

#include "assets/qv_asset_mgr.h"
#include "core/log/qv_log.h"
#include "engine/animation/animator.h"
#include "engine/math/quat.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tables/card.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"

namespace ZR {

namespace {

/// The row's three values; a short list is logged and filled with `fill`.
engine::Vec3 Triple(const Ref<List<float>>& values, float fill, int32_t modelInfoId, const char* column) {
    // Starting from `fill` makes a missing list and a short one both usable: {2, 3} with fill 1
    // becomes (2, 3, 1). Values past the third are ignored without a log entry.
    engine::Vec3 v{fill, fill, fill};
    const size_t count = values ? values->size() : 0;
    if (count < 3) {
        QVClient::QVLog::Error("[infi] model info {0} has {1} values of {2}, not 3", modelInfoId,
                               static_cast<int32_t>(count), column);
    }
    if (count > 0) v.x = (*values)[0];
    if (count > 1) v.y = (*values)[1];
    if (count > 2) v.z = (*values)[2];
    return v;
}

/// The model and everything below it take the layer that the stage's camera draws.
void TakeLayer(const Ref<SceneObject>& go, int32_t layer) {
    go->SetLayer(layer);
    // Over a copy: a layer hook might change the children.
    const std::vector<Ref<SceneObject>> children = go->Children();
    for (const Ref<SceneObject>& child : children) {
        if (child) TakeLayer(child, layer);
    }
}

}  // namespace

Ref<engine::RenderTexture> InfiModel::RenderTarget() const {
    return m_renderTarget;
}

void InfiModel::SetHero(int32_t modelInfoId) {
    if (!m_renderTarget) {
        // The height is read once, so a later change of the screen size does not resize the
        // texture. It is made before the row is looked up, so `RenderTarget` has a value right
        // after this call even for an unknown id.
        const int32_t side = engine::Screen::Height();
        m_renderTarget = Make<engine::RenderTexture>(engine::RenderTextureSpec{
            .width = side, .height = side, .depth = true, .format = engine::PixelFormat::Rgba, .samples = 2});
        if (ModelCamera) ModelCamera->target = m_renderTarget;
    }
    const Ref<Table::InfiModelDefine> row = ZRTable::Instance()->card()->GetInfiModelByID(modelInfoId);
    if (!row) return;
    // The callback holds the stage weakly, so a load under way does not keep it alive, and holds
    // the row because the model is placed from it on arrival.
    QVClient::QVAssetMgr::CreateSceneNodeAsync(row->ModelPath(), [self = Weak<InfiModel>(this), row, modelInfoId](
                                                                     const std::string&, Ref<SceneObject> go, int32_t) {
        const Ref<InfiModel> stage = self.Lock();
        if (!stage) {
            // The stage went while the model was being made.
            if (go) QVClient::QVAssetMgr::DestroySceneNode(go->InstanceId());
            return;
        }
        stage->OnModelCreated(row, modelInfoId, std::move(go));
    });
}

void InfiModel::OnModelCreated(const Ref<Table::InfiModelDefine>& row, int32_t modelInfoId, Ref<SceneObject> go) {
    // The old model goes even when the new one could not be made, so a failed creation leaves the
    // stage empty instead of showing the previous character.
    if (curModel) QVClient::QVAssetMgr::DestroySceneNode(curModel->InstanceId());
    curModel = nullptr;
    curAnimator = nullptr;
    if (!go) return;
    curModel = go;
    const Ref<Transform> trans = go->GetTransform();
    trans->SetParent(modelTag, false);
    if (modelTag) TakeLayer(go, modelTag->GetSceneObject()->Layer());
    trans->SetLocalScale(Triple(row->ModelLocalScale(), 1, modelInfoId, "ModelLocalScale"));
    trans->SetLocalPosition(Triple(row->ModelLocalPostion(), 0, modelInfoId, "ModelLocalPostion"));
    trans->SetLocalRotation(
        engine::Quat::FromEuler(Triple(row->ModelLocalRotation(), 0, modelInfoId, "ModelLocalRotation")));
    curAnimator = go->GetComponentInChildren<engine::Animator>();
    if (!curAnimator) {
        QVClient::QVLog::Error("Infi 3D Model Cannot Get Animator! ModelInfo Id : {0}", modelInfoId);
    } else {
        curAnimator->SetTrigger(row->OpenAction());
        idleTrigger = row->IdleAction();
    }
    if (ModelCamera) ModelCamera->SetEnabled(true);
}

void InfiModel::DestroyHero() {
    if (ModelCamera) ModelCamera->SetEnabled(false);
    if (m_renderTarget) m_renderTarget->DiscardContents();
    if (curModel) QVClient::QVAssetMgr::DestroySceneNode(curModel->InstanceId());
    curModel = nullptr;
    curAnimator = nullptr;
}

void InfiModel::OnStart() {
    if (!debug && ModelCamera) ModelCamera->SetEnabled(false);
}

void InfiModel::OnFixedUpdate() {
    if (!curAnimator) return;
    // For an opening state of 2 seconds the threshold is passed after 1.8 seconds.
    if (curAnimator->CurrentState(0).normalizedTime > 0.9f) curAnimator->SetTrigger(idleTrigger);
}

void InfiModel::OnDestroy() {
    if (!m_renderTarget) return;
    m_renderTarget->Release();
    // The camera is unlinked only while it still draws into this texture; another target stays.
    // The comparison needs `m_renderTarget`, which is therefore cleared last.
    if (ModelCamera && ModelCamera->target == m_renderTarget) ModelCamera->target = nullptr;
    m_renderTarget = nullptr;
}

}  // namespace ZR
