/*
 * Gives the pool templates in the header plain functions to call, so that the header can do with
 * forward declarations of the canvas and the scope. A pool asks here for the HUD root, makes its
 * nodes under it or under its own sub-canvas, and when given back destroys its queued nodes and
 * passes the ids of the others to the HUD manager.
 */
#include "battle/hud/battle_hud_pool_base.h"

#include "assets/qv_asset_mgr.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/model/battle_utils.h"
#include "core/runtime/timing_mgr.h"
#include "engine/ui/canvas/canvas.h"
#include "events/qv_scope.h"

namespace QVClient::Battle::detail {

Ref<Transform> HUDRootTransform() {
    const Ref<SceneObject> root = BattleHUDManager::Ins()->HUDRoot();
    return root ? root->GetTransform() : nullptr;
}

Ref<engine::Canvas> MakeSubCanvas(const std::string& tag, Ref<Transform> parent) {
    const Ref<SceneObject> node = SceneObject::Create("_subCanvas_" + tag);
    if (parent) {
        node->SetParent(parent->GetSceneObject(), false);
        node->SetLayer(parent->GetSceneObject()->Layer());
    }
    return node->AddComponent<engine::Canvas>();
}

Ref<Transform> CanvasTransform(const Ref<engine::Canvas>& canvas) {
    return canvas->GetTransform();
}

Ref<SceneObject> CreateHUDNode(const std::string& assetPath, Ref<Transform> parent) {
    return QVAssetMgr::CreateHUDSceneNode(assetPath, std::move(parent));
}

Ref<SceneObject> LiveNode(const Ref<Component>& widget) {
    if (!widget) return nullptr;
    return widget->GetSceneObject();
}

void DestroyHUDNode(const Ref<SceneObject>& node) {
    QVAssetMgr::DestroyHUDSceneNode(node->InstanceId());
}

void LeaveWithHUDRoots(int32_t instanceId) {
    BattleHUDManager::Ins()->LeaveWithRoots(instanceId);
}

void ReleaseTemplate(const std::string& assetPath) {
    BattleUtils::ReleasResourcePath(assetPath);
}

// With a parent the scope becomes its child; without one it is created by full path, so the tag
// "Tip" gives "globe.battle.HUDMgr.Tip".
Lease<Scope::QVScope> MakePoolScope(const Ref<Scope::QVScope>& parentScope, std::string_view tag) {
    return parentScope ? parentScope->AddChild(tag) : Scope::QVScope::Create(Format("globe.battle.HUDMgr.{0}", tag));
}

// The scope is locked first because the lease may outlive it; the lease is emptied either way.
void ClearPoolScope(Lease<Scope::QVScope>& scope) {
    if (const Ref<Scope::QVScope> live = scope.Lock()) live->Clear(false);
    scope = nullptr;
}

engine::Wait WaitOneFrame() {
    return TimingMgr::WaitEndOfFrame();
}

}  // namespace QVClient::Battle::detail
