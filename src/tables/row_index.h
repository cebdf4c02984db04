// How a container holds the rows of a table. An index does not know its rows' class, so that all 177 share their code.

#pragma once

#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/object/hash.h"

namespace Table {

template <class Define>
using RowList = Ref<List<Ref<Define>>>;

/// Rows by the value of one column. `Key` is how a value is passed, `StoredKey` how it is kept.
template <class Key, class StoredKey = Key>
class NO_SCRIPT RowIndex {
public:
    using KeyType = Key;

    void Clear() { rows.clear(); }
    void Reserve(size_t count) { rows.reserve(count); }

    /// False, and no change, if the key is taken.
    bool Add(Key key, Object* row) { return rows.emplace(key, row).second; }

    Object* Find(Key key) const {
        const auto found = rows.find(key);
        return found == rows.end() ? nullptr : found->second.Identity();
    }

private:
    engine::HashMap<StoredKey, Ref<Object>> rows;
};

/// For enumerations too.
using NumberIndex = RowIndex<int32_t>;
using TextIndex = RowIndex<std::string_view, std::string>;

}  // namespace Table
