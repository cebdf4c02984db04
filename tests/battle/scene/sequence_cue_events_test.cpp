/*
 * Checks the events that make up an action sequence, from their loading out of JSON to what they
 * announce, compute and clean up. The first fixture plays them through the sequence player and
 * records what reaches the event bus as strings, so content and order are compared together. Other
 * tests call one event directly for its clip weight, halt, audio range or end time. The last one
 * drives a material event by hand through enter, update and the return of its working data to the
 * pool, which ends the life of the copies it made.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "battle/scene/camera_events.h"
#include "battle/scene/sequence_fixture.h"
#include "battle/scene/sequences/caster_events.h"
#include "battle/scene/sequences/cue_events.h"
#include "battle/scene/sequences/effect_events.h"
#include "battle/scene/sequences/presentation_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/scene/asset_source.h"

namespace QVClient::Battle {
namespace {

class SequenceCueEventsTest : public SequenceFixture {
protected:
    SequenceCueEventsTest() {
        hearing = Scope::QVScope::Create("globe.battle.cueTest");
        // Each listener flattens its event into one line that starts with a fixed number telling
        // the kinds apart. The fields follow in a set order, which the expected strings have to
        // match.
        hearing->Listen<ActionSeqLegacyEvent>([this](ActionSeqLegacyEvent& evt) {
            heard.push_back(fmt::format("19:{}:{}:{}:{}:{}", static_cast<int>(evt.legacyType), evt.PlayTime, evt.Value,
                                        evt.Dummy, evt.entityID));
        });
        hearing->Listen<BattleEventShakeCamera>([this](BattleEventShakeCamera& evt) {
            heard.push_back(
                fmt::format("79:{}:{}:{}:{}", evt.Frequency, evt.Amplitude, evt.ShakeTime, evt.GlobalUsing));
        });
        hearing->Listen<ReplaceMatGameEvent>(
            [this](ReplaceMatGameEvent& evt) { heard.push_back(fmt::format("20:{}", static_cast<int>(evt.state))); });
        hearing->Listen<NormalSoundPlay>([this](NormalSoundPlay& evt) {
            // A sound without a clip is recorded with an empty name, so the line ends in a colon
            // and the missing clip is not dereferenced.
            heard.push_back(fmt::format("120:{}:{}", static_cast<int>(evt.type), evt.clip ? evt.clip->Name() : ""));
        });
        hearing->Listen<UltraCutinFinishEvent>([this](UltraCutinFinishEvent&) { heard.push_back("114"); });
        hearing->Listen<BattleEventCreateTempCamera>([this](BattleEventCreateTempCamera&) { heard.push_back("90"); });
        hearing->Listen<BattleEventDestoryTempCamera>([this](BattleEventDestoryTempCamera&) { heard.push_back("91"); });
    }
    // The listeners capture this fixture, so the scope is cleared before the fixture goes and a
    // later event cannot call into it.
    ~SequenceCueEventsTest() override { Scope::QVScope::Clear("globe.battle.cueTest"); }

    /// Plays the events once through, on a caster that does not exist.
    void PlayThrough(std::vector<Ref<ActionSeqEvent>> events) {
        Ref<ActionSequence> sequence = Sequence(1, WrapMode::Once);
        for (Ref<ActionSeqEvent>& event : events) {
            // The id is taken before the push, so it equals the event's position in the list: the
            // first gets 0, the second 1.
            event->EvtID = static_cast<int32_t>(sequence->seqEvents.size());
            // With a start of 0.25 and a length of 0.5 each event ends at 0.75, inside the
            // sequence's length of 1. The single update of 2 therefore runs past both its start
            // and its end.
            event->StartTime = 0.25f;
            event->Length = 0.5f;
            sequence->seqEvents.push_back(event);
        }
        // No entity 42 is created in these tests. The id still travels with the events and shows
        // up as the last field of the legacy line.
        Player()->Play(42, 1, sequence, nullptr, true);
        Player()->Update(2);
    }

    Ref<Scope::QVScope> hearing;
    std::vector<std::string> heard;
};

TEST_F(SequenceCueEventsTest, BusEventsCarryTheEventsValuesEvenWithoutTheirCaster) {
    Ref<LegacyEvent> legacy = Make<LegacyEvent>();
    legacy->legacyType = E_LEGACYEVENTTYPE::CUTIN;
    legacy->PlayTime = 1.5f;
    legacy->Value = "boss";
    legacy->Dummy = "x";
    Ref<CameraShakeEvent> shake = Make<CameraShakeEvent>();
    shake->Frequency = 3;
    shake->Amplitude = 0.5f;
    shake->ShakeTime = 0.25f;
    shake->UsingGlobal = true;
    Ref<ReplaceMatEvent> replace = Make<ReplaceMatEvent>();
    Ref<SoundEvent> sound = Make<SoundEvent>();
    sound->type = E_SOUNDTYPE::OneSound;
    Ref<PlayMySeqEvent> named = Make<PlayMySeqEvent>();
    Ref<CameraPositionEvent> camera = Make<CameraPositionEvent>();
    PlayThrough({legacy, shake, replace, sound, named, camera});
    // Six events give five lines. The material event speaks twice, 0 when it starts and 1 when it
    // ends, and its second line comes last because the sound starts before anything ends. The
    // named sequence and the camera event add nothing without a caster.
    EXPECT_EQ(heard, (std::vector<std::string>{"19:2:1.5:boss:x:42", "79:3:0.5:0.25:true", "20:0", "120:1:", "20:1"}))
        << "a camera event whose caster is missing asks for no camera and lets none go";
}

TEST_F(SequenceCueEventsTest, TheCutInEndMarkerAnnouncesTheEndWhenItsClipStarts) {
    Ref<PlayableUltraCutinFinish> marker = Make<PlayableUltraCutinFinish>();
    // Creating the behaviour must stay silent, which is why the list is checked before the clip
    // starts. No graph or owner is needed for the announcement.
    Ref<engine::ClipBehaviour> behaviour = marker->CreateBehaviour(nullptr, nullptr);
    ASSERT_TRUE(Cast<PlayableBehaviourUltraCutinFinish>(behaviour));
    EXPECT_TRUE(heard.empty());
    behaviour->OnClipStart();
    EXPECT_EQ(heard, (std::vector<std::string>{"114"}));
}

TEST(AnimClipEventTest, TheWeightFadesInOnceAndOutAtTheEnd) {
    Ref<AnimClipEvent> clip = Make<AnimClipEvent>();
    clip->blendIn = 0.2f;
    clip->blendOut = 0.4f;
    // The flag is passed by reference and carried from one case to the next, so the order of the
    // table is part of the test.
    bool first = true;
    // In order, as a play reaches them; the fade-in is not repeated once the full weight was reached.
    const std::vector<std::tuple<float, float, bool>> cases = {{0, 0, true},     {0.1f, 0.5f, true},  {0.3f, 1, false},
                                                               {0.1f, 1, false}, {1.8f, 0.5f, false}, {2, 0, false}};
    for (const auto& [time, weight, stillFirst] : cases) {
        EXPECT_NEAR(clip->_getWeight(time, first, 2), weight, 1e-5f) << time;
        EXPECT_EQ(first, stillFirst) << time;
    }
    Ref<AnimClipEvent> sharp = Make<AnimClipEvent>();
    bool again = true;
    // With the blend times left untouched there is no fade, so the weight is full even exactly at
    // the start and at the end.
    EXPECT_EQ(sharp->_getWeight(0, again, 2), 1);
    EXPECT_EQ(sharp->_getWeight(2, again, 2), 1);
}

TEST(AnimClipEventTest, AHaltHoldsThePoseAndTheClipResumesWhereItStopped) {
    Ref<AnimClipEvent> clip = Make<AnimClipEvent>();
    Ref<Entity> none;
    // The time goes in and out: the call may rewrite it to the moment of the clip that should be
    // shown.
    float time = 0.5f;
    EXPECT_FALSE(clip->_shouldUpdateClip(none, time)) << "nothing to pose";
    Ref<Entity> entity = Make<Entity>();
    clip->StopStartTime = 1;
    clip->StopDurationTime = 0.5f;
    // The halt covers 1 up to but not including 1.5. During it the call returns false and leaves
    // the time alone. Afterwards the halt's length is taken off, so 1.5 shows 1 and 1.7 shows 1.2,
    // and the clip continues without a jump.
    const std::vector<std::tuple<float, bool, float>> cases = {
        {0.5f, true, 0.5f}, {1, false, 1}, {1.4f, false, 1.4f}, {1.5f, true, 1}, {1.7f, true, 1.2f}};
    for (const auto& [given, updates, shown] : cases) {
        time = given;
        EXPECT_EQ(clip->_shouldUpdateClip(entity, time), updates) << given;
        EXPECT_NEAR(time, shown, 1e-5f) << given;
    }
}

TEST(AudioEventTest, AnEmptyRangeListGivesOneAndARangeStaysInsideItsBounds) {
    EXPECT_EQ(AudioEvent::GetRangeByRangeData({}), 1);
    // The pick is random, so it is repeated. A value may come from either range but not from the
    // gap between 0.4 and 3, and a range with equal bounds can give just that one number.
    for (int i = 0; i < 20; ++i) {
        const float value = AudioEvent::GetRangeByRangeData({{0.2f, 0.4f}, {3, 3}});
        EXPECT_TRUE((value >= 0.2f && value <= 0.4f) || value == 3) << value;
    }
    Ref<AudioEvent> audio = Make<AudioEvent>();
    EXPECT_EQ(audio->GetStereo(), 0) << "no stereo ranges: centred";
    // The list is not empty but its one entry is null, which is a different case from having no
    // clips at all.
    audio->audioClips = {nullptr};
    EXPECT_FALSE(audio->GetClip()) << "a loop without a clip says nothing";
}

TEST(DurationModeTest, APhaseLastsItsDurationOrEndsWhereItStarts) {
    ContinueFinish lasting;
    lasting.Duration = 2;
    // The argument is the start time: a phase of 2 starting at 1 ends at 3, while an instant one
    // ends at 1.
    EXPECT_EQ(lasting.GetEndTime(1), 3);
    InstantFinish instant;
    EXPECT_EQ(instant.GetEndTime(1), 1);
}

}  // namespace
}  // namespace QVClient::Battle

namespace QVClient::Battle {
namespace {

class AuthoredEventsTest : public testing_support::GameFixture {};

TEST_F(AuthoredEventsTest, ASequenceAssetNamesEachEventAndHangTypeByItsType) {
    // The "$type" entry selects the class, for events and for the hang type nested inside them.
    // Keys are matched to the fields as spelled in code, enum values are written by name, and
    // curves are lists of time and value pairs.
    WriteContent("seq/attack.asset.json", R"({"$version": 1, "$type": "ActionSequence", "MaxLength": 1, "seqEvents": [
        {"$type": "EffectEvent", "EvtID": 0, "Length": 0.5, "effectBlueprintPath": "Fx/Spark", "controlByLogic": true,
         "HangType": {"$type": "HangPoint", "HangPointPath": "Effect", "posType": "TARGET", "rotation": [0, 90, 0]}},
        {"$type": "UIEffectEvent", "EvtID": 1, "HangType": {"$type": "Offset", "Vec3Offset": [0, 1, 0], "IfFollow": true}},
        {"$type": "AudioEvent", "EvtID": 2, "t_audio": "Once", "volumeRangs": [{"min": 0.5, "max": 1}]},
        {"$type": "ChangeMatEvent", "EvtID": 3, "floatList": [{"ValueName": "_Dissolve", "lerpCurve": [[0, 0], [1, 1]]}]},
        {"$type": "HitEvent", "EvtID": 4, "HitIndex": 1, "attackType": "Claw"},
        {"$type": "UIScaleEvent", "EvtID": 5, "movingCurve": [[0, 1], [1, 2]]},
        {"$type": "EfxGhostSnapShotEvent", "EvtID": 6, "FadeTime": 0.25},
        {"$type": "EffectEvent", "EvtID": 7, "HangType": {"$type": "DynamicHangType", "posType": "DRAW_POINTER1",
         "space": 40, "posOffset": [1, 2]}}
    ]})");
    const Ref<ActionSequence> sequence = Content()->Load<ActionSequence>("seq/attack.asset.json");
    ASSERT_TRUE(sequence);
    // Later checks reach events by position, so the count is asserted first. Each cast is asserted
    // too before use, since a wrong type gives null.
    ASSERT_EQ(sequence->seqEvents.size(), 8u);
    const Ref<EffectEvent> effect = Cast<EffectEvent>(sequence->seqEvents[0]);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->controlByLogic);
    const Ref<HangPoint> point = Cast<HangPoint>(effect->HangType);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->posType, E_HANGPOSTYPE::TARGET);
    EXPECT_EQ(point->HangPointPath, "Effect");
    const Ref<UIEffectEvent> ui = Cast<UIEffectEvent>(sequence->seqEvents[1]);
    ASSERT_TRUE(ui);
    // The asset does not mention a parent. It follows from the event's class.
    EXPECT_EQ(ui->GetEfxParent(), EffectEventBase::E_EFXPARENT::UI);
    ASSERT_TRUE(Cast<Offset>(ui->HangType));
    // This offset asks for manual updates with IfFollow set, whereas the dynamic hang type checked
    // further down does not.
    EXPECT_TRUE(Cast<Offset>(ui->HangType)->IfManualUpdate());
    const Ref<AudioEvent> audio = Cast<AudioEvent>(sequence->seqEvents[2]);
    ASSERT_TRUE(audio);
    ASSERT_EQ(audio->volumeRangs.size(), 1u);
    EXPECT_EQ(audio->volumeRangs[0].min, 0.5f);
    const Ref<ChangeMatEvent> material = Cast<ChangeMatEvent>(sequence->seqEvents[3]);
    ASSERT_TRUE(material);
    ASSERT_EQ(material->floatList.size(), 1u);
    // The curve runs from (0, 0) to (1, 1), so halfway in time it has to give half the value.
    EXPECT_FLOAT_EQ(material->floatList[0].lerpCurve.Evaluate(0.5f), 0.5f);
    ASSERT_TRUE(Cast<HitEvent>(sequence->seqEvents[4]));
    EXPECT_EQ(Cast<HitEvent>(sequence->seqEvents[4])->attackType, E_ATTACK_TYPE::Claw);
    ASSERT_TRUE(Cast<UIScaleEvent>(sequence->seqEvents[5]));
    ASSERT_TRUE(Cast<EfxGhostSnapShotEvent>(sequence->seqEvents[6]));
    const Ref<DynamicHangType> fan = Cast<DynamicHangType>(Cast<EffectEvent>(sequence->seqEvents[7])->HangType);
    ASSERT_TRUE(fan);
    EXPECT_FALSE(fan->IfManualUpdate());
    EXPECT_EQ(fan->posOffset, Vec2(1, 2));
}

}  // namespace
}  // namespace QVClient::Battle

namespace QVClient::Battle {
namespace {

class ChangeMatEventTest : public SequenceFixture {};

TEST_F(ChangeMatEventTest, EachEntryMakesACopyTheFirstIsAppliedAndAllGoWithThePlay) {
    Ref<ChangeMatEvent> change = Make<ChangeMatEvent>();
    change->targetTemplate = Make<engine::Material>(nullptr);
    change->KeywordsList = {"DISSOLVE"};
    change->Length = 0.5f;
    Ref<ActionSequence> sequence = Sequence(1, WrapMode::Loop);
    sequence->seqEvents = {change};
    // The working data is set up by hand here, without the player, so the test decides exactly
    // when the event enters and updates.
    const Ref<ActionWorkingData> wd = MemObjPool<ActionWorkingData>::GetObj();
    wd->Init(42, sequence);
    change->OnEnter(*wd, 0);
    change->OnUpdate(*wd, 0, 0.25f, 0, 0);
    // Entering again without leaving adds a second copy beside the first. The update in between is
    // what put the keyword on the first one.
    change->OnEnter(*wd, 0);
    const Ref<ChangeMatEvent::Context> context = wd->GetContext<ChangeMatEvent::Context>(0);
    ASSERT_EQ(context->targetMatInsList->size(), 2u);
    const Ref<engine::Material> first = context->targetMatInsList->at(0);
    const Ref<engine::Material> second = context->targetMatInsList->at(1);
    EXPECT_TRUE(first->IsKeywordEnabled("DISSOLVE"));
    EXPECT_FALSE(second->IsKeywordEnabled("DISSOLVE")) << "only the first copy is ever applied";
    // The keyword went to a copy, so the template shared by other plays stays unchanged.
    EXPECT_FALSE(change->targetTemplate->IsKeywordEnabled("DISSOLVE"));
    wd->ReturnToPool();
    // The copies are checked after a step of the fixture. The references are still held here, but
    // they read as empty once the materials behind them are destroyed.
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // The context is still referenced after the return to the pool, which makes it possible to see
    // that its list was emptied as well.
    EXPECT_TRUE(context->targetMatInsList->empty());
}

}  // namespace
}  // namespace QVClient::Battle
