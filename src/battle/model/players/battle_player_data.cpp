/*
 * Mirrors one side's player during a battle and answers questions about its name, talk, pictures
 * and hero skill from the tables. Server records flow in through the `Parse...` methods: the base
 * data fills the `mSync` fields, and the battle-start snapshot creates the summoner through
 * `SelectHero` before anything is written to it. Later snapshots refresh the formation, graveyard
 * and equipment. The summoner holds health and mana, so until it exists their getters answer 0 and
 * their setters only log an error. `OnReturnToPool` ends the battle for the record but keeps the
 * summoner, which the next `SelectHero` resets.
 */
#include "battle/model/players/battle_player_data.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_gilding.h"
#include "battle/model/units/battle_summoner.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/qv_card_builder_res_infos.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/object/reset.h"
#include "events/qv_scope.h"
#include "lua/qv_lua_manager.h"
#include "net/login/qv_game_account_mgr.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "protocol/records/battle_board.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/collection.h"
#include "tables/card.h"
#include "tables/rows/battle_unit_lookup.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/decks.h"
#include "tables/rows/heroes.h"
#include "tables/rows/pve.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "tower/infi_procedure_service.h"

namespace QVClient::Battle {

int32_t BattlePlayerData::MAX_HAND_NUM = 9;
// Counts the unit nodes only. `SelectHero` adds the giant's entry on top, so with 6 here
// `formationCards` holds 7 entries and `cacheFormationCards` 6.
int32_t BattlePlayerData::FORMATION_NUM = 6;

namespace {

// Scripts may change both; a reset brings back the values the process started with.
const engine::ResetHook restoreCounts{engine::ResetStage::Game, [] {
                                          BattlePlayerData::MAX_HAND_NUM = 9;
                                          BattlePlayerData::FORMATION_NUM = 6;
                                      }};

Ref<Table::Card> Tables() {
    return ZRTable::Instance()->card();
}

// The running battle's record, or none outside a battle. A lookup never makes one: a record outside a battle would
// count as a battle running, and the reconnect would then wait for a battle that does not exist.
Ref<QVBattleData> CurrentBattle() {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    return data->IfInBattlePhaseNow() ? data->BattleData() : nullptr;
}

// `None` belongs to neither group below and is not `INFI`, so outside a battle the name and talk
// lookups go straight to their fallbacks.
BattleType CurrentBattleType() {
    Ref<QVBattleData> battle = CurrentBattle();
    return battle ? battle->BattleType() : BattleType::None;
}

// 0 stands for no battle, and `getPVEBattleDefine` relies on that to fall back to the stage chosen
// on the map.
int32_t CurrentEnemyId() {
    Ref<QVBattleData> battle = CurrentBattle();
    return battle ? battle->EnemyID() : 0;
}

// In these types the opponent's name comes from the synced player data; the types of
// `IsAgainstServerType` take it from the battle row. `INFI` is in neither group and has branches
// of its own.
bool IsLiveOpponentType(BattleType type) {
    return type == BattleType::PVP || type == BattleType::ARENA || type == BattleType::FRIEND ||
           type == BattleType::COMPETITION || type == BattleType::CHAMPIONSHIPS;
}

bool IsAgainstServerType(BattleType type) {
    return type == BattleType::PVE || type == BattleType::FAVOR || type == BattleType::RPG;
}

// A list absent from the record reads as empty. For `SyncGraveCards` that empties the graveyard,
// while `SyncEquipIds` then changes nothing.
std::vector<int32_t> Values(const Ref<List<int32_t>>& list) {
    return list ? std::vector<int32_t>(list->begin(), list->end()) : std::vector<int32_t>();
}

// A hero id of the versus-talk key: at least four digits, padded with zeros, never cut.
std::string TalkKeyPart(int32_t id) {
    // 105 becomes "0105", and 12345 stays as it is.
    std::string digits = std::to_string(id);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return digits;
}

// The summoner exists from the first `SelectHero` on; a value written before that has nowhere to go.
bool HasSummoner(const Ref<BattleSummoner>& summoner, std::string_view operation) {
    if (summoner) return true;
    QVLog::Error("BattlePlayerData.{0} before the hero was chosen", operation);
    return false;
}

// A side's snapshot without its hero block reads as zeros, and says so.
Ref<Protocol::HeroInfo> HeroOf(const Protocol::BattlerSimple& netData) {
    if (netData.heroInfo) return netData.heroInfo;
    QVLog::Error("A battler snapshot came without its hero");
    return Make<Protocol::HeroInfo>();
}

std::optional<QVCardBuilderResInfos::ResInfo> ResInfoOf(const std::string& builderPath) {
    // The path getters answer an empty string when a table row is absent; stopping here keeps that
    // from reaching the resource lookup.
    if (builderPath.empty()) return std::nullopt;
    return QVCardBuilderResInfos::Ins()->GetResInfo(builderPath);
}

}  // namespace

void BattlePlayerData::InitOnBattleStart() {}

void BattlePlayerData::UnInitOnBattleEnd() {}

// The scope's name carries the side, so side 1 gets "globe.battle.playerData1" and the two
// players' subscriptions end separately, each when its record returns to the pool.
void BattlePlayerData::InitSide(int32_t s) {
    side_ = s;
    playerScope = Scope::QVScope::Create(Format("globe.battle.playerData{0}", s));
}

int32_t BattlePlayerData::side() const {
    return side_;
}

BattlePosPointer BattlePlayerData::GetPointer() const {
    return BattlePosPointer(side_, BattleDataManager::Ins()->HERO_NODE_INDEX);
}

std::string BattlePlayerData::PlayerName() const {
    return mSyncPlayerName;
}

int32_t BattlePlayerData::JobID() const {
    return mSyncJobId;
}

int32_t BattlePlayerData::CardBackID() const {
    return mSyncCardBackID;
}

int32_t BattlePlayerData::LadderLv() const {
    return mSyncLadderLv;
}

int32_t BattlePlayerData::LadderStar() const {
    return mSyncLadderStar;
}

int32_t BattlePlayerData::LadderPoint() const {
    return mSyncLadderPoint;
}

int32_t BattlePlayerData::AppellationAId() const {
    return mSyncAppellationAId;
}

int32_t BattlePlayerData::AppellationBId() const {
    return mSyncAppellationBId;
}

int32_t BattlePlayerData::AppellationFrameId() const {
    return mSyncAppellationFrameId;
}

int32_t BattlePlayerData::HeroSkinId() const {
    return mSyncHeroSkinId;
}

int32_t BattlePlayerData::HeroTypeID() const {
    return summoner ? summoner->SummonerTypeId : 0;
}

// Goes from the most to the least specific source. A chosen hero wins, and so does the 0 of a
// summoner not yet created; only the no-hero id 999 moves on to the synced type, which counts
// unless it is 0 or 999 itself. The last resort is the account's gender, and only for the own
// side, since the account says nothing about the opponent.
int32_t BattlePlayerData::PlayerTypeID() const {
    const int32_t heroType = HeroTypeID();
    if (heroType != GlobalDataDefine::NO_HERO_DUMMYID) return heroType;
    if (mSyncPlayerTypeId != 0 && mSyncPlayerTypeId != GlobalDataDefine::NO_HERO_DUMMYID) return mSyncPlayerTypeId;
    if (BattleDataManager::IsPlayerSide(side_)) {
        switch (QVGameAccountMgr::Ins()->Gender()) {
            case 0: return 105;
            case 1: return 106;
            default: return 0;
        }
    }
    return 0;
}

bool BattlePlayerData::IsQuickBattleOn() const {
    return isQuickBattleOn;
}

void BattlePlayerData::SetIsQuickBattleOn(bool value) {
    isQuickBattleOn = value;
}

// Prepares the record for a hero and may run more than once: an existing summoner is reset and
// reused, and the formation lists are only filled up to their size. It also empties the graveyard,
// so graveyard data has to be synced after this call.
void BattlePlayerData::SelectHero(int32_t heroUnitTypeId) {
    mListGraveCards.clear();
    usedSkill = false;
    if (summoner) {
        summoner->Reset();
    } else {
        summoner = Make<BattleSummoner>();
    }
    summoner->SummonerTypeId = heroUnitTypeId;
    // The giant's entry is added only together with missing unit entries. A second call finds 7
    // entries, which is not below 6, and so adds no second giant.
    if (static_cast<int32_t>(formationCards.size()) < FORMATION_NUM) {
        for (auto index = static_cast<int32_t>(formationCards.size()); index < FORMATION_NUM; ++index) {
            Ref<BattleFormation> entry = MemObjPool<BattleFormation>::GetObj();
            entry->index = index;
            formationCards.push_back(entry);
        }
        Ref<BattleFormation> giant = MemObjPool<BattleFormation>::GetObj();
        giant->index = BattleDataManager::Ins()->GIANT_NODE_INDEX;
        formationCards.push_back(giant);
    }
    // The cached formation gets unit nodes only; it has no entry for the giant.
    for (auto index = static_cast<int32_t>(cacheFormationCards.size()); index < FORMATION_NUM; ++index) {
        Ref<BattleFormation> entry = MemObjPool<BattleFormation>::GetObj();
        entry->index = index;
        cacheFormationCards.push_back(entry);
    }
}

Ref<BattleSummoner> BattlePlayerData::GetSummoner() const {
    return summoner;
}

int32_t BattlePlayerData::HP() const {
    return summoner ? summoner->HP() : 0;
}

int32_t BattlePlayerData::MaxHp() const {
    return summoner ? summoner->MaxHp : 0;
}

int32_t BattlePlayerData::CurTotalSP() const {
    return summoner ? summoner->TotalSP() : 0;
}

int32_t BattlePlayerData::CurTempSP() const {
    return summoner ? summoner->TempSP : 0;
}

int32_t BattlePlayerData::MaxSP() const {
    return summoner ? summoner->MaxSP : 0;
}

// Before the hero is chosen the change is dropped and logged, not kept for later; the same holds
// for the setters that follow.
void BattlePlayerData::SubSp(int32_t subSP) {
    if (HasSummoner(summoner, "SubSp")) summoner->SubSP(subSP);
}

void BattlePlayerData::AddSp(int32_t addSP) {
    if (HasSummoner(summoner, "AddSp")) summoner->AddSP(addSP);
}

void BattlePlayerData::SetCurSp(int32_t curNormalSp, int32_t curTempSp) {
    if (HasSummoner(summoner, "SetCurSp")) summoner->SetSP(curNormalSp, curTempSp);
}

void BattlePlayerData::SetMaxSp(int32_t maxSp) {
    if (HasSummoner(summoner, "SetMaxSp")) summoner->SetMaxSP(maxSp);
}

void BattlePlayerData::SetCurHP(int32_t curHp) {
    if (HasSummoner(summoner, "SetCurHP")) summoner->SetHp(curHp);
}

void BattlePlayerData::SetMaxHP(int32_t maxHp) {
    if (HasSummoner(summoner, "SetMaxHP")) summoner->SetMaxHp(maxHp);
}

// Swaps the hero's type id and nothing else: health, mana, formation and graveyard stay, unlike
// with `SelectHero`.
void BattlePlayerData::ChangeHero(int32_t hero) {
    if (HasSummoner(summoner, "ChangeHero")) summoner->SummonerTypeId = hero;
}

void BattlePlayerData::SetHeroInfo(const BattleActionHero& hero) {
    // Tested once up front, so that without a summoner the skill fields stay untouched too, not
    // just the values kept in the summoner.
    if (!HasSummoner(summoner, "SetHeroInfo")) return;
    ChangeHero(hero.heroID);
    heroSkillID = hero.heroSkillID;
    // Must run before the next line overwrites the cooldown: with 3 stored and 2 reported, the
    // record ends with 3 as the last round's and 2 as the current one.
    lastRoundHeroSkillCD = HeroSkillColdDown;
    HeroSkillColdDown = hero.heroSkillCD;
    SetCurHP(hero.curHP);
    SetMaxHP(hero.maxHP);
}

// Surrender counts as death whatever the health. The summoner is tested directly because `HP()`
// answers 0 without one, which would make a player dead before the hero is chosen.
bool BattlePlayerData::CheckIsDead() const {
    return isSurrender || (summoner && summoner->HP() < 1);
}

int32_t BattlePlayerData::LastRoundHeroSkillCD() const {
    return lastRoundHeroSkillCD;
}

void BattlePlayerData::SetLastRoundHeroSkillCD(int32_t value) {
    lastRoundHeroSkillCD = value;
}

int32_t BattlePlayerData::HeroSkillID() const {
    return heroSkillID;
}

void BattlePlayerData::SetHeroSkillID(int32_t value) {
    heroSkillID = value;
}

bool BattlePlayerData::IsSurrender() const {
    return isSurrender;
}

void BattlePlayerData::SetIsSurrender(bool value) {
    isSurrender = value;
}

bool BattlePlayerData::HasLeft() const {
    return hasLeft;
}

void BattlePlayerData::SetHasLeft(bool value) {
    hasLeft = value;
}

Ref<Table::HeroeUniqueSkillsDefine> BattlePlayerData::GetUniqueHeroSkill() const {
    return Tables()->GetHeroeUniqueSkillsByID(heroSkillID);
}

bool BattlePlayerData::IsHeroCard(int32_t cardId) const {
    auto skill = GetUniqueHeroSkill();
    return skill && skill->CardID() == cardId;
}

void BattlePlayerData::SyncNewCardLastRound(const std::vector<int32_t>& /*netListCardUID*/) {}

bool BattlePlayerData::CheckIsNewHandCard(int32_t /*uId*/) {
    return false;
}

void BattlePlayerData::ReplaceHandCard(int32_t /*oldUid*/, Ref<ZRCard> /*newCard*/) {}

int32_t BattlePlayerData::GetGraveCardCount() const {
    return static_cast<int32_t>(mListGraveCards.size());
}

// Hands out the live list, not a copy. `SyncGraveCards`, `CardToGraveyard` and `RemoveGraveyard`
// change it, so don't call them while iterating over it.
std::vector<Ref<ZRCard>>& BattlePlayerData::GetGraveCards() {
    return mListGraveCards;
}

Ref<ZRCard> BattlePlayerData::QueryGraveCardByIndex(int32_t dataIndex) {
    if (dataIndex < 0 || dataIndex >= GetGraveCardCount()) return nullptr;
    return mListGraveCards[dataIndex];
}

// Replaces the whole list and makes one card per id, so an id that occurs twice gives two separate
// cards.
void BattlePlayerData::SyncGraveCards(const std::vector<int32_t>& cards) {
    mListGraveCards.clear();
    for (int32_t id : cards) mListGraveCards.push_back(ZRCard::CreateCardByTypeId(id));
}

void BattlePlayerData::CardToGraveyard(Ref<ZRCard> mcCard) {
    if (!mcCard) return;
    // The hero skill is played as a card but never enters the graveyard through here, and the card
    // view is not refreshed for it.
    if (BattleDataManager::Ins()->IsHeroSkillCard(mcCard->CardTypeID)) return;
    mListGraveCards.push_back(mcCard);
    QVLuaManager::RefreshCardView();
}

// Takes out the first card whose table row has this id and returns it, or none. Of several copies
// only one goes, so call it once per card.
Ref<ZRCard> BattlePlayerData::RemoveGraveyard(int32_t cardId) {
    for (size_t i = 0; i < mListGraveCards.size(); ++i) {
        // A counted reference of its own, not an alias of the list element: the erase below
        // removes that element, and the card still has to be returned.
        const Ref<ZRCard> card = mListGraveCards[i];
        auto row = card ? card->info() : nullptr;
        if (!row || row->ID() != cardId) continue;
        mListGraveCards.erase(mListGraveCards.begin() + static_cast<std::ptrdiff_t>(i));
        QVLuaManager::RefreshCardView();
        return card;
    }
    return nullptr;
}

// The position in the list is the slot number. Only the slots the list covers are written; higher
// ones keep their value.
void BattlePlayerData::SyncEquipIds(const std::vector<int32_t>& equipIDs) {
    for (size_t i = 0; i < equipIDs.size(); ++i) SetEquipIdBySlot(static_cast<int32_t>(i), equipIDs[i]);
}

void BattlePlayerData::SetEquipIdBySlot(int32_t index, int32_t id) {
    mDicEquipId[index] = id;
}

// A slot that was never written answers 0, and asking does not create an entry for it.
int32_t BattlePlayerData::GetEquipIdBySlot(int32_t index) const {
    auto found = mDicEquipId.find(index);
    return found == mDicEquipId.end() ? 0 : found->second;
}

void BattlePlayerData::InitGilding(const std::vector<Ref<Protocol::GildingSimple>>& simpleList) {
    while (gildingList.size() < simpleList.size()) gildingList.push_back(MemObjPool<BattleGilding>::GetObj());
    // Entry i belongs to element i. A null element is skipped but still has its entry, whose id
    // stays 0 when it is fresh from the pool.
    for (size_t i = 0; i < simpleList.size(); ++i) {
        if (simpleList[i]) gildingList[i]->Init(*simpleList[i]);
    }
}

void BattlePlayerData::ClearGildingList() {
    for (const auto& gilding : gildingList) gilding->ReturnToPool();
    gildingList.clear();
    // Callers may still hold this shared list, so it is emptied along with the entries it was
    // filled from.
    if (mRetIdList) mRetIdList->clear();
}

// Refills and returns the same list object at each call. A caller that wants to keep the ids must
// copy them, because the next call or `ClearGildingList` changes the list in its hands.
Ref<List<int32_t>> BattlePlayerData::GetGilingIdList() {
    if (!mRetIdList) mRetIdList = MakeList<int32_t>();
    mRetIdList->clear();
    for (const auto& gilding : gildingList) mRetIdList->push_back(gilding->gildingId);
    return mRetIdList;
}

// The first entry that covers the group wins, in the order the server listed them; 0 means that no
// finish applies.
int32_t BattlePlayerData::GetGildingId(int32_t cardGroupId) {
    for (const auto& gilding : gildingList) {
        if (gilding->CheckHasGroupId(cardGroupId)) return gilding->gildingId;
    }
    return 0;
}

void BattlePlayerData::ParsePlayerDataWhenBattleStart(const Protocol::BattlerInfoSimple& netBaseData) {
    BattleStartParsePlayerBaseData(netBaseData);
}

void BattlePlayerData::ParseDataWhenBattleStart(const Protocol::BattlerSimple& netData) {
    BattleStartParseData(netData);
}

void BattlePlayerData::ParseDataOnDeploymentStart(const Protocol::BattlerSimple& netData) {
    DeploymentStartParseData(netData);
}

void BattlePlayerData::ParseDataFightStartResponse(const Protocol::BattlerSimple& netData) {
    FightStarParseData(netData);
}

// Overwrites each `mSync` field. `OnReturnToPool` leaves those fields alone, so a reused record
// shows the earlier player until this has run.
void BattlePlayerData::BattleStartParsePlayerBaseData(const Protocol::BattlerInfoSimple& netBaseData) {
    mSyncPlayerName = netBaseData.name;
    mSyncPlayerTypeId = netBaseData.hero;
    mSyncJobId = netBaseData.job;
    mSyncCardBackID = netBaseData.cardBack;
    mSyncLadderLv = netBaseData.ladderLv;
    mSyncLadderStar = netBaseData.ladderStar;
    mSyncLadderPoint = netBaseData.meritPoint;
    const auto& titles = *netBaseData.playerTitle;
    // Titles count only as a full set of three: first part, second part and frame. With two
    // entries, for instance, all three ids become 0 and no index goes past the end.
    const bool hasTitles = titles.size() == 3;
    mSyncAppellationAId = hasTitles ? titles[0] : 0;
    mSyncAppellationBId = hasTitles ? titles[1] : 0;
    mSyncAppellationFrameId = hasTitles ? titles[2] : 0;
    mSyncHeroSkinId = netBaseData.skin;
    InitGilding(*netBaseData.gildingUse);
}

void BattlePlayerData::BattleStartParseData(const Protocol::BattlerSimple& netData) {
    const Ref<Protocol::HeroInfo> hero = HeroOf(netData);
    // Has to come first: it creates the summoner that `setHeroData` writes to, builds the
    // formation entries before `InitFormation` runs, and clears the graveyard that
    // `SyncGraveCards` then fills.
    SelectHero(hero->heroID);
    setHeroData(*hero);
    SyncGraveCards(Values(netData.cemeteryIDs));
    InitFormation(*netData.battleFields);
    SyncEquipIds(Values(netData.equipIDs));
}

// Takes the skill data from the hero block but not health or mana, which stay as the summoner has
// them.
void BattlePlayerData::DeploymentStartParseData(const Protocol::BattlerSimple& netData) {
    InitFormation(*netData.battleFields);
    SyncGraveCards(Values(netData.cemeteryIDs));
    // True because a new round begins: the cooldown held so far becomes the last round's before
    // the new one is stored.
    setSkillData(*HeroOf(netData), true);
    SyncEquipIds(Values(netData.equipIDs));
}

void BattlePlayerData::FightStarParseData(const Protocol::BattlerSimple& netData) {
    InitFormation(*netData.battleFields);
    SyncGraveCards(Values(netData.cemeteryIDs));
    SyncEquipIds(Values(netData.equipIDs));
    // A round's deal and fight reports share one round number and both count their actions from 0, so a hero report
    // of the fight must not be measured against the deal's.
    if (summoner) summoner->mLastApplyInfoIndex = ActionIndexPtr::Default;
}

void BattlePlayerData::setHeroData(const Protocol::HeroInfo& info) {
    setHPData(info);
    setSPData(info);
    // False at the start of a battle, when there is no earlier round whose cooldown could be
    // remembered.
    setSkillData(info, false);
}

void BattlePlayerData::setHPData(const Protocol::HeroInfo& info) {
    SetCurHP(info.curHP);
    SetMaxHP(info.maxHP);
}

void BattlePlayerData::setSPData(const Protocol::HeroInfo& info) {
    SetCurSp(info.curMana, info.tmpMana);
    SetMaxSp(info.maxMana);
}

void BattlePlayerData::setSkillData(const Protocol::HeroInfo& info, bool cachelastRoundCD) {
    heroSkillID = info.heroSkillID;
    // Reads the old cooldown, so it must stay ahead of the assignment below; after it, both fields
    // would hold the new value.
    if (cachelastRoundCD) lastRoundHeroSkillCD = HeroSkillColdDown;
    HeroSkillColdDown = info.heroSkillCD;
    usedSkill = false;
}

// Looks for the unit by skin, then by hero, then by card, so `typeId` may be either a hero's or a
// card's id. With `allowMissing` a failed search is an expected outcome and is not logged.
Ref<Table::BattleUnitDefine> BattlePlayerData::GetBattleUnitDefine(int32_t typeId, int32_t skinid, bool allowMissing) {
    auto table = Tables();
    if (skinid != 0) {
        // A skin that has a row decides the result, even if that result is none. A skin id without
        // a row falls through to the type id.
        if (auto skin = table->GetHeroSkinByID(skinid)) return Table::HeroSkinDefineExt::GetBattleUnitDefine(skin);
    }
    if (auto hero = table->GetHeroesByID(typeId)) return Table::HeroesDefineExt::GetBattleUnitDefine(hero);
    if (auto card = table->GetCardsByID(typeId)) return Table::CardsDefineExt::GetBattleUnitDefine(card);
    if (!allowMissing) QVLog::Error("GetBattleUnitDefine Failed! Typeid : {0}", typeId);
    return nullptr;
}

std::string BattlePlayerData::GetConfigName() {
    const int32_t type = PlayerTypeID();
    if (auto hero = Tables()->GetHeroesByID(type)) return hero->Name();
    if (auto card = Tables()->GetCardsByID(type)) return card->Name();
    QVLog::Error("GetConfigName Failed! Typeid : {0}", type);
    return {};
}

// With `onlyHeroTypeId` it asks for the chosen hero alone, and an empty answer is normal.
// Otherwise it uses the type `PlayerTypeID` settles on, and a missing unit is logged as an error.
std::string BattlePlayerData::GetBuilderPath(bool onlyHeroTypeId) {
    int32_t type = 0;
    int32_t skin = 0;
    if (onlyHeroTypeId) {
        type = HeroTypeID();
        skin = HeroSkinId();
    } else {
        type = PlayerTypeID();
        // The skin belongs to the hero. When `PlayerTypeID` fell back to another type, passing the
        // skin would show the wrong figure, because a skin takes precedence over the type.
        skin = type == HeroTypeID() ? HeroSkinId() : 0;
    }
    auto unit = GetBattleUnitDefine(type, skin, onlyHeroTypeId);
    if (!unit) {
        if (!onlyHeroTypeId) QVLog::Error("GetBuilderPath Failed! TypeId : {0}", PlayerTypeID());
        return {};
    }
    return unit->BuilderPath();
}

// Follows the hero skill to its card, the card to its battle unit and the unit to its path. A gap
// in that chain gives an empty path.
std::string BattlePlayerData::GetSkillBuilderPath() {
    auto skill = GetUniqueHeroSkill();
    if (!skill) return {};
    auto card = Tables()->GetCardsByID(skill->CardID());
    if (!card) return {};
    auto unit = Tables()->GetBattleUnitByID(card->BattleShowIndex());
    return unit ? unit->BuilderPath() : std::string();
}

std::string BattlePlayerData::GetJobIconPath() {
    auto job = Tables()->GetClassByID(JobID());
    return job ? job->Icon() : std::string();
}

std::string BattlePlayerData::GetJobIconColor() {
    auto job = Tables()->GetClassByID(JobID());
    return job ? job->ClassColor() : std::string();
}

std::string BattlePlayerData::GetBigPicPath() {
    auto info = ResInfoOf(GetBuilderPath(false));
    if (!info) return {};
    // Only a figure that has resources but no big picture goes on to the enemy hero of the current
    // battle; without resources the answer is already empty above.
    if (!info->BigPic.empty()) return info->BigPic;
    auto battle = Tables()->GetBattleByID(CurrentEnemyId());
    if (!battle) return {};
    auto unit = Tables()->GetBattleUnitByID(battle->EnemyHero());
    if (!unit) return {};
    auto enemyInfo = ResInfoOf(unit->BuilderPath());
    return enemyInfo ? enemyInfo->BigPic : std::string();
}

std::string BattlePlayerData::GetDeckTexPath() {
    auto info = ResInfoOf(GetBuilderPath(false));
    return info ? info->DeckTex : std::string();
}

std::string BattlePlayerData::GetIconPath() {
    auto info = ResInfoOf(GetBuilderPath(false));
    return info ? info->Icon : std::string();
}

std::string BattlePlayerData::GetSkillNamePath() {
    auto info = ResInfoOf(GetSkillBuilderPath());
    return info ? info->SkillNameTex : std::string();
}

Ref<Table::HeroesDefine> BattlePlayerData::GetHeroesDefine() {
    return Tables()->GetHeroesByID(PlayerTypeID());
}

// Two heroes are a couple when the versus-talk table has a row for them in this order. The key
// starts with the own hero, so the same question asked from the other side looks up a different
// row.
bool BattlePlayerData::IsCouple(Ref<BattlePlayerData> enemy) {
    if (!enemy) return false;
    auto enemyHero = enemy->GetHeroesDefine();
    if (!enemyHero || enemyHero->ID() == GlobalDataDefine::NO_HERO_DUMMYID) return false;
    auto ownHero = GetHeroesDefine();
    if (!ownHero) return false;
    // Heroes 105 and 106 give the prefix followed by "01050106".
    const std::string key = PVP_TALK_PREFIX + TalkKeyPart(ownHero->ID()) + TalkKeyPart(enemyHero->ID());
    int64_t id = 0;
    for (char digit : key) {
        id = id * 10 + (digit - '0');
        // Beyond 32 bits no talk row can match.
        if (id > std::numeric_limits<int32_t>::max()) return false;
    }
    return Tables()->GetVSTalkByID(static_cast<int32_t>(id)) != nullptr;
}

std::string BattlePlayerData::GetPlayerNameByCurBattle() {
    return GetBattlePlayerName(CurrentBattleType());
}

std::string BattlePlayerData::GetBattlePlayerName(BattleType type) {
    const bool own = BattleDataManager::IsPlayerSide(side_);
    std::string name;
    if (IsLiveOpponentType(type)) {
        name = PlayerName();
    } else if (IsAgainstServerType(type)) {
        if (auto battle = getPVEBattleDefine()) name = own ? battle->MyName() : battle->EmenyName();
    } else if (type == BattleType::INFI && !own) {
        name = ZR::InfiProcedureService::Instance()->GetEnemyName(CurrentEnemyId());
    }
    // Catches each case that found no name: a missing battle row, an empty text, a type outside
    // the groups, and the own side in `INFI`. The own side then shows the account's name, the
    // other side the name of its hero or card.
    if (name.empty()) name = own ? QVGameAccountMgr::Ins()->LocalPlayerName() : GetConfigName();
    return name;
}

std::string BattlePlayerData::GetPlayerTalkByCurBattle() {
    return GetBattlePlayerTalkContent(CurrentBattleType());
}

std::string BattlePlayerData::GetBattlePlayerTalkContent(BattleType type) {
    const bool own = BattleDataManager::IsPlayerSide(side_);
    Ref<Table::VSTalkDefine> talk;
    if (IsLiveOpponentType(type)) {
        talk = GetTalkDefine(GetTalkId());
    } else if (IsAgainstServerType(type)) {
        if (auto battle = getPVEBattleDefine())
            talk = GetTalkDefine(own ? battle->MyTalkText() : battle->EnemyTalkText());
    } else if (type == BattleType::INFI) {
        const Ref<ZR::InfiProcedureService> tower = ZR::InfiProcedureService::Instance();
        talk = own ? tower->GetPlayerOpenTalkId(PlayerTypeID()) : tower->GetMobOpenTalkId(CurrentEnemyId());
    }
    // A row with empty text counts as no talk, so the figure's own line is used instead.
    if (talk && !talk->TalkContent().empty()) return talk->TalkContent();
    auto fallback = GetTalkDefine(GetTalkId());
    return fallback ? fallback->TalkContent() : std::string();
}

Ref<Table::BattleDefine> BattlePlayerData::getPVEBattleDefine() {
    // The battle that the server names is the one being fought. The stage chosen on the map is not always it: a
    // battle taken up at a login, or replayed from the home screen, was never chosen here.
    if (const int32_t enemy = CurrentEnemyId(); enemy != 0) {
        if (auto named = Tables()->GetBattleByID(enemy)) return named;
    }
    auto pve = QVGamePVEDataMgr::Ins();
    Ref<StageData> stage = pve->GetStage(pve->CurPVESelectChapterId(), pve->CurPVESelectStageID());
    if (!stage || !stage->stageInfo) return nullptr;
    auto battleIds = stage->stageInfo->BattleIds();
    if (!battleIds || battleIds->empty()) return nullptr;
    // A stage may list several battles; the first one stands for it.
    return Tables()->GetBattleByID(battleIds->front());
}

// Passes skin 0, so the talk comes from the unit of the hero or card even when a skin is worn.
int32_t BattlePlayerData::GetTalkId() {
    auto unit = GetBattleUnitDefine(PlayerTypeID(), 0, false);
    return unit ? unit->TalkText() : 0;
}

Ref<Table::VSTalkDefine> BattlePlayerData::GetTalkDefine(int32_t talkId) {
    return Tables()->GetVSTalkByID(talkId);
}

// Returns what the record borrowed from the pools and ends its subscriptions. `doOnReturnToPool`
// runs before the lists are emptied, so it still sees the battle's data.
void BattlePlayerData::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    doOnReturnToPool();
    ClearGildingList();
    // A marker no real cooldown equals, so a reused record cannot pass off an earlier battle's
    // cooldown as the last round's.
    lastRoundHeroSkillCD = GlobalDataDefine::INVALID_INT;
    if (playerScope) {
        playerScope->Clear(false);
        playerScope = nullptr;
    }
    isSurrender = false;
    hasLeft = false;
    clearDataWhenReturn();
    // Nothing later empties these, and a reused record must not show an earlier battle's equipment or hero buffs.
    mDicEquipId.clear();
    // The summoner is kept for reuse, and its buffs would otherwise stay until the next
    // `SelectHero`.
    if (summoner) summoner->ClearBuff();
}

// Gives each pooled object back before its list is cleared, since the lists are how the record
// reaches them. With the formation lists empty, the next `SelectHero` builds them anew, giant
// included.
void BattlePlayerData::clearDataWhenReturn() {
    for (const auto& card : confirmedSwapCardList) {
        if (card) card->ReturnToPool();
    }
    confirmedSwapCardList.clear();
    selectedSwapCardIndex.clear();
    dropCardIDListCache.clear();
    addedToHandListCount = 0;
    for (const auto& entry : formationCards) {
        if (entry) entry->ReturnToPool();
    }
    for (const auto& entry : cacheFormationCards) {
        if (entry) entry->ReturnToPool();
    }
    for (const auto& push : formationPushDatas) {
        if (push) push->ReturnToPool();
    }
    formationCards.clear();
    cacheFormationCards.clear();
    formationPushDatas.clear();
}

}  // namespace QVClient::Battle
