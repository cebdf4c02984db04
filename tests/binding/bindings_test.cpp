/*
 * Runs Lua scripts against the sample classes to check what crosses between C++ and Lua, and how.
 * Most checks sit in the scripts themselves, through assert, same and fails; the C++ side adds
 * what a script cannot see, such as registry entries, counts of live objects and fields read
 * directly. Tests about time advance the scheduler with Step, and errors logged outside a script
 * call are collected with TakeError. Globals set by one Lua call stay for the next in the same
 * test, which several tests use to carry objects across.
 */
#include <gmock/gmock.h>
#include <lua5.3/lua.hpp>

#include "binding/internal/class_record.h"
#include "binding/report.h"
#include "binding/samples/samples.h"
#include "binding/samples/script_fixture.h"
#include "engine/io/file.h"
#include "engine/object/live_objects.h"
#include "support/engine/project_paths.h"

namespace binding {
namespace {

using namespace QVClient::Samples;
using BindingsTest = testing_support::ScriptFixture;

// An object that passes through C++ and back has to be the very same Lua value, or rawequal and
// table keys would break. Its class is the one it was made as: Describe called through Card still
// answers as a spell, and IsA accepts the base class but not an unrelated one.
TEST_F(BindingsTest, ObjectIsOneValueOfItsMostDerivedClass) {
    Lua(R"(
        local spell = Spell()
        assert(rawequal(Dealer.Forget(spell), spell))
        same(spell:Describe(), "spell Spark")
        same(Card.Describe(spell), "spell Spark")
        same(Dealer.PlayTwice(spell) + spell:Play(3), 7)
        same(Dealer.NameOf(spell), "Spark")
        same(tostring(spell), "Spark")
        same(spell:GetType(), Spell)
        same(Dealer.TypeName(Deck), "Deck")
        assert(Host.IsA(spell, Card) and not Host.IsA(spell, Deck))
        same(Host.QVClient.Samples.Card, Card)
        same(Deck.Ins:Twice(4), 8)
    )");
}

// Binding happens in two stages. Naming just the namespace creates nothing, naming the class
// creates its scope table, and the metatable waits until the first object is made.
TEST_F(BindingsTest, ClassIsBoundWhenItIsFirstNamed) {
    ClassRecord* record = FindRecord("QVClient.Samples.ProcedureShuffle");
    ASSERT_TRUE(record);
    // Takes the key by reference because its address, not its value, is what the Lua registry is
    // indexed by. The looked-up value is popped whether or not it was found, which keeps the stack
    // balanced.
    const auto has = [&](const char& key) {
        bool found = false;
        vm->WithState([&](lua_State* L) {
            found = lua_rawgetp(L, LUA_REGISTRYINDEX, &key) != LUA_TNIL;
            lua_pop(L, 1);
        });
        return found;
    };
    Lua("local Samples = QVClient.Samples");
    EXPECT_FALSE(has(record->scopeKey));
    Lua("local Shuffle = QVClient.Samples.ProcedureShuffle");
    EXPECT_TRUE(has(record->scopeKey));
    EXPECT_FALSE(has(record->metatableKey));
    Lua("local shuffle = QVClient.Samples.ProcedureShuffle()");
    EXPECT_TRUE(has(record->metatableKey));
}

// The second lookup is the control: it shows that a missing record for the editor is not just a
// failing search.
TEST_F(BindingsTest, EditorsAreNotBound) {
    EXPECT_FALSE(FindRecord("QVClient.Samples.DeckEditor"));
    EXPECT_TRUE(FindRecord("QVClient.Samples.Deck"));
}

// The deck and the loose Ace are dropped at once, and just the card list is kept. After a
// collection one card is left, Two, held by that list alone.
TEST_F(BindingsTest, LuaKeepsAnObjectExactlyAsLongAsItHoldsIt) {
    Lua("kept = Deck().cards  Card('Ace')  kept:Add(Card('Two'))");
    vm->CollectGarbage();
    EXPECT_EQ(engine::LiveObjects::Count(engine::TypeOf<Card>()), 1);
    // Lua runs finalizers in the reverse order of their marking. The card is made after the
    // watcher, so it is finalized first, and the watcher's finalizer then puts the already
    // released card back into a global.
    Lua(R"(
        same(kept[0].Name, "Two")
        kept = nil
        local card
        local watcher = setmetatable({}, {__gc = function() revived = card end})
        card = Card("Three")
    )");
    vm->CollectGarbage();
    EXPECT_EQ(engine::LiveObjects::Count(engine::TypeOf<Card>()), 0);
    // The revived value no longer has an object behind it, so using it has to raise a Lua error
    // instead of reaching freed memory.
    Lua("assert(not pcall(function() return revived.Name end))");
}

// Small values and arrays differ here. Reading card.place gives a copy, so writing 50 to its x
// leaves the card at (1, 2, 3), whereas card.stats is a view and writing to an item changes the
// card. Partner and rank can both be cleared with nil.
TEST_F(BindingsTest, FieldsAndPropertiesReadAndWrite) {
    Lua(R"(
        local card, other = Card("Ace", 3), Card("Two")
        card.Name, card.level, card.suit, card.partner, card.rank = "King", 4, Suit.Coins, other, 9
        same(("%s %d %d %s %s %d"):format(card.Name, card.Cost, card.level, card.suit, card.partner, card.rank), "King 3 4 Coins Two 9")
        card.rank, card.partner = nil, nil
        assert(card.rank == nil and card.partner == nil)
        Card.burnt = Card.MaxCost
        same(Card.burnt, 10)

        card.place = {1, 2, 3}
        card.place.x = 50
        same(card.place, engine.Vec3(1, 2, 3))
        card.stats[1] = 8
        same(card.stats[1], 8)
    )");
    // The static field outlives the script and the test, so it is put back to 0 in the same step
    // that reads it.
    EXPECT_EQ(std::exchange(Card::burnt, 0), 10);
}

// The number 1 << 40 is too big for the integer overload and falls to the float one. Tables are
// told apart by shape: {x = 1} is taken as flat, while a z key picks the solid overload. A nil in
// the middle of a call stands for that parameter's default, so Order(nil, "tea", 6, nil, 2, ...)
// still gets 10 and 1, and 6 is read as Coins.
TEST_F(BindingsTest, OverloadsGoByCountAndKindAndDefaultsFillTheRest) {
    Lua(R"(
        for expected, value in pairs {integer = 1, float = 1.5, text = "1", suit = Suit.Cups, card = Card(""), spell = Spell()} do
            same(Dealer.Pick(value), expected)
        end
        same(Dealer.Pick(1 << 40), "float")
        same(Dealer.Pick(engine.Vec2.One, {x = 1}), "flat")
        same(Dealer.Pick({1, 2, 3}, {z = 1}), "solid")
        same(Dealer.Order(), "10 ale Cups 1 0.5 ")
        same(Dealer.Order(nil, "tea", 6, nil, 2, Spell()), "10 tea Coins 1 2 Spark")
        same(Dealer.Say("{0} {1:F1} {2}{3}", true, 2.26, Suit.Cups, nil), "True 2.3 Cups")
    )");
}

// Extra results follow the return value, which is why select skips the first one. Strings keep
// zero bytes and bytes above 127. Plain tables are accepted for structs, also nested: Appraise
// adds 1 + 2 + 4 = 7. Doubling a price of 3 and adding a part of 1 gives 7 again. Enum values keep
// their own type, so Cups is not equal to 5, yet 5 & 6 gives a Value of 4.
TEST_F(BindingsTest, ValuesCrossWhole) {
    Lua(R"(
        same(table.concat({select(2, Dealer.Divide(7, 2))}, " "), "3 7/2")
        same(select(3, Dealer.Divide(7, 0, 2, "so ")), "so 7/2")
        same(Dealer.Echo(math.mininteger + 1), math.mininteger + 1)
        same(Dealer.Reverse("a\0\255"), "\255\0a")
        assert(Dealer.Find(4) == "4" and Dealer.Find() == nil)
        same(Dealer.Interest(41), 42)
        same(Dealer.Mix(true, {0, 0, 2}, 1.5, -4, "xy", {0, 1}, 3 << 40, "abc", "Cups", 0.5), engine.Vec3(-7, 6, 8.5))
        same(2 * -(engine.Vec3.One + {x = 1}) / 2, engine.Vec3(-2, -1, -1))

        local today = engine.DateTime(2024, 2, 28)
        assert(Dealer.Tomorrow(today).Day == 29 and today < Dealer.Tomorrow(today) and today == engine.DateTime(today.Ticks))

        same(Dealer.Appraise {gold = 1, parts = {{gold = 2}, Price(4, "note")}}, 7)
        local price = Price {gold = 3}
        price:Double()
        price.parts:Add {gold = 1}
        same(price.Total, 7)

        assert(Suit(5) == Suit.Cups and Suit("Coins").Value == 6 and Suit.Cups.Name == "Cups" and Suit.Cups < Suit.Coins)
        assert(Suit.Cups ~= 5 and (Suit.Cups & Suit.Coins).Value == 4)

        local red = engine.Color.Parse("#FF000080")
        assert(red.r == 1 and red.g == 0 and math.abs(red.a - 128 / 255) < 1e-6)
        same(engine.Color.Lerp(engine.Color.Black, {1, 1, 1, 1}, 0.5):ToHex(), "808080FF")
        same(engine.Color.Parse("nonsense"), nil)

        local shelf = {gold = {5}, [Suit.Cups] = "cups"}
        assert(rawequal(Dealer.Lookup(shelf, "gold"), shelf.gold) and Dealer.Lookup(shelf, Suit.Cups) == "cups")
        same(Dealer.Lookup(shelf, 1), nil)
    )");
}

// Lists count from 0 in scripts. The dealt list goes from 1, 2, 3 to 9, 1, 2, 3, loses the 2 and
// has its last item set to 4, so 14 + 100 = 114. Maps are walked in the order of insertion, and
// removing a key during the walk is allowed: a is dropped while z is visited, which leaves z1m3.
TEST_F(BindingsTest, ListsAndMapsAreLive) {
    Lua(R"(
        deck = Deck()
        for _, number in ipairs {1, 2, 3} do deck.dealt:Add(number) end
        deck.dealt:Insert(0, 9)
        assert(deck.dealt:Remove(2) and not deck.dealt:Remove(2))
        deck.dealt[2] = 4
        same(Dealer.Total(deck.dealt) + Dealer.Total {100}, 114)

        local list = Dealer.Grow {5}
        assert(rawequal(Dealer.Grow(list), list))
        local seen = ""
        for index, number in pairs(list) do seen = seen .. index .. "=" .. number .. " " end
        same(seen, "0=5 1=1 2=2 ")
        same(table.concat(Dealer.Words("a b"):ToTable(), "+"), "a+b")

        local card = Card("Ace")
        card.marks = {false, true}
        card.marks:RemoveAt(0)
        assert(card.marks[0] and card.marks.Count == 1)
        deck:Add(card)
        same(deck.cards:IndexOf(card), 0)

        deck.counts.z = 1; deck.counts.a = 2; deck.counts.m = 3
        seen = ""
        for key, count in pairs(deck.counts) do seen = seen .. key .. count; deck.counts.a = nil end
        same(seen, "z1m3")
        deck.prices = {Cups = {gold = 2}}
        assert(deck.prices[Suit.Cups].gold == 2 and deck.prices[Suit.Coins] == nil and #deck.prices == 1)
    )");
    // The same deck is read from C++, so the script's edits must have reached the real containers
    // and not a copy.
    const auto deck = vm->Get<engine::Ref<Deck>>("deck");
    EXPECT_THAT(deck->dealt, testing::ElementsAre(9, 1, 4));
    EXPECT_EQ(deck->counts->at("m"), 3);
    // The other direction: a change made in C++ shows in the script without fetching the list
    // again.
    deck->cards->clear();
    Lua("same(#deck.cards, 0)");
}

// A function keeps its identity when stored as a callback, and that is what lets Unsubscribe find
// it. The first Add counts 1 + 10, the second just 10 after listen is removed, so heard ends at
// 21. An error inside a callback does not reach the calling script: Ask returns 0 and the message
// is logged.
TEST_F(BindingsTest, FunctionsAreCallbacksAndCallbacksAreFunctions) {
    Lua(R"(
        same(Dealer.Ask(function(number) return number + 1 end), 21)
        same(Dealer.Ask(Dealer.Adder(5)) + Dealer.Adder(1)(2, "ignored"), 28)
        same(Dealer.Haggle(function(price, tip) price.gold = price.gold * 2; return nil, tip + 2 end).gold, 23)

        local deck, heard = Deck(), 0
        local function listen() heard = heard + 1 end
        deck.onAdded = listen
        same(deck.onAdded, listen)
        Host.Subscribe(deck, "onAdded", function() heard = heard + 10 end)
        deck:Add(Spell())
        Host.Unsubscribe(deck, "onAdded", listen)
        deck:Add(Spell())
        same(heard, 21)

        same(Dealer.Ask(function() error("no answer") end), 0)
    )");
    EXPECT_TRUE(TakeError("no answer"));
}

// Run goes on at once until the first wait, so one card is already dealt when it returns. A script
// may yield a C++ routine or a wait object and is resumed when that is done.
TEST_F(BindingsTest, RoutinesCrossBothWays) {
    Lua(R"(
        deck, steps = Deck(), {}
        handle = engine.Scheduler.Default:Run(function()
            steps[#steps + 1] = "start"
            coroutine.yield(deck:Deal(2))
            steps[#steps + 1] = "dealt"
            coroutine.yield(engine.Wait.Until(function() return go end))
            coroutine.yield("nonsense")
        end)
        same(#deck.dealt, 1)
    )");
    // Enough steps to finish dealing. The routine then waits for the global go, which is still
    // nil, and so keeps running.
    Step(5);
    Lua("same(table.concat(steps, ' '), 'start dealt')  assert(handle.IsRunning)  go = true");
    // Once go is true, the routine moves on and yields a string. That cannot be waited for, so the
    // error is logged and the routine ends, as the next script checks.
    Step(2);
    EXPECT_TRUE(TakeError("cannot wait for string"));

    Lua("assert(not handle.IsRunning)  engine.Scheduler.Default:Run(function() while true do coroutine.yield() end "
        "end)");
    // The endless routine is still scheduled when its Lua state closes. The following steps must
    // leave it alone, since there is no state left to resume it in.
    vm->Close();
    Step(2);
}

// Each key is a piece of script and each value a part of the message that running it must produce.
// The pairs are visited in no fixed order, so no entry may depend on another having run before it.
TEST_F(BindingsTest, MistakesAreErrorsThatSayWhere) {
    // The raw string needs its own delimiter, because entries such as Dealer.Sum(1) contain a
    // closing bracket followed by a quote, which would end a plain one. The objects are globals
    // because chunks made by load cannot see the locals around them. The loop table contains
    // itself, which tests the limit on nesting, and burnt is destroyed up front for the entries
    // about destroyed objects.
    Lua(R"lua(
        card, burnt, deck = Card("Ace"), Card("Ash"), Deck()
        burnt:Burn()
        loop = {}
        loop.parts = {loop}
        for text, message in pairs {
            ["Dealer.Sum(1, {})"] = "QVClient.Samples.Dealer.Sum: argument 2 (b): expected integer, got table",
            ["Dealer.Sum(1)"] = "argument 2 (b): expected integer, got nil",
            ["Dealer.Sum(1, 2.5)"] = "got 2.5, which does not fit",
            ["Dealer.Narrow(65536)"] = "got 65536, which does not fit",
            ["Dealer.Narrow(-1)"] = "got -1, which does not fit",
            ["Dealer:Sum(1, 2)"] = "takes at most 2 arguments, got 3",
            ["Dealer.Pick(deck)"] = "no overload takes (QVClient.Samples.Deck)",
            ["Dealer.NameOf(nil)"] = "expected QVClient.Samples.Card, got nil",
            ["Dealer.PlayTwice(card)"] = "expected QVClient.Samples.IPlayable, got QVClient.Samples.Card",
            ["Dealer.PlayTwice(nil)"] = "An absent IPlayable was used",
            ["Dealer.Forget(io.stdout)"] = "got userdata",
            ["Dealer.Total {1, 'x'}"] = "item 2: expected integer, got string",
            ["Dealer.Appraise {golt = 1}"] = "expected QVClient.Samples.Price, got table",
            ["Dealer.Appraise(loop)"] = "nested too deeply",
            ["Dealer.Order(1, '', 'Hearts')"] = "argument 3 (suit)",
            ["Dealer.Order(1, '', Suit(-1))"] = "argument 3 (suit): expected QVClient.Samples.Suit, got -1, which does not fit",
            ["card.suit = Suit(300)"] = "got 300, which does not fit",
            ["Dealer.Narrow(Suit(70000))"] = "got 70000, which does not fit",
            ["Dealer.Fail()"] = "Dealer.Fail: out of cards",
            ["Dealer.Secret()"] = "has no member 'Secret'",
            ["Dealer()"] = "scripts cannot make one",
            ["engine.Transform()"] = "scripts cannot make one",
            ["card.Describe()"] = "Card.Describe: self: expected QVClient.Samples.Card, got nothing",
            ["card.Describe(deck)"] = "got QVClient.Samples.Deck",
            ["card:Frame('x')"] = "has no member 'Frame'",
            ["card.Cost = 1"] = "Card.Cost: it is read-only",
            ["card.Describe = print"] = "is a method",
            ["card.motto = 'x'"] = "only viewed",
            ["card.stats:Add(1)"] = "always has 2 items",
            ["Card.MaxCost = 1"] = "read-only",
            ["burnt:Describe()"] = "got a destroyed QVClient.Samples.Card",
            ["burnt.level = 1"] = "got a destroyed",
            ["deck:Add(burnt)"] = "argument 1 (card): expected QVClient.Samples.Card, got a destroyed",
            ["deck.cards[0] = card"] = "index 0 is outside",
            ["deck.cards:Add(deck)"] = "expected QVClient.Samples.Card",
            ["deck.cards.Add(deck.counts, 1)"] = "expected a list",
            ["deck.dealt:RemoveAt(-1)"] = "index -1 is outside",
            ["deck.dealt = deck.cards"] = "expected list of integer",
            ["return deck.Top"] = "Deck.Top: vector",
            ["Awkward():NeverDefined(1)"] = "declared but not defined",
            ["Awkward.Consume(1)"] = "scripts cannot call it",
            ["return engine.Worker"] = "engine has no member 'Worker'",
            ["Host.Subscribe(deck, 'nope', print)"] = "Host.Subscribe: QVClient.Samples.Deck has no callback field 'nope'",
            ["Host.Unsubscribe(deck, 'onAdded', 5)"] = "Host.Unsubscribe: expected function, got number",
            ["Host.IsA(card)"] = "Host.IsA: argument 2: expected a class, got nothing",
        } do
            fails(message, assert(load(text)))
        end
        assert(burnt.IsDestroyed and not Host.IsAlive(burnt))
    )lua");
}

// The whole set is compared, not just a part: a sample member that stops crossing fails the test,
// and so does a listed one that starts to.
TEST_F(BindingsTest, ReportListsExactlyWhatCannotCross) {
    std::vector<std::string> names;
    for (const std::string& line : UnboundMembers()) {
        // The prefix is 17 characters long and the name runs up to the first colon, so a line
        // starting with QVClient.Samples.Awkward.Poke: gives Awkward.Poke. Lines about other
        // namespaces are passed over.
        if (line.starts_with("QVClient.Samples.")) names.push_back(line.substr(17, line.find(':') - 17));
    }
    EXPECT_THAT(
        names, testing::UnorderedElementsAre("Awkward.Consume", "Awkward.Many", "Awkward.Maybe", "Awkward.NeverDefined",
                                             "Awkward.Owner.owned", "Awkward.Poke", "Awkward.TakeByValue",
                                             "Awkward.Visit", "Awkward.bits", "Awkward.neverStored", "Awkward.owners"));
    // Members that cannot cross must not take the rest of their class with them, so what remains
    // of Awkward is still used here.
    Lua("same(Awkward().Mode.Name, 'Calm')  local object = Awkward.Pass()  same(Awkward.Pass(object), object)");
}

// Reads the scripting guide and runs each of its Lua blocks, so an example that no longer works
// fails here under its own text.
TEST_F(BindingsTest, TheGuidesExamplesRun) {
    const std::string guide = engine::File::ReadText(testing_support::SourcePath("docs/scripting.md"));
    constexpr std::string_view Opening = "```lua\n";
    int examples = 0;
    // The search position is moved past the opening mark inside the loop, so the next search
    // starts within the current example and finds the following one. The loop ends when no opening
    // is left.
    for (size_t at = 0; (at = guide.find(Opening, at)) != std::string::npos; ++examples) {
        at += Opening.size();
        const std::string example = guide.substr(at, guide.find("```", at) - at);
        SCOPED_TRACE(example);
        // Each example gets a new Lua state, so it cannot lean on globals left by an earlier one.
        // The steps after it give routines that it started a chance to run.
        vm->Close();
        vm = engine::Make<LuaVm>();
        Lua(example);
        Step(3);
    }
    // Without this, a guide that is empty or marks its blocks differently would pass with nothing
    // run.
    EXPECT_GT(examples, 5);
}

}  // namespace
}  // namespace binding
