// A text and a pattern, split at the first line break, go through everything that reads text from scripts and tables.

#include <cstdlib>

#include "engine/math/color.h"
#include "engine/object/error.h"
#include "engine/object/strings.h"
#include "engine/time/date_time.h"

using namespace engine;

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

void CheckText(std::string_view text, std::string_view separator) {
    std::string repaired = Utf::Repaired(text);
    Require(Utf::IsValid(repaired) && Utf::FromUtf16(Utf::ToUtf16(text)) == repaired);
    int32_t middle = Utf::Length(text) / 2;
    Require(Utf::Substring(text, 0, middle) + Utf::Substring(text, middle) == text);
    Require(Strings::Join(Strings::Split(text, separator), separator) == text);
    if (auto whole = Strings::ParseInt32(text)) Require(Strings::ParseDouble(text) == *whole);
    if (auto color = Color::Parse(text)) Require(Color::Parse("#" + color->ToHex())->Packed() == color->Packed());
}

void CheckDate(std::string_view text, std::string_view pattern) {
    DateTime time = DateTime::ParseExact(text, pattern).value_or(DateTime::Parse(text).value_or(DateTime::Max()));
    Require(DateTime::ParseExact(time.ToString("o"), "o") == time);
    try {
        DateTime::ParseExact(time.ToString(pattern), pattern);
    } catch (const FormatError&) {
        // Rejected, as most inputs are: only a crash or a wrong answer is a finding.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view text = input.substr(0, input.find('\n'));
    std::string_view pattern = input.substr(std::min(text.size() + 1, size));
    CheckText(text, pattern);
    CheckDate(text, pattern);
    return 0;
}
