// The base of the row classes, which are generated from schema/tables into "tables/rows/<topic>.h".
//
//   Ref<CardsDefine> card = ZRTable::Instance()->card()->GetCardsByID(id);
//   if (card) Show(card->Name(), card->Cost());
//
// A row reads its columns from its native line when it is asked, and never throws: what cannot be read is logged and
// gives 0, false, the empty text or no list. An enumeration may hold a number that it has no name for.

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"

namespace Table {

struct LuaConfTable;

class Row : public Object {
public:
    /// Set by the container. A row without a line gives every column's default.
    NO_SCRIPT const LuaConfTable* t_ = nullptr;

protected:
    Row();
};

/// A text column. It keeps what it read, the empty text of a failure too, until the texts are loaded again, as when
/// the player chooses another language: then it reads the text of the new load.
class NO_SCRIPT CachedText {
public:
    const std::string& Read(const LuaConfTable* line, std::string_view key) const;

private:
    // A pointer, because most texts are never asked for.
    mutable std::unique_ptr<std::string> text;
    mutable uint32_t load = 0;
};

/// A text key column. Its text is the same in every language, and the container's index holds it as it was first
/// read, so it keeps that read.
class NO_SCRIPT CachedKey {
public:
    const std::string& Read(const LuaConfTable* line, std::string_view key) const;

private:
    mutable std::unique_ptr<std::string> text;
};

/// A list column. Every reader gets the same list, and must not change it. A failure is not kept.
template <class Item>
class NO_SCRIPT CachedList {
public:
    Ref<List<Item>> Read(const LuaConfTable* line, std::string_view key) const;

private:
    mutable Ref<List<Item>> list;
};

}  // namespace Table
