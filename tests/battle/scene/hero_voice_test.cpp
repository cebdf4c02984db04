/*
 * Checks how spoken hero lines are timed and queued, using a loopback audio device and tone clips
 * of known length. Two tests drive a pooled voice task directly and count its end callback. The
 * tests of the queue start the manager singleton, post voice events to it, let frames pass and
 * read the play and stop log lines back to learn what was heard. The fixture ends the manager's
 * battle after each test, so that no line waits on into the next one.
 */
#include "assets/sound/hero_voice.h"

#include <string>
#include <vector>

#include "assets/sound/qv_audio_mgr.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/hero_voice_manager.h"
#include "battle/scene/voice_tasks.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "support/engine/hearing.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"
#include "support/game/sound_data.h"

namespace QVClient::Battle {
namespace {

class HeroVoiceTest : public testing_support::GameFixture {
protected:
    HeroVoiceTest() {
        testing_support::UseBundles({testing_support::SoundBundle()});
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVAudioMgr::Ins()->Init();
        // Time moves in tenths of a second, so the checks stand about one step to either side of
        // the moment they expect.
        SetFrameTime(0.1);
    }
    ~HeroVoiceTest() override { HeroVoiceManager::Ins()->UnInitOnBattleEnd(); }

    /// A clip of that many seconds.
    static Ref<engine::AudioClip> Clip(std::string name, int seconds) {
        return Make<engine::AudioClip>(std::move(name), testing_support::ToneSamples(seconds), 1,
                                       testing_support::kToneRate);
    }

    // By default a line may wait ten seconds for its turn and leaves the rest of the queue alone.
    static void Add(E_VOICETYPE type, Ref<engine::AudioClip> clip, float timeout = 10, bool killAll = false) {
        HeroVoiceEvent evt;
        evt.type = type;
        evt.clip = std::move(clip);
        evt.timeout = timeout;
        evt.killAll = killAll;
        HeroVoiceManager::Ins()->OnAddHeroVoice(evt);
    }

    // The trailing space closes the name, so a longer name that starts the same way is not
    // counted.
    int Played(const std::string& name) { return TimesLogged("play hero voice : " + name + " "); }
};

TEST_F(HeroVoiceTest, ALineEndsHalfASecondAfterItsClipAndOnlyOnceWhateverTheBattleSpeed) {
    // Two seconds of clip and half a second of wait end at 2.5, between the checks at 2.4 and 2.6.
    // If speed 1.8 shortened them, the end would come at about 1.4 and fail the first check.
    for (const float speed : {1.0f, 1.8f}) {
        SCOPED_TRACE(speed);
        BattleDataManager::Ins()->SetGameSpeed(speed);
        Ref<HeroVoiceImmediatelyTask> task = MemObjPool<HeroVoiceImmediatelyTask>::GetObj();
        int ends = 0;
        task->Add(Clip("Greeting", 2), 0, false);
        task->onPlayerOver = [&](Ref<VoiceTask>) { ++ends; };
        task->Play();
        EXPECT_TRUE(task->playing);
        StepSeconds(2.4);
        EXPECT_EQ(ends, 0);
        StepSeconds(0.2);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(task->playing);
        StepSeconds(3);
        EXPECT_EQ(ends, 1);
        task->ReturnToPool();
    }
    // The speed is kept in a singleton, so it is put back for whoever uses it next.
    BattleDataManager::Ins()->SetGameSpeed(1);
}

TEST_F(HeroVoiceTest, AStoppedLineReportsOnceAndItsWaitNeverAgain) {
    Ref<HeroVoiceImmediatelyTask> task = MemObjPool<HeroVoiceImmediatelyTask>::GetObj();
    int ends = 0;
    task->Add(Clip("Taunt", 2), 0, false);
    task->onPlayerOver = [&](Ref<VoiceTask>) { ++ends; };
    task->Play();
    StepSeconds(0.5);
    // Stop reports the end before it returns, with no frame in between. The three seconds that
    // follow run past 2.5, when the line's own wait would have reported a second time.
    task->Stop();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(task->playing);
    StepSeconds(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(task->ToString(), "clip : Taunt , ");
    task->ReturnToPool();
    EXPECT_EQ(task->ToString(), "");
}

TEST_F(HeroVoiceTest, ALineWithoutAClipEndsAtOnceAndTheQueueMovesOn) {
    HeroVoiceManager::Ins()->InitOnBattleStart();
    Add(E_VOICETYPE::Waiting, nullptr);
    Add(E_VOICETYPE::Waiting, Clip("After", 1));
    // No time has passed since the two adds, so the empty line must have handed its turn on within
    // the call itself.
    EXPECT_EQ(Played("After"), 1);
}

TEST_F(HeroVoiceTest, WaitingLinesPlayInTurnUnlessTheyWaitedTooLong) {
    HeroVoiceManager::Ins()->InitOnBattleStart();
    Add(E_VOICETYPE::Waiting, Clip("First", 1));
    Add(E_VOICETYPE::Waiting, Clip("Second", 1), 10);
    // First holds the turn until about 1.5 and Second until about 3. By then Stale has waited some
    // three seconds against a limit of one, so it is skipped with an error, while Second waited
    // 1.5 against ten.
    Add(E_VOICETYPE::Waiting, Clip("Stale", 1), 1);
    EXPECT_EQ(Played("First"), 1);
    EXPECT_EQ(Played("Second"), 0);
    StepSeconds(1.6);
    EXPECT_EQ(Played("Second"), 1);
    StepSeconds(1.6);
    EXPECT_EQ(Played("Stale"), 0);
    EXPECT_TRUE(TakeError("无法播放语音列表"));
}

TEST_F(HeroVoiceTest, AnImmediateLineCutsInAndAKillAllLineEmptiesTheQueue) {
    HeroVoiceManager::Ins()->InitOnBattleStart();
    Add(E_VOICETYPE::Waiting, Clip("Long", 3));
    Add(E_VOICETYPE::Waiting, Clip("Queued", 1));
    Add(E_VOICETYPE::Immediately, Clip("Urgent", 1));
    EXPECT_EQ(Played("Urgent"), 1);
    EXPECT_GE(TimesLogged("stop hero voice : Long"), 1);
    // Urgent takes 1.5 with its wait. The turn then passes to Queued, not back to the interrupted
    // Long.
    StepSeconds(1.6);
    EXPECT_EQ(Played("Queued"), 1);

    Add(E_VOICETYPE::Waiting, Clip("Dropped", 1));
    // A timeout of zero does not keep an immediate line from playing. Three seconds would leave
    // Dropped time to follow the 1.5 of Concede, so its silence shows that the queue was emptied.
    Add(E_VOICETYPE::Immediately, Clip("Concede", 1), 0, true);
    StepSeconds(3);
    EXPECT_EQ(Played("Concede"), 1);
    EXPECT_EQ(Played("Dropped"), 0);
}

TEST_F(HeroVoiceTest, ASideWithoutAHeroFindsNoVoiceAndSaysWhy) {
    Ref<BattlePlayerData> enemy = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(2);
    ASSERT_TRUE(enemy);
    ASSERT_EQ(enemy->PlayerTypeID(), 0);
    // The lookup goes through the side's builder path, which tells that the side has no battle unit to speak.
    EXPECT_FALSE(HeroVoiceManager::Ins()->GetHeroVoice(0, 2, 0));
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"GetBattleUnitDefine Failed! Typeid : 0",
                                                      "GetBuilderPath Failed! TypeId : 0"}));
}

}  // namespace
}  // namespace QVClient::Battle
