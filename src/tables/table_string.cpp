#include "tables/table_string.h"

#include "engine/object/strings.h"
#include "tables/card_string.h"
#include "tables/rows/system.h"
#include "tables/zr_table.h"

std::string TableString::Get(int32_t id) {
    const auto row = ZRTable::Instance()->cardstring()->GetStringsByID(id);
    return row ? engine::Strings::Replace(row->Text(), "\\n", "\n") : "";
}

namespace ZR {

TableStringL::TableStringL() = default;

std::string TableStringL::Get(int32_t id) {
    return TableString::Get(id);
}

}  // namespace ZR
