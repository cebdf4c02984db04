/*
 * Looks up records by name and messages by number in the schema's catalogue, and checks what logs
 * print and how the numbers are split into ranges. A lookup that misses gives null, and a message
 * that is found can still lack a record. Two numbers may lead to the same record, and two
 * enumerators may share one number, in which case the catalogue holds a single name for both.
 */
#include "protocol/catalogue.h"

#include "protocol/records/room.h"
#include "protocol/records/social.h"
#include "support/engine/checked_fixture.h"

namespace Protocol {
namespace {

using ID = MessageIdentifiers::ID;
using CatalogueTest = testing_support::CheckedFixture;

TEST_F(CatalogueTest, RecordsAreFoundByTheirExactFullName) {
    EXPECT_TRUE(Catalogue::FindRecord("Protocol.CardLibrarySimple.CardSimple")->FindField("count"));
    // The nested CardSimple and the top-level one are separate records, and only the nested one
    // has a count, so the short name alone could not tell them apart.
    EXPECT_FALSE(Catalogue::FindRecord("Protocol.CardSimple")->FindField("count"));
    EXPECT_TRUE(Catalogue::FindRecord("Protocol.QueryUserTitelInfoReq"));
    for (auto name : {"", "CardSimple", "Protocol.SkinData", "Protocol.QueryUserTitleInfoReq", "~"}) {
        EXPECT_FALSE(Catalogue::FindRecord(name)) << name;
    }
}

TEST_F(CatalogueTest, MessagesAreFoundByTheirId) {
    EXPECT_EQ(Catalogue::FindMessage(ID{25011})->record->fullName, "Protocol.FightStepResponse");
    EXPECT_EQ(Catalogue::FindMessage(ID{19001})->record, Catalogue::FindMessage(ID{29001})->record);
    EXPECT_EQ(Catalogue::FindMessage(ID::INFI_DEL_CARD_REP)->name, "INFI_DEL_CARD_REQ");
    EXPECT_FALSE(Catalogue::FindMessage(ID::QUIT_BATTLE_REQ)->record);
    // 10021 lies inside the logic range and still has no message: being in a range does not make a
    // number known.
    for (ID id : {ID::LOGIC_MESSAGE_BEGIN, ID{10021}, ID{65535}}) EXPECT_FALSE(Catalogue::FindMessage(id));
}

TEST_F(CatalogueTest, LogsShowTheSchemasNames) {
    // 77 names no error code, so it prints as its number.
    EXPECT_EQ(Format("{0} {1} {2} {3}", RoomType::NULL_, ChatType::friend_, ErrorCode{-311}, ErrorCode{77}),
              "NULL friend LOGIN_ELSEWHERE 77");
    EXPECT_EQ(Format("{0} {1}", ID{10005}, ID{10092}), "EDIT_DECK_REQ INFI_DEL_CARD_REQ");
    EXPECT_EQ(Make<PrizeInfoSimple::PrizeSimple>()->GetType().FullName(), "Protocol.PrizeInfoSimple.PrizeSimple");
}

TEST_F(CatalogueTest, RangesExcludeTheirBounds) {
    struct Case {
        bool (*test)(uint16_t);
        uint16_t first;
        uint16_t last;
    };
    for (auto [test, first, last] : {
             Case{MessageIdentifiers::IsNetWorkMessage, 1, 998},
             Case{MessageIdentifiers::IsAccountMessage, 1001, 1998},
             Case{MessageIdentifiers::IsLogicMessage, 10001, 19998},
             Case{MessageIdentifiers::IsBattleMessage, 20001, 29998},
             Case{MessageIdentifiers::IsInteractiveMessage, 10001, 14998},
             Case{MessageIdentifiers::IsInteractiveMessage, 20001, 24998},
         }) {
        SCOPED_TRACE(first);
        EXPECT_TRUE(test(first) && test(last));
        // The bounds themselves are outside: for the account messages, 1000 and 1999 both fail.
        EXPECT_FALSE(test(first - 1) || test(last + 1));
    }
}

}  // namespace
}  // namespace Protocol
