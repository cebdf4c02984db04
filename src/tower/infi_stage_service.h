// The tower's floor map as the server last sent it: the current level, then the levels offered ahead, counted per
// floor so that the map panel knows which of its nine slots shows which level. Reporting the chosen level moves the
// run to the procedure state of the level's kind.
//
//   auto stages = InfiStageService::Instance();
//   stages->SyncLuaNetData(tab);
//   int32_t levelId = -1;
//   if (stages->ValidMapSlotIndex(2, levelId)) ShowNode(stages->GetLevelInfoById(levelId));

#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "binding/lua_handle.h"
#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"
#include "engine/object/list.h"

namespace Protocol {
class InfiSingleStage;
class InfiStageInfo;
}  // namespace Protocol

namespace ZR {

class InfiStageService : public Framework::Singleton<InfiStageService> {
public:
    /// One level of the map.
    class LevelInfo : public Object {
    public:
        /// The numbers of the wire's stage types and of the `InfiMapShow` table's key.
        enum class E_LEVELTYPE : int32_t {
            START = 0,
            NORMAL = 1,
            ELITE = 2,
            BOSS = 3,
            EVENT = 4,
            SHOP = 5,
            CAMP = 6,
            CHEST = 7,
            MAX = 8,
        };

        void SyncFromNet(Ref<Protocol::InfiSingleStage> singleNet);
        /// Logs the level on one error line.
        void DebugInfo() const;

        /// The wire stage's `index`: sent when the level is chosen.
        int32_t LevelId = 0;
        /// An `E_LEVELTYPE` value.
        int32_t LevelType = 0;
        int32_t LevelFloor = 0;
        /// The id of the level's `InfiPathWeight` row.
        int32_t PathPointID = 0;
        /// The ids of the levels reachable from this one: the wire record's own list.
        Ref<List<int32_t>> NextStageId;
    };

    /// The level slots of the map panel.
    static constexpr int32_t LEVEL_MAX_COUNT_OF_MAP = 9;
    /// The floors that are counted, from the current level's up.
    static constexpr int32_t MAX_FLOOR_CNT = 3;

    InfiStageService();

    /// Replaces the map.
    void SyncNetData(Ref<Protocol::InfiStageInfo> netData);
    /// Replaces the map from a table with the record's field names; a key is applied only when present. The table is
    /// released.
    void SyncLuaNetData(binding::LuaTable netData);
    /// None on an empty map.
    Ref<LevelInfo> GetCurLevelInfo() const;
    /// 0 on an empty map.
    int32_t GetCurLevelId() const;
    /// 1 on an empty map.
    int32_t CurFloor() const;
    Ref<LevelInfo> GetLevelInfoById(int32_t id) const;
    /// Exactly 5 levels with a boss at position 1.
    bool IsNextStageBoss() const;
    /// Whether the slot shows a level, and which; -1 when not.
    bool ValidMapSlotIndex(int32_t mapSlotIdx, int32_t& levelId) const;
    /// Sets the procedure state of the chosen level's kind and refreshes the screen; battle levels change nothing.
    void ProcessSelStage(int32_t levelId);
    /// The current floor has reached the tower's floor count.
    bool IfInfiTotalWin() const;
    /// Records the big floor; a climb above an earlier one shows a notice. Values below 1 are ignored.
    void SetCurrentBigFloor(int32_t value);

    /// The server's `canEnter`: the current level may still be entered.
    bool CurLevelAvailable() const;
    void SetCurLevelAvailable(bool value);
    /// The server's `inBattle`.
    bool IsInBattle() const;
    void SetIsInBattle(bool value);

    int32_t TotalFloor = 0;

private:
    void recordCurFloorTotalCnt(const Ref<LevelInfo>& lv, int32_t startFloor);
    static Ref<List<Ref<Protocol::InfiSingleStage>>> GetStagesFromLuaTable(binding::LuaTable stagesTable);
    static Ref<Protocol::InfiSingleStage> GetInfiSingleStageFromLuaTabel(const binding::LuaTable& stageTable);

    int32_t currentBigFloor = 0;
    /// Position 0 is the current level, then the offered levels in the order received.
    const Ref<List<Ref<LevelInfo>>> m_levelInfoList;
    std::map<int32_t, int32_t> m_dicId2Index;
    bool curLevelAvailable = false;
    bool isInBattle = false;
    int32_t floorTotalCnt[MAX_FLOOR_CNT] = {};
};

}  // namespace ZR
