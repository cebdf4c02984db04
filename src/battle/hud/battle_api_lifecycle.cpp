// Start-up, battle start and end, and the per-frame entry points. The value of these calls is their order: each service
// may rely on those called before it, at start as at the end.

#include "assets/video/qv_media_player_mgr.h"
#include "battle/flow/battle_history_manager.h"
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/model/battle_action_merge.h"
#include "battle/model/battle_data_manager.h"
#include "battle/scene/action_sequence_service.h"
#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/battle_sound_manager.h"
#include "battle/scene/efx_manager.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/hero_voice_manager.h"
#include "core/log/qv_reporter.h"
#include "core/runtime/timing_mgr.h"
#include "events/qv_scope.h"
#include "lua/qv_lua_manager.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/model_show/qv_model_show_manager.h"
#include "ui/widgets/tween/ui_tween_manager.h"

namespace QVClient::Battle {

void BattleAPI::InitAllSingleton() {
    BattleDataManager::Ins()->Init();
    BattleSceneManager::Ins()->Init();
    GoCacheMgr::Ins()->Init();
    // TODO(wire): ActionSequenceService::Init, call it fourth, after GoCacheMgr
    EfxManager::Ins()->Init();
    EntityManager::Ins()->Init();
    BattleHUDManager::Ins()->Init();
    BattleSoundManager::Ins()->Init();
    HeroVoiceManager::Ins()->Init();
    QVMediaPlayerMgr::Ins()->Init();
    QVModelShowManager::Ins()->Init();
}

void BattleAPI::InitOnBattleStart() {
    BattleActionMerge::Ins()->InitOnBattleStart();
    TimingMgr::Ins()->InitOnBattleStart();
    BattleDataManager::Ins()->InitOnBattleStart();
    // TODO(wire): BattleSceneManager::InitOnBattleStart, call it fourth, after BattleDataManager
    QVUIManager::Ins()->InitOnBattleStart();
    // TODO(wire): GoCacheMgr::InitOnBattleStart, call it sixth, after QVUIManager
    // TODO(wire): ActionSequenceService::InitOnBattleStart, call it seventh, after GoCacheMgr
    // TODO(wire): EfxManager::InitOnBattleStart, call it eighth, after ActionSequenceService
    EntityManager::Ins()->InitOnBattleStart();
    BattleHUDManager::Ins()->InitOnBattleStart();
    BattleSoundManager::Ins()->InitOnBattleStart();
    HeroVoiceManager::Ins()->InitOnBattleStart();
    UITweenManager::Ins()->InitOnBattleStart();
    BattleNetMsgCacheManager::Ins()->InitOnBattleStart();
    BattleHistoryManager::Ins()->InitOnBattleStart();
}

void BattleAPI::UnInitOnBattleEnd() {
    UITweenManager::Ins()->UnInitOnBattleEnd();
    EntityManager::Ins()->UnInitOnBattleEnd();
    // TODO(wire): EfxManager::UnInitOnBattleEnd, call it third, after EntityManager
    // TODO(wire): ActionSequenceService::UnInitOnBattleEnd, call it fourth, after EfxManager
    QVUIManager::Ins()->UnInitOnBattleEnd();
    // TODO(wire): GoCacheMgr::UnInitOnBattleEnd, call it sixth, after QVUIManager
    // TODO(wire): BattleSceneManager::UnInitOnBattleEnd, call it seventh, after GoCacheMgr
    // TODO(wire): BattleHUDManager::UnInitOnBattleEnd, call it eighth, after BattleSceneManager
    BattleDataManager::Ins()->UnInitOnBattleEnd();
    TimingMgr::Ins()->UnInitOnBattleEnd();
    BattleSoundManager::Ins()->UnInitOnBattleEnd();
    HeroVoiceManager::Ins()->UnInitOnBattleEnd();
    BattleNetMsgCacheManager::Ins()->UnInitOnBattleEnd();
    BattleHistoryManager::Ins()->UnInitOnBattleEnd();
    BattleActionMerge::Ins()->UnInitOnBattleEnd();
    // Last, so that no service finds its scope already given back. Looked up without creating it.
    if (const Ref<Scope::QVScope> battle = Scope::QVScope::Globe()->GetChild("battle")) battle->Clear(false);
}

void BattleAPI::UnInitSingleton() {
    EntityManager::Ins()->UnInit();
    EfxManager::Ins()->UnInit();
    // TODO(wire): ActionSequenceService::UnInit, call it third, after EfxManager
    BattleSceneManager::Ins()->UnInit();
    GoCacheMgr::Ins()->UnInit();
    BattleDataManager::Ins()->UnInit();
    TimingMgr::Ins()->UnInit();
    QVReporter::Ins()->UnInit();
    BattleSoundManager::Ins()->UnInit();
    HeroVoiceManager::Ins()->UnInit();
    QVModelShowManager::Ins()->UnInit();
}

void BattleAPI::LogicUpdate(float dt) {
    BattleDataManager::Ins()->Update(dt);
    QVLuaManager::Ins()->Update(dt);
}

void BattleAPI::RenderUpdate(float dt) {
    // TODO(wire): EfxManager::Update, call it with dt * ActionSequenceService::GlobalPlaySpeed()
    (void)dt;
}

void BattleAPI::FixedUpdate(float dt) {
    const float scaled = dt * ActionSequenceService::GlobalPlaySpeed();
    // TODO(wire): ActionSequenceService::Update, call it with scaled before the battle scheduler
    TimingMgr::Ins()->Update(scaled);
}

}  // namespace QVClient::Battle
