#include "tower/infi_event_service.h"

#include "core/log/unbuilt.h"
#include "tower/infi_event_func_text.h"
#include "tower/infi_event_opt_check.h"
#include "tower/infi_event_pre_op.h"

namespace ZR {

void InfiEventService::InfiEvtOptData::SyncNetData(Ref<Protocol::InfiEventOpt>) {
    UNBUILT();
}

InfiEventService::InfiEventService()
    : curEventOptions(Make<List<Ref<InfiEvtOptData>>>()),
      checker(Make<InfiEventOptCheck>()),
      preOp(Make<InfiEventPreOp>()),
      funcText(Make<InfiEventFuncText>()) {}

int32_t InfiEventService::CurEventId() const {
    return curEventId;
}

void InfiEventService::SetCurEventId(int32_t value) {
    curEventId = value;
}

int32_t InfiEventService::CurSelectedIndex() const {
    return curSelectedIndex;
}

void InfiEventService::SetCurSelectedIndex(int32_t value) {
    curSelectedIndex = value;
}

Ref<List<Ref<InfiEventService::InfiEvtOptData>>> InfiEventService::CurEventOptions() const {
    return curEventOptions;
}

void InfiEventService::SyncFromLuaNet(binding::LuaTable) {
    UNBUILT();
}

void InfiEventService::SyncFromNet(Ref<Protocol::InfiEventInfo>) {
    UNBUILT();
}

int32_t InfiEventService::GetOptIndexByID(int32_t) const {
    UNBUILT();
    return -1;
}

Ref<InfiEventService::InfiEvtOptData> InfiEventService::GetOptDataByIndex(int32_t) const {
    UNBUILT();
    return nullptr;
}

bool InfiEventService::CheckEnterBattle(int32_t) const {
    UNBUILT();
    return false;
}

int32_t InfiEventService::GetEventEnemyIDByIndex(int32_t) const {
    UNBUILT();
    return 0;
}

bool InfiEventService::HasAvg(int32_t) const {
    UNBUILT();
    return false;
}

std::string InfiEventService::FormatOptionText(int32_t) const {
    UNBUILT();
    return {};
}

std::string InfiEventService::FormatStringByCharInfo(std::string text) const {
    UNBUILT();
    return text;
}

Table::InfiEvtChkCode InfiEventService::CheckOptionInteractable(Ref<InfiEvtOptData>) const {
    UNBUILT();
    return {};
}

bool InfiEventService::DoEvtPreOp(Ref<InfiEvtOptData>) {
    UNBUILT();
    return false;
}

}  // namespace ZR
