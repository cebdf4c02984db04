// Copying objects by their field tables.
//
//   Ref<Story> draft = DeepCopy(story);
//
// Lists, maps and the objects that fields hold are copied too; an object that is held twice is copied once. Assets are
// shared, and so is what cannot be created by its type. Fields outside the tables keep their defaults.

#pragma once

#include <utility>
#include <vector>

#include "engine/fields/field_value.h"

namespace engine {

/// Copies a group of objects, so that references between the originals lead to the copies afterwards.
class NO_SCRIPT FieldCopier {
public:
    /// Makes `copy`, which must be of the same type, stand for `original`. Both must outlive `Run`.
    void Pair(const Object& original, Object& copy) { pairs.emplace_back(&original, &copy); }
    void Reserve(size_t count) { pairs.reserve(count); }

    /// Copies the fields of all pairs.
    void Run();

    /// Null for an object that is not one of the group.
    Object* CopyOf(const Object& original);

private:
    void CopyRecord(const FieldTable& table, char* from, char* to);
    void CopyValue(FieldValue from, FieldValue to);
    void CopyItems(FieldValue from, FieldValue to);
    void CopyPairs();
    uint32_t& SlotOf(const Object& original);
    Object* Substitute(Object& target, bool isOwned);

    std::vector<std::pair<const Object*, Object*>> pairs;
    // Only in large groups: a hash table of the pairs' places, counted from 1, and how many of them are in it.
    std::vector<uint32_t> slots;
    size_t indexed = 0;
    std::vector<Ref<Object>> created;
    bool metUnpairedWeak = false;
};

/// None for none. Throws `Error` if the object cannot be created by its type. An asset's copy has its name; scene
/// objects are copied by `Instantiate`.
NO_SCRIPT Ref<Object> DeepCopyObject(const Ref<Object>& original);

template <class T>
Ref<T> DeepCopy(const Ref<T>& original) {
    return Cast<T>(DeepCopyObject(original.Identity()));
}

}  // namespace engine
