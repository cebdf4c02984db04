/*
 * Rebuilds a hero on its node and holds the procedures that work on heroes. A change first writes
 * the record into the side's player data, because the creation asks that same data for the
 * builder's path; it then waits for the creation before it refreshes the hero-skill card. The
 * creation loads the builder asynchronously and posts an event that makes the entity. The cast and
 * the slow motion stand apart from this path: one works on a given entity, the other on the speed
 * of the whole battle.
 */
#include "battle/acts/main/battle_main_change_hero.h"

#include <vector>

#include "battle/flow/client_action.h"
#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/battle_summoner.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "core/log/qv_log.h"
#include "lua/qv_lua_manager.h"

namespace QVClient::Battle {
namespace {

/// The pause after the hero changes, in battle time at the battle's speed.
constexpr float kChangeHeroShowTime = 0.7f;

}  // namespace

std::string BattleMainChangeHero::CoTag() const {
    return "BattleMainChangeHero";
}

RoutineHandle BattleMainChangeHero::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) {
    return TimingMgr::RunBattleFiber(DoChange(std::move(action), std::move(board)));
}

Routine BattleMainChangeHero::DoChange(Ref<ClientAction> action, Ref<BattleFullField>) {
    const Ref<List<BattleActionHero>> heroes = action->HeroActionInfos();
    // The records are copied by value, so the waits in the loop do not depend on the action's
    // list. A null list becomes an empty one, and the act is then only the closing pause.
    const std::vector<BattleActionHero> records =
        heroes ? std::vector<BattleActionHero>(heroes->begin(), heroes->end()) : std::vector<BattleActionHero>();
    for (const BattleActionHero& hero : records) {
        const int32_t side = hero.HeroSide();
        const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        if (!player) {
            QVLog::Error("ChangeHero: no player of side {0}", side);
            continue;
        }
        player->SetHeroInfo(hero);
        BattleAPI::FireEventUIBattleSelPlayerInfo(player);
        co_yield TimingMgr::WaitUntilDone(BattleAPI::StartCreateHero(side, true));
        QVLuaManager::RefreshHeroSkillCard(side);
        BattleAPI::StartShowHeroSkillCard(side);
    }
    // One pause for the whole act, not one per hero: two changed heroes still end in a single 0.7.
    co_yield TimingMgr::BattleWaitTime(kChangeHeroShowTime, false);
}

std::string BattleSubCreateHero::CoTag() const {
    return "BattleSubCreateHero";
}

Routine BattleSubCreateHero::DoExcecute(Boxed<ISubCoParam> param) {
    const Param own = param.As<Param>();
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(own.PlayerSide);
    if (!player) {
        QVLog::Error("CreateHero: no player of side {0}", own.PlayerSide);
        co_return;
    }
    const std::string path = player->GetBuilderPath(true);
    const Ref<engine::AsyncOperation> loading = BattleUtils::LoadAsync(path);
    if (!loading) co_return;
    co_yield TimingMgr::WaitUntilDone(loading);
    const Ref<ModelUnitCardBuilder> builder = BattleUtils::CastObjectAsBuilder<ModelUnitCardBuilder>(loading, path);
    if (!builder) {
        QVLog::Error("获取Builder路径失败 = {0} HeroTypeId: {1} PlayerTypeId : {2} HeroSkinId: {3}", path,
                     player->HeroTypeID(), player->PlayerTypeID(), player->HeroSkinId());
        co_return;
    }
    // An empty model path is only logged; the entity is still requested with this builder.
    if (builder->ModelAssetPath.empty()) QVLog::Error("没有找到模型，路径 = {0}", player->GetBuilderPath(false));
    // The hero is addressed as units are, by side and index, with an index reserved for its node.
    BattlePosPointer heroNode;
    heroNode.SetClientSide(own.PlayerSide);
    heroNode.SetIndex(BattleDataManager::Ins()->HERO_NODE_INDEX);
    BattleAPI::FireEventCreateEntity(heroNode, builder, nullptr, player->GetSummoner(), true, own.Replace, false);
}

std::string BattleSubHeroCastAction::CoTag() const {
    return "BattleSubHeroCastAction";
}

Routine BattleSubHeroCastAction::DoExcecute(Boxed<ISubCoParam> param) {
    using E_SEQTAG = ActionSeqBuilder::E_SEQTAG;
    const Param own = param.As<Param>();
    if (!own.heroEntity) co_return;
    // The entity is pooled: after the wait it counts only if it is still the same hero.
    const uint32_t heroId = own.heroEntity->EntityId();
    const uint32_t cast = own.heroEntity->StartBattleSequnce(own.targetSeqTag, 1, true, E_SEQTAG::MAX);
    // An invalid id means that no sequence started, so there is nothing to wait for and the idle
    // follows at once.
    if (cast != GlobalDataDefine::INVALID_ID) co_yield waitCurSeqInsIdFinished(cast);
    const Ref<Entity> hero = EntityManager::Ins()->GetEntity(heroId);
    if (hero && hero == own.heroEntity) hero->StartBattleSequnce(E_SEQTAG::IDLE, 1, true, E_SEQTAG::MAX);
}

std::string BattleSubSlowMotion::CoTag() const {
    return "BattleSubSlowMotion";
}

Routine BattleSubSlowMotion::DoExcecute(Boxed<ISubCoParam> param) {
    const float waitTime = param.As<Param>().WaitTime;
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    // The speed belongs to the whole battle, not to the dying hero, so it has to be set back once
    // the wait is over.
    data->SetGameSpeed(data->GetHeroDieTimeScale());
    // The wait runs in real time, so the slowdown does not stretch it: a WaitTime of 2 lasts two
    // real seconds at a time scale of 0.5 as well.
    co_yield TimingMgr::BattleWaitTime(waitTime, true);
    BattleDataManager::Ins()->SetGameSpeed(GlobalDataDefine::BATTLE_DEFAULT_SPEED);
}

}  // namespace QVClient::Battle
