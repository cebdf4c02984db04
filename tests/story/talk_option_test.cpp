// The option bar of a dialogue: its buttons, auto mode, hiding the dialogue, and the bus events that show and hide it,
// each bar hearing them for as long as it lives, whatever happens to the others.

#include <gtest/gtest.h>

#include "battle/hud/battle_api.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "events/game_event_service.h"
#include "story/dialog_manager.h"
#include "story/ui_talk_option.h"
#include "support/game/script_fixture.h"

namespace ZR {
namespace {

using QVClient::Battle::BattleAPI;

class TalkOptionTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override { BootScript({}, ""); }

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

    above->GetSceneObject()->Root()->Destroy();
    Step();
    BattleAPI::FireEventHideOptionBtn();
    EXPECT_FALSE(below->top->IsActive());
    BattleAPI::FireEventShowOptionBtn();
    EXPECT_TRUE(below->top->IsActive());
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

}  // namespace
}  // namespace ZR
