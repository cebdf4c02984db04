/*
 * Starts background clips by hand and checks the scene they leave behind. The fixture builds what
 * a clip works on: a dialogue object, a cache below it that names two alternative roots, and a
 * global catalogue of groups. A test describes a background as a part, hands it to a clip, and
 * reads the result from the cache and from the dialogue manager, where sound components are
 * registered. The clip does its work within its start call, so results are read straight after it.
 * The catalogue and the manager are shared singletons' state, so the destructor clears both.
 */
#include "core/app/zr_loader.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "story/avg_background_cache.h"
#include "story/clips/scene/story_playable_back_ground.h"
#include "story/dialog_manager.h"
#include "story/story_bg_group_data.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

using testing_support::AssetKind;

/// A dialogue object's background rig, with the layer blueprint, two pictures and a sound object in a bundle.
class BackgroundGroupTest : public testing_support::GameFixture {
protected:
    BackgroundGroupTest() {
        testing_support::UseBundles(
            {{"story.dat",
              {{"UI/Story/Main/StoryBGBlueprint", "ui/StoryBGBlueprint.template.json",
                R"({"version": 1, "children": [{"name": "BG", "components": {"MeshRenderer": {}}}]})",
                AssetKind::SceneNode},
               {"Pictures/Sky", "pictures/Sky.png", testing_support::Picture(), AssetKind::Texture},
               {"Pictures/Hill_Back", "pictures/Hill_Back.png", testing_support::Picture(), AssetKind::Texture},
               {"Sound/River", "sound/River.template.json", R"({"version": 1})", AssetKind::SceneNode}}}});
        // The second argument is the parent, so the chain runs dialog, Character,
        // CameraController, and the cache sits at its end.
        const Ref<SceneObject> controller =
            SceneObject::Create("CameraController", SceneObject::Create("Character", dialog));
        cache = controller->AddComponent<AVGBackgroundCache>();
        cache->bgRoot = SceneObject::Create("BGRoot", controller);
        // Starts without children, so that the tests can count its children as the layers that a
        // clip made.
        cache->dynamicBgRoot = SceneObject::Create("DynamicBGRoot", controller);
        cache->frontBG = SceneObject::Create("Front", cache->bgRoot)->AddComponent<engine::MeshRenderer>();
        cache->backBG = SceneObject::Create("Back", cache->bgRoot)->AddComponent<engine::MeshRenderer>();
        ZRLoader::Instance()->storyBGData = Catalogue();
    }
    ~BackgroundGroupTest() override {
        DialogManager::Ins()->RemoveAllBGComponent();
        DialogManager::Ins()->ReleaseDialogResource();
        ZRLoader::Instance()->storyBGData = Make<ZRStoryBGGroupData>();
    }

    /// Group 1: a sky with the river twice, and a layer without a picture. Group 2: the sky alone.
    static Ref<ZRStoryBGGroupData> Catalogue() {
        const auto layer = [](std::string path, int32_t components) {
            const Ref<ZRStoryBG> bg = Make<ZRStoryBG>();
            bg->path = std::move(path);
            bg->positionZ = 5;
            bg->renderQueue = 2001;
            for (int32_t i = 0; i < components; ++i) {
                const Ref<ZRStoryBGComponent> component = Make<ZRStoryBGComponent>();
                component->path = "Sound/River";
                // The components share one path and differ only in x: with two of them, 0 for the
                // first and 1 for the second, which shows which one survived.
                component->positionX = static_cast<float>(i);
                bg->componentList->push_back(component);
            }
            return bg;
        };
        const Ref<ZRStoryBGGroupData> catalogue = Make<ZRStoryBGGroupData>();
        for (const auto& [id, layers] : {std::pair{1, std::vector{layer("Pictures/Sky", 2), layer("", 0)}},
                                         std::pair{2, std::vector{layer("Pictures/Sky", 0)}}}) {
            const Ref<ZRStoryBGGroup> group = Make<ZRStoryBGGroup>();
            group->ID = id;
            for (const Ref<ZRStoryBG>& bg : layers) group->bgList->push_back(bg);
            catalogue->list->push_back(group);
        }
        return catalogue;
    }

    /// Starts a background clip outside any director.
    void LayOut(const Ref<TimeLineStep::BackgroundPart>& part) {
        const Ref<StoryPlayableBackGround> asset = Make<StoryPlayableBackGround>();
        asset->part = part;
        // There is no director to pass; the dialogue object is the clip's link to the rig built in
        // the constructor.
        asset->CreateBehaviour(nullptr, dialog)->OnClipStart();
    }

    static Ref<TimeLineStep::BackgroundPart> Group(int32_t id) {
        const Ref<TimeLineStep::BackgroundPart> part = Make<TimeLineStep::BackgroundPart>();
        part->isBGGroup = true;
        part->bgGroupID = id;
        return part;
    }

    static Ref<engine::Texture> TextureOf(const Ref<SceneObject>& layer) {
        // The layer must have a BG child with a renderer; only a missing material is answered with
        // null.
        const Ref<engine::Material> material =
            layer->FindChild("BG")->GetComponent<engine::MeshRenderer>()->SharedMaterial();
        return material ? material->GetTexture("_MainTex") : nullptr;
    }

    // Initialised before the constructor's body runs, which already hangs the camera rig below it.
    Ref<SceneObject> dialog = SceneObject::Create("Dialog");
    Ref<AVGBackgroundCache> cache;
};

TEST_F(BackgroundGroupTest, AGroupLaysOutItsLayersWithTheirPicturesAndComponents) {
    LayOut(Group(1));
    EXPECT_FALSE(cache->bgRoot->IsActive());
    EXPECT_TRUE(cache->dynamicBgRoot->IsActive());
    ASSERT_EQ(cache->dynamicBgRoot->ChildCount(), 2);
    const Ref<SceneObject> sky = cache->dynamicBgRoot->Child(0);
    EXPECT_EQ(sky->GetTransform()->LocalPosition().z, 5);
    EXPECT_TRUE(sky->FindChild("BG")->IsActive());
    EXPECT_TRUE(TextureOf(sky));
    EXPECT_EQ(sky->FindChild("BG")->GetComponent<engine::MeshRenderer>()->SharedMaterial()->Queue(), 2001);
    // A layer without a picture is still made, with its picture hidden.
    EXPECT_FALSE(cache->dynamicBgRoot->Child(1)->FindChild("BG")->IsActive());

    // The later of two components of one name is the registered one; the earlier goes.
    ASSERT_EQ(sky->ChildCount(), 3);
    const Ref<SceneObject> river = DialogManager::Ins()->GetBGComponent("River");
    ASSERT_TRUE(river);
    EXPECT_EQ(river->Parent(), sky);
    EXPECT_EQ(river->GetTransform()->LocalPosition().x, 1);
    Step();
    EXPECT_EQ(sky->ChildCount(), 2);
}

TEST_F(BackgroundGroupTest, ANewGroupReplacesTheOldOnesLayersAndAMissingOneIsLogged) {
    LayOut(Group(1));
    LayOut(Group(2));
    // Counted without a frame step: the two layers of group 1 must leave the root at once, or
    // three would be found here.
    ASSERT_EQ(cache->dynamicBgRoot->ChildCount(), 1);
    // Either outcome will do, no registered river or one that is no longer below the root; the
    // null check comes first so that IsWithin has an object to work on.
    EXPECT_FALSE(DialogManager::Ins()->GetBGComponent("River") &&
                 DialogManager::Ins()->GetBGComponent("River")->IsWithin(cache->dynamicBgRoot));

    // No group has the id 7. The layer of group 2 goes all the same, so a failed lookup leaves an
    // empty root and not the old picture.
    LayOut(Group(7));
    EXPECT_TRUE(TakeError("group 7"));
    EXPECT_EQ(cache->dynamicBgRoot->ChildCount(), 0);
}

TEST_F(BackgroundGroupTest, PictureLayersTakeTheOpaqueShaderForABackPictureAndHideWithoutAPath) {
    // Without isBGGroup the clip fills the two fixed renderers and switches the roots the other
    // way round from a group.
    const Ref<TimeLineStep::BackgroundPart> part = Make<TimeLineStep::BackgroundPart>();
    part->frontImgPath = "Pictures/Sky";
    part->backImgPath = "Pictures/Hill_Back";
    LayOut(part);
    EXPECT_TRUE(cache->bgRoot->IsActive());
    EXPECT_FALSE(cache->dynamicBgRoot->IsActive());
    EXPECT_EQ(cache->frontBG->SharedMaterial()->GetShader(), engine::Shader::Find("Unlit/Transparent"));
    EXPECT_EQ(cache->backBG->SharedMaterial()->GetShader(), engine::Shader::Find("Unlit/Texture"));
    // The front picture's queue is four above the back one's, so the blended picture is drawn
    // after the opaque one it covers.
    EXPECT_EQ(cache->frontBG->SharedMaterial()->Queue(), 2454);
    EXPECT_EQ(cache->backBG->SharedMaterial()->Queue(), 2450);
    EXPECT_TRUE(cache->frontBG->SharedMaterial()->GetTexture("_MainTex"));

    // The same part is laid out again with only the back path emptied, so the front picture must
    // stay visible while the back object is switched off.
    part->backImgPath.clear();
    LayOut(part);
    EXPECT_FALSE(cache->backBG->GetSceneObject()->IsActive());
    EXPECT_TRUE(cache->frontBG->GetSceneObject()->IsActive());
}

}  // namespace
}  // namespace ZR::Framework
