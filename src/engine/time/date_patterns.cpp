// Writing and reading a `DateTime` by pattern. The notation is described in date_time.h.

#include <algorithm>
#include <span>
#include <vector>

#include "engine/object/error.h"
#include "engine/object/strings.h"
#include "engine/time/date_time.h"

namespace engine {
namespace {

// A tick is 100 ns, so seven digits hold the fraction of a second exactly, and a longer run of f
// or F is malformed.
constexpr int FractionDigits = 7;
constexpr int ShortNameLength = 3;
/// A year of two digits below this is in the twenty-first century.
constexpr int CenturyPivot = 50;

constexpr std::string_view MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::string_view HalfDayNames[] = {"AM", "PM"};

struct StandardForm {
    std::string_view letters;
    std::string_view pattern;
};

// A pattern of one character is looked up in `letters`, so M and m choose the same form while d
// and D differ.
constexpr StandardForm StandardForms[] = {
    {"d", "MM/dd/yyyy"},
    {"D", "dddd, dd MMMM yyyy"},
    {"t", "HH:mm"},
    {"T", "HH:mm:ss"},
    {"g", "MM/dd/yyyy HH:mm"},
    {"G", "MM/dd/yyyy HH:mm:ss"},
    {"f", "dddd, dd MMMM yyyy HH:mm"},
    {"F", "dddd, dd MMMM yyyy HH:mm:ss"},
    {"Mm", "MMMM dd"},
    {"Yy", "yyyy MMMM"},
    {"s", "yyyy-MM-ddTHH:mm:ss"},
    {"Oo", "yyyy-MM-ddTHH:mm:ss.fffffff"},
};

/// A run of one field letter, or one byte that stands for itself.
struct Token {
    char letter;
    // Zero marks a literal, so a field has a count of at least 1. A character of several bytes
    // becomes several literals in a row.
    int count = 0;

    bool IsLiteral() const { return count == 0; }
    bool IsName() const { return letter == 't' || ((letter == 'M' || letter == 'd') && count >= ShortNameLength); }

    std::span<const std::string_view> Names() const {
        if (letter == 't') return HalfDayNames;
        return letter == 'M' ? std::span<const std::string_view>(MonthNames) : DayNames;
    }

    std::string_view Name(int index) const {
        // "MMM" cuts January to "Jan", and a longer run gives it whole. The half day is cut to the
        // run, so "t" gives "A" and "tt" gives "AM".
        return letter == 't' || count == ShortNameLength ? Names()[index].substr(0, count) : Names()[index];
    }
};

using Tokens = std::vector<Token>;

/// Takes one field, quotation or character off the front of the pattern. False if that is malformed.
bool TakeTokens(std::string_view& pattern, Tokens& tokens) {
    constexpr std::string_view FieldLetters = "yMdHhmsfFt";
    constexpr std::string_view HourAndMinute = "HVov";
    // The pattern must not be empty here, which the loop in `Tokenize` ensures.
    char first = pattern[0];
    size_t length = 1;
    // This has to come before the field letters, or the H would be taken as an hour and "Vov" as
    // plain text.
    if (pattern.starts_with(HourAndMinute)) {
        length = HourAndMinute.size();
        tokens.insert(tokens.end(), {{'H', 2}, {'m', 2}});
    } else if (FieldLetters.find(first) != FieldLetters.npos) {
        length = std::min(pattern.find_first_not_of(first), pattern.size());
        if ((first == 'f' || first == 'F') && length > FractionDigits) return false;
        // The whole run is consumed, but its count stops at 7, which also keeps the numbers read
        // for it well inside an int.
        tokens.push_back({first, static_cast<int>(std::min<size_t>(length, FractionDigits))});
    } else if (first == '\'' || first == '"') {
        size_t closing = pattern.find(first, 1);
        if (closing == pattern.npos) return false;
        // Inside quotes neither field letters nor a backslash have a meaning. An empty pair adds
        // no token.
        for (char quoted : pattern.substr(1, closing - 1)) tokens.push_back({quoted});
        length = closing + 1;
    } else if (first == '\\') {
        if (pattern.size() < 2) return false;
        tokens.push_back({pattern[length++]});
    } else if (first != '%') {
        // A percent sign adds no token but is still consumed. It makes "%d" two characters long,
        // which keeps it away from the standard forms and leaves a single field d.
        tokens.push_back({first});
    }
    pattern.remove_prefix(length);
    return true;
}

std::optional<Tokens> Tokenize(std::string_view pattern) {
    if (pattern.size() == 1) {
        auto form = std::ranges::find_if(StandardForms,
                                         [&](StandardForm form) { return Strings::Contains(form.letters, pattern); });
        // One character outside the table is malformed, so an hour alone has to be written "%H".
        if (form == std::end(StandardForms)) return std::nullopt;
        pattern = form->pattern;
    }
    Tokens tokens;
    while (!pattern.empty()) {
        if (!TakeTokens(pattern, tokens)) return std::nullopt;
    }
    return tokens;
}

std::string Digits(int64_t value, int least) {
    std::string digits = std::to_string(value);
    // Pads but does not cut: with a `least` of 2, 7 becomes "07" and 2024 stays "2024".
    return std::string(std::max<int>(least - std::ssize(digits), 0), '0') + digits;
}

void WriteField(std::string& text, DateTime time, Token token) {
    auto twoDigits = [&](int value) { text += Digits(value, std::min(token.count, 2)); };
    auto name = [&](int index) { text += token.Name(index); };
    switch (token.letter) {
        // The year 2005 is "5" for y, "05" for yy and "2005" for yyyy.
        case 'y': text += Digits(token.count <= 2 ? time.Year() % 100 : time.Year(), token.count); return;
        case 'M': return token.IsName() ? name(time.Month() - 1) : twoDigits(time.Month());
        case 'd': return token.IsName() ? name(static_cast<int>(time.DayOfWeek())) : twoDigits(time.Day());
        case 'H': return twoDigits(time.Hour());
        // Hours 0 and 12 both become 12, and 13 becomes (13 + 11) % 12 + 1 = 1.
        case 'h': return twoDigits((time.Hour() + 11) % 12 + 1);
        case 'm': return twoDigits(time.Minute());
        case 's': return twoDigits(time.Second());
        case 't': return name(time.Hour() / 12);
    }
    // Only f and F get here. Leading zeros count, and surplus digits are cut off, not rounded:
    // 500,000 ticks are "0500000", of which "ff" writes "05".
    std::string fraction = Digits(time.Ticks() % TimeSpan::TicksPerSecond, FractionDigits).substr(0, token.count);
    // If there are only zeros the search gives npos, and npos + 1 wraps to 0, so the whole
    // fraction goes.
    if (token.letter == 'F') fraction.erase(fraction.find_last_not_of('0') + 1);
    // A whole second written with "ss.FFF" ends as "09" rather than "09.".
    if (fraction.empty() && text.ends_with('.')) text.pop_back();
    text += fraction;
}

/// Gathers the fields of one text, token by token.
class DateReader {
public:
    explicit DateReader(std::string_view text) : rest(text) {}

    std::optional<DateTime> Read(const Tokens& tokens) {
        for (size_t at = 0; at < tokens.size(); ++at) {
            if (Take(tokens[at])) continue;
            // A fraction that may be empty may be left out together with its point.
            if (tokens[at].letter != '.') return std::nullopt;
            // "14:05:09" fits "H:m:s.FFFFFFF" this way: the point is not found, and the F after it
            // is stepped over.
            ++at;
            if (at == tokens.size() || tokens[at].letter != 'F') return std::nullopt;
        }
        return rest.empty() ? Assemble() : std::nullopt;
    }

private:
    bool Take(Token token) {
        if (token.IsLiteral()) {
            if (!rest.starts_with(token.letter)) return false;
            rest.remove_prefix(1);
            return true;
        }
        // "H" takes both 9 and 09, while "HH" insists on two digits.
        auto twoDigits = [&] { return TakeNumber(std::min(token.count, 2), 2); };
        switch (token.letter) {
            case 'y': return Set(year, TakeYear(token.count));
            case 'M': return Set(month, token.IsName() ? TakeName(token, 1) : twoDigits());
            case 'd': return token.IsName() ? Set(weekday, TakeName(token, 0)) : Set(day, twoDigits());
            case 'H': return Set(hour, twoDigits());
            // `Set` has to come first, because `hour` is sure to hold a value only once it has
            // succeeded.
            case 'h': return Set(hour, twoDigits()) && *hour <= 12;
            case 'm': return Set(minute, twoDigits());
            case 's': return Set(second, twoDigits());
            case 't': return Set(halfDay, TakeName(token, 0));
            // A run of f wants exactly as many digits as it is long, a run of F any number from
            // none up to that.
            default: return Set(fraction, TakeFraction(token.letter == 'f' ? token.count : 0, token.count));
        }
    }

    /// A field that is given twice must say the same both times.
    static bool Set(std::optional<int>& field, std::optional<int> value) {
        if (!value || (field && field != value)) return false;
        field = value;
        return true;
    }

    std::optional<int> TakeNumber(int least, int most) {
        int value = 0;
        int taken = 0;
        for (; taken < most && !rest.empty() && rest[0] >= '0' && rest[0] <= '9'; ++taken, rest.remove_prefix(1)) {
            value = value * 10 + (rest[0] - '0');
        }
        // On failure the digits are already gone from `rest`. `Read` gives up then, so nothing has
        // to be put back.
        return taken >= least ? std::optional(value) : std::nullopt;
    }

    std::optional<int> TakeYear(int count) {
        if (count > 2) return TakeNumber(count, std::max(count, 4));
        auto inCentury = TakeNumber(count, 2);
        if (!inCentury) return std::nullopt;
        // 49 becomes 2049 and 50 becomes 1950.
        return *inCentury + (*inCentury < CenturyPivot ? 2000 : 1900);
    }

    std::optional<int> TakeFraction(int least, int most) {
        size_t before = rest.size();
        auto ticks = TakeNumber(least, most);
        // The digits taken are counted, because the value alone would lose leading zeros: "5"
        // becomes 5,000,000 ticks, but "05" becomes 500,000.
        for (size_t digits = before - rest.size(); ticks && digits < FractionDigits; ++digits) *ticks *= 10;
        return ticks;
    }

    std::optional<int> TakeName(Token token, int firstNumber) {
        for (int index = 0; index < std::ssize(token.Names()); ++index) {
            std::string_view name = token.Name(index);
            if (!Strings::EqualsIgnoreCase(rest.substr(0, name.size()), name)) continue;
            rest.remove_prefix(name.size());
            return firstNumber + index;
        }
        return std::nullopt;
    }

    std::optional<DateTime> Assemble() {
        // The clock is asked only when the year is missing. "14:05" falls on today, and a month
        // alone on its first day in this year.
        if (!year) {
            DateTime today = DateTime::Now();
            if (!month && !day) {
                month = today.Month();
                day = today.Day();
            }
            year = today.Year();
        }
        int hours = hour.value_or(0);
        int minutes = minute.value_or(0);
        int seconds = second.value_or(0);
        // "14:00 AM" contradicts itself, but "14:00 PM" passes and stays at 14.
        if (halfDay == 0 && hours > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 2 PM becomes 14.
        if (halfDay && hours <= 12) hours = hours % 12 + 12 * *halfDay;

        // Checked beforehand because the constructor throws, whereas a text such as "2024-02-30"
        // has to give none.
        if (!DateTime::Exists(*year, month.value_or(1), day.value_or(1), hours, minutes, seconds)) return std::nullopt;
        DateTime time = DateTime(*year, month.value_or(1), day.value_or(1), hours, minutes, seconds) +
                        TimeSpan(fraction.value_or(0));
        if (weekday && weekday != static_cast<int>(time.DayOfWeek())) return std::nullopt;
        return time;
    }

    std::string_view rest;
    std::optional<int> year, month, day, weekday, halfDay, hour, minute, second, fraction;
};

/// Every form that `Parse` knows.
std::vector<Tokens> CommonForms() {
    constexpr std::string_view Dates[] = {"yyyy-M-d",    "yyyy/M/d",    "yyyy.M.d",  "yyyy年M月d日",
                                          "M/d/yyyy",    "M-d-yyyy",    "M/d",       "MMMM d, yyyy",
                                          "MMM d, yyyy", "d MMMM yyyy", "d MMM yyyy"};
    // H serves before tt as well, since `Assemble` applies the half day whichever letter read the
    // hour.
    constexpr std::string_view Times[] = {"H:m", "H:m:s.FFFFFFF", "H:m tt", "H:mtt", "H:m:s tt", "H tt", "Htt"};
    std::vector<Tokens> forms;
    for (std::string_view time : Times) forms.push_back(*Tokenize(time));
    for (std::string_view date : Dates) {
        forms.push_back(*Tokenize(date));
        for (std::string_view time : Times) {
            // T is no field letter, so it stands for itself. With 7 times and 11 dates this makes
            // 7 + 11 * 15 = 172 forms.
            for (char between : {' ', 'T'}) forms.push_back(*Tokenize(Format("{0}{1}{2}", date, between, time)));
        }
    }
    return forms;
}

}  // namespace

std::string DateTime::ToString(std::string_view pattern) const {
    auto tokens = Tokenize(pattern.empty() ? "G" : pattern);
    if (!tokens) throw FormatError(Format("\"{0}\" is no pattern for a date", pattern));
    std::string text;
    for (Token token : *tokens) {
        if (token.IsLiteral()) {
            text += token.letter;
        } else {
            WriteField(text, *this, token);
        }
    }
    return text;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    auto tokens = Tokenize(pattern);
    // A malformed pattern gives none here, where `ToString` throws. Empty text is refused up
    // front, because "%F" is content with no digits and would turn it into today's midnight.
    return tokens && !text.empty() ? DateReader(text).Read(*tokens) : std::nullopt;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Built by the first call and shared by later ones. Other threads that arrive meanwhile wait
    // for it.
    static const std::vector<Tokens> forms = CommonForms();
    // The forms contain single spaces only, so runs of blanks shrink to one. `tidy` has to outlive
    // the readers, which look into it.
    std::string tidy = Strings::Join(Strings::SplitAny(Strings::Trim(text), " \t", Strings::EmptyPieces::Drop), " ");
    for (const Tokens& form : forms) {
        // Each form needs a new reader, because a failed one has consumed text and filled fields.
        if (auto time = DateReader(tidy).Read(form)) return time;
    }
    return std::nullopt;
}

}  // namespace engine
