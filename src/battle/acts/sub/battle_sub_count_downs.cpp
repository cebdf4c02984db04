/*
 * Runs timed waits against a round's deadline and turns them into calls to Lua and battle events.
 * The base count-down fixes the order: Begin, a first ShowLeft, one more at each tick, then End,
 * with the button effect on a fiber of its own; the derived classes supply the deadline and the
 * calls. The voice wait instead works out how much of the round has passed and polls until its
 * moment. The fibers' handles are kept in the objects, so that a return to the pool cancels what
 * is still running.
 */
#include "battle/acts/sub/battle_sub_count_downs.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/battle_sound_manager.h"
#include "battle/scene/builders/global_builder.h"
#include "battle/scene/hero_voice_manager.h"
#include "core/app/qv_timer_mgr.h"
#include "core/log/qv_log.h"
#include "engine/time/clock.h"
#include "lua/qv_lua_manager.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

/// Seconds between two updates of a count-down.
constexpr float kCountDownInterval = 0.5f;
/// Seconds of the battle clock between two looks at the time of a waiting voice.
constexpr float kVoicePollTime = 1;

// Gives seconds on the clock that a round's TimeOut is compared with; the two are subtracted
// directly.
float Now() {
    return QVTimerMgr::Ins()->RealTimeStamp();
}

Ref<QVBattleData> Record() {
    return BattleDataManager::Ins()->BattleData();
}

/// The deadline of the current normal round; now when there is none, so that the count-down ends at once.
float NormalRoundDeadline() {
    const Ref<QVBattleData> record = Record();
    const auto round = record ? record->CurrentNormalRound() : nullptr;
    if (!round) {
        QVLog::Error("count-down without a normal round");
        return Now();
    }
    return static_cast<float>(round->TimeOut);
}

}  // namespace

Routine BattleSubCountDownBase::DoExcecute(Boxed<ISubCoParam>) {
    Begin();
    const float deadline = Deadline();
    const float left = deadline - Now();
    ShowLeft(left);
    // Each tick reads the clock afresh, so that a slow frame does not make the shown time drift.
    const Ref<BattleSubCountDownBase> self(this);
    // The first argument counts ticks, not seconds: 30 s left at 0.5 s a tick make 60. A change of
    // kCountDownInterval needs the factor 2 changed with it. The callbacks hold self, so the
    // object lives as long as the timer does.
    countDownTimer = TimingMgr::SetBattleTimer(
        left * 2, kCountDownInterval,
        [self, deadline] {
            // A battle held behind the box of a login elsewhere shows its time as it stood, and never ends it.
            if (!BattleAPI::Held()) self->ShowLeft(deadline - Now());
        },
        Segment::RealTime,
        [self] {
            if (!BattleAPI::Held()) self->End();
        });
    // Started beside the timer and not awaited: the procedure's end depends on the timer alone.
    btnEfxCo = TimingMgr::RunBattleFiber(ButtonEffect(deadline), Segment::RealTime);
    co_yield TimingMgr::WaitUntilDone(countDownTimer);
}

Routine BattleSubCountDownBase::ButtonEffect(float deadline) {
    // With a deadline at 100, a lead of 10 and the clock at 70 the wait is 20 s. A count-down that
    // starts within the lead gets zero or less and signals the effect at once.
    const float wait = deadline - EffectLead() - Now();
    if (wait > 0) co_yield TimingMgr::BattleWaitTime(wait, true);
    if (!BattleAPI::Held()) ShowEffect();
}

void BattleSubCountDownBase::OnReturnToPool() {
    BattleCoSubBase::OnReturnToPool();
    // Stopped before the deadline: no more updates, no end and no button effect.
    TimingMgr::StopBattleFiber(countDownTimer);
    TimingMgr::StopBattleFiber(btnEfxCo);
    // The handles are emptied so that the next use of this pooled object does not stop fibers of
    // the last one.
    countDownTimer = {};
    btnEfxCo = {};
}

std::string BattleSubChangeCardCountDown::CoTag() const {
    return "BattleSubChangeCardCountDown";
}
float BattleSubChangeCardCountDown::Deadline() const {
    const Ref<QVBattleData> record = Record();
    const auto round = record ? record->StartRound() : nullptr;
    // Without the round the deadline is the present moment, which leaves about 0 s and no ticks to
    // speak of.
    if (!round) {
        QVLog::Error("count-down without an opening round");
        return Now();
    }
    return static_cast<float>(round->TimeOut);
}
float BattleSubChangeCardCountDown::EffectLead() const {
    return ZRTable::Instance()->GetGlobalFloatValue("ChangeCardCountDown");
}
void BattleSubChangeCardCountDown::Begin() const {
    QVLuaManager::UIBattleChangeCardCountDownStart();
}
void BattleSubChangeCardCountDown::ShowLeft(float seconds) const {
    QVLuaManager::UIBattleChangeCardSetCountDown(seconds);
}
void BattleSubChangeCardCountDown::ShowEffect() const {
    QVLuaManager::UIBattleChangeCardCountDownEffect();
}
void BattleSubChangeCardCountDown::End() const {
    QVLuaManager::UIBattleChangeCardCountDownEnd();
}

std::string BattleSubPVPEmbattleCountDown::CoTag() const {
    return "BattleSubPVPEmbattleCountDown";
}
float BattleSubPVPEmbattleCountDown::Deadline() const {
    return NormalRoundDeadline();
}
float BattleSubPVPEmbattleCountDown::EffectLead() const {
    return ZRTable::Instance()->GetGlobalFloatValue("EmbattleCountDownShowEffectTime");
}
void BattleSubPVPEmbattleCountDown::Begin() const {
    QVLuaManager::UIBattleEmbattleCountDownStart();
    if (const Ref<BattleSoundManager> sounds = BattleSoundManager::Ins())
        sounds->PlayInteractionSound(E_BATTLEAUDIO::COUNTDOWN);
}
void BattleSubPVPEmbattleCountDown::ShowLeft(float seconds) const {
    QVLuaManager::UIBattleEmbattleSetCountDown(seconds);
}
void BattleSubPVPEmbattleCountDown::ShowEffect() const {
    QVLuaManager::UIBattleEmbattleCountDownEffect();
}
void BattleSubPVPEmbattleCountDown::End() const {
    QVLuaManager::UIBattleEmbattleCountDownEnd();
}

std::string BattleSubWaitEmbattle::CoTag() const {
    return "BattleSubWaitEmbattle";
}

Routine BattleSubWaitEmbattle::DoExcecute(Boxed<ISubCoParam> param) {
    const E_HEROVOICE voiceType = param.As<Param>().voiceType;
    const std::optional<AudioClipSetting> voice =
        HeroVoiceManager::Ins()->GetHeroVoice(static_cast<int32_t>(voiceType), GlobalDataDefine::BATTLECAMP_ME(), 0);
    if (!voice) co_return;
    // With an EmbattleTime of 60 and 45 s left, 15 s have passed; a voice set to 20 is then due in
    // 5 s. Without a normal round nothing is left, and the whole EmbattleTime counts as passed.
    const float elapsed = ZRTable::Instance()->GetGlobalFloatValue("EmbattleTime") - (NormalRoundDeadline() - Now());
    // The moment has passed already.
    if (voice->waitTime < elapsed) co_return;
    // The remaining wait becomes a fixed moment on the unscaled clock, so that the length of the
    // polls does not add up to an error.
    countDownTimer =
        TimingMgr::RunBattleFiber(PlayVoiceAt(engine::Clock::UnscaledTime() + (voice->waitTime - elapsed), voiceType));
    co_yield TimingMgr::WaitUntilDone(countDownTimer);
}

Routine BattleSubWaitEmbattle::PlayVoiceAt(float playTime, E_HEROVOICE voiceType) {
    while (true) {
        // The wait comes before the first test, so even a voice due in 0.2 s is held for one poll,
        // and any voice may come up to a poll late.
        co_yield TimingMgr::BattleWaitTime(kVoicePollTime, false);
        if (engine::Clock::UnscaledTime() >= playTime) break;
    }
    BattleAPI::FireEventHeroVoice(voiceType, true, 0);
}

void BattleSubWaitEmbattle::OnReturnToPool() {
    BattleCoSubBase::OnReturnToPool();
    // Stopped before its moment: no voice.
    TimingMgr::StopBattleFiber(countDownTimer);
    countDownTimer = {};
}

}  // namespace QVClient::Battle
