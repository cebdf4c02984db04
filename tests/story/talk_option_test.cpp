// The option bar of a dialogue: its buttons, auto mode, hiding the dialogue, and the bus events that show and hide it,
// each bar hearing them for as long as it lives, whatever happens to the others.

#include <gmock/gmock.h>

#include "assets/sound/qv_audio_mgr.h"
#include "battle/hud/battle_api.h"
#include "core/app/zr_loader.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/audio/audio.h"
#include "engine/fields/creation.h"
#include "engine/object/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/clip_sequence.h"
#include "engine/sequence/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "net/login/qv_game_account_mgr.h"
#include "story/dialog_log_manager.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"
#include "story/ui_avg_review.h"
#include "story/ui_talk_option.h"
#include "support/game/bundle_data.h"
#include "support/game/script_fixture.h"
#include "support/game/sound_data.h"

namespace ZR {
namespace {

using QVClient::Battle::BattleAPI;

class TalkOptionTest : public testing_support::ScriptFixture {
protected:
    // The stage that the scripts hold as chosen on the map.
    static constexpr const char* kSelectedStage = R"lua(
        selectedStage = 0
        PVEDataMgr = { GetCurPVESelectStageID = function() return selectedStage end }
    )lua";
    // The parameters of the last panel opened, whose callback a test may call as the panel would.
    static constexpr const char* kOpenedPanel = R"lua(
        local hear = Eventer.CSFireEvent
        function Eventer.CSFireEvent(name, params)
            hear(name, params)
            if name == "UIOpenLegacyPanel" then opened = params end
            if name == "ShowConfirmBoxForC" then asked = params end
        end
    )lua";

    void SetUp() override {
        BootScript({{"Cn", R"(
                        { Cn = "WHO", Text = "$Name$" },
                        { Cn = "LINE", Text = "Fog again" },
                        { Cn = "ASK", Text = "Board?" },
                        { Cn = "YES", Text = "Now" })"},
                    {"Strings", R"(
                        { ID = 134, Text = "two" }, { ID = 147, Text = "Choice " },
                        { ID = 1482, Text = "Leave the film?" }, { ID = 1483, Text = "Skip it?" })"},
                    {"GlobalDefines", R"({ Key = "ShowNameSetDialog", Value = "300" })"},
                    {"Stage", R"({ ID = 1101, stageType = "Story" })"}},
                   std::string(kHearingEventer) + kSelectedStage + kOpenedPanel);
    }

    // An entry template: the labels and the row's background.
    static Ref<SceneObject> MakeEntry(std::string name) {
        Ref<SceneObject> entry = SceneObject::Create(std::move(name));
        Ref<UIAVGReviewItem> item = entry->AddComponent<UIAVGReviewItem>();
        item->titleText = SceneObject::Create("Title", entry)->AddComponent<engine::Label>();
        item->ContentText = SceneObject::Create("Content", entry)->AddComponent<engine::Label>();
        item->brunchText = SceneObject::Create("Branch", entry)->AddComponent<engine::Label>();
        item->backObj = SceneObject::Create("Back", entry);
        entry->SetActive(false);
        return entry;
    }

    // A dialogue's object with its talk frame and a bar holding every button it looks up.
    static Ref<UITalkOption> MakeBar(std::string_view name) {
        Ref<SceneObject> dialog = SceneObject::Create(std::string(name));
        SceneObject::Create("TalkUI", dialog);
        Ref<SceneObject> talk = SceneObject::Create("Talk", dialog);
        Ref<SceneObject> top = SceneObject::Create("Top", talk);
        for (const char* button : {"Review", "Branch", "Hide", "Auto", "AutoOff", "Skip"}) {
            SceneObject::Create(button, top)->AddComponent<engine::Button>();
        }
        SceneObject::Create("MaskArea", talk)->AddComponent<engine::Button>();
        Ref<UITalkOption> bar = talk->AddComponent<UITalkOption>();
        if (!bar->initialized) bar->InitUI();
        return bar;
    }
};

TEST_F(TalkOptionTest, ABarThatGoesEndsOnlyItsOwnSubscriptions) {
    Ref<UITalkOption> below = MakeBar("Outer");
    Ref<UITalkOption> above = MakeBar("Inserted");
    BattleAPI::FireEventShowOptionBtn();
    EXPECT_TRUE(below->top->IsActive());
    EXPECT_TRUE(above->top->IsActive());

    const auto scopes = [] {
        const std::string report = QVClient::Scope::QVScope::GetReport();
        return std::stoi(report.substr(report.rfind("Scope = ") + 8));
    };
    const int before = scopes();
    above->GetSceneObject()->Root()->Destroy();
    Step();
    // Its own scope leaves the shared one with it.
    EXPECT_EQ(scopes(), before - 1);
    BattleAPI::FireEventHideOptionBtn();
    EXPECT_FALSE(below->top->IsActive());
    BattleAPI::FireEventShowOptionBtn();
    EXPECT_TRUE(below->top->IsActive());
}

TEST_F(TalkOptionTest, ScriptsNameTheStoryEventsWithoutANamespace) {
    EXPECT_TRUE(
        Lua<bool>("return DialogEventShowOptionBtn ~= nil and ZRGE_DialogSkip ~= nil and "
                  "ZRGE_DialogSwitchAutoMode ~= nil and StoryEventMove2DRole ~= nil"));
}

TEST_F(TalkOptionTest, TemplatesMakeBothBarsByName) {
    for (std::string_view name : {"UITalkOption", "UICGTalkOption"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine::CreateObject(engine::RequireType(name, engine::TypeOf<Component>())));
    }
}

TEST_F(TalkOptionTest, OnlyTheDialogueBarTypeShowsTheButtonRow) {
    Ref<UITalkOption> bar = MakeBar("Story");
    for (ShowOptionBtnType type : {ShowOptionBtnType::MovPlayer, ShowOptionBtnType::CG}) {
        bar->top->SetActive(true);
        DialogEventShowOptionBtn evt;
        evt.type = type;
        QVClient::Scope::GameEventService::Fire(evt);
        EXPECT_FALSE(bar->top->IsActive());
    }
    bar->SkipBtnDisable();
    BattleAPI::FireEventShowOptionBtn();
    EXPECT_TRUE(bar->top->IsActive());
    EXPECT_TRUE(bar->skipBtn->Interactable());
}

TEST_F(TalkOptionTest, EveryBarShowsTheAutoModeThatAnyBarOrTheManagerSwitched) {
    const auto showsOn = [](const Ref<UITalkOption>& bar) {
        return bar->autoOffBtn->GetSceneObject()->IsActive() && !bar->autoBtn->GetSceneObject()->IsActive();
    };
    const auto showsOff = [](const Ref<UITalkOption>& bar) {
        return !bar->autoOffBtn->GetSceneObject()->IsActive() && bar->autoBtn->GetSceneObject()->IsActive();
    };
    Ref<UITalkOption> story = MakeBar("Story");
    Ref<UITalkOption> branch = MakeBar("Branch");
    EXPECT_TRUE(showsOff(story) && showsOff(branch));
    branch->OnAuto();
    EXPECT_TRUE(showsOn(story) && showsOn(branch));
    // A bar made while auto mode is on, as a dialogue let into the story has, shows it on.
    Ref<UITalkOption> inserted = MakeBar("Inserted");
    EXPECT_TRUE(showsOn(inserted));
    // A bar that has gone hears no more.
    inserted->GetSceneObject()->Root()->Destroy();
    Step();
    DialogManager::Ins()->ExitAutoMode();
    EXPECT_TRUE(showsOff(story) && showsOff(branch));
    DialogManager::Ins()->EnterAutoMode();
    EXPECT_TRUE(showsOn(story) && showsOn(branch));
}

TEST_F(TalkOptionTest, AutoAndHideSwitchTheirButtonsAndTheMaskBringsTheDialogueBack) {
    Ref<UITalkOption> bar = MakeBar("Story");
    bar->OnAuto();
    EXPECT_TRUE(DialogManager::Ins()->IsAutoMode());
    EXPECT_FALSE(bar->autoBtn->GetSceneObject()->IsActive());
    EXPECT_TRUE(bar->autoOffBtn->GetSceneObject()->IsActive());

    bar->OnHide();
    EXPECT_FALSE(DialogManager::Ins()->IsAutoMode());
    EXPECT_TRUE(bar->autoBtn->GetSceneObject()->IsActive());
    EXPECT_FALSE(bar->top->IsActive());
    EXPECT_EQ(bar->talkUI->GetTransform()->LocalScale().x < 0.01f, true);

    bar->OnMaskArea();
    EXPECT_TRUE(bar->top->IsActive());
    EXPECT_EQ(bar->talkUI->GetTransform()->LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(TalkOptionTest, TheFirstSkipAsksAndIsRememberedAtOnceAndTheNextGoesStraightThrough) {
    Ref<UITalkOption> bar = MakeBar("Story");
    bar->OnAuto();
    Heard();
    bar->OnSkip();
    EXPECT_FALSE(DialogManager::Ins()->IsAutoMode());
    EXPECT_EQ(GameLocalDataManager::GetInt(GameLocalDataManager::GUIDE_SKIPAVG), 1);
    EXPECT_TRUE(bar->skipBtn->Interactable());
    EXPECT_THAT(Heard(), testing::HasSubstr("ShowConfirmBoxForC"));

    bar->OnSkip();
    EXPECT_FALSE(bar->skipBtn->Interactable());
    EXPECT_THAT(Heard(), testing::HasSubstr("RecOperation"));
}

TEST_F(TalkOptionTest, TheFirstSkipsQuestionHoldsWhatPlaysAndPutAsideLetsOnlyThatPlayOn) {
    // A story playing, a dialogue whose line waits for its click, and a scene's own sequence playing beside them.
    const auto director = [](const char* name, bool playing) {
        Ref<engine::Director> made = SceneObject::Create(name)->AddComponent<engine::Director>();
        made->Play(Make<engine::ClipSequence>());
        if (!playing) made->Pause();
        return made;
    };
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    const Ref<engine::Director> story = director("Story", true), waiting = director("Waiting", false),
                                scene = director("Scene", true);
    dialogs->dialogList = {waiting, story};
    dialogs->unControlTimelines = {scene};
    Ref<SceneObject> canvas = SceneObject::Create("CG");
    SceneObject::Create("Skip", SceneObject::Create("Top", canvas))->AddComponent<engine::Button>();
    Ref<UICGTalkOption> cgBar = canvas->AddComponent<UICGTalkOption>();
    ASSERT_TRUE(story->IsPlaying() && scene->IsPlaying() && !waiting->IsPlaying());
    dialogs->EnterAutoMode();
    cgBar->OnSkip();
    ASSERT_TRUE(Lua<bool>("return asked ~= nil and asked[1].okCb ~= nil and asked[1].cancelCb ~= nil"));
    EXPECT_FALSE(story->IsPlaying());
    EXPECT_FALSE(scene->IsPlaying());
    Lua("QVClient.LuaInterface.UIInterface.InvokeMessageBoxCallBack(asked[1].cancelCb) asked = nil");
    EXPECT_TRUE(story->IsPlaying());
    EXPECT_TRUE(scene->IsPlaying());
    EXPECT_FALSE(waiting->IsPlaying()) << "the line that waited for its click went on";
    EXPECT_TRUE(dialogs->IsAutoMode());

    // Asked once an account, the next skip goes through at once and holds nothing.
    cgBar->OnSkip();
    EXPECT_TRUE(Lua<bool>("return asked == nil"));
    EXPECT_TRUE(scene->IsPlaying());
    dialogs->dialogList.clear();
    dialogs->unControlTimelines.clear();
    dialogs->ExitAutoMode();
}

TEST_F(TalkOptionTest, TheLogLeavesAutoModeWhileItIsOpenAndItsWayBackGoesOnInTheModeThatItFound) {
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    for (const bool wasOn : {true, false}) {
        SCOPED_TRACE(wasOn);
        Ref<UITalkOption> bar = MakeBar("Story");
        Ref<UIAVGReview> review = SceneObject::Create("Review", bar->GetSceneObject())->AddComponent<UIAVGReview>();
        review->grid = SceneObject::Create("Grid", review->GetSceneObject())->GetTransform();
        bar->reviewWindow = review;
        if (wasOn) bar->OnAuto();
        bar->OnReview();
        EXPECT_FALSE(dialogs->IsAutoMode());
        EXPECT_TRUE(bar->autoBtn->GetSceneObject()->IsActive());
        review->OnBack();
        EXPECT_EQ(dialogs->IsAutoMode(), wasOn);
        EXPECT_EQ(bar->autoOffBtn->GetSceneObject()->IsActive(), wasOn);
        EXPECT_NE(bar->autoBtn->GetSceneObject()->IsActive(), wasOn);
        bar->GetSceneObject()->Parent()->Destroy();
        dialogs->ExitAutoMode();
    }
}

TEST_F(TalkOptionTest, ASkipIsReportedWithTheMainStoryOnlyWhileTheChosenStageIsARowOfTheTable) {
    Lua(R"lua(
        reported = {}
        Host.Replace(ZR.ZRNetClient, "SkipStoryReq", function(self, id) reported[#reported + 1] = id end))lua");
    ZRLoader::Instance()->storyData->curMainStoryID = 12;
    GameLocalDataManager::SetInt(GameLocalDataManager::GUIDE_SKIPAVG, 1);
    for (int32_t stage : {4242, 1101}) {
        Lua(engine::Format("selectedStage = {0}", stage));
        MakeBar("Story")->OnSkip();
    }
    EXPECT_EQ(Lua<std::string>("return table.concat(reported, ' ')"), "12");
    // Both skips are counted all the same.
    const std::string heard = Heard();
    size_t counted = 0;
    for (size_t at = heard.find("RecOperation"); at != std::string::npos; at = heard.find("RecOperation", at + 1)) {
        ++counted;
    }
    EXPECT_EQ(counted, 2U);
}

// The naming story (the global "ShowNameSetDialog") is open as the main dialogue, and the player has no name yet.
class NamingSkipTest : public TalkOptionTest {
protected:
    void SetUp() override {
        TalkOptionTest::SetUp();
        // Taking the last dialogue down fades the music out.
        testing_support::UseBundles({testing_support::SoundBundle()});
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVClient::QVAudioMgr::Ins()->Init();
        Lua(R"lua(
            reported = {}
            Host.Replace(ZR.ZRNetClient, "SkipStoryReq", function(self, id) reported[#reported + 1] = id end)
            selectedStage = 1101)lua");
        GameLocalDataManager::SetInt(GameLocalDataManager::GUIDE_SKIPAVG, 1);
        const Ref<Framework::StoryTimeLine> catalogue = ZRLoader::Instance()->storyData;
        if (!catalogue->infoList) catalogue->infoList = MakeList<Ref<Framework::ZRStoryInfo>>();
        const auto naming = Make<Framework::ZRStoryInfo>();
        naming->ID = 300;
        naming->storyName = "Naming";
        catalogue->infoList->push_back(naming);
        catalogue->curMainStoryID = 300;
        main = SceneObject::Create("Naming")->AddComponent<engine::Director>();
        DialogManager::Ins()->dialogList.push_back(main);
        DialogManager::Ins()->mainDialogList.push_back(main);
        ASSERT_TRUE(DialogManager::Ins()->CheckShowNameSet());
        Heard();
    }

    void TearDown() override {
        DialogManager::Ins()->ClearAllDialog();
        TalkOptionTest::TearDown();
    }

    /// Whether a gender and name selection was opened in skip mode; its callback is called when `choose` is set.
    bool AskedForAName(bool choose) {
        const bool asked = Lua<bool>(
            "return opened ~= nil and opened[1] == 'UIPanelGenderSelect' and "
            "opened[2].isSkip == true");
        if (asked && choose) Lua("opened[2].callBack()");
        Lua("opened = nil");
        return asked;
    }

    Ref<engine::Director> main;
};

TEST_F(NamingSkipTest, ASkipWithoutANameAsksForOneInsteadAndTheChoiceTakesEveryDialogueDown) {
    Ref<UITalkOption> bar = MakeBar("Story");
    bar->OnSkip();
    EXPECT_TRUE(AskedForAName(false));
    const std::string heard = Heard();
    EXPECT_THAT(heard, testing::HasSubstr("UIClosePanel{UIPanelAVG,true}"));
    EXPECT_THAT(heard, testing::Not(testing::HasSubstr("RecOperation")));
    EXPECT_EQ(Lua<int>("return #reported"), 0);
    // The story waits, out of sight, for the name.
    EXPECT_FALSE(main->GetSceneObject()->IsActive());
    EXPECT_FALSE(bar->skipBtn->Interactable());
    ASSERT_EQ(DialogManager::Ins()->dialogList.size(), 1u);

    bar->OnSkip();
    EXPECT_TRUE(AskedForAName(true));
    EXPECT_TRUE(DialogManager::Ins()->dialogList.empty());
    EXPECT_EQ(Lua<int>("return #reported"), 0);
}

TEST_F(NamingSkipTest, TheCGBarAsksForANameOrWithOneGoesStraightToTheMainProcedure) {
    Ref<SceneObject> canvas = SceneObject::Create("CG");
    SceneObject::Create("Skip", SceneObject::Create("Top", canvas))->AddComponent<engine::Button>();
    Ref<UICGTalkOption> bar = canvas->AddComponent<UICGTalkOption>();
    UICGTalkOption::isSkip = false;

    bar->OnSkip();
    EXPECT_TRUE(AskedForAName(false));
    EXPECT_FALSE(UICGTalkOption::isSkip);
    ASSERT_EQ(DialogManager::Ins()->dialogList.size(), 1u);
    Heard();

    QVClient::QVGameAccountMgr::Ins()->SyncGenderAndName(0, "Ann");
    bar->OnSkip();
    EXPECT_FALSE(AskedForAName(false));
    EXPECT_TRUE(DialogManager::Ins()->dialogList.empty());
    const std::string heard = Heard();
    EXPECT_THAT(heard, testing::HasSubstr("RecOperation"));
    EXPECT_THAT(heard, testing::HasSubstr("ChangeProcedure{Main,0"));
    EXPECT_EQ(Lua<int>("return #reported"), 0);
}

TEST_F(TalkOptionTest, TheCGBarShowsItsSkipButtonOnlyForACGScene) {
    const auto makeBar = [] {
        Ref<SceneObject> canvas = SceneObject::Create("CG");
        SceneObject::Create("Skip", SceneObject::Create("Top", canvas))->AddComponent<engine::Button>();
        return canvas->AddComponent<UICGTalkOption>();
    };
    Ref<UICGTalkOption> bar = makeBar();
    Ref<UICGTalkOption> other = makeBar();
    const auto shown = [&] { return bar->skipBtn->GetSceneObject()->IsActive(); };
    EXPECT_TRUE(shown());
    BattleAPI::FireEventShowOptionBtn();
    EXPECT_FALSE(shown());
    BattleAPI::FireEventShowCGOptionBtn();
    EXPECT_TRUE(shown());
    other->GetSceneObject()->Destroy();
    Step();
    BattleAPI::FireEventHideOptionBtn();
    EXPECT_FALSE(shown());
    BattleAPI::FireEventShowCGOptionBtn();
    EXPECT_TRUE(shown());

    UICGTalkOption::isSkip = true;
    UICGTalkOption::curLoadingScene = nullptr;
    UICGTalkOption::SetCurScene();
    EXPECT_FALSE(UICGTalkOption::isSkip);
}

TEST_F(TalkOptionTest, TheReviewListsTheLogNewestLastWithAlternatingRowsAndItsBackButtonShowsTheBarAgain) {
    QVClient::QVGameAccountMgr::Ins()->SyncGenderAndName(0, "Ann");
    Ref<UITalkOption> bar = MakeBar("Story");
    Ref<SceneObject> window = SceneObject::Create("Review", bar->GetSceneObject());
    Ref<UIAVGReview> review = window->AddComponent<UIAVGReview>();
    review->grid = SceneObject::Create("Grid", window)->GetTransform();
    review->reviewTextBlueprint = MakeEntry("Line");
    review->reviewOptionBlueprint = MakeEntry("Choice");
    const Ref<DialogLogManager> log = DialogManager::Ins()->dialogLogManager;
    log->Init();
    // The scripts find an empty list before the first opening, and an empty log lists nothing.
    ASSERT_TRUE(review->objList);
    review->Open();
    EXPECT_TRUE(review->objList->empty());
    log->Add(DialogLog::DialogLogType::Text, "WHO", "LINE", 0);
    log->Add(DialogLog::DialogLogType::Option, "ASK", "YES", 1);
    log->Add(DialogLog::DialogLogType::Text, "", "LINE", 0);

    review->Open();
    review->Open();
    ASSERT_EQ(review->objList->size(), 3u);
    EXPECT_EQ(review->grid->GetSceneObject()->ChildCount(), 6);  // the first opening's go at the end of the frame
    Step();
    EXPECT_EQ(review->grid->GetSceneObject()->ChildCount(), 3);
    const auto item = [&](size_t i) { return review->objList->at(i)->GetComponent<UIAVGReviewItem>(); };
    EXPECT_EQ(item(0)->titleText->Text(), "Ann");
    EXPECT_EQ(item(0)->ContentText->Text(), "Fog again");
    EXPECT_EQ(item(1)->GetSceneObject()->Name(), "Choice(Clone)");
    EXPECT_EQ(item(1)->brunchText->Text(), "Choice two");
    EXPECT_EQ(item(2)->titleText->Text(), "");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(item(i)->backObj->IsActive(), i % 2 == 0) << i;
        EXPECT_NEAR(std::abs(item(i)->GetTransform()->LocalRotation().w), 1, 1e-6)
            << "entry " << i << " stands upright";
    }

    bar->top->SetActive(false);
    review->OnBack();
    EXPECT_TRUE(bar->top->IsActive());
    EXPECT_FALSE(window->IsActive());
    log->Init();
}

}  // namespace
}  // namespace ZR
