/*
 * Keeps the card of a formation node and works out the way a pushed card took. `Init` walks from
 * the starting node to the present one, `GetNextPathIndex` picks each step and `IsPassable` judges
 * a node by the player's current and cached formations. The path is derived from that data, so
 * both formations must be up to date when `Init` runs.
 */
#include "battle/model/players/battle_formation.h"

#include <set>

#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"

namespace QVClient::Battle {

// Dropping the reference after the return makes a second call harmless; `hasCard` stays as it was.
void BattleFormation::ReleaseCardData() {
    if (card) card->ReturnToPool();
    card = nullptr;
}

void BattleFormation::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    index = -1;
    ReleaseCardData();
    hasCard = false;
    isBorned = false;
    isInSleep = false;
    orgIndex = -1;
}

void BattleFormation::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    ReleaseCardData();
}

void BattleFormationPush::Init(int32_t curIndex, int32_t oriIndex, int32_t side) {
    battleIndex = curIndex;
    battleSide = side;
    pathIndexList.clear();
    GetPushPath(oriIndex, curIndex, pathIndexList);
}

// A stuck walk keeps the nodes passed so far, without the one it stopped at and without the
// target.
void BattleFormationPush::GetPushPath(int32_t curIndex, int32_t tarIndex, std::vector<int32_t>& closeList) {
    closeList.clear();
    std::set<int32_t> visited;
    int32_t node = curIndex;
    while (true) {
        if (node == tarIndex) {
            closeList.push_back(tarIndex);
            return;
        }
        visited.insert(node);
        const int32_t next = GetNextPathIndex(node, tarIndex);
        // Formation data that leads back to a node already walked would loop for ever: count it as stuck.
        if (next == -1 || visited.contains(next)) return;
        closeList.push_back(node);
        node = next;
    }
}

// Tries a step along the line first, then a change of line: from 0 to 2 with node 1 blocked,
// successive calls give 3, 4, 5 and 2 if those are passable.
int32_t BattleFormationPush::GetNextPathIndex(int32_t curIndex, int32_t tarIndex) {
    const int32_t row = GlobalDataDefine::BATTLE_MAX_ROW;
    const auto lineOf = [](int32_t node) { return node < GlobalDataDefine::BATTLE_MAX_ROW ? 0 : 1; };
    const int32_t curLine = lineOf(curIndex);
    const int32_t curPosition = curIndex - row * curLine;
    const int32_t tarPosition = tarIndex - row * lineOf(tarIndex);
    int32_t lineStep = lineOf(tarIndex) - curLine;
    if (curPosition != tarPosition) {
        const int32_t sideways = tarPosition > curPosition ? curIndex + 1 : curIndex - 1;
        if (IsPassable(sideways, tarIndex)) return sideways;
        if (lineStep == 0) lineStep = curLine == 0 ? 1 : -1;
    } else if (lineStep == 0) {
        return -1;
    }
    const int32_t across = curIndex + row * lineStep;
    return IsPassable(across, tarIndex) ? across : -1;
}

bool BattleFormationPush::IsPassable(int32_t node, int32_t tarIndex) const {
    Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(battleSide);
    if (!player) return false;
    Ref<BattleFormation> now = player->GetFormation(node);
    if (!now || !now->hasCard) return false;
    if (!BattleDataManager::IsNormalUnitIndex(node)) return false;
    if (player->GetCacheFormation(node)->hasCard) return false;
    // The pushed card itself stands on the target and has a start of its own, so the target is
    // exempt from that test.
    return node == tarIndex || now->orgIndex == GlobalDataDefine::BATTLE_PTR_INVALID;
}

void BattleFormationPush::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    battleIndex = -1;
    battleSide = -1;
    pathIndexList.clear();
}

}  // namespace QVClient::Battle
