// The sample's packaged replays: a stage whose battle is played from a record finds "Rec/pve_{stage}.rec" through the
// table loader, and the file holds one short battle as the client would have received it.

#include <gmock/gmock.h>

#include "boot/data/table_loader.h"
#include "protocol/codec.h"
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

using testing::ElementsAre;

constexpr size_t kShortestMessage = 72;
constexpr size_t kHeader = 8;

class SampleReplayTest : public testing_support::ScriptFixture {
protected:
    SampleReplayTest() { OpenPacks(); }
    ~SampleReplayTest() override { ClosePacks(); }
};

TEST_F(SampleReplayTest, EachStagePlayedFromARecordHasItsReplayAndNoOtherStageHasOne) {
    testing_support::LoadTables();
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    for (const Ref<Table::StageDefine>& stage : *card->Stage) {
        SCOPED_TRACE(stage->ID());
        const auto battle = stage->BattleIds()->empty() ? nullptr : card->GetBattleByID(stage->BattleIds()->at(0));
        const auto file = Framework::TableLoader::FromFile(Format("Rec/pve_{0}.rec", stage->ID()));
        if (!battle || battle->StageType() != Table::StageLogicType::Script) {
            EXPECT_FALSE(file);
            continue;
        }
        ASSERT_TRUE(file);
        const auto record = Protocol::Codec::Decode<Protocol::BattleRecord>(*file);
        ASSERT_TRUE(record);
        std::vector<int32_t> ids;
        for (const Ref<Protocol::BattleRecordUnit>& unit : *record->battleInfo) {
            ids.push_back(unit->msgid);
            ASSERT_TRUE(unit->msgInfo);
            const Bytes& message = *unit->msgInfo;
            ASSERT_GE(message.size(), kShortestMessage);
            EXPECT_EQ(message[kHeader] | message[kHeader + 1] << 8, unit->msgid) << "the id follows the header";
        }
        // The start, the swap, two rounds, and the end in the second.
        EXPECT_THAT(ids, ElementsAre(25002, 25004, 25010, 25005, 25007, 25011, 25010, 25005, 25007, 25011, 25008));
    }
}

}  // namespace
}  // namespace ZR
