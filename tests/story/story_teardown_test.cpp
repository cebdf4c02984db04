// A story that holds every kind of clip, skipped and closed at each of its frames in turn: whenever it is taken down,
// it leaves no dialogue, paused director, black screen, object or subscription behind, and calls its end once.

#include <algorithm>

#include "assets/scene_nodes/scene_node_pool.h"
#include "assets/sound/qv_audio_mgr.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/audio/audio.h"
#include "engine/render/lighting.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/button.h"
#include "events/qv_scope.h"
#include "story/dialog_manager.h"
#include "support/game/bundle_data.h"
#include "support/game/script_fixture.h"
#include "support/game/sound_data.h"

namespace ZR {
namespace {

using Framework::DialogManager;
using Framework::ZRStoryType;

// The dialogue template, with every node that the clips look up and the option bar with its skip button.
constexpr auto kBlueprint = R"({"version": 1, "components": {"UiTransform": {}, "Canvas": {},
    "Director": {"bindings": {"ActorAnimator": "@"}}, "Animator": {}},
    "children": [
        {"name": "Character", "children": [
            {"name": "CameraController", "components": {"AVGBackgroundCache": {
                "bgRoot": "@BGRoot", "dynamicBgRoot": "@DynamicBG", "backBG": "@BGRoot/Back:MeshRenderer",
                "mid1BG": "@BGRoot/Mid1:MeshRenderer", "midBG": "@BGRoot/Mid:MeshRenderer",
                "mid2BG": "@BGRoot/Mid2:MeshRenderer", "frontBG": "@BGRoot/Front:MeshRenderer",
                "cgBG": "@BGRoot/CG:MeshRenderer", "movBG": "@BGRoot/Mov:MeshRenderer"}},
             "children": [{"name": "BGRoot", "children": [
                 {"name": "Back", "components": {"MeshRenderer": {}}}, {"name": "Mid1", "components": {"MeshRenderer": {}}},
                 {"name": "Mid", "components": {"MeshRenderer": {}}}, {"name": "Mid2", "components": {"MeshRenderer": {}}},
                 {"name": "Front", "components": {"MeshRenderer": {}}}, {"name": "CG", "components": {"MeshRenderer": {}}},
                 {"name": "Mov", "components": {"MeshRenderer": {}}}]},
                 {"name": "DynamicBG"}]},
            {"name": "Hero", "children": [{"name": "NodeLeft"}, {"name": "NodeMid"}]},
            {"name": "2DHero", "children": [{"name": "NodeLeft"}, {"name": "NodeMid"}]},
            {"name": "Stand"},
            {"name": "Character light"}]},
        {"name": "BehindEffect", "children": [{"name": "Node1"}]},
        {"name": "TalkUI", "children": [
            {"name": "TalkFram", "children": [{"name": "Text", "components": {"Label": {}}}]},
            {"name": "TalkName", "children": [{"name": "TalkName", "components": {"Label": {}}}]},
            {"name": "TalkIcon", "children": [
                {"name": "Left", "components": {"RawImage": {}},
                 "children": [{"name": "Express", "components": {"RawImage": {}}}]},
                {"name": "Right", "components": {"RawImage": {}},
                 "children": [{"name": "Express", "components": {"RawImage": {}}}]}]},
            {"name": "TalkNext", "components": {"Label": {}}}]},
        {"name": "TalkArea", "children": [{"name": "Text", "components": {"Label": {}}}]},
        {"name": "SelectQuestion", "children": [{"name": "Text", "components": {"Label": {}}},
            {"name": "Grid_Alpha2"}, {"name": "Grid_Alpha3"}]},
        {"name": "SelectGrid", "children": [
            {"name": "Select1", "children": [{"name": "SelectIcon", "components": {"Button": {}}},
                {"name": "Text", "components": {"Label": {}}}]},
            {"name": "Select2", "children": [{"name": "SelectIcon", "components": {"Button": {}}},
                {"name": "Text", "components": {"Label": {}}}]},
            {"name": "Select3", "children": [{"name": "SelectIcon", "components": {"Button": {}}},
                {"name": "Text", "components": {"Label": {}}}]}]},
        {"name": "ClickArea", "components": {"Button": {}}},
        {"name": "BeforeEffect", "children": [{"name": "Node1"}]},
        {"name": "Video Player", "components": {"VideoPlayer": {}}},
        {"name": "Talk", "components": {"UITalkOption": {}}, "children": [
            {"name": "MaskArea", "components": {"Button": {}}},
            {"name": "Top", "children": [
                {"name": "Review", "components": {"Button": {}}}, {"name": "Branch", "components": {"Button": {}}},
                {"name": "Hide", "components": {"Button": {}}}, {"name": "Auto", "components": {"Button": {}}},
                {"name": "AutoOff", "components": {"Button": {}}}, {"name": "Skip", "components": {"Button": {}}}]}]}]})";

// The component's two fields are bound by "@node:component" to the pictures beside it. The clips
// reach this template through StoryRolePicPath in the settings below.
constexpr auto kRolePic = R"({"children": [{"name": "Role", "components": {"RawImage": {}}},
    {"name": "Express", "components": {"RawImage": {}}}],
    "components": {"ZR.StoryRolePic": {"roleImage": "@Role:RawImage", "expressImage": "@Express:RawImage"}}})";
// One template for several uses: the talk model of unit 2, the effect that is started and stopped
// by path, and the blueprint of the PlayableControlTime clip. Face carries the only mesh renderer.
constexpr auto kBox = R"({"children": [{"name": "Color", "children": [{"name": "Body", "children": [{"name": "Effect"},
    {"name": "Face", "components": {"MeshRenderer": {}}}]}]}], "components": {"Animator": {}}})";
// What the dialogue's animator plays on the animation track: the talk frame bobs.
constexpr auto kNod = R"({"version": 1, "curves": [{"path": "TalkUI", "property": "position.y",
    "keys": [[0, 0], [0.25, 4], [0.5, 0]]}]})";
// The PlayableShowOption clip names this template in its optionBlueprintPath; the button sits on
// the root and the caption in a child.
constexpr auto kOption = R"({"children": [{"name": "Text", "components": {"Label": {}}}],
    "components": {"Button": {}}})";

// Puts the members inside a nested "part" object, as the story clips keep them.
// Story("StoryPlayableStopBGM", "\"immediatelyStop\": false") gives {"$type":
// "ZR.Framework.StoryPlayableStopBGM", "part": {"immediatelyStop": false}}. The doubled braces are
// Format's way to write a single one.
std::string Story(std::string_view type, std::string_view part) {
    return Format(R"({{"$type": "ZR.Framework.{0}", "part": {{{1}}}}})", type, part);
}

// Puts the members directly beside "$type", with no "part". The comma is written only when there
// are settings, so PlayablePause becomes {"$type": "ZR.Framework.PlayablePause"} without a
// trailing comma that would spoil the JSON.
std::string Generic(std::string_view type, std::string_view settings) {
    return Format(R"({{"$type": "ZR.Framework.{0}"{1}{2}}})", type, settings.empty() ? "" : ", ", settings);
}

// The clips of the story, each as its start, its length and its asset, on four story tracks and the animation track
// that plays on the dialogue's animator.
constexpr int kAnimationTrack = 5;

// A clip before it is written as JSON. The track runs from 1 to kAnimationTrack; Sequence silently
// leaves out a clip with any other number. The asset is a whole JSON object and is inserted as it
// stands.
struct Placed {
    int track;
    double start;
    double duration;
    std::string asset;
};

// Many clips leave something open that a later one settles, so that a takedown in between meets
// it: the black screen opens at 0.3 and closes at 1.45, the box effect starts at 0.45 and is
// stopped at 1.35, and the role at NodeLeft enters at 0.1 and leaves at 1.4. The last clip ends at
// 2.2. Where a path ends in "(Clone)" right before its quote, the raw string needs the ~
// delimiter, or it would end there.
std::vector<Placed> WholeStory() {
    return {
        {1, 0.0, 0.1, Story("StoryPlayableBackGround", R"("frontImgPath": "Story/Ann")")},
        {kAnimationTrack, 0.2, 0.5,
         R"({"$type": "ZR.Framework.StoryPlayableAnimationAsset", "clip": "story/nod.clip.json",
             "rolePosition": "NodeMid", "animName": "nod"})"},
        {2, 0.05, 0.1, Story("StoryPlayableBGM", R"("BGMPath": "A")")},
        {3, 0.05, 0.1, Story("StoryPlayableAudio", R"("audioPath": "B")")},
        {1, 0.1, 0.3,
         Story("StoryPlayableRoleIn", R"("rolePosition": "NodeLeft", "is2D": true, "role2DId": 1, "isFade": true,
             "fadeIn": true, "fadeTime": 0.2)")},
        {2, 0.1, 0.3,
         Story("StoryPlayableRoleIn",
               R"("roleID": 2, "rolePosition": "NodeMid", "isFade": true, "fadeIn": true, "fadeTime": 0.2)")},
        {3, 0.3, 0.3,
         Story("StoryPlayableShowText", R"("text": "L1", "speakerName": "Ann", "duration": 0.2, "pauseTime": 0.1,
             "is2D": true, "role2DID": 1, "iconPosition": "Left", "speakerPosition": "NodeLeft")")},
        {4, 0.3, 0.2, Story("StoryPlayableBlackScreen", R"("isOpen": true, "elaspedTime": 0.2)")},
        {1, 0.45, 0.1,
         Story("StoryPlayableEffect", R"("effectPath": "Story/Box", "inModel": true, "rolePosition": "NodeMid")")},
        {2, 0.45, 0.2, Story("StoryPlayableBlush", R"("isOpen": true, "position": "NodeMid", "duration": 0.2)")},
        {1, 0.55, 0.2, Story("StoryPlayableFade", R"("rolePosition": "NodeMid", "isFadeIn": false, "duration": 0.2)")},
        {2, 0.7, 0.1,
         Story("StoryPlayableRoleAnimation",
               R"("rolePosition": "NodeLeft", "is2D": true, "role2DID": 1, "role2DExpressIndex": 1)")},
        {3, 0.6, 0.2, Story("StoryPlayableRoleGray", R"("position": "NodeLeft", "isGrayIn": true, "duration": 0.2)")},
        {4, 0.6, 0.2, Story("StoryPlayableRoleMove", R"("isMove": true, "startPosition": "NodeLeft",
             "moveDuration": 0.2)")},
        {1, 0.8, 0.2, Story("StoryPlayableShakeScreen", R"("duration": 0.2, "strength": 1, "vibrationDuration": 0.1,
             "vibrationStrength": 1)")},
        {2, 0.8, 0.3, Story("StoryPlayablePicture", R"("picPath": "Story/AnnSmile", "fadeInTime": 0.1,
             "duration": 0.1, "fadeOutTime": 0.1)")},
        {3, 0.8, 0.2, Story("StoryPlayableBackGroundMove", R"("frontDuration": 0.2)")},
        {4, 0.8, 0.2, Story("StoryPlayableBGComponentVolume", R"("componentName": "River", "volume": 0.5,
             "fadeDuration": 0.2)")},
        {1, 1.0, 0.1, Story("StoryPlayableDepth", R"("rolePosition": "NodeLeft", "depthOf2D": 1)")},
        {3, 1.0, 0.2, Story("StoryPlayableOption", R"("mainText": "Q", "optionCount": 2, "optionTexts": ["A1", "A2"],
             "optionTargets": [-1, -1])")},
        {4, 1.0, 0.05, Story("StoryPlayableSwitchDialog", R"("open": false)")},
        {4, 1.1, 0.05, Story("StoryPlayableSwitchDialog", R"("open": true)")},
        {1, 1.2, 0.05, Story("StoryPlayableShowWindow", R"("windowName": "UIPanelNowhere", "isLuaWindow": true)")},
        {2, 1.25, 0.05, Story("StoryPlayableInsert", R"("timeLineID": 1)")},
        {3, 1.3, 0.05, Story("StoryPlayableInsert", R"("insertType": "Scene", "sceneName": "Marsh")")},
        {4, 1.3, 0.05, Story("StoryPlayablePlayMov", R"("movPath": "")")},
        {1, 1.35, 0.05,
         Story("StoryPlayableStopEffect", R"("effectPath": "Story/Box", "inModel": true, "rolePosition": "NodeMid")")},
        {2, 1.4, 0.05, Story("StoryPlayableRoleOut", R"("rolePosition": "NodeLeft")")},
        {3, 1.4, 0.05, Story("StoryPlayableStopBGM", R"("immediatelyStop": false)")},
        {4, 1.45, 0.1, Story("StoryPlayableBlackScreen", R"("isOpen": false, "elaspedTime": 0.1)")},
        {1, 1.5, 0.2, Generic("PlayableTypeText", R"("dialogContent": "L2", "time": 0.1)")},
        {2, 1.5, 0.2,
         Generic("PlayableShowOption",
                 R"("optionBlueprintPath": "Story/Option", "optionInfos": [{"ID": 1, "content": "A1"}])")},
        {3, 1.5, 0.1, Generic("PlayableClickNext", R"("button": ["Next"])")},
        {4, 1.5, 0.2, Generic("PlayableChangeSkyBox", R"("mat": "Sky.material.json")")},
        {1, 1.7, 0.1, Generic("PlayableControl", R"~("rootPath": "StoryRoot/story(Clone)/Character/Stand",
             "unitId": "2")~")},
        {2, 1.7, 0.1, Generic("PlayableControlTime", R"~("rootPath": "StoryRoot/story(Clone)/Character/Stand",
             "blueprintPath": "Story/Box")~")},
        {3, 1.7, 0.1, R"({"$type": "ZR.PlayableFork", "dialogStr": "fork"})"},
        {4, 1.7, 0.1, Generic("PlayableActivation", R"~("objPath": "StoryRoot/story(Clone)/BehindEffect/Node1")~")},
        {1, 1.8, 0.1, Generic("PlayableAnimation", R"~("animatorPath": "StoryRoot/story(Clone)", "animName": "a")~")},
        {2, 1.8, 0.1, Generic("PlayableAnimatorWeight", R"~("animatorPath": "StoryRoot/story(Clone)",
             "layerName": "Base", "weight": 0.5)~")},
        {3, 1.8, 0.1, Generic("PlayableAudio", R"("audioType": "Sound", "clipPath": "C")")},
        {4, 1.8, 0.1, Generic("PlayableBackGround", R"~("imagePath": "StoryRoot/story(Clone)/TalkUI/TalkIcon/Left")~")},
        {1, 1.9, 0.1, Generic("PlayableDestroy", R"~("path": "StoryRoot/story(Clone)/BeforeEffect/Node1",
             "delayTime": 0.05)~")},
        {2, 1.9, 0.1, Generic("PlayableFade", R"~("modelPath": "StoryRoot/story(Clone)/Character/Stand")~")},
        {3, 1.9, 0.05, Generic("PlayablePause", "")},
        {4, 1.9, 0.05, Generic("PlayableShowWindow", R"("windowName": "Nowhere")")},
        {1, 2.0, 0.05, Generic("PlayableMov", R"("movPath": "")")},
        {2, 2.0, 0.05, Generic("PlayableTimeScale", R"("timeScale": 1)")},
        {3, 2.0, 0.05, Generic("PlayableInsert", R"("needSkip": false, "path": "Story/Inner")")},
        {4, 2.1, 0.1, R"({"$type": "ZR.Framework.StoryPlayableEnd"})"},
    };
}

// The inserted story: a line that types by itself, and a generic end that takes its dialogue down.
constexpr auto kInner = R"({"version": 1, "tracks": [{"$type": "CustomTrack", "name": "Story1", "clips": [
    {"start": 0, "duration": 0.2, "asset": {"$type": "ZR.Framework.PlayableTypeText", "dialogContent": "L3",
        "needClick": false, "time": 0.1}},
    {"start": 0.3, "duration": 0.1, "asset": {"$type": "ZR.Framework.PlayableEnd", "sceneName": "Elsewhere"}}]}]})";

// Goes through the clips once for each track and gathers those that belong to it, so the list may
// mix tracks freely; within a track the clips keep the order of the list. A track without clips is
// still written, with an empty list.
std::string Sequence(const std::vector<Placed>& clips) {
    std::string tracks;
    for (int track = 1; track <= kAnimationTrack; ++track) {
        std::string placed;
        for (const Placed& clip : clips) {
            if (clip.track != track) continue;
            // The separator goes before every clip but the first, which keeps the JSON list free
            // of a trailing comma; the tracks are joined in the same way.
            if (!placed.empty()) placed += ", ";
            placed +=
                Format(R"({{"start": {0}, "duration": {1}, "asset": {2}}})", clip.start, clip.duration, clip.asset);
        }
        if (!tracks.empty()) tracks += ", ";
        // The name ActorAnimator must match the key in the Director's bindings in kBlueprint,
        // which ties this track to the dialogue's own animator. The others become Story1 to
        // Story4.
        tracks += track == kAnimationTrack
                      ? Format(R"({{"$type": "AnimationTrack", "name": "ActorAnimator", "clips": [{0}]}})", placed)
                      : Format(R"({{"$type": "CustomTrack", "name": "Story{0}", "clips": [{1}]}})", track, placed);
    }
    return Format(R"({{"version": 1, "tracks": [{0}]}})", tracks);
}

// Plays the whole story against real managers and compares what they hold afterwards with what
// they held before. The dialogue manager is shared and outlives each round, so whatever one story
// leaves there would be met by the next.
class StoryTeardownTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        // The tables join the clips to their content by id: text "L1" is looked up in Cn, 2D role
        // 1 in Unit2D, role 2 in Unit, and the inserted timeline 1 in NormalTalk, which leads to
        // Story/Inner. The waits are set to 0 or 0.1 to keep each round short, since the story is
        // played many times.
        BootScript(
            {{"GlobalDefines", R"(
                { Key = "DefultTimeLineRoot", Value = "StoryRoot" }, { Key = "DefultTimeLinePath", Value = "UI/Story/All" },
                { Key = "StoryRolePicPath", Value = "Story/RolePic" }, { Key = "AutoAvgWaitTime", Value = "0.1" },
                { Key = "TextDisplaySpeedSwitch", Value = "0" }, { Key = "SelectDelay", Value = "0" },
                { Key = "ShowNameSetDialog", Value = "300" })"},
             {"Cn", R"({ Cn = "L1", Text = "first" }, { Cn = "L2", Text = "second" }, { Cn = "L3", Text = "third" },
                { Cn = "Q", Text = "Which way?" }, { Cn = "A1", Text = "Left" }, { Cn = "A2", Text = "Right" },
                { Cn = "Ann", Text = "Ann" })"},
             {"Unit2D", R"({ ID = 1, Portrait = "Story/Ann", Express1 = "Story/AnnSmile", Icon = "Story/Ann",
                IconExpress1 = "Story/AnnSmile" })"},
             {"Unit", R"({ ID = 2, TalkModel = "Story/Box", Position = { 0, 1, 0 }, Scale = { 1, 1, 1 } })"},
             {"NormalTalk", R"({ ID = 1, TimeLine = "Story/Inner", TimeLineBlueprint = "UI/Story/All" })"}},
            kHearingEventer);
        // The paths here have to agree with the tables above and with the clips. The sky material
        // and the nod are named by file, because their clips refer to them as "Sky.material.json"
        // and "story/nod.clip.json".
        testing_support::UseBundles(
            {testing_support::SoundBundle(),
             {"story.dat",
              {{"UI/Story/All", "ui/story/all.template.json", kBlueprint},
               {"Story/RolePic", "story/RolePic.template.json", kRolePic},
               {"Story/Box", "story/Box.template.json", kBox},
               {"Story/Option", "story/Option.template.json", kOption},
               {"Story/Ann", "story/ann.png", testing_support::Picture(4, 8), testing_support::AssetKind::Texture2D},
               {"Story/AnnSmile", "story/ann_smile.png", testing_support::Picture(2, 2),
                testing_support::AssetKind::Texture2D},
               {"", "Sky.material.json", R"({"shader": "Unlit/Texture"})"},
               {"", "story/nod.clip.json", kNod},
               {"Material/CardIconUnused", "grey.material.json", R"({"shader": "Unlit/Texture"})",
                testing_support::AssetKind::Material},
               {"Story/Whole", "story/story.sequence.json", Sequence(WholeStory())},
               {"Story/Inner", "story/inner.sequence.json", kInner}}}});
        // The scene that the clip at 1.3 inserts. The content folder must be added as a source
        // before the story plays, so that the scene can be found by name.
        WriteContent("Marsh.scene.json", R"({"objects": [{}]})");
        engine::Scenes::AddSource(Content());
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVClient::QVAudioMgr::Ins()->Init();
        // The first skip asks to be confirmed; this player has been asked before.
        GameLocalDataManager::SetInt(GameLocalDataManager::GUIDE_SKIPAVG, 1);
        // The name must equal DefultTimeLineRoot above and the first part of the clips' paths,
        // such as "StoryRoot/story(Clone)/Character/Stand".
        root = SceneObject::Create("StoryRoot");
    }

    /// The subscriptions of the bus and of the scenes, as a count that a story must leave as it found it.
    static std::string Subscriptions() {
        const std::string report = QVClient::Scope::QVScope::GetReport();
        // The last "Events = " of the report is taken, up to the next comma. A report with "Events
        // = 12, ..." and three unload targets gives "Events = 12, unloads 3". Without a comma the
        // rest of the report is taken; without the marker, substr throws.
        const size_t events = report.rfind("Events = ");
        return report.substr(events, report.find(',', events) - events) +
               Format(", unloads {0}", engine::Scenes::Events().unloaded.TargetCount());
    }

    /// The objects that the asset layer made and has not been given back, such as the roles' models and pictures.
    static std::vector<int32_t> MadeObjects() {
        // Copied into a plain vector, so that a list taken earlier can be compared by value. The
        // comparison minds the order of the ids as well as the ids themselves.
        const auto ids = Make<List<int32_t>>();
        Framework::SceneNodePool::GetAllSceneNodeIDList(ids);
        return {ids->begin(), ids->end()};
    }

    /// Shows the story and plays it for that many frames, going on wherever it waits, as a player would.
    Ref<engine::Director> PlayFor(int frames) {
        // With 0 frames the story is shown and returned before any step. The callback counts
        // instead of setting a flag, so that an end called twice is noticed. It holds this
        // fixture, which must outlive the story.
        main =
            dialogs->ShowMainDialog("Story/Whole", "", "", true, true, [this] { ++ended; }, ZRStoryType::Story2D, true);
        // Stops early once the director is gone. Nothing here clears main, so this depends on a
        // Ref testing false after its object has been destroyed.
        for (int frame = 0; frame < frames && main; ++frame) {
            Step();
            // After the step, so that a clip's pause stands at the end of its own frame before it
            // is lifted.
            GoOn();
        }
        return main;
    }

    /// Resumes every paused dialogue and gives up an inserted scene, as the player's taps and the scene's own end
    /// would.
    static void GoOn() {
        // Works on a copy of the list, because playing a director may open or close dialogues and
        // so change dialogList during the loop. The null test covers entries of the copy that were
        // destroyed meanwhile.
        for (const Ref<engine::Director>& shown : std::vector(DialogManager::Ins()->dialogList)) {
            if (shown && !shown->IsPlaying()) shown->Play();
        }
        // A scene that is still loading is left alone and tried again on the next call, a frame
        // later.
        if (const Ref<engine::Scene> marsh = engine::Scenes::Find("Marsh"); marsh && marsh->IsLoaded()) {
            engine::Scenes::UnloadAsync(marsh);
        }
    }

    /// How long the story plays to its end, in frames.
    int FramesToTheEnd() {
        // The same play as PlayFor, but ended by the callback. The limit of 2000 frames keeps a
        // story that hangs from looping forever; the caller must treat a result of 2000 as a
        // failure. It relies on ended being 0 at the start.
        int frames = 0;
        main =
            dialogs->ShowMainDialog("Story/Whole", "", "", true, true, [this] { ++ended; }, ZRStoryType::Story2D, true);
        while (ended == 0 && frames < 2000) {
            Step();
            GoOn();
            ++frames;
        }
        return frames;
    }

    /// Takes the errors logged so far, expecting only those of what the story's content lacks on purpose: the
    /// windows, the video's and the scene's files, and the scene that its inner end unloads.
    void ExpectOnlyTheContentsGaps() {
        // Parts of messages, matched anywhere in the error's text. None of them has to occur: a
        // story taken down before it reaches those clips logs nothing and passes. An error that
        // matches none fails the test with its full text.
        static constexpr std::string_view kGaps[] = {"Can not find UI named", "cannot open the window",
                                                     "cannot be unloaded: it is not open", "LoadFromFile error"};
        for (const std::string& error : TakeErrors()) {
            EXPECT_TRUE(std::ranges::any_of(kGaps, [&](std::string_view gap) { return error.find(gap) != error.npos; }))
                << error;
        }
    }

    std::string LastBlackScreenEvent() {
        // Walks the heard events in order and keeps the latest that names the panel, or an empty
        // string if there is none. The last argument of string.find asks for a plain search,
        // without Lua patterns.
        return Lua<std::string>(R"(
            local last = ""
            for _, event in ipairs(heard) do
                if string.find(event, "UIPanelBlackScreen", 1, true) then last = event end
            end
            return last)");
    }

    /// What must hold once the story has been taken down and has settled.
    void ExpectNothingLeft() {
        // Half a second outlasts the longest fade among the clips, 0.2, and the delayed
        // destruction of 0.05. GoOn then unloads the inserted scene if its loading finished only
        // in that time, and two more frames let the unloading take effect.
        StepSeconds(0.5);
        GoOn();
        Step(2);
        // Exactly one: 0 would mean that the takedown lost the end callback, 2 that both the story
        // and its takedown called it.
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(dialogs->dialogList.empty());
        EXPECT_TRUE(dialogs->mainDialogList.empty());
        EXPECT_EQ(root->ChildCount(), 0);
        // Searched for everywhere and not only beneath StoryRoot, so a dialogue that was moved out
        // of its root is found too.
        EXPECT_TRUE(SceneObject::FindComponents<engine::Director>(true).empty());
        EXPECT_TRUE(dialogs->effectList.empty());
        EXPECT_TRUE(dialogs->bgComponentList.empty());
        EXPECT_TRUE(dialogs->blushRendererDic.empty());
        // Equal to the values from before the first story, not to zero, since the game's own
        // managers may hold subscriptions and objects of their own.
        EXPECT_EQ(Subscriptions(), subscriptionsBefore);
        EXPECT_EQ(MadeObjects(), madeBefore);
        EXPECT_EQ(engine::Clock::TimeScale(), 1.0f);
        // The clip at 1.5 changes the sky, so a story taken down after it has to put the former
        // material back.
        EXPECT_EQ(engine::Atmosphere::Current()->skyBox, skyBefore);
        const std::string blackScreen = LastBlackScreenEvent();
        // Only the latest event counts: an opening followed by a closing passes, while an opening
        // that comes last means the screen would stay black. On failure the whole list of events
        // is printed, to show their order.
        EXPECT_TRUE(blackScreen.empty() || blackScreen.find("Close") != std::string::npos)
            << blackScreen << Lua<std::string>("return table.concat(heard, ' ')");
    }

    Ref<SceneObject> root;
    Ref<DialogManager> dialogs = DialogManager::Ins();
    // The director of the main dialogue shown last. It is kept between rounds and overwritten by
    // the next play.
    Ref<engine::Director> main;
    // Calls of the end callback since the last reset; the test sets it back to 0 before each
    // round.
    int ended = 0;
    std::string subscriptionsBefore;
    std::vector<int32_t> madeBefore;
    Ref<engine::Material> skyBefore;
};

TEST_F(StoryTeardownTest, AStoryOfEveryClipSkippedOrClosedAtAnyFrameLeavesNothingBehind) {
    // Taken once, before anything has played. Taken anew in each round, these values would include
    // what the round before had left, and a steady leak would pass unnoticed.
    subscriptionsBefore = Subscriptions();
    madeBefore = MadeObjects();
    skyBefore = engine::Atmosphere::Current()->skyBox;
    // The first play goes undisturbed to its end. It checks the natural ending and also measures
    // how many frames the rounds below have to cover.
    const int frames = FramesToTheEnd();
    ASSERT_LT(frames, 2000);
    ExpectNothingLeft();
    ExpectOnlyTheContentsGaps();
    for (const bool skip : {true, false}) {
        // Both bounds are included: at 0 the story is taken down before its first step, and at the
        // full count it has normally ended by itself. A story of 150 frames is thus played 151
        // times for each way of closing.
        for (int frame = 0; frame <= frames; ++frame) {
            SCOPED_TRACE(Format("{0} at frame {1}", skip ? "skipped" : "closed", frame));
            ended = 0;
            const Ref<engine::Director> shown = PlayFor(frame);
            // A story that has already ended has nothing left to skip or close, but the checks
            // below still apply to it.
            if (shown && ended == 0) {
                if (skip) {
                    // The button is sought under the dialogue that the manager holds as its
                    // current main one, not under shown. The path is that of kBlueprint, and
                    // calling onClick stands in for the player's tap.
                    dialogs->GetCurMainDialog()
                        ->GetSceneObject()
                        ->FindChild("Talk/Top/Skip")
                        ->GetComponent<engine::Button>()
                        ->onClick();
                } else {
                    // Closes the dialogue straight through the manager, without the skip button's
                    // handler, so the cleanup may not depend on that handler.
                    dialogs->DestoryDialog(shown);
                }
            }
            ExpectNothingLeft();
            ExpectOnlyTheContentsGaps();
            // Stops at the first frame that fails, because what it left behind would make the
            // later rounds fail too and hide the one that matters. The trace above names the way
            // of closing and the frame.
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace ZR
