// The native form of the game's data: read-only tables that the module "conf.core" builds and that last as long as the
// process. Each line of a data table is one `LuaConfTable` with a slot for each column, and a list is a nested one.
//
// Scripts never see these records, only the checked views of "conf.core".

#pragma once

#include <cstdint>

#include "engine/object/annotations.h"

namespace Table {

struct LuaConfTable;

/// Which member holds is told by a `LuaConfData::VALUETYPE_` code beside it.
union NO_SCRIPT LuaConfValue {
    int64_t i;
    double n;
    const LuaConfTable* tbl;
    int32_t boolean;
    /// Into the module's own pool of strings. A text column holds an integer instead, its id in `StringLocal`.
    int32_t strid;
    const void* lightuserdata;
};

/// An entry whose key is no slot number. Its home is the node `keyhash % sizehash`; keys with one home form a chain.
struct NO_SCRIPT LuaConfNode {
    static constexpr uint8_t KEYTYPE_INTEGER = 0;
    static constexpr uint8_t KEYTYPE_STRING = 1;

    LuaConfValue v;
    int32_t key;
    int32_t next;  ///< -1 at the chain's end
    uint32_t keyhash;
    uint8_t keytype;
    uint8_t valuetype;
    uint8_t nocolliding;  ///< 1 if the entry is at home, and so starts a chain
};

struct NO_SCRIPT LuaConfTable {
    int32_t sizearray;
    int32_t sizehash;
    const uint8_t* arraytype;  ///< a type code for each slot; slot 1 comes first
    const LuaConfValue* array;
    const LuaConfNode* hash;
    const void* L;  ///< the module's own: the arena that holds this table
};

static_assert(sizeof(LuaConfValue) == 8 && sizeof(LuaConfTable) == 40);

}  // namespace Table
