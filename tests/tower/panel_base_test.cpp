// The base of the tower's inner panels: its show with the enter trigger, its hide, and the order of its start hooks.

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_transform.h"
#include "support/game/ui_root_fixture.h"
#include "tower/ui/panel_infi_tower_base.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

/// Notes each hook as it runs.
class NotingPanel final : public PanelInfiTowerBase {
public:
    void OnShowUI() override { notes.push_back("show"); }
    void OnHideUI() override { notes.push_back("hide"); }
    void OnInfiStartUI() override { notes.push_back("infi start"); }

    std::vector<std::string> notes;
};

class PanelBaseTest : public TowerFixture {
protected:
    PanelBaseTest() : TowerFixture({}) {
        ui = testing_support::StartUiRoot();
        canvas = ui->GetRootCanvas(QVClient::E_UICanvasType::Noraml)->GetSceneObject();
    }

    Ref<NotingPanel> Panel(bool withAnimator) {
        const Ref<SceneObject> root = SceneObject::Create("Inner", canvas);
        root->AddComponent<engine::UiTransform>();
        if (withAnimator) {
            // The trigger leads nowhere, so that it stays set where a test can see it.
            WriteContent("inner.controller.json", R"({"parameters": [["UIAnimEnter"]],
                "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
            root->AddComponent<engine::Animator>()->controller =
                Content()->Load<engine::AnimatorController>("inner.controller.json");
        }
        const Ref<NotingPanel> panel = root->AddComponent<NotingPanel>();
        // The window framework's own start lets the scripts know, before the tower's hook runs.
        panel->onStartUI += [notes = &panel->notes] { notes->push_back("framework start"); };
        return panel;
    }

    Ref<QVClient::QVUIManager> ui;
    Ref<SceneObject> canvas;
};

TEST_F(PanelBaseTest, TheTowersStartHookRunsAfterTheFrameworksOwn) {
    const Ref<NotingPanel> panel = Panel(false);
    Step();
    EXPECT_EQ(panel->notes, (std::vector<std::string>{"framework start", "infi start"}));
    Step();
    EXPECT_EQ(panel->notes.size(), 2u);  // once, on the first frame
}

TEST_F(PanelBaseTest, ShowingSetsTheEnterTriggerWhereThereIsAnAnimatorAndHidingLeavesThePanelActive) {
    const Ref<NotingPanel> plain = Panel(false);
    const Ref<NotingPanel> animated = Panel(true);
    Step();
    plain->notes.clear();
    animated->notes.clear();

    plain->ShowUI();
    EXPECT_EQ(plain->notes, (std::vector<std::string>{"show"}));

    const Ref<engine::Animator> animator = animated->GetComponent<engine::Animator>();
    EXPECT_FALSE(animator->GetBool("UIAnimEnter"));
    animated->ShowUI();
    EXPECT_TRUE(animator->GetBool("UIAnimEnter"));
    EXPECT_EQ(animated->notes, (std::vector<std::string>{"show"}));

    animated->HideUI();
    EXPECT_EQ(animated->notes, (std::vector<std::string>{"show", "hide"}));
    EXPECT_TRUE(animated->GetSceneObject()->IsActive());
    EXPECT_TRUE(animated->Enabled());
}

}  // namespace
}  // namespace ZR
