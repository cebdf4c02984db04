/*
 * Holds a small campaign as table rows and boots a scripted world on it. The rows form a chain:
 * chapters list sections, sections list stage groups, groups list stages, and groups and stages
 * name their conditions by id. A test passes the tables it wants different and its own script, and
 * the campaign manager is initialised once the world is up.
 */
#include "campaign_fixture.h"

#include "player/pve/qv_game_pve_base_data_mgr.h"

namespace QVClient {

namespace {

// Ids must match along the chain, so a changed id needs its references changed too, passStageId
// among them. Condition 5 names stage 9999, which has no row, and no CondVisible or CondUnlock
// here uses conditions 4 to 7. In the text of COND the raw string keeps both backslashes, so a Lua
// literal reads a backslash followed by n, not a line break.
const std::map<std::string, std::string> kCampaign = {
    {"Chapter", R"(
        { ID = 1, Order = 1, Type = "Normal", SectionList = { 11, 12, 13, 14 }, passStageId = 1202 },
        { ID = 2, Order = 2, Type = "Normal", SectionList = { 21 }, passStageId = 2101 },
        { ID = 3, Order = 0, Type = "Test", SectionList = { 31 }, passStageId = 3101 })"},
    {"Section", R"(
        { SectionID = 11, ID = 1, Order = 1, stageGroup = { 111 }, isJumpNode = true, sectionType = "Main" },
        { SectionID = 12, ID = 2, Order = 2, stageGroup = { 121 }, isJumpNode = true, sectionType = "Branch" },
        { SectionID = 13, ID = 3, Order = 3, stageGroup = { 131 }, isJumpNode = true, sectionType = "Main" },
        { SectionID = 14, ID = 4, Order = 4, stageGroup = { 141 }, sectionType = "Main" },
        { SectionID = 21, ID = 1, Order = 1, stageGroup = { 211 }, isJumpNode = true, sectionType = "Main" },
        { SectionID = 31, ID = 1, Order = 1, stageGroup = { 311 }, isJumpNode = true, sectionType = "Main" })"},
    {"StageGroup", R"(
        { StageGroupID = 111, stageList = { 1101, 1102, 1103 }, CondVisible = 2 },
        { StageGroupID = 121, stageList = { 1201, 1202 }, CondVisible = 2 },
        { StageGroupID = 131, stageList = { 1301 }, CondVisible = 2 },
        { StageGroupID = 141, stageList = { 1401 }, CondVisible = 2 },
        { StageGroupID = 211, stageList = { 2101 }, CondVisible = 2 },
        { StageGroupID = 311, stageList = { 3101 }, CondVisible = 2 })"},
    {"Stage", R"(
        { ID = 1101, name = "S1101", Order = 1, stageType = "Battle", isWizardLevel = true, CondUnlock = 2,
          BattleIds = { 9001, 9002 }, ShowInAchievement = true },
        { ID = 1102, name = "S1102", Order = 2, stageType = "Story", CondUnlock = 2, EndTalkId = 5 },
        { ID = 1103, name = "S1103", Order = 3, stageType = "Map", CondUnlock = 3 },
        { ID = 1201, Order = 1, stageType = "Battle", CondUnlock = 2 },
        { ID = 1202, Order = 2, stageType = "Battle", CondUnlock = 2, BeginTalkId = 7, ShowInAchievement = true },
        { ID = 1301, Order = 1, stageType = "DLC4Story", CondUnlock = 2 },
        { ID = 1401, Order = 1, stageType = "Battle", CondUnlock = 2 },
        { ID = 2101, Order = 1, stageType = "Battle", CondUnlock = 2 },
        { ID = 3101, Order = 1, stageType = "Battle", isWizardLevel = true, isTestStage = true })"},
    {"StageCond", R"(
        { ID = 2, PlayerLevel = 0, FrontStages = {}, CardList = {} },
        { ID = 3, PlayerLevel = 0, FrontStages = { 0, 1101 }, CardList = { 0 } },
        { ID = 4, PlayerLevel = 2, FrontStages = {}, CardList = {} },
        { ID = 5, PlayerLevel = 0, FrontStages = { 9999 }, CardList = {} },
        { ID = 6, PlayerLevel = 0, FrontStages = {}, CardList = { 0, 1001 } },
        { ID = 7, PlayerLevel = 1, FrontStages = {}, CardList = {} })"},
    {"Cards", R"({ ID = 1001, Name = "Heather Witch" })"},
    {"Cn", R"(
        { Cn = "S1101", Text = "Reeds" },
        { Cn = "COND", Text = "first\\nsecond" })"},
    {"Strings", R"(
        { ID = 1251, Text = "Main" }, { ID = 1252, Text = "Branch" }, { ID = 1253, Text = "Unfinished" })"},
};

}  // namespace

// A replaced table takes the place of the whole default one: passing "Stage" with a single row
// leaves just that stage. The changes go into a copy, so the shared campaign stays the same for
// the next test. The test's script comes last and can use or redefine what the earlier parts set
// up.
void CampaignFixture::Start(const std::map<std::string, std::string>& replaced, std::string_view boot) {
    std::map<std::string, std::string> tables = kCampaign;
    for (const auto& [name, rows] : replaced) tables[name] = rows;
    BootScript(tables, std::string(kHearingEventer) + kPlayerPlaces + std::string(boot));
    QVGamePVEBaseDataMgr::Ins()->Init();
}

}  // namespace QVClient
