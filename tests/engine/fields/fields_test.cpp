/*
 * Drives field reflection from end to end. JSON text is read into the sample types, checked in C++
 * and written back, and the same objects are then deep-copied, reached by path through
 * FieldHandle, or called by method name. Several tests start from one shared document, so what
 * that text holds decides indices and values far below it. The tests of handles, methods and
 * messages put Bell and Gong into a scene, and their heard text records which calls arrived and in
 * what order.
 */
#include <gmock/gmock.h>

#include "engine/fields/copy.h"
#include "engine/fields/creation.h"
#include "engine/fields/field_handle.h"
#include "engine/fields/json_fields.h"
#include "engine/fields/samples.h"
#include "engine/scene/messages.h"
#include "support/engine/engine_fixture.h"

namespace engine {
namespace {

using namespace samples;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Kept in the form the writer produces, because the round-trip test compares the written Spell
// with this text: id is a quoted number, Void goes by NULL, and the Burn names its full type and
// its inherited then and cause. A new AUTHORED field in Spell needs a member here too. The id is
// 2^64 - 1, which a double cannot hold exactly.
constexpr std::string_view kEveryField = R"({
    "price": -7, "held": 0.25, "favourite": null, "instant": true, "id": "18446744073709551615", "element": "NULL",
    "title": "Spark", "offset": [1, 2, 3], "turn": [0, 1, 0, 0], "tint": [1, 0.5, 0, 1],
    "fade": {"keys": [{"time": 1, "value": 2, "inSlope": 0, "outSlope": 3, "hold": true}], "wrap": "Loop"},
    "reach": {"least": 0.1, "most": 4}, "hits": [{"damage": 3, "sound": "thud"}, {"damage": 4, "sound": ""}],
    "lanes": [true, false, true], "grid": [[1, 2, 3], [4, 5, 6]], "lines": ["a", "b"], "ranks": [9, 8],
    "byElement": {"Water": {"damage": 2, "sound": "splash"}, "Fire": {"damage": 5, "sound": "hiss"}},
    "byLevel": {"-1": "low", "10": "high"}, "weights": {"z": 1.5, "a": 2},
    "effects": [{"$type": "samples.Burn", "then": {"then": null, "cause": null}, "cause": null, "seconds": 3}, null],
    "icon": null, "secret": 255})";

class FieldsTest : public testing_support::EngineFixture {
protected:
    // A text may name just some of the fields. With the default options an unknown member is an
    // error, which the path test relies on.
    static Ref<Spell> Read(std::string_view text, const JsonReadOptions& options = {}) {
        return FromJson<Spell>(Json::Parse(text), options);
    }
};

TEST_F(FieldsTest, TypesAndEnumeratorsAreKnownByName) {
    EXPECT_EQ(Type::Find("samples.Burn"), &TypeOf<Burn>());
    EXPECT_EQ(EnumName(Element::Void), "NULL");
    EXPECT_EQ(Type::Find("awkward.Extremes")->EnumeratorValue("Least"), INT64_MIN);

    // With a base type given, the short name Burn is enough. The same name is refused when the
    // base is Component, and a wrong namespace in front is not overlooked.
    EXPECT_TRUE(Cast<Burn>(CreateObject(RequireType("Burn", TypeOf<Effect>()))));
    EXPECT_THAT([] { RequireType("Burn", TypeOf<Component>()); }, ThrowsMessage<Error>(HasSubstr("is no Component")));
    EXPECT_THROW(RequireType("other.Burn", TypeOf<Effect>()), Error);
    // For a type that cannot be made, CreateObject answers null and does not throw. Hit is here
    // because it is a plain struct and no Object.
    for (const char* name : {"awkward.NeedsArgument", "awkward.InheritsThat", "awkward.HasPimpl", "samples.Hit"}) {
        EXPECT_FALSE(CreateObject(*Type::Find(name))) << name;
    }
}

TEST_F(FieldsTest, EveryKindOfFieldIsReadAndWrittenBack) {
    const Ref<Spell> spell = Read(kEveryField);
    EXPECT_EQ(spell->price, -7);
    EXPECT_EQ(spell->held, 0.25);
    EXPECT_EQ(spell->id, UINT64_MAX);
    EXPECT_EQ(spell->element, Element::Void);
    EXPECT_EQ(spell->reach.most, 4);
    EXPECT_EQ(spell->grid[1][0], 4);
    EXPECT_EQ(spell->ranks->at(1), 8);
    EXPECT_EQ(spell->byElement.at(Element::Fire).sound, "hiss");
    EXPECT_EQ(spell->weights->at("z"), 1.5f);
    EXPECT_EQ(Cast<Burn>(spell->effects.at(0))->seconds, 3);
    EXPECT_EQ(spell->Secret(), 255);
    // Comparing the whole document also covers the fields not checked one by one above. The
    // counter timesCast has no mark, so it does not appear in the output.
    EXPECT_EQ(ToJson(*spell), Json::Parse(kEveryField)) << ToJson(*spell).ToString();
}

TEST_F(FieldsTest, ShortFormsAreUnderstood) {
    // Three numbers for a turn are Euler angles, a colour may be hexadecimal, a curve may be pairs
    // of time and value, a struct may list its fields in order, and an enumerator may be its
    // number.
    const Ref<Spell> spell =
        Read(R"({"turn": [0, 90, 0], "tint": "#FF000080", "fade": [[0, 1], [2, 5]], "hits": [[7]], "element": 1})");
    EXPECT_EQ(spell->turn, Quat::FromEuler(0, 90, 0));
    // The alpha 80 is 128 of 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(spell->tint.a, 0.5, 0.01);
    EXPECT_EQ(spell->fade.Evaluate(2), 5);
    EXPECT_EQ(spell->hits.at(0).damage, 7);
    EXPECT_EQ(spell->element, Element::Water);
    EXPECT_EQ(Read(R"({"tint": [0, 1, 0]})")->tint, (Color{0, 1, 0, 1}));
}

TEST_F(FieldsTest, AValueThatDoesNotFitIsNamedByItsPath) {
    // Each message starts with the path from the root, [index] for an item and [key] for a map
    // entry, and then gives the reason. Where the expected text stops after the colon, just the
    // path is pinned. In the second case hits[0] is empty and accepted, so the error belongs to
    // hits[1].damage, where true is no integer.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"timesCast": 1})", "timesCast: Spell has no such field"},
        {R"({"hits": [{}, {"damage": true}]})", "hits[1].damage: "},
        {R"({"secret": 256})", "secret: 256 is out of range"},
        {R"({"id": -1})", "id: -1 is out of range"},
        {R"({"instant": null})", "instant: "},
        {R"({"byElement": {"Earth": {}}})", "byElement[Earth]: Element has no value \"Earth\""},
        {R"({"grid": [[1, 2, 3], [4]]})", "grid[1]: expected 3 items, found 1"},
        {R"({"offset": [1, 2]})", "offset: a Vec3 has 3 values, not 2"},
        {R"({"tint": "#12"})", "tint: \"#12\" is no colour"},
        {R"({"fade": [[1, 0], [0, 0]]})", "fade: the times are not in order"},
        {R"({"effects": [{"$type": "Spell"}]})", "effects[0]: \"Spell\" is no Effect"},
        {R"({"effects": [{"then": {"$type": "Frost"}}]})", "effects[0].then: there is no type \"Frost\""},
        {R"({"icon": {"$type": "Bell"}})", "icon: a component can only be referred to"},
        {R"({"icon": "coin.png"})", "icon: expected an object, found a text"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { Read(text); }, ThrowsMessage<FieldError>(testing::StartsWith(message)));
    }
}

TEST_F(FieldsTest, TolerantReadingPassesOverUnknownMembersAndNulls) {
    // The unknown member is skipped, and the null leaves damage at its default of 1 where strict
    // reading would throw.
    const auto hit = FromJson<Hit>(Json::Parse(R"({"new": 1, "damage": null, "sound": "pop"})"), {.tolerant = true});
    EXPECT_EQ(ToJson(hit).ToString(), R"({"damage":1,"sound":"pop"})");
}

TEST_F(FieldsTest, ADeepCopySharesOnlyAssets) {
    const Ref<Spell> spell = Read(kEveryField);
    spell->timesCast = 3;
    spell->icon = Make<Asset>();
    // One effect now sits in two slots and is also the target of the weak favourite. The copy must
    // make it once and point all three at that single new object.
    spell->effects[1] = spell->effects[0];
    spell->favourite = spell->effects[0];

    const Ref<Spell> copy = DeepCopy(spell);
    EXPECT_EQ(ToJson(*copy), ToJson(*spell));
    // Without the AUTHORED mark the count is not copied, so the copy starts at its default
    // although the source holds 3.
    EXPECT_EQ(copy->timesCast, 0);
    EXPECT_EQ(copy->icon, spell->icon);
    EXPECT_NE(copy->ranks, spell->ranks);
    EXPECT_NE(copy->effects[0], spell->effects[0]);
    EXPECT_EQ(copy->effects[1], copy->effects[0]);
    EXPECT_EQ(copy->favourite, copy->effects[0]);
}

TEST_F(FieldsTest, ARingOfObjectsIsCopiedButNotWritten) {
    std::vector<Ref<Effect>> ring(300);
    for (auto& each : ring) each = Make<Effect>();
    // The remainder links the last effect to the first, which closes the ring.
    for (size_t at = 0; at < ring.size(); ++at) ring[at]->then = ring[(at + 1) % ring.size()];

    const Ref<Effect> copy = DeepCopy(ring[0]);
    Ref<Effect> reached = copy;
    // Compares one copy with the original at the same place and steps on. After 300 steps the walk
    // has to be back at the first copy.
    for (const auto& original : ring) EXPECT_NE(std::exchange(reached, reached->then), original);
    EXPECT_EQ(reached, copy);
    EXPECT_THROW(ToJson(*copy), FieldError);
    // Strong references in a circle would keep both rings alive, so one link of each is cut.
    copy->then = ring[0]->then = nullptr;
}

TEST_F(FieldsTest, AHandleWritesNumbersOfEveryKindByPath) {
    const Ref<Bell> bell = Spawn<Bell>();
    bell->spell = Read(kEveryField);
    struct Case {
        const char* path;
        double written;
        double read;
    };
    // What is read back can differ from what was written: -1e9 is clamped to -32768, the least
    // int16_t, 2.6 is rounded to 3, and 0.4 makes the bool false.
    for (auto [path, written, read] :
         {Case{"volume", 0.5, 0.5}, Case{"spell.tint.a", 0.25, 0.25}, Case{"spell.price", -1e9, -32768},
          Case{"spell.secret", 2.6, 3}, Case{"spell.instant", 0.4, 0}, Case{"spell.grid[1][2]", 9, 9},
          Case{"spell.ranks[1]", 4, 4}, Case{"spell.byElement[Fire].damage", 6, 6}, Case{"spell.weights[a]", 7, 7},
          Case{"spell.effects[0].seconds", 8, 8}}) {
        SCOPED_TRACE(path);
        const auto handle = FieldHandle::Resolve(bell, path);
        EXPECT_TRUE(handle.SetNumber(written));
        // A second write of the same number reports no change. This holds after clamping too,
        // since -1e9 ends at -32768 again.
        EXPECT_FALSE(handle.SetNumber(written));
        EXPECT_EQ(handle.Number(), read);
    }
    EXPECT_EQ(bell->spell->tint.a, 0.25f);
    EXPECT_EQ(bell->spell->byElement.at(Element::Fire).damage, 6);

    const auto title = FieldHandle::Resolve(bell, "spell.title");
    EXPECT_FALSE(title.IsNumber());
    // Text goes in through the value itself, and the owner is told separately. The single
    // "changed;" below shows that the SetNumber calls before did not notify the Bell.
    ReadJson("Flare", *title.Value());
    title.NotifyOwner();
    EXPECT_EQ(bell->spell->title, "Flare");
    EXPECT_EQ(bell->heard, "changed;");

    // Refused are an empty path, the unmarked heard, a step into a number, an index one past the
    // two hits, a negative index, an open bracket and a step through the null icon.
    for (const char* path :
         {"", "heard", "volume.x", "spell.hits[2]", "spell.hits[-1]", "spell.hits[0", "spell.icon.a"}) {
        EXPECT_THROW(FieldHandle::Resolve(bell, path), Error) << path;
    }
}

TEST_F(FieldsTest, AHandleWhosePathIsGoneDoesNothing) {
    Ref<Spell> spell = Read(kEveryField);
    const auto damage = FieldHandle::Resolve(spell, "hits[1].damage");
    const auto seconds = FieldHandle::Resolve(spell, "effects[0].seconds");
    // Both paths break here: hits[1] is cut off, and the new effects[0] is a plain Effect without
    // seconds.
    spell->hits.resize(1);
    spell->effects[0] = Make<Effect>();
    EXPECT_FALSE(damage.SetNumber(5));
    EXPECT_FALSE(seconds.SetNumber(5));

    // Once hits[1] exists again the old handle works, so it follows its path anew and does not
    // rely on a kept address.
    spell->hits.resize(100);
    EXPECT_TRUE(damage.SetNumber(5));
    EXPECT_EQ(spell->hits[1].damage, 5);
    // The handle does not keep its owner alive. With the last reference gone it has no number to
    // give.
    spell = nullptr;
    EXPECT_EQ(damage.Number(), std::nullopt);
}

TEST_F(FieldsTest, AMethodIsChosenByItsNameAndTheArgumentsKind) {
    const Ref<Gong> gong = Spawn<Gong>();
    // The kind of argument picks the overload: none calls the plain Ring, 3.9 is cut to 3 for the
    // int32_t one, and true, which no overload takes, falls back to the plain Ring.
    for (const MethodArgument& argument : std::initializer_list<MethodArgument>{{}, 2, 3.9, "low", true}) {
        EXPECT_EQ(CallMethod(*gong, "Ring", argument), CallResult::Called);
    }
    CallMethod(*gong, "Mute", true);
    CallMethod(*gong, "Tune", 4);
    EXPECT_EQ(gong->heard, "ring;int 2;int 3;text low;ring;muted;");
    EXPECT_EQ(gong->volume, 4);
    EXPECT_EQ(CallMethod(*gong, "Tune", "high"), CallResult::WrongArgument);
    // Crack exists in Bell but is marked NO_SCRIPT, so by name it counts as absent.
    EXPECT_EQ(CallMethod(*gong, "Crack"), CallResult::NoSuchMethod);
}

TEST_F(FieldsTest, AMessageReachesEveryComponentOfAnActiveObject) {
    const Ref<SceneObject> tower = SceneObject::Create("Tower");
    const Ref<Bell> bell = tower->AddComponent<Bell>();
    const Ref<Gong> gong = tower->AddComponent<Gong>();
    // A disabled component still gets messages, so "text noon;" is expected twice at the end.
    // Making the whole object inactive is what stops them.
    gong->SetEnabled(false);

    EXPECT_TRUE(DeliverMessage("Tower", "Ring", "noon"));
    EXPECT_FALSE(DeliverMessage("Tower", "Fly"));
    EXPECT_FALSE(DeliverMessage("Cellar", "Ring"));
    EXPECT_FALSE(DeliverMessage(tower, "Tune"));
    // Counted before the object is made inactive, so the two errors belong to the three refusals
    // above.
    EXPECT_EQ(TakeErrors().size(), 2u);
    tower->SetActive(false);
    EXPECT_FALSE(DeliverMessage(tower, "Ring"));
    EXPECT_EQ(bell->heard + gong->heard, "text noon;text noon;");
}

}  // namespace
}  // namespace engine
