// The player data's mirror of its side's board nodes, the cache of the board before the latest synchronisation, and
// the paths of this round's pushes.

#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "protocol/records/battle_board.h"

namespace QVClient::Battle {

// Mirrors one synchronisation into the entries. SetCacheFormations has to run before the loop,
// because the loop overwrites the very entries it copies; RecheckFormationOriIndex then looks up
// where a card stood before in that copy. An entry whose index no record names keeps its state.
void BattlePlayerData::InitFormation(const std::vector<Ref<Protocol::BattleFieldSimple>>& netFormations) {
    SetCacheFormations();
    for (const Ref<BattleFormation>& entry : formationCards) {
        if (!entry) continue;
        for (const Ref<Protocol::BattleFieldSimple>& field : netFormations) {
            // Records are matched by their index field, not by their place in the list. The search
            // does not stop at a match, so if two records name the same node the later one wins.
            if (!field || field->index != entry->index) continue;
            entry->hasCard = field->hasCard;
            if (field->hasCard && !field->card) {
                QVLog::Error("Node {0} of side {1} reports a card without its record", field->index, side());
                entry->hasCard = false;
            }
            // The previous card is dropped, not handed back: the cache may still hold it.
            if (!entry->hasCard) {
                entry->card = nullptr;
                entry->isBorned = false;
                entry->isInSleep = false;
                entry->orgIndex = GlobalDataDefine::BATTLE_PTR_INVALID;
                continue;
            }
            Ref<ZRCard> card = ZRCard::CreateCardByNetCard(*field->card);
            if (!card) continue;
            card->isBorned = field->card->isMaterialized;
            card->ClearBuff();
            // The wire's abilities are optional; a card without them keeps an empty buff state.
            if (field->card->abilitie) card->AddBuff(*field->card->abilitie);
            entry->card = card;
            entry->isBorned = field->card->isMaterialized;
            // Sleeping is derived here as the opposite of materialized: a card on the node that
            // has not yet materialized is asleep, while an empty node is neither born nor asleep.
            entry->isInSleep = !entry->isBorned;
            entry->orgIndex = field->orgIndex;
            // Must follow the assignments above, since the recheck reads both the entry's card and
            // its orgIndex.
            RecheckFormationOriIndex(entry);
        }
    }
    // Runs once every entry is up to date, because the pushes are built from the final hasCard,
    // isBorned and orgIndex.
    SetFormationPushData();
}

// Gate shared by the cache and the push paths: the enemy side passes at all times, the other side
// only during an auto fight. Without battle data the other side does not pass.
bool BattlePlayerData::CheckNeedCacheFormations() {
    if (side() == GlobalDataDefine::BATTLECAMP_ENEMY()) return true;
    Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    return battle && battle->IsAutoFight();
}

void BattlePlayerData::SetCacheFormations() {
    if (!CheckNeedCacheFormations()) return;
    Ref<BattleFullField> board = BattleDataManager::Ins()->BattleFullField();
    for (size_t i = 0; i < cacheFormationCards.size(); ++i) {
        const Ref<BattleFormation>& cached = cacheFormationCards[i];
        if (!cached) continue;
        // The position in the cache vector serves as the node index, both for the mirror lookup
        // and for the board pointer.
        const auto node = static_cast<int32_t>(i);
        if (Ref<BattleFormation> entry = GetFormation(node)) {
            cached->hasCard = entry->hasCard;
            cached->card = entry->card;
            cached->isBorned = entry->isBorned;
            cached->isInSleep = entry->isInSleep;
            cached->orgIndex = entry->orgIndex;
        }
        if (!board) continue;
        BattlePosPointer pointer(side(), node);
        // Only hasCard is taken from the board; card, flags and orgIndex stay those of the mirror.
        // Without a board or a slot, the mirror's hasCard stands.
        if (Ref<BaseUnitSlot> slot = board->GetSlot(pointer)) {
            // The cache describes what the board shows, which may lag behind the mirror.
            cached->hasCard = static_cast<bool>(board->GetEntity(pointer));
        }
    }
}

// Fills in a missing origin on the enemy side by finding the same CardUID in the cache. A card
// cached at node 2 that now stands on node 4 with an invalid orgIndex gets orgIndex 2. An origin
// that the wire did send is left alone, and a card not found in the cache keeps the invalid one,
// so SetFormationPushData skips it.
void BattlePlayerData::RecheckFormationOriIndex(Ref<BattleFormation> formation) {
    if (side() != GlobalDataDefine::BATTLECAMP_ENEMY()) return;
    if (!formation || formation->orgIndex != GlobalDataDefine::BATTLE_PTR_INVALID || !formation->card) return;
    for (const Ref<BattleFormation>& cached : cacheFormationCards) {
        if (cached && cached->card && cached->card->CardUID == formation->card->CardUID) {
            formation->orgIndex = cached->index;
            return;
        }
    }
}

// Rebuilds the push list from scratch. The old pushes go back to their pool before the list is
// cleared, as the list's references are needed to return them.
void BattlePlayerData::SetFormationPushData() {
    if (!CheckNeedCacheFormations()) return;
    for (const Ref<BattleFormationPush>& push : formationPushDatas) {
        if (push) push->ReturnToPool();
    }
    formationPushDatas.clear();
    for (const Ref<BattleFormation>& entry : formationCards) {
        // A push needs a materialized card with a known origin; sleeping cards and empty nodes
        // give none.
        if (!entry || !entry->hasCard || entry->orgIndex == GlobalDataDefine::BATTLE_PTR_INVALID || !entry->isBorned) {
            continue;
        }
        Ref<BattleFormationPush> push = MemObjPool<BattleFormationPush>::GetObj();
        push->Init(entry->index, entry->orgIndex, side());
        // A path of fewer than two nodes contains no step, so that push goes straight back to the
        // pool instead of into the list.
        if (push->pathIndexList.size() > 1) {
            formationPushDatas.push_back(push);
        } else {
            push->ReturnToPool();
        }
    }
}

std::vector<Ref<BattleFormation>>& BattlePlayerData::GetFormation() {
    return formationCards;
}

// Searches by the entry's own index field, so the order of formationCards does not matter. Gives
// null for an unknown node, which PushCard and SetCacheFormations check for.
Ref<BattleFormation> BattlePlayerData::GetFormation(int32_t index) {
    for (const Ref<BattleFormation>& entry : formationCards) {
        if (entry && entry->index == index) return entry;
    }
    return nullptr;
}

Ref<BattleFormation> BattlePlayerData::GetCardWithFormationIndex(int32_t index) {
    return GetFormation(index);
}

// Both the origin and the born state must match; the first such entry in list order is returned.
Ref<BattleFormation> BattlePlayerData::GetFormationByOriIndex(int32_t index, bool isBorn) {
    for (const Ref<BattleFormation>& entry : formationCards) {
        if (entry && entry->orgIndex == index && entry->isBorned == isBorn) return entry;
    }
    return nullptr;
}

void BattlePlayerData::SetCardWithFormationIndex(int32_t index, Ref<ZRCard> mccard) {
    for (const Ref<BattleFormation>& entry : formationCards) {
        if (entry && entry->index == index) entry->card = mccard;
    }
}

// Moves just the card reference. The hasCard, isBorned and orgIndex of both nodes are left as they
// were.
void BattlePlayerData::PushCard(int32_t curIndex, int32_t targetIndex) {
    Ref<BattleFormation> from = GetFormation(curIndex);
    Ref<BattleFormation> to = GetFormation(targetIndex);
    if (!from || !to) {
        QVLog::Error("PushCard has no formation node. From : {0}, To : {1}", curIndex, targetIndex);
        return;
    }
    to->card = from->card;
    from->card = nullptr;
}

// Unlike GetFormation this goes by vector position. An index out of range yields a fresh entry
// instead of null, and writing to that entry does not reach the cache.
Ref<BattleFormation> BattlePlayerData::GetCacheFormation(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(cacheFormationCards.size())) return cacheFormationCards[index];
    // A spare entry that belongs to no pool.
    return Make<BattleFormation>();
}

// Matches a node anywhere on a path, not just at its ends; if paths cross, the push added first is
// returned.
Ref<BattleFormationPush> BattlePlayerData::GetFormationPushData(int32_t index) {
    for (const Ref<BattleFormationPush>& push : formationPushDatas) {
        if (!push) continue;
        for (int32_t node : push->pathIndexList) {
            if (node == index) return push;
        }
    }
    return nullptr;
}

}  // namespace QVClient::Battle
