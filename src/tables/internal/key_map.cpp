/*
 * Holds the one map from column names to slots, which loading fills and lookups by name search.
 */
#include "tables/internal/key_map.h"

#include "core/log/qv_log.h"
#include "engine/object/hash.h"
#include "engine/object/reset.h"
#include "tables/lua_conf_data.h"

namespace Table {
namespace {

constinit engine::Resettable<engine::HashMap<std::string, int32_t>> _TableKey2ID{engine::ResetStage::Engine};

}  // namespace

// A key set again takes the new slot, so a later load overrides the names it shares with an
// earlier one.
void SetSlotOfColumn(const std::string& key, int32_t slot) {
    (*_TableKey2ID)[key] = slot;
}

int32_t LuaConfData::GetTableKeyID(std::string_view key) {
    const auto& slots = *_TableKey2ID;
    if (const auto found = slots.find(key); found != slots.end()) return found->second;
    QVClient::QVLog::Error("GetTableKeyID key {0} not exists.", key);
    return 0;
}

}  // namespace Table
