// The moments of the heroes' voices: the versus show waits for the introductions, and each waiting voice of the
// deployment plays at the second of the round that its setting names.

#include <cmath>

#include "act_fixture.h"
#include "assets/sound/hero_voice.h"
#include "battle/acts/sub/battle_sub_count_downs.h"
#include "battle/hud/battle_api.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/hero_voice_manager.h"
#include "core/app/qv_timer_mgr.h"
#include "engine/audio/audio_clip.h"
#include "support/game/bundle_data.h"
#include "support/game/sound_data.h"

namespace QVClient::Battle {
namespace {

// Each clip of the sound bundle lasts two seconds.
constexpr float kClipSeconds = 2;
constexpr int32_t kWren = 1, kTamsin = 2, kRook = 3, kMoss = 4;

/// A hero builder whose voices name their clips: "A" introduces, "B" answers a mirror and waits, and the answers to a
/// named hero are "B" and "C".
constexpr auto kHeroWithVoices = R"({"$version": 1, "$type": "HeroBuilder", "heroVoice": {
    "Intro_1": [{"clip": "A.wav"}], "IntroRespond_Mirror": [{"clip": "B.wav"}],
    "IntroRespond_HeroName": [{"clip": "B.wav"}, {"clip": "C.wav"}],
    "Thinking_1": [{"clip": "B.wav", "waitTime": 20}], "Thinking_2": [{"clip": "B.wav", "waitTime": 5}]}})";
/// A hero who also concedes ("A") and wins ("C").
constexpr auto kHeroWhoConcedes = R"({"$version": 1, "$type": "HeroBuilder", "heroVoice": {
    "Intro_1": [{"clip": "B.wav"}], "Concede": [{"clip": "A.wav"}], "BattleWin_1": [{"clip": "C.wav"}]}})";

class HeroVoiceTimingTest : public ActFixture {
protected:
    HeroVoiceTimingTest()
        : ActFixture(
              "0.5",
              {{"GlobalDefines",
                R"({ Key = "BattleVSminimumWaitingTime", Value = "4" }, { Key = "EmbattleTime", Value = "60" })"},
               {"Heroes", R"({ ID = 1, BattleShowIndex = 9001 }, { ID = 2, BattleShowIndex = 9002 },
                                    { ID = 3, BattleShowIndex = 9003 },
                                    { ID = 4, BattleShowIndex = 9004 })"},
               {"BattleUnit", R"({ ID = 9001, BuilderPath = "Hero/Wren" },
                                        { ID = 9002, BuilderPath = "Hero/Tamsin" },
                                        { ID = 9003, BuilderPath = "Hero/Rook" },
                                        { ID = 9004, BuilderPath = "Hero/Moss" })"},
               {"PVPVSTalk", R"({ ID = 1, MyID = 1, EnemyID = 2, HeroVoiceIndex = 1 })"}}) {}

    void SetUp() override {
        ActFixture::SetUp();
        testing_support::UseBundles({testing_support::SoundBundle(),
                                     {"heroes.dat",
                                      {{"Hero/Wren", "hero/Wren.asset.json", kHeroWithVoices},
                                       {"Hero/Tamsin", "hero/Tamsin.asset.json", kHeroWithVoices},
                                       {"Hero/Rook", "hero/Rook.asset.json", kHeroWithVoices},
                                       {"Hero/Moss", "hero/Moss.asset.json", kHeroWhoConcedes}},
                                      {"sounds.dat"}}});
        voices = Hear<HeroVoiceEvent>();
    }

    static void Heroes(int32_t own, int32_t enemy) {
        BattleDataManager::Ins()->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME())->SelectHero(own);
        BattleDataManager::Ins()->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ENEMY())->SelectHero(enemy);
    }

    /// The battle time the versus show holds for, after the opening has lasted `passTime`.
    float ShowLasts(float passTime) {
        const RoutineHandle show = BattleAPI::StartBattleStartVS(passTime);
        const float started = TimingMgr::Ins()->BattleTime();
        FramesUntilDone(show, 900);
        return TimingMgr::Ins()->BattleTime() - started;
    }

    std::vector<std::string> Clips() {
        std::vector<std::string> names;
        for (const HeroVoiceEvent& voice : *voices) names.push_back(voice.clip ? voice.clip->Name() : "none");
        voices->clear();
        return names;
    }

    std::shared_ptr<std::vector<HeroVoiceEvent>> voices;
};

TEST_F(HeroVoiceTimingTest, TheVersusShowWaitsForBothIntroductionsWhenTheyOutlastItsMinimum) {
    struct Case {
        const char* what;
        int32_t own, enemy;
        std::vector<std::string> clips;
    };
    // Wren meets herself, then Tamsin, whose answer the versus talk names, then Rook, whom it does not know.
    for (const Case& c : {Case{"a mirror", kWren, kWren, {"A", "B"}}, Case{"a couple", kWren, kTamsin, {"A", "C"}},
                          Case{"strangers", kWren, kRook, {"A", "A"}}}) {
        SCOPED_TRACE(c.what);
        Heroes(c.own, c.enemy);
        EXPECT_NEAR(ShowLasts(1.5f), 2 * kClipSeconds, 3 * kStep) << "the voices, longer than the 2.5 s left";
        EXPECT_EQ(Clips(), c.clips);
    }
    // With the minimum nearly spent, the voices alone decide; a long opening still waits for them.
    EXPECT_NEAR(ShowLasts(6), 2 * kClipSeconds, 3 * kStep);
    Clips();
}

TEST_F(HeroVoiceTimingTest, AWaitingVoicePlaysAtItsSecondOfTheRoundAndOneWhoseMomentHasPassedNever) {
    Heroes(kWren, kTamsin);
    // Ten of the sixty seconds are gone: the first thought comes ten seconds on, the second's moment has passed.
    const float now = QVTimerMgr::Ins()->RealTimeStamp();
    record->SetCurrentNormalRoundNum(1);
    record->CurrentNormalRound()->TimeOut = static_cast<int32_t>(std::ceil(now)) + 50;
    const float elapsed = 60 - (record->CurrentNormalRound()->TimeOut - now);
    const Ref<BattleCoSubBase> first = BattleAPI::StartEmbattleWait(E_HEROVOICE::Thinking_1);
    const Ref<BattleCoSubBase> second = BattleAPI::StartEmbattleWait(E_HEROVOICE::Thinking_2);
    Frames(2);
    EXPECT_EQ(second->PoolSeqID(), 0u) << "ended at once";
    const float started = QVTimerMgr::Ins()->RealTimeStamp();
    for (int frame = 0; frame < 60 * 15 && voices->empty(); ++frame) Frames();
    ASSERT_EQ(Clips(), std::vector<std::string>{"B"});
    // The voice routine looks once a second, so it speaks at the first look at or after its moment.
    const float waited = QVTimerMgr::Ins()->RealTimeStamp() - started;
    EXPECT_GE(waited, 20 - elapsed - 2 * kStep);
    EXPECT_LE(waited, 20 - elapsed + 1 + 2 * kStep);
    Frames(2);
    EXPECT_EQ(first->PoolSeqID(), 0u);

    // A wait stopped before its moment says nothing.
    record->CurrentNormalRound()->TimeOut = static_cast<int32_t>(std::ceil(QVTimerMgr::Ins()->RealTimeStamp())) + 55;
    const Ref<BattleCoSubBase> stopped = BattleAPI::StartEmbattleWait(E_HEROVOICE::Thinking_1);
    Frames(60);
    stopped->StopProcedure();
    for (int frame = 0; frame < 60 * 20; ++frame) Frames();
    EXPECT_TRUE(voices->empty());
}

TEST_F(HeroVoiceTimingTest, AVoiceIndexOutsideItsListFallsBackToTheFirstAndSaysSo) {
    Heroes(kWren, kTamsin);
    const auto clip = [](E_HEROVOICE type, int32_t camp, int32_t index) {
        const std::optional<AudioClipSetting> voice =
            HeroVoiceManager::Ins()->GetHeroVoice(static_cast<int32_t>(type), camp, index);
        return voice && voice->clip ? voice->clip->Name() : std::string("none");
    };
    EXPECT_EQ(clip(E_HEROVOICE::IntroRespond_HeroName, GlobalDataDefine::BATTLECAMP_ENEMY(), 1), "C");
    EXPECT_EQ(clip(E_HEROVOICE::IntroRespond_HeroName, GlobalDataDefine::BATTLECAMP_ENEMY(), 5), "B");
    EXPECT_TRUE(
        TakeError("hero voice : index invalid ! use index 0 ! call Vossel ! voice type : "
                  "IntroRespond_HeroName , battle camp : 2 , voice index : 5"));
    // A kind the hero has no lines for is no voice, and no fault.
    EXPECT_EQ(clip(E_HEROVOICE::Concede, GlobalDataDefine::BATTLECAMP_ME(), 0), "none");
}

TEST_F(HeroVoiceTimingTest, OnlyAConcessionOrAFirstWinCutsOffTheQueueAndEachSideSpeaksFromItsOwnHero) {
    Heroes(kMoss, kWren);
    struct Case {
        E_HEROVOICE type;
        bool isSelf;
        std::vector<std::string> clips;
        bool killAll;
    };
    for (const Case& c :
         {Case{E_HEROVOICE::Concede, true, {"A"}, true}, Case{E_HEROVOICE::BattleWin_1, true, {"C"}, true},
          Case{E_HEROVOICE::Intro_1, true, {"B"}, false}, Case{E_HEROVOICE::Intro_1, false, {"A"}, false},
          Case{E_HEROVOICE::Concede, false, {}, false}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int32_t>(c.type) << (c.isSelf ? " own" : " enemy"));
        BattleAPI::FireEventHeroVoice(c.type, c.isSelf, 0);
        if (!voices->empty()) EXPECT_EQ(voices->front().killAll, c.killAll);
        EXPECT_EQ(Clips(), c.clips);
    }
}

}  // namespace
}  // namespace QVClient::Battle
