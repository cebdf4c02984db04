/*
 * Keeps card widgets for reuse and pairs the face-up and face-down ones with a script control
 * while they are handed out. createObj makes a widget, queues it and leaves it inactive;
 * tryGetVacantObj takes one from the base pool and attaches the control; ReturnControlObj gives it
 * back to the base, resets it and detaches the control. Controls are keyed by the scene node's
 * instance id, and mHashLuaCtlID holds the ids still attached. The face-down pool inherits this
 * flow and swaps single steps through virtual calls, while the ghost pool attaches no control.
 */
#include "battle/hud/hand/hand_card_pools.h"

#include "assets/qv_asset_mgr.h"
#include "battle/model/battle_utils.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lua/qv_lua_manager.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

constexpr const char* FACE_CONTROL = "CommonCard";
constexpr const char* BACK_CONTROL = "CommonCardBack";

}  // namespace

bool BattleHUDSeenCardPool::IfSeen() {
    return true;
}

void BattleHUDSeenCardPool::TryCreateLuaControl(int32_t id) {
    QVLuaManager::CreateDynamicControl(id, FACE_CONTROL, "");
    mHashLuaCtlID.insert(id);
}

void BattleHUDSeenCardPool::TryDestroyLuaControl(Ref<ZR::HandCard> card) {
    // A widget whose node is gone is passed over, so its id stays in mHashLuaCtlID until
    // OnReturnToPool sweeps the set.
    if (!card || !card->GetSceneObject()) return;
    const int32_t id = card->GetSceneObject()->InstanceId();
    QVLuaManager::DestroyDynamicControl(id);
    mHashLuaCtlID.erase(id);
}

void BattleHUDSeenCardPool::ResetObj(Ref<ZR::HandCard> card) {
    if (!card) return;
    const Ref<Transform> trans = card->GetTransform();
    if (const Ref<Transform> root = hostRoot()) trans->SetParent(root, false);
    // The pose is zeroed after the move to the root, since local values count from the new parent.
    trans->SetLocalPosition(Vec3(0, 0, 0));
    trans->SetLocalRotation(Quat::Identity());
}

void BattleHUDSeenCardPool::Init(Ref<Scope::QVScope> parentScope) {
    (void)parentScope;
}

std::string BattleHUDSeenCardPool::GetPreLoadPath() {
    // The flag is the opposite of IfSeen: false asks for the face-up path, true for the face-down
    // one.
    return BattleUtils::GetPreLoadCardPath(false);
}

std::string BattleHUDSeenCardPool::poolTag() {
    return "BattleHUDSeenCardPool";
}

int32_t BattleHUDSeenCardPool::preLoadCnt() {
    return 10;
}

Ref<ZR::HandCard> BattleHUDSeenCardPool::createObj(const std::string& assetPath) {
    if (assetPath.empty()) return nullptr;
    const Ref<SceneObject> node = QVAssetMgr::CreateHUDSceneNode(assetPath, hostRoot());
    if (!node) {
        QVLog::Error("Create Battle HUD ObjFailed : {0}", assetPath);
        return nullptr;
    }
    NoteMade(node);
    const Ref<ZR::HandCard> widget = node->GetOrAddComponent<ZR::HandCard>();
    if (!widget) {
        QVLog::Error("Instantiate Com Failed! ID : {0}", node->InstanceId());
        // This path returns before the widget is queued, so the node is switched off here or it
        // would stay active.
        node->SetActive(false);
        return nullptr;
    }
    hudPool.push_back(widget);
    node->SetActive(false);
    // The virtual call gives false in the face-down pool, which shares this method.
    widget->ifSeenCard = IfSeen();
    return widget;
}

Ref<ZR::HandCard> BattleHUDSeenCardPool::tryGetVacantObj(const std::string& assetPath) {
    Ref<ZR::HandCard> widget = BattleHUDPoolBase<ZR::HandCard>::tryGetVacantObj(assetPath);
    // The control lasts for one hand-out, from here to ReturnControlObj.
    if (widget) TryCreateLuaControl(widget->GetSceneObject()->InstanceId());
    return widget;
}

void BattleHUDSeenCardPool::ReturnControlObj(Ref<ZR::HandCard> obj) {
    if (!obj) return;
    returnObj(obj);
    ResetObj(obj);
    TryDestroyLuaControl(obj);
}

void BattleHUDSeenCardPool::OnReturnToPool() {
    // Destroys by id because TryDestroyLuaControl needs a live widget and would erase from the set
    // during this loop.
    for (const int32_t id : mHashLuaCtlID) QVLuaManager::DestroyDynamicControl(id);
    mHashLuaCtlID.clear();
    BattleHUDPoolBase<ZR::HandCard>::OnReturnToPool();
}

bool BattleHUDBlindedCardPool::IfSeen() {
    return false;
}

void BattleHUDBlindedCardPool::TryCreateLuaControl(int32_t id) {
    QVLuaManager::CreateDynamicControl(id, BACK_CONTROL, "");
    mHashLuaCtlID.insert(id);
}

void BattleHUDBlindedCardPool::TryDestroyLuaControl(Ref<ZR::HandCard> card) {
    if (!card || !card->GetSceneObject()) return;
    const int32_t id = card->GetSceneObject()->InstanceId();
    QVLuaManager::DestroyDynamicControl(id);
    mHashLuaCtlID.erase(id);
}

void BattleHUDBlindedCardPool::ResetObj(Ref<ZR::HandCard> card) {
    // A face-down card stays where it was given back, inactive.
    (void)card;
}

void BattleHUDBlindedCardPool::Init(Ref<Scope::QVScope> parentScope) {
    (void)parentScope;
}

std::string BattleHUDBlindedCardPool::GetPreLoadPath() {
    return BattleUtils::GetPreLoadCardPath(true);
}

std::string BattleHUDBlindedCardPool::poolTag() {
    return "BattleHUDBlindedCardPool";
}

void BattleHUDGhostCardPool::Init(Ref<Scope::QVScope> parentScope) {
    (void)parentScope;
}

std::string BattleHUDGhostCardPool::GetPreLoadPath() {
    return ZRTable::Instance()->GetGlobalStringValue("DeckEmptyBlueprint");
}

std::string BattleHUDGhostCardPool::poolTag() {
    return "BattleHUDGhostCardPool";
}

int32_t BattleHUDGhostCardPool::preLoadCnt() {
    return 1;
}

}  // namespace QVClient::Battle
