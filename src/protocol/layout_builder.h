// The typed pieces from which generated code puts a record's layout together.

#pragma once

#include <cstddef>

#include "protocol/record_layout.h"

namespace Protocol::detail {

template <class T>
Ref<Record> Create() {
    return Make<T>();
}

template <class T>
struct One {
    static size_t Count(const void* member) { return At(member, 0) ? 1 : 0; }
    static Record* At(const void* member, size_t) { return static_cast<const Ref<T>*>(member)->Get(); }
    static void Add(void* member, Record* record) { *static_cast<Ref<T>*>(member) = static_cast<T*>(record); }

    static constexpr RecordHolder Holder{&T::Layout, Count, At, Add};
};

template <class T>
struct ListOf {
    /// Spares a short list its first reallocations.
    static constexpr size_t FirstCapacity = 4;

    static List<Ref<T>>& Items(const void* member) { return **static_cast<const Ref<List<Ref<T>>>*>(member); }
    static size_t Count(const void* member) { return Items(member).size(); }
    static Record* At(const void* member, size_t index) { return Items(member)[index].Get(); }
    static void Add(void* member, Record* record) {
        auto& items = Items(member);
        if (items.empty()) items.reserve(FirstCapacity);
        items.emplace_back(static_cast<T*>(record));
    }

    static constexpr RecordHolder Holder{&T::Layout, Count, At, Add};
};

}  // namespace Protocol::detail
