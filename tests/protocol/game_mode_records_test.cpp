// The records of the game modes around the battle and of the player's entry, pinned by bytes worked out by hand from
// their field tables: tags, rules and defaults that a comparison with the descriptor set cannot check.

#include <gmock/gmock.h>

#include "protocol/codec.h"
#include "protocol/record_layout.h"
#include "protocol/records/arena.h"
#include "protocol/records/championship.h"
#include "protocol/records/common.h"
#include "protocol/records/hero_challenge.h"
#include "protocol/records/ladder.h"
#include "protocol/records/matching.h"
#include "protocol/records/notices.h"
#include "protocol/records/pve.h"
#include "protocol/records/rank_entry.h"
#include "protocol/records/replay.h"
#include "protocol/records/room.h"
#include "protocol/records/rpg.h"
#include "protocol/records/story.h"
#include "support/engine/checked_fixture.h"

namespace Protocol {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using GameModeRecordsTest = testing_support::CheckedFixture;

/// Pairs of hexadecimal digits; spaces are for the reader.
Bytes Hex(std::string digits) {
    // The spaces go from a private copy, since the argument is taken by value. What is left should
    // be an even run of digits: an odd one at the end would become a byte of its own, so "080"
    // gives 08 and 00.
    std::erase(digits, ' ');
    Bytes bytes;
    // Each step takes two digits in base 16, so "0A78" gives the bytes 10 and 120. An empty text
    // skips the loop and gives no bytes, which is how the tables below write an empty record. A
    // pair that does not start with a number makes std::stoi throw.
    for (size_t at = 0; at < digits.size(); at += 2) bytes.push_back(std::stoi(digits.substr(at, 2), nullptr, 16));
    return bytes;
}

// The varint of -1. The number is sign-extended to 64 bits and cut into groups of seven: nine full
// groups of ones, each with the continuation bit, give FF nine times, and the one bit left over
// gives 01.
constexpr const char* MinusOne = "FFFFFFFFFFFFFFFFFF01";

// Each row encodes a freshly made record in both ways. Optional numbers and texts appear only in
// the first form, required numbers and flags in both. A required text that was never set, an
// absent nested record and an empty list appear in neither, which is why some rows have fewer
// fields than their record.
TEST_F(GameModeRecordsTest, NewRecordsAsRequestAndAsStoredRecord) {
    struct Case {
        // Held by reference, so the layout must outlive the table; the rows bind it to the Layout
        // that each record class itself holds.
        const RecordLayout& layout;
        std::string withDefaults;
        std::string withoutDefaults;
    };
    // A tag byte is the field number times eight plus the wire type: 08 is field 1 as a varint, 1A
    // is field 3 with a length before it. So "0800" is a number 0 in field 1, and "1A00" an empty
    // text in field 3. Tags from 08 to 40, as used here, cover fields 1 to 8 and take one byte.
    for (const auto& [layout, withDefaults, withoutDefaults] : {
             // Arena: the run's state starts at -1, which takes ten bytes.
             Case{ArenaEnterRequest::Layout, "", ""},
             Case{ArenaBattleComplete::Layout, std::string("08") + MinusOne, ""},
             Case{ArenaGiveUpResponse::Layout, std::string("0800 10") + MinusOne, "0800"},
             Case{ArenaHeroDeckInfo::Layout, "0800", "0800"},
             Case{ArenaCardSelectGroup::Layout, "0800 1000", "0800 1000"},
             Case{ArenaSelectCardsRequest::Layout, "0800", "0800"},
             Case{ArenaSelectHeroRequest::Layout, "0800", ""},
             // Championship: required counters and flags go out even as 0 and false.
             Case{ChampBattleInfo::Layout, "0800 1000 1800 2000 2800 3000", "0800 1000 1800 2000 2800 3000"},
             Case{ChampRewardInfo::Layout, "1800", "1800"},
             Case{ChampDeckInfo::Layout, "0800", ""},
             Case{ChampRankSimple::Layout, "1000 1800", "1000 1800"},
             Case{ChampRankDetail::Layout, "1000 1800", ""},
             Case{ChampBuyTicketRequest::Layout, "", ""},
             Case{ChampGetWinRewardResponse::Layout, "0800 1000", "0800 1000"},
             // Stored battles.
             Case{BattleRecord::Layout, "", ""},
             Case{BattleRecordUnit::Layout, "0800", ""},
             Case{RecordBaseInfo::Layout, "0A00 1000 1800 2000", ""},
             Case{RecordBattlerInfo::Layout, "0A00 1200 1800 2000 2800 3000", ""},
             Case{DeleteRecordRequest::Layout, "0800 1000", ""},
             Case{GetRecordDataRequest::Layout, "0A00 1000", ""},
             // Matching and rooms.
             Case{CreatePVERoomRequest::Layout, "0800 1000 1800", ""},
             Case{CancelMatchRequest::Layout, "0800", ""},
             Case{CancelMatchResponse::Layout, "0800 1000 1A00 2200", "0800"},
             Case{PushBattleWaiting::Layout, "0A00 1200 1800 2000", ""},
             Case{BattleMatchStatus::Layout, "0800 1000", "0800 1000"},
             // Ladder, PVE, story, ranks, hero challenge.
             Case{SeasonRewardRequest::Layout, "", ""},
             Case{PVESkipRequest::Layout, "0800 1000 1800 2000", ""},
             Case{GetDailyPveInfoRequest::Layout, "", ""},
             Case{PlayStoryResponse::Layout, "0800 1200 1A00 2000", "0800"},
             Case{RankCommonDisplayData::Layout, "0800 1200 1A00 2000 2A00 3000 3800 4000",
                  "0800 1200 1A00 2000 2A00 3000 3800 4000"},
             Case{ChallengeHeroRequest::Layout, "0800 1000", ""},
             Case{ChallengeHeroResponse::Layout, "0800 1000 1A00 2200", "0800"},
             // Shared records of the player's goods; a required text starts unset.
             Case{PrizeInfoSimple::PrizeSimple::Layout, "0800 1000", ""},
             Case{MoneySimple::Layout, "0800 1000 1800 2000 2800", ""},
             Case{ClientLuaResponse::Layout, "", ""},
         }) {
        // Names the record in any failure below, as the rows share the same two checks.
        SCOPED_TRACE(layout.fullName);
        // Each encoding gets a new record, so neither check can depend on what the other did to
        // it.
        EXPECT_EQ(Codec::EncodeWithDefaults(*layout.create()), Hex(withDefaults));
        EXPECT_EQ(Codec::EncodeWithoutDefaults(*layout.create()), Hex(withoutDefaults));
    }
}

TEST_F(GameModeRecordsTest, ArenaStateIsInvalidUnlessSent) {
    struct Case {
        std::string bytes;
        int32_t state;
    };
    // The missing field and a sent -1 both read as -1, while a sent 0 stays 0. Absence must
    // therefore not be turned into zero. The comparison is made on the number, so a row needs no
    // named member for it.
    for (const auto& [bytes, state] :
         {Case{"", -1}, Case{std::string("08") + MinusOne, -1}, Case{"0800", 0}, Case{"0805", 5}, Case{"0809", 9}}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(static_cast<int32_t>(Codec::Decode<ArenaBattleComplete>(Hex(bytes))->state), state);
    }

    // Only field 1 is sent, as 0, and the state still reads INVALID. The list can be read at once
    // because it exists and is empty, whereas nested records that were not sent stay null.
    auto entered = Codec::Decode<ArenaEnterResponse>(Hex("0800"));
    EXPECT_EQ(entered->state, EArenaState::INVALID);
    EXPECT_THAT(*entered->selectCombines, IsEmpty());
    EXPECT_FALSE(entered->countInfo);
    EXPECT_FALSE(entered->deckInfo);
    EXPECT_FALSE(entered->groupInfo);
}

// Decoding must not refuse a record for lacking required fields: what was sent is kept, and the
// rest stays at its starting value. The bytes 0A06 open nested field 1 with six bytes, in which
// 0807, 1002 and 1801 give 7, 2 and 1.
TEST_F(GameModeRecordsTest, MissingRequiredFieldsAreAccepted) {
    // A championship state whose battle counts, rewards and decks are missing, and a rank entry without its display.
    auto info = Codec::Decode<ChampGetInfoResponse>(Hex("0A06 0807 1002 1801"));
    // Fatal on failure, because the lines after it read through this reference.
    ASSERT_TRUE(info->info);
    EXPECT_EQ(info->info->id, 7);
    EXPECT_EQ(info->info->state, 2);
    EXPECT_EQ(info->info->exitTimes, 1);
    EXPECT_FALSE(info->info->battleInfo);
    EXPECT_FALSE(info->info->deckInfo);

    // No bytes at all is valid input too: the numbers read 0 and the nested record is null.
    auto detail = Codec::Decode<ChampRankDetail>({});
    EXPECT_FALSE(detail->common);
    EXPECT_EQ(detail->win, 0);
    EXPECT_EQ(detail->lose, 0);
}

TEST_F(GameModeRecordsTest, RoomTypesAndTokensOfWaitingAndCancelling) {
    // Negative codes are sign-extended like -1 above. The low seven bits of -169 are 57, sent as
    // D7 with the continuation bit; the next seven are 7E, sent as FE; seven FF and a final 01
    // fill the ten bytes.
    auto cancelled = Codec::Decode<CancelMatchResponse>(Hex("08D7FEFFFFFFFFFFFFFF01"));
    EXPECT_EQ(static_cast<int32_t>(cancelled->error), -169);
    EXPECT_EQ(cancelled->battleRoomType, RoomType::NULL_);
    EXPECT_EQ(cancelled->battleAccountToken, "");

    // Two texts of one byte each, 41 and 42, then the varints 9 and 120 in fields 3 and 4.
    auto waiting = Codec::Decode<PushBattleWaiting>(Hex("0A0141 120142 1809 2078"));
    EXPECT_EQ(waiting->token, "A");
    EXPECT_EQ(waiting->roomToken, "B");
    EXPECT_EQ(waiting->roomType, RoomType{9});
    EXPECT_EQ(waiting->overtime, 120);

    // A room type held in a plain number goes out whatever it is.
    auto cancel = Make<CancelMatchRequest>();
    cancel->roomType = 99;
    EXPECT_EQ(Codec::EncodeWithDefaults(*cancel), Hex("0863"));
}

TEST_F(GameModeRecordsTest, RpgListsReadPackedOrNotAndLadderPushKeepsAbsentRecords) {
    // Tag 22 is field 4 as one block of three bytes, and 32 is field 6 as a block of two.
    auto packed = Codec::Decode<GetRPGInfoResponse>(Hex("0800 2203 010203 3202 0405"));
    // The same lists with a tag before each number: 20 is field 4 and 30 is field 6, both as
    // varints. The reader has to take either form.
    auto unpacked = Codec::Decode<GetRPGInfoResponse>(Hex("0800 2001 2002 2003 3004 3005"));
    for (const auto* reply : {packed.Get(), unpacked.Get()}) {
        EXPECT_THAT(*reply->chapters, ElementsAre(1, 2, 3));
        EXPECT_THAT(*reply->expedition, ElementsAre(4, 5));
        EXPECT_THAT(*reply->stages, IsEmpty());
    }

    // Nested field 1 takes two bytes, 0803, which set its own field 1 to 3. The four records that
    // were not sent must stay null, not become empty ones.
    auto complete = Codec::Decode<PushLadderComplete>(Hex("0A02 0803"));
    ASSERT_TRUE(complete->ladderSeason);
    EXPECT_EQ(complete->ladderSeason->sid, 3);
    EXPECT_FALSE(complete->dailyWin);
    EXPECT_FALSE(complete->upReward);
    EXPECT_FALSE(complete->hero);
    EXPECT_FALSE(complete->deck);
}

TEST_F(GameModeRecordsTest, StoryAndSidePveRecordsKeepAbsentRecordsAndSendListsUnpacked) {
    EXPECT_FALSE(Codec::Decode<GetDailyPveInfoResponse>(Hex("0800"))->simple);
    // Field 2 is present with length zero, so the record exists with nothing in it. That differs
    // from the line above, where the field is missing and the reference is null.
    auto withoutMatchup = Codec::Decode<GetDailyPveInfoResponse>(Hex("0800 1200"));
    ASSERT_TRUE(withoutMatchup->simple);
    EXPECT_FALSE(withoutMatchup->simple->matchup);
    // Lengths nest: the outer record takes eight bytes, namely the inner tag, its length 6 and the
    // six bytes of the matchup.
    auto daily = Codec::Decode<GetDailyPveInfoResponse>(Hex("0800 1208 0A06 0807 1002 1809"));
    const Ref<DailyMatchupSimple> matchup = daily->simple->matchup;
    EXPECT_EQ(matchup->id, 7);
    EXPECT_EQ(matchup->rewardTimes, 2);
    EXPECT_THAT(*matchup->passedStage, ElementsAre(9));
    EXPECT_THAT(*Make<DailyMatchupSimple>()->passedStage, IsEmpty());

    // Tag 10 comes twice inside the nested record, so 4 and 5 join one list in the order sent. The
    // 180C after those six bytes belongs to the outer record and gives 12.
    auto activity = Codec::Decode<GetActivityPveInfoRsp>(Hex("0800 1206 0803 1004 1005 180C"));
    EXPECT_EQ(activity->activity_id, 12);
    EXPECT_THAT(*activity->pve_info->chapters, ElementsAre(3));
    EXPECT_THAT(*activity->pve_info->passedStages, ElementsAre(4, 5));
    EXPECT_THAT(*Make<ActivityPveSimple>()->chapters, IsEmpty());

    auto play = Make<PlayStoryRequest>();
    // The list is there from the start, so a caller fills it without creating it first.
    EXPECT_THAT(*play->characters, IsEmpty());
    play->chapter = 1;
    play->stage = 2;
    play->characters->push_back(5);
    play->characters->push_back(6);
    // Lists go out unpacked: the tag 18 is repeated before 05 and before 06, with no length in
    // front.
    EXPECT_EQ(Codec::EncodeWithDefaults(*play), Hex("0801 1002 1805 1806"));
    auto skip = Make<StorySkip>();
    skip->storyID = 4;
    EXPECT_EQ(Codec::EncodeWithDefaults(*skip), Hex("0804"));
}

}  // namespace
}  // namespace Protocol
