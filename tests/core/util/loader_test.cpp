/*
 * Saves and loads object graphs as JSON, XML and a binary form, and checks that the content
 * survives and that damaged binary input is refused. Most comparisons turn a loaded object back
 * into compact JSON and compare that text, which covers all saved members at once. The binary
 * reader is also fed graphs written by hand in hex, built from a common header, literal pieces and
 * length-prefixed names. Input it cannot accept must end in a FormatError.
 */
#include "core/util/loader.h"

#include "core/util/sample_records.h"
#include "engine/codec/ascii.h"
#include "engine/object/error.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

using namespace Samples;
using engine::MemoryStream;

// Picks values that formats tend to spoil: text outside ASCII, characters that XML must escape,
// 0.1 with no exact binary form, a year beyond 32 bits, a null in a list, and a derived type that
// has to be named.
constexpr std::string_view kTale = R"({"title":"雾 & <fen>","place":[0.5,0.1],"year":-5000000000,"omens":[true,false],)"
                                   R"("chapters":[{"id":1},null,{"$type":"Finale","mood":"Grim"}],"cast":{"wren":0}})";

class LoaderTest : public testing_support::GameFixture {
protected:
    template <class Save>
    static Ref<MemoryStream> Saved(Save save) {
        Ref<MemoryStream> stream = Make<MemoryStream>();
        save(stream);
        // Saving leaves the position at the end, so without this a load would find nothing to
        // read.
        stream->SetPosition(0);
        return stream;
    }

    // Gives one text for a whole record. False selects the compact layout, so the result does not
    // depend on how the record was stored before.
    static std::string Compact(Ref<Object> record) {
        return std::string(engine::AsText(Saved([&](auto to) { Loader::SaveJson(record, to, false); })->Contents()));
    }

    static Ref<MemoryStream> FromHex(std::string_view hex) { return Make<MemoryStream>(engine::Hex::Decode(hex)); }
    // Length as two hex digits, then the bytes: "Game" becomes 04 47 61 6d 65. Two digits are
    // enough for the short names used here.
    static std::string Text(std::string_view text) { return ToText(text.size(), "x2") + engine::Hex::Encode(text); }

    const std::string header =
        "00"
        "01000000"
        "ffffffff"
        "01000000"
        "00000000";
    // Read anew for each test, because the framework builds a new fixture each time; a test may
    // change it freely.
    Ref<Tale> tale = Loader::LoadJson<Tale>(kTale);
};

TEST_F(LoaderTest, EveryFormatGivesBackWhatWasSaved) {
    const std::string expected = Compact(tale);
    // "told" is left out of the JSON, so comparing these texts says nothing about that member.
    EXPECT_EQ(expected.find("told"), std::string::npos);
    EXPECT_NE(expected.find(R"("cast":{"wren":0})"), std::string::npos);
    // Stored with the other layout, so this also shows that the layout does not change the
    // content.
    EXPECT_EQ(Compact(Loader::LoadJson<Tale>(Saved([&](auto to) { Loader::SaveJson(tale, to, true); }))), expected);
    EXPECT_EQ(Compact(Loader::LoadXML<Tale>(Saved([&](auto to) { Loader::SaveXML(tale, to); }))), expected);
    EXPECT_EQ(Compact(Loader::Load<Tale>(Saved([&](auto to) { Loader::Save(tale, to); }))), expected);
    // A null root can be saved and comes back as null, without an exception.
    EXPECT_FALSE(Loader::Load<Tale>(Saved([&](auto to) { Loader::Save(nullptr, to); })));
}

TEST_F(LoaderTest, GraphKeepsSharedObjectsShared) {
    tale->chapters[0]->next = tale->chapters[2];
    Ref<Tale> loaded = Loader::Load<Tale>(Saved([&](auto to) { Loader::Save(tale, to); }));
    // Compares the references themselves. A loader that made a new object for each mention would
    // give equal content but fail here.
    EXPECT_TRUE(loaded->chapters[0]->next == loaded->chapters[2]);
}

TEST_F(LoaderTest, ReadsAGraphAsOtherWritersLayItOut) {
    // Members in place, a growable list with spare room, a boxed enumerator, and a member that we do not have.
    const std::string graph = header +
                              "0c"
                              "02000000" +
                              Text("Game") +
                              "05"
                              "01000000" +
                              Text("Old.Tale") + "03000000" + Text("told") + Text("chapters") + Text("gone") +
                              "000301"
                              "01" +
                              Text("List") + "02000000" +
                              "01"
                              "0903000000"
                              "0604000000" +
                              Text("x") +
                              "04"
                              "03000000" +
                              Text("List") + "02000000" + Text("_items") + Text("_size") +
                              "0500"
                              "08"
                              "0905000000"
                              "01000000" +
                              "07"
                              "05000000"
                              "00"
                              "01000000"
                              "04000000"
                              "02"
                              "0906000000"
                              "0d03" +
                              "05"
                              "06000000" +
                              Text("Old.Tale+Finale") + "02000000" + Text("Chapter+id") + Text("mood") +
                              "0002"
                              "08"
                              "02000000"
                              "07000000" +
                              "05"
                              "f9ffffff" +
                              Text("Mood") + "01000000" + Text("value__") +
                              "00"
                              "08"
                              "02000000"
                              "01000000"
                              "0b";
    Ref<Tale> loaded = Loader::Load<Tale>(FromHex(graph));
    // Must stop the test on failure, since the lines below index into the list. The spare room
    // does not count as chapters.
    ASSERT_EQ(loaded->chapters.size(), 1u);
    // Read from the graph although the JSON form leaves it out. The member "gone" is skipped
    // without an error.
    EXPECT_TRUE(loaded->told);
    EXPECT_EQ(loaded->chapters[0]->id, 7);
    EXPECT_EQ(Cast<Finale>(loaded->chapters[0])->mood, Mood::Grim);
}

TEST_F(LoaderTest, RefusesHostileGraphs) {
    // Builds a graph of one object with the single member "next", whose hex the caller supplies,
    // so each case differs from a good graph in one place.
    const auto chapter = [&](std::string_view type, std::string_view next) {
        return header +
               "04"
               "01000000" +
               Text(type) + "01000000" + Text("next") + "02" + std::string(next) + "0b";
    };
    // Shows that the pattern itself loads, so the refusals below are due to what each case
    // changes.
    ASSERT_TRUE(Loader::Load<Chapter>(FromHex(chapter("Chapter", "0a"))));
    std::string nested;
    // Puts 198 objects inside one another, with ids 2 to 199. Each id fits the two hex digits that
    // the format gives it.
    for (int id = 2; id < 200; ++id) nested += Format("01{0:x2}00000001000000", id);
    for (const std::string& graph : {
             // Well formed, but the root is not the type that the caller asks for.
             chapter("Tale", "0a"),
             chapter("Chapter", "0901000000"),
             chapter("Chapter", "0909000000"),
             chapter("Chapter", "080101"),
             chapter("Chapter", "1002000000ffffff7f0effffff7f"),
             chapter("Chapter", nested + "0a"),
         }) {
        EXPECT_THROW(Loader::Load<Chapter>(FromHex(graph)), engine::FormatError) << graph;
    }

    const Bytes whole = Saved([&](auto to) { Loader::Save(tale, to); })->Contents();
    // Tries every cut, from no bytes at all to one byte short. The complete graph is not tried,
    // since the loop stops before its end.
    for (auto end = whole.begin(); end != whole.end(); ++end) {
        EXPECT_THROW(Loader::Load<Tale>(Make<MemoryStream>(Bytes(whole.begin(), end))), engine::FormatError);
    }
}

}  // namespace
}  // namespace ZR::Framework
