/*
 * Answers both tip queries through one list that is made on first use and handed back by
 * reference, so the caller holds the list itself and not a copy. The keyword query reads a card
 * borrowed from the pool; the buff query follows a unique id to its card, then to the entity and
 * the unit there.
 */
#include "lua/facades/card_data_interface.h"

#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "engine/object/reset.h"

namespace QVClient::LuaInterface {

using Battle::BattleDataManager;
using Battle::ZRCard;

namespace {

constinit engine::Resettable<Ref<List<Battle::ZRBattleTipInfo>>> sharedTips{engine::ResetStage::Game};

}  // namespace

Ref<List<Battle::ZRBattleTipInfo>> CardDataInterface::result() {
    if (!*sharedTips) *sharedTips = MakeList<Battle::ZRBattleTipInfo>();
    return *sharedTips;
}

Ref<List<Battle::ZRBattleTipInfo>> CardDataInterface::GetSkillInfoById(int32_t typeId) {
    const Ref<List<Battle::ZRBattleTipInfo>> tips = result();
    const Ref<ZRCard> card = ZRCard::CreateCardByTypeId(typeId);
    card->GetKeywordInfo(*tips);
    // The card goes back only after its keywords are read, because a pooled object may be reused.
    card->ReturnToPool();
    return tips;
}

Ref<List<Battle::ZRBattleTipInfo>> CardDataInterface::GetBuffInfoByUId(int32_t UId) {
    const Ref<List<Battle::ZRBattleTipInfo>> tips = result();
    // Clearing before the lookups makes every early return below hand back an empty list.
    tips->clear();
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    const Ref<ZRCard> card = data->GetZRCardByCardUID(UId);
    if (!card) return tips;
    const uint32_t entityId = data->GetEntityIDBySid(card->GetSid());
    if (entityId == Battle::GlobalDataDefine::INVALID_ID) return tips;
    const Ref<ZRCard> unit = data->GetZRCard(entityId);
    if (!unit) return tips;
    for (auto& [keyword, tip] : unit->GetBattleTipInfo()) tips->push_back(std::move(tip));
    return tips;
}

}  // namespace QVClient::LuaInterface
