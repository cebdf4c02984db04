// The activities open for the player, each a group of its events with the player's progress, in the order the
// activity screen shows them. The scripts feed it from the server's activity messages.
//
//   QVGameActiveMgr::Ins()->SetActiveInfo(reply->activities, reply->data);

#pragma once

#include "core/runtime/singleton.h"
#include "engine/object/map.h"
#include "player/zr_active.h"

namespace Protocol {
class ActivityEventData;
class ActivityInfo;
class ActivitySimple;
}  // namespace Protocol

namespace Table {
enum class JumpUI : int32_t;
}

namespace QVClient {

class QVGameActiveMgr final : public QVSingleton<QVGameActiveMgr> {
public:
    QVGameActiveMgr();

    /// Ready once made: nothing calls these, and they throw.
    void Init() override;
    void UnInit() override;

    /// Starts again from the activities that are not closed, with the progress given. The list is a new one each time.
    void SetActiveInfo(const Ref<List<Ref<Protocol::ActivityInfo>>>& infos,
                       const Ref<List<Ref<Protocol::ActivityEventData>>>& datas);
    /// The progress of one event, in whichever groups list it; the order stays.
    void RefreshActive(const Ref<Protocol::ActivitySimple>& record);
    Ref<ZRActiveGroup> GetActiveGroup(int32_t activityId);
    Ref<ZRActive> GetActive(int32_t activityId, int32_t eventId);
    Ref<ZRActive> GetMainActive(int32_t activityId);
    /// The activity row of an event, from the tables alone, whether it is open or not.
    Ref<Table::ActivityDefine> GetGroupIndexOfActive(int32_t eventId);
    /// A new list of the groups that the home screen advertises.
    Ref<List<Ref<ZRActiveGroup>>> GetActiveShowGroupList();
    /// Opens the screen of the PVP entrance, the chapters or the shop; any other target does nothing.
    void JumpToUI(Table::JumpUI target);

    /// The open activities, groups with taken rewards first, then by display priority.
    Ref<List<Ref<ZRActiveGroup>>> activeGroupList = MakeList<Ref<ZRActiveGroup>>();

private:
    engine::OrderedMap<int32_t, Ref<ZRActiveGroup>> activeGroupDict;
};

}  // namespace QVClient
