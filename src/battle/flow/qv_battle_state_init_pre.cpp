/*
 * Runs the opening of a battle in two phases. Init loads the shared scene resources, then hands
 * over to Pre, which either plays the full opening or, after a re-login, rebuilds the battle
 * without it. While Pre runs, it records in the battle data's `Opening` how far the screens have
 * got, so that an interrupted opening can still be tidied up. Steps that depend on each other are
 * yielded in turn, while the hero-skill cards are started as separate fibers that nothing here
 * waits for. The replay flavour wraps the common opening and holds the phase until Lua starts the
 * replay.
 */
#include "battle/flow/qv_battle_state_init_pre.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/panel/ui_battle.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/battle_sound_manager.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/env_sound.h"
#include "engine/time/clock.h"
#include "events/lua_game_event.h"
#include "lua/qv_lua_manager.h"
#include "net/routing/reconnect_events.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/windows/ui_controller_manager.h"

namespace QVClient::Battle {

namespace {

// The loops over {1, 2} further down use these same values, so the own side is handled first
// everywhere.
constexpr int32_t OWN_CAMP = 1;
constexpr int32_t ENEMY_CAMP = 2;
/// The pause on the battle clock between the entrance camera and the start of input.
constexpr float ENTER_BATTLE_PAUSE = 2.0f;

/// The hero-skill card of a side, when it has a hero and a unique-skill row of that type.
Ref<Table::HeroeUniqueSkillsDefine> HeroSkillRow(int32_t battleSide, Table::SkillType type) {
    if (!BattleDataManager::Ins()->CheckHasHero(battleSide)) return nullptr;
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(battleSide);
    if (!player) return nullptr;
    const Ref<Table::HeroeUniqueSkillsDefine> row = player->GetUniqueHeroSkill();
    // `&&` binds tighter than `?:`, so a missing row and a row of another type both give null, and
    // callers need only one check.
    return row && row->SkillType() == type ? row : nullptr;
}

}  // namespace

int32_t QVBattleStateInit::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::Init);
}

void QVBattleStateInit::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onEnter(wData);
    QVLuaManager::FireEventToLua("Guide_EnterBattle");
}

void QVBattleStateInit::onExit(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onExit(wData);
}

// Each child routine must finish before the next one starts, so the HUD preload comes after the
// pending action playback and the scene resources come last.
Routine QVBattleStateInit::DoProcedure(Ref<BattleWorkingData> wData) {
    co_yield BattleWaitUntilDone(DoWaitAfterActionPlayingFinished(wData));
    co_yield BattleWaitUntilDone(BattleHUDManager::Ins()->CoPreLoadRes());
    co_yield BattleWaitUntilDone(LoadMiscRes());
}

E_TRANSITIONEVT QVBattleStateInit::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    // Pre follows in both cases; the separate event marks the entry as a re-login.
    return wData->owner()->NeedReLoginTransition() ? E_TRANSITIONEVT::RELOGIN_INIT_2_PRE : E_TRANSITIONEVT::INIT_2_PRE;
}

// All three field loads are requested before the first wait, so they can overlap: loads of 2, 3
// and 1 seconds take about 3 seconds together rather than 6. A null fan or sound load skips only
// its own step, and a missing field row skips the whole block but not what follows it.
Routine QVBattleStateInit::LoadMiscRes() {
    const Ref<Table::BattleFieldDefine> field =
        ZRTable::Instance()->card()->GetBattleFieldByID(BattleDataManager::Ins()->BattleInfoIndex());
    if (field) {
        const std::string fanPath = field->FanbanBuilder();
        const Ref<engine::AsyncOperation> bossLoad = BattleUtils::LoadAsync(field->FanbanBossBuilder());
        const Ref<engine::AsyncOperation> fanLoad = BattleUtils::LoadAsync(fanPath);
        const std::string soundPath = field->EnvSoundBuilder();
        const Ref<engine::AsyncOperation> soundLoad = BattleUtils::LoadAsync(soundPath);
        co_yield TimingMgr::WaitUntilDone(fanLoad);
        co_yield TimingMgr::WaitUntilDone(bossLoad);
        co_yield TimingMgr::WaitUntilDone(soundLoad);
        if (fanLoad) BattleAPI::FireEventCreateFanban(BattleUtils::CastObjectAsBuilder<FanBuilder>(fanLoad, fanPath));
        if (soundLoad) {
            const Ref<EnvSoundConfig> envConfig = BattleUtils::CastObject<EnvSoundConfig>(soundLoad);
            BattleSoundManager::Ins()->SetEnvConfig(envConfig, soundPath);
        }
    }
    // Runs even without a field row. The sides load one after the other, and the HP events go out
    // only once both are through.
    co_yield BattleWaitUntilDone(LoadKouPaiRes(OWN_CAMP));
    co_yield BattleWaitUntilDone(LoadKouPaiRes(ENEMY_CAMP));
    BattleAPI::FireEventShowPlayerHP(OWN_CAMP);
    BattleAPI::FireEventShowPlayerHP(ENEMY_CAMP);
    co_yield TimingMgr::WaitEndOfFrame();
    BattleSceneManager::Ins()->ShowBoss(false);
}

Routine QVBattleStateInit::LoadKouPaiRes(int32_t battleSide) {
    const Ref<engine::AsyncOperation> load = BattleUtils::LoadAsync(BattleUtils::GetKoupaiBuilderPath(battleSide));
    co_yield TimingMgr::WaitUntilDone(load);
    // A failed request that gives a null load fires no event, so that side simply gets none.
    if (load) BattleAPI::FireEventCreateKouPai(BattleUtils::CastObjectAsBuilder<KouPaiBuilder>(load, ""), battleSide);
}

void QVSyncBattleStateInit::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateInit::onEnter(wData);
}

void QVAsyncBattleStateInit::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateInit::onEnter(wData);
}

int32_t QVBattleStatePre::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::Pre);
}

void QVBattleStatePre::onEnter(Ref<BattleWorkingData> wData) {
    // The opening is under way from the moment the phase is entered, its first step a frame later: a result that cuts
    // it short in between still finds the versus show, which the battlefield's load opened, to take away, and the
    // battle screen to open. A battle taken up again says otherwise in its own first step.
    wData->owner()->Opening = {.begun = true, .versusUp = true};
    QVBattleStateBase::onEnter(wData);
}

void QVBattleStatePre::onExit(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onExit(wData);
}

// Not a routine: the request goes out as soon as this is called, and only the caller's `co_yield`
// on the returned wait holds the opening back.
Wait QVBattleStatePre::OpenLuaPanel(const char* panelName) {
    Wait opened = WaitLuaPanelOpen(panelName, 0);
    QVLuaManager::OpenLuaUI(panelName);
    return opened;
}

Routine QVBattleStatePre::DoProcedure(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    // Assigns the whole struct, so a flag not named here goes back to its default.
    record->Opening = {.begun = true, .versusUp = true};
    co_yield OpenLuaPanel(CONST_BATTLEVSPANEL_NAME);

    // Taken once the versus panel is open; the time spent on everything up to the versus show is
    // measured from here.
    const float openedAt = engine::Clock::UnscaledTime();
    QVLuaManager::FireEventToLua("CloseLoadingWindow");
    // Set before the request, so an opening cut short during the wait already shows that the
    // screen was asked for.
    record->Opening.battleScreenAsked = true;
    co_yield OpenLuaPanel(CONST_BATTLEPANEL_NAME);

    // Stays at 0 for the rest of the opening; the matching 1 is the last step, after the entrance
    // pause.
    QVLuaManager::FireEventToLuaInt("Battle_SetUIOperation", 0);
    InitBeforeBattle();
    for (int32_t camp : {1, 2}) co_yield WaitUntilDone(BattleAPI::StartCreateHero(camp, false));

    record->CurrentDataPhase = QVBattleData::BattleDataPhase::E_STARTROUND;
    if (!record->StartRound()) co_return;
    // The start round's cached actions run to their end before the entrance entities are looked up
    // on the field.
    co_yield BattleWaitUntilDone(BattleUtils::ExecuteCacheAction(record->StartRound()->CachedActionList));

    co_yield BattleWaitUntilDone(TryPlayOpenShow());

    QVLuaManager::FireEventToLua("Battle_InitBattlePlayerInfo");
    // Passes the time already spent since the versus panel opened: opened at 10.0 and reached at
    // 13.5 gives 3.5.
    co_yield WaitUntilDone(BattleAPI::StartBattleStartVS(engine::Clock::UnscaledTime() - openedAt));

    QVLuaManager::CloseLuaUI(CONST_BATTLEVSPANEL_NAME, true);
    record->Opening.versusUp = false;
    // `std::exchange` empties the member before the loop, which walks the returned temporary. The
    // entities are released when the loop ends, and a change to the member during `StartBorn`
    // cannot disturb the iteration.
    for (const Ref<Entity>& entity : std::exchange(mListOpenShowEntity, {})) {
        if (entity) entity->StartBorn();
    }
    // Started without waiting, so the camera switch and the pause go on while the cards are being
    // created.
    TimingMgr::RunBattleFiber(TrySetAutoHeroSkillCard(OWN_CAMP));
    TimingMgr::RunBattleFiber(TrySetAutoHeroSkillCard(ENEMY_CAMP));
    BattleAPI::FireEventSwitchEnterBattleCamera();
    co_yield TimingMgr::BattleWaitTime(ENTER_BATTLE_PAUSE, true);

    QVLuaManager::FireEventToLuaInt("Battle_SetUIOperation", 1);
}

// Takes the place of the full opening: no versus show, cached actions or entrances, but the
// formations are set up directly.
Routine QVBattleStatePre::DoReLoginProcedure(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    ZR::Framework::UIControllerManager::Instance()->ShowUI("Cutin");
    record->Opening = {.begun = true, .battleScreenAsked = true};
    // A battle entered afresh, whose opening a reconnect cut short while it still loaded, is taken up here with the
    // versus show that its entry put up: nothing would take it away, and it would cover the battle and its result.
    QVLuaManager::CloseLuaUI(CONST_BATTLEVSPANEL_NAME, true);
    co_yield OpenLuaPanel(CONST_BATTLEPANEL_NAME);

    InitBeforeBattle();
    for (int32_t camp : {1, 2}) co_yield WaitUntilDone(BattleAPI::StartCreateHero(camp, false));
    // A second loop, so that both heroes exist before either formation is initialised.
    for (int32_t camp : {1, 2}) co_yield WaitUntilDone(BattleAPI::StartInitFormation(camp));

    record->CurrentDataPhase = QVBattleData::BattleDataPhase::E_STARTROUND;
    QVLuaManager::FireEventToLua("Battle_InitBattlePlayerInfo");
    TimingMgr::RunBattleFiber(TrySetAutoHeroSkillCard(OWN_CAMP));
    TimingMgr::RunBattleFiber(TrySetAutoHeroSkillCard(ENEMY_CAMP));
    // Taken up at the swap of the opening hand, the battle shows the heroes' skill cards when its first deployment
    // begins, as it does for a player who never left: the swap shows their frames empty.
    const bool intoTheSwap = record->NeedReLoginTransition() &&
                             record->ReLoginTransition() == static_cast<int32_t>(E_TRANSITIONEVT::RELOGIN_PRE_2_CHANGE);
    // A stored transition of 12 skips the cards here, while 13, into the deployment, starts both
    // fibers.
    if (!intoTheSwap) {
        TimingMgr::RunBattleFiber(TrySetActiveHeroSkillCard(OWN_CAMP));
        TimingMgr::RunBattleFiber(TrySetActiveHeroSkillCard(ENEMY_CAMP));
    }
    BattleAPI::FireEventUIBattleSel();
    // Sent last here, whereas the full opening sends it as soon as the versus panel is open.
    QVLuaManager::FireEventToLua("CloseLoadingWindow");
}

E_TRANSITIONEVT QVBattleStatePre::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    Ref<QVBattleData> record = wData->owner();
    // The stored number is cast unchecked, so the record must hold a valid `E_TRANSITIONEVT`
    // value; 15, for example, leads straight to the result.
    if (record->NeedReLoginTransition()) return static_cast<E_TRANSITIONEVT>(record->ReLoginTransition());
    return E_TRANSITIONEVT::PRE_2_CHANGE;
}

// Does nothing unless the side's hero has a skill row of type Auto. The visibility event goes to
// Lua before the card is created.
Routine QVBattleStatePre::TrySetAutoHeroSkillCard(int32_t battleSide) {
    const Ref<Table::HeroeUniqueSkillsDefine> row = HeroSkillRow(battleSide, Table::SkillType::Auto);
    if (!row) co_return;
    const Ref<ZRCard> card = ZRCard::CreateCardByTypeId(row->CardID());
    QVLuaManager::FireEventToLuaInt("SetHeroSkillCardVisible", battleSide, 0, 0, 0);
    co_yield TimingMgr::BattleWaitUntilDone(BattleUtils::CreateHeroSkillCard(battleSide, card, false, false));
}

// Shows the card only for a skill of type Use that is ready now: a cooldown of 2 ends the routine,
// 0 lets it go on.
Routine QVBattleStatePre::TrySetActiveHeroSkillCard(int32_t battleSide) {
    if (!BattleDataManager::Ins()->CheckHasHero(battleSide)) co_return;
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(battleSide);
    // The id is compared as a float, which holds whole numbers exactly up to 16777216.
    if (!player || static_cast<float>(player->HeroSkillID()) == GlobalDataDefine::NO_HEROSKILL_ID) co_return;
    const Ref<Table::HeroeUniqueSkillsDefine> row = player->GetUniqueHeroSkill();
    if (!row || row->SkillType() != Table::SkillType::Use || player->HeroSkillColdDown != 0) co_return;
    const Ref<ZRCard> card = ZRCard::CreateCardByTypeId(row->CardID());
    QVLuaManager::FireEventToLuaInt("SetHeroSkillCardVisible", battleSide, 0, 0, 0);
    // The tag carries the side, such as "create_card1", so the two sides' creations never share a
    // singleton slot.
    const RoutineHandle create =
        TimingMgr::RunBattleFiberSingleton(BattleUtils::CreateHeroSkillCard(battleSide, card, false, true),
                                           Format("create_card{0}", battleSide), TagRule::Abort);
    co_yield TimingMgr::WaitUntilDone(create);
}

// Plays nothing itself: it collects the entities that `DoProcedure` sets going once the versus
// show is over. Clearing first drops anything left from an earlier run.
Routine QVBattleStatePre::TryPlayOpenShow() {
    mListOpenShowEntity.clear();
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    const Ref<BattleDataManager> manager = BattleDataManager::Ins();
    for (int32_t index = 0; index < record->PlayerCount(); ++index) {
        const Ref<BattlePlayerData> player = record->GetBattlePlayerByIndex(index);
        if (!player) continue;
        const int32_t side = player->side();
        // A side with a boss is looked up at the boss node, otherwise at the hero node, so each
        // player adds at most one entity. An empty node adds none.
        BattlePosPointer pointer(side,
                                 manager->CheckHasBoss(side) ? manager->GIANT_NODE_INDEX : manager->HERO_NODE_INDEX);
        const Ref<Battle::BattleFullField> field = manager->BattleFullField();
        if (const Ref<Entity> entity = field ? field->GetEntity(pointer) : nullptr)
            mListOpenShowEntity.push_back(entity);
    }
    co_yield TimingMgr::WaitEndOfFrame();
}

// Works on the currently open panel and does nothing without one, which is why both procedures
// call it only after waiting for the battle panel.
void QVBattleStatePre::InitBeforeBattle() {
    if (const Ref<ZR::UIBattle> panel = ZR::UIBattle::GetCurrentOpenPanelController()) panel->InitBeforeBattle();
}

Routine QVRecordBattleStatePre::DoProcedure(Ref<BattleWorkingData> wData) {
    // A replay left while its battle was still loading has nothing of its opening left to show; the result still
    // takes the versus show and the loading window away and opens the battle screen.
    if (wData->owner()->HasBattleResult()) co_return;
    co_yield BattleWaitUntilDone(QVBattleStatePre::DoProcedure(wData));
    BattleAPI::FireEventSwitchEmbattleCamera();
    // The phase stays here until Lua fires the event; the filter accepts the first one whatever it
    // carries.
    co_yield WaitLuaEvent("Battle_StartPlayRecord", 0, Bind(this, &QVRecordBattleStatePre::WaitStartFilterFunc));
}

E_TRANSITIONEVT QVRecordBattleStatePre::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    // Checked before the common choice, so a result wins over both a stored re-login transition
    // and the swap.
    if (wData->owner()->HasBattleResult()) return E_TRANSITIONEVT::RELOGIN_PRE_2_RESULT;
    return QVBattleStatePre::GetTransitionEvent(wData);
}

bool QVRecordBattleStatePre::WaitStartFilterFunc(LuaGameEvent&) {
    return true;
}

}  // namespace QVClient::Battle
