#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "story/ui_avg_player.h"
#include "support/game/game_fixture.h"

namespace ZR {
namespace {

/// The preview window as its blueprint lays it out, made here without the sample's art.
class StoryPreviewTest : public testing_support::GameFixture {
protected:
    StoryPreviewTest() {
        preview->avgInput = Part<engine::TextField>("StoryId");
        preview->avgbgInput = Part<engine::TextField>("GroupId");
        preview->avgToggle = Part<engine::Toggle>("StoryMode");
        preview->avgbgToggle = Part<engine::Toggle>("GroupMode");
        preview->btn = Part<engine::Button>("Play");
    }

    template <class T>
    static Ref<T> Inactive() {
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
    const auto shown = [](const Ref<engine::TextField>& field) { return field->GetSceneObject()->IsActive(); };

    preview->OnAVGBGToggle(true);
    EXPECT_FALSE(shown(preview->avgInput));
    EXPECT_TRUE(shown(preview->avgbgInput));
    EXPECT_FALSE(preview->isAVGMode);
    preview->OnAVGToggle(false);
    EXPECT_FALSE(shown(preview->avgInput));
    EXPECT_TRUE(shown(preview->avgbgInput));
    EXPECT_TRUE(preview->isAVGMode);
    preview->OnAVGToggle(true);
    EXPECT_TRUE(shown(preview->avgInput));
    EXPECT_FALSE(shown(preview->avgbgInput));
}

TEST_F(StoryPreviewTest, TheCGWindowFindsItsTextAndSkipButton) {
    const Ref<UICGCanvas> canvas = Inactive<UICGCanvas>();
    SceneObject::Create("Text", canvas->GetSceneObject())->AddComponent<engine::Label>();
    SceneObject::Create("Skip", SceneObject::Create("Top", canvas->GetSceneObject()))->AddComponent<engine::Button>();
    canvas->OnInitUI();
    EXPECT_TRUE(canvas->text);
    ASSERT_TRUE(canvas->skip);
    canvas->skip->onClick();
}

}  // namespace
}  // namespace ZR
