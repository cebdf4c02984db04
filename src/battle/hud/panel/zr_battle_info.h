// A log of what happened in a battle (summons, attacks, skills, with their casters and targets) that the scripts build
// and read for a log window or a side list. The host adds nothing to it.
//
//   local log = ZR.ZRBattleInfoManager()
//   log:GetInfos():Add(info)
//   local mine = info:GetTargetNodeBySide(1)   -- a new list each time

#pragma once

#include <cstdint>

#include "binding/lua_value.h"
#include "core/runtime/prelude.h"

namespace QVClient::Battle {
class ClientAction;
}

namespace ZR {

enum class BattleInfoType : int32_t {
    Summon = 0,
    Attack = 1,
    Skill = 2,
};

enum class BattleInfoShowType : int32_t {
    ShowInLogWindow = 0,
    ShowInLeftSide = 1,
    NoShow = 2,
};

enum class BattleInfoNodeHurtShowType : int32_t {
    None = 0,
    Health = 1,
    Hurt = 2,
};

/// One unit taking part in an entry.
class ZRBattleInfoNode : public Object {
public:
    /// Client side: 1 own, 2 enemy.
    int32_t side = 0;
    /// Node index on that side.
    int32_t index = 0;
    /// -1 for the hero and the hero skill.
    int32_t cardId = 0;
    int32_t cost = 0;
    int32_t ap = 0;
    /// Current life.
    int32_t dp = 0;
    BattleInfoNodeHurtShowType hurtType = BattleInfoNodeHurtShowType::None;
    float hurtValue = 0;
};

/// One entry, with the entries nested under it.
class ZRBattleInfo : public Object {
public:
    /// The first caster on that side, or none.
    Ref<ZRBattleInfoNode> GetCastNodeBySide(int32_t side);
    /// A new list of the targets on that side, in order.
    Ref<List<Ref<ZRBattleInfoNode>>> GetTargetNodeBySide(int32_t side);

    BattleInfoType type = BattleInfoType::Summon;
    BattleInfoShowType showType = BattleInfoShowType::ShowInLogWindow;
    int32_t skillId = 0;
    Ref<List<Ref<ZRBattleInfoNode>>> castNodes = MakeList<Ref<ZRBattleInfoNode>>();
    Ref<List<Ref<ZRBattleInfoNode>>> targetNodes = MakeList<Ref<ZRBattleInfoNode>>();
    Ref<List<Ref<ZRBattleInfo>>> subInfos = MakeList<Ref<ZRBattleInfo>>();
};

class ZRBattleInfoManager : public Object {
public:
    /// Keeps what the script hands in as the battle's logic.
    void Init(binding::LuaValue battleLogic);
    /// Does nothing: the log holds only what the scripts put in it.
    void AddInfo(Ref<QVClient::Battle::ClientAction> action);
    void ClearInfos();
    /// The list itself, not a copy.
    Ref<List<Ref<ZRBattleInfo>>> GetInfos();

    Ref<List<Ref<ZRBattleInfo>>> infos = MakeList<Ref<ZRBattleInfo>>();
    NO_SCRIPT binding::LuaValue battleLogic;
    Ref<ZRBattleInfo> curMainInfo;
};

}  // namespace ZR
