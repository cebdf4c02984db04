/*
 * Checks how registering a UI record shifts the sorting layers and orders of the renderers listed
 * in its sorting cache. The fixture builds one object with five sortable children and a cache that
 * lists them. Tests call SetRenderLayer directly, or Register on a panel or control that names the
 * cache among its components, and then read the orders back in a fixed sequence. Records that lack
 * an object are refused with an error and must leave nothing in the shared handle manager.
 */
#include "ui/qv_ui_control_info_reg.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting.h"
#include "engine/skeleton2d/skeleton_view.h"
#include "engine/ui/canvas/canvas.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_render_sorting_cache.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"
#include "ui/widgets/components/shop_card_bag.h"

namespace QVClient {
namespace {

using engine::SortingLayers;

class QVUIControlInfoRegTest : public testing_support::UiRootFixture {
protected:
    QVUIControlInfoRegTest() {
        // Defined before anything else because the Plain canvas below is put on Top and the tests
        // move things to Popup by name.
        SortingLayers::Define({"Default", "Popup", "Top"});
        object = SceneObject::Create("Card", ui->CanvasRoot2D()->GetSceneObject());
        sorting = object->AddComponent<QVRenderSortingCache>();
        renderer = Child("Mesh")->AddComponent<engine::MeshRenderer>();
        renderer->sortingOrder = 3;
        group = Child("Group")->AddComponent<engine::SortingGroup>();
        group->sortingOrder = 1;
        skeleton = Child("Skeleton")->AddComponent<engine::SkeletonRenderer>();
        skeleton->sortingOrder = 2;
        sorted = Child("Sorted")->AddComponent<engine::Canvas>();
        sorted->SetOverrideSorting(true);
        sorted->SetSortingOrder(4);
        // Override sorting is left off on this canvas, unlike on the one above. It is therefore
        // expected to keep layer Top and order 5 through each test, even though the cache lists
        // it.
        plain = Child("Plain")->AddComponent<engine::Canvas>();
        plain->SetSortingLayer("Top");
        plain->SetSortingOrder(5);
        // The null entry has to be passed over without stopping the walk through the caches that
        // follow.
        sorting->RenderersCache = {renderer, nullptr};
        sorting->SortingGroupCache = {group};
        sorting->AnimaCache = {skeleton};
        sorting->CanvasCache = {sorted, plain};
    }

    Ref<SceneObject> Child(std::string name) { return SceneObject::Create(std::move(name), object); }

    std::vector<int32_t> Orders() const {
        return {renderer->sortingOrder, group->sortingOrder, skeleton->sortingOrder, sorted->SortingOrder(),
                plain->SortingOrder()};
    }

    Ref<SceneObject> object;
    Ref<QVRenderSortingCache> sorting;
    Ref<engine::MeshRenderer> renderer;
    Ref<engine::SortingGroup> group;
    Ref<engine::SkeletonRenderer> skeleton;
    Ref<engine::Canvas> sorted;
    Ref<engine::Canvas> plain;
};

TEST_F(QVUIControlInfoRegTest, AuthoredOrdersAreOffsetsFromTheLastBase) {
    // The base is added to each authored order: 3, 1, 2 and 4 become 13, 11, 12 and 14, while the
    // plain canvas stays at 5.
    sorting->SetRenderLayer("Popup", 10);
    EXPECT_EQ(Orders(), (std::vector<int32_t>{13, 11, 12, 14, 5}));
    // Repeating the same base must not add it twice, which would give 23 for the mesh.
    sorting->SetRenderLayer("Popup", 10);
    EXPECT_EQ(Orders(), (std::vector<int32_t>{13, 11, 12, 14, 5}));
    // The previous base is taken out before the new one goes in, so the mesh goes from 13 to 13 -
    // 10 + 25 = 28.
    sorting->SetRenderLayer("Popup", 25);
    EXPECT_EQ(Orders(), (std::vector<int32_t>{28, 26, 27, 29, 5}));
    EXPECT_EQ(sorting->lastBaseLayerOrder, 25);

    const int32_t popup = SortingLayers::Id("Popup");
    EXPECT_EQ(renderer->SortingLayerId(), popup);
    EXPECT_EQ(group->SortingLayerId(), popup);
    EXPECT_EQ(skeleton->SortingLayerId(), popup);
    EXPECT_EQ(sorted->SortingLayerId(), popup);
    EXPECT_EQ(plain->SortingLayer(), "Top");

    // The null goes in front of the real group, so the checks below show that the group behind it
    // is still reached, and that the gap is logged.
    sorting->SortingGroupCache.insert(sorting->SortingGroupCache.begin(), nullptr);
    // An empty layer name selects the default layer, and base 0 brings back the authored orders,
    // as in 28 - 25 + 0 = 3.
    sorting->SetRenderLayer("", 0);
    EXPECT_TRUE(TakeError("RenderSortingCache Collect Null SourtingGroup"));
    EXPECT_EQ(Orders(), (std::vector<int32_t>{3, 1, 2, 4, 5}));
    EXPECT_EQ(group->SortingLayerId(), SortingLayers::kDefault);
}

TEST_F(QVUIControlInfoRegTest, RegistrationLayersThePanelAndItsSortingCache) {
    const Ref<QVUIPanelInfoReg> panel = object->AddComponent<QVUIPanelInfoReg>();
    EXPECT_EQ(panel->TryGetRuntimeSceneNodeChildrenCount(), 0);
    EXPECT_FALSE(panel->TryGetGoCache());
    panel->panelRegInfo = RegCtlInfo{.key = "Card", .sourceGo = object, .m_comRegInfo = {sorting}};
    EXPECT_TRUE(panel->Register("", true, E_UICanvasType::Noraml, "", 7));
    EXPECT_EQ(Orders(), (std::vector<int32_t>{10, 8, 9, 11, 5}));
    EXPECT_EQ(renderer->SortingLayerId(), SortingLayers::kDefault);
    // The fixture puts no canvas on this object, so the one found here was added by the panel's
    // registration.
    const Ref<engine::Canvas> canvas = object->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->SortingLayer(), "Default");
    EXPECT_EQ(canvas->SortingOrder(), 7);
    EXPECT_TRUE(panel->TryGetGoCache()->DisableCacheBlueprint());
    QVUIGoCacheMgr::Ins()->Destroy(object->InstanceId(), 0);

    // Any other object keeps its canvas as authored, and its sorting cache still follows.
    const Ref<QVUIControlInfoReg> control = Child("Control")->AddComponent<QVUIControlInfoReg>();
    control->controlRegInfo = RegCtlInfo{.sourceGo = control->GetSceneObject(), .m_comRegInfo = {sorting}};
    EXPECT_TRUE(control->Register("", false, E_UICanvasType::Noraml, "Popup", 20));
    // The cache still remembers base 7 from the panel, so the mesh goes from 10 to 10 - 7 + 20 =
    // 23.
    EXPECT_EQ(renderer->sortingOrder, 23);
    EXPECT_FALSE(control->GetSceneObject()->GetComponent<engine::Canvas>());
}

TEST_F(QVUIControlInfoRegTest, RecordsWithoutAnObjectAreRefused) {
    const Ref<QVUIControlInfoReg> control = object->AddComponent<QVUIControlInfoReg>();
    // No record has been assigned yet, which is reported differently from the record without a
    // sourceGo tried next.
    EXPECT_FALSE(control->Register("", false, E_UICanvasType::Noraml, "", 0));
    EXPECT_TRUE(TakeError("Register UIControl Info Failed!!! Card"));
    control->controlRegInfo = RegCtlInfo{.key = "Card"};
    EXPECT_FALSE(control->Register("", false, E_UICanvasType::Noraml, "", 0));
    EXPECT_TRUE(TakeError("注册UI信息失败，sourceGo为空。请重新保存Blueprint: Card"));

    const Ref<QVUIPanelInfoReg> panel = Child("Panel")->AddComponent<QVUIPanelInfoReg>();
    EXPECT_FALSE(panel->Register("", false, E_UICanvasType::Noraml, "", 0));
    EXPECT_TRUE(TakeError("Register UIControl Info Failed!!! Panel"));
    // The key is empty here, so the name Panel in the error comes from the object.
    panel->panelRegInfo = RegCtlInfo{};
    EXPECT_FALSE(panel->Register("", false, E_UICanvasType::Noraml, "", 0));
    EXPECT_TRUE(TakeError("sourceGo为空。请重新保存Blueprint: Panel"));
    EXPECT_EQ(QVUIGoCacheMgr::Ins()->Count(), 0);
}

TEST_F(QVUIControlInfoRegTest, ShopCardBagRegistersItsTreeAtStart) {
    const Ref<QVUIControlInfoReg> control = object->AddComponent<QVUIControlInfoReg>();
    control->controlRegInfo = RegCtlInfo{.sourceGo = object, .m_comRegInfo = {sorting}};
    // The path is set after the component is added but before the first Step, which is when the
    // bag starts and registers with it.
    object->AddComponent<ShopCardBag>()->path = "UI/Shop/CardBag";
    Step();
    const Ref<QVUIGoCache> entry = control->TryGetGoCache();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->BlueprintName(), "UI/Shop/CardBag");
    EXPECT_FALSE(entry->DisableCacheBlueprint());
    // The order is still the authored 3, so the bag's registration applied no offset.
    EXPECT_EQ(renderer->sortingOrder, 3);
}

}  // namespace
}  // namespace QVClient
