// The records of the battle channel and of the infinite tower, pinned by bytes worked out by hand from their tags,
// types and defaults. A wrong number in the schema shows here, where the comparison with libprotobuf cannot see it.

#include <gmock/gmock.h>

#include "hex.h"
#include "protocol/catalogue.h"
#include "protocol/codec.h"
#include "protocol/records/battle_action.h"
#include "protocol/records/battle_log.h"
#include "protocol/records/battle_reconnection.h"
#include "protocol/records/tower_entry.h"
#include "protocol/records/tower_nodes.h"
#include "protocol/records/tower_results.h"
#include "protocol/records/tower_run.h"
#include "protocol/records/tower_selection.h"
#include "protocol/records/tower_services.h"
#include "protocol/records/tower_shop.h"
#include "support/engine/checked_fixture.h"

namespace Protocol {
namespace {

using testing::ElementsAre;
using ID = MessageIdentifiers::ID;
using BattleAndTowerRecordsTest = testing_support::CheckedFixture;

/// The ten bytes of -1 as an int32 varint: every tower `state` that was not sent.
#define INVALID "FFFFFFFFFFFFFFFFFF01"

// Checks both encoded forms of a record that nobody has filled. EncodeWithDefaults writes the
// single fields with their defaults, while EncodeWithoutDefaults leaves out what equals its
// default unless the field is required.
TEST_F(BattleAndTowerRecordsTest, NewAndEmptyRecordsHoldTheirDefaults) {
    struct Case {
        const RecordLayout& layout;
        const char* withDefaults;  ///< every single field, as a request sends it
        const char* required;      ///< only the required ones, as a stored record keeps it
    };
    // The bytes read as key, then value. The key is the tag times 8 plus the wire type, so 0800 is
    // tag 1 with the number 0 and 1200 is tag 2 with an empty text. Empty lists write nothing,
    // which is why the reconnection reply jumps from 5800, tag 11, to 7800, tag 15: tags 12, 13
    // and 14 are lists.
    for (auto [layout, withDefaults, required] : {
             Case{BattleReconnectionRequest::Layout, "0A00 1200 1A00", ""},
             Case{BattleReconnectionResponse::Layout,
                  "0800 1200 1A00 2000 2800 3000 3800 4000 4800 5000 5800 7800 800100 900100 A00100", "0800"},
             Case{BattleLogSimple::Layout, "0800 1000", ""},
             Case{BattleLogUnit::Layout, "0800 1000 1800 2000 2800 3000 3800", ""},
             Case{DeployActionSimple::Layout, "0800 1000 1800", "0800 1000 1800"},
             Case{InfiEnterResponse::Layout, "0800 1000 18" INVALID " 6000 6800", "0800 6000"},
             Case{InfiSingleStage::Layout, "0800 1000 1800 2800", ""},
             Case{InfiSelectStageResponse::Layout, "0800 10" INVALID " 1800 5000", "0800"},
             Case{InfiSelectRewardResponse::Layout, "0800 10" INVALID " 1800", "0800"},
             Case{InfiBuyItemRequest::Layout, "0800 1000 1800 2000", ""},
             Case{InfiGetBoxResponse::Layout, "0800 10" INVALID, "0800"},
             Case{InfiInnInfo::Layout, "0800 1000 1800", ""},
             Case{InfiShopItem::Layout, "0800 1000 1800", ""},
             Case{InfiBattleComplete::Layout, "08" INVALID " 1000", ""},
             Case{InfiExitStageResponse::Layout, "0800 10" INVALID, "0800"},
             Case{InfiRoundEndPush::Layout, "0800 1000 2000 3000", ""},
             Case{InfiRankDetail::Layout, "1000 1800 4000 4800 5200 5800 6000 7000", "1000 1800 7000"},
             Case{InfiRecoverRequest::Layout, "", ""},
             Case{InfiGetStaticDataReq::Layout, "", ""},
             Case{InfiGetSimpleDataRequest::Layout, "", ""},
             Case{InfiOpenShopExitRequest::Layout, "", ""},
             Case{InfiExitStageRequest::Layout, "", ""},
             Case{GetInfiStoryRequest::Layout, "", ""},
         }) {
        SCOPED_TRACE(layout.fullName);
        // A record made by its layout and one decoded from no bytes must agree. Decoding therefore
        // has to start from the same defaults, and a missing required field is no decoding error.
        for (const Ref<Record>& record : {layout.create(), Codec::Decode(layout, {})}) {
            EXPECT_EQ(Codec::EncodeWithDefaults(*record), Hex(withDefaults));
            // In InfiEnterResponse the state's -1 is its default, so the stored form drops those
            // ten bytes and keeps the required 0800 and 6000.
            EXPECT_EQ(Codec::EncodeWithoutDefaults(*record), Hex(required));
        }
    }
}

// Nothing is assigned to these fields, so the values are what a reader sees when the sender left
// them out. A changed default would change the meaning of such messages without changing a byte of
// them.
TEST_F(BattleAndTowerRecordsTest, DefaultsThatAreNotZero) {
    auto reconnection = Make<BattleReconnectionResponse>();
    EXPECT_EQ(reconnection->roomType, RoomType::NULL_);
    EXPECT_EQ(reconnection->step, BattleReconnectionResponse::StepType::NOT_CHANGE);
    EXPECT_EQ(Make<Action>()->attackType, Action::AttackType::Born);
    EXPECT_EQ(Make<CardRelated>()->locationStatus, LocationStatus::DEFAULT_LOCATION_STATUS);
    EXPECT_EQ(Make<InfiEnterResponse>()->state, EInfiState::TInvalid);
    // Pins the number itself, because the ten-byte varint in this file's expected bytes relies on
    // it.
    EXPECT_EQ(static_cast<int32_t>(EInfiState::TInvalid), -1);
    EXPECT_EQ(Make<InfiSingleStage>()->type, EInfiStageType::Begin);
    EXPECT_EQ(Make<InfiBattleSource>()->stageType, EInfiStageType::Begin);
    EXPECT_EQ(Make<InfiRoundEndPush>()->historyState, InfiScoreState::Default);

    // Each list is the record's own, even where several have the same type.
    auto items = Codec::Decode<InfiItemInfo>(Hex("1202 0801 1A02 0802 2202 0803 1A02 0804"));
    ASSERT_EQ(items->spellEquips->size(), 1);
    EXPECT_EQ(items->spellEquips->at(0)->uniqueID, 1);
    // The bytes hold items 1 to 4 under the tags 2, 3, 4 and 3 again. The souls therefore collect
    // 2 and 4 in order of arrival, though the bad soul 3 stands between them.
    ASSERT_EQ(items->souls->size(), 2);
    EXPECT_EQ(items->souls->at(1)->uniqueID, 4);
    ASSERT_EQ(items->badSouls->size(), 1);
    EXPECT_EQ(items->badSouls->at(0)->uniqueID, 3);
    auto detail = Make<InfiRankDetail>();
    // Were one list object shared by several fields, this push would appear in the others too.
    detail->cards->push_back(1);
    EXPECT_TRUE(detail->spellEquips->empty() && detail->souls->empty() && detail->badSouls->empty());
}

// Gives a value or an empty record to each tag from 1 to 21, and adds one tag that the record does
// not know.
TEST_F(BattleAndTowerRecordsTest, WholeReconnectionReply) {
    // From tag 16 on a key takes two bytes, the low seven bits first: 8A01 is 138, which is 17 * 8
    // + 2, so tag 17 with a length, here 0C for twelve bytes.
    Bytes bytes =
        Hex("0800 120174 1A0172 2008 2801 3003 3806 4001 4802 5001 5801 6200 6A00 7005 78C0ABA62D 800107"
            "8A010C 0801 1002 1A06 0A04 0801 2805"
            "900101 9A0106 0802 1004 1800 A00103 A80109 B00101");
    auto reply = Codec::Decode<BattleReconnectionResponse>(bytes);
    EXPECT_EQ(reply->error, ErrorCode::SUCCESS);
    EXPECT_EQ(reply->token, "t");
    EXPECT_EQ(reply->roomToken, "r");
    EXPECT_EQ(reply->roomType, RoomType::LADDERCOMPARE_ROOM);
    EXPECT_TRUE(reply->quickBattle);
    EXPECT_EQ(reply->roundNum, 3);
    EXPECT_EQ(reply->step, BattleReconnectionResponse::StepType::END);
    EXPECT_TRUE(reply->needFlush);
    EXPECT_EQ(reply->side, 2);
    EXPECT_TRUE(reply->selfWin && reply->enemyWin);
    EXPECT_EQ(reply->battlers->size(), 1);
    EXPECT_EQ(reply->infos->size(), 1);
    EXPECT_THAT(*reply->selectedCards, ElementsAre(5));
    // C0 AB A6 2D gives 64 + 43 * 128 + 38 * 16384 + 45 * 2097152, which is 95000000.
    EXPECT_EQ(reply->waitingTime, 95'000'000);
    EXPECT_EQ(reply->enemyID, 7);
    EXPECT_TRUE(reply->autoDeploy);
    EXPECT_EQ(reply->penaltyTimes, 3);
    EXPECT_THAT(*reply->dealCached, ElementsAre(9));
    // Tag 22 is not in the record, so its bytes are kept aside as they came, key included.
    EXPECT_EQ(*reply->GetExtension(false), Hex("B00101"));

    ASSERT_EQ(reply->logs->size(), 1);
    const BattleLogSimple& log = *reply->logs->at(0);
    EXPECT_EQ(log.type, BattleLogType::PlayGame);
    EXPECT_EQ(log.side, BattleLogSide::SideB);
    // The log's third field is six bytes, 0A04 0801 2805: one unit, with its side under tag 1 and
    // its def under tag 5.
    const BattleLogUnit& unit = *log.battleParams->at(0)->units->at(0);
    EXPECT_EQ(unit.side, 1);
    EXPECT_EQ(unit.def, 5);

    ASSERT_EQ(reply->deployAction->size(), 1);
    EXPECT_EQ(reply->deployAction->at(0)->type, DeployActionSimple::ActionType::PUSH);
    EXPECT_EQ(reply->deployAction->at(0)->index, 4);
}

TEST_F(BattleAndTowerRecordsTest, RequestsOfTheBattleAndTheTower) {
    auto battlefield = [](int32_t side, int32_t index) {
        auto field = Make<Battlefield>();
        field->side = side;
        field->index = index;
        return field;
    };
    // The actions set just the parts that they need, and the required rest must still go out. This
    // push leaves cardUid alone, and the 1800 in its expected bytes is that 0.
    auto push = Make<DeployActionSimple>();
    push->type = DeployActionSimple::ActionType::PUSH;
    push->index = 4;
    push->field = battlefield(1, 2);
    auto put = Make<DeployActionSimple>();
    put->type = DeployActionSimple::ActionType::PUT;
    put->index = 3;
    put->cardUid = 101;
    auto attack = Make<DeployActionSimple>();
    attack->type = DeployActionSimple::ActionType::ATTACK;
    attack->target = Make<BattleTarget>();
    attack->target->side = 2;
    attack->target->uid = 9;

    auto giveUp = Make<InfiSelectRewardRequest>();
    // The request's field is a plain int32, hence the cast. Giving up is -1, and a negative int32
    // takes ten bytes as a varint.
    giveUp->type = static_cast<int32_t>(InfiSelectRewardType::Giveup);
    auto buy = Make<InfiBuyItemRequest>();
    buy->type = 1;
    buy->itemID = 7;
    buy->param = 5;
    buy->slot = 2;
    auto chest = Make<InfiGetBoxRequest>();
    chest->slotIndex = 2;
    // Left as it was made, to show that a request sends its number even while it is 0.
    auto treasure = Make<InfiDelSpellEquipRequest>();

    // The case holds a reference, so the records above have to stay alive until the loop ends.
    struct Case {
        const Record& record;
        const char* bytes;
    };
    for (auto [record, bytes] : {
             Case{*push, "0802 1004 1800 2204 0801 1002"},
             Case{*put, "0801 1003 1865"},
             Case{*attack, "0804 1000 1800 2A04 0802 1009"},
             Case{*giveUp, "08" INVALID},
             Case{*buy, "0801 1007 1805 2002"},
             Case{*chest, "0802"},
             Case{*treasure, "0800"},
         }) {
        SCOPED_TRACE(record.GetLayout().fullName);
        EXPECT_EQ(Codec::EncodeWithDefaults(record), Hex(bytes));
    }
}

TEST_F(BattleAndTowerRecordsTest, UnusedTagOfTheTreasureReplacementIsKeptAside) {
    // The error's ten bytes are -3100. After it, 1005 is the number 5 under tag 2, which the
    // layout lacks, and the item info under tag 3 must still be read.
    auto reply = Codec::Decode<InfiReplaceTreasureResponse>(Hex("08E4E7FFFFFFFFFFFFFF01 1005 1A02 0807"));
    EXPECT_EQ(reply->error, ErrorCode::CANNOT_EQUIP_OTHER_TREASURE);
    EXPECT_EQ(reply->itemInfo->silver, 7);
    EXPECT_EQ(*reply->GetExtension(false), Hex("1005"));
}

TEST_F(BattleAndTowerRecordsTest, IdsOfTheBattleAndTheTower) {
    struct Case {
        ID id;
        uint16_t number;
        const char* record;
    };
    // The numbers are written out beside the enumerators, so a shifted enum cannot agree with
    // itself. A nullptr stands for a message that the catalogue knows but that carries no record.
    for (auto [id, number, record] : {
             Case{ID::BATTLE_RECONNECTION_REP, 20002, "Protocol.BattleReconnectionResponse"},
             Case{ID::SET_AUTODEPLOY_REQ, 20003, "Protocol.SetAutoDeployRequest"},
             Case{ID::DEPLOYMENT_COMPLETE_REQ, 25006, "Protocol.DeploymentCompleteRequest"},
             Case{ID::QUIT_BATTLE_REQ, 25009, nullptr},
             Case{ID::SHOW_END_REQ, 25012, nullptr},
             Case{ID::BATTLE_EMOJI_REP, 25017, "Protocol.BattleEmojiResponse"},
             Case{ID::INFI_ENTER_REQ, 10080, "Protocol.InfiEnterRequest"},
             Case{ID::INFI_DEL_CARD_REQ, 10092, "Protocol.InfiDelCardRequest"},
             Case{ID::INFI_BATTLE_COMPLETE, 10096, "Protocol.InfiBattleComplete"},
             Case{ID::INFI_EXIT_STAGE_REP, 10102, "Protocol.InfiExitStageResponse"},
             Case{ID::INFI_DEL_SPELLEQUIP_REQ, 10108, "Protocol.InfiDelSpellEquipRequest"},
             Case{ID::INFI_SELECT_DIFFICULTY_REQ, 10114, "Protocol.InfiSelectDifficultyReq"},
             Case{ID::INFI_OEPN_SHOP_BUY_REP, 10119, "Protocol.InfiOpenShopBuyResponse"},
             Case{ID::INFI_GET_SIMPLE_DATA_REP, 10127, "Protocol.InfiGetSimpleDataResponse"},
             Case{ID::INFI_ASSETS_CHANGE, 15014, "Protocol.InfiAssetsChange"},
             Case{ID::PUSH_INFI_ROUND_END, 15021, "Protocol.InfiRoundEndPush"},
         }) {
        SCOPED_TRACE(number);
        EXPECT_EQ(static_cast<uint16_t>(id), number);
        const auto* message = Catalogue::FindMessage(id);
        // An unknown number gives null, so this assertion has to come before the entry is used.
        ASSERT_TRUE(message);
        if (record) {
            ASSERT_TRUE(message->record);
            EXPECT_EQ(message->record->fullName, record);
        } else {
            EXPECT_FALSE(message->record);
        }
    }
    // The card removal's reply comes under its request's number, and its name is the request's.
    EXPECT_EQ(ID::INFI_DEL_CARD_REP, ID::INFI_DEL_CARD_REQ);
}

}  // namespace
}  // namespace Protocol
