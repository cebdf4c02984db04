// What the readers of our JSON file formats share: the version, unknown members, and errors that name their place.
//
//   const Json file = ParseVersioned(bytes, 1);
//   RequireOnlyMembers(file, {"size", "keys"});
//   ReadAt("keys", [&] { keys = ReadKeys(file.At("keys")); });

#pragma once

#include <initializer_list>

#include "engine/codec/json.h"
#include "engine/object/list.h"

namespace engine {

/// The file's members, without the one for the version. Throws `Error` unless it is an object that names this version
/// or none.
NO_SCRIPT Json ParseVersioned(const Bytes& bytes, int32_t version, std::string_view versionMember = "version");

/// Throws `Error` unless it is an object with no other members than these.
NO_SCRIPT void RequireOnlyMembers(const Json& object, std::initializer_list<std::string_view> known);

/// Runs a step of reading, and puts the place before the message of any `Error` that it throws.
template <class Step>
auto ReadAt(std::string_view place, Step step) {
    try {
        return step();
    } catch (const Error& error) {
        throw FormatError(std::string(place) + ": " + error.what());
    }
}

}  // namespace engine
