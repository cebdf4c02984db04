// What the containers do for each of their tables. As little as possible depends on the row class, since that part is
// compiled 183 times.

#pragma once

#include "engine/object/error.h"
#include "tables/logger.h"
#include "tables/lua_conf_data.h"
#include "tables/row_index.h"

namespace Table {

/// Empty, after a line to the logger, for a table that the data lacks.
inline Ref<List<LuaConfData::Line>> LinesOf(std::string_view table, const Logger& logger) {
    Ref<List<LuaConfData::Line>> lines;
    if (LuaConfData::GetDataTableLines(table, lines)) return lines;
    logger.ErrorLine("GetDataTableLines {0} failed.", table);
    return MakeList<LuaConfData::Line>();
}

template <class Define>
void LoadRows(std::vector<Ref<Define>>& rows, std::string_view table, const Logger& logger) {
    const Ref<List<LuaConfData::Line>> lines = LinesOf(table, logger);
    std::vector<Ref<Define>> made(lines->size());
    for (size_t i = 0; i < made.size(); ++i) {
        made[i] = Make<Define>();
        made[i]->t_ = (*lines)[i];
    }
    rows.swap(made);
}

template <class Index, class Key>
void AddToIndex(Index& index, const Key& key, Object* row, std::string_view column) {
    if (!index.Add(static_cast<Index::KeyType>(key), row)) {
        throw engine::Error(Format("Two rows have {0} as their {1}", key, column));
    }
}

template <class Index, class Define, class Key>
void IndexRows(Index& index, const std::vector<Ref<Define>>& rows, Key (Define::*keyOf)() const,
               std::string_view column) {
    index.Reserve(rows.size());
    // By position, because a script that has replaced the key's getter could change the list.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Ref<Define> row = rows[i];
        AddToIndex(index, ((*row).*keyOf)(), row.Identity(), column);
    }
}

/// The row of the key; else the fallback; else null, after the miss line.
template <class Index, class Key>
inline Object* Lookup(const Index& index, Key key, Object* fallback, const Logger& logger, std::string_view missLine) {
    if (Object* row = index.Find(static_cast<Index::KeyType>(key))) return row;
    if (!fallback) logger.ErrorLine(missLine, key);
    return fallback;
}

}  // namespace Table
