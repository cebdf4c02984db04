/*
 * Passes calls about common cards on to Lua as named events and does no card work itself. Each
 * event starts with the game object id, followed by what the action needs. Nothing is returned or
 * stored, so a caller gets no answer on whether a card reacted. The event names are plain strings
 * that the compiler cannot check, so a rename has to be made on the Lua side as well.
 */
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"

namespace QVClient::LuaInterface {

void UIInterface::InitCommonCardBack(int32_t goID, int32_t cardBackID, bool isOne) {
    // The event carries only integers, so the flag travels as 1 or 0. In Lua 0 counts as true, so
    // a handler must compare it with a number.
    QVLuaManager::FireEventToLuaInt("CommonCardBackInit", goID, cardBackID, isOne ? 1 : 0);
}

void UIInterface::InitCommonCard(int32_t goID, int32_t typeID, int32_t uID) {
    QVLuaManager::FireEventToLuaInt("CommonCardInit", goID, typeID, uID);
}

void UIInterface::CommonCardShowCount(int32_t goID, int32_t count) {
    QVLuaManager::FireEventToLuaInt("CommonCardShowCount", goID, count);
}

void UIInterface::CommonCardShowBack(int32_t goID, int32_t backId, bool isOne) {
    QVLuaManager::FireEventToLuaInt("CommonCardShowBack", goID, backId, isOne ? 1 : 0);
}

void UIInterface::CommonCardSwitchChange(int32_t goID) {
    QVLuaManager::FireEventToLuaInt("CommonCardSwitchChange", goID);
}

void UIInterface::CommonCardHideChange(int32_t goID) {
    QVLuaManager::FireEventToLuaInt("CommonCardHideChange", goID);
}

void UIInterface::CommonCardSetCardGary(int32_t goID, bool isGary) {
    QVLuaManager::FireEventToLuaInt("CommonCardSetCardGary", goID, isGary ? 1 : 0);
}

void UIInterface::CommonCardShow(int32_t goID) {
    QVLuaManager::FireEventToLuaInt("CommonCardShow", goID);
}

void UIInterface::CommonCardHide(int32_t goID) {
    QVLuaManager::FireEventToLuaInt("CommonCardHide", goID);
}

void UIInterface::CommonCardShowCardCanUseEffect(int32_t goId) {
    QVLuaManager::FireEventToLuaInt("CommonCardShowCardCanUseEffect", goId);
}

void UIInterface::CommonCardHideCardCanUseEffect(int32_t goId) {
    QVLuaManager::FireEventToLuaInt("CommonCardHideCardCanUseEffect", goId);
}

void UIInterface::CommonCardShowGilding(int32_t goId, int32_t gildingID) {
    QVLuaManager::FireEventToLuaInt("CommonCardShowGilding", goId, gildingID);
}

void UIInterface::CommonCardHideGilding(int32_t goId) {
    QVLuaManager::FireEventToLuaInt("CommonCardHideGilding", goId);
}

void UIInterface::CommonCardSetScale(int32_t goId, float scale) {
    // The scale is a float, so this event uses the call that takes mixed values; the integer one
    // would lose the fraction, turning 0.5 into 0.
    QVLuaManager::FireEventWithValues("CommonCardSetScale", {goId, scale});
}

}  // namespace QVClient::LuaInterface
