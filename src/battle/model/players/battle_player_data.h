// One side's player in a running battle: profile values, the hero (summoner) with its life and mana, the hero skill,
// the graveyard, equipment, card finishes, the formation mirror and the opening-hand swap. The own side knows its
// deck and hand (`SeenCardPlayerData`); of the opponent only counts are known (`BlindCardPlayerData`).
//
//   auto me = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME());
//   if (me->CurTotalSP() >= card->Cost) ...

#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/flow/battle_type.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/pooled_object.h"

namespace Protocol {
class BattleFieldSimple;
class BattlerInfoSimple;
class BattlerSimple;
class CardSimple;
class GildingSimple;
class HeroInfo;
}  // namespace Protocol

namespace Table {
class BattleDefine;
class BattleUnitDefine;
class HeroesDefine;
class HeroeUniqueSkillsDefine;
class VSTalkDefine;
}  // namespace Table

namespace ZR {
class HandCard;
}  // namespace ZR

namespace QVClient::Scope {
class QVScope;
}  // namespace QVClient::Scope

namespace QVClient::Battle {

class BattleFormation;
class BattleFormationPush;
class BattleGilding;
class BattleSummoner;
class ZRCard;

class BattlePlayerData : public PooledObject, public IBattleInitFunc {
public:
    /// Each call gives the next hand card of a lazy walk, doing that step's work; none at the end.
    using HandCardSequence = Delegate<Ref<ZR::HandCard>()>;

    /// Scripts may read and change it; host code does not read it.
    static int32_t MAX_HAND_NUM;
    /// Unit nodes of a side.
    static int32_t FORMATION_NUM;
    /// Leading digit of the versus-talk id of a hero pairing.
    static inline const std::string PVP_TALK_PREFIX = "9";

    // --- Identity and lifecycle ---

    /// Does nothing.
    void InitOnBattleStart() override;
    /// Does nothing.
    void UnInitOnBattleEnd() override;
    /// Sets the side and creates the scope "globe.battle.playerData{0}".
    void InitSide(int32_t s);
    int32_t side() const;
    /// The side's hero node.
    BattlePosPointer GetPointer() const;

    // --- Profile values ---

    virtual std::string PlayerName() const;
    int32_t JobID() const;
    int32_t CardBackID() const;
    int32_t LadderLv() const;
    int32_t LadderStar() const;
    int32_t LadderPoint() const;
    int32_t AppellationAId() const;
    int32_t AppellationBId() const;
    int32_t AppellationFrameId() const;
    int32_t HeroSkinId() const;
    /// The summoner's type id; 0 before the first `SelectHero`.
    int32_t HeroTypeID() const;
    int32_t PlayerTypeID() const;
    bool IsQuickBattleOn() const;
    void SetIsQuickBattleOn(bool value);

    // --- Summoner and values (only after the first `SelectHero`) ---

    /// Creates the summoner on the first call, and the formation lists whenever they are short.
    virtual void SelectHero(int32_t heroUnitTypeId);
    Ref<BattleSummoner> GetSummoner() const;
    int32_t HP() const;
    int32_t MaxHp() const;
    int32_t CurTotalSP() const;
    int32_t CurTempSP() const;
    int32_t MaxSP() const;
    void SubSp(int32_t subSP);
    void AddSp(int32_t addSP);
    void SetCurSp(int32_t curNormalSp, int32_t curTempSp);
    void SetMaxSp(int32_t maxSp);
    void SetCurHP(int32_t curHp);
    void SetMaxHP(int32_t maxHp);
    void ChangeHero(int32_t hero);
    /// Applies a hero state reported by a server action.
    void SetHeroInfo(const BattleActionHero& hero);
    /// Surrendered, or the summoner's life is below 1.
    bool CheckIsDead() const;

    // --- Hero skill ---

    int32_t LastRoundHeroSkillCD() const;
    void SetLastRoundHeroSkillCD(int32_t value);
    int32_t HeroSkillID() const;
    void SetHeroSkillID(int32_t value);
    bool IsSurrender() const;
    void SetIsSurrender(bool value);
    /// The player's surrender was the server's: it left the battle and did not come back in time.
    bool HasLeft() const;
    void SetHasLeft(bool value);
    /// None when `HeroSkillID` has no row.
    Ref<Table::HeroeUniqueSkillsDefine> GetUniqueHeroSkill() const;
    bool IsHeroCard(int32_t cardId) const;

    // --- Deck and hand (by side) ---

    virtual int32_t GetHandCardCount() = 0;
    virtual int32_t GetDeckCardCount() = 0;
    virtual int32_t GetMergedDeckCardCount() = 0;
    virtual void RemoveCardFromDeck(Ref<ZRCard> card) = 0;
    virtual void AddCardToDeck(int32_t cardTypeId) = 0;
    virtual Ref<ZRCard> QueryDeckCardByIndex(int32_t dataIndex) = 0;
    virtual void Discard(int32_t sid) = 0;
    virtual void TakeToHand(Ref<ZRCard> mccard) = 0;
    virtual Ref<ZRCard> GetHandCardByIndex(int32_t index) = 0;
    virtual void MoveToLastHand(Ref<ZRCard> mccard) = 0;
    virtual void ResetNewHandCardCache() = 0;
    /// Does nothing here.
    virtual void SyncNewCardLastRound(const std::vector<int32_t>& netListCardUID);
    /// False here.
    virtual bool CheckIsNewHandCard(int32_t uId);
    /// Does nothing here.
    virtual void ReplaceHandCard(int32_t oldUid, Ref<ZRCard> newCard);

    // --- Graveyard ---

    int32_t GetGraveCardCount() const;
    /// The live list.
    std::vector<Ref<ZRCard>>& GetGraveCards();
    Ref<ZRCard> QueryGraveCardByIndex(int32_t dataIndex);
    void SyncGraveCards(const std::vector<int32_t>& cards);
    void CardToGraveyard(Ref<ZRCard> mcCard);
    /// The removed card, or none.
    Ref<ZRCard> RemoveGraveyard(int32_t cardId);

    // --- Equipment and card finishes ---

    void SyncEquipIds(const std::vector<int32_t>& equipIDs);
    void SetEquipIdBySlot(int32_t index, int32_t id);
    /// 0 for a slot without an id.
    int32_t GetEquipIdBySlot(int32_t index) const;
    void InitGilding(const std::vector<Ref<Protocol::GildingSimple>>& simpleList);
    void ClearGildingList();
    /// A reused list: do not hold on to it across calls.
    Ref<List<int32_t>> GetGilingIdList();
    /// 0 when no finish covers the group.
    int32_t GetGildingId(int32_t cardGroupId);

    // --- Synchronisation ---

    void ParsePlayerDataWhenBattleStart(const Protocol::BattlerInfoSimple& netBaseData);
    void ParseDataWhenBattleStart(const Protocol::BattlerSimple& netData);
    void ParseDataOnDeploymentStart(const Protocol::BattlerSimple& netData);
    void ParseDataFightStartResponse(const Protocol::BattlerSimple& netData);
    virtual void BattleStartParsePlayerBaseData(const Protocol::BattlerInfoSimple& netBaseData);
    virtual void BattleStartParseData(const Protocol::BattlerSimple& netData);
    virtual void DeploymentStartParseData(const Protocol::BattlerSimple& netData);
    virtual void FightStarParseData(const Protocol::BattlerSimple& netData);
    /// Life, then mana, then the skill without keeping the old cool-down.
    void setHeroData(const Protocol::HeroInfo& info);
    void setHPData(const Protocol::HeroInfo& info);
    void setSPData(const Protocol::HeroInfo& info);
    void setSkillData(const Protocol::HeroInfo& info, bool cachelastRoundCD);

    // --- Display lookups (empty when nothing is found) ---

    static Ref<Table::BattleUnitDefine> GetBattleUnitDefine(int32_t typeId, int32_t skinid, bool allowMissing);
    std::string GetConfigName();
    std::string GetBuilderPath(bool onlyHeroTypeId);
    std::string GetSkillBuilderPath();
    std::string GetJobIconPath();
    std::string GetJobIconColor();
    /// Empty when the row is missing.
    std::string GetBigPicPath();
    std::string GetDeckTexPath();
    std::string GetIconPath();
    std::string GetSkillNamePath();
    Ref<Table::HeroesDefine> GetHeroesDefine();
    /// False when a row is missing.
    bool IsCouple(Ref<BattlePlayerData> enemy);
    std::string GetPlayerNameByCurBattle();
    std::string GetBattlePlayerName(BattleType type);
    std::string GetPlayerTalkByCurBattle();
    std::string GetBattlePlayerTalkContent(BattleType type);
    /// The Battle row of the battle's enemy id when there is one, else the first of the selected PVE stage.
    Ref<Table::BattleDefine> getPVEBattleDefine();
    int32_t GetTalkId();
    Ref<Table::VSTalkDefine> GetTalkDefine(int32_t talkId);

    // --- Formation mirror ---

    /// Takes one side's board from the server.
    void InitFormation(const std::vector<Ref<Protocol::BattleFieldSimple>>& netFormations);
    /// The enemy side, or while the battle fights by itself.
    bool CheckNeedCacheFormations();
    void SetCacheFormations();
    void RecheckFormationOriIndex(Ref<BattleFormation> formation);
    void SetFormationPushData();
    /// The mirror list itself.
    std::vector<Ref<BattleFormation>>& GetFormation();
    Ref<BattleFormation> GetFormation(int32_t index);
    Ref<BattleFormation> GetCardWithFormationIndex(int32_t index);
    Ref<BattleFormation> GetFormationByOriIndex(int32_t index, bool isBorn);
    void SetCardWithFormationIndex(int32_t index, Ref<ZRCard> mccard);
    /// Moves only the card; both nodes must have entries.
    void PushCard(int32_t curIndex, int32_t targetIndex);
    /// Past the cache's end, a new entry that holds no card and comes from no pool.
    Ref<BattleFormation> GetCacheFormation(int32_t index);
    Ref<BattleFormationPush> GetFormationPushData(int32_t index);

    // --- Opening-hand swap ---

    std::vector<Ref<ZR::HandCard>>& SwapCardSceneNodeList();
    virtual void InitSwapGameCard() = 0;
    void SwitchPlayerSelectedCard(int32_t index);
    void SwapCardRequest();
    void SyncSelectedCard(const std::vector<int32_t>& selectedCardIds);
    void SwapCard(const std::vector<Ref<Protocol::CardSimple>>& swaps);
    /// None when no replacement is left.
    Ref<ZRCard> PullSwapCard();
    int32_t getPlayIndex(int32_t i);
    HandCardSequence ForEachSelectedCardOfSwapPhase();
    HandCardSequence ForEachCreateNewCardOfSwapPhase();
    HandCardSequence ForEachAllCards();
    void RecordAddedToHandListCount(int32_t count);
    void ClearSwapPhaseData();

    /// 0 means ready.
    int32_t HeroSkillColdDown = 0;
    bool usedSkill = false;

protected:
    virtual void doOnReturnToPool() = 0;
    /// Gives back the swap replacements and the formation entries, and empties the swap state.
    void clearDataWhenReturn();
    /// Also empties the equipment and the summoner's buffs, so a reused record shows nothing of an earlier battle.
    void OnReturnToPool() override;

    bool isQuickBattleOn = false;
    std::string mSyncPlayerName;
    int32_t mSyncPlayerTypeId = 0;
    int32_t mSyncJobId = 0;
    int32_t mSyncCardBackID = 0;
    int32_t mSyncLadderLv = 0;
    int32_t mSyncLadderStar = 0;
    int32_t mSyncLadderPoint = 0;
    int32_t mSyncAppellationAId = 0;
    int32_t mSyncAppellationBId = 0;
    int32_t mSyncAppellationFrameId = 0;
    int32_t mSyncHeroSkinId = 0;
    Ref<BattleSummoner> summoner;
    int32_t lastRoundHeroSkillCD = 0;
    int32_t heroSkillID = 0;
    bool isSurrender = false;
    bool hasLeft = false;
    std::vector<Ref<ZRCard>> mListGraveCards;
    std::vector<Ref<BattleFormation>> formationCards;
    std::vector<Ref<BattleFormation>> cacheFormationCards;
    std::vector<Ref<BattleFormationPush>> formationPushDatas;
    std::map<int32_t, int32_t> mDicEquipId;
    std::vector<Ref<BattleGilding>> gildingList;
    int32_t side_ = 0;
    Ref<Scope::QVScope> playerScope;
    Ref<List<int32_t>> mRetIdList;
    std::vector<Ref<ZR::HandCard>> swapCardSceneNodeList;
    std::vector<int32_t> selectedSwapCardIndex;
    std::vector<Ref<ZRCard>> confirmedSwapCardList;
    std::vector<int32_t> dropCardIDListCache;
    int32_t addedToHandListCount = 0;
};

}  // namespace QVClient::Battle
