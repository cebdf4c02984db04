// What the battle panel scripts and the other screens read of the running battle, and the few commands they give it:
// speed, the opening swap, surrender, pause, volumes, the result screen, re-entering an unfinished battle and playing a
// record received as a table. It keeps nothing: every answer is read from `BattleDataManager` at the call. Sides are
// 1 (the local player) and 2; a side without a player record answers 0, the empty text, false or nil.
//
//   local Battle = QVClient.LuaInterface.BattleDataInterface
//   manaLabel.text = Battle.GetPlayerCurTotalSP(1) .. "/" .. Battle.GetPlayerMaxSP(1)
//   local step, slot = Battle.GetCurrentActionPlayPos(round, false)

#pragma once

#include <cstdint>
#include <string>

#include "battle/flow/battle_type.h"
#include "binding/lua_handle.h"
#include "core/runtime/prelude.h"

namespace QVClient::Battle {
class BattlePlayerData;
class QVNormalBattleRound;
class ZRCard;
}  // namespace QVClient::Battle

namespace QVClient::LuaInterface {

class BattleDataInterface {
public:
    BattleDataInterface() = delete;

    /// What `GetDeckOrGraveCardCount` counts.
    static constexpr int32_t kDeckCount = 1;

    // --- Battle state and type ---

    static int32_t IsPlayerSide(int32_t side);
    /// The result is the battle's; `side` does not matter.
    static bool HasBattleResult(int32_t side);
    static BattleType GetCurrentBattleType();
    static bool CheckIsPVPType(BattleType type);
    static int32_t ChangeRoomTypeLocalToNet(BattleType type);
    static int32_t ChangeRoomTypeLocalToNet(int32_t type);
    static int32_t ChangeNetBattleTypeToLocal(int32_t netBattleType);
    static int32_t GetCurrentEnemyID();
    /// The battle is fed by the replay agent.
    static bool CheckIsRecordProtoType();
    static bool GetIsAutoFight();
    static bool IsEmbattleState();
    static bool IsActingState();
    /// The current normal round's fight list is confirmed at least by the player; false without that round.
    static bool IsLocalValid();
    /// 0 during the opening round and its swap.
    static int32_t GetCurRoundNum();
    /// Made when missing; none outside a battle.
    static Ref<Battle::QVNormalBattleRound> GetCurRound();
    static int32_t GetPenalyTimes();
    static int32_t GetPenalySecs();
    /// The last battle remembered at re-login.
    static void GetLastBattleResult(BattleType& lastType, int32_t& lastResult);
    static void ClearLastResult();
    /// Some hand card of the local player can be played in the deployment now.
    static bool ManaEnough();
    static bool IsMyFieldFull();

    // --- Players ---

    static std::string GetSkillNamePath(int32_t side);
    /// 0 also when the side's hero skill has no row.
    static int32_t GetCurrentHeroSkillCardId(int32_t side);
    static bool IsQuickBattleOn(int32_t side);
    static Ref<Battle::BattlePlayerData> GetPlayerData(int32_t battleSide);
    static std::string GetPlayerNameByCurBattle(int32_t battleSide);
    static int32_t GetPlayerCurTotalSP(int32_t battleSide);
    static int32_t GetPlayerMaxSP(int32_t battleSide);
    static int32_t GetPlayerTempSP(int32_t battleSide);
    static int32_t GetPlayerHP(int32_t battleSide);
    static int32_t GetPlayerMaxHP(int32_t battleSide);
    static std::string GetPlayerJobIconPath(int32_t battleSide);
    /// -1 without a player.
    static int32_t GetPlayerJobID(int32_t battleSide);
    static std::string GetPlayerDeckTexPath(int32_t battleSide);
    static int32_t GetPlayerSkillID(int32_t battleSide);
    static int32_t GetPlayerSkillColdDown(int32_t battleSide);
    static int32_t GetPlayerCardBackID(int32_t battleSide);
    static int32_t GetPlayerLadderLv(int32_t battleSide);
    static int32_t GetPlayerLadderStar(int32_t battleSide);
    static int32_t GetPlayerLadderPoint(int32_t battleSide);
    static void GetPlayerAppellationInfo(int32_t battleSide, int32_t& idA, int32_t& idB, int32_t& frameId);
    static int32_t GetPlayerHandCardCount(int32_t battleSide);
    /// The player type id shown for the side.
    static int32_t GetCurBattleHeroIDBySide(int32_t battleSide);
    /// Equipment of slots 0 to 3, 0 for an empty one.
    static void GetPlayerEuipIdsBySide(int32_t battleSide, int32_t& slot1, int32_t& slot2, int32_t& slot3,
                                       int32_t& slot4);
    /// `type` 1 the deck (with `mergedCount` 1 its entries, else its cards), any other the graveyard. The opponent's
    /// deck is the count the server reports, either way.
    static int32_t GetDeckOrGraveCardCount(int32_t battlSide, int32_t type, int32_t mergedCount);

    // --- Cards and units ---

    /// The battle's card of that unique id; otherwise a new card of the type alone.
    static Ref<Battle::ZRCard> GetZRCard(int32_t uId, int32_t typeId);
    /// The card of the unit on the entity; none for a unit that is no card.
    static Ref<Battle::ZRCard> GetZRCard(uint32_t entityId);
    static std::string GetZRCardDesc(int32_t uId, int32_t typeId, int32_t descTextId);
    static int32_t GetZRCardCost(int32_t uId, int32_t typeId);
    /// How many copies the deck entry stands for.
    static int32_t GetZRCardCount(int32_t uId, int32_t typeId);
    static int32_t GetZRCardCurHpByUID(int32_t uId, int32_t typeId);
    static int32_t GetZRCardCurAtkByUID(int32_t uId, int32_t typeId);
    // 0 for an entity without a card.
    static int32_t GetZRCardCurHp(uint32_t entityId);
    static int32_t GetZRCardMaxHp(uint32_t entityId);
    static int32_t GetZRCardCurAtk(uint32_t entityId);
    /// The entity on the side's boss slot; 0 when it is empty.
    static uint32_t GetBossEntityId(int32_t side);
    static int32_t GetBossCardId(int32_t side);
    static bool CheckHasBoss(int32_t battleSide);
    static bool CheckHasHero(int32_t battleSide);
    /// Units on the side's unit slots that show already; side 2 the opponent's, any other the own side's.
    static int32_t GetPlayerBornedChildCount(int32_t battleSide);
    /// Units on those slots that do not show yet.
    static int32_t GetPlayerNewChildCount(int32_t battleSide);
    static bool CheckIsNewHandCard(int32_t uId);
    /// `isBackInt` 1 the card back, else the card face.
    static std::string GetPreLoadCardPath(int32_t isBackInt);
    /// 0 without a card row.
    static int32_t GetGildingId(int32_t battleSide, int32_t cardTypeId);

    // --- Where the presentation of a round stands ---

    /// (-1, -1) for a round already shown, (0, 0) for one to come; for the current round, the steps and field
    /// warnings played so far.
    static void GetCurrentActionPlayPos(int32_t roundNum, bool isDeal, int32_t& stepIndex, int32_t& slotIndex);

    // --- Commands ---

    /// The local hero's line of that kind (`E_HEROVOICE`).
    static void PlayHeroVoice(int32_t index);
    /// With `isPve` the choice is stored; the camera animates only at normal speed.
    static void BattleSpeedUpOrNot(bool acc, bool isPve);
    static void SetGameSpeed(bool acc);
    static bool LoadPVPBattleAccelerate();
    static void SetPVPBattleAccelerate(int32_t i);
    static bool GetLocalSpeedSetting();
    /// Whether the battle plays sped up now.
    static bool IsBattleSpeedUp();
    /// A live agent for the coming battle, whose requests carry the token until the battle has its own.
    static void SetMatchWaitingToken(std::string waitingToken);
    /// Re-enters a battle the server still holds; false for an unknown room type or a missing token.
    static bool ReLoginBattleProcedure(int32_t netBattleType, std::string accToken, std::string roomToken,
                                       int32_t result);
    /// Sends the swap once, then ends its count-down.
    static void SendChangeCardMsg();
    static void SendSurrenderMsg();
    /// Asks nothing: there is no such request.
    static void SendBattleResultRequest();
    static void ProcessBattleResult(bool skipUpdate);
    /// Stores, applies and sends both volumes.
    static void SaveBattleSetting(float bgmValue, float sesValue);
    static void Pause(bool pause);
    static void QuitRecordWatching();
    /// `battleRecord.battleInfo` is a list of {msgid = int, msgInfo = bytes}; play starts at the battle-start message
    /// `msgIndex`. A table of another shape is logged and plays nothing.
    static void PlayRecord(int32_t msgIndex, binding::LuaTable battleRecord);
};

}  // namespace QVClient::LuaInterface
