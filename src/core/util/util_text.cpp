/*
 * Builds texts for the player from times and numbers, measures and parses texts, and keeps the
 * pairs of `UserSavedData`. Words come by id through `Hooks::tableString`, so they are empty until
 * that hook is set. Times come in as ticks and are cut to whole seconds before they are split into
 * units.
 */
#include <algorithm>

#include "core/util/util.h"
#include "engine/codec/pattern.h"
#include "engine/object/format.h"
#include "engine/object/strings.h"

using engine::Format, engine::ToText;
namespace Strings = engine::Strings;

namespace {

/// Ids in the Strings table.
enum class Word : int32_t {
    TenThousands = 58,
    Months = 110,
    Days = 111,
    Hours = 112,
    Minutes = 113,
    Seconds = 114,
    Ago = 115,
    One = 133,  // and so on, up to nine
    Zero = 142,
    Ten = 143,
    Hundred = 144,
    Thousand = 145,
    TenThousand = 146,
    PerCent = 454,
};

// In seconds, not ticks. A month counts as 30 days, whatever the calendar says.
constexpr int64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour, kMonth = 30 * kDay;

std::string TextOf(Word word, int32_t offset = 0) {
    // The offset counts on from the word's id, so the digits one to nine must keep the consecutive
    // ids 133 to 141: `One` with offset 4 is 137, the five.
    return Util::Hooks::tableString(static_cast<int32_t>(word) + offset);
}

// `digits` is how many digits are left, counting the current one. Ten and hundred return at six
// and seven digits, where they count ten-thousands. The last digit has no place word, nor has one
// with more than seven digits left.
std::string PlaceWord(size_t digits) {
    switch (digits) {
        case 2:
        case 6: return TextOf(Word::Ten);
        case 3:
        case 7: return TextOf(Word::Hundred);
        case 4: return TextOf(Word::Thousand);
        case 5: return TextOf(Word::TenThousand);
        default: return "";
    }
}

int32_t WidthOf(char16_t unit) {
    // The ASCII test has to come first, because `std::isalnum` is undefined for values beyond an
    // unsigned char.
    return unit < 0x80 && std::isalnum(unit) ? 1 : 2;
}

std::vector<std::string> NonEmptyParts(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts = Strings::Split(text, separator);
    std::erase(parts, "");
    return parts;
}

}  // namespace

std::string Util::FormatTimeCountDown(int64_t tick) {
    // A time that has run out shows as 0:00:00.
    const int32_t seconds = std::max(0, static_cast<int32_t>(tick / ONESECONDS));
    const std::string days = seconds >= kDay ? Format("{0}{1} ", seconds / kDay, TextOf(Word::Days)) : "";
    // 93,784 seconds are 1 day and 7,384 seconds, those are 2 hours and 184 seconds, and these 3
    // minutes and 4 seconds: 2:03:04 after the day. Only the hours go without a leading zero.
    return Format("{0}{1}:{2:D2}:{3:D2}", days, seconds % kDay / kHour, seconds % kHour / kMinute, seconds % kMinute);
}

std::string Util::FormatTime(int64_t tick) {
    constexpr std::pair<int64_t, Word> units[] = {
        {kMonth, Word::Months}, {kDay, Word::Days}, {kHour, Word::Hours}, {kMinute, Word::Minutes}, {1, Word::Seconds}};
    // At least one second, so the search below always finds a unit, at the latest `Seconds`. A
    // time in the future also reads as one second ago.
    const int64_t seconds = std::max<int64_t>(1, (engine::DateTime::Now().Ticks() - tick) / ONESECONDS);
    // Takes the first unit that fits, so `units` must run from the largest to the smallest. 5,400
    // seconds give 1 hour, and the rest is dropped.
    const auto [length, word] = *std::ranges::find_if(units, [&](const auto& unit) { return seconds >= unit.first; });
    return Format("{0}{1}{2}", seconds / length, TextOf(word), TextOf(Word::Ago));
}

std::string Util::FormatMoney(int32_t count) {
    // 100,000 is still written out, while 123,456 becomes 12 and the word for ten-thousands.
    return count <= 100'000 ? ToText(count) : ToText(count / 10'000) + TextOf(Word::TenThousands);
}

std::string Util::FormatPer(float per) {
    std::string number = ToText(per * 100, "0.0");
    // 0.5 gives "50.0" and then "50", while 0.125 keeps its "12.5".
    if (number.ends_with(".0")) number.resize(number.size() - 2);
    return number + TextOf(Word::PerCent);
}

std::string Util::NumberToChinese(int32_t number) {
    std::string words;
    // Each round says the leading digit and its place, then goes on with the rest read as a
    // number. 345 gives three, hundred, four, ten, five, and the single digit at the end leaves
    // the loop.
    for (std::string digits = ToText(number);; digits = ToText(Strings::ToInt64(digits.substr(1)))) {
        words += digits[0] >= '1' && digits[0] <= '9' ? TextOf(Word::One, digits[0] - '1') : TextOf(Word::Zero);
        if (digits.size() == 1) return words;
        words += PlaceWord(digits.size());
    }
}

std::string Util::LoadVersion() {
    return Hooks::gameVersion();
}

int32_t Util::CharacterCount(std::string_view str) {
    int32_t width = 0;
    for (char16_t unit : engine::Utf::ToUtf16(str)) width += WidthOf(unit);
    return width;
}

int32_t Util::CharacterSub(std::string_view str, int32_t len) {
    // An empty text gives -1, as the loop never runs. For "a", a Chinese character and "b" with a
    // `len` of 2, the width grows to 1 and then 3, so the answer is 1.
    int32_t index = -1, width = 0;
    for (char16_t unit : engine::Utf::ToUtf16(str)) {
        ++index;
        width += WidthOf(unit);
        if (width > len) break;
    }
    return index;
}

bool Util::IsValidEmail(std::string_view strIn) {
    // Built on the first call and kept. The pattern spans the whole text, and its last part must
    // be two to four letters or one to three digits.
    static const engine::Pattern address(
        R"(^([\w\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([\w-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)");
    return address.IsMatch(strIn);
}

bool Util::GetOrderExtParam(std::string_view extStr, std::string& userId, int32_t& serverId, int32_t& itemId) {
    const std::vector<std::string> pieces = NonEmptyParts(extStr, ",");
    // Cleared first, so that an answer of false leaves an empty user and zeros behind.
    userId.clear();
    serverId = itemId = 0;

    std::vector<std::string> values;
    for (std::string_view name : {"uid", "sid", "iid"}) {
        // The number of values found so far is also the index of the next piece, so uid, sid and
        // iid must come in this order. Pieces after the third are ignored.
        if (pieces.size() <= values.size()) return false;
        const std::vector<std::string> parts = NonEmptyParts(pieces[values.size()], ":");
        // Empty parts are already gone, so "uid:" has one part only and is refused.
        if (parts.size() < 2 || parts[0] != name) return false;
        values.push_back(parts[1]);
    }
    userId = values[0];
    serverId = Strings::ToInt32(values[1]);
    itemId = Strings::ToInt32(values[2]);
    return true;
}

void Util::UserSavedData::FromString(std::string_view str) {
    for (const std::string& piece : Strings::Split(str, "&")) {
        const std::vector<std::string> parts = Strings::Split(piece, "=");
        // A key that comes again replaces the earlier value.
        if (parts.size() >= 2) dict[parts[0]] = parts[1];
    }
}

std::string Util::UserSavedData::ToString() const {
    std::vector<std::string> entries;
    for (const auto& [key, value] : dict) entries.emplace_back(key).append("=").append(value);
    return Strings::Join(entries, "&");
}

std::string Util::UserSavedData::SetValue(std::string key, std::string value) {
    dict[key] = value;
    return key + "=" + value;
}

std::string Util::UserSavedData::GetValue(std::string_view key, std::string def) const {
    // `def` is only for a missing key. A key stored with an empty value gives the empty text.
    return dict.contains(key) ? dict.at(key) : def;
}

void Util::UserSavedData::Clear() {
    dict.clear();
}
