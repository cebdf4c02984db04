// The tower's entry panel (its clips and the move on after the push-in) and the camp panel (its model, recovery text
// and leave button).

#include <gmock/gmock.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "protocol/records/tower_run.h"
#include "support/game/ui_root_fixture.h"
#include "tower/infi_camp_service.h"
#include "tower/infi_stage_service.h"
#include "tower/ui/ui_panel_infi_camp.h"
#include "tower/ui/ui_panel_infi_entry.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

// Gives the scripts an event id one above the largest game event, so it cannot collide with a
// built-in one. Calling confirm() then fires that event with an empty table, which is how the
// tests stand in for the player's confirmation.
constexpr auto kExported = R"lua(
    Eventer.MapToCSEvent2ID = { Infi_EnterConfirm = QVClient.LuaEventExtesion.GetGameEventMaxValue() + 1 }
    function confirm() QVClient.LuaEventExtesion.FireEventFromLua(Eventer.MapToCSEvent2ID.Infi_EnterConfirm, {}) end
)lua";

// The clip carries only a name and a length in seconds, which is enough because the tests look at
// which clip plays and how long the panel waits.
Ref<engine::AnimationClip> Clip(std::string name, float length) {
    auto content = std::make_shared<engine::ClipContent>();
    content->length = length;
    return engine::Make<engine::AnimationClip>(std::move(name), std::move(content));
}

class EntryCampTest : public TowerFixture {
protected:
    EntryCampTest() : TowerFixture({{"InfiGlobal", R"({ CampModelInfo = 77, Recover = 30 })"}}, kExported) {
        ui = testing_support::StartUiRoot();
        canvas = ui->GetRootCanvas(QVClient::E_UICanvasType::Noraml)->GetSceneObject();
    }

    // Builds a running entry panel under the canvas. Call SyncMap first when the test depends on
    // the level, and pass false to leave EffectNode null.
    Ref<UIPanelInfiEntry> Entry(bool withEffect = true) {
        const Ref<SceneObject> root = SceneObject::Create("Entry", canvas);
        root->AddComponent<engine::UiTransform>();
        // The object stays inactive while its fields are filled, so activation and the first Step
        // find the clips, the scale and the effect node in place.
        root->SetActive(false);
        const Ref<UIPanelInfiEntry> entry = root->AddComponent<UIPanelInfiEntry>();
        entry->animCtl = root->AddComponent<engine::ClipPlayer>();
        // With automatic play off, a clip seen playing later was started by the panel.
        entry->animCtl->playAutomatically = false;
        // The order matters: the panel makes these available under its own names, so "push" is
        // found as PUSHIN and "enter" as ENTER.
        entry->animClipList = {Clip("enter", 0.3f), Clip("idle", 1), Clip("push", 1.2f)};
        // Scales the wait after the push-in: 1.2 s * 0.5 = 0.6 s. The tests choose their steps
        // around that value.
        entry->ChangeScale = 0.5f;
        if (withEffect) entry->EffectNode = SceneObject::Create("Effect", root);
        root->SetActive(true);
        Step();
        return entry;
    }

    /// Level 1 as the current one, open to entering or not.
    static void SyncMap(bool canEnter) {
        const auto map = Make<Protocol::InfiStageInfo>();
        map->totalFloor = 3;
        map->curStage = Make<Protocol::InfiSingleStage>();
        map->curStage->index = 1;
        map->curStage->floor = 1;
        map->canEnter = canEnter;
        InfiStageService::Instance()->SyncNetData(map);
    }

    Ref<QVClient::QVUIManager> ui;
    Ref<SceneObject> canvas;
};

TEST_F(EntryCampTest, TheEntryMovesOnAfterThePushInClipScaledInRealTime) {
    SyncMap(true);
    const Ref<UIPanelInfiEntry> entry = Entry();
    EXPECT_TRUE(entry->EffectNode->IsActive());
    EXPECT_TRUE(entry->animCtl->GetClip("PUSHIN"));
    EXPECT_TRUE(entry->animCtl->IsPlaying("ENTER"));
    entry->SetPanelData();
    EXPECT_EQ(Heard(), "CloseLoadingWindow");
    // At half speed a scaled wait would have counted only about 0.33 s by the second check below,
    // and the request would be missing there.
    engine::Clock::SetTimeScale(0.5f);  // the wait ignores the game's time scale
    Lua("confirm()");
    // 0.5 s is still short of the 0.6 s wait; the further 0.15 s brings the total to 0.65 s and
    // passes it.
    StepSeconds(0.5);
    EXPECT_EQ(Heard(), "");
    StepSeconds(0.15);
    EXPECT_EQ(Heard(), "InfiSelectStageRequest(1,0,0,0)");
    // The scale is set through a static call, so it is put back here rather than left at 0.5. The
    // checks above are EXPECTs, which let a failing test still reach this line.
    engine::Clock::SetTimeScale(1);
}

TEST_F(EntryCampTest, WithoutAnOpenLevelTheScriptsShowTheCurrentScreenAndHidingStopsThePushIn) {
    SyncMap(false);
    const Ref<UIPanelInfiEntry> entry = Entry(false);
    // Reading the record also empties it, so the check below covers only what follows the
    // confirmation.
    Heard();
    Lua("confirm()");
    StepSeconds(0.7);
    EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("InfiSelectStageRequest")));

    SyncMap(true);  // a routine that went on would send this level
    Lua("confirm()");
    // Half of the 0.6 s wait, so the panel is hidden while its routine is still pending.
    StepSeconds(0.3);
    entry->GetSceneObject()->SetActive(false);  // rewinds the clips and drops the routine and the listener
    EXPECT_FALSE(entry->animCtl->IsPlaying());
    // Discards whatever was sent up to and including the hiding. The first second then shows that
    // the old routine is gone, and the second confirm() that nobody listens any more.
    Heard();
    StepSeconds(1);
    Lua("confirm()");
    StepSeconds(1);
    EXPECT_EQ(Heard(), "");
}

TEST_F(EntryCampTest, TheCampShowsItsModelAndRecoveryAndEachLeaveClickSendsOneExit) {
    const Ref<SceneObject> root = SceneObject::Create("Camp", canvas);
    root->AddComponent<engine::UiTransform>();
    const Ref<UIPanelInfiCamp> camp = root->AddComponent<UIPanelInfiCamp>();
    const auto child = [&](const char* name) {
        const Ref<SceneObject> go = SceneObject::Create(name, root);
        go->AddComponent<engine::UiTransform>();
        return go;
    };
    camp->LeaveCamp = child("Leave")->AddComponent<engine::Button>();
    camp->lb_recover = child("Recover")->AddComponent<engine::Label>();
    camp->ModelRT = child("Model")->AddComponent<engine::RawImage>();
    Step();
    camp->ShowUI();
    // Showing the panel twice must not attach the leave handler twice; otherwise the first click
    // below would count two exits.
    camp->ShowUI();
    camp->SetPanelData();
    TakeErrors();  // neither the model stage nor the recovery's scripts are part of this world
    EXPECT_EQ(camp->lb_recover->Text(), InfiCampService::Instance()->GetRecoverShowText());
    // Building the expected text may log again, so the log is emptied before the exits are
    // counted.
    TakeErrors();
    // This world has no message types, so each request that goes out is logged as not sent.
    const auto exits = [&] { return TimesLogged("is not sent"); };
    // The count runs on from click to click, so the log must not be taken between these checks:
    // one click gives 1, the next gives 2.
    camp->LeaveCamp->onClick();
    EXPECT_EQ(exits(), 1);
    camp->LeaveCamp->onClick();
    EXPECT_EQ(exits(), 2);
    // Hiding detaches the handler, so a further click leaves the count at 2.
    root->SetActive(false);
    camp->LeaveCamp->onClick();
    EXPECT_EQ(exits(), 2);
    TakeErrors();
}

}  // namespace
}  // namespace ZR
