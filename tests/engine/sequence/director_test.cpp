/*
 * Runs a Director over sequences of cues and compares the hooks that the cues report, in order,
 * with expected text. The fixture writes each sequence as a JSON file, loads it and plays it, and
 * the Prompter on the owner collects the lines. Actions set on the Prompter call back into the
 * director from within a hook, which is how pausing, seeking and ending in mid-frame are tested. A
 * frame lasts 0.25 seconds, so the first Step after a start from zero shows time 0.25.
 */
#include <algorithm>
#include <cmath>

#include "cue.h"
#include "engine/codec/json.h"
#include "engine/object/error.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/templates/instantiate.h"
#include "support/engine/engine_fixture.h"

namespace theatre {
namespace {

using namespace engine;

class DirectorTest : public testing_support::EngineFixture {
protected:
    struct Placed {
        const char* word;
        double start;
        double duration;
    };

    DirectorTest() {
        // A quarter is exact in binary, so sums of frames can be compared without a tolerance.
        SetFrameTime(0.25);
        // Captures the reference itself, so the callback stays tied to this prompter when a test
        // puts another one into the member.
        director->onStopped = [prompter = prompter] { prompter->Hear("stopped"); };
    }
    // Unused actions may refer to locals of a test that has already returned, and tearing down the
    // scene can still call hooks.
    ~DirectorTest() override { prompter->actions.clear(); }

    Ref<ClipSequence> Sequence(std::string_view json) {
        // A new number for each sequence keeps an earlier one from being loaded in its place. The
        // first is "1.sequence.json", a name that one test's template relies on.
        const std::string path = Format("{0}.sequence.json", ++sequences);
        WriteContent(path, json);
        return Content()->Load<ClipSequence>(path);
    }

    /// Plays each cue on a track of its own.
    void PlayCues(std::initializer_list<Placed> cues) {
        // Tracks follow the order of the list and not the start times, and hooks within a frame
        // are called in track order.
        Json tracks = Json::Array();
        for (const auto& [word, start, duration] : cues) {
            const Json asset = Json::Object({{"$type", "Cue"}, {"word", word}});
            const Json clip = Json::Object({{"start", start}, {"duration", duration}, {"asset", asset}});
            tracks.Append(Json::Object({{"$type", "CustomTrack"}, {"name", word}, {"clips", Json::Array({clip})}}));
        }
        director->Play(Sequence(Json::Object({{"tracks", tracks}}).ToString()));
    }

    /// Everything since the last call.
    std::string Heard() {
        std::string all;
        // Empties the list while reading it, so the next call begins afresh.
        for (const std::string& line : std::exchange(prompter->heard, {})) all += (all.empty() ? "" : ", ") + line;
        return all;
    }

    /// The same, but only the clips' starts and stops.
    std::string Edges() {
        // The prefix "st" also lets "stopped" through. Lines that do not match are dropped for
        // good, not kept for a later Heard.
        std::erase_if(prompter->heard, [](const auto& line) { return !line.starts_with("st"); });
        return Heard();
    }

    Ref<CueBehaviour> Behaviour(size_t track) const {
        // Finds the behaviour through the asset's weak reference, so it gives the latest run's and
        // null once that is gone.
        return Cast<Cue>(director->sequence->Tracks().at(track)->Clips().at(0).asset)->latest.Lock();
    }

    // The order of these members matters: the prompter and the director are added to the owner
    // above them.
    Ref<SceneObject> owner = SceneObject::Create("Owner");
    Ref<Prompter> prompter = owner->AddComponent<Prompter>();
    Ref<Director> director = owner->AddComponent<Director>();
    int sequences = 0;
};

TEST_F(DirectorTest, CallsTheHooksInOrderAndRunsALastFrameAtTheDuration) {
    PlayCues({{"B", 0.5, 0.4}, {"A", 0, 0.5}, {"C", 0, 0.9}});
    EXPECT_EQ(Heard(), "create B, create A, create C, begin B, begin A, begin C");
    Step();
    EXPECT_EQ(Heard(), "start A, start C, prepare A, prepare C, process A, process C");
    Step();
    // At time 0.5 A is over and B begins: a clip includes its start but not its end.
    EXPECT_EQ(Heard(), "stop A, start B, prepare B, prepare C, process B, process C");
    Step();
    EXPECT_EQ(Behaviour(0)->ClipDuration(), 0.4);
    EXPECT_EQ(Behaviour(0)->ClipTime(), 0.25);
    EXPECT_EQ(Behaviour(2)->elapsed, 0.75f);

    Heard();
    prompter->actions["process B"] = [&] { EXPECT_EQ(director->Time(), director->Duration()); };
    // The fourth frame would reach 1.0 but is cut to the duration of 0.9. B and C end right there
    // and are still processed once before they stop. The other two frames add nothing.
    Step(3);
    EXPECT_EQ(Heard(),
              "prepare B, prepare C, process B, process C, stop B, stop C, end B, end A, end C, "
              "destroy B, destroy A, destroy C, stopped");
    EXPECT_EQ(director->State(), PlayState::Paused);
    EXPECT_EQ(director->Time(), 0.9);

    director->Play();
    EXPECT_EQ(director->Time(), 0);
}

TEST_F(DirectorTest, ClipsStopAtEachPauseAndStartAgainAfterIt) {
    PlayCues({{"A", 0, 2}});
    Step();
    Heard();
    director->Pause();
    // A second pause is no further stop.
    director->Pause();
    EXPECT_EQ(Heard(), "stop A");
    Step(20);
    // Resuming calls no hook by itself. The clip starts again in the next frame, which goes on
    // from 0.25 to 0.5 despite the 20 frames between.
    director->Graph()->Play();
    EXPECT_EQ(Heard(), "");
    Step();
    EXPECT_EQ(Heard(), "start A, prepare A, process A");
    EXPECT_EQ(director->Time(), 0.5);
}

TEST_F(DirectorTest, ASeekSkipsClipsButALongFrameDoesNot) {
    PlayCues({{"A", 0, 1}, {"B", 1, 1}, {"C", 2, 0.01}, {"D", 2.1, 0}, {"E", 2.2, 9}});
    Step();
    // The seek jumps over B, which is never heard. The following frame runs from 2 to 2.25 and
    // plays C and D in full, although both are shorter than the frame and D has no length at all.
    director->SetTime(2);
    Step();
    EXPECT_EQ(Edges(), "start A, stop A, start C, stop C, start D, stop D, start E");
    EXPECT_EQ(director->Time(), 2.25);

    director->SetTime(0.5);
    prompter->actions["start C"] = [&] { director->Pause(); };
    // This frame would go from 0.5 to 5.5, but C's start at 2 pauses the director, so D and E are
    // not reached.
    director->Advance(5);
    EXPECT_EQ(Edges(), "stop E, start A, stop A, start B, stop B, start C, stop C");
    EXPECT_EQ(director->Time(), 2) << "the rest of the frame is dropped at the pause";
}

TEST_F(DirectorTest, APauseOrSeekInAHookLetsTheFrameFinish) {
    // Set before playing, so it acts in the first frame. Pausing and playing again within one hook
    // cancel out: A is not restarted and B still starts.
    prompter->actions["start A"] = [&] {
        director->Pause();
        director->Play();
    };
    PlayCues({{"A", 0, 4}, {"B", 0, 1}, {"C", 1, 1}, {"D", 2, 2}});
    Step();
    EXPECT_EQ(Edges(), "start A, start B");

    // Seeks, pauses and tries to run further frames from inside a frame. The frame under way
    // finishes at its old time, with B still prepared and both processed, and only then do the
    // clips stop.
    prompter->actions["prepare A"] = [&] {
        director->SetTime(2);
        director->Pause();
        director->Evaluate();
        director->Advance(1);
        EXPECT_EQ(director->State(), PlayState::Paused);
    };
    Step(2);
    EXPECT_EQ(Heard(), "prepare A, prepare B, process A, process B, stop A, stop B");
    director->Play();
    Step();
    // Play goes on from the 2 that was set in the hook. C ended there and is passed over.
    EXPECT_EQ(Edges(), "start A, start D");
}

TEST_F(DirectorTest, APauseInTheLastFrameKeepsTheRun) {
    PlayCues({{"A", 0, 0.25}});
    // The sequence is one frame long, so its first frame is also its last.
    prompter->actions["process A"] = [&] { director->Pause(); };
    Step(3);
    // No "stopped" yet: the pause wins over the end, and the last frame is played again after
    // Play.
    EXPECT_EQ(Edges(), "start A, stop A");
    director->Play();
    Step();
    EXPECT_EQ(Edges(), "start A, stop A, stopped");
}

TEST_F(DirectorTest, AnyHookMayEndTheRunAndEveryHookIsStillAnswered) {
    // These capture the fixture and not the objects, so they act on the owner and director that
    // are current when they are called.
    const std::vector<std::function<void()>> endings{[&] { director->Stop(); }, [&] { owner->DestroyNow(); },
                                                     [&] { owner->SetActive(false); },
                                                     [&] { director->Play(nullptr); }};
    for (const char* hook :
         {"create A", "begin A", "start A", "prepare A", "process A", "stop A", "end A", "destroy A"}) {
        for (const auto& ending : endings) {
            SCOPED_TRACE(Format("{0}, ending {1}", hook, &ending - endings.data()));
            // A new owner for each combination, since an ending may have destroyed or hidden the
            // one before.
            owner = SceneObject::Create();
            prompter = owner->AddComponent<Prompter>();
            director = owner->AddComponent<Director>();
            prompter->actions[hook] = [&] {
                const size_t heardBefore = prompter->heard.size();
                ending();
                // The ending asks for stops and destroys, but they must wait until the current
                // hook has returned.
                EXPECT_EQ(prompter->heard.size(), heardBefore) << "hooks never nest";
            };
            // A ends before B, so "stop A" comes up while the run still goes on. Five frames make
            // 1.25 seconds, enough to pass the end at 1 and reach the closing hooks.
            PlayCues({{"A", 0, 0.5}, {"B", 0, 1}});
            Step(5);

            const auto times = [&](const std::string& line) { return std::ranges::count(prompter->heard, line); };
            for (const std::string word : {"A", "B"}) {
                // Counts are compared with each other and not with 1, since a run that ends at
                // "create A" never starts a clip.
                EXPECT_EQ(times("start " + word), times("stop " + word));
                EXPECT_EQ(times("begin " + word), times("end " + word));
                EXPECT_EQ(times("create " + word), times("destroy " + word));
            }
            // An action leaves the map when it runs, so an empty map proves that the hook was
            // reached.
            EXPECT_TRUE(prompter->actions.empty());
            EXPECT_FALSE(director->IsPlaying());
        }
    }
}

TEST_F(DirectorTest, OnlyStopGoesBackToZeroBeforeTheHooks) {
    // Stop has to come first, since the other round destroys the owner.
    for (const bool stops : {true, false}) {
        PlayCues({{"A", 0, 9}});
        Step();
        std::optional<double> seen;
        // Here -1 would mean that the director still counts as playing during the hook. If the
        // hook is not called, seen stays empty and matches neither value.
        prompter->actions["end A"] = [&] { seen = director->IsPlaying() ? -1 : director->Time(); };
        stops ? director->Stop() : owner->DestroyNow();
        EXPECT_EQ(seen, stops ? 0 : 0.25);
    }
}

TEST_F(DirectorTest, HoldRepeatsTheLastFrameAndLoopStartsAgain) {
    director->wrap = SequenceWrap::Hold;
    PlayCues({{"A", 0.1, 0.2}});
    Step(4);
    // The sequence ends at 0.3, within the second frame. Holding there keeps the clip running
    // without a stop.
    EXPECT_EQ(Edges(), "start A");
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(director->Time(), director->Duration());
    // Four frames of 0.25: the held frames still pass on their full length, though the time no
    // longer moves.
    EXPECT_EQ(Behaviour(0)->elapsed, 1);

    director->Stop();
    director->wrap = SequenceWrap::Loop;
    Heard();
    PlayCues({{"A", 0, 0.625}});
    Step(3);
    EXPECT_EQ(Edges(), "start A, stop A, start A");
    // The third frame reaches 0.75, which is 0.125 past the duration of 0.625.
    EXPECT_EQ(director->Time(), 0.125);
    // One frame spanning very many rounds must still end up inside the sequence.
    director->Advance(1e9f);
    EXPECT_LT(director->Time(), 0.625);
}

TEST_F(DirectorTest, StartsAtItsInitialTimeUnlessTheTimeWasJustSet) {
    director->initialTime = 3;
    // A time set before playing wins over initialTime, but just for that run: after Stop the next
    // Play begins at 3.
    director->SetTime(0.001);
    PlayCues({{"A", 0, 9}});
    EXPECT_EQ(director->Time(), 0.001);
    director->Stop();
    director->Play();
    EXPECT_EQ(director->Time(), 3);
    director->SetTime(100);
    // A time past the end is cut to the duration, while one that is no number is refused with an
    // error.
    EXPECT_EQ(director->Time(), 9);
    director->SetTime(NAN);
    EXPECT_TRUE(TakeError("cannot go to"));
}

TEST_F(DirectorTest, APausedRunSurvivesBeingHiddenAndAPlayingOneStartsAgain) {
    PlayCues({{"A", 0, 9}});
    Step();
    director->Pause();
    owner->SetActive(false);
    owner->SetActive(true);
    // Showing the owner again must not set a paused run going.
    Step();
    EXPECT_FALSE(director->IsPlaying());
    director->Play();
    Step();
    // One frame before the pause and one after it: the place was kept while hidden.
    EXPECT_EQ(director->Time(), 0.5);

    owner->SetActive(false);
    owner->SetActive(true);
    Step();
    // The playing run began again from zero, otherwise the time would be 0.75.
    EXPECT_EQ(director->Time(), 0.25);
}

TEST_F(DirectorTest, OnManualTimeItIsSampledAnywhere) {
    director->timeSource = TimeSource::Manual;
    PlayCues({{"A", 0, 1}, {"B", 1, 1}});
    Step(3);
    // Frames do not move a director on manual time, so not even A has started.
    EXPECT_EQ(Edges(), "");
    // Time 5 lies past the end at 2. It stops B without ending the run, so the director can still
    // be sampled at 0.5 afterwards.
    for (double time : {1.5, 5.0, 0.5}) {
        director->SetTime(time);
        director->Evaluate();
    }
    EXPECT_EQ(Edges(), "start B, stop B, start A");
}

TEST_F(DirectorTest, AnExceptionEndsOnlyItsHook) {
    prompter->actions["start A"] = [] { throw Error("missed the cue"); };
    PlayCues({{"A", 0, 1}, {"B", 0, 1}});
    Heard();
    Step();
    EXPECT_TRUE(TakeError("missed the cue"));
    // The line was noted before the throw. A goes on to be prepared and processed, and B is not
    // disturbed.
    EXPECT_EQ(Heard(), "start A, start B, prepare A, prepare B, process A, process B");
}

TEST_F(DirectorTest, EachInstanceResolvesNamesIntoItself) {
    // The assets refer to clips by name, and "@last" points to a clip that comes later in the
    // list.
    const Ref<ClipSequence> sequence = Sequence(R"({"tracks": [{"$type": "CustomTrack", "name": "Lights", "clips": [
        {"name": "first", "duration": 1, "asset": {"$type": "Cue", "prop": ["Chair"], "others": ["@first", "@last"]}},
        {"name": "last", "start": 1, "duration": 1, "asset": {"$type": "Cue", "word": "Z", "prop": ["Unset"]}}]}]})");
    const Ref<Cue> first = Cast<Cue>(sequence->Tracks()[0]->Clips()[0].asset);
    EXPECT_EQ(first->others.at(1)->word, "Z");

    // Relies on the sequence above being the first of this fixture. "@" and "@Seat" are resolved
    // in each instance, so the shared sequence file holds no objects.
    WriteContent("set.template.json", R"({"children": [{"name": "Seat"}], "components": {"Prompter": {}, "Director": {
        "sequence": "1.sequence.json", "bindings": {"Lights": "@"}, "references": {"Chair": "@Seat"}}}})");
    const Ref<SceneObject> set = Instantiate(Content()->Load<SceneObject>("set.template.json"));
    EXPECT_EQ(first->latest->prop, set->FindChild("Seat")->GetTransform());
    EXPECT_EQ(first->latest->TrackBinding(), set);
    // "Unset" has no entry among the director's references and resolves to null.
    EXPECT_FALSE(first->others[1]->latest->prop);
}

TEST_F(DirectorTest, AnActivationTrackSwitchesAtItsEdges) {
    const Ref<SceneObject> marker = SceneObject::Create();
    director->SetBinding("Marker", marker->GetTransform());
    director->Play(Sequence(R"({"duration": 3, "tracks": [{"$type": "ActivationTrack", "name": "Marker",
        "afterwards": "AsItWas", "clips": [[0.5, 0.75], [1.5, 0.5]]}]})"));
    std::string seen;
    // Frame n shows time n / 4, so twelve frames reach the duration of 3.
    for (int frame = 1; frame <= 12; ++frame) {
        Step();
        seen += marker->IsActive() ? '#' : '.';
        // Interferes by hand after time 0.75. The object stays off at 1.0 although the clip lasts
        // until 1.25, because the track switches at edges and not in each frame.
        if (frame == 3) marker->SetActive(false);
    }
    // The second clip shows at 1.5 and 1.75. The last mark is the end of the run, where "AsItWas"
    // brings back the active state from before.
    EXPECT_EQ(seen, ".##..##....#");
}

TEST_F(DirectorTest, AnAnimationTrackBlendsHoldsAndDeliversEvents) {
    WriteContent("walk.clip.json", R"({"curves": [{"property": "position.x", "keys": [[0, 8], [1, 16]]}],
                                       "events": [{"time": 0.5, "method": "Hear", "argument": "step"}]})");
    WriteContent("far.clip.json", R"({"curves": [{"property": "position.x", "keys": [[0, 100]]}]})");
    director->SetBinding("Actor", owner);
    // At speed 2 the first clip needs half a second for its one-second animation. The other two
    // overlap from 2 to 2.5, where one fades out as the other fades in.
    director->Play(Sequence(R"({"tracks": [{"$type": "AnimationTrack", "name": "Actor", "clips": [
        {"start": 0.5, "speed": 2, "asset": {"$type": "AnimationClipAsset", "clip": "walk.clip.json"}},
        {"start": 1.5, "duration": 1, "fadeOut": 0.5, "asset": {"$type": "AnimationClipAsset", "clip": "walk.clip.json"}},
        {"start": 2, "duration": 1, "fadeIn": 0.5, "asset": {"$type": "AnimationClipAsset", "clip": "far.clip.json"}}]}]})"));
    std::vector<float> seen;
    while (director->IsPlaying()) {
        Step();
        seen.push_back(owner->GetTransform()->LocalPosition().x);
    }
    // Before the first clip its first value, 8, is shown, and after it the 16 is held at 1.25. At
    // 2.25 walk is at 14 and far at 100, and half of each gives 57.
    EXPECT_EQ(seen, (std::vector<float>{8, 8, 12, 16, 16, 8, 10, 12, 57, 100, 100, 100}));
    // Both walk clips deliver their event at animation time 0.5, the first at 0.75 and the second
    // at 2.
    EXPECT_EQ(Heard(), "step, step, stopped");
    Step();
    // The last pose stays after the run has ended.
    EXPECT_EQ(owner->GetTransform()->LocalPosition().x, 100);
}

TEST_F(DirectorTest, ABrokenSequenceIsLoggedAndEndsAtOnce) {
    for (
        auto [tracks, message] : std::initializer_list<std::pair<const char*, const char*>>{
            {"[null]", "tracks[0] is missing"},
            {R"([{"$type": "CustomTrack", "clips": [[0, 1]]}])", "without an asset"},
            {R"([{"$type": "AnimationTrack", "clips": [[0, 1, {"$type": "Cue"}]]}])", "Cue does not fit"},
            {R"([{"$type": "ActivationTrack", "clips": [[0, 1], [2, -1]]}])", "clips[1]: the duration"},
            {R"([{"$type": "ActivationTrack", "clips": [{"speed": 0}]}])", "speed"},
            {R"([{"$type": "CustomTrack", "clips": [{"name": "a", "asset": {"$type": "Cue", "others": ["@a", "@b"]}}]}])",
             "no clip is called \"b\""},
        }) {
        SCOPED_TRACE(tracks);
        director->Play(Sequence(Format(R"({{"tracks": {0}}})", tracks)));
        EXPECT_TRUE(TakeError(message));
        // No cue is even created: a sequence that fails its check goes straight to the stopped
        // callback.
        EXPECT_EQ(Heard(), "stopped");
        EXPECT_FALSE(director->IsPlaying());
        // The time is put at the end, so whoever waits for it to reach the duration is not left
        // waiting.
        EXPECT_GE(director->Time(), director->Duration());
    }
}

TEST_F(DirectorTest, ASequenceWithoutLengthEndsWhateverItsWrap) {
    director->SetBinding("Actor", owner);
    // The clip takes its length from an animation that cannot be loaded, so the sequence has none.
    // Looping over it would make no progress, so it ends in the first frame in spite of the wrap.
    director->Play(Sequence(R"({"tracks": [{"$type": "AnimationTrack", "name": "Actor", "clips": [
                                   {"asset": {"$type": "AnimationClipAsset", "clip": "lost.clip.json"}}]}]})"),
                   SequenceWrap::Loop);
    EXPECT_TRUE(TakeError("lost.clip.json"));
    Step();
    EXPECT_EQ(Heard(), "stopped");
    EXPECT_EQ(director->Time(), 0);
}

}  // namespace
}  // namespace theatre
