/*
 * Implements a JSON tree whose nodes each keep their value in one variant. Strict access (`As...`,
 * `At`, `Items`, `Members`) throws `JsonError` for the wrong kind, while `Find` and `operator[]`
 * answer a failed lookup with a null. Lookups can therefore be chained and closed with an `...Or`
 * function, which supplies the fallback. `Set` and `Append` turn a null into the container they
 * need.
 */
#include "engine/codec/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/object/format.h"

namespace engine {
namespace {

// A single null serves all failed lookups, so the reference stays valid after the call, whatever
// happens to the tree.
const Json& NullValue() {
    static const Json null;
    return null;
}

[[noreturn]] void ThrowWrongKind(std::string_view wanted, const Json& found) {
    throw JsonError(Format("expected {0}, found {1}", wanted, found.KindName()));
}

// Goes through the shortest decimal text that identifies the float. Widened directly, 0.1f would
// become 0.10000000149011612; this way it becomes 0.1.
double WithSameDigits(float number) {
    char digits[32];
    double wide = number;
    std::from_chars(digits, std::to_chars(digits, std::end(digits), number).ptr, wide);
    return wide;
}

}  // namespace

// A line of zero or less means that no position is known, and the message stands alone.
JsonError::JsonError(const std::string& message, int32_t line, int32_t column)
    : FormatError(line > 0 ? Format("line {0}, column {1}: {2}", line, column, message) : message),
      line(line),
      column(column) {}

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(float number) : value(WithSameDigits(number)) {}
Json::Json(double number) : value(number) {}
Json::Json(std::string text) : value(std::move(text)) {}
Json::Json(std::string_view text) : value(std::string(text)) {}
Json::Json(const char* text) : value(std::string(text)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

// The number is stored as an integer first and replaced if a boolean was asked for: `Kind::Bool`
// with 5 gives true.
Json::Json(Kind boolOrInteger, int64_t number) : value(number) {
    if (boolOrInteger == Kind::Bool) value = number != 0;
}

// By value, so that a tree can be replaced by one of its own branches.
Json& Json::operator=(Json other) noexcept {
    value = std::move(other.value);
    return *this;
}

Json Json::Array() {
    return Array({});
}

Json Json::Array(std::vector<Json> items) {
    Json array;
    array.value = std::move(items);
    return array;
}

Json Json::Object() {
    return Object({});
}

Json Json::Object(std::vector<JsonMember> members) {
    Json object;
    object.value = std::move(members);
    return object;
}

std::string_view Json::KindName() const {
    // Indexed by the variant's alternatives, so both lists must keep the same order and length.
    // Integers and doubles share a name.
    constexpr std::string_view kNames[] = {"null",   "a boolean", "a number", "a number",
                                           "a text", "an array",  "an object"};
    return kNames[value.index()];
}

bool Json::AsBool() const {
    if (!IsBool()) ThrowWrongKind("a boolean", *this);
    return std::get<bool>(value);
}

int32_t Json::AsInt() const {
    // A double with a whole value is accepted too: 2.0 gives 2, 2.5 throws, and 3000000000 is out
    // of range.
    const int64_t number = AsInt64();
    if (!std::in_range<int32_t>(number)) throw JsonError(Format("{0} is out of range", number));
    return static_cast<int32_t>(number);
}

int64_t Json::AsInt64() const {
    if (IsInteger()) return std::get<int64_t>(value);
    const double number = AsDouble();
    // NaN is refused here as well, since it equals nothing, not even itself. Infinity passes and
    // is caught by the next line.
    if (number != std::trunc(number)) throw JsonError(Format("expected a whole number, found {0}", number));
    // Converting a double that does not fit an integer is undefined, so this must precede the
    // cast.
    if (std::abs(number) >= 0x1p63) throw JsonError(Format("{0} is out of range", number));
    return static_cast<int64_t>(number);
}

float Json::AsFloat() const {
    const auto number = static_cast<float>(AsDouble());
    // 1e300 becomes infinite as a float and throws, whereas a number too small for a float quietly
    // turns into zero.
    if (std::isinf(number)) throw JsonError(Format("{0} is out of range", AsDouble()));
    return number;
}

double Json::AsDouble() const {
    if (!IsNumber()) ThrowWrongKind("a number", *this);
    // Integers beyond 2^53 may be rounded here.
    return IsInteger() ? static_cast<double>(std::get<int64_t>(value)) : std::get<double>(value);
}

const std::string& Json::AsText() const {
    if (!IsText()) ThrowWrongKind("a text", *this);
    return std::get<std::string>(value);
}

const std::vector<Json>& Json::Items() const {
    if (!IsArray()) ThrowWrongKind("an array", *this);
    return std::get<std::vector<Json>>(value);
}

std::vector<Json>& Json::Items() {
    // Borrows the kind check of the const version. Casting const away is sound because this object
    // is not const.
    return const_cast<std::vector<Json>&>(std::as_const(*this).Items());
}

const std::vector<JsonMember>& Json::Members() const {
    if (!IsObject()) ThrowWrongKind("an object", *this);
    return std::get<std::vector<JsonMember>>(value);
}

std::vector<JsonMember>& Json::Members() {
    return const_cast<std::vector<JsonMember>&>(std::as_const(*this).Members());
}

bool Json::BoolOr(bool fallback) const {
    // Only null gets the fallback. A value of another kind still throws, so a text where a boolean
    // belongs does not go unnoticed.
    return IsNull() ? fallback : AsBool();
}

int32_t Json::IntOr(int32_t fallback) const {
    return IsNull() ? fallback : AsInt();
}

int64_t Json::Int64Or(int64_t fallback) const {
    return IsNull() ? fallback : AsInt64();
}

float Json::FloatOr(float fallback) const {
    return IsNull() ? fallback : AsFloat();
}

std::string Json::TextOr(std::string_view fallback) const {
    return IsNull() ? std::string(fallback) : AsText();
}

// A text comes back without quotes and null as an empty string.
std::string Json::PlainText() const {
    if (IsNull()) return {};
    return IsText() ? AsText() : ToString();
}

// Counts direct children only; a text has size 0, however long it is.
size_t Json::Size() const {
    if (IsArray()) return Items().size();
    return IsObject() ? Members().size() : 0;
}

// Searches in order, so the first of several equal keys wins. The pointer holds until the member
// list changes.
const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const JsonMember& member : Members()) {
        if (member.key == key) return &member.value;
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::operator[](std::string_view key) const {
    const Json* member = Find(key);
    return member ? *member : NullValue();
}

const Json& Json::operator[](size_t index) const {
    // An index past the end gives null here, where `At` throws.
    return IsArray() && index < Size() ? Items()[index] : NullValue();
}

const Json& Json::At(std::string_view key) const {
    if (!IsObject()) ThrowWrongKind("an object", *this);
    const Json* member = Find(key);
    if (!member) throw JsonError(Format("the member \"{0}\" is missing", key));
    return *member;
}

const Json& Json::At(size_t index) const {
    // `Items()` throws first if this is no array, so the count in the message is that of an array.
    if (index >= Items().size()) throw JsonError(Format("there is no item {0} among {1}", index, Size()));
    return Items()[index];
}

// An existing member keeps its place, and a new one goes to the end. On a value that is neither
// null nor an object, `Find` answers null and `Members()` then throws. The reference holds until
// the member list next changes.
Json& Json::Set(std::string_view key, Json member) {
    if (IsNull()) *this = Object();
    if (Json* existing = Find(key)) return *existing = std::move(member);
    Members().push_back({std::string(key), std::move(member)});
    return Members().back().value;
}

Json& Json::Append(Json item) {
    if (IsNull()) *this = Array();
    return Items().emplace_back(std::move(item));
}

bool Json::Remove(std::string_view key) {
    // Removes every member with this key, duplicates included.
    return IsObject() && std::erase_if(Members(), [&](const JsonMember& member) { return member.key == key; }) > 0;
}

bool Json::operator==(const Json& other) const {
    // An integer and a double compare by value, so 1 equals 1.0. Two integers skip this and
    // compare exactly, without rounding through a double.
    if (IsNumber() && other.IsNumber() && GetKind() != other.GetKind()) return AsDouble() == other.AsDouble();
    return value == other.value;
}

}  // namespace engine
