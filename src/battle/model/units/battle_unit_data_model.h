// The data model of anything on the board that carries buffs: its buff list, the values the server last reported for
// it, and the rule that keeps an older report from overwriting a newer one. Cards and summoners derive from it.
//
//   if (model->ApplyBuffInfoCache(*hit->abilitie)) hud->Refresh(model);

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/model/units/action_index_ptr.h"
#include "core/runtime/pooled_object.h"

namespace Protocol {
class Abilitie;
}  // namespace Protocol

namespace QVClient::Battle {

class BattleActionAbilities;

/// Which table a buff id is a row of.
enum class ClientBuffType : uint8_t {
    /// The passive-skill table.
    Passive = 0,
    /// The skill table.
    Active = 1,
};

/// One buff of a unit.
struct SkillBuff {
    ClientBuffType buffType = ClientBuffType::Passive;
    int32_t buffId = 0;

    SkillBuff() = default;
    SkillBuff(int32_t id, ClientBuffType type);

    bool IsEqual(int32_t id, ClientBuffType type) const;
};

/// One tip entry handed to the Lua screens.
struct ZRBattleTipInfo {
    SkillBuff buffer;
    int32_t group = 0;
    float value1 = 0;
    float value2 = 0;
    std::string iconPath;
    std::optional<std::string> desc;
    std::optional<std::string> name;
    int32_t count = 0;
};

class BattleUnitDataModel : public PooledObject {
public:
    /// A unit's values as the server last reported them; all zero before any report.
    struct buffInfoCache {
        int32_t AP = 0;
        int32_t MAXHP = 0;
        int32_t CurHP = 0;
        int32_t FlyLayer = 0;
        bool Prepared = false;

        buffInfoCache() = default;
        explicit buffInfoCache(const BattleActionAbilities& abilities);
    };

    /// The control buff (`CONTROL_SKILLBUFF_ID`, `Active`).
    static const SkillBuff ControlSkillBuff;

    virtual int32_t HP() const = 0;
    virtual void SetHP(int32_t value) = 0;
    /// Does nothing here.
    virtual void AddHP(int32_t value);
    /// Does nothing here.
    virtual void SubHP(int32_t value);
    /// With entity id `INVALID_ID`, so no effect events are fired.
    virtual void AddBuff(BattleActionAbilities& abilitie);
    virtual void AddBuff(const Protocol::Abilitie& netAb);
    virtual void AddIdleSkillBuff(uint32_t entityId);
    virtual void RemoveBuff(BattleActionAbilities& abilitie, uint32_t EntityId);
    virtual bool HasHasteBuff();
    virtual bool HasSpellResBuff();
    /// Takes the record's values only when its place is newer than the last one applied.
    virtual bool ApplyBuffInfoCache(BattleActionAbilities& syncData) = 0;
    /// True here.
    virtual bool IsBorned() const;
    /// -1 here.
    virtual int32_t GetSid() const;
    virtual void OnDataModelReturn();

    /// Adds the record's passive and active buffs, firing their effects on the entity unless it is `INVALID_ID`,
    /// then applies its values.
    void AddBuff(BattleActionAbilities& abilitie, uint32_t EntityId);
    /// With entity id `INVALID_ID`.
    void RemoveBuff(BattleActionAbilities& abilitie);
    /// Removes every buff with that id, of either type.
    void RemoveBuff(uint32_t EntityId, int32_t buffID);
    /// The first position of (id, type), or `INVALID_INDEX`.
    int32_t FindBuffer(int32_t id, ClientBuffType type) const;
    /// The unit's own list, not a copy.
    std::vector<SkillBuff>& GetBuffers();
    /// Empties the buff list without events.
    void ClearBuff();
    bool HasGoodBuff();
    /// Keyword id to tip; the summed number buffs under -1.
    std::map<int32_t, ZRBattleTipInfo> GetBattleTipInfo();
    std::vector<std::string> GetBattleChessIcons();

    int32_t CacheAP() const;
    int32_t CacheMaxHP() const;
    int32_t CacheCurHP() const;
    int32_t CacheFlyLayer() const;

    std::vector<SkillBuff> bufferList;
    buffInfoCache mBuffInfoCache;
    ActionIndexPtr mLastApplyInfoIndex = ActionIndexPtr::Default;

protected:
    /// Empties the buffs, zeroes life and the cache, forgets the last report, then `OnDataModelReturn`.
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
