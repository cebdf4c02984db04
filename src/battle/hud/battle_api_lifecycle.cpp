// Start-up, battle start and end, and the per-frame entry points. The value of these calls is their order: each service
// may rely on those called before it, at start as at the end.

#include "assets/video/qv_media_player_mgr.h"
#include "battle/flow/battle_history_manager.h"
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/model/actions/battle_action_merge.h"
#include "battle/model/battle_data_manager.h"
#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/battle_sound_manager.h"
#include "battle/scene/effects/efx_manager.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/hero_voice_manager.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "core/log/qv_reporter.h"
#include "core/runtime/timing_mgr.h"
#include "engine/object/reset.h"
#include "events/qv_scope.h"
#include "lua/qv_lua_manager.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/model_show/qv_model_show_manager.h"
#include "ui/widgets/tween/ui_tween_manager.h"

namespace QVClient::Battle {

namespace {
// While this flag is set, LogicUpdate skips the battle data and the render and fixed updates
// return at once. Battle start and battle end both clear it, so a hold does not carry over into
// the next battle.
constinit engine::Resettable<bool> held{engine::ResetStage::Game};
}  // namespace

// BattleActionMerge, TimingMgr, QVUIManager, UITweenManager, the net message cache and the history
// get no call here, only their battle start below. The media player and model show managers are
// the opposite case: set up here, with no battle start call.
void BattleAPI::InitAllSingleton() {
    BattleDataManager::Ins()->Init();
    BattleSceneManager::Ins()->Init();
    GoCacheMgr::Ins()->Init();
    ActionSequenceService::Ins()->Init();
    EfxManager::Ins()->Init();
    EntityManager::Ins()->Init();
    BattleHUDManager::Ins()->Init();
    BattleSoundManager::Ins()->Init();
    HeroVoiceManager::Ins()->Init();
    QVMediaPlayerMgr::Ins()->Init();
    QVModelShowManager::Ins()->Init();
}

void BattleAPI::InitOnBattleStart() {
    *held = false;
    BattleActionMerge::Ins()->InitOnBattleStart();
    TimingMgr::Ins()->InitOnBattleStart();
    BattleDataManager::Ins()->InitOnBattleStart();
    BattleSceneManager::Ins()->InitOnBattleStart();
    QVUIManager::Ins()->InitOnBattleStart();
    GoCacheMgr::Ins()->InitOnBattleStart();
    ActionSequenceService::Ins()->InitOnBattleStart();
    EfxManager::Ins()->InitOnBattleStart();
    EntityManager::Ins()->InitOnBattleStart();
    BattleHUDManager::Ins()->InitOnBattleStart();
    BattleSoundManager::Ins()->InitOnBattleStart();
    HeroVoiceManager::Ins()->InitOnBattleStart();
    UITweenManager::Ins()->InitOnBattleStart();
    BattleNetMsgCacheManager::Ins()->InitOnBattleStart();
    BattleHistoryManager::Ins()->InitOnBattleStart();
}

// Each service that InitOnBattleStart starts is ended here, but not in mirrored order: the history
// starts last, yet BattleActionMerge, which started first, ends after it. A service added to one
// list needs a considered place in the other.
void BattleAPI::UnInitOnBattleEnd() {
    *held = false;
    UITweenManager::Ins()->UnInitOnBattleEnd();
    EntityManager::Ins()->UnInitOnBattleEnd();
    EfxManager::Ins()->UnInitOnBattleEnd();
    ActionSequenceService::Ins()->UnInitOnBattleEnd();
    QVUIManager::Ins()->UnInitOnBattleEnd();
    GoCacheMgr::Ins()->UnInitOnBattleEnd();
    BattleSceneManager::Ins()->UnInitOnBattleEnd();
    BattleHUDManager::Ins()->UnInitOnBattleEnd();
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

// This list does not pair up with InitAllSingleton: TimingMgr and QVReporter are shut down here
// without having been set up there.
void BattleAPI::UnInitSingleton() {
    EntityManager::Ins()->UnInit();
    EfxManager::Ins()->UnInit();
    ActionSequenceService::Ins()->UnInit();
    BattleSceneManager::Ins()->UnInit();
    GoCacheMgr::Ins()->UnInit();
    BattleDataManager::Ins()->UnInit();
    TimingMgr::Ins()->UnInit();
    QVReporter::Ins()->UnInit();
    BattleSoundManager::Ins()->UnInit();
    HeroVoiceManager::Ins()->UnInit();
    QVModelShowManager::Ins()->UnInit();
}

// Within this file only battle start and battle end release a hold.
void BattleAPI::Hold() {
    *held = true;
}

bool BattleAPI::Held() {
    return *held;
}

void BattleAPI::LogicUpdate(float dt) {
    // Only the battle data waits during a hold. Lua keeps ticking, and both get the plain dt
    // without the play speed.
    if (!*held) BattleDataManager::Ins()->Update(dt);
    QVLuaManager::Ins()->Update(dt);
}

void BattleAPI::RenderUpdate(float dt) {
    if (*held) return;
    // Effects follow the global play speed: a dt of 0.02 at speed 2 advances them by 0.04.
    EfxManager::Ins()->Update(dt * ActionSequenceService::GlobalPlaySpeed());
}

void BattleAPI::FixedUpdate(float dt) {
    if (*held) return;
    // The speed is read once, so sequences and timers advance by the same step even if a sequence
    // changes the speed during its update.
    const float scaled = dt * ActionSequenceService::GlobalPlaySpeed();
    // Sequences step before timers, so a timer due in this step runs after the sequences have
    // moved on.
    ActionSequenceService::Ins()->Update(scaled);
    TimingMgr::Ins()->Update(scaled);
}

}  // namespace QVClient::Battle
