/*
 * Checks the battle record of a player for both kinds of side: the one whose cards are seen, kept
 * as real card lists, and the blind one, kept mostly as counts. Records come from object pools,
 * are bound to a side and are then fed with protocol blocks or single card moves, after which
 * values and script events are compared. The same snapshot is read differently at battle start,
 * deployment and fight start, so the order of those calls matters. The booted tables are the only
 * source of names, costs, paths and talks, and most expected values trace back to their rows.
 */
#include <limits>
#include <vector>

#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/side_player_data.h"
#include "battle/model/units/battle_summoner.h"
#include "battle/model/units/zr_card.h"
#include "core/runtime/mem_obj_pool.h"
#include "net/login/qv_game_account_mgr.h"
#include "protocol/records/battle_board.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/collection.h"
#include "support/game/script_fixture.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/heroes.h"

namespace QVClient::Battle {
namespace {

class PlayerDataTest : public testing_support::ScriptFixture {
protected:
    PlayerDataTest() {
        // The rows are chosen to set cases apart. Cards 5 and 6 cost the same but differ in
        // rarity, which exposes the second sort key. Hero 999 has a row without a BattleShowIndex,
        // so it exists but leads to no unit.
        BootScript(
            {
                {"Cards", R"({ ID = 3, Name = "Heath Stag", Cost = 4, Rarity = 1, BattleShowIndex = 900 },
                             { ID = 5, Name = "Bog Hound", Cost = 2, Rarity = 1, BattleShowIndex = 901 },
                             { ID = 6, Name = "Fen Witch", Cost = 2, Rarity = 3, BattleShowIndex = 901 },
                             { ID = 60, Name = "Call of the Moor", Cost = 1, BattleShowIndex = 902 })"},
                {"Heroes", R"({ ID = 12, Name = "Moorwarden", BattleShowIndex = 900 },
                              { ID = 999, Name = "Nobody" })"},
                {"BattleUnit", R"({ ID = 900, BuilderPath = "Hero/Moorwarden", TalkText = 71 },
                                  { ID = 901, BuilderPath = "Unit/Hound" },
                                  { ID = 902, BuilderPath = "Skill/Call" })"},
                {"HeroeUniqueSkills", R"({ ID = 40, CardID = 60 })"},
                {"Class", R"({ ID = 2, Icon = "class/tide", ClassColor = "3070C0" })"},
                {"VSTalk", R"({ ID = 71, TalkContent = "The moor remembers." },
                                 { ID = 900120012, TalkContent = "Again, you?" })"},
                {"GlobalDefines",
                 R"({ Key = "SummonerMaxHP", Value = "30" }, { Key = "PullCardMaxCount", Value = "3" })"},
            },
            kHearingEventer);
        // Reading the heard events also empties them, so whatever booting fired does not show up
        // in a test's first comparison.
        Heard();
    }

    ~PlayerDataTest() override {
        for (const auto& record : records) record->ReturnToPool();
    }

    // Records made here are handed back to their pool by the destructor, so a test must not return
    // them itself.
    template <class T>
    Ref<T> Player(int32_t side) {
        Ref<T> player = MemObjPool<T>::GetObj();
        player->InitSide(side);
        records.push_back(player);
        return player;
    }

    // The counts of 17 deck cards and 4 hand cards differ from the list lengths used in the tests,
    // so it shows whether a side read the numbers or the lists.
    static Ref<Protocol::HeroInfo> Hero(int32_t heroId, int32_t skillCd) {
        auto hero = Make<Protocol::HeroInfo>();
        hero->heroID = heroId;
        hero->heroSkillID = 40;
        hero->heroSkillCD = skillCd;
        hero->curMana = 3;
        hero->tmpMana = 1;
        hero->maxMana = 6;
        hero->curHP = 21;
        hero->maxHP = 30;
        hero->deckCount = 17;
        hero->handCount = 4;
        return hero;
    }

    static Ref<Protocol::CardSimple> NetCard(int32_t uid, int32_t cid) {
        auto card = Make<Protocol::CardSimple>();
        card->uid = uid;
        card->cid = cid;
        card->cost = 1;
        return card;
    }

    static std::vector<int32_t> HandUids(SeenCardPlayerData& player) {
        std::vector<int32_t> uids;
        uids.reserve(player.mListCurHandCards.size());
        for (const auto& card : player.mListCurHandCards) uids.push_back(card->CardUID);
        return uids;
    }

    std::vector<Ref<BattlePlayerData>> records;
};

TEST_F(PlayerDataTest, TheProfileComesFromTheBattleStartAndTitlesNeedExactlyThree) {
    auto player = Player<SeenCardPlayerData>(1);
    EXPECT_EQ(player->side(), 1);
    // A player's own pointer stands on index 100, the hero's place on the board.
    EXPECT_EQ(player->GetPointer().Index(), 100);

    auto info = Make<Protocol::BattlerInfoSimple>();
    info->name = "Wren";
    info->hero = 12;
    info->job = 2;
    info->cardBack = 7;
    info->ladderLv = 4;
    info->ladderStar = 2;
    info->meritPoint = 350;
    info->skin = 1201;
    info->playerTitle->assign({11, 12, 13});
    for (int32_t id : {5, 6}) {
        auto gilding = Make<Protocol::GildingSimple>();
        gilding->gildingId = id;
        // Gilding 5 covers card group 500 and gilding 6 covers 600. The lookup below goes from
        // group to gilding, so 600 finds 6 and the unlisted 700 gives 0.
        gilding->cardGroups->push_back(id * 100);
        info->gildingUse->push_back(gilding);
    }
    player->ParsePlayerDataWhenBattleStart(*info);
    EXPECT_EQ(player->PlayerName(), "Wren");
    EXPECT_EQ(player->JobID(), 2);
    EXPECT_EQ(player->CardBackID(), 7);
    EXPECT_EQ(player->LadderLv(), 4);
    EXPECT_EQ(player->LadderStar(), 2);
    EXPECT_EQ(player->LadderPoint(), 350);
    EXPECT_EQ(player->HeroSkinId(), 1201);
    EXPECT_EQ(player->AppellationAId(), 11);
    EXPECT_EQ(player->AppellationBId(), 12);
    EXPECT_EQ(player->AppellationFrameId(), 13);
    EXPECT_EQ(player->GetJobIconPath(), "class/tide");
    EXPECT_EQ(player->GetJobIconColor(), "3070C0");
    EXPECT_EQ(*player->GetGilingIdList(), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(player->GetGildingId(600), 6);
    EXPECT_EQ(player->GetGildingId(700), 0);

    // With any count other than three, none of the titles is taken and the ones from the previous
    // parse are cleared, so two titles do not fill the first two places.
    for (std::vector<int32_t> titles : {std::vector<int32_t>{11, 12}, std::vector<int32_t>{1, 2, 3, 4}}) {
        info->playerTitle->assign(titles.begin(), titles.end());
        player->ParsePlayerDataWhenBattleStart(*info);
        EXPECT_EQ(player->AppellationAId(), 0);
        EXPECT_EQ(player->AppellationBId(), 0);
        EXPECT_EQ(player->AppellationFrameId(), 0);
    }
}

TEST_F(PlayerDataTest, ChoosingTheHeroMakesTheFormationOnceAndResetsTheSummoner) {
    auto player = Player<BlindCardPlayerData>(2);
    EXPECT_EQ(player->HeroTypeID(), 0);
    player->SelectHero(12);
    EXPECT_EQ(player->HeroTypeID(), 12);
    // Six unit nodes and the boss's entry. The boss sits at place 6 of the list but carries index
    // 98, so place and index agree only for the first six.
    ASSERT_EQ(player->GetFormation().size(), 7u);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(player->GetFormation()[i]->index, i);
    EXPECT_EQ(player->GetFormation()[6]->index, 98);
    EXPECT_EQ(player->HP(), 30);

    player->SetCurHP(4);
    player->usedSkill = true;
    // Choosing again resets life to the table's 30 and frees the skill, but keeps the seven
    // entries instead of adding seven more. Type 13 has no Heroes row and is taken all the same.
    player->SelectHero(13);
    EXPECT_EQ(player->GetFormation().size(), 7u);
    EXPECT_EQ(player->HP(), 30);
    EXPECT_EQ(player->HeroTypeID(), 13);
    EXPECT_FALSE(player->usedSkill);
    EXPECT_FALSE(player->CheckIsDead());
    player->SetCurHP(0);
    EXPECT_TRUE(player->CheckIsDead());
    player->SetCurHP(5);
    // Surrender counts as dead even with life left, here 5.
    player->SetIsSurrender(true);
    EXPECT_TRUE(player->CheckIsDead());
}

TEST_F(PlayerDataTest, TheHeroBlockSetsLifeManaAndSkillAndOnlyDeploymentKeepsTheOldCoolDown) {
    auto player = Player<SeenCardPlayerData>(1);
    player->SelectHero(12);
    // A value no cool-down in this test would produce, so it shows that the plain hero block
    // leaves the previous cool-down alone.
    player->SetLastRoundHeroSkillCD(-5);
    player->setHeroData(*Hero(12, 2));
    EXPECT_EQ(player->HP(), 21);
    EXPECT_EQ(player->MaxHp(), 30);
    // The total includes the temporary part: 3 + 1 = 4.
    EXPECT_EQ(player->CurTotalSP(), 4);
    EXPECT_EQ(player->CurTempSP(), 1);
    EXPECT_EQ(player->MaxSP(), 6);
    EXPECT_EQ(player->HeroSkillID(), 40);
    EXPECT_EQ(player->HeroSkillColdDown, 2);
    EXPECT_EQ(player->LastRoundHeroSkillCD(), -5);

    player->usedSkill = true;
    // With the flag set, the cool-down of 2 is kept as last round's before 1 replaces it, and the
    // skill becomes usable again.
    player->setSkillData(*Hero(12, 1), true);
    EXPECT_EQ(player->LastRoundHeroSkillCD(), 2);
    EXPECT_EQ(player->HeroSkillColdDown, 1);
    EXPECT_FALSE(player->usedSkill);

    // A hero state from an action keeps the cool-down it replaces, and leaves mana alone.
    BattleActionHero first;
    first.heroID = 12;
    first.heroSkillID = 40;
    first.heroSkillCD = 3;
    first.curHP = 9;
    first.maxHP = 28;
    BattleActionHero second = first;
    second.heroSkillCD = 0;
    // The first report replaces 1 by 3, the second replaces 3 by 0, so the kept value ends at 3.
    // Reading 3 and not 1 shows that each report moves it on.
    player->SetHeroInfo(first);
    player->SetHeroInfo(second);
    EXPECT_EQ(player->LastRoundHeroSkillCD(), 3);
    EXPECT_EQ(player->HeroSkillColdDown, 0);
    EXPECT_EQ(player->HP(), 9);
    EXPECT_EQ(player->MaxHp(), 28);
    EXPECT_EQ(player->CurTotalSP(), 4);

    ASSERT_NE(player->GetUniqueHeroSkill(), nullptr);
    // The chain runs through three tables: skill 40 names card 60, card 60 names unit 902, and
    // that row holds the builder path.
    EXPECT_TRUE(player->IsHeroCard(60));
    EXPECT_FALSE(player->IsHeroCard(5));
    EXPECT_EQ(player->GetSkillBuilderPath(), "Skill/Call");
}

TEST_F(PlayerDataTest, TheShownTypeFallsBackToTheSentTypeAndThenToTheAccountsGender) {
    auto own = Player<SeenCardPlayerData>(1);
    auto enemy = Player<BlindCardPlayerData>(2);
    own->SelectHero(999);
    enemy->SelectHero(999);
    // Hero 999 leads to no unit, so the shown type has to come from elsewhere. The own side turns
    // to the account's gender, giving 106 for 1 and 105 for 0, while the enemy has no such source
    // and stays at 0 until a type is sent.
    QVGameAccountMgr::Ins()->SetGenderLocal(1);
    EXPECT_EQ(own->PlayerTypeID(), 106);
    EXPECT_EQ(enemy->PlayerTypeID(), 0);
    QVGameAccountMgr::Ins()->SetGenderLocal(0);
    EXPECT_EQ(own->PlayerTypeID(), 105);

    auto info = Make<Protocol::BattlerInfoSimple>();
    info->hero = 12;
    // The sent type 12 now stands in for the chosen 999. Name, path and talk all follow the shown
    // type: 12 leads to unit 900, whose TalkText is 71.
    enemy->ParsePlayerDataWhenBattleStart(*info);
    EXPECT_EQ(enemy->PlayerTypeID(), 12);
    EXPECT_EQ(enemy->GetConfigName(), "Moorwarden");
    EXPECT_EQ(enemy->GetBuilderPath(false), "Hero/Moorwarden");
    EXPECT_EQ(enemy->GetTalkId(), 71);
    EXPECT_EQ(enemy->GetBattlePlayerTalkContent(BattleType::PVP), "The moor remembers.");
    EXPECT_EQ(enemy->GetBattlePlayerTalkContent(BattleType::None), "The moor remembers.");
    // No definition comes back although the table has a row for 999; only after choosing a hero
    // that can be shown is there one.
    EXPECT_EQ(own->GetHeroesDefine(), nullptr);
    own->SelectHero(12);
    EXPECT_EQ(own->GetHeroesDefine()->ID(), 12);
    EXPECT_EQ(own->GetBattlePlayerName(BattleType::PVP), "");
}

TEST_F(PlayerDataTest, LookupsByTheRunningBattleMakeNoBattleOutsideOne) {
    auto enemy = Player<BlindCardPlayerData>(2);
    enemy->SelectHero(12);
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    // The lookups below must cope without a running battle. Asking for the battle could create one
    // as a side effect, hence the same question again at the end.
    ASSERT_FALSE(data->IfInBattlePhaseNow());
    EXPECT_EQ(enemy->GetPlayerNameByCurBattle(), "Moorwarden");
    EXPECT_EQ(enemy->GetPlayerTalkByCurBattle(), "The moor remembers.");
    EXPECT_EQ(enemy->GetBigPicPath(), "");
    EXPECT_FALSE(data->IfInBattlePhaseNow());
}

TEST_F(PlayerDataTest, APairingOfHeroesHasATalkUnlessTheEnemyHasNone) {
    auto own = Player<SeenCardPlayerData>(1);
    auto enemy = Player<BlindCardPlayerData>(2);
    own->SelectHero(12);
    enemy->SelectHero(12);
    EXPECT_TRUE(own->IsCouple(enemy));
    // Both refusals come from the enemy, as the own hero stays 12 throughout: 999 has a Heroes row
    // without a unit, and 5 has no Heroes row.
    enemy->SelectHero(999);
    EXPECT_FALSE(own->IsCouple(enemy));
    enemy->SelectHero(5);
    EXPECT_FALSE(own->IsCouple(enemy));
}

TEST_F(PlayerDataTest, BuilderLookupsSayWhatIsMissingOnlyWhenAskedForTheShownType) {
    auto player = Player<BlindCardPlayerData>(2);
    player->SelectHero(4040);
    EXPECT_EQ(player->GetBuilderPath(true), "");
    EXPECT_EQ(player->GetBuilderPath(false), "");
    // One missing type leaves two messages, the first from the unit lookup and the second from the
    // path lookup built on it.
    EXPECT_TRUE(TakeError("GetBattleUnitDefine Failed! Typeid : 4040"));
    EXPECT_TRUE(TakeError("GetBuilderPath Failed! TypeId : 4040"));
    EXPECT_EQ(player->GetConfigName(), "");
    EXPECT_TRUE(TakeError("GetConfigName Failed! Typeid : 4040"));
    // The static lookup accepts card types as well: card 5 points to unit 901.
    EXPECT_EQ(BattlePlayerData::GetBattleUnitDefine(5, 0, true)->BuilderPath(), "Unit/Hound");
}

TEST_F(PlayerDataTest, TheGraveyardKeepsArrivalOrderAndGivesBackTheOldestMatch) {
    auto player = Player<SeenCardPlayerData>(1);
    player->SelectHero(12);
    // Filling the graveyard from a snapshot stays silent, while single cards going in or out make
    // the script refresh its view.
    player->SyncGraveCards({5, 3, 5});
    EXPECT_EQ(player->GetGraveCardCount(), 3);
    EXPECT_EQ(Heard(), "");
    Ref<ZRCard> oldest = player->QueryGraveCardByIndex(0);
    EXPECT_EQ(player->QueryGraveCardByIndex(3), nullptr);
    EXPECT_EQ(player->QueryGraveCardByIndex(-1), nullptr);

    // Type 5 lies at places 0 and 2. The one at 0 arrived first and is the very object returned,
    // which moves type 3 to the front. A type that isn't there gives null and fires nothing.
    EXPECT_EQ(player->RemoveGraveyard(5), oldest);
    EXPECT_EQ(player->GetGraveCardCount(), 2);
    EXPECT_EQ(player->QueryGraveCardByIndex(0)->CardTypeID, 3);
    EXPECT_EQ(Heard(), "RefreshCardView");
    EXPECT_EQ(player->RemoveGraveyard(77), nullptr);
    EXPECT_EQ(Heard(), "");
    player->CardToGraveyard(ZRCard::CreateCardByTypeId(6));
    EXPECT_EQ(player->GetGraveCardCount(), 3);
    EXPECT_EQ(Heard(), "RefreshCardView");
}

TEST_F(PlayerDataTest, EquipmentSlotsBeyondAShorterListKeepTheirIds) {
    auto player = Player<BlindCardPlayerData>(2);
    player->SyncEquipIds({1, 2, 3, 4});
    // Only the first two slots are overwritten, leaving 7, 8, 3, 4. A shorter list is therefore no
    // way to empty the remaining slots; a slot past the end reads 0.
    player->SyncEquipIds({7, 8});
    EXPECT_EQ(player->GetEquipIdBySlot(0), 7);
    EXPECT_EQ(player->GetEquipIdBySlot(1), 8);
    EXPECT_EQ(player->GetEquipIdBySlot(2), 3);
    EXPECT_EQ(player->GetEquipIdBySlot(3), 4);
    EXPECT_EQ(player->GetEquipIdBySlot(4), 0);
}

TEST_F(PlayerDataTest, AReturnedRecordShowsNothingOfItsBattle) {
    // Taken from the pool directly and not through `Player`, because the test returns it itself
    // and the destructor would return it a second time.
    auto player = MemObjPool<BlindCardPlayerData>::GetObj();
    player->InitSide(2);
    player->SelectHero(12);
    player->SyncEquipIds({1, 2});
    // Every part is given some content before the return, since a check for emptiness proves
    // nothing about a field that was never filled.
    player->GetSummoner()->GetBuffers().emplace_back(31, ClientBuffType::Passive);
    player->SetIsSurrender(true);
    player->SyncBattleDeck(9);
    auto info = Make<Protocol::BattlerInfoSimple>();
    info->gildingUse->push_back(Make<Protocol::GildingSimple>());
    player->ParsePlayerDataWhenBattleStart(*info);
    player->ReturnToPool();

    // The reset value is the smallest integer and not 0, because 0 is a real cool-down.
    EXPECT_EQ(player->LastRoundHeroSkillCD(), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(player->IsSurrender());
    EXPECT_EQ(player->GetEquipIdBySlot(0), 0);
    EXPECT_TRUE(player->GetSummoner()->GetBuffers().empty());
    EXPECT_TRUE(player->GetFormation().empty());
    EXPECT_TRUE(player->GetGilingIdList()->empty());
    EXPECT_EQ(player->GetDeckCardCount(), 0);
}

TEST_F(PlayerDataTest, TheDeckCountsCopiesOfEachTypeSortedByCostThenRarity) {
    auto player = Player<SeenCardPlayerData>(1);
    player->SyncBattleDeck({5, 3, 5, 6});
    EXPECT_EQ(Heard(), "RefreshCardView");
    ASSERT_EQ(player->GetMergedDeckCardCount(), 3);
    EXPECT_EQ(player->GetDeckCardCount(), 4);
    // Four cards merge into three entries. Types 6 and 5 both cost 2, and the rarer 6 comes first;
    // type 3 costs 4 and goes last. Cost thus rises along the list, while rarity falls within one
    // cost.
    EXPECT_EQ(player->QueryDeckCardByIndex(0)->CardTypeID, 6);
    EXPECT_EQ(player->QueryDeckCardByIndex(1)->CardTypeID, 5);
    EXPECT_EQ(player->QueryDeckCardByIndex(1)->count, 2);
    EXPECT_EQ(player->QueryDeckCardByIndex(2)->CardTypeID, 3);
    EXPECT_EQ(player->QueryDeckCardByIndex(3), nullptr);

    // Raising the count of a type already listed fires no event, unlike the removals that follow.
    player->AddCardToDeck(3);
    EXPECT_EQ(player->QueryDeckCardByIndex(2)->count, 2);
    EXPECT_EQ(Heard(), "");
    // The last copy takes its entry along, so later entries move up by one.
    player->RemoveCardFromDeck(ZRCard::CreateCardByTypeId(6));
    EXPECT_EQ(player->GetMergedDeckCardCount(), 2);
    EXPECT_EQ(Heard(), "RefreshCardView");
    // Type 60 is not in the deck, so the count stays at 4, yet the refresh still fires; a removal
    // from the graveyard that finds nothing stays silent.
    player->RemoveCardFromDeck(ZRCard::CreateCardByTypeId(60));
    EXPECT_EQ(player->GetDeckCardCount(), 4);
    EXPECT_EQ(Heard(), "RefreshCardView");
    // A type that comes back is sorted in again and not appended, so 6 returns to the front.
    player->AddCardToDeck(6);
    EXPECT_EQ(player->QueryDeckCardByIndex(0)->CardTypeID, 6);
}

TEST_F(PlayerDataTest, TheOpponentIsOnlyCountsThatFollowTheServer) {
    auto enemy = Player<BlindCardPlayerData>(2);
    // The blind side can't check a uid, so each discard simply lowers the count, even below zero.
    // A draw raises it again without needing a card.
    enemy->Discard(3);
    EXPECT_EQ(enemy->GetHandCardCount(), -1);
    enemy->TakeToHand(nullptr);
    enemy->AddCardToDeck(5);
    EXPECT_EQ(enemy->GetHandCardCount(), 0);
    EXPECT_EQ(enemy->GetDeckCardCount(), 1);
    // There are no types to merge, so the merged count equals the plain one and there is no entry
    // to query.
    EXPECT_EQ(enemy->GetMergedDeckCardCount(), 1);
    EXPECT_EQ(enemy->QueryDeckCardByIndex(0), nullptr);
    // Each call makes a new blank card, so callers can't compare hand cards of this side by
    // identity or keep changes in them.
    Ref<ZRCard> first = enemy->GetHandCardByIndex(0);
    Ref<ZRCard> again = enemy->GetHandCardByIndex(0);
    EXPECT_NE(first, again);
    EXPECT_EQ(first->CardTypeID, 0);
    EXPECT_FALSE(enemy->CheckIsNewHandCard(0));
}

TEST_F(PlayerDataTest, DrawsGroupInRunsOfOneKindAndBuffUpToTheLimit) {
    using Type = PullCardType;
    struct Case {
        std::vector<std::pair<Type, int32_t>> draws;
        std::vector<int32_t> sizes;
    };
    // The table's PullCardMaxCount of 3 splits five plain draws into 3 and 2. A draw of another
    // kind ends the run, and the next plain draw starts a new group instead of joining the first.
    // DestroyCard draws stay single even with the same buff, while BurnCard draws join only as
    // long as the buff matches, so buffs 4, 4, 5 give 2 and 1.
    const Case cases[] = {
        {{{Type::PullCard, 0}, {Type::PullCard, 0}, {Type::PullCard, 0}, {Type::PullCard, 0}, {Type::PullCard, 0}},
         {3, 2}},
        {{{Type::PullCard, 0}, {Type::GhostCard, 0}, {Type::PullCard, 0}}, {1, 1, 1}},
        {{{Type::DestroyCard, 4}, {Type::DestroyCard, 4}}, {1, 1}},
        {{{Type::BurnCard, 4}, {Type::BurnCard, 4}, {Type::BurnCard, 5}}, {2, 1}},
        {{}, {}},
    };
    for (const auto& [draws, sizes] : cases) {
        SCOPED_TRACE(sizes.size());
        Ref<MainPullCardInfoList> main = MemObjPool<MainPullCardInfoList>::GetObj();
        for (auto [type, buff] : draws) {
            Ref<PullCardInfo> info = MemObjPool<PullCardInfo>::GetObj();
            info->pullCardType = type;
            info->buffId = buff;
            main->AddPullCardInfo(info);
        }
        main->DoGroupPullCard();
        std::vector<int32_t> grouped;
        for (const auto& [group, list] : main->GroupedPullCardInfo()) {
            // Group numbers run from 0 without gaps, in the order the groups were opened.
            EXPECT_EQ(group, static_cast<int32_t>(grouped.size()));
            grouped.push_back(list->Count());
        }
        EXPECT_EQ(grouped, sizes);
        main->ReturnToPool();
        EXPECT_TRUE(main->GroupedPullCardInfo().empty());
        EXPECT_EQ(main->Count(), 0);
    }
    // An info handed out again keeps nothing of its last draw: a draw without a card sets no place of its own.
    Ref<PullCardInfo> used = MemObjPool<PullCardInfo>::GetObj();
    // Each field gets a value other than its default, so anything the return fails to reset shows
    // up when the object is handed out again.
    used->pullCardType = Type::GhostCard;
    used->hitValue = 3;
    used->buffId = 9;
    used->locationStatus = Protocol::LocationStatus::CEMETERY_TO_HAND;
    used->ReturnToPool();
    // The pool hands out the longest free first: take until the used one comes back.
    std::vector<Ref<PullCardInfo>> taken;
    // The limit of 256 ends the search if the object never comes back, and the assertion after the
    // loop then reports it. The objects taken on the way are kept in the list so the pool can't
    // hand out the same one twice, and they are returned at the end.
    Ref<PullCardInfo> again;
    while (taken.size() < 256 && again.Get() != used.Get()) taken.push_back(again = MemObjPool<PullCardInfo>::GetObj());
    ASSERT_EQ(again.Get(), used.Get());
    EXPECT_EQ(again->pullCardType, Type::PullCard);
    EXPECT_EQ(again->hitValue, 0);
    EXPECT_EQ(again->buffId, 0);
    EXPECT_EQ(again->locationStatus, Protocol::LocationStatus::DEFAULT_LOCATION_STATUS);
    for (const Ref<PullCardInfo>& info : taken) info->ReturnToPool();
}

TEST_F(PlayerDataTest, TheHandKeepsItsOrderTakesFreshCardsAndAddsNewOnesInWireOrder) {
    auto player = Player<SeenCardPlayerData>(1);
    player->SyncBattleHandCard({NetCard(10, 5), NetCard(11, 5), NetCard(12, 3)});
    Ref<ZRCard> ten = player->GetHandCardByIndex(0);
    player->SyncBattleHandCard({NetCard(12, 3), NetCard(13, 6), NetCard(10, 5)});
    // The old hand 10, 11, 12 meets the wire order 12, 13, 10. Cards still held keep their old
    // order, 11 drops out and the new 13 goes to the end.
    EXPECT_EQ(HandUids(*player), (std::vector<int32_t>{10, 12, 13}));
    // The place is kept but the object is not, so a reference held across a sync shows old data.
    EXPECT_NE(player->GetHandCardByIndex(0), ten);
    EXPECT_EQ(player->GetHandCardByIndex(3), nullptr);

    // Uid 12 is in the hand already, and taking it again must not add a second copy.
    player->TakeToHand(ZRCard::CreateCardInstance(12, 3, 1, nullptr));
    EXPECT_EQ(player->GetHandCardCount(), 3);
    player->MoveToLastHand(player->GetHandCardByIndex(0));
    EXPECT_EQ(HandUids(*player), (std::vector<int32_t>{12, 13, 10}));
    player->Discard(13);
    // An unknown uid is ignored here, whereas the blind side would count it as a discard.
    player->Discard(99);
    EXPECT_EQ(HandUids(*player), (std::vector<int32_t>{12, 10}));
    // The new card takes the place of the old one and does not go to the end of the hand.
    player->ReplaceHandCard(10, ZRCard::CreateCardInstance(20, 6, 1, nullptr));
    EXPECT_EQ(HandUids(*player), (std::vector<int32_t>{12, 20}));

    player->SyncNewCardLastRound({12, 20});
    EXPECT_TRUE(player->CheckIsNewHandCard(20));
    // The list of new cards is replaced on each sync and not added to, so an empty one clears the
    // marks.
    player->SyncNewCardLastRound({});
    EXPECT_FALSE(player->CheckIsNewHandCard(20));
}

TEST_F(PlayerDataTest, EachMomentOfARoundTakesItsOwnPartOfTheSnapshot) {
    auto own = Player<SeenCardPlayerData>(1);
    auto enemy = Player<BlindCardPlayerData>(2);
    auto snapshot = Make<Protocol::BattlerSimple>();
    snapshot->heroInfo = Hero(12, 2);
    snapshot->deckIDs->assign({5, 5, 3});
    snapshot->hand->push_back(NetCard(10, 6));
    snapshot->cemeteryIDs->assign({6});
    snapshot->equipIDs->assign({4});
    own->ParseDataWhenBattleStart(*snapshot);
    // From the same snapshot the own side counts its lists, 3 deck cards and 1 hand card, while
    // the opponent takes 17 and 4 from the hero block.
    enemy->ParseDataWhenBattleStart(*snapshot);
    EXPECT_EQ(own->HeroTypeID(), 12);
    EXPECT_EQ(own->HP(), 21);
    EXPECT_EQ(own->GetDeckCardCount(), 3);
    EXPECT_EQ(own->GetHandCardCount(), 1);
    EXPECT_EQ(own->GetGraveCardCount(), 1);
    EXPECT_EQ(own->GetEquipIdBySlot(0), 4);
    EXPECT_EQ(own->GetFormation().size(), 7u);
    EXPECT_EQ(enemy->GetDeckCardCount(), 17);
    EXPECT_EQ(enemy->GetHandCardCount(), 4);

    // Deployment start: mana and the kept cool-down for both, but no counts for the opponent and no life.
    snapshot->heroInfo = Hero(12, 1);
    // The changed life and deck count must have no effect at this moment, so life stays at 21 and
    // the opponent's deck at 17. The changed mana does count: 5 + 1 = 6 for both sides.
    snapshot->heroInfo->curHP = 2;
    snapshot->heroInfo->curMana = 5;
    snapshot->heroInfo->deckCount = 9;
    own->ParseDataOnDeploymentStart(*snapshot);
    enemy->ParseDataOnDeploymentStart(*snapshot);
    EXPECT_EQ(own->HP(), 21);
    EXPECT_EQ(own->LastRoundHeroSkillCD(), 2);
    EXPECT_EQ(own->CurTotalSP(), 6);
    EXPECT_EQ(enemy->CurTotalSP(), 6);
    EXPECT_EQ(enemy->GetDeckCardCount(), 17);

    // Fight start: the opponent's counts, and mana for the own side only.
    snapshot->heroInfo->curMana = 0;
    // With both mana parts at 0, the own total drops to 0, while the opponent's stays at the 6 of
    // deployment. The deck count of 9 sent earlier is taken over only now.
    snapshot->heroInfo->tmpMana = 0;
    own->ParseDataFightStartResponse(*snapshot);
    enemy->ParseDataFightStartResponse(*snapshot);
    EXPECT_EQ(own->CurTotalSP(), 0);
    EXPECT_EQ(enemy->CurTotalSP(), 6);
    EXPECT_EQ(enemy->GetDeckCardCount(), 9);
}

TEST_F(PlayerDataTest, AHeroReportOfTheFightIsNotMeasuredAgainstTheDealsReports) {
    auto own = Player<SeenCardPlayerData>(1);
    auto snapshot = Make<Protocol::BattlerSimple>();
    snapshot->heroInfo = Hero(12, 0);
    own->ParseDataWhenBattleStart(*snapshot);

    // The deal of round 2 reports at index 5; the fight of the same round counts from 0 again.
    Ref<BattleActionAbilities> deal = MemObjPool<BattleActionAbilities>::GetObj();
    deal->IndexPtr = ActionIndexPtr(2, 5);
    deal->curDef = 18;
    deal->maxDef = 30;
    EXPECT_TRUE(own->GetSummoner()->ApplyBuffInfoCache(*deal));
    // Starting the fight forgets the position of the last report. Without that, index 1 of round 2
    // would count as older than index 5 of the same round, and the drop to 11 would be refused.
    own->ParseDataFightStartResponse(*snapshot);
    Ref<BattleActionAbilities> fight = MemObjPool<BattleActionAbilities>::GetObj();
    fight->IndexPtr = ActionIndexPtr(2, 1);
    fight->curDef = 11;
    fight->maxDef = 30;
    EXPECT_TRUE(own->GetSummoner()->ApplyBuffInfoCache(*fight));
    EXPECT_EQ(own->HP(), 11);
    deal->ReturnToPool();
    fight->ReturnToPool();
}

TEST_F(PlayerDataTest, ASnapshotWithoutItsHeroIsLoggedAndReadsAsZeros) {
    auto own = Player<SeenCardPlayerData>(1);
    // The hero block is left unset on purpose. The parse logs that once, treats the hero's values
    // as zeros and still reads the lists, so the deck holds its one card.
    auto snapshot = Make<Protocol::BattlerSimple>();
    snapshot->deckIDs->assign({5});
    own->ParseDataWhenBattleStart(*snapshot);
    EXPECT_TRUE(TakeError("A battler snapshot came without its hero"));
    EXPECT_EQ(own->HeroTypeID(), 0);
    EXPECT_EQ(own->GetDeckCardCount(), 1);
}

}  // namespace
}  // namespace QVClient::Battle
