// Records to and from JSON, by the names of their fields. docs/formats.md ("Field values") has the notation.
//
//   auto servers = FromJson<ServerList>(Json::Parse(text), {.tolerant = true});
//   ReadJson(patch, FieldValue::Of(*settings));
//   std::string text = ToJson(servers).ToString();

#pragma once

#include <functional>
#include <string>

#include "engine/codec/json.h"
#include "engine/fields/field_value.h"
#include "engine/object/error.h"

namespace engine {

/// Its message starts with the way to the value: "hits[2].offset: expected a number, found a text".
class NO_SCRIPT FieldError : public FormatError {
public:
    FieldError(const std::string& path, const std::string& problem);
};

/// Thrown by a `resolve` that has only a stand-in for what the text names: the reader takes the stand-in, reads on, and
/// hands the problem, after the way to the field, to `JsonReadOptions::standInTaken`.
class NO_SCRIPT StandInTaken : public Error {
public:
    StandInTaken(const std::string& problem, Ref<Object> standIn);
    ~StandInTaken() override;

    Ref<Object> standIn;
};

class NO_SCRIPT JsonReadOptions {
public:
    /// For files that others write: members that name no field are passed over, null leaves a default as it is, and a
    /// number will do for a text.
    bool tolerant = false;
    /// Finds the object that a text in a reference field stands for, or throws `Error`. Without it, no text is taken.
    std::function<Ref<Object>(const std::string& text, const Type& wanted)> resolve;
    /// Told of each `StandInTaken`, as in "sprite: \"a.png\" cannot be loaded: ..."; without it, that is logged.
    std::function<void(const std::string& problem)> standInTaken;
};

/// Sets the fields that the JSON names and leaves the others. Lists and maps are replaced whole. Throws `FieldError`,
/// by which time some fields may have been set.
NO_SCRIPT void ReadJson(const Json& json, FieldValue value, const JsonReadOptions& options = {});

/// Assets and weak references are written as null. Throws `FieldError` for objects that hold one another in a ring.
NO_SCRIPT Json WriteJson(FieldValue value);

/// A new object of the type that "$type" names, which must derive from `base`; without "$type", a new `base`.
NO_SCRIPT Ref<Object> ReadJsonObject(const Json& json, const Type& base, const JsonReadOptions& options = {});

/// A struct, or a `Ref` to an object (none for null).
template <class T>
auto FromJson(const Json& json, const JsonReadOptions& options = {}) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return Cast<T>(ReadJsonObject(json, TypeOf<T>(), options));
    } else {
        T record{};
        ReadJson(json, FieldValue::Of(record), options);
        return record;
    }
}

template <class T>
Json ToJson(const T& record) {
    return WriteJson(FieldValue::Of(record));
}

}  // namespace engine
