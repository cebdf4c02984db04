// The tower's event panel: its question and options, greyed refusals, the picture or the model, the outcome of the
// accepted option and the leave button.

#include <gmock/gmock.h>

#include "assets/qv_asset_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "support/game/ui_root_fixture.h"
#include "tower/infi_asset_service.h"
#include "tower/infi_event_service.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_ui_messages.h"
#include "tower/ui/infi_event_option.h"
#include "tower/ui/ui_panel_infi_event.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

using testing_support::AssetKind;

// One option item as the panel instantiates it. "@" refers to the root, which carries the Button,
// and "@Text" and the like refer to the child of that name, so the names in both places have to
// agree.
constexpr auto kOption = R"({"version": 1,
    "components": {"UiTransform": {}, "Button": {},
        "InfiEventOption": {"lb_content": "@Text", "Btn": "@", "selectIcon": "@Select", "disableIcon": "@Disable",
                            "itemMask": "@Mask"}},
    "children": [{"name": "Text", "components": {"UiTransform": {}, "Label": {}}},
                 {"name": "Select", "components": {"UiTransform": {}}},
                 {"name": "Disable", "components": {"UiTransform": {}}},
                 {"name": "Mask", "components": {"UiTransform": {}}}]})";

// Event 1 has a picture with four parameters, event 2 has neither picture nor model, and event 3
// has a picture with only three parameters plus model 4. Option 40 carries the texts for both
// outcomes: AfterChoice, DescribeAfterChoice and FinalChoice on success, ChoiceAfterFail,
// DescribeAfterFail and AferFail on failure. Option 41 has no effect, so nothing in the run can
// refuse it.
const std::map<std::string, std::string> kTables = {
    {"InfiEvent", R"(
        { ID = 1, QuestionText = "%HeroName% finds a cairn", Describe = "Stones", EventType = "Normal",
          EventPicture = "Pictures/Cairn", EventPictureParameter = { 0, 0, 1, 1 } },
        { ID = 2, QuestionText = "A voice", Describe = "It sings", EventType = "Story", ModelID = 0 },
        { ID = 3, QuestionText = "A fork", Describe = "Two roads", EventType = "Continuity",
          EventPicture = "Pictures/Cairn", EventPictureParameter = { 0, 0, 1 }, ModelID = 4 })"},
    {"InfiEventOpt", R"(
        { ID = 40, Choice = "Pay {{$A1}}", ChoiceEffectA = "LostCoin", AfterChoice = "Paid", DescribeAfterChoice = "Done",
          FinalChoice = "Leave", ChoiceAfterFail = "Refused", DescribeAfterFail = "Nothing", AferFail = "Go" },
        { ID = 41, Choice = "Walk on" })"},
    {"Heroes", R"({ ID = 4, Name = "Fen Walker" })"},
    {"InfiModel", R"({ ID = 4, ModelPath = "Models/Walker", OpenAction = "Open", IdleAction = "Idle",
                      ModelLocalPostion = { 0, 0, 0 }, ModelLocalRotation = { 0, 0, 0 }, ModelLocalScale = { 1, 1, 1 } })"},
};

// The stage into which a model is loaded; modelTag points to the empty child Tag.
constexpr auto kModelStage = R"({"version": 1, "components": {"InfiModel": {"modelTag": "@Tag"}},
    "children": [{"name": "Tag", "components": {}}]})";
constexpr auto kModel = R"({"version": 1, "components": {"Animator": {}}})";

// Wires an event panel by hand to plain nodes and serves its option item, picture and models from
// an in-memory package. Tests first set the event with Offer and then show it with Open, or with
// SetPanelData once the panel is open.
class EventPanelTest : public TowerFixture {
protected:
    EventPanelTest() : TowerFixture(kTables) {
        // The first string of each entry is the path the game asks for, so it has to match the
        // panel's own path for the option item and the EventPicture and ModelPath values in the
        // tables.
        ui = testing_support::StartUiRoot(
            {{"tower.dat",
              {{"UI/InfiniteTower/InfiEvent/Option", "ui/Option.template.json", kOption, AssetKind::SceneNode},
               {"Pictures/Cairn", "pictures/cairn.png", testing_support::Picture(4, 4), AssetKind::Texture2D},
               {"UI/InfiniteTower/InfiCommonItemBlueprint/Infi3DModel", "ui/Infi3DModel.template.json", kModelStage,
                AssetKind::SceneNode},
               {"Models/Walker", "models/Walker.template.json", kModel, AssetKind::SceneNode}}}});
        const Ref<SceneObject> root =
            SceneObject::Create("Event", ui->GetRootCanvas(QVClient::E_UICanvasType::Noraml)->GetSceneObject());
        root->AddComponent<engine::UiTransform>();
        panel = root->AddComponent<UIPanelInfiEvent>();
        const auto label = [&](const char* name) {
            const Ref<SceneObject> go = SceneObject::Create(name, root);
            go->AddComponent<engine::UiTransform>();
            return go->AddComponent<engine::Label>();
        };
        const auto node = [&](const char* name) {
            const Ref<SceneObject> go = SceneObject::Create(name, root);
            go->AddComponent<engine::UiTransform>();
            return go;
        };
        panel->QuestionText = label("Question");
        panel->ContentText = label("Content");
        // Question is the transform of the same object as QuestionText, so a test can follow where
        // the text was moved by looking at the parent of Question.
        panel->Question = panel->QuestionText->GetTransform();
        panel->Title = node("Title")->GetTransform();
        // Position decides the meaning in these lists. Here 0 is the place beside a model and 1
        // the place beside a picture; in the two lists below 0 is for a story event and 1 for an
        // ordinary one.
        for (const char* name : {"ModelTag", "PictureTag"}) panel->Tags.push_back(node(name)->GetTransform());
        for (const char* name : {"StoryQ", "NormalQ"}) panel->QuestionTags.push_back(node(name)->GetTransform());
        for (const char* name : {"StoryT", "NormalT"}) panel->TitleTags.push_back(node(name)->GetTransform());
        // Indexed like QuestionTags: red for a story and blue for an ordinary event, so the red
        // component alone tells them apart.
        panel->QuestionColors = {engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1)};
        panel->EventPicture = node("Picture")->AddComponent<engine::RawImage>();
        panel->ModelRT = node("Model")->AddComponent<engine::RawImage>();
        panel->Story = node("Story");
        panel->Noraml = node("Normal");
        panel->OptionTag = node("Options")->GetComponent<engine::UiTransform>();
        // Hero 4 is "Fen Walker" in the tables, the name that replaces %HeroName% in event 1.
        Lua("run.hero = 4");
        Step();
        Heard();
    }

    // The base destructor runs after this one, so the panel is destroyed and a further frame
    // stepped while the rest of the fixture still exists.
    ~EventPanelTest() override {
        panel->GetSceneObject()->Destroy();
        Step();
    }

    // Replaces the current event by the same route as a message from the scripts. The options are
    // the inside of a Lua list, and the doubled braces are literal ones for Format. The panel is
    // not refreshed and the selected index is kept, so a test has to do both itself where it
    // matters.
    void Offer(int32_t eventId, const char* options) {
        events->SyncFromLuaNet(
            Lua<binding::LuaTable>(engine::Format("return {{ eventID = {0}, opts = {{ {1} }} }}", eventId, options)));
    }

    void Open() {
        panel->ShowUI();
        panel->SetPanelData();
    }

    // Returns the items in child order, hidden ones included, because surplus items stay under
    // OptionTag. The size is therefore the number of items made so far, not the number of options
    // on offer.
    std::vector<Ref<InfiEventOption>> Items() const {
        std::vector<Ref<InfiEventOption>> items;
        items.reserve(panel->OptionTag->ChildCount());
        for (int32_t i = 0; i < panel->OptionTag->ChildCount(); ++i) {
            items.push_back(panel->OptionTag->Child(i)->GetSceneObject()->GetComponent<InfiEventOption>());
        }
        return items;
    }

    /// Hidden objects stay active but shrink to almost nothing.
    static bool Shown(const Ref<SceneObject>& go) { return go->GetTransform()->LocalScale().x > 0.5f; }

    static std::string Text(const Ref<InfiEventOption>& item) { return item->lb_content->Text(); }

    Ref<QVClient::QVUIManager> ui;
    Ref<UIPanelInfiEvent> panel;
    // Initialised after the base constructor and before this fixture's constructor body, so the
    // service is first fetched in a world that is already set up.
    Ref<InfiEventService> events = InfiEventService::Instance();
};

// Option 0 costs param1 = 30 coins and succeeds; option 1 is refused by the server through valid =
// false. Tests that need a refusal of the run lower the silver instead.
constexpr auto kTwoOptions =
    "{ index = 0, eventOptID = 40, param1 = 30, param2 = 0, valid = true, success = true },"
    "{ index = 1, eventOptID = 41, param1 = 0, param2 = 0, valid = false, success = false }";

TEST_F(EventPanelTest, TheQuestionAndOneItemPerOptionShowWithRefusalsGreyed) {
    // Exactly the price of option 0, which is enough.
    InfiAssetService::Instance()->SetSilver(30);
    Offer(1, kTwoOptions);
    Open();
    EXPECT_EQ(panel->QuestionText->Text(), "Fen Walker finds a cairn");
    EXPECT_EQ(panel->ContentText->Text(), "Stones");
    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    // The placeholder {{$A1}} is filled from param1, the amount of effect A.
    EXPECT_EQ(Text(items[0]), "Pay 30");
    EXPECT_TRUE(items[0]->Btn->Interactable());
    EXPECT_TRUE(Shown(items[0]->selectIcon));
    EXPECT_FALSE(Shown(items[0]->itemMask));
    EXPECT_FALSE(items[1]->Btn->Interactable());  // refused by the server
    EXPECT_FALSE(Shown(items[1]->selectIcon));
    EXPECT_TRUE(Shown(items[1]->disableIcon));
    EXPECT_TRUE(Shown(items[1]->itemMask));

    // One coin short of 30 while the server flag is still true, so this refusal can only come from
    // the check of the run.
    InfiAssetService::Instance()->SetSilver(29);  // a refusal of the run looks the same
    panel->SetPanelData();
    EXPECT_FALSE(Items()[0]->Btn->Interactable());
    EXPECT_TRUE(Shown(Items()[0]->itemMask));
}

TEST_F(EventPanelTest, FewerOptionsHideTheSurplusItemsWhichAreReusedLater) {
    Offer(1,
          "{ index = 0, eventOptID = 41, param1 = 0, param2 = 0, valid = true, success = true },"
          "{ index = 1, eventOptID = 41, param1 = 0, param2 = 0, valid = true, success = true },"
          "{ index = 2, eventOptID = 41, param1 = 0, param2 = 0, valid = true, success = true }");
    Open();
    const auto made = Items();
    Offer(1, "{ index = 0, eventOptID = 41, param1 = 0, param2 = 0, valid = true, success = true }");
    panel->SetPanelData();
    // Compares references: the second event must keep the same three items in the same order, not
    // make new ones.
    EXPECT_EQ(Items(), made);
    EXPECT_TRUE(Shown(made[0]->GetSceneObject()));
    EXPECT_FALSE(Shown(made[1]->GetSceneObject()));
    EXPECT_FALSE(Shown(made[2]->GetSceneObject()));
}

TEST_F(EventPanelTest, APictureWithItsFourValuesShowsAndOtherwiseTheModel) {
    Offer(1, kTwoOptions);
    Open();
    EXPECT_TRUE(Shown(panel->EventPicture->GetSceneObject()));
    EXPECT_FALSE(Shown(panel->ModelRT->GetSceneObject()));
    // Tags[1] is the picture's place. Event 1 is of type Normal, so its question also goes to
    // index 1.
    EXPECT_EQ(panel->ContentText->GetTransform()->Parent(), panel->Tags[1]);
    EXPECT_EQ(panel->Question->Parent(), panel->QuestionTags[1]);
    EXPECT_FALSE(panel->Story->IsActive());
    EXPECT_TRUE(panel->Noraml->IsActive());

    Offer(3, kTwoOptions);  // three values: the model, laid out as an ordinary event
    panel->SetPanelData();
    EXPECT_FALSE(Shown(panel->EventPicture->GetSceneObject()));
    EXPECT_TRUE(Shown(panel->ModelRT->GetSceneObject()));
    // The object being shown is not enough; the image component has to be enabled too, which is
    // not the case for an event without a model.
    EXPECT_TRUE(panel->ModelRT->Enabled());
    EXPECT_EQ(panel->ContentText->GetTransform()->Parent(), panel->Tags[0]);
    EXPECT_TRUE(panel->Noraml->IsActive());
}

TEST_F(EventPanelTest, AStoryEventWithoutPictureOrModelShowsNeither) {
    Offer(2, kTwoOptions);
    Open();
    // Here the image component itself is off, because event 2 has ModelID = 0 and no picture.
    EXPECT_FALSE(panel->ModelRT->Enabled());
    EXPECT_EQ(panel->Question->Parent(), panel->QuestionTags[0]);
    EXPECT_EQ(panel->Title->Parent(), panel->TitleTags[0]);
    EXPECT_EQ(panel->QuestionText->GetColor().r, 1);
    EXPECT_TRUE(panel->Story->IsActive());
    EXPECT_FALSE(panel->Noraml->IsActive());
}

TEST_F(EventPanelTest, TheAcceptedOptionsOutcomeReplacesTheQuestionAndTheLeaveButtonReturnsToTheMap) {
    Offer(1, kTwoOptions);
    Open();
    // The choice is already recorded, so the SEL_HERO message below is ignored because of its type
    // and not for want of a selected option.
    events->SetCurSelectedIndex(0);
    // One message object owned by the service and used again for each send, so its type has to be
    // set before every SendMessage.
    const auto selection = InfiProcedureService::Instance()->SelProcUIEvt;
    selection->type = ZRGE_InfiSelMSG::MSGTYPE::SEL_HERO;
    Events()->SendMessage(selection);  // not a selection of an option
    EXPECT_EQ(panel->QuestionText->Text(), "Fen Walker finds a cairn");
    selection->type = ZRGE_InfiSelMSG::MSGTYPE::SEL_EVT;
    Events()->SendMessage(selection);
    EXPECT_EQ(panel->QuestionText->Text(), "Paid");
    EXPECT_EQ(panel->ContentText->Text(), "Done");
    const auto items = Items();
    // The first item is turned into the leave button with the FinalChoice text, and the other
    // items are hidden.
    EXPECT_EQ(Text(items[0]), "Leave");
    EXPECT_TRUE(items[0]->Btn->Interactable());
    EXPECT_FALSE(Shown(items[1]->GetSceneObject()));

    Heard();
    // The item now leaves the event instead of sending a choice: it clears the selection to -1,
    // returns to the map and sends the three messages in exactly this order, with the panel closed
    // before the state changes.
    items[0]->OnPointerClick();
    EXPECT_EQ(events->CurSelectedIndex(), -1);
    EXPECT_EQ(InfiProcedureService::Instance()->CurProcedure(), E_INFIPROCEDURE::MAP);
    EXPECT_EQ(Heard(), "Infi_SetState(5,0,0,0) UIClosePanel{UIPanelInfiEvent,false} Infi_ChangeState(0,0,0,0)");
}

TEST_F(EventPanelTest, APanelReopenedAfterAFailedChoiceShowsTheFailureAtOnce) {
    Offer(1, "{ index = 0, eventOptID = 40, param1 = 30, param2 = 0, valid = true, success = false }");
    // Selecting before Open imitates a panel that is built again after the choice was made. It
    // must show the outcome without waiting for a selection message, and success = false picks the
    // failure texts.
    events->SetCurSelectedIndex(0);
    Open();
    EXPECT_EQ(panel->QuestionText->Text(), "Refused");
    EXPECT_EQ(panel->ContentText->Text(), "Nothing");
    EXPECT_EQ(Text(Items()[0]), "Go");
}

TEST_F(EventPanelTest, TwoTapsWithinTheSendLockSendTheChoiceOnce) {
    Offer(1, "{ index = 0, eventOptID = 41, param1 = 0, param2 = 0, valid = true, success = true }");
    Open();
    StepSeconds(1.5);
    Heard();
    Items()[0]->OnPointerClick();
    StepSeconds(0.5);
    Items()[0]->OnPointerClick();
    // The record covers both taps, so a second send would appear as a second Infi_SendSelEvent.
    // The first value is the option's index, and the three values of -1 show that no card or
    // treasure was picked along with it.
    EXPECT_EQ(Heard(), "Infi_ShowBG(1,0,0,0) Infi_SendSelEvent{0,-1,-1,-1,false}");
}

TEST_F(EventPanelTest, AnUnknownEventLeavesThePanelAsItWas) {
    // The tables end at event 3, so no row is found: the texts stay empty and no item is made,
    // although two options are on offer.
    Offer(9, kTwoOptions);
    Open();
    TakeErrors();
    EXPECT_EQ(panel->QuestionText->Text(), "");
    EXPECT_TRUE(Items().empty());
    events->SetCurSelectedIndex(0);
    // Nothing is checked afterwards; the point is that the handler gets through with a selected
    // index of 0 and an empty list of items.
    Events()->SendMessage(InfiProcedureService::Instance()->SelProcUIEvt);  // no item to turn into the button
}

}  // namespace
}  // namespace ZR
