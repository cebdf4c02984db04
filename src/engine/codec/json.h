// A JSON tree whose objects keep the order of their members.
//
//   const Json config = Json::Parse(text);
//   int32_t port = config["server"]["port"].IntOr(80);   // what is absent reads as null
//   for (const auto& [key, value] : config.At("names").Members()) Use(key, value.AsText());
//
//   Json answer = Json::Object({{"code", 0}, {"tags", Json::Array({"a", "b"})}});
//   answer.Set("name", name);
//   Send(answer.ToString());
//
// Whatever does not fit, in a text or in a value, throws `JsonError`.

#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/object/annotations.h"
#include "engine/object/error.h"

namespace engine {

class NO_SCRIPT JsonError : public FormatError {
public:
    explicit JsonError(const std::string& message, int32_t line = 0, int32_t column = 0);

    /// Where parsing stopped, counted from 1, which the message says too; 0 for other errors.
    int32_t line;
    int32_t column;
};

struct JsonMember;

class NO_SCRIPT Json {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Array, Object };

    /// Deeper nesting is refused, so that code may walk a tree by recursion.
    static constexpr size_t kMaxDepth = 256;

    /// Skips a byte-order mark and comments. Of members with one key, the last value takes the first one's place.
    static Json Parse(std::string_view text);

    /// The members of an object as texts, in order: numbers as they are spelt, booleans as "true" and "false", null as
    /// the empty text, and anything nested as JSON.
    static std::vector<std::pair<std::string, std::string>> ParseFlat(std::string_view text);

    static Json Array();
    static Json Array(std::vector<Json> items);
    static Json Object();
    static Json Object(std::vector<JsonMember> members);

    Json();
    Json(std::nullptr_t);
    template <std::same_as<bool> T>
    Json(T flag) : Json(Kind::Bool, flag) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T number) : Json(Kind::Integer, static_cast<int64_t>(number)) {}
    /// Keeps the float's shortest spelling: 0.1f is written as 0.1.
    Json(float number);
    Json(double number);
    Json(std::string text);
    Json(std::string_view text);
    Json(const char* text);
    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    Kind GetKind() const { return static_cast<Kind>(value.index()); }
    /// For messages: "null", "a boolean", "a number", "a text", "an array" or "an object".
    std::string_view KindName() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    bool IsNumber() const { return IsInteger() || GetKind() == Kind::Real; }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // These throw for a value of another kind. An integer must be whole and in range; 2.0 will do.
    bool AsBool() const;
    int32_t AsInt() const;
    int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsText() const;
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const std::vector<JsonMember>& Members() const;
    std::vector<JsonMember>& Members();

    // For optional members: the fallback for null, otherwise as above.
    bool BoolOr(bool fallback) const;
    int32_t IntOr(int32_t fallback) const;
    int64_t Int64Or(int64_t fallback) const;
    float FloatOr(float fallback) const;
    std::string TextOr(std::string_view fallback) const;

    /// Any value as text: a text as it is, null as the empty text, the rest as JSON.
    std::string PlainText() const;

    /// The number of items or members; 0 for other kinds.
    size_t Size() const;

    /// None if this is no object or lacks the key. It searches, so walk the `Members` of a large object instead.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    /// The member or item, or null if there is none.
    const Json& operator[](std::string_view key) const;
    const Json& operator[](size_t index) const;
    /// The member or item, which must be there.
    const Json& At(std::string_view key) const;
    const Json& At(size_t index) const;

    /// Replaces or adds a member, and answers with it. Null turns into an object first.
    Json& Set(std::string_view key, Json member);
    /// Adds an item, and answers with it. Null turns into an array first.
    Json& Append(Json item);
    bool Remove(std::string_view key);

    /// On one line, without spaces. Bytes that are not UTF-8 become U+FFFD, and numbers that are not finite null.
    std::string ToString() const;
    std::string ToIndentedString() const;

    /// The order of members counts; 1 equals 1.0.
    bool operator==(const Json& other) const;

private:
    Json(Kind boolOrInteger, int64_t number);

    std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<Json>, std::vector<JsonMember>> value;
};

struct NO_SCRIPT JsonMember {
    std::string key;
    Json value;

    bool operator==(const JsonMember& other) const = default;
};

}  // namespace engine
