#include "core/log/unbuilt.h"
#include "lua/facades/ui_interface.h"
#include "player/pve/chapter_data.h"
#include "player/zr_prize.h"
#include "tables/rows/items.h"
#include "tables/rows/tower_map.h"

namespace QVClient::LuaInterface {

Ref<List<Ref<ZRPrize>>> UIInterface::GetPrizeList() {
    UNBUILT();
    return {};
}

void UIInterface::ResetPrizeInfo() {
    UNBUILT();
}

Ref<List<Ref<ZRPrize>>> UIInterface::PrizeSimplesToZRPrize([[maybe_unused]] binding::LuaTable simples) {
    UNBUILT();
    return {};
}

Table::RowList<Table::RewardPoolDefine> UIInterface::GetRewardPoolDefines([[maybe_unused]] int32_t id) {
    UNBUILT();
    return {};
}

Ref<Table::InfiDifficultyDefine> UIInterface::GetInfiDifficultyByID([[maybe_unused]] int32_t id) {
    UNBUILT();
    return {};
}

Ref<Table::InfiScoreDefine> UIInterface::GetInfiScoreByID([[maybe_unused]] int32_t id) {
    UNBUILT();
    return {};
}

Ref<List<Ref<ChapterData>>> UIInterface::GetChapterDatasByEType([[maybe_unused]] int32_t iType) {
    UNBUILT();
    return {};
}

std::string UIInterface::PVEDataGetText([[maybe_unused]] std::string text) {
    UNBUILT();
    return {};
}

std::string UIInterface::PVEDataGetCondStr([[maybe_unused]] std::string CondStr) {
    UNBUILT();
    return {};
}

void UIInterface::PVEDataCreatePVERoom([[maybe_unused]] int32_t chapterID, [[maybe_unused]] int32_t sectionID,
                                       [[maybe_unused]] int32_t stageID, [[maybe_unused]] int32_t deckId,
                                       [[maybe_unused]] int32_t heroID) {
    UNBUILT();
}

void UIInterface::EnterRPGStage([[maybe_unused]] int32_t stageId) {
    UNBUILT();
}

void UIInterface::RPGMapDataMgrParserPVEComplete([[maybe_unused]] int32_t cid, [[maybe_unused]] int32_t sid,
                                                 [[maybe_unused]] bool isWin) {
    UNBUILT();
}

void UIInterface::PVEDataSendMessageMapEventComplete() {
    UNBUILT();
}

void UIInterface::OnOpenChapterGame([[maybe_unused]] int32_t gameObjId, [[maybe_unused]] int32_t chapterID,
                                    [[maybe_unused]] int32_t sectionID, [[maybe_unused]] int32_t stageID) {
    UNBUILT();
}

void UIInterface::PVEOpenDeck([[maybe_unused]] int32_t panelID) {
    UNBUILT();
}

void UIInterface::PVEOpenEquip([[maybe_unused]] int32_t panelID) {
    UNBUILT();
}

void UIInterface::PVETitleBackClick([[maybe_unused]] int32_t panelID) {
    UNBUILT();
}

void UIInterface::PVEMapUpdateStageItemPos([[maybe_unused]] int32_t scrollGOID, [[maybe_unused]] int32_t itemGOID,
                                           [[maybe_unused]] float time, [[maybe_unused]] binding::LuaFunction fun) {
    UNBUILT();
}

void UIInterface::InfiOpen() {
    UNBUILT();
}

void UIInterface::OpenInfiTreasure() {
    UNBUILT();
}

void UIInterface::OpenInfiCardUpgrade([[maybe_unused]] int32_t cid) {
    UNBUILT();
}

void UIInterface::OnTitleClickTreasure() {
    UNBUILT();
}

void UIInterface::OpenInfiInnerPanel([[maybe_unused]] std::string panelName,
                                     [[maybe_unused]] Delegate<void(Ref<ZR::PanelInfiTowerBase>)> callBack) {
    UNBUILT();
}

void UIInterface::OnOpenInfiInnerPanel([[maybe_unused]] int32_t gameObjId,
                                       [[maybe_unused]] binding::LuaTable luaParam) {
    UNBUILT();
}

void UIInterface::SendSelEvent([[maybe_unused]] int32_t evtIdx, [[maybe_unused]] int32_t order,
                               [[maybe_unused]] int32_t optionalId, [[maybe_unused]] int32_t slot,
                               [[maybe_unused]] bool isGiveUp) {
    UNBUILT();
}

void UIInterface::SelInfiClass([[maybe_unused]] int32_t id) {
    UNBUILT();
}

void UIInterface::InfiRefreshEfxTargetPos([[maybe_unused]] int32_t res, [[maybe_unused]] int32_t hp,
                                          [[maybe_unused]] int32_t deck, [[maybe_unused]] int32_t treasure) {
    UNBUILT();
}

void UIInterface::InfiShowMapBackBtn([[maybe_unused]] bool isShow) {
    UNBUILT();
}

void UIInterface::InfiSetModel([[maybe_unused]] int32_t goid, [[maybe_unused]] int32_t modelID) {
    UNBUILT();
}

void UIInterface::InfiDeleteModel() {
    UNBUILT();
}

void UIInterface::InfiReleaseModel() {
    UNBUILT();
}

void UIInterface::DebugSkipPVE([[maybe_unused]] int32_t id) {
    UNBUILT();
}

void UIInterface::DumpRefCount() {
    UNBUILT();
}

void UIInterface::DumpSnapShot() {
    UNBUILT();
}

void UIInterface::TestTTTT([[maybe_unused]] std::string s) {
    UNBUILT();
}

}  // namespace QVClient::LuaInterface
