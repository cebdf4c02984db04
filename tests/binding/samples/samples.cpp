/*
 * Gives the sample classes bodies small enough that a result tells which overload ran, which
 * arguments arrived and in what order. Functions of Dealer work from their arguments alone and
 * keep no state, though a few, such as Grow and Divide, change what they are handed. Card and
 * Spell differ in Describe, which GetCaption reaches by virtual dispatch. Deck stores its cards in
 * a shared list and deals numbers through a coroutine, and ProcedureShuffle hands its parameters
 * on to that coroutine.
 */
#include "binding/samples/samples.h"

#include <numeric>

#include "binding/conversion.h"
#include "engine/routine/routine.h"

namespace QVClient::Samples {
namespace {

// The first lambda turns Coins into a Lua value, the second turns one back. The constructor of
// Coins is explicit, so the way back has to spell it out.
const binding::Conversion<Coins> coinsAsNumber{
    [](const Coins& coins) { return binding::LuaValue(coins.count); },
    [](const binding::LuaValue& value) { return Coins(value.As<int64_t>()); }};

}  // namespace

// clang-format off
int32_t Price::Total() const {
    // Starts from this price's own gold and recurses into the parts: gold 1 with parts of 2 and 3,
    // the latter holding a part of 4, gives 10. Without parts the answer is gold itself.
    return std::accumulate(parts.begin(), parts.end(), gold, [](int32_t sum, const Price& part) { return sum + part.Total(); });
}
// Leaves the parts as they are, so gold 1 with a part of 2 goes from a total of 3 to 4, not 6.
void Price::Double() { gold *= 2; }

Card::Card(std::string name, int32_t cost) : name(std::move(name)), cost(cost) {}
// The comparison adds 1 for a card of negative cost and 0 for others.
Card::~Card() { burnt += Cost() < 0; }
const std::string& Card::Name() const { return name; }
void Card::SetName(std::string value) { name = std::move(value); }
int32_t Card::Cost() const { return cost; }
std::string Card::Describe() const { return "card " + Name(); }
std::string Card::ToString() const { return name; }
// For a Spell this gives "[spell Spark]", for a plain Card named "ale" it gives "[card ale]".
std::string Card::GetCaption() const { return Frame(Describe()); }
std::string Card::Frame(std::string_view text) const { return Format("[{0}]", text); }
void Card::Burn() { MarkDestroyed(); }

Spell::Spell() : Card("Spark", 2) {}
std::string Spell::Describe() const { return "spell " + Name(); }
// Answers with the running total, not with this call's times: Play(2) called twice on a new Spell
// gives 2, then 4.
int32_t Spell::Play(int32_t times) { return played += times; }

void Deck::Add(Ref<Card> card) {
    // The card is in the list before the callback runs, so a handler that asks for Size counts it.
    cards->push_back(card);
    onAdded(card);
}
// Looks at the first card without taking it out, so repeated calls give the same one until the
// list changes.
Ref<Card> Deck::Next() { return cards->empty() ? nullptr : cards->front(); }
int32_t Deck::Size() const { return static_cast<int32_t>(cards->size()); }
// Needs a card in the deck; unlike Next it has no answer for an empty one.
const Card& Deck::Top() const { return *cards->at(0); }
Routine Deck::Deal(int32_t count) {
    for (int32_t number = 1; number <= count; ++number) {
        // The number is recorded before the wait, so Deal(3) shows 1 in the first step and 3 in
        // the third, with a wait after the last number too. A count of 0 or less ends at once. The
        // coroutine uses this deck across frames, so the deck has to outlive it.
        dealt.push_back(number);
        co_yield engine::Wait::NextFrame();
    }
}

int32_t Dealer::Sum(int32_t a, int32_t b) { return a + b; }
// The overloads ignore their values and answer with a word of their own, so the text alone tells
// which was chosen.
std::string Dealer::Pick(int32_t) { return "integer"; }
std::string Dealer::Pick(float) { return "float"; }
std::string Dealer::Pick(const std::string&) { return "text"; }
std::string Dealer::Pick(Suit) { return "suit"; }
std::string Dealer::Pick(Ref<Card>) { return "card"; }
std::string Dealer::Pick(Ref<Spell>) { return "spell"; }
std::string Dealer::Pick(Vec2, Vec2) { return "flat"; }
std::string Dealer::Pick(Vec3, Vec3) { return "solid"; }
std::string Dealer::Order(int32_t count, std::string_view name, Suit suit, Vec3 scale, float share, Ref<Card> card) {
    return Format("{0} {1} {2} {3} {4} {5}", count, name, suit, scale.z, share, card);
}
bool Dealer::Divide(int32_t number, int32_t& quotient, int32_t by, std::string& text) {
    // Leaves before either output is touched. Otherwise 7 by 2 sets quotient to 3 and appends
    // "7/2" to whatever text already held.
    if (by == 0) return false;
    quotient = number / by;
    text += Format("{0}/{1}", number, by);
    return true;
}
uint64_t Dealer::Echo(uint64_t number) { return number; }
uint16_t Dealer::Narrow(uint16_t number) { return number; }
Bytes Dealer::Reverse(engine::ByteView bytes) { return {bytes.rbegin(), bytes.rend()}; }
std::optional<std::string> Dealer::Find(std::optional<int32_t> id) { return id ? std::optional(ToText(*id)) : std::nullopt; }
engine::DateTime Dealer::Tomorrow(engine::DateTime today) { return today.AddDays(1); }
Vec3 Dealer::Mix(bool flip, Vec3 a, double weight, int8_t shift, std::string_view axis, Vec2 b, int64_t far,
                 std::string label, Suit suit, float last) {
    // Lets a misplaced argument show in one of three numbers. With flip, a.z 2, weight 1.5, shift
    // -1, axis "x", b.y 4, far 3 << 40, label "ab", Cups and last 0.5 the result is (-4, 7, 8.5).
    // The shift by 40 makes far count only if its upper bits survive the crossing.
    return {(flip ? -a.z : a.z) * static_cast<float>(weight) + shift, b.y + static_cast<float>(axis.size() + label.size()),
            static_cast<float>(far >> 40) + static_cast<float>(suit) + last};
}
int32_t Dealer::Total(std::span<const int32_t> numbers) { return std::accumulate(numbers.begin(), numbers.end(), 0); }
std::vector<std::string> Dealer::Words(const std::string& text) { return {text.substr(0, text.find(' ')), text.substr(text.find(' ') + 1)}; }
int32_t Dealer::Appraise(const Price& price) { return price.Total(); }
Ref<List<int32_t>> Dealer::Grow(Ref<List<int32_t>> list) {
    // Appends the size from before the call, so [5, 6] becomes [5, 6, 2]. The caller's own list is
    // changed and handed back.
    list->push_back(static_cast<int32_t>(list->size()));
    return list;
}
Ref<Object> Dealer::Forget(Ref<Card> card) { return card; }
int32_t Dealer::PlayTwice(Ref<IPlayable> playable) { return playable->Play(2); }
std::string Dealer::NameOf(const Card& card) { return card.Name(); }
std::string_view Dealer::TypeName(const engine::Type& type) { return type.Name(); }
int32_t Dealer::Ask(Delegate<int32_t(int32_t)> question) { return question(20); }
Price Dealer::Haggle(const Delegate<void(Price&, int32_t&)>& offer) {
    Price price{.gold = 10};
    int32_t tip = 1;
    // The callee gets references to both locals, and the tip is added afterwards: doubling the
    // gold and setting the tip to 5 gives 25, touching nothing gives 11.
    offer(price, tip);
    price.gold += tip;
    return price;
}
// The step is copied into the closure, which outlives this call.
Delegate<int32_t(int32_t)> Dealer::Adder(int32_t step) { return [step](int32_t number) { return number + step; }; }
binding::LuaValue Dealer::Lookup(binding::LuaTable table, binding::LuaValue key) { return table.Get(key); }
std::string Dealer::Say(std::string_view format, engine::FormatArgs args) { return engine::FormatList(format, args); }
Coins Dealer::Interest(Coins coins) { return Coins(coins.count + 1); }
void Dealer::Fail() { throw engine::Error("out of cards"); }
void Dealer::Secret() {}

std::string ProcedureShuffle::CoTag() const { return "Shuffle"; }
Routine ProcedureShuffle::DoExcecute(Boxed<IProcedureParam> param) {
    // Needs a Param whose deck is set. Yielding Deal's routine makes the dealing part of this
    // procedure.
    co_yield param.As<Param>().deck->Deal(param.As<Param>().times);
}

// Has to stand above Awkward's constructor and destructor, which may delete one, and above Pass,
// which makes one when given null.
class OnlyDeclared : public Object {};
Awkward::Awkward() = default;
Awkward::~Awkward() = default;
enum Awkward::Mode Awkward::Mode() const { return Mode::Calm; }
void Awkward::Consume(std::unique_ptr<int32_t>) {}
Ref<OnlyDeclared> Awkward::Pass(Ref<OnlyDeclared> object) { return object ? object : Make<OnlyDeclared>(); }
// clang-format on

}  // namespace QVClient::Samples
