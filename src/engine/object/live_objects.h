// A census of objects, by which tests find what was left alive.

#pragma once

#include <map>
#include <string>

#include "engine/object/type.h"

namespace engine::LiveObjects {

/// Counts the objects made from now on. Off until then, because it takes a lock for each.
void StartCounting();

/// How many objects of exactly this type are alive.
int Count(const Type& type);

/// The counts that are not zero, by the types' full names.
std::map<std::string, int> All();

namespace detail {
/// Answers whether it counted the object.
bool Add(const Type& type);
void Remove(const Type& type);
}  // namespace detail

}  // namespace engine::LiveObjects
