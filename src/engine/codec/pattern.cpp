/*
 * Runs regular expressions through PCRE2. A pattern is compiled once, and `Find` does the
 * searching for the other methods: `FindAll` calls it repeatedly, and replacing and splitting walk
 * the list of matches that results. Copies of a pattern share the compiled code, while each search
 * has match data of its own, and one set of limits applies to all searches.
 */
#include "engine/codec/pattern.h"

#include <new>

// Must come before the header, which uses it to choose the functions for 8-bit text.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/object/format.h"

namespace engine {
namespace {

// Counts the matcher's internal steps, not time. Exceeding either limit makes the match return a
// negative code, which `Find` turns into an exception.
constexpr uint32_t kStepLimit = 1'000'000;
constexpr uint32_t kMemoryLimitInKiB = 16 * 1024;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// An empty view may hold a null pointer, which not every PCRE2 release accepts, so it gets a valid
// one.
PCRE2_SPTR UnitsOf(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string MessageOf(int error) {
    PCRE2_UCHAR message[256] = {};
    pcre2_get_error_message(error, message, sizeof message);
    return reinterpret_cast<const char*>(message);
}

// Made on first use and kept for the life of the process. It is not changed afterwards, so threads
// can share it.
pcre2_match_context* Limits() {
    static pcre2_match_context* const limits = [] {
        pcre2_match_context* context = pcre2_match_context_create(nullptr);
        if (!context) throw std::bad_alloc();
        pcre2_set_match_limit(context, kStepLimit);
        pcre2_set_heap_limit(context, kMemoryLimitInKiB);
        return context;
    }();
    return limits;
}

// Skips continuation bytes, so from 0 it goes to 2 over a two-byte character. At the end of the
// text it answers with size + 1, which `Find` refuses, and that ends the loop in `FindAll`.
size_t NextCharacter(std::string_view text, size_t at) {
    do {
        ++at;
    } while (at < text.size() && (text[at] & 0xC0) == 0x80);
    return at;
}

// Only one digit is read, so "$12" is group 1 followed by "2". A number without a group stays as
// written, as does a lone "$" at the end.
std::string Expand(std::string_view replacement, const PatternMatch& match) {
    std::string text;
    for (size_t at = 0; at < replacement.size(); ++at) {
        const char next = replacement[at] == '$' && at + 1 < replacement.size() ? replacement[at + 1] : '\0';
        if (next >= '0' && next <= '9' && static_cast<size_t>(next - '0') < match.groups.size()) {
            text += match.groups[next - '0'];
            ++at;
        } else {
            text += replacement[at];
            if (next == '$') ++at;
        }
    }
    return text;
}

}  // namespace

Pattern::Pattern(std::string_view expression) {
    int error = 0;
    size_t offset = 0;
    // With the last option, malformed UTF-8 in a searched text does not match, rather than making
    // the search fail.
    pcre2_code* compiled = pcre2_compile(UnitsOf(expression), expression.size(),
                                         PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!compiled) throw CodecError(Format("Bad pattern \"{0}\" at {1}: {2}", expression, offset, MessageOf(error)));
    code = std::shared_ptr<pcre2_code>(compiled, pcre2_code_free);
}

std::string Pattern::Escape(std::string_view text) {
    // The hyphen matters inside brackets, and the space and "#" matter under "(?x)", so the result
    // can be put into a larger expression.
    constexpr std::string_view kSpecial = R"(\^$.|?*+()[]{}-# )";
    std::string escaped;
    for (char c : text) {
        if (kSpecial.find(c) != kSpecial.npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool Pattern::IsMatch(std::string_view text) const {
    return Find(text).has_value();
}

std::optional<PatternMatch> Pattern::Find(std::string_view text, size_t start) const {
    // A start equal to the size is allowed, since an empty match can lie at the very end.
    if (start > text.size()) return {};
    const auto* compiled = static_cast<const pcre2_code*>(code.get());
    const Owned<pcre2_match_data> data(pcre2_match_data_create_from_pattern(compiled, nullptr), pcre2_match_data_free);
    if (!data) throw std::bad_alloc();
    const int groupsSet = pcre2_match(compiled, UnitsOf(text), text.size(), start, 0, data.get(), Limits());
    if (groupsSet == PCRE2_ERROR_NOMATCH) return {};
    if (groupsSet < 0) throw CodecError(Format("Gave up on a pattern: {0}", MessageOf(groupsSet)));

    const size_t* bounds = pcre2_get_ovector_pointer(data.get());
    PatternMatch match{.position = bounds[0]};
    match.groups.resize(pcre2_get_ovector_count(data.get()));
    // `groupsSet` is one more than the highest group that took part, so later groups keep their
    // empty text. For "(a)|(b)", the text "a" gives 2 of 3 entries; "b" gives 3, with the first
    // group unset.
    for (int group = 0; group < groupsSet; ++group, bounds += 2) {
        if (bounds[0] != PCRE2_UNSET) match.groups[group] = text.substr(bounds[0], bounds[1] - bounds[0]);
    }
    return match;
}

std::vector<PatternMatch> Pattern::FindAll(std::string_view text) const {
    std::vector<PatternMatch> matches;
    for (size_t start = 0; auto match = Find(text, start);) {
        // After an empty match the search must move on by a character, or it would find the same
        // one forever. "a*" in "baa" matches at 0, at 1 to 3, and empty at 3. This reads the
        // match, so it precedes the move.
        start = match->Text().empty() ? NextCharacter(text, match->position) : match->End();
        matches.push_back(std::move(*match));
    }
    return matches;
}

std::string Pattern::Replace(std::string_view text, std::string_view replacement) const {
    return ReplaceEach(text, [&](const PatternMatch& match) { return Expand(replacement, match); });
}

std::string Pattern::ReplaceEach(std::string_view text,
                                 const std::function<std::string(const PatternMatch&)>& replace) const {
    std::string result;
    size_t copied = 0;
    // All matches are found before the first replacement, so inserted text is not searched.
    for (const PatternMatch& match : FindAll(text)) {
        result.append(text.substr(copied, match.position - copied)).append(replace(match));
        copied = match.End();
    }
    return result.append(text.substr(copied));
}

std::vector<std::string> Pattern::Split(std::string_view text) const {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (const PatternMatch& match : FindAll(text)) {
        pieces.emplace_back(text.substr(start, match.position - start));
        start = match.End();
    }
    // There is one piece more than there are matches: splitting "a,b," at "," gives "a", "b" and
    // an empty piece.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

}  // namespace engine
