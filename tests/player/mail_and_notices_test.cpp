// The mailbox, the queue of scrolling announcements with its withdrawals, and the help screen's grouping.

#include <gmock/gmock.h>

#include "player/qv_game_announce_lamp_mgr.h"
#include "player/qv_game_help_mgr.h"
#include "player/qv_game_job_mgr.h"
#include "player/qv_game_mail_mgr.h"
#include "protocol/records/mail.h"
#include "protocol/records/notices.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "tables/rows/interface.h"

namespace QVClient {
namespace {

using testing::ElementsAre;

class MailAndNoticesTest : public testing_support::GameFixture {
protected:
    // Every value follows from mid and title, so a test can tell which gift a mail came from: mid
    // 3 expires at 103 and carries 3 of item 9.
    static Ref<Protocol::GiftInfoSimple> Gift(int32_t mid, std::string title) {
        auto gift = Make<Protocol::GiftInfoSimple>();
        gift->mid = mid;
        gift->title = std::move(title);
        // Reads the title from the gift, because the parameter has been moved from by now.
        gift->content = "body " + gift->title;
        gift->expireTime = 100 + mid;
        auto prize = Make<Protocol::PrizeInfoSimple::PrizeSimple>();
        prize->itemId = 9;
        prize->count = mid;
        gift->attachList->push_back(prize);
        return gift;
    }

    static Ref<Protocol::AnnounceLamp> Lamp(int32_t id, int32_t circleTimes) {
        auto lamp = Make<Protocol::AnnounceLamp>();
        lamp->id = id;
        lamp->content = "lamp " + std::to_string(id);
        lamp->circleTimes = circleTimes;
        return lamp;
    }

    /// What `TurnNextMsgRound` answers until the queue is empty, as "lamp 1:TTF".
    static std::string RunAll(QVGameAnnounceLampMgr& lamps) {
        std::string runs;
        while (lamps.HasMsg()) {
            if (!runs.empty()) runs += " ";
            runs += lamps.GetCurrMsg() + ":";
            bool again = true;
            // Runs until a turn answers false, which ends the current announcement. The outer loop
            // relies on that turn also taking it off the queue; otherwise HasMsg would stay true
            // and this would not end.
            while (again) {
                again = lamps.TurnNextMsgRound();
                runs += again ? "T" : "F";
            }
        }
        return runs;
    }

    Ref<QVGameAnnounceLampMgr> lamps = QVGameAnnounceLampMgr::Ins();
};

TEST_F(MailAndNoticesTest, TheMailboxHoldsTheLastListLessWhatWasTakenOut) {
    const Ref<QVGameMailMgr> mail = QVGameMailMgr::Ins();
    // Two gifts share mid 3, to show that a removal takes the first match and leaves "c".
    const auto gifts = MakeList<Ref<Protocol::GiftInfoSimple>>({Gift(3, "a"), Gift(1, "b"), Gift(3, "c")});
    mail->InitMail(gifts);
    ASSERT_EQ(mail->GetCount(), 3);
    const Ref<Mail> first = mail->GetAllMail()->at(0);
    EXPECT_EQ(first->title, "a");
    EXPECT_EQ(first->content, "body a");
    EXPECT_EQ(first->expireTime, 103);
    EXPECT_EQ(first->attachList, gifts->at(0)->attachList);

    // Leaves the mailbox as it is, and so does removing the unknown id 42.
    mail->AddMail();
    mail->RemoveMail(3);
    mail->RemoveMail(42);
    std::vector<std::string> titles;
    for (const auto& each : *mail->GetAllMail()) titles.push_back(each->title);
    EXPECT_THAT(titles, ElementsAre("b", "c"));

    // GetAllMail hands out the mailbox's own list, which InitMail refills in place: the list
    // fetched before shows one mail after it.
    const auto live = mail->GetAllMail();
    mail->InitMail(MakeList<Ref<Protocol::GiftInfoSimple>>({Gift(5, "d")}));
    EXPECT_EQ(live->size(), 1u);
    mail->RemoveAllMail();
    EXPECT_EQ(mail->GetCount(), 0);
    EXPECT_THROW(mail->Init(), std::exception);
}

TEST_F(MailAndNoticesTest, AnnouncementsRunTheirPassesInArrivalOrder) {
    // An empty queue answers every question without failing: no text, no passes, no further turn.
    EXPECT_FALSE(lamps->HasMsg());
    EXPECT_EQ(lamps->GetCurrMsg(), "");
    EXPECT_EQ(lamps->GetCurrRepeateTimes(), 0);
    EXPECT_FALSE(lamps->TurnNextMsgRound());
    lamps->PushMsg(Lamp(1, 3));
    // A lamp with 0 passes still runs once, just like one with 1.
    lamps->PushMsg(Lamp(2, 0));
    lamps->PushMsg(Lamp(3, 1));
    EXPECT_EQ(lamps->GetCurrRepeateTimes(), 3);
    lamps->SetPlayOffset(4.5f);
    // Uses up the first of three passes, so the run below shows "TF" for lamp 1 instead of "TTF".
    // A turn that repeats the announcement also sets the offset back to 0.
    EXPECT_TRUE(lamps->TurnNextMsgRound());
    EXPECT_EQ(lamps->PlayOffset(), 0);
    EXPECT_EQ(RunAll(*lamps), "lamp 1:TF lamp 2:F lamp 3:F");
}

TEST_F(MailAndNoticesTest, AWithdrawnAnnouncementEndsItsPassAndLeavesWithItsOffsetKept) {
    lamps->PushMsg(Lamp(1, 5));
    lamps->PushMsg(Lamp(2, 2));
    EXPECT_TRUE(lamps->TurnNextMsgRound());
    // The withdrawal takes effect at the next turn: that turn answers false although passes are
    // left, and the offset of 7 stays, unlike after a repeating turn.
    lamps->RemoveMsg(1);
    lamps->SetPlayOffset(7);
    EXPECT_FALSE(lamps->TurnNextMsgRound());
    EXPECT_EQ(lamps->GetCurrMsg(), "lamp 2");
    EXPECT_EQ(lamps->PlayOffset(), 7);
    // The count started again for the next one.
    EXPECT_EQ(RunAll(*lamps), "lamp 2:TF");
}

TEST_F(MailAndNoticesTest, AWithdrawalBeforeTheAnnouncementArrivesLetsItRunOnePass) {
    // The id is remembered until its announcement arrives. Lamp 8 then runs one pass instead of
    // four, and lamp 9 is not affected.
    lamps->RemoveMsg(8);
    lamps->PushMsg(Lamp(8, 4));
    lamps->PushMsg(Lamp(9, 1));
    EXPECT_EQ(RunAll(*lamps), "lamp 8:F lamp 9:F");
    // The withdrawal was used up.
    lamps->PushMsg(Lamp(8, 2));
    EXPECT_EQ(RunAll(*lamps), "lamp 8:TF");
}

TEST_F(MailAndNoticesTest, HelpRowsGroupByTypeAndSortBySubType) {
    testing_support::InstallTables({{"Help", R"(
        { SubTypeID = 3, HelpType = "Element" }, { SubTypeID = 4, HelpType = "Basic" },
        { SubTypeID = 2, HelpType = "Battle" }, { SubTypeID = 1, HelpType = "Basic" })"}});
    testing_support::LoadTables();
    const Ref<QVGameHelpMgr> help = QVGameHelpMgr::Ins();
    // Asked first for the rows of a type, the grouping is still made whole.
    std::vector<int32_t> basic;
    // The two Basic rows stand in the table as 4 and 1 and must come back sorted.
    const auto rows = help->GetSubTypes(210);
    for (const auto& row : *rows) basic.push_back(row->SubTypeID());
    EXPECT_THAT(basic, ElementsAre(1, 4));
    const auto types = help->GetHelpTypes();
    EXPECT_THAT(*types, ElementsAre(210, 211, 212));
    // A type without rows gives an empty list, not null.
    EXPECT_TRUE(help->GetSubTypes(213)->empty());
    // A second call must not group again, which would list the types twice.
    EXPECT_EQ(help->GetHelpTypes(), types);
    EXPECT_THAT(*types, ElementsAre(210, 211, 212));
    EXPECT_THROW(QVGameJobMgr::Ins()->UnInit(), std::exception);
}

}  // namespace
}  // namespace QVClient
