// Byte strings worked out by hand. They pin the schema itself, which a comparison with libprotobuf cannot.

#include "protocol/codec.h"

#include <gmock/gmock.h>

#include "hex.h"
#include "protocol/catalogue.h"
#include "protocol/records/activities.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/decks.h"
#include "protocol/records/every_number.h"
#include "protocol/records/game_master.h"
#include "protocol/records/heroes.h"
#include "protocol/records/notices.h"
#include "protocol/records/player_state.h"
#include "protocol/records/profile.h"
#include "protocol/records/progress.h"
#include "protocol/records/ranking.h"
#include "protocol/records/replay.h"
#include "protocol/records/social.h"
#include "protocol/records/tower_entry.h"
#include "support/engine/checked_fixture.h"

namespace Protocol {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

using CodecTest = testing_support::CheckedFixture;

// Follows one request through both forms. What is sent carries a zero for each unset number inside
// the deck, and what is stored drops them.
TEST_F(CodecTest, RequestCarriesItsZerosAndUnpackedLists) {
    auto request = Make<EditDeckRequest>();
    // Even with defaults, an unset deck writes nothing; its zeros appear once the deck exists.
    EXPECT_EQ(Codec::EncodeWithDefaults(*request), Bytes{});

    request->deck = Make<DeckLibrarySimple::DeckSimple>();
    request->deck->did = 3;
    request->deck->name = "A";
    request->deck->hero = 300;
    request->deck->cards->assign({7, 7});
    request->deck->equipSlot2 = 9;
    // 1E is 30, the length of the deck's body. The hero 300 becomes AC02, as 300 is 44 + 2 * 128,
    // and the two cards are 3007 twice rather than one packed run.
    EXPECT_EQ(Codec::EncodeWithDefaults(*request),
              Hex("0A1E 0803 120141 18AC02 2000 2800 3007 3007 3800 4009 4800 5000 5800 6000 6800"));
    EXPECT_EQ(Codec::EncodeWithoutDefaults(*request), Hex("0A0E 0803 120141 18AC02 3007 3007 4009"));
}

TEST_F(CodecTest, FloatsAndNegativeCodes) {
    auto reply = Make<EditSettingResponse>();
    reply->error = ErrorCode::LOGIN_ELSEWHERE;
    reply->setting = Make<SettingSimple>();
    reply->setting->backgroundMusic = 0.5f;
    reply->setting->soundEffect = 1;
    reply->setting->ignoreQBRequest = true;
    // -311 is extended to 64 bits before it is written, hence ten bytes that start with C9FD.
    // Floats are four bytes, the lowest first: 0.5 is 3F000000 and stands as 0000003F.
    Bytes bytes = Hex("08C9FDFFFFFFFFFFFFFF01 120C 0D0000003F 150000803F 3801");
    EXPECT_EQ(Codec::EncodeWithoutDefaults(*reply), bytes);
    EXPECT_EQ(Codec::Decode<EditSettingResponse>(bytes)->error, ErrorCode::LOGIN_ELSEWHERE);
}

TEST_F(CodecTest, NewRecordsInBothForms) {
    struct Case {
        const RecordLayout& layout;
        const char* withDefaults;
        const char* withoutDefaults;
    };
    // FriendBehaviorRpt's tag 1 and ChatContent's tag 4 default to 1, so they are sent as 0801 and
    // 2001 and yet left out of the stored form. What counts is equality with the default, not with
    // 0.
    for (auto [layout, withDefaults, withoutDefaults] : {
             Case{PingPong::Layout, "", ""},
             Case{FriendBehaviorRpt::Layout, "0801 1200 1800 2000", ""},
             Case{ChatContent::Layout, "0A00 1200 1A00 2001 2800 3000", ""},
             // Required fields are always written, even a 0 that names no member...
             Case{DeployActionSimple::Layout, "0800 1000 1800", "0800 1000 1800"},
             // ...but a required text starts unset, unless the schema gives it a default.
             Case{QueryFailChargeOrderIDRsp::Layout, "0800 1800", "0800 1800"},
             Case{GetRankDetailRequest::Layout, "0800 1200", "0800 1200"},
         }) {
        SCOPED_TRACE(layout.fullName);
        EXPECT_EQ(Codec::EncodeWithDefaults(*layout.create()), Hex(withDefaults));
        EXPECT_EQ(Codec::EncodeWithoutDefaults(*layout.create()), Hex(withoutDefaults));
    }
}

TEST_F(CodecTest, HeroSocialAndDeckRecordsKeepTheirRequiredNumbersAndEmptyBodies) {
    struct Case {
        const RecordLayout& layout;
        const char* withDefaults;
        const char* withoutDefaults;
    };
    for (auto [layout, withDefaults, withoutDefaults] : {
             // A required gilding id is written even as 0; the empty list and the absent cost pack are not.
             Case{GildingRequest::Layout, "0800", "0800"},
             Case{GildingSimple::Layout, "0800", "0800"},
             Case{UseSkinReq::Layout, "0800 1000 1800", ""},
             Case{CookClearRequest::Layout, "", ""},
             Case{QuerySkinInfoReq::Layout, "", ""},
             Case{GetSharedDecksReq::Layout, "", ""},
             Case{FriendInfoRpt::Layout, "", ""},
             Case{QueryFriendInfoReq::Layout, "", ""},
             Case{PullActInfoReq::Layout, "", ""},
         }) {
        SCOPED_TRACE(layout.fullName);
        EXPECT_EQ(Codec::EncodeWithDefaults(*layout.create()), Hex(withDefaults));
        EXPECT_EQ(Codec::EncodeWithoutDefaults(*layout.create()), Hex(withoutDefaults));
    }

    auto modify = Make<ModifyDeckCardsRequest>();
    modify->deckId = 2;
    modify->cards->assign({5, 6});
    EXPECT_EQ(Codec::EncodeWithoutDefaults(*modify), Hex("0802 3005 3006"));

    // The accepted invitation has no field 3: one that arrives is kept aside and the rest reads normally.
    auto accepted = Codec::Decode<PullActAcceptRep>(Hex("0800 120141 1807 220142 2A0143 320144"));
    EXPECT_EQ(accepted->code, "A");
    EXPECT_EQ(accepted->inviterUid, "B");
    EXPECT_EQ(accepted->inviterUFID, "D");
    EXPECT_EQ(*accepted->GetExtension(false), Hex("1807"));
    // A new reply's code is unset rather than empty, so a reader can tell whether one was sent.
    EXPECT_EQ(Make<PullActAcceptRep>()->code, std::nullopt);
}

TEST_F(CodecTest, ZeroIsStoredWhereTheDefaultIsNot) {
    auto reply = Codec::Decode<InfiEnterResponse>({});
    EXPECT_EQ(static_cast<int32_t>(reply->state), -1);
    // This field's default is -1, not 0. Were the zero dropped from the stored form, the next
    // reader would get -1 back, so 1800 has to be written.
    reply->state = EInfiState{0};
    EXPECT_EQ(Codec::EncodeWithoutDefaults(*reply), Hex("0800 1800 6000"));
}

TEST_F(CodecTest, ReplayTellsAbsentBytesFromEmptyOnes) {
    // Three units: one with nothing in it, one with message 25011 and bytes of length 0, and one
    // with the bytes FF00.
    Bytes file = Hex("0A00  0A06 08B3C301 1200  0A04 1202FF00");
    auto replay = Codec::Decode<BattleRecord>(file);
    const auto& units = *replay->battleInfo;
    ASSERT_EQ(units.size(), 3);
    EXPECT_EQ(units[0]->msgInfo, std::nullopt);
    EXPECT_EQ(units[1]->msgid, 25011);
    EXPECT_EQ(units[1]->msgInfo, Bytes{});
    EXPECT_EQ(units[2]->msgInfo, Hex("FF00"));
    // Writing the replay back gives the same bytes, so 1200 survives in the second unit and does
    // not appear in the first.
    EXPECT_EQ(Codec::EncodeWithoutDefaults(*replay), file);
}

TEST_F(CodecTest, FightStep) {
    // The second 12 opens an action of 0x12, or 18, bytes: a battlefield under tag 1, the attack
    // type 0x14 under tag 4, a hit under tag 5 and the talk under tag 8.
    auto step = Codec::Decode<FightStepResponse>(Hex("0802 1200 1212 0A04 0801 1064 2014 2A04 1805 2200 4202 1009"));
    EXPECT_EQ(step->roundNum, 2);
    ASSERT_EQ(step->actions->size(), 2);
    // The first action came as 1200, without a body, and still counts as an element that holds its
    // defaults.
    EXPECT_EQ(step->actions->front()->attackType, Action::AttackType::Born);

    const Action& action = *step->actions->back();
    EXPECT_EQ(action.b1->side, 1);
    EXPECT_EQ(action.b1->index, 100);
    EXPECT_EQ(action.attackType, Action::AttackType::Talk);
    EXPECT_THAT(*action.talk->talkIDs, ElementsAre(9));
    const Hit& hit = *action.hits->at(0);
    EXPECT_EQ(hit.hurt, 5);
    EXPECT_TRUE(hit.card) << "an empty record is not an absent one";
    EXPECT_FALSE(hit.abilitie);
}

TEST_F(CodecTest, EntryAndReconnectionNumberTheirFieldsDifferently) {
    // AA01 is 170, which is 21 * 8 + 2. Tag 21 is the achievements on entry but unknown to the
    // reconnection reply, so the same bytes fill a list in one and are kept aside in the other.
    Bytes achievement = Hex("AA01 02 0807");
    EXPECT_EQ(Codec::Decode<EnterGameResponse>(achievement)->achieveInfo->at(0)->id, 7);
    auto rejoined = Codec::Decode<LogicReconnectionResponse>(achievement);
    EXPECT_TRUE(rejoined->data->empty());
    EXPECT_EQ(*rejoined->GetExtension(false), achievement);
    EXPECT_EQ(rejoined->battleRoomType, RoomType::NULL_);

    // The player's info is tag 3 on entry, key 1A, and tag 4 on reconnection, key 22.
    EXPECT_EQ(Codec::Decode<EnterGameResponse>(Hex("1A03 0A0141"))->playerInfo->name, "A");
    EXPECT_EQ(Codec::Decode<LogicReconnectionResponse>(Hex("2203 0A0141"))->playerInfo->name, "A");
}

TEST_F(CodecTest, ProfileAndDeckRecordsKeepTheirOwnNumbering) {
    // The title reply numbers the two parts after the joined text, unlike its request.
    auto titles = Codec::Decode<SetUserTitleRsp>(Hex("0800 120141 2003 2804"));
    EXPECT_EQ(titles->title, "A");
    EXPECT_EQ(titles->titleA, 3);
    EXPECT_EQ(titles->titleB, 4);
    auto request = Make<SetUserTitleReq>();
    request->titleA = 3;
    request->titleB = 4;
    // In the request the two parts are tags 1 and 2, where the reply has them as 4 and 5.
    EXPECT_EQ(Codec::EncodeWithoutDefaults(*request), Hex("0803 1004"));

    auto shortcuts = Codec::Decode<ExpressionSimpleInfo>(Hex("1204 0801 1009"));
    EXPECT_TRUE(shortcuts->shortcut_1->empty());
    EXPECT_TRUE(shortcuts->shortcut_3->empty());
    ASSERT_EQ(shortcuts->shortcut_2->size(), 1);
    EXPECT_EQ(shortcuts->shortcut_2->at(0)->id, 9);

    // A list that never arrived is empty, not null, so its size can be asked without a check.
    EXPECT_TRUE(Codec::Decode<DeckLibrarySimple::DeckSimple>(Hex("0803"))->cards->empty());
    EXPECT_THAT(*Codec::Decode<DeckLibrarySimple::DeckSimple>(Hex("3007 3007 3007"))->cards, ElementsAre(7, 7, 7));
    auto owned = Codec::Decode<CardLibrarySimple::CardSimple>(Hex("0807 1002"));
    EXPECT_EQ(owned->cid, 7);
    EXPECT_EQ(owned->count, 2);
    EXPECT_EQ(owned->GetType().FullName(), "Protocol.CardLibrarySimple.CardSimple");
}

TEST_F(CodecTest, ResultCodesStandWhereTheirRepliesPutThem) {
    const Bytes loginElsewhere = Hex("C9FDFFFFFFFFFFFFFF01");
    // Puts a one-byte key before the code. The key is the tag times 8 with wire type 0, so 0x20,
    // 0x18 and 0x08 place the error under tags 4, 3 and 1.
    auto withKey = [&](uint8_t key) {
        Bytes bytes{key};
        bytes.insert(bytes.end(), loginElsewhere.begin(), loginElsewhere.end());
        return bytes;
    };
    EXPECT_EQ(Codec::Decode<BattlePassRewardResponse>(withKey(0x20))->error, ErrorCode::LOGIN_ELSEWHERE);
    EXPECT_EQ(Codec::Decode<BattlePassBuyExpResponse>(withKey(0x18))->error, ErrorCode::LOGIN_ELSEWHERE);
    EXPECT_EQ(Codec::Decode<GetActivityRewardResponse>(withKey(0x08))->error, ErrorCode::LOGIN_ELSEWHERE);
}

TEST_F(CodecTest, GameMasterReplyCarriesTheChangedState) {
    auto reply = Codec::Decode<GiveMeFiveResponse>(Hex("0801 3A00 3A02 2007 6202 6764 6A00"));
    EXPECT_TRUE(reply->result);
    // 3A00 and 3A02 2007 are two battlers, the first of them empty. 6A00 is likewise an empty
    // record, which makes get present, while cost and prizeInfo never arrive and stay null.
    ASSERT_EQ(reply->battlers->size(), 2);
    EXPECT_EQ(reply->cmd, "gd");
    EXPECT_TRUE(reply->get);
    EXPECT_FALSE(reply->cost);
    EXPECT_FALSE(reply->prizeInfo);

    auto request = Make<GiveMeFiveRequest>();
    request->cmd = "a";
    EXPECT_EQ(Codec::EncodeWithDefaults(*request), Hex("0A0161 1200"));
    EXPECT_EQ(Make<ActivityInfo>()->status, ActivityStatus::Open);
    EXPECT_EQ(Codec::Decode<ActivityInfo>(Hex("1002"))->status, ActivityStatus::Close);
}

TEST_F(CodecTest, UnknownCodeIsNotSuccess) {
    // 4D is 77, a code without a name. The number is kept instead of falling back to a default
    // that would read as a success.
    EXPECT_EQ(Codec::Decode<KickOut>(Hex("084D"))->error, ErrorCode{77});
}

TEST_F(CodecTest, UnknownFieldsAreStoredButNeverSent) {
    // Only 0805 is known here. The others are one unknown field for each form, a varint, eight
    // bytes, a length and four bytes, placed before and after the known one.
    auto notice = Codec::Decode<AnnounceLampCancel>(Hex("1001 190102030405060708 0805 2201FF 2D01020304"));
    EXPECT_EQ(notice->id, 5);
    EXPECT_EQ(Codec::EncodeWithDefaults(*notice), Hex("0805"));
    // The stored form writes the known field first and then the unknown ones in their order of
    // arrival, so 0805 moves to the front.
    EXPECT_EQ(Codec::EncodeWithoutDefaults(*notice), Hex("0805 1001 190102030405060708 2201FF 2D01020304"));

    auto plain = Codec::Decode<AnnounceLampCancel>(Hex("0805"));
    // With false the call just asks, and gives null when nothing was kept; with true it gives an
    // empty holder instead.
    EXPECT_FALSE(plain->GetExtension(false));
    EXPECT_TRUE(plain->GetExtension(true)->empty());
}

TEST_F(CodecTest, ListsAreReadPackedOrNot) {
    // Single elements and packed runs mix in one list: 1001 adds 1, the 13-byte run adds 2, 300
    // and -1, the empty run adds nothing, and 1004 adds 4.
    auto request = Codec::Decode<EditDeckEquipRequest>(Hex("1001 120D 02 AC02 FFFFFFFFFFFFFFFFFF01 1200 1004"));
    EXPECT_THAT(*request->equips, ElementsAre(1, 2, 300, -1, 4));
    EXPECT_THAT(*Codec::Decode<HeartbeatRep>(Hex("1202 0100 1002"))->moduleFlags, ElementsAre(true, false, true));
}

TEST_F(CodecTest, RepeatedSingleFieldsMerge) {
    // The second timestamp holds just the time and is read into the first one, so the time becomes
    // 2 and the zone 8 remains. Starting a fresh record would lose the zone.
    auto reply = Codec::Decode<HeartbeatRep>(Hex("0A04 0801 1008  0A02 0802"));
    EXPECT_EQ(reply->timestamp->time, 2);
    EXPECT_EQ(reply->timestamp->zone, 8);
}

TEST_F(CodecTest, BadBytesNameTheirPlace) {
    // The expected text gives the place where reading stopped. In 1202 0A02 0801 the action is two
    // bytes long, so its b1 may not run into the bytes behind it. The length 2^32 would be 0 if
    // cut to 32 bits, and the key 8880808080 01 is 2^35 + 8, which would then pass as tag 1.
    for (auto [bytes, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"08", "Protocol.FightStepResponse.roundNum: a number is cut short"},
             {"0801 80", "Protocol.FightStepResponse: a number is cut short"},
             {"08 FFFFFFFFFFFFFFFFFFFF01", "roundNum: a number is cut short or too long"},
             {"1205 0A00", "FightStepResponse.actions: a value runs past the end"},
             {"12 8080808010", "actions: a value runs past the end"},  // a length of 2^32
             {"1202 0A02 0801", "Protocol.Action.b1: a value runs past the end"},
             {"1205 4203 1201 80", "Protocol.Talk.talkIDs: a number is cut short"},
             {"0A00", "roundNum: the wire type"},
             {"1001", "actions: the wire type"},
             {"1208 0A06 0A04 0A02 0A00", "Protocol.Battlefield.side: the wire type"},  // deeper than the schema
             {"0000", "a tag is out of range"},
             {"8880808080 01 00", "a tag is out of range"},  // tag 1 in the low 32 bits
             {"7B7B7B7B", "unsupported wire type"},          // nested groups
             {"7D 0102", "a value runs past the end"},
         }) {
        EXPECT_THAT([&] { Codec::Decode<FightStepResponse>(Hex(bytes)); }, ThrowsMessage<DecodeError>(HasSubstr(text)))
            << bytes;
    }
}

TEST_F(CodecTest, MemoryIsBounded) {
    Bytes emptyTexts;
    // The <= makes one element more than the limit. Each is 2A00, tag 5 with length 0, so two
    // bytes of input ask for a whole element in memory.
    for (size_t count = 0; count <= Codec::MaxElements; ++count) emptyTexts.insert(emptyTexts.end(), {0x2A, 0});
    EXPECT_THAT([&] { Codec::Decode<AnnounceLamp>(emptyTexts); }, ThrowsMessage<DecodeError>(HasSubstr("too many")));
    // In an action tag 5 is the hits, so the same bytes count empty records here instead of texts.
    EXPECT_THAT([&] { Codec::Decode<Action>(emptyTexts); }, ThrowsMessage<DecodeError>(HasSubstr("too many")));

    // The bytes are all 0, which as a key would be out of range. The message about the size shows
    // that the length is checked before the first key is read.
    std::string huge(Codec::MaxBytes + 1, 0);
    EXPECT_THAT([&] { Codec::Decode<PingPong>({reinterpret_cast<uint8_t*>(huge.data()), huge.size()}); },
                ThrowsMessage<DecodeError>(HasSubstr("too large")));
}

TEST_F(CodecTest, AbsentListElementIsAnError) {
    auto step = Make<FightStepResponse>();
    // A list can hold null, but the wire has no form for it. Skipping it would move the later
    // elements up, so both encoding and reading the values throw, with the list's name.
    step->actions->push_back(nullptr);
    auto namesTheList = ThrowsMessage<engine::NullReference>(HasSubstr("FightStepResponse.actions"));
    EXPECT_THAT([&] { Codec::EncodeWithDefaults(*step); }, namesTheList);
    EXPECT_THAT([&] { FightStepResponse::Layout.FindField("actions")->Values(*step); }, namesTheList);
}

TEST_F(CodecTest, FieldRefusesAValueOfAnotherType) {
    auto library = Make<CardLibrarySimple>();
    const Field& cards = *library->GetLayout().FindField("cards");
    // Add returns false for a number, a null record and a record of the other CardSimple. The size
    // of 1 at the end shows that the refused values left nothing behind.
    EXPECT_FALSE(cards.Add(*library, 7));
    EXPECT_FALSE(cards.Add(*library, Ref<Record>()));
    EXPECT_FALSE(cards.Add(*library, Ref<Record>(Make<CardSimple>())));
    EXPECT_TRUE(cards.Add(*library, Ref<Record>(Make<CardLibrarySimple::CardSimple>())));
    EXPECT_EQ(library->cards->size(), 1);
}

TEST_F(CodecTest, EveryNumberKindHasItsForm) {
    // The stored form always holds the required field, tag 14, as well.
    struct Case {
        const char* field;
        FieldValue value;
        const char* hex;
    };
    // The value's C++ type picks the alternative in FieldValue, so it is spelled out in the rows.
    // The sint kinds use zigzag: -1 becomes 1, 1 becomes 2 and -65 becomes 129, written 8101.
    // -0.0f compares equal to 0, and its row still requires it to be written, sign bit and all.
    for (const auto& [field, value, hex] : std::initializer_list<Case>{
             {"int32Value", int32_t{-1}, "08 FFFFFFFFFFFFFFFFFF01"},
             {"uint32Value", uint32_t{0xFFFFFFFF}, "10 FFFFFFFF0F"},
             {"int64Value", int64_t{-2}, "18 FEFFFFFFFFFFFFFFFF01"},
             {"uint64Value", ~uint64_t{0}, "20 FFFFFFFFFFFFFFFFFF01"},
             {"sint32Value", int32_t{-1}, "28 01"},
             {"sint32Value", int32_t{-65}, "28 8101"},
             {"sint64Value", int64_t{1}, "30 02"},
             {"sint64Value", int64_t{INT64_MIN}, "30 FFFFFFFFFFFFFFFFFF01"},
             {"fixed32Value", uint32_t{1}, "3D 01000000"},
             {"fixed64Value", uint64_t{0x0102030405060708}, "41 0807060504030201"},
             {"sfixed32Value", int32_t{-2}, "4D FEFFFFFF"},
             {"sfixed64Value", int64_t{-1}, "51 FFFFFFFFFFFFFFFF"},
             {"boolValue", true, "58 01"},
             {"floatValue", 1.0f, "65 0000803F"},
             {"floatValue", -0.0f, "65 00000080"},
             {"doubleValue", 1.0, "69 000000000000F03F"},
             {"sint32List", int32_t{-2}, "C801 03"},
             {"fixed64List", uint64_t{1}, "E101 0100000000000000"},
             {"doubleList", -2.0, "8902 00000000000000C0"},
         }) {
        SCOPED_TRACE(field);
        auto record = Make<EveryNumber>();
        const Field& described = *EveryNumber::Layout.FindField(field);
        ASSERT_TRUE(described.Add(*record, value));
        const std::string required = "7000";
        // Fields are written in tag order, so the required 7000 stands behind tags below 14, such
        // as doubleValue at 13, and ahead of the lists, such as sint32List at 25.
        EXPECT_EQ(Codec::EncodeWithoutDefaults(*record), Hex(described.tag < 14 ? hex + required : required + hex));
        auto decoded = Codec::Decode<EveryNumber>(Hex(hex));
        // Values gives a vector for single fields as well, so one comparison serves both the
        // numbers and the lists.
        EXPECT_TRUE(described.Values(*decoded) == std::vector{value});
    }
}

TEST_F(CodecTest, NumberListsOfEveryFormAreReadPacked) {
    // CA01 is tag 25 with a length. Its zigzag bytes 1, 2 and 3 are -1, 1 and -2, and the later
    // run with 4 appends 2 although the floats came between.
    auto record = Codec::Decode<EveryNumber>(Hex("CA01 03 010203  8202 08 0000803F 000000C0  CA01 01 04"));
    EXPECT_THAT(*record->sint32List, ElementsAre(-1, 1, -2, 2));
    EXPECT_THAT(*record->floatList, ElementsAre(1.0f, -2.0f));
    // FE, FF and FF all have the top bit set, which says that more follows, but the run ends
    // there.
    EXPECT_THAT([&] { Codec::Decode<EveryNumber>(Hex("D201 03 FEFFFF")); },
                ThrowsMessage<DecodeError>(HasSubstr("EveryNumber.sint64List")));
    // Six bytes are not a whole number of four-byte elements.
    EXPECT_THAT([&] { Codec::Decode<EveryNumber>(Hex("EA01 06 01000000 FEFF")); },
                ThrowsMessage<DecodeError>(HasSubstr("EveryNumber.sfixed32List")));
    // 38 is tag 7 as a varint, while fixed32 has the key 3D. Packed runs are accepted for lists,
    // but a number in another form is not converted.
    EXPECT_THAT([&] { Codec::Decode<EveryNumber>(Hex("38 01")); },
                ThrowsMessage<DecodeError>(HasSubstr("EveryNumber.fixed32Value: the wire type")));
}

}  // namespace
}  // namespace Protocol
