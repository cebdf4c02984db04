/*
 * Serves the interface's texts by id from the string container of `ZRTable`, and hands that lookup
 * and the game version to `Util` by assigning two of its hooks while the constants below are
 * initialized.
 */
#include "tables/table_string.h"

#include "core/util/util.h"
#include "engine/object/strings.h"
#include "tables/card_string.h"
#include "tables/rows/system.h"
#include "tables/zr_table.h"

namespace {

using Hooks = Util::Hooks;

[[maybe_unused]] const auto utilAsksForTexts = Hooks::tableString = &TableString::Get;
[[maybe_unused]] const auto utilAsksForTheVersion =
    Hooks::gameVersion = [] { return ZRTable::Instance()->GetGameVersion(); };

}  // namespace

std::string TableString::Get(int32_t id) {
    const auto row = ZRTable::Instance()->cardstring()->GetStringsByID(id);
    // The table writes a line break as two characters, a backslash and an n, so a stored `a\nb` of
    // four characters leaves here with three.
    return row ? engine::Strings::Replace(row->Text(), "\\n", "\n") : "";
}

namespace ZR {

TableStringL::TableStringL() = default;

std::string TableStringL::Get(int32_t id) {
    return TableString::Get(id);
}

}  // namespace ZR
