/*
 * Copies objects as their field tables describe and redirects references within the group to the
 * copies. `Run` walks a list of pairs that grows on the way: a strong reference to an unpaired
 * object makes a new one and queues the pair for the same walk. `Substitute` decides for each
 * reference what the copy shall point to, and asks `CopyOf` first. `DeepCopyObject` is this walk
 * begun with a single pair.
 */
#include "engine/fields/copy.h"

#include <bit>
#include <cstring>

#include "engine/fields/creation.h"
#include "engine/object/error.h"
#include "engine/object/format.h"
#include "engine/scene/asset.h"

namespace engine {
namespace {

/// Up to this many pairs, a search is faster than building an index.
constexpr size_t kSmallGroup = 64;

char* AddressOf(FieldValue value) {
    return static_cast<char*>(value.Address());
}

char* StartOf(const Object& object) {
    // The cast to `void` finds the start of the most derived object, from which the table's
    // offsets count. A base may lie further in. Originals pass through here too, but are only
    // read.
    return static_cast<char*>(const_cast<void*>(dynamic_cast<const void*>(&object)));
}

}  // namespace

// Suppose A refers to B weakly in one field and strongly in a later one. The first pass leaves the
// weak field at the original B, then pairs B; the second pass finds that pair. If nothing was
// created, a second pass would change nothing.
void FieldCopier::Run() {
    CopyPairs();
    // A weak reference may have been met before the strong one that brought its target into the group.
    if (metUnpairedWeak && !created.empty()) CopyPairs();
}

// The objects that fields hold join the list during the walk, so a long chain of them needs no deep recursion.
void FieldCopier::CopyPairs() {
    // Goes by index and takes the pair by value, because copying a record may append to `pairs`
    // and move its memory.
    for (size_t at = 0; at < pairs.size(); ++at) {
        const auto [original, copy] = pairs[at];
        const FieldTable& table = FieldTable::Of(original->GetType());
        if (table.Spans().empty()) continue;
        CopyRecord(table, StartOf(*original), StartOf(*copy));
    }
}

Object* FieldCopier::CopyOf(const Object& original) {
    if (pairs.size() <= kSmallGroup) {
        for (const auto& pair : pairs) {
            if (pair.first == &original) return pair.second;
        }
        return nullptr;
    }
    // Keeps at least half the slots empty, so a probe always ends, and the size a power of two,
    // which the mask in `SlotOf` needs. 65 pairs get 256 slots, and the 129th makes them 512.
    // Places depend on the size, so all pairs are entered anew.
    if (slots.size() < 2 * pairs.size()) {
        slots.assign(std::bit_ceil(3 * pairs.size()), 0);
        indexed = 0;
    }
    // Enters only the pairs added since the last call. Places count from 1 because 0 marks a free
    // slot.
    for (; indexed < pairs.size(); ++indexed) SlotOf(*pairs[indexed].first) = static_cast<uint32_t>(indexed + 1);
    const uint32_t slot = SlotOf(original);
    return slot ? pairs[slot - 1].second : nullptr;
}

// A standard map would allocate once for each object, which costs a third as much as making the objects.
uint32_t& FieldCopier::SlotOf(const Object& original) {
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    // Aligned addresses share their low bits, so the upper half of the product is used. Probing
    // goes on slot by slot and wraps around at the end.
    for (size_t at = (reinterpret_cast<uintptr_t>(&original) * kGoldenRatio) >> 32;; ++at) {
        uint32_t& slot = slots[at & (slots.size() - 1)];
        if (!slot || pairs[slot - 1].first == &original) return slot;
    }
}

void FieldCopier::CopyRecord(const FieldTable& table, char* from, char* to) {
    for (const auto& [offset, size, shape] : table.Spans()) {
        if (shape) {
            CopyValue({from + offset, *shape}, {to + offset, *shape});
        } else {
            std::memcpy(to + offset, from + offset, size);
        }
    }
}

void FieldCopier::CopyValue(FieldValue from, FieldValue to) {
    switch (from.Kind()) {
        case ShapeKind::Bool:
        case ShapeKind::Integer:
        case ShapeKind::Real:
        case ShapeKind::Enum: std::memcpy(to.Address(), from.Address(), from.GetShape().size); break;
        case ShapeKind::Text: to.Text() = from.Text(); break;
        case ShapeKind::Flags: to.Flags() = from.Flags(); break;
        case ShapeKind::Record: CopyRecord(from.Table(), AddressOf(from), AddressOf(to)); break;
        case ShapeKind::Optional:
        // The destination needs its items before they can be copied into. An array has a fixed
        // length and enters below.
        case ShapeKind::List: to.Reset(from.Count()); [[fallthrough]];
        case ShapeKind::Array: CopyItems(from, to); break;
        case ShapeKind::Map:
            to.ClearEntries();
            from.ForEachEntry([&](MapKey key, FieldValue value) { CopyValue(value, to.Entry(key)); });
            break;
        case ShapeKind::Reference:
        case ShapeKind::WeakReference:
            Object* target = from.Target();
            // Unchecked is enough: the target is the original's own or a copy of the same type.
            to.SetTargetUnchecked(target ? Substitute(*target, from.Kind() == ShapeKind::Reference) : nullptr);
            break;
    }
}

void FieldCopier::CopyItems(FieldValue from, FieldValue to) {
    const size_t count = from.Count();
    // Without items there is no `Item(0)` to take the address of.
    if (count == 0) return;
    const Shape& item = *from.GetShape().item;
    char* source = AddressOf(from.Item(0));
    char* destination = AddressOf(to.Item(0));
    if (item.IsPlain()) {
        std::memcpy(destination, source, count * item.size);
        return;
    }
    for (size_t at = 0; at < count * item.size; at += item.size) {
        CopyValue({source + at, item}, {destination + at, item});
    }
}

Object* FieldCopier::Substitute(Object& target, bool isOwned) {
    if (Object* copy = CopyOf(target)) return copy;
    metUnpairedWeak |= !isOwned;
    // A weak reference alone brings nothing into the group, so it keeps leading to the original.
    if (!isOwned || target.GetType().IsA(TypeOf<Asset>())) return &target;

    const Ref<Object> copy = CreateObject(target.GetType());
    if (!copy) return &target;
    // The list holds the new object until the copier is gone, since `pairs` has only bare
    // pointers.
    created.push_back(copy);
    // Paired before its fields are copied, so a cycle ends: if A holds B and B holds A, the way
    // back finds A's copy.
    Pair(target, *copy);
    return copy.Get();
}

Ref<Object> DeepCopyObject(const Ref<Object>& original) {
    if (!original) return nullptr;
    Ref<Object> copy = CreateObject(original->GetType());
    // Only the outermost object must be creatable; `Substitute` shares a nested one that is not.
    if (!copy) throw Error(Format("A {0} cannot be created by its type", original->GetType().FullName()));
    if (const auto asset = Cast<Asset>(original)) Cast<Asset>(copy)->SetName(asset->Name());

    FieldCopier copier;
    copier.Pair(*original, *copy);
    copier.Run();
    return copy;
}

}  // namespace engine
