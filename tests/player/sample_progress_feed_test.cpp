// The sample's scripts enter the game on the stand-in server and hand its progress, activities and mail to the host,
// which then answers as the account has them.

#include <gmock/gmock.h>

#include "player/pve/qv_game_pve_data_mgr.h"
#include "player/qv_game_active_mgr.h"
#include "player/qv_game_mail_mgr.h"
#include "sample_feed_fixture.h"

namespace QVClient {
namespace {

using testing::ElementsAre;

using SampleProgressFeedTest = SampleFeedFixture;

TEST_F(SampleProgressFeedTest, EnteringTheGameFeedsTheActivitiesTheMailAndTheProgress) {
    // Activity 3 is closed; 1 has a taken reward and goes first.
    const Ref<QVGameActiveMgr> activities = QVGameActiveMgr::Ins();
    std::vector<int32_t> groups;
    for (const auto& group : *activities->activeGroupList) groups.push_back(group->id);
    EXPECT_THAT(groups, ElementsAre(1, 2));
    EXPECT_EQ(activities->GetActive(1, 101)->curNum, 2);
    EXPECT_TRUE(activities->GetActive(1, 102)->CheckHasGet());

    const Ref<QVGameMailMgr> mail = QVGameMailMgr::Ins();
    ASSERT_EQ(mail->GetCount(), 2);
    EXPECT_EQ(mail->GetAllMail()->at(1)->title, "你自己的猎犬");
    EXPECT_EQ(mail->GetAllMail()->at(0)->attachList->at(0)->count, 100);

    // A new account has passed nothing yet; what the scripts hold is what the host reads.
    const Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();
    EXPECT_FALSE(progress->CheckStageFinished(101));
    EXPECT_EQ(progress->currentCanFightStage(), 101);
}

}  // namespace
}  // namespace QVClient
