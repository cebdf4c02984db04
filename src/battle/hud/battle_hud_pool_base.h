// The bases of the HUD's widget pools: a first-in first-out queue of inactive widgets made from one template under a
// host root (the 3D HUD root, or a sub-canvas of the pool's own under it), filled by a preload routine.
//
//   Ref<BattleHUDUITip> tip = tipPool->GetVacancyObj();   // the oldest returned widget, or a new one
//   tipPool->ReturnControlObj(tip);

#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "battle/model/unbuilt.h"
#include "core/runtime/pooled_object.h"
#include "core/runtime/prelude.h"
#include "engine/routine/routine.h"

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
    virtual Ref<T> createObj(std::string assetPath);
    /// The oldest returned widget, or a new one.
    virtual Ref<T> tryGetVacantObj(std::string assetPath);
    virtual Ref<T> GetVacancyObj() { return tryGetVacantObj(this->assetPath); }
    virtual void ReturnControlObj(Ref<T> obj) { returnObj(obj); }

    /// Deactivates the widget, runs its return hook and queues it at the tail.
    void returnObj(Ref<T> com);
    Ref<engine::Canvas> ParentCanvas() const { return parentCanvas; }
    void SetParentCanvas(Ref<engine::Canvas> value) { parentCanvas = std::move(value); }

    /// The inactive widgets, oldest first.
    NO_SCRIPT std::deque<Ref<T>> hudPool;

protected:
    void OnReturnToPool() override;

private:
    int32_t preLoadCntValue = 0;
    Ref<engine::Canvas> parentCanvas;
};

// A class template's methods stay in its header.

template <class T>
Routine BattleHUDPoolBase<T>::PreLoad(std::string path) {
    BATTLE_UNBUILT();
    (void)path;
    co_return;
}

template <class T>
Ref<Transform> BattleHUDPoolBase<T>::hostRoot() {
    BATTLE_UNBUILT();
    return nullptr;
}

template <class T>
Ref<T> BattleHUDPoolBase<T>::createObj(std::string assetPath) {
    BATTLE_UNBUILT();
    (void)assetPath;
    return nullptr;
}

template <class T>
Ref<T> BattleHUDPoolBase<T>::tryGetVacantObj(std::string assetPath) {
    BATTLE_UNBUILT();
    (void)assetPath;
    return nullptr;
}

template <class T>
void BattleHUDPoolBase<T>::returnObj(Ref<T> com) {
    BATTLE_UNBUILT();
    (void)com;
}

template <class T>
void BattleHUDPoolBase<T>::OnReturnToPool() {
    BATTLE_UNBUILT();
    BattleSceneNodePoolBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
