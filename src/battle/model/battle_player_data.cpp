/*
 * Holds the state of one battle player and answers questions about it. Profile values, the quick
 * battle and surrender flags, the hero skill id and its last-round cooldown are read straight from
 * fields, and the grave cards are handed out as a live list. Server data comes in through four
 * parse methods, each passing it to a worker for its stage of the battle. Methods that call
 * BATTLE_UNBUILT() give a neutral result after it, such as zero, false, null or an empty string.
 * Two static counts apply to all players and are restored by a reset hook.
 */
#include "battle/model/battle_player_data.h"

#include "battle/model/battle_formation.h"
#include "battle/model/battle_gilding.h"
#include "battle/model/battle_summoner.h"
#include "battle/model/unbuilt.h"
#include "battle/model/zr_card.h"
#include "engine/object/reset.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

// Both counts are static and writable, so a change affects every player object at once, not just
// one side.
int32_t BattlePlayerData::MAX_HAND_NUM = 9;
int32_t BattlePlayerData::FORMATION_NUM = 6;

namespace {

// Scripts may change both; a reset brings back the values the process started with.
const engine::ResetHook restoreCounts{engine::ResetStage::Game, [] {
                                          // These two values must match the initial ones above, or
                                          // a reset would leave counts that differ from a fresh
                                          // start. If a script raises MAX_HAND_NUM to 10, for
                                          // example, the Game stage reset brings it back to 9.
                                          BattlePlayerData::MAX_HAND_NUM = 9;
                                          BattlePlayerData::FORMATION_NUM = 6;
                                      }};

}  // namespace

void BattlePlayerData::InitOnBattleStart() {}

void BattlePlayerData::UnInitOnBattleEnd() {}

void BattlePlayerData::InitSide(int32_t /*s*/) {
    BATTLE_UNBUILT();
}

int32_t BattlePlayerData::side() const {
    return side_;
}

// The braces give a value-initialized pointer that does not reflect side_.
BattlePosPointer BattlePlayerData::GetPointer() const {
    BATTLE_UNBUILT();
    return {};
}

// This getter and those down to HeroSkinId return the mSync fields as they are, with no table
// lookup, so they are only as recent as the last write to those fields. The name is returned as a
// copy.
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
    BATTLE_UNBUILT();
    return 0;
}

int32_t BattlePlayerData::PlayerTypeID() const {
    BATTLE_UNBUILT();
    return 0;
}

bool BattlePlayerData::IsQuickBattleOn() const {
    return isQuickBattleOn;
}

void BattlePlayerData::SetIsQuickBattleOn(bool value) {
    isQuickBattleOn = value;
}

void BattlePlayerData::SelectHero(int32_t /*heroUnitTypeId*/) {
    BATTLE_UNBUILT();
}

// May be null, since the member is returned without a check.
Ref<BattleSummoner> BattlePlayerData::GetSummoner() const {
    return summoner;
}

int32_t BattlePlayerData::HP() const {
    BATTLE_UNBUILT();
    return 0;
}

int32_t BattlePlayerData::MaxHp() const {
    BATTLE_UNBUILT();
    return 0;
}

int32_t BattlePlayerData::CurTotalSP() const {
    BATTLE_UNBUILT();
    return 0;
}

int32_t BattlePlayerData::CurTempSP() const {
    BATTLE_UNBUILT();
    return 0;
}

int32_t BattlePlayerData::MaxSP() const {
    BATTLE_UNBUILT();
    return 0;
}

void BattlePlayerData::SubSp(int32_t /*subSP*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::AddSp(int32_t /*addSP*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::SetCurSp(int32_t /*curNormalSp*/, int32_t /*curTempSp*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::SetMaxSp(int32_t /*maxSp*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::SetCurHP(int32_t /*curHp*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::SetMaxHP(int32_t /*maxHp*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::ChangeHero(int32_t /*hero*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::SetHeroInfo(const BattleActionHero& /*hero*/) {
    BATTLE_UNBUILT();
}

bool BattlePlayerData::CheckIsDead() const {
    BATTLE_UNBUILT();
    return false;
}

int32_t BattlePlayerData::LastRoundHeroSkillCD() const {
    return lastRoundHeroSkillCD;
}

// Stored as given, with no range check, and separately from the skill id: changing the hero skill
// through SetHeroSkillID leaves this cooldown as it was.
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

Ref<Table::HeroeUniqueSkillsDefine> BattlePlayerData::GetUniqueHeroSkill() const {
    BATTLE_UNBUILT();
    return nullptr;
}

bool BattlePlayerData::IsHeroCard(int32_t /*cardId*/) const {
    BATTLE_UNBUILT();
    return false;
}

void BattlePlayerData::SyncNewCardLastRound(const std::vector<int32_t>& /*netListCardUID*/) {}

// The answer is false for any uid, and SyncNewCardLastRound stores nothing that could change it.
bool BattlePlayerData::CheckIsNewHandCard(int32_t /*uId*/) {
    return false;
}

void BattlePlayerData::ReplaceHandCard(int32_t /*oldUid*/, Ref<ZRCard> /*newCard*/) {}

// The cast gives callers a signed count, so comparing it with other int32_t values avoids
// mixed-sign arithmetic.
int32_t BattlePlayerData::GetGraveCardCount() const {
    return static_cast<int32_t>(mListGraveCards.size());
}

// Returns the player's own list, not a copy: what a caller adds or removes shows up at once in
// GetGraveCardCount. Adding cards can reallocate the vector, so do not keep iterators or element
// references across such a change.
std::vector<Ref<ZRCard>>& BattlePlayerData::GetGraveCards() {
    return mListGraveCards;
}

Ref<ZRCard> BattlePlayerData::QueryGraveCardByIndex(int32_t /*dataIndex*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattlePlayerData::SyncGraveCards(const std::vector<int32_t>& /*cards*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::CardToGraveyard(Ref<ZRCard> /*mcCard*/) {
    BATTLE_UNBUILT();
}

// Returns null whichever card id is given, so the caller must test the result before using the
// card.
Ref<ZRCard> BattlePlayerData::RemoveGraveyard(int32_t /*cardId*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattlePlayerData::SyncEquipIds(const std::vector<int32_t>& /*equipIDs*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::SetEquipIdBySlot(int32_t /*index*/, int32_t /*id*/) {
    BATTLE_UNBUILT();
}

int32_t BattlePlayerData::GetEquipIdBySlot(int32_t /*index*/) const {
    BATTLE_UNBUILT();
    return 0;
}

void BattlePlayerData::InitGilding(const std::vector<Ref<Protocol::GildingSimple>>& /*simpleList*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::ClearGildingList() {
    BATTLE_UNBUILT();
}

// The result is null, not an empty list, so it must be tested before it is looped over.
Ref<List<int32_t>> BattlePlayerData::GetGilingIdList() {
    BATTLE_UNBUILT();
    return nullptr;
}

int32_t BattlePlayerData::GetGildingId(int32_t /*cardGroupId*/) {
    BATTLE_UNBUILT();
    return 0;
}

// Takes the profile part of the start data, which has its own message type. The fighting state
// comes separately through ParseDataWhenBattleStart.
void BattlePlayerData::ParsePlayerDataWhenBattleStart(const Protocol::BattlerInfoSimple& netBaseData) {
    BattleStartParsePlayerBaseData(netBaseData);
}

// This method and the next two accept the same message type, so the choice of method alone tells
// which stage the data belongs to: battle start, deployment start or fight start. Calling the
// wrong one would still compile.
void BattlePlayerData::ParseDataWhenBattleStart(const Protocol::BattlerSimple& netData) {
    BattleStartParseData(netData);
}

void BattlePlayerData::ParseDataOnDeploymentStart(const Protocol::BattlerSimple& netData) {
    DeploymentStartParseData(netData);
}

void BattlePlayerData::ParseDataFightStartResponse(const Protocol::BattlerSimple& netData) {
    FightStarParseData(netData);
}

void BattlePlayerData::BattleStartParsePlayerBaseData(const Protocol::BattlerInfoSimple& /*netBaseData*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::BattleStartParseData(const Protocol::BattlerSimple& /*netData*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::DeploymentStartParseData(const Protocol::BattlerSimple& /*netData*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::FightStarParseData(const Protocol::BattlerSimple& /*netData*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::setHeroData(const Protocol::HeroInfo& /*info*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::setHPData(const Protocol::HeroInfo& /*info*/) {
    BATTLE_UNBUILT();
}

void BattlePlayerData::setSPData(const Protocol::HeroInfo& /*info*/) {
    BATTLE_UNBUILT();
}

// Unlike the HP and SP setters beside it, this one takes a flag besides the hero message, so a
// caller has to decide about the last round's cooldown explicitly.
void BattlePlayerData::setSkillData(const Protocol::HeroInfo& /*info*/, bool /*cachelastRoundCD*/) {
    BATTLE_UNBUILT();
}

// Null is returned whatever the value of allowMissing, so passing false does not spare the caller
// a null test.
Ref<Table::BattleUnitDefine> BattlePlayerData::GetBattleUnitDefine(int32_t /*typeId*/, int32_t /*skinid*/,
                                                                   bool /*allowMissing*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

// This method and the path, icon and color getters down to GetSkillNamePath return an empty
// string, so test for that before loading an asset by the result.
std::string BattlePlayerData::GetConfigName() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetBuilderPath(bool /*onlyHeroTypeId*/) {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetSkillBuilderPath() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetJobIconPath() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetJobIconColor() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetBigPicPath() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetDeckTexPath() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetIconPath() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetSkillNamePath() {
    BATTLE_UNBUILT();
    return {};
}

Ref<Table::HeroesDefine> BattlePlayerData::GetHeroesDefine() {
    BATTLE_UNBUILT();
    return nullptr;
}

bool BattlePlayerData::IsCouple(Ref<BattlePlayerData> /*enemy*/) {
    BATTLE_UNBUILT();
    return false;
}

std::string BattlePlayerData::GetPlayerNameByCurBattle() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetBattlePlayerName(BattleType /*type*/) {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetPlayerTalkByCurBattle() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattlePlayerData::GetBattlePlayerTalkContent(BattleType /*type*/) {
    BATTLE_UNBUILT();
    return {};
}

// Null here, as from GetTalkDefine below, means there is no table row to read, so test it before
// reaching for its columns.
Ref<Table::BattleDefine> BattlePlayerData::getPVEBattleDefine() {
    BATTLE_UNBUILT();
    return nullptr;
}

// Returns 0, which GetTalkDefine answers with null like any other id.
int32_t BattlePlayerData::GetTalkId() {
    BATTLE_UNBUILT();
    return 0;
}

Ref<Table::VSTalkDefine> BattlePlayerData::GetTalkDefine(int32_t /*talkId*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattlePlayerData::OnReturnToPool() {
    BATTLE_UNBUILT();
}

void BattlePlayerData::clearDataWhenReturn() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
