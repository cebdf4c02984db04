// A census of objects, by which tests find what was left alive.

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/type.h"

namespace engine::LiveObjects {

/// Counts the objects made from now on. Off until then, because it takes a lock for each.
void StartCounting();

/// How many objects of exactly this type are alive.
int Count(const Type& type);

/// The counts that are not zero, by the types' full names.
std::map<std::string, int> All();

/// Keeps a list of the objects of exactly this type that are made from now on, while counting, so that whoever looks
/// for what was left alive can see which they are. It costs a look-up for each object made and freed.
void Track(const Type& type);
/// The tracked objects of this type that are alive, in no order. Main thread only.
std::vector<Ref<Object>> Tracked(const Type& type);

namespace detail {
/// Answers whether it counted the object.
bool Add(const Type& type, Object* object);
void Remove(const Type& type, Object* object);
}  // namespace detail

}  // namespace engine::LiveObjects
