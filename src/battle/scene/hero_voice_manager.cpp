/*
 * Plays hero voice lines one at a time from a queue that bus events fill. An event becomes a
 * pooled task with `OnTaskComplete` as its end callback; that callback returns the task to the
 * pool and calls `PlayNext`, so the queue moves on by itself. `currentTask` links the two: it
 * names the line in progress, and a null value lets a new event start playback at once. Voice
 * lookup is separate and loads the camp's hero builder, whose path is recorded until the battle
 * ends.
 */
#include "battle/scene/hero_voice_manager.h"

#include <string>

#include "assets/paths/use_records.h"
#include "assets/qv_asset_mgr.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/voice_tasks.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"

namespace QVClient::Battle {

namespace {
constexpr const char* kScopePath = "globe.battle.HeroVoiceManager";
}

// The service needs no start-up or shut-down of its own; its battle hooks do the work.
void HeroVoiceManager::Init() {}

void HeroVoiceManager::UnInit() {}

void HeroVoiceManager::InitOnBattleStart() {
    mScope = Scope::QVScope::Create(kScopePath);
    mScope->Listen<HeroVoiceEvent>(Bind(this, &HeroVoiceManager::OnAddHeroVoice));
}

void HeroVoiceManager::UnInitOnBattleEnd() {
    if (mScope) {
        mScope = nullptr;
        Scope::QVScope::Clear(kScopePath);
    }
    // Drop the queue first, so that the current line's end finds nothing to play.
    std::vector<Ref<VoiceTask>> queued;
    queued.swap(tasks);
    for (const Ref<VoiceTask>& task : queued) task->ReturnToPool();
    if (currentTask) currentTask->Stop();
    // Tested again because the end callback may have cleared the member and returned the task
    // already; a second return of the same object must not happen.
    if (currentTask) {
        currentTask->ReturnToPool();
        currentTask = nullptr;
    }
    if (builderResInfo) {
        builderResInfo->ReleaseAllRes();
        builderResInfo = nullptr;
    }
}

std::optional<AudioClipSetting> HeroVoiceManager::GetHeroVoice(int32_t type, int32_t battleCamp, int32_t voiceIdx) {
    if (!builderResInfo) builderResInfo = ResourceRefInfo::Create();
    Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(battleCamp);
    if (!player) return std::nullopt;
    const std::string path = player->GetBuilderPath(false);
    Ref<HeroBuilder> builder = QVAssetMgr::Load<HeroBuilder>(path);
    // Recorded before the null test, so a path whose load gave nothing is on record as well.
    builderResInfo->RecordResPath(path);
    if (!builder) return std::nullopt;
    auto found = builder->heroVoice.find(static_cast<E_HEROVOICE>(type));
    if (found == builder->heroVoice.end() || found->second.empty()) return std::nullopt;
    const std::vector<AudioClipSetting>& voices = found->second;
    // With three voices, an index of 3 or -1 falls back to 0. Entry 0 exists, because an empty
    // list was turned away above.
    if (voiceIdx < 0 || voiceIdx >= static_cast<int32_t>(voices.size())) {
        QVLog::Error(
            "hero voice : index invalid ! use index 0 ! call Vossel ! voice type : {0} , battle camp : {1} , voice "
            "index : {2}",
            static_cast<E_HEROVOICE>(type), battleCamp, voiceIdx);
        voiceIdx = 0;
    }
    return voices[voiceIdx];
}

void HeroVoiceManager::OnAddHeroVoice(HeroVoiceEvent& evt) {
    if (evt.type == E_VOICETYPE::Immediately) {
        Ref<VoiceTask> task = MemObjPool<HeroVoiceImmediatelyTask>::GetObj();
        task->Add(evt.clip, evt.timeout, evt.killAll);
        task->onPlayerOver = Bind(this, &HeroVoiceManager::OnTaskComplete);
        // The insert has to come before `Stop`: the end of the current line takes the head of the
        // queue, which must be this task by then.
        tasks.insert(tasks.begin(), task);
        if (currentTask)
            currentTask->Stop();
        else
            PlayNext();
    } else if (evt.type == E_VOICETYPE::Waiting) {
        Ref<VoiceTask> task = MemObjPool<HeroVoiceWaitingTask>::GetObj();
        task->Add(evt.clip, evt.timeout, evt.killAll);
        task->onPlayerOver = Bind(this, &HeroVoiceManager::OnTaskComplete);
        tasks.push_back(task);
        if (!currentTask) PlayNext();
    }
    std::string list;
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (i > 0) list += ",";
        list += tasks[i]->ToString();
    }
    QVLog::Info("当前播放列表 : {0}", list);
}

void HeroVoiceManager::PlayNext() {
    if (tasks.empty()) {
        QVLog::Info("语音任务列表播放完毕");
        return;
    }
    Ref<VoiceTask> next = tasks.front();
    tasks.erase(tasks.begin());
    // Set before `CanPlay`, `Stop` and `Play`, since `OnTaskComplete` recognises a finished line
    // by comparing it with this member.
    currentTask = next;
    if (!next->CanPlay()) {
        QVLog::Error("无法播放语音列表");
        next->Stop();
        return;
    }
    // The line itself has left the queue by now, so the purge drops those waiting behind it and
    // not the line about to play.
    if (next->isKillAll) {
        std::vector<Ref<VoiceTask>> dropped;
        dropped.swap(tasks);
        for (const Ref<VoiceTask>& task : dropped) task->ReturnToPool();
    }
    // A line without a clip ends inside `Play`, which runs this again for the line after it.
    next->Play();
}

void HeroVoiceManager::OnTaskComplete(Ref<VoiceTask> task) {
    if (task && task == currentTask) {
        // Cleared before `PlayNext`, which may put the next line here.
        currentTask = nullptr;
        task->ReturnToPool();
    }
    PlayNext();
}

}  // namespace QVClient::Battle
