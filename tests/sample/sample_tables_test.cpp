// The sample's tables for collecting cards, building decks, the campaign, heroes, activities and the rest of the
// account's screens, as the client's own table store reads them from the packed tables.

#include <map>
#include <set>

#include "assets/qv_asset_mgr.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/rows/activities.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/decks.h"
#include "tables/rows/heroes.h"
#include "tables/rows/interface.h"
#include "tables/rows/items.h"
#include "tables/rows/ladder.h"
#include "tables/rows/pve.h"
#include "tables/rows/quests.h"
#include "tables/rows/shops.h"
#include "tables/rows/skills.h"
#include "tables/rows/system.h"
#include "tables/rows/tower_treasures.h"
#include "tables/string_local.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"

namespace ZR {
namespace {

using Table::EType, Table::StageType;

// Reads the packed sample tables through the client's own table store and checks that their rows
// fit together. The constructor installs the tables, loads them and keeps the card store, which
// the tests then walk from row to row by id: chapter to section to stage to battle, card to skill
// to target, hero to unit to skill card. Many checks are of references, so a row that is added or
// renumbered must keep its partners. Others pin exact counts, ids and texts, and these have to
// change together with the sample data. Two tests also switch the language, and the last one
// compares the rows with the Lua scripts.
class SampleTablesTest : public testing_support::ScriptFixture {
protected:
    SampleTablesTest() {
        testing_support::InstallSampleTables();
        testing_support::LoadTables();
        card = ZRTable::Instance()->card();
    }

    Ref<Table::Card> card;
};

// Gathers totals over the formal cards in one pass, checks them, and then adds up for both classes
// how many copies a deck could hold.
TEST_F(SampleTablesTest, ItsFormalCardsFillA40CardDeckOfEitherClass) {
    std::set<int32_t> costs, classes;
    std::map<int32_t, int32_t> spells;  // by whether a card is a spell
    int32_t formal = 0, peerless = 0, chinese = 0, formatted = 0, placeholders = 0;
    std::map<int32_t, std::set<int32_t>> groups;
    for (const auto& row : *card->Cards) {
        // Cards that are not formal, such as the heroes' skill cards, stay out of all the totals
        // below.
        if (row->IsFormal() == 0) continue;
        ++formal;
        costs.insert(row->Cost());
        classes.insert(row->Element());
        ++spells[row->IsMagic()];
        // A set of ids per group, so that the size of a group is the number of different formal
        // cards in it.
        groups[row->GroupId()].insert(row->ID());
        // A comparison adds 1 when true and 0 when false; the counters below work in the same way.
        peerless += row->Rarity() == 4;
        // In UTF-8 a first byte of 0x80 or more means that the name does not begin with an ASCII
        // character. The cast matters: where char is signed, such a byte would be negative and
        // never reach 0x80. An empty name makes at(0) throw.
        chinese += static_cast<unsigned char>(row->Name().at(0)) >= 0x80;
        const std::string desc = row->Desc();
        // This looks for the two characters backslash and n as they stand in the text, not for a
        // real line break.
        formatted += desc.find("\\n") != std::string::npos;
        placeholders += desc.find('{') != std::string::npos;
        EXPECT_TRUE(card->GetRareStatByID(row->Rarity())) << row->ID();
        for (int32_t race : {row->Race1(), row->Race2()}) {
            // Race 0 means that the slot is unused, so it needs no row. Class 0 is treated
            // likewise below, as neutral.
            if (race != 0) EXPECT_TRUE(card->GetRaceByID(race)) << row->ID();
        }
        if (row->Element() != 0) EXPECT_TRUE(card->GetClassByID(row->Element())) << row->ID();
    }
    EXPECT_GE(formal, 24);
    // An exact set: a missing cost fails, and so does a formal card that costs 10.
    EXPECT_EQ(costs, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(classes, (std::set<int32_t>{0, 1, 2}));
    EXPECT_GT(spells[true], 0);
    EXPECT_GT(spells[false], 0);
    EXPECT_EQ(peerless, 1);
    // The game speaks Chinese, on its cards too.
    EXPECT_EQ(chinese, formal);
    // One text breaks its line, and none leaves a number to fill in: a card reads as it is written.
    EXPECT_EQ(formatted, 1);
    EXPECT_EQ(placeholders, 0);
    // Exactly one group holds two formal cards; a second such pair, or a third card in this group,
    // fails the test.
    EXPECT_EQ(std::count_if(groups.begin(), groups.end(), [](const auto& group) { return group.second.size() == 2; }),
              1);
    for (int32_t rarity = 1; rarity <= 4; ++rarity) {
        ASSERT_TRUE(card->GetRareStatByID(rarity)) << rarity;
        EXPECT_GT(card->GetRareStatByID(rarity)->GroupMaxNum(), 0) << rarity;
    }
    // Rarity 4, which a single formal card has, allows one copy for its group.
    EXPECT_EQ(card->GetRareStatByID(4)->GroupMaxNum(), 1);
    EXPECT_TRUE(card->GetRaceByID(1) && card->GetRaceByID(2));

    // Neutral cards and those of the class, as many of each group as the lowest limit of its cards allows.
    for (int32_t job : {1, 2}) {
        std::map<int32_t, int32_t> limits;
        for (const auto& row : *card->Cards) {
            // For class 1 this keeps elements 0 and 1 and skips 2, so neutral cards count towards
            // both decks.
            if (row->IsFormal() == 0 || (row->Element() != 0 && row->Element() != job)) continue;
            const int32_t limit = card->GetRareStatByID(row->Rarity())->GroupMaxNum();
            auto [place, added] = limits.emplace(row->GroupId(), limit);
            if (!added) place->second = std::max(place->second, limit);
        }
        int32_t copies = 0;
        for (const auto& [group, limit] : limits) copies += limit;
        // The sum has to reach a full deck: 13 groups with a limit of 3 would give 39 and fall
        // short by one.
        EXPECT_GE(copies, 40) << job;
    }
    const auto plan = card->GetAutoBuildDeckByDeckCardNum(40);
    ASSERT_TRUE(plan);
    // The two lists run side by side, a number of cards for a cost interval, so their lengths must
    // agree.
    EXPECT_EQ(plan->CostInterval()->size(), plan->CardNum()->size());
    EXPECT_EQ(ZRTable::Instance()->GetGlobalIntValue("PVEDeckMaxNum"), 6);
}

// Walks the whole tree from chapters down to stages and counts the kinds it meets. A broken link
// on the way ends the test at once, because the levels below could not be read.
TEST_F(SampleTablesTest, ItsCampaignHasEveryKindOfChapterSectionAndStage) {
    std::map<EType, int32_t> chapters;
    int32_t jumpNodes = 0, plain = 0, tutorials = 0, opening = 0, stories = 0, mapEvents = 0;
    for (const auto& chapter : *card->Chapter) {
        ++chapters[chapter->Type()];
        // Starts again for each chapter: the stage that passes a chapter has to be found under
        // that chapter's own sections, not merely somewhere in the table.
        bool passes = false;
        for (int32_t sectionId : *chapter->SectionList()) {
            const auto section = card->GetSectionBySectionID(sectionId);
            ASSERT_TRUE(section) << sectionId;
            EXPECT_TRUE(card->GetStageCondByID(section->CondUnlock())) << sectionId;
            // Only a section whose two ids differ is counted, as a jump node or as a plain one. A
            // section with 12 for both adds to neither.
            if (section->SectionID() != section->ID()) (section->isJumpNode() ? jumpNodes : plain) += 1;
            for (int32_t groupId : *section->stageGroup()) {
                const auto group = card->GetStageGroupByStageGroupID(groupId);
                ASSERT_TRUE(group) << groupId;
                EXPECT_TRUE(card->GetStageCondByID(group->CondVisible())) << groupId;
                for (int32_t stageId : *group->stageList()) {
                    SCOPED_TRACE(stageId);
                    const auto stage = card->GetStageByID(stageId);
                    ASSERT_TRUE(stage);
                    passes = passes || stageId == chapter->passStageId();
                    EXPECT_TRUE(card->GetStageCondByID(stage->CondUnlock()));
                    for (int32_t battle : *stage->BattleIds()) EXPECT_TRUE(card->GetBattleByID(battle));
                    // Its name is a key of the story texts.
                    const auto name = card->GetCnByCn(stage->name());
                    ASSERT_TRUE(name);
                    EXPECT_NE(name->Text(), "");
                    // A stage can add to several of these counters, since they are not exclusive:
                    // a tutorial may also be a battle that opens with a talk.
                    tutorials += stage->isWizardLevel() && !stage->isTestStage();
                    // A BeginTalkId of 0 means that no talk comes before the battle.
                    opening += stage->stageType() == StageType::Battle && stage->BeginTalkId() != 0;
                    stories += stage->stageType() == StageType::Story;
                    mapEvents += stage->stageType() == StageType::Map;
                }
            }
        }
        EXPECT_TRUE(passes) << chapter->ID();
    }
    // Reading a kind that was never met inserts it with 0, so a missing kind shows up here as a
    // wrong count.
    EXPECT_EQ(chapters[EType::Normal], 2);
    EXPECT_EQ(chapters[EType::Test], 1);
    EXPECT_GE(jumpNodes, 3);
    EXPECT_GE(plain, 1);
    EXPECT_GE(tutorials, 1);
    EXPECT_GE(opening, 1);
    EXPECT_GE(stories, 1);
    EXPECT_GE(mapEvents, 1);
    // Stage 203 leads to a battle that brings the player's deck with it; a MyDeck of 0 would mean
    // none.
    EXPECT_TRUE(card->GetBattleByID(card->GetStageByID(203)->BattleIds()->at(0))->MyDeck() != 0);

    // One condition asks nothing; one asks for a level, a cleared stage and an owned card.
    bool empty = false, full = false;
    for (const auto& condition : *card->StageCond) {
        // Both flags only ever turn true, so one fitting condition anywhere in the table is enough
        // for each.
        empty = empty ||
                (condition->PlayerLevel() == 0 && condition->FrontStages()->empty() && condition->CardList()->empty());
        // One and the same condition has to ask for all three things. A level of 1 does not count
        // as asking for a level.
        full = full ||
               (condition->PlayerLevel() > 1 && !condition->FrontStages()->empty() && !condition->CardList()->empty());
        // The stages and cards that a condition names are looked up for all conditions, not just
        // for the two sought.
        for (int32_t stage : *condition->FrontStages()) EXPECT_TRUE(card->GetStageByID(stage));
        for (int32_t id : *condition->CardList()) EXPECT_TRUE(card->GetCardsByID(id));
    }
    EXPECT_TRUE(empty && full);
    for (int32_t type : {1251, 1252, 1253}) EXPECT_NE(TableString::Get(type), "") << type;
}

TEST_F(SampleTablesTest, ItsStoryTextsAreTranslatedAndTheirKeysAreNot) {
    // The language is set before this test reads any text from a row, because a row keeps the text
    // that it read first.
    QVClient::QVAssetMgr::Ins()->SetI18nTag("en");
    QVClient::LuaInterface::StringLocal::Init();
    const auto stage = card->GetStageByID(202);
    ASSERT_TRUE(stage);
    // The name column holds a key and stays the same in English; only looking that key up gives a
    // translated text. The $Name$ mark is still in the text at this point.
    EXPECT_EQ(stage->name(), "STAGE_NAME_202");
    EXPECT_EQ(card->GetCnByCn(stage->name())->Text(), "$Name$ and the Ferryman");
    EXPECT_EQ(card->GetCardsByID(1105)->Name(), "Heather Watcher");
    EXPECT_EQ(card->GetClassByID(2)->Name(), "Tidewater");
}

// Follows the ids that the hero, activity, achievement, help and shop rows hold, and pins the few
// rows that are read by a fixed id.
TEST_F(SampleTablesTest, ItsHeroesActivitiesAndShopHaveWhatTheirScreensRead) {
    ASSERT_EQ(card->Heroes->size(), 3u);
    EXPECT_EQ(card->GetHeroesByID(1)->HaveFavor(), Table::HaveFavor::no);
    EXPECT_EQ(card->GetHeroesByID(2)->HaveFavor(), Table::HaveFavor::yes);
    // The tower's warden fights only as the last floor's enemy: no player takes it up, and it stands as a unit of its
    // own.
    const auto warden = card->GetHeroesByID(3);
    ASSERT_TRUE(warden);
    EXPECT_FALSE(warden->IsUse());
    EXPECT_EQ(warden->HaveFavor(), Table::HaveFavor::no);
    ASSERT_TRUE(card->GetBattleUnitByID(warden->BattleShowIndex()));
    EXPECT_EQ(card->GetBattleUnitByID(warden->BattleShowIndex())->BuilderPath(), "Builder/Warden");
    for (const auto& hero : *card->Heroes) {
        // An empty job list passes here.
        for (int32_t job : *hero->Jobs()) EXPECT_TRUE(card->GetClassByID(job)) << hero->ID();
    }
    int32_t before = 0;
    for (int32_t level = 1; level <= 3; ++level) {
        const auto row = card->GetCharacterLevelByLevel(level);
        ASSERT_TRUE(row) << level;
        // The experience needed must rise strictly from one level to the next, and level 1 must
        // already need more than 0.
        EXPECT_GT(row->NeedEXP(), before);
        before = row->NeedEXP();
    }
    for (int32_t id = 99; id <= 109; ++id) EXPECT_NE(TableString::Get(id), "") << id;

    ASSERT_EQ(card->Activity->size(), 2u);
    std::set<Table::ActType> kinds;
    for (const auto& event : *card->ActivityEvent) {
        SCOPED_TRACE(event->ID());
        kinds.insert(event->ActiveType());
        EXPECT_TRUE(card->GetActivityByID(event->ActivityID()));
        // ActiveGoal is the id of a text and not the text itself.
        EXPECT_NE(TableString::Get(event->ActiveGoal()), "");
        // What a parameter means depends on the kind of event: for Stage the first one is a stage
        // id, and for PvpStair below ReachParam is the id of a rank.
        if (event->ActiveType() == Table::ActType::Stage) EXPECT_TRUE(card->GetStageByID(event->TypeParam1()));
        if (event->ActiveType() == Table::ActType::PvpStair) {
            EXPECT_NE(card->GetPVPRankByID(event->ReachParam())->StairName(), "");
        }
    }
    // The set is exact, so an event of a fourth kind has to be added here as well.
    EXPECT_EQ(kinds, (std::set<Table::ActType>{Table::ActType::Win, Table::ActType::Stage, Table::ActType::PvpStair}));

    int32_t points = 0;
    std::set<std::string> classified;
    for (const auto& achievement : *card->Achievement) {
        // Points are summed over all achievements, also those with an empty class, which the next
        // line leaves out of the classes.
        points += achievement->AddPoint();
        if (!achievement->Classify().empty()) classified.insert(achievement->Classify());
    }
    EXPECT_GT(points, 0);
    EXPECT_EQ(classified.size(), 2u);
    std::set<Table::HelpType> helpTypes;
    for (const auto& help : *card->Help) helpTypes.insert(help->HelpType());
    EXPECT_EQ(helpTypes.size(), 3u);

    EXPECT_TRUE(card->GetShopCardBagByID(1));
    EXPECT_EQ(ZRTable::Instance()->GetGlobalIntValue("ShopCurrencyBuyLimit"), 5);
    // Item 1001 is a card, and the card table has a row under the same id.
    EXPECT_EQ(card->GetItemByID(1001)->ItemType(), Table::ItemType::Card);
    EXPECT_TRUE(card->GetCardsByID(1001));
    EXPECT_EQ(card->GetItemByID(7001)->ItemType(), Table::ItemType::Gold);
    // The unit table uses 1001 too, so an id means something only together with its table.
    EXPECT_EQ(card->GetBattleUnitByID(1001)->BuilderPath(), "Builder/BogHound");
}

// Goes from the global settings to the cards, then the heroes and last the battles, following the
// ids from row to row.
TEST_F(SampleTablesTest, ABattleFindsEverySettingAndRowThatItReads) {
    ZRTable& tables = *ZRTable::Instance();
    // The board's positions that are no unit's, and what a round and a hero are made of.
    for (auto [key, value] : {std::pair{"SummonerIndex", 100}, {"SkillIndex", 99}, {"GiantIndex", 98}}) {
        EXPECT_EQ(tables.GetGlobalIntValue(key), value) << key;
    }
    for (const char* key : {"SummonerMaxHP", "PunishMaxTime", "PunishStepTime", "PullCardMaxCount"}) {
        EXPECT_GT(tables.GetGlobalIntValue(key), 0) << key;
    }
    // One step of the punishment has to be shorter than its upper bound.
    EXPECT_LT(tables.GetGlobalIntValue("PunishStepTime"), tables.GetGlobalIntValue("PunishMaxTime"));
    EXPECT_GT(tables.GetGlobalFloatValue("AIDelayTime"), 0);
    // With the check below this gives the order 0 < effect time < whole time, so the effect starts
    // inside the countdown.
    EXPECT_LT(tables.GetGlobalFloatValue("EmbattleCountDownShowEffectTime"),
              tables.GetGlobalFloatValue("EmbattleTime"));
    EXPECT_GT(tables.GetGlobalFloatValue("EmbattleCountDownShowEffectTime"), 0);
    for (const char* key : {"CommonCard", "BattleReControlBuilder", "Battle_UIEffect_ReturnSkillCard"}) {
        EXPECT_NE(tables.GetGlobalStringValue(key), "") << key;
    }

    // Every skill that a card casts, with what it aims at and what it does.
    const auto aimsAt = [&](const Ref<Table::CardsDefine>& row) -> Ref<Table::TargetsDefine> {
        // The target of the first skill that is pointed decides, in the order of the card's list.
        // A card without such a skill gives null, which callers have to check. Ids without a row
        // are passed over here; the loop over the cards reports them.
        for (int32_t id : *row->SkillList()) {
            const auto skill = card->GetSkillsByID(id);
            if (skill && skill->Pointing() == Table::PoingtingType::Pointing)
                return card->GetTargetsByID(skill->EffectTarget());
        }
        return nullptr;
    };
    int32_t plain = 0, flying = 0, hasty = 0, pointing = 0;
    for (const auto& row : *card->Cards) {
        SCOPED_TRACE(row->ID());
        for (int32_t id : *row->SkillList()) {
            const auto skill = card->GetSkillsByID(id);
            ASSERT_TRUE(skill);
            EXPECT_TRUE(card->GetTargetsByID(skill->EffectTarget()));
            for (int32_t buff : *skill->Buffers()) {
                ASSERT_TRUE(card->GetBuffersByID(buff));
                // A buff whose effect is None would be found and yet do nothing, so it counts as a
                // mistake in the data.
                EXPECT_NE(card->GetBuffersByID(buff)->ActiveEffect(), Table::ActiveEffect::None);
            }
            // The builder effect is optional: 0 means that the skill has none.
            if (skill->SkillBuilderEffect() > 0) {
                EXPECT_NE(card->GetSkillBuilderEffectByID(skill->SkillBuilderEffect())->BuilderPath(), "");
            }
        }
        for (int32_t id : *row->Keywords()) EXPECT_TRUE(card->GetKeywordsByID(id));
        for (int32_t id : *row->PassiveSkilllist()) {
            ASSERT_TRUE(card->GetPassiveSkillsByID(id));
            // This counts passive skills and not cards, so a card with two of this kind would add
            // 2.
            hasty += card->GetPassiveSkillsByID(id)->PassiveEffectType() == Table::PassiveEffectType::Haste;
        }
        // Only cards that are not spells are split by layer: above 0 is flying, 0 is plain.
        if (!row->IsMagic()) (row->FlyLayer() > 0 ? flying : plain) += 1;
        // Spells need a unit row as well, since this check comes after no filter.
        EXPECT_TRUE(card->GetBattleUnitByID(row->BattleShowIndex())) << row->ID();
        const auto target = aimsAt(row);
        // The null check has to come before the target's type is read, because a spell need not be
        // pointed.
        pointing += row->IsMagic() && target && target->TargetType() == Table::TargetBasicType::Creature;
    }
    EXPECT_GE(plain, 2);
    EXPECT_GE(flying, 1);
    EXPECT_GE(hasty, 1);
    EXPECT_GE(pointing, 2);
    EXPECT_EQ(card->GetBattleUnitByID(1203)->BuilderPath(), "Builder/SaltHeron");
    // The rest and the silence that the battle gives a unit itself.
    EXPECT_TRUE(card->GetPassiveSkillsByID(999999) && card->GetPassiveSkillsByID(1000015));

    // Each hero stands as a unit of her own, with her class and one skill to use, played as a card that is only hers
    // and aims at a unit; one of them only at enemies. A skill that acts by itself is no skill to use.
    std::set<int32_t> skillCards;
    bool aimsAtFoes = false;
    for (const auto& hero : *card->Heroes) {
        SCOPED_TRACE(hero->ID());
        const auto unit = card->GetBattleUnitByID(hero->BattleShowIndex());
        ASSERT_TRUE(unit);
        EXPECT_TRUE(card->GetVSTalkByID(unit->TalkText()));
        for (int32_t job : *hero->Jobs()) EXPECT_NE(card->GetClassByID(job)->Icon(), "");
        // The tower's warden, whom no player takes up, fights without a skill of its own.
        if (!hero->IsUse()) continue;
        // Counts this hero's skills other than the automatic ones; exactly one must remain.
        int32_t own = 0;
        for (const auto& skill : *card->HeroeUniqueSkills) {
            // Automatic skills are left out before the type check, so a skill of any third type
            // gets through to it and fails there.
            if (skill->Hero() != hero->ID() || skill->SkillType() == Table::SkillType::Auto) continue;
            ++own;
            EXPECT_EQ(skill->SkillType(), Table::SkillType::Use);
            // The second part of the result is false when the card is in the set already, that is,
            // when another skill uses it.
            EXPECT_TRUE(skillCards.insert(skill->CardID()).second);
            const auto skillCard = card->GetCardsByID(skill->CardID());
            ASSERT_TRUE(skillCard);
            // Not being formal keeps the skill card out of the deck counts of the first test.
            EXPECT_EQ(skillCard->IsFormal(), 0);
            // The cost is held in two rows, the skill's and the card's, and they must agree.
            EXPECT_EQ(skillCard->Cost(), skill->SkillCost());
            const auto target = aimsAt(skillCard);
            ASSERT_TRUE(target);
            // One hero whose skill is aimed at foes is enough; the others may aim at any side.
            aimsAtFoes = aimsAtFoes || target->Side() == Table::Side::Foe;
        }
        EXPECT_EQ(own, 1);
    }
    EXPECT_TRUE(aimsAtFoes);

    EXPECT_EQ(card->GetBackCardByID(1)->Resources(), "Card/KouPai_001/KouPai_001");
    for (const auto& field : *card->BattleField) EXPECT_NE(field->FanbanBuilder(), "") << field->ID();

    // A duel on the server, its replay from the package and the rehearsal written by hand, each battle keyed by its
    // stage, as the opening-hand swap looks it up.
    std::map<Table::StageLogicType, std::vector<int32_t>> duels;
    // All battles get the checks of talks, units and heroes; only those that share their id with a
    // stage go on to the rest.
    for (const auto& battle : *card->Battle) {
        SCOPED_TRACE(battle->ID());
        for (int32_t talk : {battle->MyTalkText(), battle->EnemyTalkText()}) {
            // A talk id of 0 means that this side says nothing.
            if (talk != 0) EXPECT_TRUE(card->GetVSTalkByID(talk));
        }
        EXPECT_TRUE(card->GetBattleUnitByID(battle->EnemyHero()) && card->GetBattleUnitByID(battle->MyHero()));
        // EmenyHero and EnemyHero are two columns that point to different tables: this one to the
        // heroes, the other to the units.
        EXPECT_TRUE(card->GetHeroesByID(battle->EmenyHero()));
        const auto stage = card->GetStageByID(battle->ID());
        // A battle without a stage of the same id is no error and simply stays out of the duels.
        if (!stage) continue;
        // Stage and battle must lead to each other: stage 302, for example, has 302 as its first
        // battle.
        EXPECT_EQ(stage->BattleIds()->at(0), battle->ID());
        EXPECT_NE(battle->Mulligan(), 1);
        // Ids are added in the order of the table, and vectors compare in order, so 303 has to
        // come before 304 there.
        duels[battle->StageType()].push_back(battle->ID());
    }
    EXPECT_EQ(duels, (std::map<Table::StageLogicType, std::vector<int32_t>>{
                         {Table::StageLogicType::Server, {302}}, {Table::StageLogicType::Script, {303, 304}}}));
}

// The first checks read the texts in the language the tables were loaded in, so they have to stay
// before the loop that switches it.
TEST_F(SampleTablesTest, ThePermissionBoxAndTheBindingSpeakEachLanguageAndTheStoreNamesItsProduct) {
    // The permission box's two buttons; the help screen's titles have ids of their own.
    EXPECT_EQ(TableString::Get(1400), "允许");
    EXPECT_EQ(TableString::Get(1401), "拒绝");
    for (const auto& help : *card->Help) {
        // Ids above 90000 cannot meet those of the permission box, 1400 and 1401.
        EXPECT_GT(help->SubTypeTextID(), 90000);
        EXPECT_NE(TableString::Get(help->SubTypeTextID()), "") << help->SubTypeID();
    }
    EXPECT_EQ(TableString::Get(2260), "账号已绑定");
    EXPECT_EQ(TableString::Get(398), "要暂时离开荒原吗？");
    ASSERT_EQ(card->Recharge->size(), 1u);
    EXPECT_EQ(card->GetRechargeByID(1)->googleTWID(), "brindlemoor.moss_pouch_30");

    struct Case {
        const char* tag;
        // Holds only the texts to be checked, by id; the languages need not list the same ids.
        std::map<int32_t, std::string> texts;
    };
    const Case cases[] = {
        {"en",
         {{1400, "Allow"},
          {1401, "Deny"},
          {2239, "Bind accounts"},
          {2242, "This account is already bound."},
          {2245, "A code is on its way to your phone."},
          {2259, "Both accounts will share one role. Keep this one?"},
          {2260, "Accounts bound"},
          {2261, "From now on either account reaches your role."},
          // The quit dialog, a notice of the tower and one of its screens' texts.
          {398, "Do you want to leave the moor for now?"},
          {1194, "-{0} silver"},
          {90401, "Silver {0}"}}},
        {"de",
         {{1400, "Erlauben"},
          {1401, "Ablehnen"},
          {2239, "Konten verbinden"},
          {2242, "Dieses Konto ist schon verbunden."},
          {2245, "Ein Code ist auf dem Weg zu deinem Telefon."},
          {2259, "Beide Konten teilen sich eine Rolle. Diese behalten?"},
          {2260, "Konten verbunden"},
          {2261, "Ab jetzt führt jedes der beiden Konten zu deiner Rolle."}}},
    };
    for (const Case& language : cases) {
        SCOPED_TRACE(language.tag);
        // The rows keep the texts that they read first, so the tables load again in the language.
        QVClient::QVAssetMgr::Ins()->SetI18nTag(language.tag);
        // The order counts: the tag first, then the load, then the reads. The checks go through
        // TableString and not through card, which the constructor took before these loads.
        testing_support::LoadTables();
        for (const auto& [id, text] : language.texts) EXPECT_EQ(TableString::Get(id), text) << id;
    }
}

// The tower's views tell of a treasure as the scripts know it, and the notices of a gain or a loss find its item.
TEST_F(SampleTablesTest, TheTowerScriptsTellOfEachTreasureAsItsRowDoesAndEachTreasureAndCardOfARunIsAnItem) {
    BootSample();
    // The words that the scripts use for the kinds. A treasure of a type that is not listed makes
    // at() below throw.
    const std::map<Table::TreasureType, std::string> kinds = {{Table::TreasureType::SpellEquip, "spell"},
                                                              {Table::TreasureType::Soul, "soul"},
                                                              {Table::TreasureType::BadSoul, "bad"}};
    ASSERT_FALSE(card->Treasure->empty());
    for (const auto& treasure : *card->Treasure) {
        SCOPED_TRACE(treasure->TreasureID());
        // Builds one string from the script's entry: its name, a slash and its kind, where an
        // entry without a kind counts as spell. A treasure that the scripts do not know gives an
        // empty string, which cannot equal a row's text because that has at least the slash.
        const std::string known = engine::Format(
            "local t = TowerTreasures[{0}] return t and Tower.TableText(t.name) .. '/' .. "
            "(t.kind or 'spell') or ''",
            treasure->TreasureID());
        EXPECT_EQ(Lua<std::string>(known), treasure->Name() + "/" + kinds.at(treasure->TreasureType()));
        ASSERT_TRUE(card->GetItemByID(treasure->TreasureID()));
        EXPECT_EQ(card->GetItemByID(treasure->TreasureID())->ItemType(), Table::ItemType::InfiItem);
    }
    // The loop has shown that the rows have their entries; the equal count adds that the scripts
    // know no treasure beyond the rows. It is counted with pairs because Lua's length operator is
    // not reliable for keys with gaps.
    EXPECT_EQ(Lua<int>("local count = 0 for _ in pairs(TowerTreasures) do count = count + 1 end return count"),
              static_cast<int>(card->Treasure->size()));
    // The run's cards, the one that tempering makes among them.
    for (int32_t id : {1001, 1002, 1003, 1004}) {
        ASSERT_TRUE(card->GetItemByID(id)) << id;
        EXPECT_EQ(card->GetItemByID(id)->ItemType(), Table::ItemType::Card) << id;
    }
    // Card 1003 is the one that turns into another, 1004, which is why the list above holds both.
    EXPECT_EQ(card->GetCardsByID(1003)->NextLevel(), 1004);
}
}  // namespace
}  // namespace ZR
