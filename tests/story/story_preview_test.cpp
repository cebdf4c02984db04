/*
 * Drives the story preview window and the CG window by calling their handlers directly, with no
 * pointer input or running framework. For a background preview, the typed id goes from the text
 * field through OnClick to the catalogue held by ZRLoader, and the group found there is shown as
 * layers beneath the Canvas, with pictures out of a bundle made for the test. The mode has to be
 * chosen before the click, since the window has two id fields and only one counts at a time.
 */
#include "core/app/zr_loader.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "story/story_bg_group_data.h"
#include "story/ui_avg_player.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"

namespace ZR {
namespace {

/// The preview window as its blueprint lays it out, made here without the sample's art.
class StoryPreviewTest : public testing_support::GameFixture {
protected:
    // The preview member is already made when this body runs, as member initialisers come first;
    // Part needs it as the parent of each control.
    StoryPreviewTest() {
        preview->avgInput = Part<engine::TextField>("StoryId");
        preview->avgbgInput = Part<engine::TextField>("GroupId");
        preview->avgToggle = Part<engine::Toggle>("StoryMode");
        preview->avgbgToggle = Part<engine::Toggle>("GroupMode");
        preview->btn = Part<engine::Button>("Play");
    }

    template <class T>
    static Ref<T> Inactive() {
        // The object is switched off before the component is added. The other way round, the
        // component would join an active object and could be enabled at once.
        const Ref<SceneObject> window = SceneObject::Create(std::string(engine::TypeOf<T>().Name()));
        window->SetActive(false);
        return window->AddComponent<T>();
    }

    template <class T>
    Ref<T> Part(std::string_view name) {
        return SceneObject::Create(std::string(name), preview->GetSceneObject())->AddComponent<T>();
    }

    /// Kept inactive: the framework, which is not running here, would set the whole game up at its first enable.
    Ref<UIAVGPlayer> preview = Inactive<UIAVGPlayer>();
};

TEST_F(StoryPreviewTest, TheModeTogglesShowExactlyOneOfTheTwoIdFields) {
    // The window itself is inactive throughout, so these checks rely on IsActive answering for the
    // field's own object and not for its parents.
    const auto shown = [](const Ref<engine::TextField>& field) { return field->GetSceneObject()->IsActive(); };

    preview->OnAVGBGToggle(true);
    EXPECT_FALSE(shown(preview->avgInput));
    EXPECT_TRUE(shown(preview->avgbgInput));
    EXPECT_FALSE(preview->isAVGMode);
    // With false the fields stay as they were, yet isAVGMode turns true: the flag is not a copy of
    // the argument.
    preview->OnAVGToggle(false);
    EXPECT_FALSE(shown(preview->avgInput));
    EXPECT_TRUE(shown(preview->avgbgInput));
    EXPECT_TRUE(preview->isAVGMode);
    preview->OnAVGToggle(true);
    EXPECT_TRUE(shown(preview->avgInput));
    EXPECT_FALSE(shown(preview->avgbgInput));
}

TEST_F(StoryPreviewTest, ABackgroundPreviewReplacesTheLastOneAndIgnoresIdsThatNameNoGroup) {
    // The first template supplies the two roots that the cache component refers to, the second a
    // single layer with a mesh named BG, and the two pictures are what the catalogue's paths lead
    // to.
    testing_support::UseBundles(
        {{"preview.dat",
          {{"UI/Story/Main/StoryBlueprint", "ui/StoryBlueprint.template.json",
            R"({"version": 1, "children": [{"name": "Character", "children": [{"name": "CameraController",
                "components": {"ZR.AVGBackgroundCache": {"bgRoot": "@BGRoot", "dynamicBgRoot": "@DynamicBGRoot"}},
                "children": [{"name": "BGRoot"}, {"name": "DynamicBGRoot"}]}]}]})",
            testing_support::AssetKind::SceneNode},
           {"UI/Story/Main/StoryBGBlueprint", "ui/StoryBGBlueprint.template.json",
            R"({"version": 1, "children": [{"name": "BG", "components": {"MeshRenderer": {}}}]})",
            testing_support::AssetKind::SceneNode},
           {"Pictures/Sky", "pictures/Sky.png", testing_support::Picture(), testing_support::AssetKind::Texture},
           {"Pictures/Hill_Back", "pictures/Hill_Back.png", testing_support::Picture(),
            testing_support::AssetKind::Texture}}}});
    // Group 1 has two layers and group 2 has one, so the number of layers alone tells which group
    // is on show.
    const Ref<ZRStoryBGGroupData> catalogue = Make<ZRStoryBGGroupData>();
    for (const auto& [id, paths] : {std::pair{1, std::vector<std::string>{"Pictures/Sky", ""}},
                                    std::pair{2, std::vector<std::string>{"Pictures/Hill_Back"}}}) {
        const Ref<ZRStoryBGGroup> group = Make<ZRStoryBGGroup>();
        group->ID = id;
        for (const std::string& path : paths) {
            const Ref<ZRStoryBG> bg = Make<ZRStoryBG>();
            bg->path = path;
            group->bgList->push_back(bg);
        }
        catalogue->list->push_back(group);
    }
    ZRLoader::Instance()->storyBGData = catalogue;
    const Ref<SceneObject> uiRoot = SceneObject::Create("UIRoot");
    // Starts inactive, so that finding it active later proves that a preview switched it on.
    const Ref<SceneObject> modelCamera = SceneObject::Create("ModelCamera", uiRoot);
    modelCamera->SetActive(false);
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas", uiRoot);
    // Searched afresh at each call, because the second preview replaces the tree that the first
    // one made. It needs a child under the Canvas, hence the asserts on ChildCount before its use.
    const auto layers = [&] {
        return canvas->Child(0)->FindChild("Character/CameraController/DynamicBGRoot")->Children();
    };

    preview->OnAVGBGToggle(true);
    // "1x" must not be taken for group 1, which exists, and "7" is a proper number that no group
    // has. Neither may leave a window or switch the camera on.
    for (const char* typed : {"", "1x", "7"}) {
        preview->avgbgInput->SetText(typed);
        preview->OnClick();
        EXPECT_EQ(canvas->ChildCount(), 0) << typed;
        EXPECT_FALSE(modelCamera->IsActive()) << typed;
    }

    preview->avgbgInput->SetText("1");
    preview->OnClick();
    ASSERT_EQ(canvas->ChildCount(), 1);
    EXPECT_TRUE(modelCamera->IsActive());
    ASSERT_EQ(layers().size(), 2u);
    EXPECT_TRUE(layers()[0]->FindChild("BG")->IsActive());
    EXPECT_FALSE(layers()[1]->FindChild("BG")->IsActive());
    // The layers go under DynamicBGRoot, and the fixed BGRoot beside it must be hidden meanwhile.
    EXPECT_FALSE(canvas->Child(0)->FindChild("Character/CameraController/BGRoot")->IsActive());

    preview->avgbgInput->SetText("2");
    preview->OnClick();
    // Still one child, with no frame stepped since the click: the old preview has to leave the
    // Canvas within OnClick itself.
    ASSERT_EQ(canvas->ChildCount(), 1);
    ASSERT_EQ(layers().size(), 1u);
    const Ref<engine::MeshRenderer> picture = layers()[0]->FindChild("BG")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(picture->SharedMaterial()->GetShader(), engine::Shader::Find("Unlit/Texture"));
    EXPECT_TRUE(picture->SharedMaterial()->GetTexture("_MainTex"));
    // The loader is a shared instance, so an empty catalogue takes the place of this test's
    // groups.
    ZRLoader::Instance()->storyBGData = Make<ZRStoryBGGroupData>();
}

TEST_F(StoryPreviewTest, TheCGWindowFindsItsTextAndSkipButton) {
    const Ref<UICGCanvas> canvas = Inactive<UICGCanvas>();
    SceneObject::Create("Text", canvas->GetSceneObject())->AddComponent<engine::Label>();
    SceneObject::Create("Skip", SceneObject::Create("Top", canvas->GetSceneObject()))->AddComponent<engine::Button>();
    // Called by hand, after the children exist, because the search for them happens here. The
    // label is a direct child, while the button lies one level down under Top.
    canvas->OnInitUI();
    EXPECT_TRUE(canvas->text);
    ASSERT_TRUE(canvas->skip);
    // No expectation follows; the handler only has to return when no story is playing.
    canvas->skip->onClick();
}

}  // namespace
}  // namespace ZR
