/*
 * Exercises the window helpers against a small in-memory bundle: setting and releasing pictures,
 * template-driven loading, hiding, path lookup, sorting orders, coordinate conversion and clicks.
 * The resource tests act on a widget or an instantiated template, then compare three views of the
 * same event: the global reference count of an asset, the index at which the controller recorded
 * it, and the picture the widget shows. Paths ending in "Nowhere" are not in the bundle, so they
 * drive the failure cases, whose logged errors the tests take before going on.
 */
#include "ui/windows/ui_util.h"

#include <gmock/gmock.h>

#include "assets/loading/object_reference1.h"
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "core/settings/static_config.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/event_trigger.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "support/engine/math_checks.h"
#include "support/game/ui_root_fixture.h"
#include "ui/windows/ui_resource_ctrl.h"
#include "ui/windows/ui_static_resource_loader.h"

namespace ZR::Framework {
namespace {

using QVClient::E_UICanvasType, QVClient::QVAssetMgr;
using testing::ElementsAre;
using testing_support::AssetKind, testing_support::Picture, testing_support::IsNear;

// The null third sprite entry provokes the loader's error message, and "Later" waits for the tab.
// The lazy loader on the inactive "Tab" points at its parent, "@..", and picks refType 1, refIndex
// 1: the second entry of m_SpriteRefs, which puts Sprite/B into "Later".
constexpr auto kGallery = R"({
    "components": {"UiTransform": {}, "UIStaticResourceLoader": {
        "m_SpriteRefs": [{"image": "@Icon", "spritePath": "Sprite/A"},
                         {"image": "@Later", "spritePath": "Sprite/B", "lazyload": true}, null],
        "m_TexRefs": [{"rawImage": "@Photo", "texPath": "Texture/A"}]}},
    "children": [
        {"name": "Icon", "components": {"UiTransform": {}, "Image": {}}},
        {"name": "Later", "components": {"UiTransform": {}, "Image": {}}},
        {"name": "Photo", "components": {"UiTransform": {}, "RawImage": {}}},
        {"name": "Tab", "active": false, "components": {"UiTransform": {},
            "UIStaticResourceLazyLoader": {"actualLoader": "@..", "refType": 1, "refIndex": 1}}}
    ]})";

// Sprite renderers: one plain entry, one without its renderer, one lazy one behind an inactive tab.
constexpr auto kBadges = R"({
    "components": {"UiTransform": {}, "UIStaticResourceLoader": {"m_SpriteRendererRefs": [
        {"spriteRenderer": "@Badge", "spritePath": "Sprite/C"}, {"spritePath": "Sprite/C"},
        {"spriteRenderer": "@Later", "spritePath": "Sprite/D", "lazyload": true}]}},
    "children": [
        {"name": "Badge", "components": {"SpriteRenderer": {}}},
        {"name": "Later", "components": {"SpriteRenderer": {}}},
        {"name": "Tab", "active": false, "components": {
            "UIStaticResourceLazyLoader": {"actualLoader": "@..", "refType": 3, "refIndex": 2}}}
    ]})";

// Supplies the bundle and the shorthand that the tests share. Widgets hang below the normal canvas
// unless a parent is given, so a test can find them by paths such as "Canvas/Panel".
class UIUtilTest : public testing_support::UiRootFixture {
protected:
    UIUtilTest()
        : UiRootFixture({{"ui.dat",
                          {{"UI/Test/Gallery", "ui/Gallery.template.json", kGallery},
                           {"Sprite/A", "sa.png", Picture(), AssetKind::Sprite},
                           {"UI/Test/Badges", "ui/Badges.template.json", kBadges},
                           {"Sprite/B", "sb.png", Picture(), AssetKind::Sprite},
                           {"Sprite/C", "sc.png", Picture(), AssetKind::Sprite},
                           {"Sprite/D", "sd.png", Picture(), AssetKind::Sprite},
                           {"Texture/A", "ta.png", Picture(4, 4), AssetKind::Texture2D}}}}) {}

    // The count belongs to the asset's name, not to one controller, so the tests can expect exact
    // numbers only if everything they load is also given back.
    static int32_t References(std::string_view name) { return ObjectReference1::GetObjectRefCount(name); }

    Ref<SceneObject> MainCanvas() const { return ui->GetRootCanvas(E_UICanvasType::Noraml)->GetSceneObject(); }

    // A null parent means the main canvas. The UiTransform is added here because the size and
    // position tests ask the widget for it; graphics and groups are left to the test.
    Ref<SceneObject> Widget(std::string name, Ref<SceneObject> parent = nullptr) {
        const Ref<SceneObject> made = SceneObject::Create(std::move(name), parent ? parent : MainCanvas());
        made->AddComponent<engine::UiTransform>();
        return made;
    }
};

// Each successful setting appends an entry and takes one reference, even if widget and path
// repeat. The three SetImage calls fill entries 0 to 2, SetRawImage entry 3 and SetRawImageRect
// entry 4; the missing texture adds none.
TEST_F(UIUtilTest, AWindowsResourcesAreAllGivenBack) {
    const Ref<UIResourceCtrl> resources = Make<UIResourceCtrl>();
    const Ref<engine::Image> image = Widget("Icon")->AddComponent<engine::Image>();
    for (int i = 0; i < 3; ++i) resources->SetImage(image, "Sprite/A");
    const Ref<engine::RawImage> photo = Widget("Photo")->AddComponent<engine::RawImage>();
    resources->SetRawImage(photo, "Texture/A");
    EXPECT_TRUE(resources->SetRawImageRect(photo, "Texture/A", Rect{0, 0, 0.5f, 0.5f}));
    EXPECT_FALSE(resources->SetRawImageRect(photo, "Texture/Nowhere", Rect{0, 0, 1, 1}));
    TakeErrors();
    EXPECT_EQ(References("Sprite/A"), 3);
    EXPECT_EQ(References("Texture/A"), 2);
    EXPECT_EQ(resources->Find("Sprite/A"), 0);
    // Find gives the first index of a path, so the two entries of Texture/A at 3 and 4 answer 3.
    EXPECT_EQ(resources->Find("Texture/A"), 3);
    EXPECT_EQ(resources->Find("Texture/B"), -1);
    EXPECT_EQ(resources->Find("Texture/Nowhere"), -1) << "a failed setting is not recorded";

    // Only the first entry of a path.
    resources->Release("Texture/A");
    // Release took entry 3 away and the entry from index 4 moved down into its place. That is why
    // one reference is left and Find still answers 3.
    EXPECT_EQ(References("Texture/A"), 1);
    EXPECT_EQ(resources->Find("Texture/A"), 3);

    resources->ReleaseAllResources();
    EXPECT_EQ(References("Sprite/A"), 0);
    EXPECT_EQ(References("Texture/A"), 0);
    // Releasing everything also empties the widgets, so neither goes on showing a picture whose
    // reference has been given back.
    EXPECT_FALSE(image->GetSprite());
    EXPECT_FALSE(photo->GetTexture());
    EXPECT_EQ(resources->Find("Sprite/A"), -1);
    EXPECT_EQ(resources->Find("Texture/A"), -1);

    // The emptied list records afresh from its start, and a release takes its entry away.
    resources->SetRawImage(photo, "Texture/A");
    // The same texture on the same widget is recorded a second time, giving entries 0 and 1. It
    // therefore takes two releases to bring the count to 0 and Find to -1.
    resources->SetRawImage(photo, "Texture/A");
    EXPECT_EQ(resources->Find("Texture/A"), 0);
    resources->Release("Texture/A");
    EXPECT_EQ(resources->Find("Texture/A"), 0);
    resources->Release("Texture/A");
    EXPECT_EQ(resources->Find("Texture/A"), -1);
    EXPECT_EQ(References("Texture/A"), 0);
}

TEST_F(UIUtilTest, LoadsByPathAreRecordedOnlyWhenTheyYieldSomething) {
    const Ref<UIResourceCtrl> resources = Make<UIResourceCtrl>();
    EXPECT_TRUE(resources->Load("Texture/A"));
    EXPECT_FALSE(resources->Load("Texture/Nowhere"));
    TakeErrors();
    // The callbacks hold this vector by reference, so it has to outlive both loads; Settle below
    // lets them finish while it is still in scope.
    std::vector<bool> heard;
    resources->LoadAsync("Sprite/B", [&heard](Ref<engine::Asset> asset) { heard.push_back(bool(asset)); });
    // A failed asynchronous load still calls back, with an empty asset, so a caller waiting for
    // the answer is not left hanging.
    resources->LoadAsync("Sprite/Nowhere", [&heard](Ref<engine::Asset> asset) { heard.push_back(bool(asset)); });
    Settle();
    TakeErrors();
    // The two loads may finish in either order, so only the set of answers is checked.
    EXPECT_THAT(heard, testing::UnorderedElementsAre(true, false));
    EXPECT_EQ(resources->Find("Texture/A"), 0);
    // Sprite/B comes directly after Texture/A at index 1: the failed load between them left no gap
    // in the list.
    EXPECT_EQ(resources->Find("Sprite/B"), 1);
    for (const char* failed : {"Texture/Nowhere", "Sprite/Nowhere"}) EXPECT_EQ(resources->Find(failed), -1) << failed;
    EXPECT_EQ(References("Texture/A"), 1);
    EXPECT_EQ(References("Sprite/B"), 1);
    resources->ReleaseAllResources();
    EXPECT_EQ(References("Texture/A"), 0);
    EXPECT_EQ(References("Sprite/B"), 0);
}

// Follows one template through its life: creation loads the plain entries, activating the tab
// loads the lazy one, and deactivating the root gives all of them back.
TEST_F(UIUtilTest, StaticPicturesFollowTheirObjectAndLazyOnesTheirTab) {
    const Ref<SceneObject> gallery = QVAssetMgr::CreateUIGo("UI/Test/Gallery", MainCanvas()->GetTransform());
    const Ref<UIStaticResourceLoader> loader = gallery->GetComponent<UIStaticResourceLoader>();
    const auto sprite = [&gallery](const char* name) {
        return gallery->FindChild(name)->GetComponent<engine::Image>()->GetSprite();
    };
    EXPECT_TRUE(sprite("Icon"));
    EXPECT_FALSE(sprite("Later"));
    EXPECT_TRUE(gallery->FindChild("Photo")->GetComponent<engine::RawImage>()->GetTexture());
    // The null entry is reported without stopping the rest, since the photo above has its texture.
    // The name still ends in "(Clone)" because the loader runs before the object is renamed to its
    // path, which the later messages show.
    EXPECT_TRUE(TakeError("spriteRef is null GoName : Gallery(Clone)"));
    EXPECT_EQ(References("Sprite/A"), 1);
    EXPECT_TRUE(loader->LoadSpriteRef(0, false));  // already loaded: nothing more
    EXPECT_EQ(References("Sprite/A"), 1);
    // Entry 1 is marked lazyload, so a call with false as its second argument declines it and the
    // count of Sprite/B is left for the tab to raise.
    EXPECT_FALSE(loader->LoadSpriteRef(1, false));
    // m_TexRefs holds one entry, so index 4 is out of range: the loader logs it with the object's
    // name and returns false.
    EXPECT_FALSE(loader->LoadTexRef(4, false));
    EXPECT_TRUE(TakeError("LoadTexRef invalid index 4 UI/Test/Gallery"));
    loader->LazyLoad(7, 0);
    EXPECT_TRUE(TakeError("LazyLoad invalid refType 7"));

    // Activation wakes the lazy loader on the tab, which asks the root's loader for its entry 1.
    gallery->FindChild("Tab")->SetActive(true);
    EXPECT_TRUE(sprite("Later"));
    EXPECT_EQ(References("Sprite/B"), 1);

    gallery->SetActive(false);
    // Giving back walks the same list, so the null entry is reported again, this time with another
    // text and the object's final name.
    EXPECT_TRUE(TakeError("spriteRef is null GoName : UI/Test/Gallery, path is spriteInfo is null"));
    EXPECT_FALSE(sprite("Icon"));
    EXPECT_FALSE(sprite("Later"));
    EXPECT_FALSE(gallery->FindChild("Photo")->GetComponent<engine::RawImage>()->GetTexture());
    for (const char* name : {"Sprite/A", "Sprite/B", "Texture/A"}) EXPECT_EQ(References(name), 0) << name;

    // Outside bundles the widgets keep what they were saved with.
    StaticConfig::RUN_VIA_BUNDLES = false;
    // With bundles off, activation loads nothing, and the template saved no sprite for "Icon", so
    // it stays empty.
    gallery->SetActive(true);
    EXPECT_FALSE(sprite("Icon"));
    EXPECT_EQ(References("Sprite/A"), 0);
    // The object is hidden before the flag is restored, so that showing and hiding run under the
    // same setting. The flag is static and would otherwise carry over into later tests.
    gallery->SetActive(false);
    StaticConfig::RUN_VIA_BUNDLES = true;
}

TEST_F(UIUtilTest, SpriteRenderersKeepTheirPictureUntilTheListLetsGo) {
    const Ref<UIResourceCtrl> resources = Make<UIResourceCtrl>();
    const Ref<engine::SpriteRenderer> badge = Widget("Badge")->AddComponent<engine::SpriteRenderer>();
    resources->SetSpirteRenderer(badge, "Sprite/C");
    resources->SetSpirteRenderer(badge, "Sprite/Nowhere");
    TakeErrors();
    EXPECT_EQ(resources->Find("Sprite/C"), 0);
    EXPECT_EQ(resources->Find("Sprite/Nowhere"), -1);
    EXPECT_EQ(References("Sprite/C"), 1);

    // A reference taken elsewhere and flagged by hand is given back by its kind; by index, the entry stays.
    ASSERT_TRUE(ResourceManager::Load("Sprite/D"));
    // Flagging only records the entry and takes no reference: the count of 1 below comes from the
    // Load above. The entry gets index 1, after Sprite/C, as the failed setting took no place.
    resources->FlagResource("Sprite/D", nullptr, UIResourceCtrl::ResType::Common);
    EXPECT_EQ(References("Sprite/D"), 1);
    // Unlike Release, which removes the entry it finds, ReleaseAt gives the reference back and
    // leaves the list as it was, so other indices do not shift.
    resources->ReleaseAt(resources->Find("Sprite/D"));
    EXPECT_EQ(References("Sprite/D"), 0);
    EXPECT_EQ(resources->Find("Sprite/D"), 1);

    // The renderer is not cleared: it keeps the sprite, which goes with its last reference.
    const Ref<engine::Sprite> shown = badge->sprite;
    resources->Release("Sprite/C");
    EXPECT_EQ(References("Sprite/C"), 0);
    // Compares which object the renderer refers to, not whether it is still alive, because the
    // last reference to the sprite is already gone.
    EXPECT_EQ(badge->sprite.Identity(), shown.Identity());
}

TEST_F(UIUtilTest, StaticSpriteRenderersFollowTheirObjectToo) {
    const Ref<SceneObject> badges = QVAssetMgr::CreateUIGo("UI/Test/Badges", MainCanvas()->GetTransform());
    const auto sprite = [&badges](const char* name) {
        return badges->FindChild(name)->GetComponent<engine::SpriteRenderer>()->sprite;
    };
    EXPECT_TRUE(sprite("Badge"));
    EXPECT_FALSE(sprite("Later"));
    EXPECT_TRUE(TakeError("spriteRendererRef is null GoName : "));
    // Two entries name Sprite/C, but the one without a renderer is reported and skipped before it
    // takes a reference, so the count is 1 and not 2.
    EXPECT_EQ(References("Sprite/C"), 1);
    const Ref<UIStaticResourceLoader> loader = badges->GetComponent<UIStaticResourceLoader>();
    // The list has three entries, so 3 is the first index past its end.
    EXPECT_FALSE(loader->LoadSpriteRendererRef(3, true));
    EXPECT_TRUE(TakeError("LoadSpriteRendererRef invalid index 3 "));
    EXPECT_FALSE(loader->LoadSpriteRendererRef(2, false));  // lazy

    badges->FindChild("Tab")->SetActive(true);
    EXPECT_TRUE(sprite("Later"));
    EXPECT_EQ(References("Sprite/D"), 1);

    badges->SetActive(false);
    EXPECT_TRUE(TakeError("spriteRendererRef is null GoName : "));
    // Here the loader clears the renderers itself, whereas releasing a path through UIResourceCtrl
    // leaves the renderer's sprite in place.
    EXPECT_FALSE(sprite("Badge"));
    EXPECT_FALSE(sprite("Later"));
    EXPECT_EQ(References("Sprite/C"), 0);
    EXPECT_EQ(References("Sprite/D"), 0);
}

// UIUtil::SetActive hides through scale and a CanvasGroup and leaves the object's own active flag
// alone, so code must ask UIUtil::IsActive, not the object, whether a panel is shown.
TEST_F(UIUtilTest, HidingKeepsTheObjectActive) {
    const Ref<SceneObject> panel = Widget("Panel");
    EXPECT_TRUE(UIUtil::IsActive(panel));
    UIUtil::SetActive(panel, false, 1);
    EXPECT_TRUE(panel->IsActive());
    EXPECT_FALSE(UIUtil::IsActive(panel));
    // The widget was made without a CanvasGroup, so the group found here was added by SetActive.
    const Ref<engine::CanvasGroup> group = panel->GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
    UIUtil::SetActive(panel, true, 0);
    EXPECT_TRUE(UIUtil::IsActive(panel));  // the alpha is 0, but the scale is no longer the hidden one
    EXPECT_EQ(panel->GetTransform()->LocalScale(), Vec3::One());
    EXPECT_TRUE(group->Interactable());
}

TEST_F(UIUtilTest, PathsUnderTheRootAreRewrittenAtTheStartOnly) {
    const Ref<SceneObject> root = MainCanvas()->Parent();
    ASSERT_EQ(root->Name(), "UIRoot");
    const Ref<SceneObject> panel = Widget("Panel");
    const Ref<SceneObject> sub = Widget("SubCanvas");
    // Guards the rewriting of "Canvas" in a path: replacing it everywhere would also spoil
    // "SubCanvas" in "Canvas/SubCanvas/X", and this node could not be found.
    const Ref<SceneObject> x = Widget("X", sub);
    // The name merely ends in "Canvas" and must be looked up as it stands.
    const Ref<SceneObject> cg = Widget("CGCanvas");
    EXPECT_EQ(UIUtil::FindSceneNodeByPath("Canvas/Panel"), panel);
    EXPECT_EQ(UIUtil::FindSceneNodeByPath("Logic/Canvas/Panel"), panel);
    EXPECT_EQ(UIUtil::FindSceneNodeByPath("Canvas/SubCanvas/X"), x);
    EXPECT_EQ(UIUtil::FindSceneNodeByPath("CGCanvas"), cg);
    EXPECT_EQ(UIUtil::FindSceneNodeByPath("UIRoot"), root);
    // The panel has no children, yet the path resolves to the panel itself.
    EXPECT_EQ(UIUtil::FindSceneNodeByPath("Panel/Panel"), panel);
    EXPECT_FALSE(UIUtil::FindSceneNodeByPath(""));
    EXPECT_FALSE(UIUtil::FindSceneNodeByPath("Nowhere"));
    EXPECT_FALSE(UIUtil::FindSceneNodeByPath("Canvas/Nowhere"));
    EXPECT_TRUE(TakeError("Canvas/Nowhere no find"));
    // The lookup fails at its first part, so the message names just "Nowhere"; in "Canvas/Nowhere"
    // the first part exists and the message gives the whole path.
    EXPECT_FALSE(UIUtil::FindSceneNodeByPath("Nowhere/Else"));
    EXPECT_TRUE(TakeError("Nowhere no find"));

    // The sub path is optional because nothing after the slash differs from no slash at all: "A"
    // gives "A" for both parts, while "A/" has a root but no sub path.
    struct Case {
        const char* path;
        const char* root;
        std::optional<std::string> sub;
    };
    for (const auto& [path, rootText, subText] :
         {Case{"A/B/C", "A", "B/C"}, Case{"A", "A", "A"}, Case{"A/", "A", std::nullopt}, Case{"", "", std::nullopt}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(UIUtil::GetPathRootStr(path), rootText);
        EXPECT_EQ(UIUtil::GetPathSubStr(path), subText);
    }
    EXPECT_EQ(UIUtil::GetEffectName("Effect/Hit/Spark"), "Spark");
    EXPECT_EQ(UIUtil::GetEffectName("Spark"), "Spark");
    // The raw string holds backslashes followed by letters, as typed in a table cell; the result
    // holds real line-break characters.
    EXPECT_EQ(UIUtil::FormatExcelString(R"(one\r\ntwo\n)"), "one\r\ntwo\n");
    // The factor is not clamped to 1: 2 + (4 - 2) * 1.5 = 5.
    EXPECT_FLOAT_EQ(UIUtil::Lerp(2, 4, 1.5f), 5);
}

TEST_F(UIUtilTest, SearchesAndSortingOrdersWalkTheWholeSubtree) {
    const Ref<SceneObject> top = Widget("Top");
    const Ref<SceneObject> left = Widget("LeftArm", top);
    const Ref<SceneObject> hand = Widget("LeftHand", left);
    const Ref<SceneObject> hidden = Widget("RightArm", top);
    hidden->SetActive(false);
    // LeftArm gets no canvas, so reaching LeftHand proves that the walk goes on through nodes
    // without one.
    for (const Ref<SceneObject>& node : {top, hand, hidden}) node->AddComponent<engine::Canvas>()->SetSortingOrder(5);

    // FindDummy compares whole names, starts with the given node itself and also finds inactive
    // children.
    EXPECT_EQ(UIUtil::FindDummy(top->GetTransform(), "RightArm"), hidden->GetTransform());
    EXPECT_EQ(UIUtil::FindDummy(top->GetTransform(), "Top"), top->GetTransform());
    EXPECT_FALSE(UIUtil::FindDummy(top->GetTransform(), "Leg"));
    // SearchDummy matches part of a name. RightArm contains "Arm" too, but it is inactive and is
    // not in the result.
    EXPECT_THAT(*UIUtil::SearchDummy(top->GetTransform(), "Arm"), ElementsAre(left->GetTransform()));
    // Case counts: the small "t" in LeftArm and LeftHand does not match.
    EXPECT_THAT(*UIUtil::SearchDummy(top->GetTransform(), "T"), ElementsAre(top->GetTransform()));

    // MoveUpLayer adds to each order, 5 + 3 = 8, on the inactive canvas too, while SetLayer below
    // overwrites it with a fixed value and touches nothing above its starting node.
    UIUtil::MoveUpLayer(top->GetTransform(), 3);
    for (const Ref<SceneObject>& node : {top, hand, hidden})
        EXPECT_EQ(node->GetComponent<engine::Canvas>()->SortingOrder(), 8);
    UIUtil::SetLayer(left->GetTransform(), 1);
    EXPECT_EQ(hand->GetComponent<engine::Canvas>()->SortingOrder(), 1);
    EXPECT_EQ(top->GetComponent<engine::Canvas>()->SortingOrder(), 8);
}

TEST_F(UIUtilTest, PointsAroundACentreTurnCounterClockwiseFromTheTop) {
    const Ref<engine::Canvas> canvas = MainCanvas()->GetComponent<engine::Canvas>();
    const Ref<engine::UiTransform> plane = MainCanvas()->GetComponent<engine::UiTransform>();
    // The list starts with a leftover point, so a size of 4 after the call shows that old content
    // is replaced, not appended to.
    const Ref<List<Vec3>> points = MakeList<Vec3>({Vec3::One()});
    UIUtil::CalculateAroundPos(4, plane->Position(), 100, canvas, points);
    ASSERT_EQ(points->size(), 4u);
    const Vec2 expected[] = {{0, 100}, {-100, 0}, {0, -100}, {100, 0}};
    for (size_t i = 0; i < 4; ++i) {
        // The points come back in world space, while the radius of 100 is in canvas units, so they
        // are converted before comparing. Four points stand 90 degrees apart: top, left, bottom,
        // right.
        const Vec3 local = plane->WorldToLocalPoint((*points)[i]);
        EXPECT_TRUE(IsNear(Vec2{local.x, local.y}, expected[i], 0.05f)) << i;
    }
    // A count of 0 returns without touching the list, so the four earlier points remain.
    UIUtil::CalculateAroundPos(0, plane->Position(), 100, canvas, points);
    EXPECT_EQ(points->size(), 4u);

    // Back from the world to the canvas, through the UI camera on both sides.
    const Ref<engine::Camera> camera = canvas->WorldCamera();
    EXPECT_TRUE(IsNear(UIUtil::WorldToUIPoint(camera, camera, plane, plane->LocalToWorldPoint({30, -40, 0})),
                       Vec2{30, -40}, 0.05f));
    // The overload taking paths resolves the source camera, the UI camera and the parent rect in
    // that order. Each failure logs its own message and returns zero, which is also the valid
    // answer for the canvas centre in the last call, so the log tells them apart.
    EXPECT_EQ(UIUtil::WorldToUIPoint("Nowhere", "UIRoot/UICamera", "UIRoot/Canvas", 0, 0, 0), Vec2{});
    EXPECT_TRUE(TakeError("Cannot find srcCamera from Nowhere"));
    // The canvas exists but carries no camera, so finding the object is not enough; the same goes
    // for UICamera as parent rect below.
    EXPECT_EQ(UIUtil::WorldToUIPoint("UIRoot/UICamera", "UIRoot/Canvas", "UIRoot/Canvas", 0, 0, 0), Vec2{});
    EXPECT_TRUE(TakeError("Cannot find uiCamera from UIRoot/Canvas"));
    EXPECT_EQ(UIUtil::WorldToUIPoint("UIRoot/UICamera", "UIRoot/UICamera", "UIRoot/UICamera", 0, 0, 0), Vec2{});
    EXPECT_TRUE(TakeError("Cannot find ParentRect from UIRoot/UICamera"));
    EXPECT_TRUE(
        IsNear(UIUtil::WorldToUIPoint("UIRoot/UICamera", "UIRoot/UICamera", "UIRoot/Canvas", 0, 0, 0), Vec2{}, 0.05f));
}

TEST_F(UIUtilTest, ScreenPointsComeBackOnTheirCanvasPlane) {
    const Ref<engine::UiTransform> foreground = ui->CanvasForeGroundRectTrans();
    const Ref<engine::Camera> foregroundCamera = ui->CanvasForeGround()->WorldCamera();
    // The foreground canvas is projected through its own camera; going to the screen and back must
    // land on the same spot of that canvas.
    const Vec3 spot = foreground->LocalToWorldPoint({30, -40, 0});
    const Vec2 onScreen = engine::UiTransform::WorldToScreen(spot, foregroundCamera);
    EXPECT_TRUE(IsNear(UIUtil::UIScreenPointToWorldPointForeground(onScreen), spot, 0.05f));

    // A press is placed where the mouse is, through the camera that saw it.
    const Ref<SceneObject> area = Widget("Area");
    area->GetComponent<engine::UiTransform>()->SetSizeDelta({200, 100});
    const Ref<engine::UiTransform> plane = MainCanvas()->GetComponent<engine::UiTransform>();
    std::optional<Vec3> pressed;
    UIUtil::AddClickCallBack(area, [] {});  // a target for the press, with a trigger to hear it
    // The position is converted while the press is being delivered and kept as an optional, so a
    // press that never arrives differs from one at the origin.
    area->GetComponent<engine::EventTrigger>()->Add(
        engine::UiEventKind::PointerDown, [&pressed](Ref<engine::UiEvent> event) {
            pressed = UIUtil::EventScreenPointToWorld(engine::Cast<engine::PointerEvent>(event));
        });
    mouse.Press(area);
    mouse.Release();
    // An assertion that ends the test, because the lines below dereference the optional.
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(IsNear(*pressed, area->GetTransform()->Position(), 0.05f));
    // The mouse has not moved since the press, so converting its current position must give the
    // same point.
    EXPECT_TRUE(IsNear(UIUtil::UIScreenPointToWorldPoint(engine::Input::MousePosition()), *pressed, 0.05f));
    EXPECT_NEAR(plane->WorldToLocalPoint(*pressed).z, 0, 0.05f);
}

TEST_F(UIUtilTest, AClickCallbackNeedsNoPicture) {
    // The area has a size but no graphic. The click reaches it because AddClickCallBack itself
    // makes it a target.
    const Ref<SceneObject> area = Widget("Area");
    area->GetComponent<engine::UiTransform>()->SetSizeDelta({200, 100});
    int32_t clicks = 0;
    UIUtil::AddClickCallBack(area, [&clicks] { ++clicks; });
    mouse.Click(area);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIUtilTest, SetAngleTurnsAboutTheLeftAxis) {
    const Ref<Transform> arrow = SceneObject::Create("Arrow")->GetTransform();
    UIUtil::SetAngle({0, 1, 0}, {0, 3, 0}, arrow);
    EXPECT_TRUE(IsNear(arrow->LocalRotation(), Quat::Identity()));
    // Both calls have a difference pointing straight up, (0, 2, 0) and (0, 1, 0), yet the angles
    // are 0 and 90. They match the angle between the first argument and that difference, so the
    // starting point matters too.
    UIUtil::SetAngle({1, 0, 0}, {1, 1, 0}, arrow);
    EXPECT_TRUE(IsNear(arrow->LocalRotation(), Quat::FromAxisAngle(Vec3::Left(), 90)));
}

}  // namespace
}  // namespace ZR::Framework
