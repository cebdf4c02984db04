// The typed pieces from which generated code puts a record's layout together.

#pragma once

#include <cstddef>

#include "protocol/record_layout.h"

namespace Protocol::detail {

// Has the signature that `RecordLayout::create` asks for, hiding `T` from the caller.
template <class T>
Ref<Record> Create() {
    return Make<T>();
}

template <class T>
Ref<T> GivenOrNew(Record* record) {
    // The cast is unchecked, so a given record must really be a `T`. `AddRecord` compares layouts
    // before it gets here.
    return record ? Ref(static_cast<T*>(record)) : Make<T>();
}

template <class T>
struct One {
    // Replaces whatever record the member held before.
    static Record& Add(void* member, Record* record) {
        return *(*static_cast<Ref<T>*>(member) = GivenOrNew<T>(record));
    }

    // The list functions stay null here, so call them only for a `RecordList` field.
    static constexpr RecordHolder Holder{&T::Layout, Add};
};

template <class T>
struct ListOf {
    /// Spares a short list its first reallocations.
    static constexpr size_t FirstCapacity = 3;

    static List<Ref<T>>& Items(const void* member) { return **static_cast<const Ref<List<Ref<T>>>*>(member); }
    static size_t Count(const void* member) { return Items(member).size(); }
    static Record* At(const void* member, size_t index) { return Items(member)[index].Get(); }
    static std::span<const engine::detail::RefBase> Elements(const void* member) {
        // The span steps over the elements in units of `RefBase`, which works only if a `Ref<T>`
        // is no larger.
        static_assert(sizeof(Ref<T>) == sizeof(engine::detail::RefBase));
        const auto& items = Items(member);
        return {static_cast<const engine::detail::RefBase*>(items.data()), items.size()};
    }
    static Record& Add(void* member, Record* record) {
        auto& items = Items(member);
        // Only an empty list is given this room; later growth is left to the list.
        if (items.empty()) items.reserve(FirstCapacity);
        return *items.emplace_back(GivenOrNew<T>(record));
    }

    static constexpr RecordHolder Holder{&T::Layout, Add, Count, At, Elements};
};

}  // namespace Protocol::detail
