// The input is what a server sends about a round: its first byte chooses whose side the client is on and which
// message the rest is, a round's actions or a battle start with both sides' snapshots. Whatever it holds, the intake
// must give one client action per action, each knowing its place, and merged runs that only point forward; the
// player records must take the snapshots without harm.

#include <cstdlib>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/model/actions/battle_action_merge.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/side_player_data.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "protocol/codec.h"
#include "protocol/records/battle_flow.h"
#include "tables/card.h"
#include "tables/zr_table.h"

namespace {

using engine::Make, engine::Ref;
using namespace QVClient::Battle;

void Start() {
    engine::Log::SetConsoleEnabled(false);
    // No rows: every lookup of the merge misses, as it may for a server that knows cards the client does not.
    ZRTable::Instance()->SetCard(Make<Table::Card>());
    std::atexit(engine::ResetAll);
}

void CheckRound(const Protocol::FightStepResponse& message) {
    size_t expected = 0;
    for (const auto& action : *message.actions) expected += action ? 1 : 0;
    Ref<QVActionList> list = QVClient::MemObjPool<QVActionList>::GetObj();
    BattleActionMerge::Ins()->MergeActions(*message.actions, message.roundNum, list);
    const auto& actions = *list->Value();
    if (actions.size() != expected || list->CurPlayIndex() != QVActionList::SERVER_CONFIRMED) std::abort();
    for (size_t i = 0; i < actions.size(); ++i) {
        const Ref<ClientAction>& action = actions[i];
        if (action->Index != static_cast<int32_t>(i) || action->Round != message.roundNum) std::abort();
        if (action->parllelPlayedAction && action->parllelPlayedAction->Index <= action->Index) std::abort();
    }
    list->ReturnToPool();
}

void CheckBattleStart(const Protocol::BattleStartResponse& message) {
    Ref<SeenCardPlayerData> own = QVClient::MemObjPool<SeenCardPlayerData>::GetObj();
    Ref<BlindCardPlayerData> enemy = QVClient::MemObjPool<BlindCardPlayerData>::GetObj();
    own->InitSide(1);
    enemy->InitSide(2);
    for (const auto& info : *message.infos) {
        if (!info) continue;
        own->ParsePlayerDataWhenBattleStart(*info);
        enemy->ParsePlayerDataWhenBattleStart(*info);
    }
    for (const auto& battler : *message.battlers) {
        if (!battler) continue;
        own->ParseDataWhenBattleStart(*battler);
        own->ParseDataOnDeploymentStart(*battler);
        own->ParseDataFightStartResponse(*battler);
        enemy->ParseDataWhenBattleStart(*battler);
        enemy->ParseDataFightStartResponse(*battler);
    }
    if (own->GetDeckCardCount() < 0 || own->GetHandCardCount() < 0) std::abort();
    for (int32_t i = 0; i < own->GetMergedDeckCardCount(); ++i) {
        if (!own->QueryDeckCardByIndex(i)) std::abort();
    }
    own->ReturnToPool();
    enemy->ReturnToPool();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = (Start(), true);
    (void)started;
    if (size < 1) return 0;
    BattleDataManager::Ins()->SetMyRealSide(data[0] & 3);
    const std::span<const uint8_t> payload(data + 1, size - 1);
    try {
        if (data[0] & 4) {
            CheckBattleStart(*Protocol::Codec::Decode<Protocol::BattleStartResponse>(payload));
        } else {
            CheckRound(*Protocol::Codec::Decode<Protocol::FightStepResponse>(payload));
        }
    } catch (const Protocol::DecodeError&) {
        // Rejected, as most inputs are: only a crash or a wrong answer is a finding.
    }
    return 0;
}
