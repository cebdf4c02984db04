/*
 * Keeps one value of its own, the silver count, and announces each write of it to the scripts; the
 * other methods are single calls through `Lua()` whose answers are not cached and may differ from
 * one call to the next.
 */
#include "tower/infi_asset_service.h"

#include "lua/qv_lua_manager.h"

namespace ZR {
namespace {

Ref<QVClient::QVLuaManager> Lua() {
    return QVClient::QVLuaManager::Ins();
}

}  // namespace

int32_t InfiAssetService::Silver() const {
    return m_silverCnt;
}

void InfiAssetService::SetSilver(int32_t value) {
    m_silverCnt = value;
    // Fired after the store, so that a listener which reads `Silver` gets the new count.
    QVClient::QVLuaManager::FireEventToLua("OnUpdateRes");
}

bool InfiAssetService::CheckHandCardCountLimit() {
    return Lua()->InfiCheckHandCardCountLimit();
}

int32_t InfiAssetService::GetCurCardCount() {
    return Lua()->GetInfiGetCurCardCount();
}

bool InfiAssetService::IfHandCardExist(int32_t cardId) {
    return Lua()->GetHasCard(cardId);
}

bool InfiAssetService::IfAllCardUpgradeToMost() {
    return Lua()->IsInfiAllCardTop();
}

bool InfiAssetService::IfTreasureExist(int32_t treasureId) {
    return Lua()->InfiTreasureExist(treasureId);
}

bool InfiAssetService::HasBadSoul() {
    return Lua()->InfiHasBadSoul();
}

bool InfiAssetService::HasBadSoul(int32_t id) {
    return Lua()->InfiHasBadSoulByID(id);
}

bool InfiAssetService::HasSoul() {
    return Lua()->InfiHasSoul();
}

bool InfiAssetService::HasSoul(int32_t id) {
    return Lua()->InfiHasSoulByID(id);
}

}  // namespace ZR
