// The client's replay reader takes each of the sample's packaged replays as the stand-in server wrote it.

#include "battle/flow/battle_record_manager.h"
#include "core/runtime/mem_obj_pool.h"
#include "protocol/records/replay.h"
#include "sample_packs.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/pve.h"
#include "tables/zr_table.h"

namespace ZR {
namespace {

using QVClient::MemObjPool;
using QVClient::Battle::BattleRecordInfo;

// The id that opens a record's message list, and so the first one expected after the seek.
constexpr int32_t kBattleStart = 25002;

class SampleReplayReaderTest : public testing_support::ScriptFixture {
protected:
    SampleReplayReaderTest() { OpenPacks(); }
    ~SampleReplayReaderTest() override { ClosePacks(); }
};

TEST_F(SampleReplayReaderTest, EachPackagedReplayLoadsAndPlaysFromItsBattleStart) {
    testing_support::LoadTables();
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    int played = 0;
    for (const Ref<Table::StageDefine>& stage : *card->Stage) {
        // Only a stage's first battle decides; a stage with no battle ids gives null and is passed
        // over.
        const auto battle = stage->BattleIds()->empty() ? nullptr : card->GetBattleByID(stage->BattleIds()->at(0));
        if (!battle || battle->StageType() != Table::StageLogicType::Script) continue;
        SCOPED_TRACE(stage->ID());
        const Ref<BattleRecordInfo> info = MemObjPool<BattleRecordInfo>::GetObj();
        // The name goes in without folder or extension: stage 7 asks for "pve_7", not
        // "Rec/pve_7.rec".
        ASSERT_TRUE(info->Load(Format("pve_{0}", stage->ID())));
        info->SeekBattleStartMsg(1);
        const auto first = info->GetNextData();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->msgid, kBattleStart);
        // Counting starts at 1 because `first` is already taken. For a record of eleven units the
        // loop adds ten; a seek that landed past the first unit would leave the total short of the
        // list's size.
        int units = 1;
        while (info->GetNextData()) ++units;
        EXPECT_EQ(units, static_cast<int>(info->Data->battleInfo->size()));
        info->ReturnToPool();
        ++played;
    }
    // Without this, a sample with no scripted stage would pass with nothing checked.
    if (played == 0) GTEST_SKIP() << "the sample plays no stage from a record";
}

}  // namespace
}  // namespace ZR
