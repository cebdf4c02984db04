/*
 * Answers what Lua scripts ask about the battle and passes their commands on to the battle,
 * settings and network code. No state is kept here: reads fetch the managers' current objects
 * anew, so an answer holds only for the moment of the call. Most reads about the battle or a
 * player go through Record and Player, which give nothing outside the battle phase, and then fall
 * back to a neutral value such as 0, false or an empty string. Reads of the field, of cards and of
 * the last result ask BattleDataManager directly and do not depend on that phase check. Commands
 * go the other way, to BattleAPI events, the managers, the saved user settings or the net client.
 */
#include "lua/facades/battle_data_interface.h"

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_camp.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/battle_summoner.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/unit_slots.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/zr_setting.h"
#include "core/settings/zr_user_info.h"
#include "lua/qv_lua_manager.h"
#include "net/login/zr_net_client.h"
#include "protocol/records/replay.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/interface.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::LuaInterface {

using Battle::BattleAPI;
using Battle::BattleDataManager;
using Battle::BattlePlayerData;
using Battle::GlobalDataDefine;
using Battle::QVBattleData;
using Battle::QVNormalBattleRound;
using Battle::ZRCard;

namespace {

using AttackType = Protocol::Action::AttackType;

/// The running battle's record; none outside a battle, so that a read never makes one.
Ref<QVBattleData> Record() {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    // The conditional evaluates BattleData() only when the phase test holds. Fetching the record
    // first and testing afterwards would break the promise above.
    return data->IfInBattlePhaseNow() ? data->BattleData() : nullptr;
}

// Record() serves only as a gate here; the player itself comes from the manager. The side is
// passed on unchanged, with no mapping of unknown values as in CountUnits.
Ref<BattlePlayerData> Player(int32_t side) {
    return Record() ? BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side) : nullptr;
}

/// The side's value, or `fallback` without a player.
template <class T, class Read>
T ReadSide(int32_t side, T fallback, Read read) {
    // T is deduced from the fallback alone and the result of `read` is converted to it. That is
    // why callers pass std::string() rather than a literal, and why 0, -1 and false give an
    // int32_t or a bool.
    const Ref<BattlePlayerData> player = Player(side);
    return player ? read(*player) : fallback;
}

/// The round's fight list, none without a round or list.
Ref<Battle::QVActionList> FightList(const Ref<QVNormalBattleRound>& round) {
    // Takes a null round so that callers can chain it straight after a lookup. They still have to
    // test the list, which may be null in a round that exists.
    return round ? round->ActActionList : nullptr;
}

/// Of the side's unit slots, how many hold a unit that shows (`visible`) or does not show yet.
int32_t CountUnits(int32_t battleSide, bool visible) {
    // Works from the field and not from Record(), so the existence of a field decides whether
    // there is anything to count, not the battle phase.
    const Ref<Battle::BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    const int32_t side =
        battleSide == GlobalDataDefine::BATTLECAMP_ENEMY() ? battleSide : GlobalDataDefine::BATTLECAMP_ME();
    // Any side other than the enemy's has been turned into the player's own by now, so an unknown
    // number counts the player's units instead of giving 0.
    const Ref<Battle::BattleCamp> camp = field ? field->GetBattleCamp(side) : nullptr;
    if (!camp) return 0;
    int32_t count = 0;
    for (const Ref<Battle::BaseUnitSlot>& slot : camp->GetSlots()) {
        // The camp's slot list can hold other kinds of slot too; those are left out of the count.
        if (!Cast<Battle::UnitSlot>(slot)) continue;
        const Ref<Battle::Entity> unit = slot->MainEntity();
        // An empty slot counts for neither value of `visible`. With 5 unit slots, 3 showing units,
        // 1 hidden unit and 1 empty slot, the answers are 3 for true and 1 for false.
        if (unit && unit->Visible() == visible) ++count;
    }
    return count;
}

// Looks up whatever entity stands on the side's GIANT_NODE_INDEX position. Null means that there
// is no field or that the lookup found no entity.
Ref<Battle::Entity> BossEntity(int32_t side) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    const Ref<Battle::BattleFullField> field = data->BattleFullField();
    if (!field) return nullptr;
    Battle::BattlePosPointer pointer(side, data->GIANT_NODE_INDEX);
    return field->GetEntity(pointer);
}

// The three actions that open a part of the round. GetCurrentActionPlayPos counts them as steps,
// and counts FieldWarn apart from them as slots.
bool IsStep(AttackType type) {
    return type == AttackType::RoundBeginStep || type == AttackType::RoundFightStep || type == AttackType::RoundEndStep;
}

/// The settings of the root, none before the root made them.
Ref<ZR::ZRSetting> Setting() {
    return ZR::ZRRoot::IsCreated() ? ZR::ZRRoot::Instance()->setting : nullptr;
}

/// Reads the table's `battleInfo` into a record; throws with the reason for any other shape.
Ref<Protocol::BattleRecord> RecordFromTable(const binding::LuaTable& table) {
    // The table is checked level by level, and a failure throws before anything is returned, so a
    // caller never receives a half-filled record.
    if (!table) throw binding::LuaError("the record is not a table");
    const auto list = table.Get<binding::LuaTable>("battleInfo");
    if (!list) throw binding::LuaError("the record has no battleInfo list");
    auto record = Make<Protocol::BattleRecord>();
    // An empty battleInfo list passes: the loop does not run and the record comes back without
    // units.
    const int64_t length = list.Length();
    // Lua lists start at 1, so the loop runs from 1 up to and including the length. The units keep
    // the list's order, and the index in the error text is the one a script author would use.
    for (int64_t i = 1; i <= length; ++i) {
        const auto entry = list.Get<binding::LuaTable>(i);
        if (!entry) throw binding::LuaError(Format("battleInfo[{0}] is not a table", i));
        auto unit = Make<Protocol::BattleRecordUnit>();
        unit->msgid = entry.Get<int32_t>("msgid");
        unit->msgInfo = entry.Get<engine::Bytes>("msgInfo");
        record->battleInfo->push_back(std::move(unit));
    }
    return record;
}

}  // namespace

// --- Battle state and type ---

int32_t BattleDataInterface::IsPlayerSide(int32_t side) {
    // Answers with a number, not a bool: 1 for the player's own side and 0 for any other value,
    // whether it is the enemy's side or no side at all.
    return side == GlobalDataDefine::BATTLECAMP_ME() ? 1 : 0;
}

// The argument is ignored: the result belongs to the battle, so both sides get the same answer.
bool BattleDataInterface::HasBattleResult(int32_t) {
    const Ref<QVBattleData> record = Record();
    return record && record->HasBattleResult();
}

// BattleType::None stands for being outside the battle phase. The type of the battle before is
// read through GetLastBattleResult.
BattleType BattleDataInterface::GetCurrentBattleType() {
    const Ref<QVBattleData> record = Record();
    return record ? record->BattleType() : BattleType::None;
}

bool BattleDataInterface::CheckIsPVPType(BattleType type) {
    return Battle::BattleUtils::IsPVPType(type);
}

int32_t BattleDataInterface::ChangeRoomTypeLocalToNet(BattleType type) {
    return static_cast<int32_t>(Battle::BattleUtils::BattleTypeLocalToNet(type));
}

// For callers that hold the type as a plain number. It must be a value of BattleType, as the cast
// does not check it.
int32_t BattleDataInterface::ChangeRoomTypeLocalToNet(int32_t type) {
    return ChangeRoomTypeLocalToNet(static_cast<BattleType>(type));
}

int32_t BattleDataInterface::ChangeNetBattleTypeToLocal(int32_t netBattleType) {
    return static_cast<int32_t>(
        Battle::BattleUtils::BattleTypeNetToLocal(static_cast<Protocol::RoomType>(netBattleType)));
}

int32_t BattleDataInterface::GetCurrentEnemyID() {
    const Ref<QVBattleData> record = Record();
    return record ? record->EnemyID() : 0;
}

bool BattleDataInterface::CheckIsRecordProtoType() {
    return BattleDataManager::Ins()->IfRecordProtoType();
}

bool BattleDataInterface::GetIsAutoFight() {
    const Ref<QVBattleData> record = Record();
    return record && record->IsAutoFight();
}

bool BattleDataInterface::IsEmbattleState() {
    return BattleDataManager::Ins()->IfEmbattleState();
}

bool BattleDataInterface::IsActingState() {
    return BattleDataManager::Ins()->IfActingState();
}

// True once the play index of the current normal round's fight list has reached LOCAL_CONFIRMED or
// gone beyond it. The comparison relies on the order of the index values; without a record, round
// or list the answer is false.
bool BattleDataInterface::IsLocalValid() {
    const Ref<QVBattleData> record = Record();
    const Ref<Battle::QVActionList> list = FightList(record ? record->CurrentNormalRound() : nullptr);
    return list && list->CurPlayIndex() >= Battle::QVActionList::LOCAL_CONFIRMED;
}

int32_t BattleDataInterface::GetCurRoundNum() {
    const Ref<QVBattleData> record = Record();
    return record ? record->RoundNumber() : 0;
}

// Null outside the battle phase, and possibly within it, so callers such as GetPenalyTimes test
// the round before they read from it.
Ref<QVNormalBattleRound> BattleDataInterface::GetCurRound() {
    const Ref<QVBattleData> record = Record();
    return record ? record->GetCurRound() : nullptr;
}

int32_t BattleDataInterface::GetPenalyTimes() {
    const Ref<QVNormalBattleRound> round = GetCurRound();
    return round ? round->PenalyTimes : 0;
}

int32_t BattleDataInterface::GetPenalySecs() {
    const Ref<QVNormalBattleRound> round = GetCurRound();
    return round ? round->PenalySecs : 0;
}

// Reads the manager directly and not through Record(), so the values can be asked for when no
// battle is running. Both outputs are always written.
void BattleDataInterface::GetLastBattleResult(BattleType& lastType, int32_t& lastResult) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    lastType = data->LastType();
    lastResult = data->LastResult();
}

void BattleDataInterface::ClearLastResult() {
    BattleDataManager::Ins()->ClearLastBattleResult();
}

bool BattleDataInterface::ManaEnough() {
    return Battle::BattleUtils::ManaEnoughPutCard(true);
}

bool BattleDataInterface::IsMyFieldFull() {
    const Ref<Battle::BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    return field && field->IsMyFieldFull();
}

// --- Players ---

std::string BattleDataInterface::GetSkillNamePath(int32_t side) {
    return ReadSide(side, std::string(), [](BattlePlayerData& p) { return p.GetSkillNamePath(); });
}

// 0 covers two cases: no player, and a player without a unique hero skill. The number is the
// skill's card ID, which is read from another place than the ID that GetPlayerSkillID gives.
int32_t BattleDataInterface::GetCurrentHeroSkillCardId(int32_t side) {
    return ReadSide(side, 0, [](BattlePlayerData& p) {
        const auto skill = p.GetUniqueHeroSkill();
        return skill ? skill->CardID() : 0;
    });
}

bool BattleDataInterface::IsQuickBattleOn(int32_t side) {
    return ReadSide(side, false, [](BattlePlayerData& p) { return p.IsQuickBattleOn(); });
}

Ref<BattlePlayerData> BattleDataInterface::GetPlayerData(int32_t battleSide) {
    return Player(battleSide);
}

std::string BattleDataInterface::GetPlayerNameByCurBattle(int32_t battleSide) {
    return ReadSide(battleSide, std::string(), [](BattlePlayerData& p) { return p.GetPlayerNameByCurBattle(); });
}

int32_t BattleDataInterface::GetPlayerCurTotalSP(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.CurTotalSP(); });
}

int32_t BattleDataInterface::GetPlayerMaxSP(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.MaxSP(); });
}

int32_t BattleDataInterface::GetPlayerTempSP(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.CurTempSP(); });
}

int32_t BattleDataInterface::GetPlayerHP(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.HP(); });
}

int32_t BattleDataInterface::GetPlayerMaxHP(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.MaxHp(); });
}

std::string BattleDataInterface::GetPlayerJobIconPath(int32_t battleSide) {
    return ReadSide(battleSide, std::string(), [](BattlePlayerData& p) { return p.GetJobIconPath(); });
}

// The fallback is -1 here, while the other numeric player reads give 0. Scripts that test for a
// missing player must not treat the two alike.
int32_t BattleDataInterface::GetPlayerJobID(int32_t battleSide) {
    return ReadSide(battleSide, -1, [](BattlePlayerData& p) { return p.JobID(); });
}

std::string BattleDataInterface::GetPlayerDeckTexPath(int32_t battleSide) {
    return ReadSide(battleSide, std::string(), [](BattlePlayerData& p) { return p.GetDeckTexPath(); });
}

int32_t BattleDataInterface::GetPlayerSkillID(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.HeroSkillID(); });
}

int32_t BattleDataInterface::GetPlayerSkillColdDown(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.HeroSkillColdDown; });
}

int32_t BattleDataInterface::GetPlayerCardBackID(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.CardBackID(); });
}

int32_t BattleDataInterface::GetPlayerLadderLv(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.LadderLv(); });
}

int32_t BattleDataInterface::GetPlayerLadderStar(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.LadderStar(); });
}

int32_t BattleDataInterface::GetPlayerLadderPoint(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.LadderPoint(); });
}

// The outputs are zeroed before the player is looked up, so outside a battle the caller gets three
// zeros and not its own old values.
void BattleDataInterface::GetPlayerAppellationInfo(int32_t battleSide, int32_t& idA, int32_t& idB, int32_t& frameId) {
    idA = idB = frameId = 0;
    if (const Ref<BattlePlayerData> player = Player(battleSide)) {
        idA = player->AppellationAId();
        idB = player->AppellationBId();
        frameId = player->AppellationFrameId();
    }
}

int32_t BattleDataInterface::GetPlayerHandCardCount(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.GetHandCardCount(); });
}

int32_t BattleDataInterface::GetCurBattleHeroIDBySide(int32_t battleSide) {
    return ReadSide(battleSide, 0, [](BattlePlayerData& p) { return p.PlayerTypeID(); });
}

// The player's equipment slots count from 0 and the outputs from 1, so slot 0 goes to slot1 and
// slot 3 to slot4. Without a player all four are 0.
void BattleDataInterface::GetPlayerEuipIdsBySide(int32_t battleSide, int32_t& slot1, int32_t& slot2, int32_t& slot3,
                                                 int32_t& slot4) {
    slot1 = slot2 = slot3 = slot4 = 0;
    if (const Ref<BattlePlayerData> player = Player(battleSide)) {
        slot1 = player->GetEquipIdBySlot(0);
        slot2 = player->GetEquipIdBySlot(1);
        slot3 = player->GetEquipIdBySlot(2);
        slot4 = player->GetEquipIdBySlot(3);
    }
}

// Any type other than kDeckCount means the graveyard, for which mergedCount plays no part. For the
// deck only exactly 1 selects the merged count: kDeckCount with 1 gives the merged number, with 0
// or 2 the plain one.
int32_t BattleDataInterface::GetDeckOrGraveCardCount(int32_t battlSide, int32_t type, int32_t mergedCount) {
    return ReadSide(battlSide, 0, [&](BattlePlayerData& p) {
        if (type != kDeckCount) return p.GetGraveCardCount();
        return mergedCount == 1 ? p.GetMergedDeckCardCount() : p.GetDeckCardCount();
    });
}

// --- Cards and units ---

Ref<ZRCard> BattleDataInterface::GetZRCard(int32_t uId, int32_t typeId) {
    // A card known to the battle wins, with its present values. Otherwise one is created from the
    // type, so the cost, HP and attack getters below then describe a newly created card and not
    // one in play.
    if (Ref<ZRCard> card = BattleDataManager::Ins()->GetZRCardByCardUID(uId)) return card;
    return ZRCard::CreateCardByTypeId(typeId);
}

// An entity ID comes without a type to build a substitute from, so this overload can give null.
// The getters that use it test for that and answer 0.
Ref<ZRCard> BattleDataInterface::GetZRCard(uint32_t entityId) {
    return BattleDataManager::Ins()->GetZRCard(entityId);
}

std::string BattleDataInterface::GetZRCardDesc(int32_t uId, int32_t typeId, int32_t descTextId) {
    return GetZRCard(uId, typeId)->Desc(descTextId);
}

int32_t BattleDataInterface::GetZRCardCost(int32_t uId, int32_t typeId) {
    return GetZRCard(uId, typeId)->Cost;
}

int32_t BattleDataInterface::GetZRCardCount(int32_t uId, int32_t typeId) {
    return GetZRCard(uId, typeId)->count;
}

int32_t BattleDataInterface::GetZRCardCurHpByUID(int32_t uId, int32_t typeId) {
    return GetZRCard(uId, typeId)->HP();
}

int32_t BattleDataInterface::GetZRCardCurAtkByUID(int32_t uId, int32_t typeId) {
    return GetZRCard(uId, typeId)->AP;
}

int32_t BattleDataInterface::GetZRCardCurHp(uint32_t entityId) {
    const Ref<ZRCard> card = GetZRCard(entityId);
    return card ? card->HP() : 0;
}

int32_t BattleDataInterface::GetZRCardMaxHp(uint32_t entityId) {
    const Ref<ZRCard> card = GetZRCard(entityId);
    return card ? card->MAXHP() : 0;
}

int32_t BattleDataInterface::GetZRCardCurAtk(uint32_t entityId) {
    const Ref<ZRCard> card = GetZRCard(entityId);
    return card ? card->AP : 0;
}

// 0 means that there is no boss. GetBossCardId relies on this and stops at 0 before it looks for a
// card.
uint32_t BattleDataInterface::GetBossEntityId(int32_t side) {
    const Ref<Battle::Entity> boss = BossEntity(side);
    return boss ? boss->EntityId() : 0;
}

int32_t BattleDataInterface::GetBossCardId(int32_t side) {
    const uint32_t entityId = GetBossEntityId(side);
    if (entityId == 0) return 0;
    const Ref<ZRCard> card = GetZRCard(entityId);
    return card ? card->CardTypeID : 0;
}

// Asks the manager's own check and not the field position that GetBossEntityId reads, so the two
// answers come from different sources.
bool BattleDataInterface::CheckHasBoss(int32_t battleSide) {
    return BattleDataManager::Ins()->CheckHasBoss(battleSide);
}

bool BattleDataInterface::CheckHasHero(int32_t battleSide) {
    return BattleDataManager::Ins()->CheckHasHero(battleSide);
}

// Counts the units that already show; GetPlayerNewChildCount counts those that do not yet.
// Together they give the side's occupied unit slots.
int32_t BattleDataInterface::GetPlayerBornedChildCount(int32_t battleSide) {
    return CountUnits(battleSide, true);
}

int32_t BattleDataInterface::GetPlayerNewChildCount(int32_t battleSide) {
    return CountUnits(battleSide, false);
}

// Looks only at the player's own hand, so the ID of an enemy card is checked against that hand as
// well.
bool BattleDataInterface::CheckIsNewHandCard(int32_t uId) {
    const Ref<BattlePlayerData> me = Player(GlobalDataDefine::BATTLECAMP_ME());
    return me && me->CheckIsNewHandCard(uId);
}

// Takes a number as a flag: only 1 asks for the card back, any other value for the front.
std::string BattleDataInterface::GetPreLoadCardPath(int32_t isBackInt) {
    return Battle::BattleUtils::GetPreLoadCardPath(isBackInt == 1);
}

// Gilding is looked up by card group, not by card type, so the type is first turned into its group
// through the card table. Without a player, or for a type that is not in the table, the answer is
// 0.
int32_t BattleDataInterface::GetGildingId(int32_t battleSide, int32_t cardTypeId) {
    const Ref<BattlePlayerData> player = Player(battleSide);
    if (!player) return 0;
    const auto row = ZRTable::Instance()->card()->GetCardsByID(cardTypeId);
    return row ? player->GetGildingId(row->GroupId()) : 0;
}

// --- Where the presentation of a round stands ---

void BattleDataInterface::GetCurrentActionPlayPos(int32_t roundNum, bool isDeal, int32_t& stepIndex,
                                                  int32_t& slotIndex) {
    // The two outputs tell where the round's presentation stands. Both at -1 means that the point
    // asked about is past, both at 0 that it has not been reached or is just starting; other
    // values come from counting the played actions below.
    stepIndex = slotIndex = 0;
    const Ref<QVBattleData> record = Record();
    if (!record) return;
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    const int32_t current = record->CurrentNormalRoundNum();
    const auto both = [&](int32_t value) { stepIndex = slotIndex = value; };
    // If the current round is 5, asking for round 4 gives -1 and -1, and asking for round 6 gives
    // 0 and 0. Only round 5 itself needs a closer look.
    if (roundNum < current) return both(-1);
    if (roundNum > current) return both(0);
    // The deal comes before the embattle and acting states, so being in either of them means that
    // it is over. This is settled before the fight list is touched, since the deal does not depend
    // on it.
    if (isDeal) return both(data->IfActingState() || data->IfEmbattleState() ? -1 : 0);

    const Ref<Battle::QVActionList> list = FightList(record->CurrentNormalRound());
    const bool notYetPlayed = list && list->CurPlayIndex() == Battle::QVActionList::SERVER_CONFIRMED;
    // The fight can still be ahead or running in two cases: in the acting state, or in the
    // embattle state while the list stands at SERVER_CONFIRMED. In any other state the round's
    // fight counts as past.
    if (!data->IfActingState() && !(data->IfEmbattleState() && notYetPlayed)) return both(-1);
    // Only the acting state can get here without a list, because notYetPlayed needs one. Both
    // outputs then stay 0.
    if (!list) return;

    // The action at the play index itself is left out, so index 5 makes 4 actions count as played.
    // An index of 1 or less makes none, and the loop does not run.
    const int32_t played = list->CurPlayIndex() - 1;
    const auto& actions = *list->Value();
    // The second bound is needed because the play index is not checked against the size of the
    // list and could otherwise read past its end.
    for (int32_t i = 0; i < played && i < static_cast<int32_t>(actions.size()); ++i) {
        const Ref<Battle::ClientAction>& action = actions[static_cast<size_t>(i)];
        if (!action) continue;
        if (IsStep(action->actionType)) ++stepIndex;
        if (action->actionType == AttackType::FieldWarn) ++slotIndex;
    }
    // Turns a count into an index from 0, but only for one output: the slot once a FieldWarn was
    // played, otherwise the step. Two steps followed by two warnings, all played, give step 2 and
    // slot 1; the two steps alone give step 1 and slot 0.
    if (slotIndex > 0) {
        --slotIndex;
    } else if (stepIndex > 0) {
        --stepIndex;
    }
}

// --- Commands ---

void BattleDataInterface::PlayHeroVoice(int32_t index) {
    BattleAPI::FireEventHeroVoice(static_cast<E_HEROVOICE>(index), true, 0);
}

// Saves the choice only for PvE, while the speed, the camera animation and the Lua event change
// for every battle type. The camera animation gets the opposite flag: it is switched off when the
// battle speeds up.
void BattleDataInterface::BattleSpeedUpOrNot(bool acc, bool isPve) {
    if (isPve) ZR::ZRUserInfo::SetPVEBattleAccelerate(acc ? 1 : 0);
    BattleAPI::FireEventSwitchBattleCameraAnimation(!acc);
    // Set before the Lua event goes out, so that a handler that asks for the speed finds the new
    // one.
    SetGameSpeed(acc);
    // The battle screen shows the speed that the battle plays at, whoever set it: the player, or the server's answer.
    QVLuaManager::FireEventToLuaInt("Battle_SpeedChanged", acc ? 1 : 0);
}

// Changes the speed and nothing else. To have the camera animation and the battle screen follow,
// call BattleSpeedUpOrNot.
void BattleDataInterface::SetGameSpeed(bool acc) {
    BattleDataManager::Ins()->SetGameSpeed(acc ? GlobalDataDefine::BATTLE_SPEEDUP_SPEED
                                               : GlobalDataDefine::BATTLE_DEFAULT_SPEED);
}

bool BattleDataInterface::LoadPVPBattleAccelerate() {
    return ZR::ZRUserInfo::LoadPVPBattleAccelerate();
}

void BattleDataInterface::SetPVPBattleAccelerate(int32_t i) {
    ZR::ZRUserInfo::SetPVPBattleAccelerate(i);
}

// The stored PvE choice, which can differ from the speed of the running battle; IsBattleSpeedUp
// tells that one.
bool BattleDataInterface::GetLocalSpeedSetting() {
    return ZR::ZRUserInfo::LoadPVEBattleAccelerate();
}

bool BattleDataInterface::IsBattleSpeedUp() {
    return BattleDataManager::Ins()->IsGameSpeedUp();
}

// Does more than store a text: it also has the manager create a sync agent of the SERVER type, and
// does so before the token is handed over.
void BattleDataInterface::SetMatchWaitingToken(std::string waitingToken) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    data->CreateSyncAgent(BattleDataManager::E_PROTOSYNCTYPE::SERVER);
    data->SetMatchWaitingToken(std::move(waitingToken));
}

// A room type without a local counterpart becomes None and ends the call with false before the
// tokens reach the manager. Otherwise the answer is the manager's own.
bool BattleDataInterface::ReLoginBattleProcedure(int32_t netBattleType, std::string accToken, std::string roomToken,
                                                 int32_t result) {
    const BattleType type = Battle::BattleUtils::BattleTypeNetToLocal(static_cast<Protocol::RoomType>(netBattleType));
    if (type == BattleType::None) return false;
    return BattleDataManager::Ins()->HandleLastBattleWhenEnter(std::move(accToken), std::move(roomToken), type, result);
}

void BattleDataInterface::SendChangeCardMsg() {
    const Ref<QVBattleData> record = Record();
    const Ref<Battle::QVStartBattleRound> start = record ? record->StartRound() : nullptr;
    // A swap already confirmed locally must not be sent a second time, so a repeated call, for
    // example from a button and then a countdown, ends here. Without a start round there is
    // nothing to check and the request goes on.
    if (start && start->SwapLocalConfirm()) return;
    const Ref<BattlePlayerData> me = Player(GlobalDataDefine::BATTLECAMP_ME());
    if (!me) return;
    me->SwapCardRequest();
    // Ends the countdown on the screen only after the request was made; the early returns above
    // leave it running.
    BattleAPI::EventUIBattleChangeCardCountDownEnd();
}

void BattleDataInterface::SendSurrenderMsg() {
    BattleDataManager::Ins()->RequestSurrender();
}

void BattleDataInterface::SendBattleResultRequest() {
    ZR::ZRNetClient::Instance()->BattleResultRequest();
}

// The result screen is asked for in any case. skipUpdate holds back only the fail count, which
// also needs the battle's record and so stays as it is outside the battle phase.
void BattleDataInterface::ProcessBattleResult(bool skipUpdate) {
    BattleAPI::FireEventUIBattleShowBattleResult();
    if (skipUpdate) return;
    const Ref<QVBattleData> record = Record();
    if (!record) return;
    QVLuaManager::RefreshFailCount(record->BattleType(), record->BattleResult());
}

// The volumes are stored locally first, so they are kept even if the root has no settings yet. In
// that case nothing is sent to the server.
void BattleDataInterface::SaveBattleSetting(float bgmValue, float sesValue) {
    ZR::ZRUserInfo::SaveBGMVolume(bgmValue);
    ZR::ZRUserInfo::SaveSEVolume(sesValue);
    const Ref<ZR::ZRSetting> setting = Setting();
    if (!setting) return;
    setting->bgmVolume = bgmValue;
    setting->seVolume = sesValue;
    // The request carries the whole set of settings, so the mute flags and boardGirl are sent with
    // their present values beside the two new volumes.
    ZR::ZRNetClient::Instance()->EditSetting(bgmValue, sesValue, setting->isBGMMute, setting->isSEMute,
                                             setting->boardGirl);
}

void BattleDataInterface::Pause(bool pause) {
    TimingMgr::Ins()->Pause(pause);
}

void BattleDataInterface::QuitRecordWatching() {
    QVLuaManager::TryEnterMainProcedure(Table::LoadingType::BattleToMain, false);
}

// The whole table is converted before the manager is called, so a malformed record is logged and
// leaves the battle state untouched. The error does not travel back to the script, which gets no
// sign of the failure.
void BattleDataInterface::PlayRecord(int32_t msgIndex, binding::LuaTable battleRecord) {
    Ref<Protocol::BattleRecord> record;
    try {
        record = RecordFromTable(battleRecord);
    } catch (const std::exception& error) {
        QVLog::Error("BattleDataInterface::PlayRecord 播放录像失败了. {0}", error.what());
        return;
    }
    BattleDataManager::Ins()->RequestEnterPlayRecordState(std::move(record), msgIndex);
}

}  // namespace QVClient::LuaInterface
