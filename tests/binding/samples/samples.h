// Classes with every shape that crosses into Lua, bound like the game's own. docs/scripting.md uses them too.

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/lua_value.h"
#include "binding/slot.h"
#include "core/runtime/prelude.h"
#include "core/runtime/procedure_co_base.h"
#include "engine/math/vec.h"
#include "engine/object/bytes.h"
#include "engine/object/map.h"
#include "engine/time/date_time.h"

namespace QVClient::Samples {

// Swords is 0, Cups 5 and Coins 6, so a value and its position in the list differ, and 1 to 4 name
// no suit.
enum class Suit : uint8_t { Swords, Cups = 5, Coins };

// A tree held by value: copying a price copies its parts too, and a price cannot contain itself.
struct Price {
    int32_t gold = 0;
    std::string note;
    std::vector<Price> parts;

    int32_t Total() const;
    void Double();
};

// The destructor is protected and not virtual, so outside code cannot delete an object through
// this interface; its lifetime has to be managed through another base.
class IPlayable {
public:
    virtual int32_t Play(int32_t times) = 0;

protected:
    ~IPlayable() = default;
};

// The name changes through SetName alone and the cost is fixed at construction, while the public
// fields can be written directly.
class Card : public Object {
public:
    explicit Card(std::string name, int32_t cost = 1);
    ~Card() override;

    const std::string& Name() const;
    void SetName(std::string value);
    int32_t Cost() const;
    virtual std::string Describe() const;
    std::string ToString() const override;
    /// Goes through `Describe` and a private method.
    std::string GetCaption() const;
    void Burn();

    // Shared by all cards, spells included. Nothing in these classes sets it back, so compare it
    // with an earlier reading and not with 0.
    static inline int32_t burnt = 0;
    // Serves as the default count of Dealer::Order; the constructor does not hold cost against it.
    static constexpr int32_t MaxCost = 10;

    int32_t level = 1;
    Suit suit = Suit::Swords;
    Price price;
    Vec3 place;
    Weak<Card> partner;
    std::optional<int32_t> rank;
    // The vector packs its elements into bits and hands out proxy objects, so code that expects a
    // bool reference does not fit here.
    std::vector<bool> marks;
    // A raw array starts with both elements 0 and cannot be assigned as a whole, only element by
    // element.
    int32_t stats[2] = {};
    // Does not own its characters: whoever sets it must keep the text alive as long as the card
    // uses it.
    std::string_view motto;

private:
    std::string Frame(std::string_view text) const;

    std::string name;
    int32_t cost;
};

// Has two polymorphic bases, so its IPlayable part lies at another address than its Card part, and
// a conversion between the two has to adjust the pointer.
class Spell final : public Card, public IPlayable {
public:
    Spell();
    std::string Describe() const override;
    int32_t Play(int32_t times) override;

    int32_t played = 0;
};

// The derived class passes itself as T, so each one gets a base class of its own, with Ins
// returning the derived type.
template <class T>
class Service : public Object {
public:
    // Calls Make every time and stores nothing, so changes to one result do not show in the next.
    // T needs a constructor without arguments.
    static Ref<T> Ins() { return Make<T>(); }
    int32_t Twice(int32_t number) const { return 2 * number; }

    HAS_SLOT static int32_t Weigh(int32_t count) {
        // The lambda holds the built-in answer, 30 for a count of 3. It captures count by
        // reference, so it must not be kept past this call. The slot's name does not mention T, so
        // all classes built on Service share it.
        return binding::Replaceable("QVClient.Samples.Service.Weigh", [&] { return count * 10; }, count);
    }
};

class Deck final : public Service<Deck> {
public:
    void Add(Ref<Card> card);
    Ref<Card> Next();
    int32_t Size() const;
    const Card& Top() const;
    Routine Deal(int32_t count);

    // The reference is fixed, the list behind it is not: cards can be added, but the list cannot
    // be swapped, and the const member rules out assigning one Deck to another.
    const Ref<List<Ref<Card>>> cards = MakeList<Ref<Card>>();
    Ref<engine::Map<std::string, int32_t>> counts = Make<engine::Map<std::string, int32_t>>();
    // Iterates by the suits' numbers: Swords, Cups, Coins.
    std::map<Suit, Price> prices;
    // Deal appends and never clears, so two runs of Deal(2) leave 1, 2, 1, 2.
    std::vector<int32_t> dealt;
    Delegate<void(Ref<Card>)> onAdded;
};

/// Scripts see it as a number.
class Coins {
public:
    // Explicit, so that a plain number does not silently become Coins in C++.
    explicit Coins(int64_t count = 0) : count(count) {}
    int64_t count;
};

class Dealer {
public:
    // There are no Dealer objects, just static functions.
    Dealer() = delete;

    static int32_t Sum(int32_t a, int32_t b);
    static std::string Pick(int32_t number);
    static std::string Pick(float number);
    static std::string Pick(const std::string& text);
    static std::string Pick(Suit suit);
    static std::string Pick(Ref<Card> card);
    static std::string Pick(Ref<Spell> spell);
    static std::string Pick(Vec2 a, Vec2 b);
    static std::string Pick(Vec3 a, Vec3 b);
    // C++ callers can leave out trailing arguments only: to pass a scale they must give count,
    // name and suit as well.
    static std::string Order(int32_t count = Card::MaxCost, std::string_view name = "ale", Suit suit = Suit::Cups,
                             Vec3 scale = Vec3::One(), float share = 0.5f, Ref<Card> card = nullptr);
    static bool Divide(int32_t number, int32_t& quotient, int32_t by, std::string& text);
    // Values from 2^63 up do not fit as positive numbers into Lua's signed 64-bit integer.
    static uint64_t Echo(uint64_t number);
    static uint16_t Narrow(uint16_t number);
    static Bytes Reverse(engine::ByteView bytes);
    static std::optional<std::string> Find(std::optional<int32_t> id);
    static engine::DateTime Tomorrow(engine::DateTime today);
    static Vec3 Mix(bool flip, Vec3 a, double weight, int8_t shift, std::string_view axis, Vec2 b, int64_t far,
                    std::string label, Suit suit, float last);
    static int32_t Total(std::span<const int32_t> numbers);
    static std::vector<std::string> Words(const std::string& text);
    static int32_t Appraise(const Price& price);
    static Ref<List<int32_t>> Grow(Ref<List<int32_t>> list);
    static Ref<Object> Forget(Ref<Card> card);
    static int32_t PlayTwice(Ref<IPlayable> playable);
    static std::string NameOf(const Card& card);
    static std::string_view TypeName(const engine::Type& type);
    static int32_t Ask(Delegate<int32_t(int32_t)> question);
    static Price Haggle(const Delegate<void(Price&, int32_t&)>& offer);
    static Delegate<int32_t(int32_t)> Adder(int32_t step);
    static binding::LuaValue Lookup(binding::LuaTable table, binding::LuaValue key);
    static std::string Say(std::string_view format, engine::FormatArgs args = {});
    static Coins Interest(Coins coins);
    static void Fail();
    NO_SCRIPT static void Secret();
};

class ProcedureShuffle final : public ProcedureCoBase {
public:
    // The procedure receives this as its base type and casts it back. The deck starts out null and
    // has to be set before the run.
    struct Param : IProcedureParam {
        Ref<Deck> deck;
        int32_t times = 1;
    };
    std::string CoTag() const override;

protected:
    Routine DoExcecute(Boxed<IProcedureParam> param) override;
};

// Gets its body in samples.cpp, so those who include this header can pass a Ref to it without
// seeing inside.
class OnlyDeclared;
struct Unfinished;

/// None of this may break the build.
class Awkward : public Object {
public:
    Awkward();
    // Defaulting it here would have to delete `hidden` while its type is incomplete, which does
    // not compile.
    ~Awkward() override;

    enum class Mode { Calm };
    // The method's name hides the enum's, so from here on the type has to be written as `enum
    // Mode`.
    enum Mode Mode() const;

    void NeverDefined(int32_t number);
    // A declaration may take or return an incomplete type by value; a call may not. Code that
    // looks at the signature must therefore not ask for the type's size.
    static void TakeByValue(Unfinished value);
    static std::vector<Unfinished> Many();
    static std::optional<Unfinished> Maybe(Delegate<void(Unfinished)> callback);
    static void Consume(std::unique_ptr<int32_t> owned);
    static void Poke(void* memory, int32_t* number, void (*function)());
    static Ref<OnlyDeclared> Pass(Ref<OnlyDeclared> object);
    // Has no address until T is chosen.
    template <class T>
    void Visit(T visitor);

    // Type traits call this copyable, because std::vector declares its copy constructor for any
    // element, yet making a copy does not compile.
    struct Owner {
        std::vector<std::unique_ptr<int32_t>> owned;
    };
    std::vector<Owner> owners;
    // Holds 0 to 7. Neither a pointer nor a non-const reference can refer to a bit-field, so it
    // must be read and written by value.
    uint32_t bits : 3 = 0;
    static std::string neverStored;

private:
    std::unique_ptr<OnlyDeclared> hidden;
};

class NeverBuilt : public Object {
public:
    virtual void Run();
};

/// Tools for the content's authors stay out of the scripts' reach.
class DeckEditor : public Object {
public:
    int32_t Count() const { return 0; }
};

}  // namespace QVClient::Samples
