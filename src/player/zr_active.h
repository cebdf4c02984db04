// One open activity and its events, each event with the player's progress on it.

#pragma once

#include <string>

#include "core/runtime/prelude.h"

namespace Table {
class ActivityDefine;
class ActivityEventDefine;
}  // namespace Table

namespace QVClient {

class ZRActive final : public Object {
public:
    ZRActive();

    /// The event's row, looked up on first use and kept.
    Ref<Table::ActivityEventDefine> GetInfo();
    /// The first of the row's reward pools; 0 without one.
    int32_t GetFirstReward();
    /// What the event asks of the player; empty for a row without a goal text.
    std::string GetActiveGoal();
    bool CheckFinished();
    /// Whether the player has taken its rewards as often as they are given; never for an event given less than once.
    bool CheckHasGet();

    /// Its `ActivityEvent.ID`.
    int32_t id = 0;
    int32_t curNum = 0;
    int32_t complateCount = 0;

private:
    Ref<Table::ActivityEventDefine> info;
};

class ZRActiveGroup final : public Object {
public:
    ZRActiveGroup();

    Ref<Table::ActivityDefine> GetInfo();
    /// True when some event's rewards are all taken.
    bool HasRewards() const;

    /// Its `Activity.ID`.
    int32_t id = 0;
    /// Only the scripts set it.
    Ref<ZRActive> mainActive;
    /// In the order of the `ActivityEvent` table.
    Ref<List<Ref<ZRActive>>> actives = MakeList<Ref<ZRActive>>();

private:
    Ref<Table::ActivityDefine> info;
};

}  // namespace QVClient
