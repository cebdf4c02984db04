// The activities open for the player as the activity screen shows them, their goal texts and the screens they lead to;
// and the two answers of the achievement screen.

#include "protocol/records/activities.h"

#include <gmock/gmock.h>

#include "lua/qv_lua_manager.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/qv_game_achieve_mgr.h"
#include "player/qv_game_active_mgr.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "tables/rows/activities.h"
#include "tables/rows/common.h"

namespace QVClient {
namespace {

using testing::ElementsAre;

// Stands in for the scripts' event sender and writes each event down as text, such as "Name(a,b)".
// A table argument is shown as {} whatever it holds, because its tostring form is an address that
// changes between runs. The loop uses ipairs, so arguments after the first nil are not recorded.
constexpr auto kBoot = R"lua(
    heard = {}
    Eventer = {}
    function Eventer.CSFireEvent(name, params)
        local parts = {}
        for i, value in ipairs(params or {}) do parts[i] = type(value) == "table" and "{}" or tostring(value) end
        table.insert(heard, name .. "(" .. table.concat(parts, ",") .. ")")
    end
)lua";

class ActivitiesTest : public testing_support::ScriptFixture {
protected:
    // Boots the scripts on a small set of rows that belong together. A test calls this first,
    // before it asks the managers about activities or achievements. Entries in replaced take the
    // place of a whole table and are not merged with the default rows.
    void Start(std::map<std::string, std::string> replaced = {}) {
        // The gaps in these rows are deliberate. Activity 4 has no event row, event 501 names
        // activity 5, which has no Activity row, and event 102 needs no completions. Only
        // activities 1 and 3 have ShowAd. Stage 5 is reached from chapter 1 through section 1 and
        // stage group 1, and its name "ST5" is also the key of the Cn row that reads "the Fen".
        std::map<std::string, std::string> tables = {
            {"Activity", R"(
                { ID = 1, ShowAd = true, DisplayPriority = 5 }, { ID = 2, DisplayPriority = 1 },
                { ID = 3, ShowAd = true, DisplayPriority = 3 }, { ID = 4, DisplayPriority = 0 })"},
            {"ActivityEvent", R"(
                { ID = 101, ActivityID = 1, ActiveType = "Win", CompleteCount = 1, ReachParam = 3, ActiveGoal = 1301,
                  RewardPool = { 7, 8 } },
                { ID = 201, ActivityID = 2, ActiveType = "Stage", CompleteCount = 1, TypeParam1 = 5,
                  ActiveGoal = 1302 },
                { ID = 102, ActivityID = 1, ActiveType = "PvpStair", CompleteCount = 0, ReachParam = 2,
                  ActiveGoal = 1303 },
                { ID = 301, ActivityID = 3, ActiveType = "Trade", CompleteCount = 2, ActiveGoal = 1304 },
                { ID = 302, ActivityID = 3, ActiveType = "Free", ActiveGoal = 0 },
                { ID = 501, ActivityID = 5, ActiveType = "Win" })"},
            {"Strings", R"(
                { ID = 1301, Text = "Win {0} times" }, { ID = 1302, Text = "Clear {0}{1}" },
                { ID = 1303, Text = "Reach {0}" }, { ID = 1304, Text = "Trade {0}" })"},
            {"PVPRank", R"({ ID = 2, StairName = "Heather" })"},
            {"Achievement", R"(
                { ID = 1, AddPoint = 10, Classify = "收藏" }, { ID = 2, AddPoint = 5, Classify = "对战" },
                { ID = 3, AddPoint = 0, Classify = "收藏" }, { ID = 4, AddPoint = 1 })"},
            {"Chapter", R"({ ID = 1, Type = "Normal", SectionList = { 1 } })"},
            {"Section", R"({ SectionID = 1, ID = 1, stageGroup = { 1 } })"},
            {"StageGroup", R"({ StageGroupID = 1, stageList = { 5 } })"},
            {"Stage", R"({ ID = 5, name = "ST5" })"},
            {"Cn", R"({ Cn = "ST5", Text = "the Fen" })"},
        };
        for (auto& [name, rows] : replaced) tables[name] = rows;
        BootScript(tables, kBoot);
        // Runs after the boot, once the chapter, section and stage rows are in place.
        QVGamePVEBaseDataMgr::Ins()->Init();
    }

    static Ref<List<Ref<Protocol::ActivityInfo>>> Infos(std::vector<std::pair<int32_t, Protocol::ActivityStatus>> all) {
        auto infos = Make<List<Ref<Protocol::ActivityInfo>>>();
        for (auto [id, status] : all) {
            auto info = Make<Protocol::ActivityInfo>();
            info->actID = id;
            info->status = status;
            infos->push_back(info);
        }
        return infos;
    }

    // The value given here is read back as curNum of the event, and count as complateCount.
    static Ref<Protocol::ActivityEventData> Data(int32_t activity, int32_t event, int32_t value, int32_t count) {
        auto data = Make<Protocol::ActivityEventData>();
        data->actID = activity;
        data->eventID = event;
        data->value = value;
        data->completeCount = count;
        return data;
    }

    static std::vector<int32_t> GroupIds(const List<Ref<ZRActiveGroup>>& groups) {
        std::vector<int32_t> ids;
        for (const auto& group : groups) ids.push_back(group->id);
        return ids;
    }

    // Fetched while the fixture is constructed, so before the test body calls Start.
    Ref<QVGameActiveMgr> activities = QVGameActiveMgr::Ins();
};

TEST_F(ActivitiesTest, OpenActivitiesWithEventsBecomeGroupsThoseWithTakenRewardsFirst) {
    Start();
    using enum Protocol::ActivityStatus;
    // Event 101 stands at 2 of 3, and 102 has four completions where its row asks for 0. Event 201
    // has its single completion. The last two entries lead nowhere: activity 4 has no events and
    // event 999 has no row, so neither adds a group or an event.
    auto datas = MakeList<Ref<Protocol::ActivityEventData>>(
        {Data(1, 101, 2, 0), Data(1, 102, 9, 4), Data(2, 201, 1, 1), Data(4, 401, 1, 1), Data(1, 999, 1, 1)});
    activities->SetActiveInfo(Infos({{1, Open}, {2, Extend}, {3, Open}, {4, Open}, {5, Open}, {6, Close}}), datas);
    // Activity 4 has no events, and 5 has no row; 2 has taken its reward, and 1's second event counts for nothing.
    EXPECT_THAT(GroupIds(*activities->activeGroupList), ElementsAre(2, 3, 1));
    const Ref<ZRActive> win = activities->GetActive(1, 101);
    EXPECT_EQ(win->curNum, 2);
    // The row's ReachParam is 3 and the progress is 2, so the goal is still open.
    EXPECT_FALSE(win->CheckFinished());
    EXPECT_EQ(activities->GetActive(1, 102)->complateCount, 4);
    // A row with CompleteCount 0 has no reward to take, so even four completions do not make it a
    // taken one.
    EXPECT_FALSE(activities->GetActive(1, 102)->CheckHasGet());
    std::vector<int32_t> events;
    for (const auto& active : *activities->GetActiveGroup(1)->actives) events.push_back(active->id);
    // Row 201 stands between 101 and 102 in the table, yet it goes to its own activity, and the
    // unknown event 999 is not added.
    EXPECT_THAT(events, ElementsAre(101, 102));
    EXPECT_FALSE(activities->GetActiveGroup(4));
    // An event is looked up within its activity: 101 exists, but under activity 1 and not 3.
    EXPECT_FALSE(activities->GetActive(3, 101));
    EXPECT_FALSE(activities->GetMainActive(1));
    EXPECT_FALSE(activities->GetMainActive(9));
    // Activity 2 drops out because its row has no ShowAd. The other two keep the order of the full
    // list.
    EXPECT_THAT(GroupIds(*activities->GetActiveShowGroupList()), ElementsAre(3, 1));

    // A closed activity's progress is ignored, and each setting starts from nothing in a new list.
    const auto before = activities->activeGroupList;
    activities->SetActiveInfo(Infos({{1, Close}, {3, Open}}),
                              MakeList<Ref<Protocol::ActivityEventData>>({Data(1, 101, 3, 1), Data(3, 301, 5, 0)}));
    // The list held from before is emptied, while the manager's current list has one group. A
    // caller that keeps the old list therefore sees nothing and has to fetch activeGroupList
    // again.
    EXPECT_TRUE(before->empty());
    EXPECT_THAT(GroupIds(*activities->activeGroupList), ElementsAre(3));
    EXPECT_EQ(activities->GetActive(3, 301)->curNum, 5);
}

TEST_F(ActivitiesTest, ProgressOfOneEventChangesInPlaceAndKeepsTheOrder) {
    Start();
    using enum Protocol::ActivityStatus;
    // Without progress data the groups are still built, and their events start at 0. Neither group
    // has a taken reward, so DisplayPriority decides: 3 for activity 3 comes before 5 for activity
    // 1.
    activities->SetActiveInfo(Infos({{1, Open}, {3, Open}}), nullptr);
    EXPECT_THAT(GroupIds(*activities->activeGroupList), ElementsAre(3, 1));
    auto record = Make<Protocol::ActivitySimple>();
    // In this record actID holds the id of the event, not of the activity, so 101 is found in
    // activity 1.
    record->actID = 101;
    record->value = 3;
    record->completeCount = 1;
    activities->RefreshActive(record);
    EXPECT_TRUE(activities->GetActive(1, 101)->CheckFinished());
    EXPECT_TRUE(activities->GetActiveGroup(1)->HasRewards());
    // A refresh changes the event but does not sort the groups again, even when the event is
    // finished.
    EXPECT_THAT(GroupIds(*activities->activeGroupList), ElementsAre(3, 1));
    // An id that belongs to no open event is passed over, and the progress of the others stays as
    // it was.
    record->actID = 4242;
    activities->RefreshActive(record);
    EXPECT_EQ(activities->GetActive(3, 301)->curNum, 0);
}

TEST_F(ActivitiesTest, GoalTextsAreFilledByTheEventsType) {
    Start();
    activities->SetActiveInfo(Infos({{1, Protocol::ActivityStatus::Open},
                                     {2, Protocol::ActivityStatus::Open},
                                     {3, Protocol::ActivityStatus::Open}}),
                              nullptr);
    struct Case {
        int32_t activity, event;
        const char* goal;
    };
    // "Win" puts in its ReachParam, 3. "Stage" uses TypeParam1, so 5 leads to "ST5" and on to "the
    // Fen". "PvpStair" takes ReachParam 2 as the id of a PVPRank row and shows its StairName.
    // "Trade" leaves the placeholder as it stands, and a goal id of 0 gives an empty text.
    for (auto [activity, event, goal] : {Case{1, 101, "Win 3 times"}, Case{2, 201, "Clear the Fen"},
                                         Case{1, 102, "Reach Heather"}, Case{3, 301, "Trade {0}"}, Case{3, 302, ""}}) {
        SCOPED_TRACE(event);
        EXPECT_EQ(activities->GetActive(activity, event)->GetActiveGoal(), goal);
    }
    // The first entry of RewardPool { 7, 8 } is the answer; event 102 has no pool and answers 0.
    EXPECT_EQ(activities->GetActive(1, 101)->GetFirstReward(), 7);
    EXPECT_EQ(activities->GetActive(1, 102)->GetFirstReward(), 0);
}

TEST_F(ActivitiesTest, AnEventsActivityIsFoundInTheTablesWhetherOpenOrNot) {
    Start();
    // No activity has been set at this point, so the answer can only come from the table rows:
    // event 301 names activity 3.
    EXPECT_EQ(activities->GetGroupIndexOfActive(301)->ID(), 3);
    // Event 501 has a row, but the activity 5 it names has none. For 7 even the event row is
    // absent.
    EXPECT_FALSE(activities->GetGroupIndexOfActive(501));
    EXPECT_FALSE(activities->GetGroupIndexOfActive(7));
}

TEST_F(ActivitiesTest, AnEventOrActivityWithoutATableRowAnswersNoneInPlaceOfFailing) {
    Start();
    // The scripts can make either record themselves, with an id that the tables do not have.
    const auto event = Make<ZRActive>();
    event->id = 999;
    // Progress and completions are above zero on purpose, so that the false answers below come
    // from the absent row and not from an event without progress.
    event->curNum = 5;
    event->complateCount = 5;
    EXPECT_FALSE(event->GetInfo());
    EXPECT_EQ(event->GetFirstReward(), 0);
    EXPECT_EQ(event->GetActiveGoal(), "");
    EXPECT_FALSE(event->CheckFinished());
    EXPECT_FALSE(event->CheckHasGet());

    activities->SetActiveInfo(Infos({{1, Protocol::ActivityStatus::Open}}), nullptr);
    const auto stray = Make<ZRActiveGroup>();
    stray->id = 77;
    stray->actives->push_back(event);
    // Puts the group straight into the public list, past SetActiveInfo, which would not have built
    // it. The lists made from it must cope with a group that has no row to read ShowAd from.
    activities->activeGroupList->push_back(stray);
    EXPECT_FALSE(stray->HasRewards());
    EXPECT_EQ(GroupIds(*activities->GetActiveShowGroupList()), std::vector<int32_t>{1});
}

TEST_F(ActivitiesTest, ThreeTargetsOpenTheirScreensAndTheOthersNothing) {
    Start();
    // Called before the jumps so that events from the boot do not count in the comparison below.
    Heard();
    for (auto target : {Table::JumpUI::PVP, Table::JumpUI::PVE, Table::JumpUI::Shop, Table::JumpUI::Main,
                        Table::JumpUI::Favor, Table::JumpUI::None}) {
        activities->JumpToUI(target);
    }
    // Six jumps give three events. Only the PVP screen gets a second argument, a table, which the
    // recorder shows as {}; the other two get the panel name alone.
    EXPECT_EQ(Heard(),
              "UIOpenLegacyPanel(UIPanelPVPEntrance,{}) UIOpenLegacyPanel(UIPanelChapterGame) "
              "UIOpenLegacyPanel(UIPanelShop)");
}

TEST_F(ActivitiesTest, AchievementAnswersAreMadeOnceFromTheTable) {
    Start();
    const Ref<QVGameAchieveMgr> achievements = QVGameAchieveMgr::Ins();
    // The sum of AddPoint over the rows: 10 + 5 + 0 + 1 = 16.
    EXPECT_EQ(achievements->GetAllAchievePointCount(), 16);
    const auto types = achievements->GetAllAchiveType();
    // The heading comes first, then each classification once in the order of its first row. Row 3
    // repeats that of row 1, and row 4 has none, so neither adds an entry.
    EXPECT_THAT(*types, ElementsAre("综合", "收藏", "对战"));
    // The second call returns the very same list, so a caller that changes it changes what later
    // callers get.
    EXPECT_EQ(achievements->GetAllAchiveType(), types);
    // Neither call may be part of a normal start or shutdown: both throw, and the answers above
    // are given without them.
    EXPECT_THROW(achievements->Init(), std::exception);
    EXPECT_THROW(activities->UnInit(), std::exception);
}

TEST_F(ActivitiesTest, AchievementsWithoutClassificationsGiveTheHeadingAlone) {
    // Replaces the four default achievements with two that have neither points nor a
    // classification.
    Start({{"Achievement", R"({ ID = 1, AddPoint = 0 }, { ID = 2, AddPoint = 0 })"}});
    const Ref<QVGameAchieveMgr> achievements = QVGameAchieveMgr::Ins();
    EXPECT_EQ(achievements->GetAllAchievePointCount(), 0);
    const auto types = achievements->GetAllAchiveType();
    EXPECT_THAT(*types, ElementsAre("综合"));
    // A list that holds only the heading is kept as well and is not built again.
    EXPECT_EQ(achievements->GetAllAchiveType(), types);
}

}  // namespace
}  // namespace QVClient
