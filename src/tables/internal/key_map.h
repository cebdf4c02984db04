// The slot of each column, which `LuaConfData::GetTableKeyID` looks up at every read. No key is ever dropped, because
// the rows of an earlier load still read through it.

#pragma once

#include <cstdint>
#include <string>

namespace Table {

void SetSlotOfColumn(const std::string& key, int32_t slot);

}  // namespace Table
