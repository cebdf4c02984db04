/*
 * Checks the text that Format builds from a pattern and its arguments, and the errors it throws
 * for patterns it can't read. The enum below is declared to the type registry first, since both
 * showing a value by name and parsing a name depend on that table.
 */
#include "engine/object/format.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/object/error.h"
#include "support/engine/checked_fixture.h"

namespace engine {
namespace {

using FormatTest = testing_support::CheckedFixture;

enum class Suit { Cups = 1, Wands };
// The numbers must match the enumerators of Suit, as names are looked up by value; Suit{7} is not
// listed and so shows as 7.
constexpr Enumerator kSuits[] = {{"Cups", 1}, {"Wands", 2}};

TEST_F(FormatTest, ShowsEachKindOfValue) {
    Type::Declare(typeid(Suit), "Cards.Suit", kSuits);
    // Padding counts characters, not bytes: the two in "卡牌" get one space at width 3. Halves round
    // away from zero on the decimal form, so 2.675 gives 2.68 although the nearest double lies
    // slightly below it. A result that rounds to zero loses its minus sign.
    const std::pair<std::string, std::string_view> cases[] = {
        {Format("{1}{0}{1} {{{0}}}", "a", 'b'), "bab {a}"},
        {Format("{0} {1} {2} {2:D}", true, Suit{7}, Suit::Wands), "True 7 Wands 2"},
        {Format("[{0}{1}{2}]", nullptr, std::optional<int>(), Ref<Object>()), "[]"},
        {Format("[{0,3}][{0,-3}][{1, 3}]", 5, "卡牌"), "[  5][5  ][ 卡牌]"},
        {Format("{0} {1} {2} {3} {4}", 12.f, 2.5, 0.1f, -0.f, 1e6f), "12 2.5 0.1 0 1000000"},
        {Format("{0} {1} {2}", 1e-4, 1.5e-5, -1e20), "0.0001 1.5E-05 -1E+20"},
        {Format("{0} {1}", std::numeric_limits<int64_t>::min(), -std::numeric_limits<float>::infinity()),
         "-9223372036854775808 -Infinity"},
        {Format("{0:D2} {1:D3} {2:X2} {3:x}", 7, -7, uint8_t{10}, -1), "07 -007 0A ffffffff"},
        {Format("{0:F2} {1:F0} {2:F1} {3:N0} {4:F2}", 2.675, 99.5f, -0.04, 1234567, 0.005),
         "2.68 100 0.0 1,234,567 0.01"},
        {Format("{0:0.0} {1:00} {2:0.##} {3:0%} {4:F2}", 0.25f, 3, 1.5, 0.125, 1e-9), "0.3 03 1.5 13% 0.00"},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
    EXPECT_EQ(Type::Find("Suit"), &TypeOf<Suit>());
    EXPECT_EQ(ParseEnum<Suit>("Cups"), Suit::Cups);
}

TEST_F(FormatTest, RefusesMalformedPlaceholders) {
    // One argument is passed, so index 0 is the only valid one and "{1}" is already out of range.
    for (const char* format : {"{", "}", "{}", "{1}", "{-1}", "{x}", "{0,}", "{0,99999999}", "{0:Q}", "{0"}) {
        EXPECT_THROW(Format(format, 1), FormatError) << format;
    }
}

}  // namespace
}  // namespace engine
