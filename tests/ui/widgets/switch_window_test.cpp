/*
 * Clicks real buttons on the main canvas and checks whether the window they name becomes active or
 * inactive. The fixture puts a minimal window template in a bundle and registers it under a name;
 * the window manager then creates the window on first use and keeps it, so later clicks act on the
 * same cached controller.
 */
#include "ui/widgets/components/switch_window.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "support/game/ui_root_fixture.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {
namespace {

using Framework::UIController;
using Framework::UIControllerManager;
using Type = SwitchWindow::SwitchWindowType;

// The least a window needs here: a transform and the controller that the tests look up.
constexpr auto kGift = R"({"components": {"UiTransform": {}, "UIController": {}}})";

class SwitchWindowTest : public testing_support::UiRootFixture {
protected:
    SwitchWindowTest() : UiRootFixture({{"ui.dat", {{"UI/Test/Gift", "ui/Gift.template.json", kGift}}}}) {
        // The path must equal the one in the bundle above. The windows member can be used already,
        // as its initializer runs before this body.
        windows->RegisterUI("Gift", "UI/Test/Gift");
    }

    /// A button on the main canvas, at `x`, that switches the window named `name`.
    Ref<SwitchWindow> Switch(Type type, std::string name, float x) {
        const Ref<SceneObject> object =
            SceneObject::Create("Switch", ui->GetRootCanvas(QVClient::E_UICanvasType::Noraml)->GetSceneObject());
        const Ref<engine::UiTransform> rect = object->AddComponent<engine::UiTransform>();
        rect->SetSizeDelta({80, 40});
        rect->SetAnchoredPosition({x, 0});
        object->AddComponent<engine::Image>();
        const Ref<SwitchWindow> made = object->AddComponent<SwitchWindow>();
        made->type = type;
        made->windowName = std::move(name);
        // The button, type and name are filled in before the test's first Step, so the component
        // starts with them in place.
        made->btn = object->AddComponent<engine::Button>();
        return made;
    }

    // Gives null until the window is first created; the registration provides the entry that Find
    // returns.
    Ref<UIController> Gift() const { return windows->Find("Gift")->uicontroller; }

    Ref<UIControllerManager> windows = UIControllerManager::Instance();
};

TEST_F(SwitchWindowTest, AClickOpensOrClosesTheNamedWindow) {
    const Ref<SwitchWindow> open = Switch(Type::Open, "Gift", -200);
    const Ref<SwitchWindow> close = Switch(Type::Close, "Gift", 200);
    Step();

    mouse.Click(open->GetSceneObject());
    ASSERT_TRUE(Gift());
    EXPECT_TRUE(Gift()->GetSceneObject()->IsActive());

    mouse.Click(close->GetSceneObject());
    ASSERT_TRUE(Gift()) << "a closed window stays cached";
    EXPECT_FALSE(Gift()->GetSceneObject()->IsActive());

    mouse.Click(open->GetSceneObject());
    EXPECT_TRUE(Gift()->GetSceneObject()->IsActive());
}

TEST_F(SwitchWindowTest, ClosingAWindowNeverShownMakesItClosedAndAnyOtherTypeDoesNothing) {
    // The value 2 stands for neither opening nor closing, so the click must not even create the
    // window.
    const Ref<SwitchWindow> other = Switch(static_cast<Type>(2), "Gift", -200);
    const Ref<SwitchWindow> close = Switch(Type::Close, "Gift", 200);
    Step();

    mouse.Click(other->GetSceneObject());
    EXPECT_FALSE(Gift());

    // Closing creates the window although it was not shown before, and leaves it inactive.
    mouse.Click(close->GetSceneObject());
    ASSERT_TRUE(Gift());
    EXPECT_FALSE(Gift()->GetSceneObject()->IsActive());
}

}  // namespace
}  // namespace ZR
