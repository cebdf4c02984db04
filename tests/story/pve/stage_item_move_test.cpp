// The scroll that keeps a chosen stage row of the scripts' list in view, and its call back to them.

#include <gmock/gmock.h>

#include "binding/lua_handle.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/ui_transform.h"
#include "story/pve/ui_stage_item_move.h"
#include "support/game/script_fixture.h"

namespace ZR {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::UiTransform;

// The sizes give the scroll a result well inside its range: a 200-high list over 1000-high content
// leaves 800 to travel, and the row lying 400 down ends at 0.625, where clamping to 0 or 1 could
// not hide a wrong sum.
class StageItemMoveTest : public testing_support::ScriptFixture {
protected:
    StageItemMoveTest() {
        BootScript({}, "calls = 0");
        const Ref<SceneObject> list = SceneObject::Create("List");
        list->AddComponent<UiTransform>()->SetSizeDelta({100, 200});
        view = list->AddComponent<engine::ScrollView>();
        const Ref<SceneObject> content = SceneObject::Create("Content", list);
        const Ref<UiTransform> contentRect = content->AddComponent<UiTransform>();
        contentRect->SetSizeDelta({100, 1000});
        view->SetContent(contentRect);
        row = SceneObject::Create("Row", content)->AddComponent<UiTransform>();
        row->SetSizeDelta({100, 50});
        row->SetAnchoredPosition({0, -400});
        mover = list->AddComponent<UIStageItemMove>();
    }

    // Every call makes a new Lua function, yet all of them raise the one global that the boot
    // script sets to 0.
    static binding::LuaFunction Counter() {
        return Lua<binding::LuaFunction>("return function() calls = calls + 1 end");
    }

    Ref<engine::ScrollView> view;
    Ref<UiTransform> row;
    Ref<UIStageItemMove> mover;
};

TEST_F(StageItemMoveTest, TheListScrollsForAWhileThenCallsBackOnceAndASecondAskMeanwhileIsIgnored) {
    mover->PVEMapUpdateStageItemPos(row, 0.2f, Counter());
    mover->PVEMapUpdateStageItemPos(row, 0.2f, Counter());  // a move runs: ignored, never called
    // Half a second outlasts two moves run back to back (0.2 + 0.2), so a second ask that was
    // queued instead of dropped would show as 2 calls.
    StepSeconds(0.5);
    EXPECT_EQ(Lua<int>("return calls"), 1);
    // ((200 - 50) / 2 + 25 - 400) / (1000 - 200) + 1
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.625f, 0.02f);
}

TEST_F(StageItemMoveTest, NoRowOrADestroyedMoverCallsNothing) {
    mover->PVEMapUpdateStageItemPos(nullptr, 0.2f, Counter());
    mover->PVEMapUpdateStageItemPos(row, 1, Counter());
    // Two steps leave the one-second move unfinished, and the two seconds after the destruction
    // outlast it, so a surviving callback would be counted.
    Step(2);
    mover->GetSceneObject()->Destroy();
    StepSeconds(2);
    EXPECT_EQ(Lua<int>("return calls"), 0);
}

}  // namespace
}  // namespace ZR
