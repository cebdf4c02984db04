/*
 * Holds the current event and answers questions about its options. A sync, from a Lua table or
 * from a protocol message, empties the one option list, sets the event id and appends a new data
 * object per option. The queries then go from a list position to the option and, through RowOf, to
 * its table row, where the effect kinds and their data are read. Checking, pre-operations and text
 * are handed on to the three helpers made in the constructor.
 */
#include "tower/infi_event_service.h"

#include "core/log/qv_log.h"
#include "engine/object/format.h"
#include "engine/object/scope_exit.h"
#include "protocol/records/tower_nodes.h"
#include "tables/card.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "tower/infi_event_func_text.h"
#include "tower/infi_event_opt_check.h"
#include "tower/infi_event_pre_op.h"
#include "tower/internal/lua_tables.h"

namespace ZR {
namespace {

using Table::ChoiceEffect;

/// The keys of one option table, all expected.
constexpr const char* kOptionKeys[] = {"index", "eventOptID", "param1", "param2", "valid", "success"};

// Passes a null option on as a null row, so the callers can feed it GetOptDataByIndex directly and
// need to test only the row.
Ref<Table::InfiEventOptDefine> RowOf(const Ref<InfiEventService::InfiEvtOptData>& option) {
    return option ? ZRTable::Instance()->card()->GetInfiEventOptByID(option->eventOptID) : nullptr;
}

}  // namespace

// Without a message the fields keep their values; for a newly made object those are index 0 and
// both verdicts false.
void InfiEventService::InfiEvtOptData::SyncNetData(Ref<Protocol::InfiEventOpt> netData) {
    if (!netData) return;
    index = netData->index;
    eventOptID = netData->eventOptID;
    param1 = netData->param1;
    param2 = netData->param2;
    serverValid = netData->valid;
    succeed = netData->success;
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

// An empty handle leaves the previous event in place. Otherwise the old options are gone even if
// "opts" turns out to be missing: the event then has its new id and an empty list. The selected
// index is not touched by either sync.
void InfiEventService::SyncFromLuaNet(binding::LuaTable tab) {
    if (!tab) return;
    // Set up before the first read, so that the early return below releases the table too. Scope
    // exits run in reverse order, so each nested table is released before the one that holds it.
    const engine::ScopeExit release([&] { tab.Release(); });
    curEventOptions->clear();
    // The id has to be set before the options are read, because the log texts below are built from
    // curEventId.
    SetCurEventId(detail::ValueAt<int32_t>(tab, "eventID", "event"));
    const auto opts = detail::TableAtLogged(tab, "opts", engine::Format("event {0}", curEventId));
    if (!opts) return;
    const engine::ScopeExit releaseOpts([&] { opts.Release(); });
    const int64_t count = opts.Length();
    // Lua sequences start at 1, so the option under key 1 is the first to be appended and lands at
    // list position 0.
    for (int64_t key = 1; key <= count; ++key) {
        const auto opt = detail::TableAt(opts, key);
        if (!opt) {
            QVClient::QVLog::Error("[infi] event {0} option {1} is not a table", curEventId, key);
            continue;
        }
        const engine::ScopeExit releaseOpt([&] { opt.Release(); });
        // A missing key is only logged; the option is still read and appended. The number in the
        // log is the Lua key, not the option's "index" value.
        for (const char* name : kOptionKeys) {
            if (!opt.Contains(name))
                QVClient::QVLog::Error("[infi] event {0} option {1} lacks {2}", curEventId, key, name);
        }
        const std::string where = engine::Format("event {0} option {1}", curEventId, key);
        const auto data = Make<InfiEvtOptData>();
        data->index = detail::ValueAt<int32_t>(opt, "index", where);
        data->eventOptID = detail::ValueAt<int32_t>(opt, "eventOptID", where);
        data->param1 = detail::ValueAt<int32_t>(opt, "param1", where);
        data->param2 = detail::ValueAt<int32_t>(opt, "param2", where);
        data->serverValid = opt.Get<bool>("valid");
        data->succeed = opt.Get<bool>("success");
        curEventOptions->push_back(data);
    }
}

void InfiEventService::SyncFromNet(Ref<Protocol::InfiEventInfo> netData) {
    if (!netData) return;
    curEventOptions->clear();
    SetCurEventId(netData->eventID);
    // A null entry still adds an option with default values, so the entries after it keep their
    // positions.
    for (const Ref<Protocol::InfiEventOpt>& opt : *netData->opts) {
        const auto data = Make<InfiEvtOptData>();
        data->SyncNetData(opt);
        curEventOptions->push_back(data);
    }
}

// Returns the option's own index field, not the position at which the loop found it.
int32_t InfiEventService::GetOptIndexByID(int32_t id) const {
    for (const Ref<InfiEvtOptData>& option : *curEventOptions) {
        if (option->eventOptID == id) return option->index;
    }
    return -1;
}

// Looks up by list position and never compares the index field, so callers rely on the two being
// equal. With three options, 0 to 2 give an option, while 3 and the -1 of no selection give none.
Ref<InfiEventService::InfiEvtOptData> InfiEventService::GetOptDataByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= curEventOptions->size()) return nullptr;
    return curEventOptions->at(static_cast<size_t>(index));
}

bool InfiEventService::CheckEnterBattle(int32_t index) const {
    const Ref<Table::InfiEventOptDefine> row = RowOf(GetOptDataByIndex(index));
    return row && (row->ChoiceEffectA() == ChoiceEffect::Battle || row->ChoiceEffectB() == ChoiceEffect::Battle);
}

// The enemy comes from the row's DataA1 or DataB1, not from the option's param1 or param2. If only
// effect B is Battle and DataB1 is 205, the result is 205.
int32_t InfiEventService::GetEventEnemyIDByIndex(int32_t index) const {
    const Ref<Table::InfiEventOptDefine> row = RowOf(GetOptDataByIndex(index));
    if (!row) return 0;
    if (row->ChoiceEffectA() == ChoiceEffect::Battle) return row->DataA1();
    if (row->ChoiceEffectB() == ChoiceEffect::Battle) return row->DataB1();
    return 0;
}

bool InfiEventService::HasAvg(int32_t index) const {
    const Ref<Table::InfiEventOptDefine> row = RowOf(GetOptDataByIndex(index));
    return row && row->PreAvg() != 0;
}

std::string InfiEventService::FormatOptionText(int32_t index) const {
    const Ref<InfiEvtOptData> option = GetOptDataByIndex(index);
    return option ? funcText->FormatEventOptText(option) : std::string();
}

std::string InfiEventService::FormatStringByCharInfo(std::string text) const {
    return funcText->FormatStringByCharInfo(std::move(text));
}

Table::InfiEvtChkCode InfiEventService::CheckOptionInteractable(Ref<InfiEvtOptData> data) const {
    return checker->DoCheck(std::move(data));
}

bool InfiEventService::DoEvtPreOp(Ref<InfiEvtOptData> data) {
    return preOp->DoPreOp(std::move(data));
}

}  // namespace ZR
