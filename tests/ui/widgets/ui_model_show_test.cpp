/*
 * Opens a model viewer window by its registered name and checks that the references and camera
 * positions written in its template arrive in the component's fields. The window is built from a
 * bundled template, so this covers the whole way from template text to live objects.
 */
#include "ui/widgets/model_show/ui_model_show.h"

#include "support/game/ui_root_fixture.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {
namespace {

using Framework::UIControllerManager;

// Values starting with @ are paths from the window's root to a child object. The three positions
// all differ, so that mixed-up fields would show.
constexpr auto kViewer = R"({"components": {"UiTransform": {},
        "UIModelShow": {"modelRoot": "@ModelRoot", "cameraObj": "@Cameras/Model", "efxCameraObj": "@Cameras/Efx",
            "smallCameraPos": [0, 10, -40], "middleCameraPos": [0, 12, -60], "bigCameraPos": [0, 15, -90]}},
    "children": [{"name": "ModelRoot"}, {"name": "Cameras", "children": [{"name": "Model"}, {"name": "Efx"}]}]})";

class UIModelShowTest : public testing_support::UiRootFixture {
protected:
    UIModelShowTest()
        : UiRootFixture({{"ui.dat", {{"UI/Test/UIModelShow", "ui/UIModelShow.template.json", kViewer}}}}) {}
};

TEST_F(UIModelShowTest, TheViewerWindowOpensByNameWithItsAuthoredPlaces) {
    const Ref<UIControllerManager> windows = UIControllerManager::Instance();
    windows->RegisterUI("UIModelShow", "UI/Test/UIModelShow");
    // The viewer is itself the controller that the manager returns; a window of another kind would
    // make the cast give null.
    const Ref<UIModelShow> viewer = Cast<UIModelShow>(windows->ShowUI("UIModelShow"));
    ASSERT_TRUE(viewer);
    const Ref<SceneObject> window = viewer->GetSceneObject();
    EXPECT_EQ(viewer->modelRoot, window->FindChild("ModelRoot"));
    EXPECT_EQ(viewer->cameraObj, window->FindChild("Cameras")->FindChild("Model"));
    EXPECT_EQ(viewer->efxCameraObj, window->FindChild("Cameras")->FindChild("Efx"));
    EXPECT_EQ(viewer->smallCameraPos, Vec3(0, 10, -40));
    EXPECT_EQ(viewer->middleCameraPos, Vec3(0, 12, -60));
    EXPECT_EQ(viewer->bigCameraPos, Vec3(0, 15, -90));
    EXPECT_EQ(windows->FindSceneNode("UIModelShow"), window);
}

}  // namespace
}  // namespace ZR
