/*
 * Checks environment sounds both singly, with one EnvSound played, stopped and returned by hand,
 * and through BattleSoundManager, which starts a whole layout on an event. Either way a sound is
 * an entity running a sequence, so frames must pass before it plays. One-shot and hit sounds are
 * judged by what the loopback output picks up.
 */
#include "battle/scene/env_sound.h"

#include <vector>

#include "assets/sound/qv_audio_mgr.h"
#include "battle/scene/battle_sound_manager.h"
#include "battle/scene/builders/global_builder.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/action_working_data.h"
#include "battle/scene/sequences/presentation_events.h"
#include "battle/scene/sound_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "events/game_event_service.h"
#include "scene_entity_fixture.h"
#include "support/engine/hearing.h"
#include "support/game/bundle_data.h"
#include "support/game/sound_data.h"

namespace QVClient::Battle {
namespace {

class EnvSoundTest : public SceneEntityFixture {
protected:
    EnvSoundTest() {
        testing_support::UseBundles({testing_support::SoundBundle()});
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVAudioMgr::Ins()->Init();
        ActionSequenceService::Ins()->Init();
        ActionSequenceService::Ins()->InitOnBattleStart();
        BattleSoundManager::Ins()->InitOnBattleStart();
    }
    ~EnvSoundTest() override {
        // Taken down in reverse order, so the sound manager lets go of its sounds while the
        // sequence service they run on still exists.
        BattleSoundManager::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInit();
    }

    /// A source that loops one clip from the start of its `AUDIO_PLAY` sequence.
    static Ref<EnvAudioBuilder> Wind() {
        Ref<EnvAudioBuilder> builder = Make<EnvAudioBuilder>();
        builder->audioBlueprint = SceneObject::Create("Wind");
        builder->audioBlueprint->AddComponent<engine::AudioSource>();
        Ref<AudioEvent> audio = Make<AudioEvent>();
        audio->t_audio = AudioEvent::E_ENV_AUDIO_TYPE::Loop;
        // 8000 zero samples at 8000 per second make one second of silence, so tests using this
        // builder ask IsAudioPlay instead of listening.
        audio->audioClips = {Make<engine::AudioClip>("wind", std::vector<int16_t>(8000), 1, 8000)};
        audio->Length = 1;
        Ref<ActionSequence> sequence = Make<ActionSequence>();
        sequence->MaxLength = 1;
        sequence->DefaultWrapMode = ActionSequence::WrapMode::Hold;
        sequence->seqEvents = {audio};
        builder->SeqDefine[ActionSeqBuilder::E_SEQTAG::AUDIO_PLAY] = sequence;
        return builder;
    }

    // One frame advances the engine, then the sequences, then the battle timing, the latter two by
    // the same frame time.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            ActionSequenceService::Ins()->Update(static_cast<float>(kFrameTime));
            TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
        }
    }
};

TEST_F(EnvSoundTest, ASoundPlaysItsSequenceOnceUntilStoppedAndDestroysItsCopy) {
    Ref<EnvAudioBuilder> wind = Wind();
    Ref<EnvSound> sound = MemObjPool<EnvSound>::GetObj();
    // The position and builder have to be parsed in before CreateEntity, which makes the entity
    // from them.
    sound->ParserFromData({Vec3(-4, 0, -6), wind});
    const Ref<Entity> entity = sound->CreateEntity();
    ASSERT_TRUE(entity);
    EXPECT_FALSE(entity->IsAudioPlay());
    const Ref<SceneObject> copy = entity->EntityGo();
    ASSERT_TRUE(copy);

    sound->Play();
    // Play only starts the sequence; the audio event in it takes effect as frames pass.
    Frames(3);
    ASSERT_TRUE(entity->IsAudioPlay());
    const uint32_t playing = entity->CurWorkingSeq();
    // A second start leaves the sound as it is; after a stop it starts again.
    sound->Play();
    Frames(1);
    EXPECT_EQ(entity->CurWorkingSeq(), playing);
    sound->Stop();
    EXPECT_FALSE(entity->IsAudioPlay());
    sound->Play();
    Frames(3);
    EXPECT_TRUE(entity->IsAudioPlay());

    const uint32_t id = entity->EntityId();
    // Returning the sound removes its entity and destroys the copied source, but leaves the
    // blueprint, which other sounds may share.
    sound->ReturnToPool();
    Step();
    EXPECT_FALSE(Registry()->GetEntity(id));
    EXPECT_FALSE(copy);
    EXPECT_TRUE(wind->audioBlueprint);
}

// NotePlay is a plain function so that the same pointer can be added and taken off again. Its
// results therefore live at namespace scope and must be reset before use.
int playsStarted = 0;
std::vector<uint32_t> playedOn;
void NotePlay(Ref<ActionWorkingData> wd) {
    ++playsStarted;
    playedOn.push_back(wd->CasterEntityID);
}

TEST_F(EnvSoundTest, TheServiceMakesASoundPerEntryStartsEachSourceOnceAndDropsThemAtTheEnd) {
    Ref<EnvAudioBuilder> wind = Wind();
    Ref<EnvSoundConfig> layout = Make<EnvSoundConfig>();
    // Two entries share one builder and still get an entity each; the middle one has no builder.
    layout->posList = {{Vec3(0, 0, 6), wind}, {Vec3(1, 0, 0), nullptr}, {Vec3(-4, 0, -6), wind}};
    BattleSoundManager::Ins()->SetEnvConfig(layout, "Sound/Env/Field");
    EXPECT_EQ(layout->ResPath, "Sound/Env/Field");

    playsStarted = 0;
    playedOn.clear();
    ActionSequenceService::OnActionSeqStartedGlobal() += &NotePlay;
    Scope::GameEventService::Fire(EnvSoundPlay{});
    EXPECT_EQ(playsStarted, 2) << "the entry without a builder has no entity";
    Frames(3);
    Scope::GameEventService::Fire(EnvSoundPlay{});
    EXPECT_EQ(playsStarted, 2) << "a source already playing is not started again";
    // Taken off again so that sequences started later are not counted.
    ActionSequenceService::OnActionSeqStartedGlobal() -= &NotePlay;
    ASSERT_EQ(playedOn.size(), 2u);
    const Ref<Entity> first = Registry()->GetEntity(playedOn[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Position(), Vec3(0, 0, 6));
    EXPECT_TRUE(first->IsAudioPlay());

    // The fixture's destructor calls this once more, so a second call has to be harmless.
    BattleSoundManager::Ins()->UnInitOnBattleEnd();
    Step();
    for (uint32_t id : playedOn) EXPECT_FALSE(Registry()->GetEntity(id));
    // After the battle's end a null layout is accepted quietly.
    BattleSoundManager::Ins()->SetEnvConfig(nullptr, "ignored");
    Step();
}

TEST_F(EnvSoundTest, AOneShotSoundOfTheSequencesPlaysOnlyWithAClipAndAKnownType) {
    struct Case {
        int32_t type;
        bool withClip;
        bool heard;
    };
    // Types 0 and 1 are heard, type 2 is silent despite its clip, and type 0 without a clip is
    // silent too.
    for (const Case c : {Case{0, true, true}, Case{1, true, true}, Case{2, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.type << (c.withClip ? " with a clip" : " without a clip"));
        NormalSoundPlay sound;
        sound.type = static_cast<E_SOUNDTYPE>(c.type);
        if (c.withClip) sound.clip = testing_support::Tone(1);
        Step(2);
        // This reading is discarded, so the one after the event covers only the sound under test.
        testing_support::Heard();
        Scope::GameEventService::Fire(sound);
        Step(2);
        EXPECT_EQ(testing_support::Heard().left > 0.1f, c.heard);
        // Gives the tone time to run out, so it does not leak into the next case.
        StepSeconds(1.5);
    }
}

TEST_F(EnvSoundTest, AHitSoundPlaysItsClipAndOneWithoutAClipIsSilent) {
    struct Case {
        bool withData, withClip, heard;
    };
    // A clip needs the data object to hold it, so withClip may be true only together with
    // withData. The last row passes a null reference.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.withData << c.withClip);
        Ref<HitSoundData> sound;
        if (c.withData) sound = Make<HitSoundData>();
        if (c.withClip) sound->clip = testing_support::Tone(1);
        Step(2);
        testing_support::Heard();
        BattleSoundManager::Ins()->PlayHitSound(sound);
        Step(2);
        EXPECT_EQ(testing_support::Heard().left > 0.1f, c.heard);
        StepSeconds(1.5);
    }
}

}  // namespace
}  // namespace QVClient::Battle
