// The current tower event: its row id, its options with the server's verdicts, and the option that the server
// accepted. It answers the tower's questions about an option and owns the three per-effect helpers: the option
// checker, the pre-operation runner and the option text formatter.
//
//   auto events = InfiEventService::Instance();
//   events->SyncFromLuaNet(tab);
//   if (events->CheckOptionInteractable(events->GetOptDataByIndex(0)) == Table::InfiEvtChkCode::SUCCESS) { ... }

#pragma once

#include <cstdint>
#include <string>

#include "binding/lua_handle.h"
#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"
#include "engine/object/list.h"

namespace Protocol {
class InfiEventInfo;
class InfiEventOpt;
}  // namespace Protocol

namespace Table {
enum class InfiEvtChkCode : int32_t;
}  // namespace Table

namespace ZR {

class InfiEventOptCheck;
class InfiEventPreOp;
class InfiEventFuncText;

class InfiEventService : public Framework::Singleton<InfiEventService> {
public:
    /// One option of the current event, shared by reference with the option items of the panel.
    class InfiEvtOptData : public Object {
    public:
        void SyncNetData(Ref<Protocol::InfiEventOpt> netData);

        /// The server's number for the option, which is also its position in the option list.
        int32_t index = 0;
        /// The id of its `InfiEventOpt` row.
        int32_t eventOptID = 0;
        /// The parameter of the row's effect A.
        int32_t param1 = 0;
        /// The parameter of the row's effect B.
        int32_t param2 = 0;
        /// The server's verdict that the option may be chosen.
        bool serverValid = false;
        /// The server's verdict that choosing it succeeds.
        bool succeed = false;
    };

    InfiEventService();

    int32_t CurEventId() const;
    void SetCurEventId(int32_t value);
    /// The option that the server accepted; -1 for none.
    int32_t CurSelectedIndex() const;
    void SetCurSelectedIndex(int32_t value);
    /// One list object for the service's life, cleared and refilled by each sync.
    Ref<List<Ref<InfiEvtOptData>>> CurEventOptions() const;

    /// Replaces the event by the one in the table, which is released.
    void SyncFromLuaNet(binding::LuaTable tab);
    void SyncFromNet(Ref<Protocol::InfiEventInfo> netData);
    /// The `index` of the first option with that row id; -1 for none.
    int32_t GetOptIndexByID(int32_t id) const;
    /// None outside the list.
    Ref<InfiEvtOptData> GetOptDataByIndex(int32_t index) const;
    /// The option's row has a battle effect.
    bool CheckEnterBattle(int32_t index) const;
    /// The battle effect's enemy, effect A first; 0 without one.
    int32_t GetEventEnemyIDByIndex(int32_t index) const;
    /// The option's row has a story before the choice.
    bool HasAvg(int32_t index) const;
    std::string FormatOptionText(int32_t index) const;
    /// Fills the hero and player name placeholders.
    std::string FormatStringByCharInfo(std::string text) const;
    Table::InfiEvtChkCode CheckOptionInteractable(Ref<InfiEvtOptData> data) const;
    /// Runs the option's pre-operation; true when one ran, so that the choice must not be sent now.
    bool DoEvtPreOp(Ref<InfiEvtOptData> data);

private:
    int32_t curEventId = 0;
    int32_t curSelectedIndex = -1;
    const Ref<List<Ref<InfiEvtOptData>>> curEventOptions;
    Ref<InfiEventOptCheck> checker;
    Ref<InfiEventPreOp> preOp;
    Ref<InfiEventFuncText> funcText;
};

}  // namespace ZR
