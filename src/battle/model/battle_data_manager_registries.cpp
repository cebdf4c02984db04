// The battle data's registries of cards and units, its board and side queries, the hero skills, cut-ins and global
// presentation settings, and the building of the board.

#include <algorithm>

#include "assets/qv_asset_mgr.h"
#include "assets/sound/qv_audio_mgr.h"
#include "battle/flow/battle_flow_events.h"
#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/battle_record_manager.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_op_sms.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_battle_state_machines.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_camp.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/global_builder.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/unit_slots.h"
#include "boot/data/table_loader.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/math/scalar.h"
#include "engine/object/reset.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "events/qv_scope.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "net/login/zr_net_client.h"
#include "net/routing/qv_net_manager.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/common.h"
#include "tables/rows/pve.h"
#include "tables/rows/skills.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "ui/widgets/ui_message_box.h"

namespace QVClient::Battle {

namespace {

/// The uniform scale of the board, which the shared scale node gives whatever is placed under it.
constexpr float kBoardScale = 1.2f;

}  // namespace

// A second registration under the same id silently replaces the former model, because
// insert_or_assign overwrites. Code that expects an entry to be there already uses ReplaceZRCard,
// which logs when it is not.
void BattleDataManager::RegisterZRCard(uint32_t EntityId, Ref<BattleUnitDataModel> dataModel) {
    mDictCardDataModel.insert_or_assign(EntityId, std::move(dataModel));
}

void BattleDataManager::ReplaceZRCard(uint32_t EntityId, Ref<BattleUnitDataModel> dataModel) {
    // erase returns the number of entries removed, so zero means the id was unknown. That is
    // logged but does not stop the call: the new model is stored either way, and the id is valid
    // afterwards.
    if (!mDictCardDataModel.erase(EntityId)) QVLog::Error("ReplaceZRCard Failed! EntityId : {0}", EntityId);
    mDictCardDataModel.insert_or_assign(EntityId, std::move(dataModel));
}

// Drops only the entry keyed by entity id. A card also registered by its card UID stays in
// mDictZRCard, so that registry has to be handled separately. An unknown id is logged and changes
// nothing.
void BattleDataManager::UnRegisterZRCard(uint32_t EntityId) {
    if (!mDictCardDataModel.erase(EntityId)) {
        QVLog::Error("UnRegisterZRCard Failed! No Data of EntityId : {0}", EntityId);
    }
}

// Returns null after logging an error when the id is unknown, so callers must test the result. Use
// it where a missing entity is a mistake rather than an ordinary outcome.
Ref<BattleUnitDataModel> BattleDataManager::QueryCardDataModel(uint32_t entityId) {
    auto found = mDictCardDataModel.find(entityId);
    if (found == mDictCardDataModel.end()) {
        QVLog::Error("QueryCardDataModel Failed! No Data of Id : {0}", entityId);
        return nullptr;
    }
    return found->second;
}

// The lookup goes through QueryCardDataModel, so asking for an unknown id writes an error to the
// log as well as giving no card.
Ref<ZRCard> BattleDataManager::GetZRCard(uint32_t entityId) {
    return Cast<ZRCard>(QueryCardDataModel(entityId));
}

// The amount arrives as a float but the model counts in whole points, so it is converted before
// the call. An unknown entity is logged and no health changes. SubHP follows the same pattern.
void BattleDataManager::AddHP(uint32_t EntityId, float value) {
    if (Ref<BattleUnitDataModel> model = FindModel(EntityId)) {
        model->AddHP(engine::Math::ToInt(value));
    } else {
        QVLog::Error("AddHP Failed Cannot Get Entity Id : {0}", EntityId);
    }
}

void BattleDataManager::SubHP(uint32_t EntityId, float value) {
    if (Ref<BattleUnitDataModel> model = FindModel(EntityId)) {
        model->SubHP(engine::Math::ToInt(value));
    } else {
        QVLog::Error("SubHP Failed Cannot Get Entity Id : {0}", EntityId);
    }
}

// Applies a buff change to the entity's model and then tells the interface. The position argument
// is ignored; the entity id alone selects the target. An unknown id returns before any event is
// fired.
void BattleDataManager::ChangeBuff(uint32_t EntityId, BattleActionAbilities& ability,
                                   EventBattleChangeBuff::E_TYPE buffChangeType,
                                   BattlePosPointer /*battlePosPointer*/) {
    Ref<BattleUnitDataModel> model = FindModel(EntityId);
    if (!model) {
        QVLog::Error("ChangeBuff Failed Cannot Get Entity Id : {0}", EntityId);
        return;
    }
    using Change = EventBattleChangeBuff::E_TYPE;
    switch (buffChangeType) {
        case Change::ADD:
            model->AddBuff(ability, EntityId);
            BattleAPI::FireEventBattleHUDBuffShow(model, EntityId);
            break;
        case Change::REMOVE: model->RemoveBuff(ability, EntityId); break;
        // A refresh goes through AddBuff just as an addition does, but without the HUD show event,
        // which is fired for ADD alone.
        case Change::REFRESH: model->AddBuff(ability, EntityId); break;
        default: break;
    }
    // Runs after the switch for whatever change type was passed, even one the switch does not
    // handle, so the event carries the model as it stands after the change.
    BattleAPI::FireEventSelChess(model, EntityId);
}

// Walks the whole registry, since it is keyed by entity id and not by sid, so the cost grows with
// the number of entries. Null models are skipped, the first match wins, and INVALID_ID means no
// entry matched.
uint32_t BattleDataManager::GetEntityIDBySid(int32_t sid) {
    for (const auto& [id, model] : mDictCardDataModel) {
        if (model && model->GetSid() == sid) return id;
    }
    return GlobalDataDefine::INVALID_ID;
}

// This second registry is keyed by card UID and is independent of the entity registry: adding a
// card here does not make it reachable by entity id.
void BattleDataManager::RegisterZRCardByCardUID(int32_t CardUID, Ref<ZRCard> zrCard) {
    mDictZRCard.insert_or_assign(CardUID, std::move(zrCard));
}

Ref<ZRCard> BattleDataManager::GetZRCardByCardUID(int32_t CardUID) {
    auto found = mDictZRCard.find(CardUID);
    if (found != mDictZRCard.end()) return found->second;
    // Only a positive UID that is missing counts as an error. Zero or a negative UID without an
    // entry, such as -1, gives null with no log line.
    if (CardUID > 0) QVLog::Error("QueryZRCard Failed! No Data of Id : {0}", CardUID);
    return nullptr;
}

// Checks the passive skills listed in the card's table row, translating each skill id to its
// effect type until one matches. An unknown entity, a model that yields no card, a card without a
// row and a row without a passive list all answer false.
bool BattleDataManager::hasTargetAbility(uint32_t entityId, Table::PassiveEffectType type) {
    Ref<ZRCard> card = Cast<ZRCard>(FindModel(entityId));
    if (!card || !card->info()) return false;
    const Ref<List<int32_t>> passives = card->info()->PassiveSkilllist();
    if (!passives) return false;
    return std::ranges::any_of(*passives,
                               [type](int32_t id) { return BattleUtils::GetPassiveEffectTypeById(id) == type; });
}

bool BattleDataManager::IsPenetrate(uint32_t entityId) {
    return hasTargetAbility(entityId, Table::PassiveEffectType::Penetrate);
}

bool BattleDataManager::IsSweep(uint32_t entityId) {
    return hasTargetAbility(entityId, Table::PassiveEffectType::Sweep);
}

bool BattleDataManager::IsFlyUnit(uint32_t entityId) {
    Ref<ZRCard> card = Cast<ZRCard>(FindModel(entityId));
    return card && card->IsFlyMonster();
}

// The card needs at least one point of AP; an entity without a card counts as unable to attack.
bool BattleDataManager::CanAttack(uint32_t entityId) {
    Ref<ZRCard> card = Cast<ZRCard>(FindModel(entityId));
    return card && card->AP > 0;
}

int32_t BattleDataManager::BATTLE_MAXCAMP() {
    return GlobalDataDefine::BATTLE_MAX_CAMP;
}

int32_t BattleDataManager::MAX_ROW() {
    return GlobalDataDefine::BATTLE_MAX_ROW;
}

int32_t BattleDataManager::MAX_COL() {
    return GlobalDataDefine::BATTLE_MAX_COL;
}

int32_t BattleDataManager::BATTLE_MAXUNITNODE() {
    return MAX_COL() * MAX_ROW();
}

// Grid slots are numbered from 0 up to, but not including, rows times columns. With 2 rows and 3
// columns, for example, 0 to 5 would pass, while -1 and 6 would fail.
bool BattleDataManager::IsNormalUnitIndex(int32_t index) {
    return index >= 0 && index < BATTLE_MAXUNITNODE();
}

// The special node indices are members of the shared instance, unlike the row and column limits,
// so this check and the hero skill and boss checks go through Ins().
bool BattleDataManager::IsHeroIndex(int32_t index) {
    return index == Ins()->HERO_NODE_INDEX;
}

bool BattleDataManager::IsHeroSkillIndex(int32_t index) {
    return index == Ins()->HERO_SKILL_NODE_INDEX;
}

bool BattleDataManager::IsHeroOrHeroSkillIndex(int32_t index) {
    return IsHeroIndex(index) || IsHeroSkillIndex(index);
}

bool BattleDataManager::IsBossIndex(int32_t index) {
    return index == Ins()->GIANT_NODE_INDEX;
}

// Covers the grid slots and the boss node. The hero and hero skill nodes are not tested here and
// need IsHeroOrHeroSkillIndex.
bool BattleDataManager::IsTotalUnitIndex(int32_t index) {
    return IsNormalUnitIndex(index) || IsBossIndex(index);
}

bool BattleDataManager::IsPlayerSide(int32_t side) {
    return side == GlobalDataDefine::BATTLECAMP_ME();
}

// The player's own side counts as an ally too; use IsPlayerSide to tell the two apart.
bool BattleDataManager::IsAlly(int32_t side) {
    return side == GlobalDataDefine::BATTLECAMP_ME() || side == GlobalDataDefine::BATTLECAMP_ALLY();
}

// Only the own and enemy camps have an opposite. Any other side, the allied camp included when its
// value differs from those two, gives BATTLE_CAMP_INVALID, so check the result before using it as
// a camp.
int32_t BattleDataManager::GetOpponentSide(int32_t side) const {
    if (side == GlobalDataDefine::BATTLECAMP_ME()) return GlobalDataDefine::BATTLECAMP_ENEMY();
    if (side == GlobalDataDefine::BATTLECAMP_ENEMY()) return GlobalDataDefine::BATTLECAMP_ME();
    return GlobalDataDefine::BATTLE_CAMP_INVALID;
}

// A boss position on the camp is not enough: an entity must also stand at the giant node. With no
// board, camp or boss position the answer is false, so this can be asked before the board exists.
bool BattleDataManager::CheckHasBoss(int32_t side) {
    if (!battleFullField) return false;
    Ref<BattleCamp> camp = battleFullField->GetBattleCamp(side);
    if (!camp || !camp->bossPos) return false;
    BattlePosPointer pointer(side, GIANT_NODE_INDEX);
    return battleFullField->GetEntity(pointer) != nullptr;
}

bool BattleDataManager::CheckHasHero(int32_t side) {
    if (!battleFullField) return false;
    Ref<BattleCamp> camp = battleFullField->GetBattleCamp(side);
    // The hero check has one condition more than the boss check: a hero position flagged as an
    // empty model counts as no hero, even if an entity could be found there.
    if (!camp || !camp->heroPos || camp->heroPos->IsEmptyModel) return false;
    BattlePosPointer pointer(side, HERO_NODE_INDEX);
    return battleFullField->GetEntity(pointer) != nullptr;
}

// Besides a camp value, two special results are possible: 0 when both sides have a boss and -1
// when neither has one. Callers must sort these out before treating the result as a single side.
int32_t BattleDataManager::GetBossSide() {
    const bool own = CheckHasBoss(GlobalDataDefine::BATTLECAMP_ME());
    const bool enemy = CheckHasBoss(GlobalDataDefine::BATTLECAMP_ENEMY());
    if (own && enemy) return 0;
    if (own) return GlobalDataDefine::BATTLECAMP_ME();
    if (enemy) return GlobalDataDefine::BATTLECAMP_ENEMY();
    return -1;
}

// Resolves a board position to a card in steps: the player of that client side, the slot, the
// entity in it and the card registered for that entity. Only then is the player asked whether the
// card's type is a hero card. A failure at any step answers false.
bool BattleDataManager::IsHeroCardWithFormation(BattlePosPointer& pointer) {
    if (!battleFullField) return false;
    Ref<BattlePlayerData> player = mBattleData ? mBattleData->GetBattlePlayerDataByCamp(pointer.ClientSide()) : nullptr;
    if (!player) return false;
    // Positions whose slot is not a UnitSlot are turned away here, before the entity is looked up.
    if (!Cast<UnitSlot>(battleFullField->GetSlot(pointer))) return false;
    Ref<Entity> entity = battleFullField->GetEntity(pointer);
    if (!entity) return false;
    Ref<ZRCard> card = Cast<ZRCard>(FindModel(entity->EntityId()));
    return card && player->IsHeroCard(card->CardTypeID);
}

int32_t BattleDataManager::MyRealSide() const {
    return myRealdSide;
}

void BattleDataManager::SetMyRealSide(int32_t value) {
    myRealdSide = value;
}

void BattleDataManager::InitMyRealSide(int32_t mySide) {
    myRealdSide = mySide;
}

// Only real side 1 selects the enemy constant; any other stored value selects the own-camp
// constant.
int32_t BattleDataManager::MyEnemyRealSide() const {
    return myRealdSide != 1 ? GlobalDataDefine::BATTLECAMP_ME() : GlobalDataDefine::BATTLECAMP_ENEMY();
}

// Builds two lookups from the hero skill table: card id to hero skill id, and the set of skill ids
// carried by those cards, which IsHeroSkilId consults. Rows are read in table order, and null rows
// are skipped.
void BattleDataManager::initHeroSkillCardData() {
    mDictCard2SkillId.clear();
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    for (const Ref<Table::HeroeUniqueSkillsDefine>& row : *tables->HeroeUniqueSkills) {
        if (!row) continue;
        const int32_t cardId = row->CardID();
        // The first row for a card wins. If card 7 is listed with skill 70 and later with skill
        // 71, the map keeps 70, the second row is logged, and the skip also keeps it from touching
        // the skill set.
        if (mDictCard2SkillId.contains(cardId)) {
            QVLog::Error("CardId2HeroSkillId Map Failed!! Dulicated CardId {0}", cardId);
            continue;
        }
        // The mapping is stored before the card's own row is looked up, so a card missing from the
        // card table still counts as a hero skill card; it just adds no ids to the skill set.
        mDictCard2SkillId.insert_or_assign(cardId, row->ID());
        const Ref<Table::CardsDefine> card = tables->GetCardsByID(cardId);
        if (!card || !card->SkillList()) continue;
        for (int32_t skillId : *card->SkillList()) mHashCutinSkillId.insert(skillId);
    }
}

// Empties both lookups, including the skill id set, which initHeroSkillCardData only adds to.
void BattleDataManager::unInitHeroSkillCardData() {
    mDictCard2SkillId.clear();
    mHashCutinSkillId.clear();
}

bool BattleDataManager::IsHeroSkillCard(int32_t cardTypeId) const {
    return mDictCard2SkillId.contains(cardTypeId);
}

// Returns INVALID_INT for a card that is not a hero skill card, so no separate IsHeroSkillCard
// call is needed first.
int32_t BattleDataManager::GetHeroSkillIdBySkillCardId(int32_t cardTypeId) const {
    auto found = mDictCard2SkillId.find(cardTypeId);
    return found == mDictCard2SkillId.end() ? GlobalDataDefine::INVALID_INT : found->second;
}

// Matches ids from the cards' skill lists, not the hero skill row ids that
// GetHeroSkillIdBySkillCardId returns; the two kinds of id are not interchangeable here.
bool BattleDataManager::IsHeroSkilId(int32_t skillId) const {
    return mHashCutinSkillId.contains(skillId);
}

// The first builder cached for a path stays; a later one for the same path is dropped. The path is
// moved into the map only after contains has read it, and that order must be kept.
// CacheCutinSceneNode works the same way.
void BattleDataManager::CacheCutinBuilder(std::string path, Ref<SpellEffectBuilder> builder) {
    if (!mCutinCachedBuilder.contains(path)) mCutinCachedBuilder.insert_or_assign(std::move(path), std::move(builder));
}

void BattleDataManager::CacheCutinSceneNode(std::string path, Ref<SceneObject> cutinBlueprint) {
    if (!mCutinCachedSceneNode.contains(path)) {
        mCutinCachedSceneNode.insert_or_assign(std::move(path), std::move(cutinBlueprint));
    }
}

bool BattleDataManager::IfContaisCutinBuilder(const std::string& path) const {
    return mCutinCachedBuilder.contains(path);
}

bool BattleDataManager::IfContaisCutinSceneNode(const std::string& path) const {
    return mCutinCachedSceneNode.contains(path);
}

Ref<SceneObject> BattleDataManager::GetCutinSceneNode(const std::string& path) const {
    auto found = mCutinCachedSceneNode.find(path);
    return found == mCutinCachedSceneNode.end() ? nullptr : found->second;
}

// Empties both cut-in caches and releases the resource path of each entry, scene nodes first. A
// path present in both caches is released twice, once for each.
void BattleDataManager::ReleaseAllCutinInfo() {
    // The entries are moved to a local before any release, so the loop does not walk the member
    // map and the references stay held until the function ends. The clear that follows is needed
    // because a moved-from container has no guaranteed contents.
    const auto nodes = std::move(mCutinCachedSceneNode);
    mCutinCachedSceneNode.clear();
    for (const auto& [path, node] : nodes) BattleUtils::ReleasResourcePath(path);
    const auto builders = std::move(mCutinCachedBuilder);
    mCutinCachedBuilder.clear();
    for (const auto& [path, builder] : builders) BattleUtils::ReleasResourcePath(path);
}

Ref<HitEffectInfo> BattleDataManager::GlobalHitEfxInfo() const {
    return globalBuilder_ ? globalBuilder_->hitEfxInfo : nullptr;
}

Ref<HitSoundConfig> BattleDataManager::GlobalHitSoundConfig() const {
    return globalBuilder_ ? globalBuilder_->hitSoundConfig : nullptr;
}

// A missing builder and a missing sequence are logged with different messages, and a tag stored
// with a null sequence counts as missing. All of these return null.
Ref<ActionSequence> BattleDataManager::GetGlobalActionSequence(ActionSeqBuilder::E_SEQTAG state) const {
    if (!globalBuilder_) {
        QVLog::Error("GetGlobalActionSequence Failed! Builder Is Null! Tag : {0}", state);
        return nullptr;
    }
    auto found = globalBuilder_->SeqDefine.find(state);
    if (found == globalBuilder_->SeqDefine.end() || !found->second) {
        QVLog::Error("GetGlobalActionSequence Failed! Sequence Is Null! Tag : {0}", state);
        return nullptr;
    }
    return found->second;
}

// Falls back to 1.0, which leaves a multiplied speed unchanged, when there is no builder or the
// tag has no entry.
float BattleDataManager::GetGlobalSeqTagSpeedScale(ActionSeqBuilder::E_SEQTAG tag) const {
    if (!globalBuilder_) return 1.0f;
    auto found = globalBuilder_->seqSpeed.find(tag);
    return found == globalBuilder_->seqSpeed.end() ? 1.0f : found->second;
}

// The filter lists the effects that skip the cast sequence, so being found in it means false.
// Without a builder nothing is filtered and the sequence plays.
bool BattleDataManager::IfNeedPlayCastSeq(Table::ActiveEffect activeType) const {
    if (!globalBuilder_) return true;
    return std::ranges::find(globalBuilder_->castSeqPlayFilter, activeType) == globalBuilder_->castSeqPlayFilter.end();
}

float BattleDataManager::GetHeroDieTimeScale() const {
    return globalBuilder_ ? globalBuilder_->HeroDieTimeScale : 0.1f;
}

float BattleDataManager::GetHeroDieLasting() const {
    return globalBuilder_ ? globalBuilder_->HeroDieSlotMotionLasting : 1.0f;
}

float BattleDataManager::GetBattleHandCardTweenTime() const {
    return globalBuilder_ ? globalBuilder_->BattleHandCardTweenTime : 0.1f;
}

float BattleDataManager::GetBattleHandCardFlybackTime() const {
    return globalBuilder_ ? globalBuilder_->BattleHandCardFlybackTime : 0.3f;
}

// An interaction with no entry or an empty clip path is simply silent; nothing is logged.
void BattleDataManager::PlayGlobalInteractionAudio(E_BATTLEAUDIO type) {
    if (!globalBuilder_) return;
    auto found = globalBuilder_->battleAudioClipPath.find(type);
    if (found == globalBuilder_->battleAudioClipPath.end() || found->second.empty()) return;
    QVAudioMgr::PlayUISound(found->second, false);
}

Ref<SpellSelectionBuilder> BattleDataManager::SpellSectionBD() const {
    return spellSectionBD;
}

void BattleDataManager::SetSpellSectionBD(Ref<SpellSelectionBuilder> value) {
    spellSectionBD = std::move(value);
}

// Gives null while no selection builder is set. Otherwise the request is passed to the entity
// manager's CreateEntity with both host ids.
Ref<Entity> BattleDataManager::GetOrCreateSelectionEntity(uint32_t hostId, uint32_t rootHostId) {
    if (!spellSectionBD) return nullptr;
    return Battle::EntityManager::Ins()->CreateEntity(spellSectionBD, hostId, rootHostId, nullptr);
}

bool BattleDataManager::PreferCache(const std::string& path) const {
    if (path.empty()) return false;
    // Tested before the cache list, so the placeholder asset is preferred even when no cache
    // information is loaded.
    if (path == GlobalDataDefine::BATTLE_PLACEHOLDER_ASSETNAME) return true;
    if (!resCacheInfo) return false;
    return std::ranges::find(resCacheInfo->cacheList, path) != resCacheInfo->cacheList.end();
}

bool BattleDataManager::CheckIsFixedSkillGroup(int32_t groupId) const {
    if (!fixedSkillGroupInfo) return false;
    return std::ranges::find(fixedSkillGroupInfo->idList, groupId) != fixedSkillGroupInfo->idList.end();
}

// Creates the shared node on first use and hands out the same one afterwards. It sits at the
// origin, unrotated, with scale 1.2, so with no parent of its own a child at local x = 10 appears
// at world x = 12.
Ref<SceneObject> BattleDataManager::scaleNode() {
    // This must stay a reference: the assignment below has to fill the shared holder, and a copy
    // would create a new node on each call.
    Ref<SceneObject>& node = _nd();
    if (!node) {
        node = SceneObject::Create("BattleScaleNode");
        node->GetTransform()->SetPosition(Vec3(0, 0, 0));
        node->GetTransform()->SetRotation(Quat::Identity());
        node->GetTransform()->SetLocalScale(Vec3(kBoardScale, kBoardScale, kBoardScale));
    }
    return node;
}

Ref<Battle::BattleFullField> BattleDataManager::BattleFullField() const {
    return battleFullField;
}

Ref<GlobalBuilder> BattleDataManager::globalBuilder() const {
    return globalBuilder_;
}

// The event names a board position, so the card is reached through the entity standing there. An
// empty position is ignored quietly, while an entity without a registered model is logged by
// GetZRCard.
void BattleDataManager::onEntityChangeLayer(EventCardChangeFlyLayer& evt) {
    if (!battleFullField) return;
    Ref<Entity> entity = battleFullField->GetEntity(evt.posPointer);
    if (!entity) return;
    if (Ref<ZRCard> card = GetZRCard(entity->EntityId())) card->SetFlyLayer(evt.Layer);
}

Ref<SceneObject>& BattleDataManager::_nd() {
    // constinit demands constant initialization, so the holder does not depend on start-up order.
    // It is tied to the Game reset stage, and scaleNode tests for null on each call, so an emptied
    // holder gets a new node.
    static constinit engine::Resettable<Ref<SceneObject>> node{engine::ResetStage::Game};
    return *node;
}

}  // namespace QVClient::Battle
