/*
 * Checks how cards, summoners and gildings take their values from table rows, server reports and
 * wire records, and what they forget when reset or pooled. The fixture loads small tables before
 * each test, and many expected numbers come from those rows. A report has a place in the order of
 * rounds and indices; a unit remembers the last one it applied and refuses the values of an older
 * one, while buffs follow a path of their own. Tips, icons and descriptions are then read from the
 * buffs and skill changes held.
 */
#include <vector>

#include "battle/model/actions/battle_action_records.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_gilding.h"
#include "battle/model/units/battle_summoner.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/continued_efx_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "events/qv_scope.h"
#include "protocol/records/battle_board.h"
#include "protocol/records/collection.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "tables/rows/skills.h"
#include "tables/string_local.h"

namespace QVClient::Battle {
namespace {

constexpr int32_t kHaste = 31;
constexpr int32_t kTaunt = 32;
constexpr int32_t kMight = 33;
constexpr int32_t kFrailty = 34;

// Card 7 has keywords but no skills, card 8 has a fly layer and the haste passive, and card 9 has
// only skills. Keyword 9 of card 7 has no row in Keywords, and the keyword test relies on that.
// The constants above must keep matching the PassiveSkills ids.
class UnitModelTest : public testing_support::GameFixture {
protected:
    UnitModelTest() {
        testing_support::InstallTables({
            {"Cards", R"({ ID = 7, Name = "Bog Hound", Cost = 3, Atk = 2, Def = 5, Keywords = { 1, 9 } },
                         { ID = 8, Name = "Reed Kite", Cost = 2, Atk = 1, Def = 2, FlyLayer = 1,
                           PassiveSkilllist = { 31 } },
                         { ID = 9, Name = "Marsh Light", Cost = 1, SkillList = { 40, 41, 42 } })"},
            {"Skills", R"({ ID = 40, Pointing = 2 }, { ID = 41, Pointing = 1 }, { ID = 42, Pointing = 1 })"},
            {"PassiveSkills",
             R"({ ID = 31, PassiveEffectType = 2, ShowBuffType = 1, ShowBuffKeyWords = 1, ShowBuffIcon = "haste",
                  ShowChessIcon = "chess/haste" },
                { ID = 32, PassiveEffectType = 13, BuffType = 1, ShowBuffType = 1, ShowBuffKeyWords = 1,
                  ShowBuffIcon = "taunt", ShowChessIcon = "chess/haste" },
                { ID = 33, ShowBuffType = 2, ShowBuffKeyWords = 5, BuffParm1 = 1, BuffParm2 = 2, ShowBuffIcon = "might" },
                { ID = 34, ShowBuffType = 2, ShowBuffKeyWords = 5, BuffParm1 = 2, BuffParm2 = -1, ShowBuffIcon = "frail" })"},
            {"Keywords", R"({ ID = 1, Name = "Swift", Desc = "Acts at once", Icon = "kw/swift" })"},
            {"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"},
        });
        testing_support::LoadTables();
    }

    // Builds a report placed by round, then index. Active skill ids are no parameter; a test that
    // needs them sets mListSkillIds on the result.
    static Ref<BattleActionAbilities> Report(int32_t round, int32_t index, int32_t atk, int32_t curDef, int32_t maxDef,
                                             std::vector<int32_t> passives = {}) {
        Ref<BattleActionAbilities> report = MemObjPool<BattleActionAbilities>::GetObj();
        report->IndexPtr = ActionIndexPtr(round, index);
        report->atk = atk;
        report->curDef = curDef;
        report->maxDef = maxDef;
        report->mListPassiveIds = std::move(passives);
        return report;
    }
};

// A card made from a type id alone starts at full life, so Def 5 gives both HP 5 and MAXHP 5, and
// its CardUID stays 0.
TEST_F(UnitModelTest, CardsTakeTheirRowsValuesAndAFaceDownCardHasNone) {
    Ref<ZRCard> hound = ZRCard::CreateCardByTypeId(7);
    EXPECT_EQ(hound->Cost, 3);
    EXPECT_EQ(hound->AP, 2);
    EXPECT_EQ(hound->HP(), 5);
    EXPECT_EQ(hound->MAXHP(), 5);
    EXPECT_EQ(hound->CardUID, 0);
    EXPECT_EQ(hound->Name(), "Bog Hound");
    EXPECT_FALSE(hound->IsFlyMonster());
    EXPECT_TRUE(ZRCard::CreateCardByTypeId(8)->IsFlyMonster());

    // A blind card has no type, so info() is null and a reader of its row has to check first.
    Ref<ZRCard> blind = ZRCard::CreateBlindCardStruct();
    EXPECT_EQ(blind->CardTypeID, 0);
    EXPECT_EQ(blind->Cost, 0);
    EXPECT_EQ(blind->CardUID, 0);
    EXPECT_EQ(blind->info(), nullptr);

    // A cost of 0 given by the server is a cost, not "none".
    EXPECT_EQ(ZRCard::CreateCardInstance(0, 7, 0, nullptr)->Cost, 0);
    // A type without a row keeps its zeros.
    Ref<ZRCard> unknown = ZRCard::CreateCardByTypeId(4040);
    EXPECT_EQ(unknown->Cost, 0);
    EXPECT_EQ(unknown->HP(), 0);
}

// AddBuff judges a report's two halves apart: attack and life are taken only if the report is not
// older than the last one applied, but its passives are added either way.
TEST_F(UnitModelTest, AnOlderReportChangesNoValueButStillChangesTheBuffs) {
    Ref<ZRCard> card = ZRCard::CreateCardByTypeId(7);
    auto newer = Report(3, 2, 6, 4, 9);
    card->AddBuff(*newer);
    EXPECT_EQ(card->AP, 6);
    EXPECT_EQ(card->HP(), 4);
    EXPECT_EQ(card->MAXHP(), 9);

    // R:3 I:1 comes before R:3 I:2, so the 1/1/1 values are refused. Taunt still lands at index 0,
    // as the newer report listed no passives.
    auto older = Report(3, 1, 1, 1, 1, {kTaunt});
    card->AddBuff(*older);
    EXPECT_EQ(card->AP, 6);
    EXPECT_EQ(card->HP(), 4);
    EXPECT_EQ(card->FindBuffer(kTaunt, ClientBuffType::Passive), 0);
    // The refusal is logged once. 4294967295 is the largest unsigned 32-bit number, printed
    // because no entity id was passed.
    EXPECT_EQ(TimesLogged("Failed AddBuff : Entity Info: Entity Id : 4294967295 Not Exists, BuffID : 1 | 1 | 1 | "
                          "ActionIdxPtr: R:3 I:1 S:2"),
              1);

    // A later round wins whatever its index; an always-valid report always applies.
    EXPECT_TRUE(card->ApplyBuffInfoCache(*Report(4, 0, 2, 2, 2)));
    // Round 0 would lose against the R:4 report just applied; the AlwaysValid index lets it
    // through.
    auto always = Report(0, 0, 8, 8, 8);
    always->IndexPtr = ActionIndexPtr::AlwaysValid;
    EXPECT_TRUE(card->ApplyBuffInfoCache(*always));
    EXPECT_EQ(card->AP, 8);
}

// AddHP stops at a cap, which is the row's Def until a report brings its own maximum. At the lower
// end a card keeps a negative number, while a summoner stops at 0.
TEST_F(UnitModelTest, LifeIsCappedByTheReportedMaximumOrTheRowAndACardMayGoBelowZero) {
    Ref<ZRCard> card = ZRCard::CreateCardByTypeId(7);
    card->AddHP(100);
    EXPECT_EQ(card->HP(), 5);
    // AddDp with true passes the cap: 5 + 100 = 105.
    card->AddDp(100, true);
    EXPECT_EQ(card->HP(), 105);

    card->ApplyBuffInfoCache(*Report(1, 0, 2, 3, 7));
    EXPECT_EQ(card->MAXHP(), 7);
    card->AddHP(100);
    EXPECT_EQ(card->HP(), 7);
    card->SubHP(10);
    EXPECT_EQ(card->HP(), -3);

    // A fresh summoner takes its 30 from the SummonerMaxHP row. Losing 45 leaves 0, not -15.
    auto summoner = Make<BattleSummoner>();
    EXPECT_EQ(summoner->HP(), 30);
    EXPECT_EQ(summoner->MaxHp, 30);
    summoner->SubHP(45);
    EXPECT_EQ(summoner->HP(), 0);
    summoner->AddHP(50);
    EXPECT_EQ(summoner->HP(), 30);
}

// Mana is kept in two amounts: CurSP, capped at what SetSP granted, and TempSP, which takes the
// surplus. Spending drains TempSP first.
TEST_F(UnitModelTest, NormalManaIsCappedAtTheRoundsGrantAndSpentLast) {
    auto summoner = Make<BattleSummoner>();
    summoner->SetSP(5, 0);
    summoner->SubSP(1);
    EXPECT_EQ(summoner->CurSP, 4);
    // From 4 of 5, one point fills CurSP and the other two go to TempSP.
    summoner->AddSP(3);
    EXPECT_EQ(summoner->CurSP, 5);
    EXPECT_EQ(summoner->TempSP, 2);
    // Two temporary points go first, then one normal point: 5 - 1 = 4.
    summoner->SubSP(3);
    EXPECT_EQ(summoner->TempSP, 0);
    EXPECT_EQ(summoner->CurSP, 4);
    EXPECT_EQ(summoner->TotalSP(), 4);

    // A summoner report sets life and maximum life only.
    auto report = Report(2, 0, 9, 12, 40);
    EXPECT_TRUE(summoner->ApplyBuffInfoCache(*report));
    EXPECT_EQ(summoner->HP(), 12);
    EXPECT_EQ(summoner->MaxHp, 40);
    // Reset returns to the table's 30, not to the 40 of the last report.
    summoner->Reset();
    EXPECT_EQ(summoner->HP(), 30);
    EXPECT_EQ(summoner->CurSP, 0);
    EXPECT_EQ(summoner->TempSP, 0);
    // After a reset any report applies again, even an older one.
    EXPECT_TRUE(summoner->ApplyBuffInfoCache(*Report(1, 0, 0, 3, 30)));
}

// The buff list changes with or without an entity, but the add event is fired only when an entity
// id is given.
TEST_F(UnitModelTest, BuffsFireTheirEffectsOnlyForARealEntity) {
    std::vector<int32_t> added;
    std::vector<int32_t> removed;
    // The listeners hold references to the local vectors, so the scope is cleared by this name
    // before the test returns.
    Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test.buffs");
    scope->Listen<EventEntityAddContinuedEfx>(
        [&](EventEntityAddContinuedEfx& evt) { added.push_back(evt.SkillBuffData.buffId); });
    scope->Listen<EventEntityRemoveContinuedEfx>(
        [&](EventEntityRemoveContinuedEfx& evt) { removed.push_back(evt.SkillBuffData.buffId); });

    Ref<ZRCard> card = ZRCard::CreateCardByTypeId(7);
    // Passives are stored ahead of active skills: taunt at 0, might at 1, skill 41 at 2.
    auto report = Report(1, 0, 2, 5, 5, {kTaunt, kMight});
    report->mListSkillIds = {41};
    card->AddBuff(*report);
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(card->GetBuffers().size(), 3u);
    EXPECT_EQ(card->FindBuffer(41, ClientBuffType::Active), 2);
    EXPECT_EQ(card->FindBuffer(41, ClientBuffType::Passive), GlobalDataDefine::INVALID_INDEX);

    // With entity 77 the event fires, for this report's might alone. The list is now taunt, might,
    // 41, might.
    card->AddBuff(*Report(1, 1, 2, 5, 5, {kMight}), 77);
    EXPECT_EQ(added, std::vector<int32_t>{kMight});

    // One entry goes per listed id; removals are told even without an entity.
    card->RemoveBuff(*Report(1, 2, 2, 5, 5, {kMight}));
    EXPECT_EQ(removed, std::vector<int32_t>{kMight});
    // The first might went, leaving taunt, 41, might. Had the last one gone, the answer would be
    // 1.
    EXPECT_EQ(card->FindBuffer(kMight, ClientBuffType::Passive), 2);
    Scope::QVScope::Clear("globe.test.buffs");
}

// Removal by id takes every copy, unlike removal by report, which takes one entry per listed id.
TEST_F(UnitModelTest, HasteTakesAwayTheIdleStatusAndRemovingAnIdRemovesEveryCopy) {
    auto summoner = Make<BattleSummoner>();
    summoner->GetBuffers().assign(2, SkillBuff(GlobalDataDefine::IDLE_SKILLBUFF_ID, ClientBuffType::Passive));
    summoner->GetBuffers().emplace_back(kTaunt, ClientBuffType::Passive);
    summoner->RemoveBuff(GlobalDataDefine::INVALID_ID, GlobalDataDefine::IDLE_SKILLBUFF_ID);
    ASSERT_EQ(summoner->GetBuffers().size(), 1u);
    EXPECT_TRUE(summoner->HasSpellResBuff());
    EXPECT_TRUE(summoner->HasGoodBuff());
    EXPECT_FALSE(summoner->HasHasteBuff());

    // The list is taunt, idle at this point; adding haste takes the idle entry out.
    summoner->GetBuffers().emplace_back(GlobalDataDefine::IDLE_SKILLBUFF_ID, ClientBuffType::Passive);
    summoner->AddBuff(*Report(1, 0, 0, 10, 30, {kHaste}));
    EXPECT_TRUE(summoner->HasHasteBuff());
    EXPECT_EQ(summoner->FindBuffer(GlobalDataDefine::IDLE_SKILLBUFF_ID, ClientBuffType::Passive),
              GlobalDataDefine::INVALID_INDEX);

    // A card is also hasty by its row's passive skills.
    EXPECT_TRUE(ZRCard::CreateCardByTypeId(8)->HasHasteBuff());
    EXPECT_FALSE(ZRCard::CreateCardByTypeId(7)->HasHasteBuff());
}

// A placeholder such as {12} is looked up by skill id. A change under that id shows only its sign.
// A change under id 0 serves placeholders without one of their own and shows its amount too. With
// neither, the placeholder becomes empty text.
TEST_F(UnitModelTest, TheDescriptionShowsTheSignOfEachSkillsChange) {
    struct Case {
        std::vector<BattleActionSkillExpander> changes;
        std::string shown;
    };
    auto change = [](int32_t skill, int32_t amount) {
        BattleActionSkillExpander expander;
        expander.skillID = skill;
        expander.expander = amount;
        return expander;
    };
    // In the fourth case {12} has its own +4 and shows (+), while {3} falls back to id 0 and shows
    // (+1).
    const Case cases[] = {
        {{change(12, -2)}, "Deal (-) damage.\nThen  more."},
        {{change(0, -2)}, "Deal (-2) damage.\nThen (-2) more."},
        {{change(0, 3)}, "Deal (+3) damage.\nThen (+3) more."},
        {{change(12, 4), change(0, 1)}, "Deal (+) damage.\nThen (+1) more."},
        {{}, "Deal  damage.\nThen  more."},
    };
    // The text as an author writes it, with a line break written as a backslash and an n.
    const int32_t text = LuaInterface::StringLocal::Add("Deal {12} damage.\\nThen {3} more.");
    for (const auto& [changes, shown] : cases) {
        SCOPED_TRACE(shown);
        Ref<ZRCard> card = ZRCard::CreateCardByTypeId(7);
        card->SetSkillExpander(true, changes);
        EXPECT_EQ(card->Desc(text), shown);
        EXPECT_EQ(card->formatedDesc, shown);
    }
}

// Buffs whose rows have ShowBuffType 1 share one tip per ShowBuffKeyWords value, those with
// ShowBuffType 2 are summed into a single tip under key -1, and idle brings none.
TEST_F(UnitModelTest, TipsGroupBuffsByKeywordAndSumTheNumberBuffs) {
    Ref<ZRCard> card = ZRCard::CreateCardByTypeId(7);
    auto& buffs = card->GetBuffers();
    buffs.emplace_back(GlobalDataDefine::IDLE_SKILLBUFF_ID, ClientBuffType::Passive);
    buffs.emplace_back(kHaste, ClientBuffType::Passive);
    buffs.emplace_back(kTaunt, ClientBuffType::Passive);
    buffs.emplace_back(kMight, ClientBuffType::Passive);
    buffs.emplace_back(kMight, ClientBuffType::Passive);
    buffs.emplace_back(kFrailty, ClientBuffType::Passive);

    auto tips = card->GetBattleTipInfo();
    ASSERT_EQ(tips.size(), 2u);
    // Haste and taunt both point at keyword 1; haste comes first in the list and so gives the
    // buffer and the icon.
    EXPECT_EQ(tips.at(1).buffer.buffId, kHaste);
    EXPECT_EQ(tips.at(1).iconPath, "haste");
    EXPECT_EQ(tips.at(1).desc, "Swift");
    // BuffParm1 picks the side and BuffParm2 is the amount: two mights give 2 + 2 = +4 on the
    // first, frailty -1 on the second. The count is the three entries summed.
    EXPECT_EQ(tips.at(-1).desc, " +4/-1");
    EXPECT_EQ(tips.at(-1).count, 3);
    EXPECT_EQ(tips.at(-1).iconPath, "might");
    EXPECT_EQ(card->GetBattleChessIcons(), std::vector<std::string>{"chess/haste"});

    // buffs refers to the card's own list, and indices 3 and 4 are the two mights. With frailty
    // alone, the first side and the slash vanish from the text.
    buffs.erase(buffs.begin() + 3, buffs.begin() + 5);
    EXPECT_EQ(card->GetBattleTipInfo().at(-1).desc, " -1");
    buffs.pop_back();
    EXPECT_FALSE(card->GetBattleTipInfo().contains(-1));

    // The three blank entries show that GetKeywordInfo replaces the content. Keyword 9 has no row,
    // so only keyword 1 comes back.
    std::vector<ZRBattleTipInfo> keywords(3);
    card->GetKeywordInfo(keywords);
    ASSERT_EQ(keywords.size(), 1u);
    EXPECT_EQ(keywords[0].desc, "Swift:Acts at once");
    EXPECT_EQ(keywords[0].name, "Swift");
    EXPECT_EQ(keywords[0].iconPath, "kw/swift");
}

// Skills 40, 41 and 42 have Pointing 2, 1 and 1. Only the value 1 counts here, so 40 is passed
// over and 41 comes before 42. A row without skills gives null.
TEST_F(UnitModelTest, TheFirstPointingSkillAndEverySkillOfTheRow) {
    Ref<ZRCard> light = ZRCard::CreateCardByTypeId(9);
    ASSERT_NE(light->GetPointingSkillFirst(), nullptr);
    EXPECT_EQ(light->GetPointingSkillFirst()->ID(), 41);
    EXPECT_EQ(light->GetSkills().size(), 3u);
    EXPECT_EQ(ZRCard::CreateCardByTypeId(7)->GetPointingSkillFirst(), nullptr);
}

TEST_F(UnitModelTest, AReturnedCardForgetsItsValuesBuffsAndReports) {
    Ref<ZRCard> card = ZRCard::CreateCardByTypeId(7);
    card->AddBuff(*Report(5, 5, 9, 9, 9, {kTaunt}));
    card->isBorned = true;
    card->count = 4;
    card->SetSkillExpander(true, {BattleActionSkillExpander()});
    card->ReturnToPool();
    EXPECT_EQ(card->HP(), 0);
    EXPECT_EQ(card->Cost, 0);
    EXPECT_EQ(card->AP, 0);
    EXPECT_EQ(card->MAXHP(), 0);
    EXPECT_TRUE(card->GetBuffers().empty());
    EXPECT_TRUE(card->mDictSkillExpander.empty());
    EXPECT_FALSE(card->isBorned);
    EXPECT_EQ(card->count, 1);
    // The remembered report index must go back too; left at R:5 I:5, it would make the card's next
    // user refuse reports from earlier rounds.
    EXPECT_TRUE(card->mLastApplyInfoIndex.EqualTo(ActionIndexPtr::Default));
}

// The wire record wins over the row of type 7: cost 6 over 3, attack 4 over 2, life 3 of 8 over 5
// of 5.
TEST_F(UnitModelTest, AWireCardBringsItsAbilitiesAndSkillChanges) {
    auto net = Make<Protocol::CardSimple>();
    net->cid = 7;
    net->cost = 6;
    net->isMaterialized = true;
    net->abilitie = Make<Protocol::Abilitie>();
    net->abilitie->atk = 4;
    net->abilitie->curDef = 3;
    net->abilitie->maxDef = 8;
    net->abilitie->passiveSkillId->push_back(kTaunt);
    auto expander = Make<Protocol::SkillExpander>();
    expander->skillID = 12;
    expander->expander = 2;
    net->abilitie->skillExpander->push_back(expander);

    Ref<ZRCard> card = ZRCard::CreateCardByNetCard(*net);
    EXPECT_EQ(card->Cost, 6);
    EXPECT_EQ(card->AP, 4);
    EXPECT_EQ(card->HP(), 3);
    EXPECT_EQ(card->MAXHP(), 8);
    EXPECT_FALSE(card->isBorned);
    EXPECT_EQ(card->FindBuffer(kTaunt, ClientBuffType::Passive), 0);
    ASSERT_EQ(card->mDictSkillExpander.size(), 1u);
    EXPECT_EQ(card->mDictSkillExpander.at(12).expander, 2);

    // Without an ability block the card keeps its row's values.
    net->abilitie = nullptr;
    Ref<ZRCard> plain = ZRCard::CreateCardByNetCard(*net);
    EXPECT_EQ(plain->AP, 2);
    EXPECT_TRUE(plain->GetBuffers().empty());
}

// Init fills the id and the group list from the wire record, and the return to the pool empties
// both.
TEST_F(UnitModelTest, AGildingListsItsCardGroups) {
    auto net = Make<Protocol::GildingSimple>();
    net->gildingId = 5;
    net->cardGroups->assign({1001, 1002});
    Ref<BattleGilding> gilding = MemObjPool<BattleGilding>::GetObj();
    gilding->Init(*net);
    EXPECT_EQ(gilding->gildingId, 5);
    EXPECT_TRUE(gilding->CheckHasGroupId(1002));
    EXPECT_FALSE(gilding->CheckHasGroupId(1003));
    gilding->ReturnToPool();
    EXPECT_EQ(gilding->gildingId, 0);
    EXPECT_TRUE(gilding->cardGroupIdList.empty());
}

}  // namespace
}  // namespace QVClient::Battle
