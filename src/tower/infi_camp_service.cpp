/*
 * Takes over the camp's counters from a server message, holds the removals against the limit in
 * the global row, and words the recovery offer. The offer combines a base percent from that row, a
 * bonus from the scripts and a cut summed over the difficulty rows, and applies them to the
 * maximum hit points from `InfiCharService`. It yields text only and changes no hit points.
 */
#include "tower/infi_camp_service.h"

#include <algorithm>

#include "engine/object/format.h"
#include "lua/qv_lua_manager.h"
#include "protocol/records/tower_nodes.h"
#include "tables/card.h"
#include "tables/rows/tower_map.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "tower/infi_char_service.h"

namespace ZR {
namespace {

constexpr int32_t kRecoverText = 1200;
constexpr int32_t kPercent = 100;

}  // namespace

void InfiCampService::SyncFromNet(Ref<Protocol::InfiInnInfo> netData) {
    // Without a message the counters keep their last values.
    if (!netData) return;
    CurRemoveCnt = netData->delCardCount;
    LeftFreeRemoveCnt = netData->freeDelCount;
    RecoverItemPermission = netData->canRecover;
}

bool InfiCampService::CheckThisCampCnt() const {
    const Ref<Table::InfiGlobalDefine> global = ZRTable::Instance()->card()->GetInfiGlobal();
    // With a limit of 3, the counts 0 to 2 pass. Without the global row no removal is allowed.
    return global && CurRemoveCnt < global->DropCardLimit();
}

std::string InfiCampService::GetRecoverShowText() {
    const Ref<Table::InfiGlobalDefine> global = ZRTable::Instance()->card()->GetInfiGlobal();
    const int32_t r = global ? global->Recover() : 0;
    const int32_t a = getCampRecoverAddPercent();
    const int32_t d = GetDifficultyRate();
    const int32_t bonus = a - d;
    // With 75 hit points, base 30, bonus 10 and cut 5 this is 75 * 35 / 100 = 26, the fraction
    // being dropped. The multiplication has to come first, since 35 / 100 alone is 0.
    const int32_t heal = InfiCharService::Instance()->MaxHP() * (r + a - d) / kPercent;
    // A negative number brings its own sign; the plus must be added, also for 0.
    const std::string bonusText = bonus >= 0 ? engine::Format("+{0}", bonus) : std::to_string(bonus);
    // The colour follows the healed amount, not the bonus: a bonus of -5 on a base of 30 still
    // shows green.
    const std::string colour = !global ? std::string() : heal < 0 ? global->RedColor() : global->GreenColor();
    return engine::Format(TableString::Get(kRecoverText), r, heal, bonusText, colour);
}

int32_t InfiCampService::getCampRecoverAddPercent() {
    return QVClient::QVLuaManager::Ins()->InfiGetCampRecoverAddPercent();
}

int32_t InfiCampService::GetDifficultyRate() {
    const Ref<Table::Card> rows = ZRTable::Instance()->card();
    // Ids above the highest row find nothing; starting at that row keeps an absurd level from the scripts from
    // walking billions of empty lookups.
    int32_t highest = 0;
    if (rows->InfiDifficulty) {
        for (const Ref<Table::InfiDifficultyDefine>& row : *rows->InfiDifficulty) {
            if (row) highest = std::max(highest, row->ID());
        }
    }
    // The cuts of all levels up to the current one add up: with 5 on row 1 and 10 on row 3, level
    // 2 gives 5 and level 3 gives 15. A level below 1 gives 0.
    int32_t cut = 0;
    for (int32_t id = std::min(QVClient::QVLuaManager::Ins()->InfiGetCurrentDiff(), highest); id >= 1; --id) {
        const Ref<Table::InfiDifficultyDefine> row = rows->GetInfiDifficultyByID(id);
        if (row && row->DifficultyEffect() == Table::DifficultyEffectType::LessRecover) cut += row->Data01();
    }
    return cut;
}

}  // namespace ZR
