// The rows of the `Help` table grouped by help type, for the help screen; made from the table on first use and kept.

#pragma once

#include <map>
#include <optional>

#include "core/runtime/singleton.h"

namespace Table {
class HelpDefine;
}

namespace QVClient {

class QVGameHelpMgr final : public QVSingleton<QVGameHelpMgr> {
public:
    QVGameHelpMgr();

    /// Ready once made: nothing calls these, and they throw.
    void Init() override;
    void UnInit() override;

    /// The help types that have rows, ascending; the same list at every call.
    Ref<List<int32_t>> GetHelpTypes();
    /// The rows of that type by `SubTypeID`; empty for a type without rows.
    Ref<List<Ref<Table::HelpDefine>>> GetSubTypes(int32_t type);

private:
    using HelpList = List<Ref<Table::HelpDefine>>;

    void GroupRows();

    std::optional<std::map<int32_t, Ref<HelpList>>> helpDefinesDict;
    Ref<List<int32_t>> helpTypeList;
};

}  // namespace QVClient
