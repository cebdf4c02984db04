/*
 * Makes random texts and numbers, and compares and rounds floats. Texts draw each character from
 * `Entropy`, while `GetRandomInt` uses a seeded generator that the `Game` reset renews. Accounts
 * and passwords are both `GetRandomStr` texts of 16 characters. The comparisons share the margin
 * of `Equal`.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "core/util/util.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/object/error.h"
#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/os/entropy.h"

namespace {

constexpr int32_t kCredentialLength = 16;
constexpr int32_t kLongestRandomText = 1 << 20;
constexpr float kOnePerCent = 0.01f;

/// Differs from one run to the next, unlike the engine's shared source, which starts from the same seed every time.
struct RunSeededRandom : engine::Random {
    RunSeededRandom() : Random(std::hash<std::string>{}(engine::Entropy::NewGuid())) {}
};

engine::Resettable<RunSeededRandom> _random{engine::ResetStage::Game};

}  // namespace

std::string Util::GetRandomStr(int32_t length) {
    constexpr std::string_view alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The limit is 1,048,576 characters. A length of zero or less gives an empty text, because
    // `std::ssize` keeps the comparison below signed.
    if (length > kLongestRandomText) throw engine::Error(engine::Format("{0} is too long for a random text", length));
    std::string text;
    while (std::ssize(text) < length) text += alphabet[engine::Entropy::Below(alphabet.size())];
    return text;
}

std::string Util::GetRandomStrCaseSensitive(int32_t length) {
    std::string text = GetRandomStr(length);
    for (char& character : text) {
        // Digits have no lower case and stay as they are. So "7" comes up once in 36 characters on
        // average, but "A" and "a" once in 72 each.
        if (engine::Entropy::Below(2) == 1) character = static_cast<char>(std::tolower(character));
    }
    return text;
}

int32_t Util::GetRandomInt(int32_t min, int32_t max) {
    return _random->Int(min, max);
}

std::string Util::GetGuid() {
    return engine::Entropy::NewGuid();
}

std::string Util::GetRandomAccount() {
    return GetRandomStr(kCredentialLength);
}

std::string Util::GetRandomPassword() {
    std::string password;
    return GetRandomPassword(password);
}

std::string Util::GetRandomPassword(std::string& password) {
    // The plain password leaves through the parameter, and the caller gets its MD5 digest in upper
    // case as the answer.
    password = GetRandomStr(kCredentialLength);
    return GetMd5Str(password);
}

bool Util::Equal(float f1, float f2) {
    // The margin is the smallest float above zero, so 1 and the next float after it already
    // differ. Rounding errors of ordinary size are not forgiven.
    return std::abs(f1 - f2) <= std::numeric_limits<float>::denorm_min();
}

bool Util::Above(float f1, float f2) {
    return f1 > f2 && !Equal(f1, f2);
}

bool Util::AboveEqual(float f1, float f2) {
    return f1 > f2 || Equal(f1, f2);
}

bool Util::Less(float f1, float f2) {
    return f1 < f2 && !Equal(f1, f2);
}

bool Util::LessEqual(float f1, float f2) {
    return f1 < f2 || Equal(f1, f2);
}

int32_t Util::FloatToInt(float f) {
    return engine::Math::ToInt(f + 0.5f);
}

float Util::FormatPercent(float baseNum, float value) {
    // With a base of 200, 0.25 gives 50 and 30 gives 30. A value of 1 is whole, so it gives 1 and
    // not 200.
    return Equal(std::trunc(value), value) ? value : baseNum * value;
}

float Util::ValidPer(float per) {
    // 0.004 becomes 0.01, while zero and negative shares stay as they are.
    return per > 0 && per < kOnePerCent ? kOnePerCent : per;
}
