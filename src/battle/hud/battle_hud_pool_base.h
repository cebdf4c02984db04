// The bases of the HUD's widget pools: a first-in first-out queue of inactive widgets made from one template under a
// host root (the 3D HUD root, or a sub-canvas of the pool's own under it), filled by a preload routine.
//
//   Ref<BattleHUDUITip> tip = tipPool->GetVacancyObj();   // the oldest returned widget, or a new one
//   tipPool->ReturnControlObj(tip);

#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/hud/ring_queue.h"
#include "core/log/qv_log.h"
#include "core/runtime/pooled_object.h"
#include "core/runtime/prelude.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Canvas;
}

namespace QVClient::Scope {
class QVScope;
}

namespace QVClient::Battle {

class BattleSceneNodePoolBase : public PooledObject {
public:
    /// Makes the pool's scope under `parentScope` and subscribes its events.
    virtual void Init(Ref<Scope::QVScope> parentScope) = 0;
    /// The template path the pool makes its widgets from.
    virtual std::string GetPreLoadPath() = 0;
    /// Records `path` and makes the pool's first widgets; yields float waits on the battle scheduler.
    virtual Routine PreLoad(std::string path) = 0;

    std::string assetPath;
};

/// T is a `PooledMB` widget component.
template <class T>
class BattleHUDPoolBase : public BattleSceneNodePoolBase {
public:
    Routine PreLoad(std::string path) override;

    /// The pool's name.
    virtual std::string poolTag() = 0;
    /// How many widgets may be made in one go before the preload waits.
    virtual int32_t CreateCountTH() { return 3; }
    /// Whether the widgets live under a sub-canvas of the pool's own.
    virtual bool createSubCanvas() { return false; }
    /// How many widgets `PreLoad` makes.
    virtual int32_t preLoadCnt() { return preLoadCntValue; }
    void SetPreLoadCnt(int32_t value) { preLoadCntValue = value; }
    /// The transform under which widgets are made; none without a 3D HUD root.
    virtual Ref<Transform> hostRoot();
    virtual Ref<T> createObj(const std::string& assetPath);
    /// The oldest returned widget, or a new one.
    virtual Ref<T> tryGetVacantObj(const std::string& assetPath);
    virtual Ref<T> GetVacancyObj() { return tryGetVacantObj(this->assetPath); }
    virtual void ReturnControlObj(Ref<T> obj) { returnObj(obj); }

    /// Deactivates the widget, runs its return hook and queues it at the tail.
    void returnObj(Ref<T> com);
    Ref<engine::Canvas> ParentCanvas() const { return parentCanvas; }
    void SetParentCanvas(Ref<engine::Canvas> value) { parentCanvas = std::move(value); }

    /// The inactive widgets, oldest first.
    NO_SCRIPT RingQueue<Ref<T>> hudPool;

protected:
    void OnReturnToPool() override;
    /// Each widget's node is noted as it is made: one still handed out when the pool is given back goes with the HUD
    /// roots, and only its instance id can then take it out of the asset layer's registry.
    void NoteMade(const Ref<SceneObject>& node) { madeNodes.push_back(node->InstanceId()); }

private:
    int32_t preLoadCntValue = 0;
    Ref<engine::Canvas> parentCanvas;
    std::vector<int32_t> madeNodes;
};

// A class template's methods stay in its header.

namespace detail {
/// The 3D HUD root's transform, or none before the HUD is made and after the battle.
Ref<Transform> HUDRootTransform();
/// Makes the sub-canvas "_subCanvas_" + `tag` under `parent`, kept in place locally and on the parent's layer.
Ref<engine::Canvas> MakeSubCanvas(const std::string& tag, Ref<Transform> parent);
Ref<Transform> CanvasTransform(const Ref<engine::Canvas>& canvas);
Ref<SceneObject> CreateHUDNode(const std::string& assetPath, Ref<Transform> parent);
/// The widget's node, or none when the widget or its node has been destroyed.
Ref<SceneObject> LiveNode(const Ref<Component>& widget);
void DestroyHUDNode(const Ref<SceneObject>& node);
/// The widget node is left to go with the HUD roots, and then to leave the asset layer's registry.
void LeaveWithHUDRoots(int32_t instanceId);
void ReleaseTemplate(const std::string& assetPath);
engine::Wait WaitOneFrame();
/// Makes the pool's scope under the HUD's, named by its tag.
Lease<Scope::QVScope> MakePoolScope(const Ref<Scope::QVScope>& parentScope, std::string_view tag);
/// Clears the pool's scope, unless it has gone back already, and forgets it.
void ClearPoolScope(Lease<Scope::QVScope>& scope);
}  // namespace detail

template <class T>
Routine BattleHUDPoolBase<T>::PreLoad(std::string path) {
    this->assetPath = path;
    const int32_t count = preLoadCnt();
    const int32_t pauseAfter = CreateCountTH();
    for (int32_t i = 0; i < count; ++i) {
        createObj(path);
        if (i == pauseAfter) co_yield detail::WaitOneFrame();
    }
}

template <class T>
Ref<Transform> BattleHUDPoolBase<T>::hostRoot() {
    Ref<Transform> parent = detail::HUDRootTransform();
    if (!createSubCanvas()) return parent;
    if (!parentCanvas) parentCanvas = detail::MakeSubCanvas(poolTag(), parent);
    return detail::CanvasTransform(parentCanvas);
}

template <class T>
Ref<T> BattleHUDPoolBase<T>::createObj(const std::string& assetPath) {
    const Ref<SceneObject> node = detail::CreateHUDNode(assetPath, hostRoot());
    if (!node) {
        QVLog::Error("Create Battle HUD ObjFailed : {0}", assetPath);
        return nullptr;
    }
    NoteMade(node);
    Ref<T> widget = node->GetComponent<T>();
    if (!widget) {
        QVLog::Error("Instantiate Com Failed! ID : {0}", node->InstanceId());
        node->SetActive(false);
        return nullptr;
    }
    hudPool.push_back(widget);
    node->SetActive(false);
    return widget;
}

template <class T>
Ref<T> BattleHUDPoolBase<T>::tryGetVacantObj(const std::string& assetPath) {
    for (;;) {
        if (hudPool.empty()) createObj(assetPath);
        if (hudPool.empty()) return nullptr;
        Ref<T> widget = std::move(hudPool.front());
        hudPool.pop_front();
        const Ref<SceneObject> node = detail::LiveNode(widget);
        if (!node) continue;
        widget->DoOnGet();
        node->SetActive(true);
        return widget;
    }
}

template <class T>
void BattleHUDPoolBase<T>::returnObj(Ref<T> com) {
    const Ref<SceneObject> node = detail::LiveNode(com);
    if (!node) return;
    node->SetActive(false);
    com->DoOnReturn();
    hudPool.push_back(std::move(com));
}

template <class T>
void BattleHUDPoolBase<T>::OnReturnToPool() {
    std::vector<int32_t> queued;
    for (const Ref<T>& widget : hudPool) {
        if (const Ref<SceneObject> node = detail::LiveNode(widget)) {
            queued.push_back(node->InstanceId());
            detail::DestroyHUDNode(node);
        }
    }
    hudPool.clear();
    for (const int32_t node : std::exchange(madeNodes, {})) {
        if (std::ranges::find(queued, node) == queued.end()) detail::LeaveWithHUDRoots(node);
    }
    detail::ReleaseTemplate(this->assetPath);
    this->assetPath.clear();
    BattleSceneNodePoolBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
