/*
 * Drives the window manager through showing, caching, closing, hiding and clearing windows built
 * from the small JSON templates below. The fixture registers a name for most of the templates and
 * hooks the manager's awake event, so a window is watched from the moment it wakes. A test then
 * asks for windows by name, steps the clock past clip lengths, and compares the event log, the
 * close-callback counts and the asset reference counts. The log and the list of removed names sit
 * behind shared pointers, because handlers stored in the manager and the windows write to them
 * too. Destruction lands at the end of a frame, so checks that a window is gone come after a Step.
 */
#include "ui/windows/ui_controller_manager.h"

#include <gmock/gmock.h>

#include "assets/loading/object_reference1.h"
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "core/app/zr_root.h"
#include "engine/animation/clip_player.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/sequence/director.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/raw_image.h"
#include "support/game/ui_root_fixture.h"
#include "ui/windows/ui_resource_ctrl.h"

namespace ZR::Framework {
namespace {

using QVClient::E_UICanvasType, QVClient::QVAssetMgr;
using testing::ElementsAre;
using testing_support::AssetKind, testing_support::Picture;

// Alpha runs from 0 at time 0 to 1 at the time that replaces {0}. The text is not valid JSON until
// Clip has filled that in.
constexpr auto kClip = R"({"curves": [{"component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [{0}, 1]]}]})";

// Enter 0.25 s, Open 0.25 s, Close 0.5 s.
constexpr auto kGift = R"({
    "components": {"UiTransform": {}, "CanvasGroup": {}, "UIController": {},
        "ClipPlayer": {"playAutomatically": false, "states": [
            {"name": "Enter", "clip": "ui/quarter.clip.json"}, {"name": "Open", "clip": "ui/quarter.clip.json"},
            {"name": "Close", "clip": "ui/half.clip.json"}]}},
    "children": [{"name": "Body", "components": {"UiTransform": {}}}]})";

// Has a player with an "Enter" state alone, so showing it can animate while closing it finds no
// state to play.
constexpr auto kMute = R"({"components": {"UiTransform": {}, "UIController": {},
    "ClipPlayer": {"playAutomatically": false, "states": [{"name": "Enter", "clip": "ui/quarter.clip.json"}]}}})";

// Neither a clip player nor a director, so closing has nothing to wait for. Two registered names
// share this text under different paths.
constexpr auto kPlain = R"({"components": {"UiTransform": {}, "UIController": {}}})";

// The root is saved inactive, so creating it does not wake it; that comes with the first show. The
// nested canvas is there to check its sorting override.
constexpr auto kSaved = R"({"active": false, "components": {"UiTransform": {}, "UIController": {}},
    "children": [{"name": "Layer", "components": {"UiTransform": {}, "Canvas": {}}}]})";

// Loads like the others but holds no window component, so the object gets made and the show still
// returns null.
constexpr auto kNoController = R"({"components": {"UiTransform": {}}})";

// Not registered by the fixture: its test creates it straight from the path, to see what the part
// does with the registry by itself.
constexpr auto kPart = R"({"components": {"UiTransform": {}, "UISubController": {}}})";

// A one-second clip sequence.
constexpr auto kFilm = R"({"components": {"UiTransform": {}, "UIController": {},
    "Director": {"sequence": "ui/second.sequence.json", "playAutomatically": false}}})";

// Clip("0.25") turns the last key into [0.25, 1]. One placeholder of three characters is replaced;
// a text without it would make replace throw, since find then returns npos.
std::string Clip(std::string_view length) {
    std::string text = kClip;
    text.replace(text.find("{0}"), 3, length);
    return text;
}

/// What each window did, in order, as "Gift:enable".
class WindowLog {
public:
    // Adds handlers without removing earlier ones, so watching a window twice would record each
    // event twice. The name is read here once, and a later rename does not show in the log.
    void Watch(const Ref<UIController>& window) {
        const std::string name = window->GetSceneObject()->Name();
        // The windows outlive the test, and go on reporting while the world is torn down.
        const auto note = [lines = lines, name](std::string what) {
            // note("init") for the window "Gift" yields a handler that appends "Gift:init". It
            // owns copies of the pointer, name and text, and refers to nothing on this stack
            // frame.
            return [lines, name, what] { lines->push_back(name + ":" + what); };
        };
        window->onInitUI += note("init");
        window->onEnableUI += note("enable");
        window->onDisableUI += note("disable");
        window->onDestroyUI += note("destroy");
        window->onAnimationEnd += note("clipEnd");
    }
    // Empties the list as it returns it, so each check sees just what happened since the last one.
    // The vector is emptied in place and the pointer kept, so handlers already attached go on
    // writing to the same list.
    std::vector<std::string> Take() { return std::exchange(*lines, {}); }

private:
    // Copies of a WindowLog share this vector. That lets the fixture give the manager's event a
    // copy and still read the entries through its own member.
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
};

class UIControllerManagerTest : public testing_support::UiRootFixture {
protected:
    UIControllerManagerTest()
        : UiRootFixture({{"ui.dat",
                          {{"UI/Test/Gift", "ui/Gift.template.json", kGift},
                           {"UI/Test/Mute", "ui/Mute.template.json", kMute},
                           {"UI/Test/Plain", "ui/Plain.template.json", kPlain},
                           {"UI/Test/Plain2", "ui/Plain2.template.json", kPlain},
                           {"UI/Test/Saved", "ui/Saved.template.json", kSaved},
                           {"UI/Test/NoController", "ui/NoController.template.json", kNoController},
                           {"UI/Test/Part", "ui/Part.template.json", kPart},
                           {"UI/Test/Film", "ui/Film.template.json", kFilm},
                           {"", "ui/second.sequence.json", R"({"duration": 1})"},
                           {"", "ui/quarter.clip.json", Clip("0.25")},
                           {"", "ui/half.clip.json", Clip("0.5")},
                           {"Texture/A", "a.png", Picture(4, 4), AssetKind::Texture2D}}}}) {
        // "Missing" has a registration but its path is not in the bundle above, which separates a
        // failed load from an unknown name.
        for (auto [name, path] : {std::pair{"Gift", "UI/Test/Gift"},
                                  {"Mute", "UI/Test/Mute"},
                                  {"Plain", "UI/Test/Plain"},
                                  {"Plain2", "UI/Test/Plain2"},
                                  {"Saved", "UI/Test/Saved"},
                                  {"NoController", "UI/Test/NoController"},
                                  {"Film", "UI/Test/Film"},
                                  {"Missing", "UI/Test/Nowhere"}})
            windows->RegisterUI(name, path);
        // Must be attached before a test makes its first window, or that window's init and enable
        // would go unrecorded. The lambda is mutable because Watch is not const and works on the
        // captured copy.
        windows->eventOnControllerAwake += [log = log](Ref<UIController> window) mutable { log.Watch(window); };
        windows->eventOnRemoveController +=
            [removed = removed](Ref<UIController> window) { removed->push_back(window->GetSceneObject()->Name()); };
        // Hiding a window needs this behaviour to destroy the object; without it the object stays
        // alive. It is added here because some tests hide a window before stepping the first
        // frame.
        ZRRoot::Instance()->zrRootBehaviour = ZRRoot::Instance()->goRoot->AddComponent<ZRRoot::ZRRootBehaviour>();
    }

    // The close callbacks of these tests count into the test's own variables.
    ~UIControllerManagerTest() override {
        // This runs after the test body has returned but before the base fixture is torn down.
        // Disabling a window calls its close callback, which would then write through references
        // to variables that no longer exist.
        for (const Ref<UIController>& window : SceneObject::FindComponents<UIController>(true))
            window->oncloseDele = nullptr;
    }

    // Counted by asset path, not by window name: "UI/Test/Gift", not "Gift".
    static int32_t References(std::string_view name) { return ObjectReference1::GetObjectRefCount(name); }

    Ref<SceneObject> MainCanvas() const { return ui->GetRootCanvas(E_UICanvasType::Noraml)->GetSceneObject(); }

    // Members are initialised after the base class, so the manager is first asked for here once
    // the UI root fixture has been constructed.
    Ref<UIControllerManager> windows = UIControllerManager::Instance();
    WindowLog log;
    std::shared_ptr<std::vector<std::string>> removed = std::make_shared<std::vector<std::string>>();
};

TEST_F(UIControllerManagerTest, ShowingCreatesOneNamedWindowAndPlaysEnterThenOpen) {
    int32_t closes = 0;
    const Ref<UIController> gift = windows->ShowUI("Gift", [&closes] { ++closes; });
    ASSERT_TRUE(gift);
    const Ref<SceneObject> object = gift->GetSceneObject();
    EXPECT_EQ(object->Name(), "Gift");
    EXPECT_EQ(object->Parent(), MainCanvas());
    EXPECT_EQ(windows->Find("Gift")->uicontroller, gift);
    EXPECT_EQ(windows->Find(gift), windows->Find("Gift"));
    EXPECT_EQ(windows->FindSceneNode("Gift"), object);
    EXPECT_EQ(windows->FindSceneNode("Gift", "Body"), object->FindChild("Body"));
    EXPECT_EQ(windows->FindSceneNode<engine::ClipPlayer>("Gift"), gift->GetCurrentAnimaton());
    EXPECT_FALSE(gift->isMutex);
    EXPECT_TRUE(gift->initialized);
    // The length of "Enter", which uses the quarter-second clip.
    EXPECT_FLOAT_EQ(gift->animLength, 0.25f);
    EXPECT_TRUE(gift->GetCurrentAnimaton()->IsPlaying("Enter"));
    EXPECT_THAT(log.Take(), ElementsAre("Gift:init", "Gift:enable"));
    EXPECT_EQ(References("UI/Test/Gift"), 1);

    // A second show only replaces the callback.
    int32_t laterCloses = 0;
    EXPECT_EQ(windows->ShowUI("Gift", [&laterCloses] { ++laterCloses; }), gift);
    EXPECT_EQ(windows->uicontrollers.size(), 1u);
    EXPECT_TRUE(log.Take().empty());
    // 0.3 s is past the 0.25 s of "Enter". A single end is logged, so the second show neither
    // restarted the clip nor ran enable again.
    StepSeconds(0.3);
    EXPECT_THAT(log.Take(), ElementsAre("Gift:clipEnd"));

    // Closed and shown again: "Open" and no second init.
    windows->CloseUI("Gift");
    // CloseUI deactivates the object at once, without playing "Close" first. The callback given by
    // the second show runs; the one it replaced does not.
    EXPECT_FALSE(object->IsActive());
    EXPECT_EQ(laterCloses, 1);
    EXPECT_EQ(closes, 0);
    windows->ShowUI("Gift");
    EXPECT_TRUE(object->IsActive());
    EXPECT_TRUE(gift->GetCurrentAnimaton()->IsPlaying("Open"));
    EXPECT_THAT(log.Take(), ElementsAre("Gift:disable", "Gift:enable"));
    EXPECT_EQ(References("UI/Test/Gift"), 1);
}

TEST_F(UIControllerManagerTest, DirtyDataInitialisesOnceAndTheFirstEnableThenOpens) {
    const Ref<UIController> saved = windows->CacheUI("Saved");
    int32_t inits = 0;
    int32_t refreshes = 0;
    saved->onInitUI += [&inits] { ++inits; };
    saved->onDirtyDataUI += [&refreshes] { ++refreshes; };
    // Works on a window that is still inactive. The first call runs init and then the refresh, the
    // second just the refresh: one init, two refreshes.
    saved->DirtyData();
    EXPECT_TRUE(saved->initialized);
    saved->DirtyData();
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(refreshes, 2);
    saved->InitUI();  // runs the hook again, whatever the flag says
    EXPECT_EQ(inits, 2);

    // Initialised already: the first show runs no init of its own.
    windows->ShowUI("Saved");
    EXPECT_EQ(inits, 2);
    // The log holds no "Saved:init" although init ran twice, because the log is attached on waking
    // and this window first wakes when shown.
    EXPECT_THAT(log.Take(), ElementsAre("Saved:enable"));
    // These handlers count into local variables, and the fixture's destructor clears only the
    // close callback, so they have to be dropped before the test returns.
    saved->onInitUI = nullptr;
    saved->onDirtyDataUI = nullptr;
}

TEST_F(UIControllerManagerTest, ADelayedCloseWaitsAndAWindowFollowsItsDirector) {
    int32_t closes = 0;
    const Ref<UIController> plain = windows->ShowUI("Plain", [&closes] { ++closes; });
    EXPECT_TRUE(plain->IsPlayableFinished());  // no director at all
    // The close is due at 0.5 s: after the first 0.3 s the window is still open, and at 0.6 s it
    // is closed.
    engine::StartRoutine(plain, plain->DelayClose(0.5f));
    StepSeconds(0.3);
    EXPECT_TRUE(plain->GetSceneObject()->IsActive());
    EXPECT_EQ(closes, 0);
    StepSeconds(0.3);
    EXPECT_FALSE(plain->GetSceneObject()->IsActive());
    EXPECT_EQ(closes, 2);  // the delayed close's own, and the disable step's

    const Ref<UIController> film = windows->ShowUI("Film");
    ASSERT_TRUE(film->director);
    // The template turns automatic play off, so the director has to be started by hand. The
    // sequence lasts 1 s, which the 1.2 s below outlasts.
    film->director->Play();
    Step();
    EXPECT_FALSE(film->IsPlayableFinished());
    StepSeconds(1.2);
    EXPECT_TRUE(film->IsPlayableFinished());
}

TEST_F(UIControllerManagerTest, DestroyingEveryWindowTakesClosedOnesToo) {
    const Ref<UIController> gift = windows->ShowUI("Gift");
    // CloseUI loads a window that is not there yet, so this gives a closed, cached one without
    // showing it first.
    const Ref<UIController> plain = windows->CloseUI("Plain");
    windows->DestroyControllerAll();
    // The registration records survive with their window cleared, while the list of live windows
    // is emptied. That is why "Plain" can be shown again below.
    EXPECT_FALSE(windows->Find("Gift")->uicontroller);
    EXPECT_FALSE(windows->Find("Plain")->uicontroller);
    EXPECT_TRUE(windows->uicontrollers.empty());
    EXPECT_EQ(References("UI/Test/Gift"), 0);
    EXPECT_EQ(References("UI/Test/Plain"), 0);
    Step();
    EXPECT_FALSE(gift);
    EXPECT_FALSE(plain);
    // Registered still, and made anew when asked for.
    EXPECT_TRUE(windows->ShowUI("Plain"));
}

TEST_F(UIControllerManagerTest, AWindowSavedInactiveIsOpenedAndSortsOnItsOwn) {
    const Ref<UIController> saved = windows->CacheUI("Saved");
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->GetSceneObject()->IsActive());
    EXPECT_EQ(saved->GetSceneObject()->Name(), "Saved");
    EXPECT_EQ(windows->Find("Saved")->uicontroller, saved);
    // Nothing is logged yet: an inactive object has not woken, so neither init nor enable has run.
    EXPECT_THAT(log.Take(), ElementsAre());
    EXPECT_EQ(windows->ShowUI("Saved"), saved);
    EXPECT_TRUE(saved->GetSceneObject()->IsActive());
    // The template gives the nested canvas no settings, so the override was switched on by the
    // window code.
    EXPECT_TRUE(saved->GetSceneObject()->FindChild("Layer")->GetComponent<engine::Canvas>()->OverrideSorting());
    EXPECT_THAT(log.Take(), ElementsAre("Saved:init", "Saved:enable"));
}

TEST_F(UIControllerManagerTest, CloseThisFollowsTheWindowsClips) {
    int32_t closes = 0;
    const Ref<UIController> gift = windows->ShowUI("Gift", [&closes] { ++closes; });
    StepSeconds(0.3);
    // Throws away init, enable and the end of "Enter", so the final check covers the close alone.
    log.Take();
    gift->CloseThis();
    // The callback runs as soon as the close begins, while "Close" is still playing. It runs again
    // in the disable step when the clip ends, which makes two.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(gift->GetSceneObject()->IsActive());
    EXPECT_FLOAT_EQ(gift->animLength, 0.5f);
    StepSeconds(0.6);
    EXPECT_FALSE(gift->GetSceneObject()->IsActive());
    EXPECT_EQ(closes, 2);
    EXPECT_THAT(log.Take(), ElementsAre("Gift:clipEnd", "Gift:disable"));

    // Clips but no "Close": only the callback runs.
    int32_t muteCloses = 0;
    const Ref<UIController> mute = windows->ShowUI("Mute", [&muteCloses] { ++muteCloses; });
    mute->CloseThis();
    StepSeconds(1);
    EXPECT_TRUE(mute->GetSceneObject()->IsActive());
    EXPECT_EQ(muteCloses, 1);

    // No clips at all: closed at once.
    const Ref<UIController> plain = windows->ShowUI("Plain");
    plain->CloseThis();
    EXPECT_FALSE(plain->GetSceneObject()->IsActive());
    windows->ShowUI("Plain");
    plain->CloseThisImmediate();
    EXPECT_FALSE(plain->GetSceneObject()->IsActive());
}

TEST_F(UIControllerManagerTest, OpenThisRunsBothStepsAndCancelsAPendingClipEnd) {
    int32_t closes = 0;
    const Ref<UIController> gift = windows->ShowUI("Gift", [&closes] { ++closes; });
    log.Take();
    // Opening a window that is already open first takes it through the disable step, which also
    // runs the close callback; hence one close although the window stays up.
    gift->OpenThis();
    EXPECT_THAT(log.Take(), ElementsAre("Gift:disable", "Gift:enable"));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(gift->GetCurrentAnimaton()->IsPlaying("Open"));
    gift->CloseThis();
    gift->OpenThis();
    // 0.6 s is longer than both the cut-off "Close" (0.5 s) and the new "Open" (0.25 s). A
    // leftover end of "Close" would show up as a second clipEnd and an inactive window.
    StepSeconds(0.6);
    // The "Close" that was cut off never closes the window; only the new "Open" ends.
    EXPECT_TRUE(gift->GetSceneObject()->IsActive());
    EXPECT_THAT(log.Take(), ElementsAre("Gift:disable", "Gift:enable", "Gift:clipEnd"));
}

TEST_F(UIControllerManagerTest, PopUpsStackAndHidingOneShowsThePreviousAgain) {
    const Ref<UIController> gift = windows->_ShowPopUI("Gift");
    const Ref<UIController> plain = windows->_ShowPopUI("Plain");
    EXPECT_TRUE(gift->isMutex);
    EXPECT_TRUE(plain->isMutex);
    // The stack is Gift, Plain. Asking for Gift again returns the same window without moving or
    // duplicating its entry, so Plain stays last.
    EXPECT_EQ(windows->_ShowPopUI("Gift"), gift);  // keeps its place
    ASSERT_EQ(windows->openedControllers.size(), 2u);
    EXPECT_EQ(windows->openedControllers.back()->name, "Plain");
    // Gift is closed first so that finding it active after Plain is hidden proves it was shown
    // again, not merely left open.
    gift->CloseThisImmediate();

    windows->HideUI("Plain");
    ASSERT_EQ(windows->openedControllers.size(), 1u);
    EXPECT_TRUE(gift->GetSceneObject()->IsActive());
    EXPECT_FALSE(windows->Find("Plain")->uicontroller);
    EXPECT_EQ(References("UI/Test/Plain"), 0);
    EXPECT_TRUE(plain);  // destroyed only at the end of the frame
    Step();
    EXPECT_FALSE(plain);
    // One hide reports the window twice, so a handler of this event must cope with repeats for the
    // same window.
    EXPECT_THAT(*removed, ElementsAre("Plain", "Plain"));

    windows->BackUI(gift);
    EXPECT_TRUE(windows->openedControllers.empty());
    windows->BackUI(gift);  // not listed: nothing

    // A closed window stays cached.
    windows->CloseUI("Gift");
    // Unlike the open Plain above, a window that is already closed is neither destroyed nor
    // dropped from its record by HideUI.
    windows->HideUI("Gift");
    Step();
    EXPECT_TRUE(gift);
    EXPECT_EQ(windows->Find("Gift")->uicontroller, gift);
}

TEST_F(UIControllerManagerTest, AWindowHiddenAndShownInOneFrameStaysRegistered) {
    const Ref<UIController> first = windows->ShowUI("Plain");
    windows->HideUI("Plain");
    // The first window is still waiting for the end of the frame, but its record is already free,
    // so a second one is made under the same name.
    const Ref<UIController> second = windows->ShowUI("Plain");
    ASSERT_NE(first, second);
    // The first window is destroyed in this step, after the record has passed to the second. Its
    // clean-up must not clear a record that now points at another window.
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(windows->Find("Plain")->uicontroller, second);
    EXPECT_EQ(windows->FindSceneNode("Plain"), second->GetSceneObject());
    windows->HideUI("Plain");
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(References("UI/Test/Plain"), 0);
}

TEST_F(UIControllerManagerTest, LoadsInTheBackgroundMakeOneWindow) {
    std::vector<Ref<UIController>> heard;
    const auto hear = [&heard](Ref<UIController> window) { heard.push_back(window); };
    windows->ShowUIAsync("Gift", hear);
    windows->ShowUIAsync("Gift", hear);  // dropped while the first is under way
    // The pending flag is what makes the second request drop out, along with its callback: one
    // load, one window, one call.
    EXPECT_TRUE(windows->Find("Gift")->isPending);
    Settle();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], windows->Find("Gift")->uicontroller);
    EXPECT_TRUE(heard[0]->GetSceneObject()->IsActive());
    EXPECT_FALSE(windows->Find("Gift")->isPending);
    // With the window live there is no load to wait for, so the callback runs before CacheUIAsync
    // returns, and no further reference is taken.
    windows->CacheUIAsync("Gift", hear);  // live: at once
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(References("UI/Test/Gift"), 1);

    // A window made synchronously while the load runs is the one the load hands out.
    heard.clear();
    ASSERT_TRUE(ResourceManager::Load("UI/Test/Plain"));
    windows->CacheUIAsync("Plain", hear);
    // Creates the window between the start of the background load and its end. The finished load
    // must find it and hand it out instead of making a second, so the list holds two windows: Gift
    // and Plain.
    const Ref<UIController> made = windows->CacheUI("Plain");
    Settle();
    EXPECT_THAT(heard, ElementsAre(made));
    EXPECT_EQ(windows->uicontrollers.size(), 2u);
    EXPECT_EQ(References("UI/Test/Plain"), 2);  // ours and the window's
}

TEST_F(UIControllerManagerTest, UnknownNamesMissingTemplatesAndTemplatesWithoutAWindow) {
    int32_t heard = 0;
    EXPECT_FALSE(windows->ShowUI("Nobody"));
    EXPECT_TRUE(TakeError("Can not find UI named [Nobody], did you forget register it?"));
    windows->ShowUIAsync("Nobody", [&heard](Ref<UIController>) { ++heard; });
    EXPECT_TRUE(TakeError("Can not find UI named [Nobody], did you forget register it?"));
    EXPECT_FALSE(windows->_ShowPopUI("Nobody"));
    TakeErrors();
    EXPECT_TRUE(windows->openedControllers.empty());
    windows->HideUI("Nobody");

    // Closing also tries to load a window that does not exist yet, so a registered name with no
    // template reports the missing path here.
    EXPECT_FALSE(windows->CloseUI("Missing"));
    EXPECT_TRUE(TakeError("Can not find blueprint of UI named [Missing] at: UI/Test/Nowhere"));
    TakeErrors();
    windows->CacheUIAsync("Missing", [&heard](Ref<UIController>) { ++heard; });
    Settle();
    EXPECT_TRUE(TakeError("Can not find blueprint of UI named [Missing] at: UI/Test/Nowhere"));
    TakeErrors();
    // A failed load has to clear the flag too, or later background requests for this name would be
    // dropped. The callbacks are not called with null on failure; they are not called at all.
    EXPECT_FALSE(windows->Find("Missing")->isPending);
    EXPECT_EQ(heard, 0);

    EXPECT_FALSE(windows->ShowUI("NoController"));
    // The created object is left under the canvas with its "(Clone)" suffix, since it never became
    // a window to be renamed or listed.
    EXPECT_TRUE(MainCanvas()->FindChild("NoController(Clone)"));
    EXPECT_TRUE(windows->uicontrollers.empty());
}

TEST_F(UIControllerManagerTest, HidingBeforeTheRootHasItsBehaviourLeavesTheObject) {
    const Ref<UIController> plain = windows->ShowUI("Plain");
    Step();  // the root's first frame makes its behaviour anew
    ZRRoot::Instance()->zrRootBehaviour->Destroy();
    ZRRoot::Instance()->zrRootBehaviour = nullptr;
    // The record and the asset reference are released as usual; only the destruction of the object
    // depends on the root's behaviour.
    windows->HideUI("Plain");
    Step();
    EXPECT_TRUE(plain);
    EXPECT_FALSE(windows->Find("Plain")->uicontroller);
    EXPECT_EQ(References("UI/Test/Plain"), 0);
}

TEST_F(UIControllerManagerTest, AWindowPartTakesTheRegistrationOfItsName) {
    const Ref<SceneObject> part = QVAssetMgr::CreateUIGo("UI/Test/Part", ui->GetRootCanvas(E_UICanvasType::Noraml));
    part->SetName("Gift");
    // The copy wakes under a name the fixture registered with a template path. It takes that
    // record over, leaving the blueprint empty and itself as the window. The lookup by
    // UIController finds it although the template names UISubController.
    const Ref<SceneObject> again = engine::Instantiate(part, MainCanvas());
    const Ref<UIControllerManager::UIInfo> info = windows->Find("Gift");
    EXPECT_EQ(info->blueprint, "");
    EXPECT_EQ(info->uicontroller, again->GetComponent<UIController>());
    EXPECT_EQ(again->Name(), "Gift");
}

TEST_F(UIControllerManagerTest, AWindowMayHideOrClearItselfFromItsOwnCallbacks) {
    // Hides the window from inside its own close, so the manager is re-entered while the disable
    // step is still running. The manager is captured by value, not through the fixture.
    const Ref<UIController> gift = windows->ShowUI("Gift", [windows = windows] { windows->HideUI("Gift"); });
    gift->CloseThisImmediate();
    EXPECT_FALSE(windows->Find("Gift")->uicontroller);
    Step();
    EXPECT_FALSE(gift);

    const Ref<UIController> plain = windows->ShowUI("Plain");
    // The handler is stored in the window itself, so a strong reference would make the window keep
    // itself alive. The weak one is locked when the handler runs.
    plain->onDisableUI += [plain = Weak<UIController>(plain)] { plain.Lock()->Clear(); };
    windows->CloseUI("Plain");
    EXPECT_FALSE(windows->Find("Plain")->uicontroller);
    // Clear emptied the record, so this show makes a new window although the old object is still
    // held here.
    EXPECT_EQ(windows->ShowUI("Plain") == plain, false);
}

TEST_F(UIControllerManagerTest, ClearForgetsALiveWindowButLeavesItsObject) {
    int32_t closes = 0;
    const Ref<UIController> gift = windows->ShowUI("Gift", [&closes] { ++closes; });
    gift->resctl->SetRawImage(gift->GetSceneObject()->AddComponent<engine::RawImage>(), "Texture/A");
    EXPECT_EQ(References("Texture/A"), 1);
    log.Take();
    // Runs the disable and destroy hooks at once and releases the texture held by the resource
    // list, but does not touch the object, which stays active. The close callback runs twice on
    // the way.
    gift->Clear();
    EXPECT_THAT(log.Take(), ElementsAre("Gift:disable", "Gift:destroy"));
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(windows->Find("Gift")->uicontroller);
    EXPECT_THAT(*removed, ElementsAre("Gift"));
    EXPECT_EQ(References("Texture/A"), 0);
    EXPECT_TRUE(gift->GetSceneObject()->IsActive());
}

TEST_F(UIControllerManagerTest, AWindowReleasesTheListItWasGivenAndGoesQuietlyWithNone) {
    const Ref<UIController> gift = windows->ShowUI("Gift");
    const Ref<UIResourceCtrl> given = Make<UIResourceCtrl>();
    // Replaces the window's own list, so hiding must release whatever list is set at that moment,
    // not the one it began with.
    gift->resctl = given;
    given->SetRawImage(gift->GetSceneObject()->AddComponent<engine::RawImage>(), "Texture/A");
    EXPECT_EQ(References("Texture/A"), 1);
    windows->HideUI("Gift");
    Step();
    EXPECT_EQ(References("Texture/A"), 0);

    const Ref<UIController> plain = windows->ShowUI("Plain");
    // Teardown has to get by without a resource list; the window must still be destroyed in the
    // next step.
    plain->resctl = nullptr;
    windows->HideUI("Plain");
    Step();
    EXPECT_FALSE(plain);
}

}  // namespace
}  // namespace ZR::Framework
