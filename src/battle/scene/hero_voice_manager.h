// The queue of hero voice lines: an immediate line cuts in at the head, a waiting line queues until its time-out.

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "assets/sound/hero_voice.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "events/qv_scope.h"

namespace QVClient {
class ResourceRefInfo;
}

namespace QVClient::Battle {

class VoiceTask;

class HeroVoiceManager : public QVSingleton<HeroVoiceManager>, public IBattleInitFunc {
public:
    void Init() override;
    void UnInit() override;
    /// Takes "globe.battle.HeroVoiceManager" and hears event 121.
    void InitOnBattleStart() override;
    /// Clears the scope and the queue, stops the current line and releases the loaded hero builders.
    void UnInitOnBattleEnd() override;

    /// The setting at `voiceIdx` of the camp's hero voices of that `E_HEROVOICE` kind, or none; an index beyond the
    /// list logs an error and uses the first.
    std::optional<AudioClipSetting> GetHeroVoice(int32_t type, int32_t battleCamp, int32_t voiceIdx);
    void OnAddHeroVoice(HeroVoiceEvent& evt);
    void PlayNext();
    void OnTaskComplete(Ref<VoiceTask> task);

private:
    Ref<Scope::QVScope> mScope;
    /// The head plays next.
    std::vector<Ref<VoiceTask>> tasks;
    Ref<VoiceTask> currentTask;
    Ref<ResourceRefInfo> builderResInfo;
};

}  // namespace QVClient::Battle
