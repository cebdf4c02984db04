// The sample's campaign as its scripts feed and ask it.

#include <gmock/gmock.h>

#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "support/game/script_fixture.h"

namespace QVClient {
namespace {

class SampleCampaignTest : public testing_support::ScriptFixture {};

TEST_F(SampleCampaignTest, TheTreeIsBuiltFromTheSampleAndTakesItsLoginRecord) {
    BootSample();
    QVGamePVEBaseDataMgr::Ins()->Init();
    const Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();
    EXPECT_EQ(QVGamePVEBaseDataMgr::Ins()->AllChapters->size(), 3u);
    EXPECT_EQ(progress->chapters()->size(), 2u);
    EXPECT_EQ(progress->currentCanFightStage(), 101);
    EXPECT_EQ(progress->FinalWizardLevelID(), 101);

    // The login handler hands the enter-game reply's record over as a record.
    Lua(R"(
        local record = Protocol.PVEInfoSimple()
        local chapter, stage = Protocol.PVEInfoSimple.ChapterSimple(), Protocol.PVEInfoSimple.StageSimple()
        chapter.cid, chapter.isPassed, stage.sid, stage.isPassed = 1, true, 101, true
        record.chapters:Add(chapter)
        record.stages:Add(stage)
        QVClient.QVGamePVEDataMgr.Ins:SyncFromNet(record, true)
    )");
    EXPECT_TRUE(progress->GetChapter(1)->isClear);
    EXPECT_TRUE(progress->CheckStageFinished(101));
}

}  // namespace
}  // namespace QVClient
