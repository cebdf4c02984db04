/*
 * Runs the UI handle cache on whole templates: an instance is created, its registration component
 * turns the record tree into entries found by instance id, and the tests work through those ids
 * until Destroy takes the tree out again. Child lookup, refused duplicates, visibility, picture
 * loading with its reference counts, and the fate of the released object are checked along the
 * way. The tests reach the manager through its shared instance, and their exact counts rely on it
 * starting empty. Asynchronous loads and deferred destruction need Step or Settle before their
 * results can be checked.
 */
#include <gmock/gmock.h>

#include "assets/loading/object_reference1.h"
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "assets/runtime_atlas/dynamic_texture_mgr.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "engine/animation/clip_player.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"
#include "ui/qv_ui_release.h"

namespace QVClient {
namespace {

using testing::ElementsAre;
using testing_support::AssetKind, testing_support::Picture;
using ZR::Framework::ObjectReference1;

/// Notes whether its release came while the panel still stood on the main canvas.
class ReleaseProbe : public Component, public IQVUIRelease {
public:
    void Clear() override {
        ++clears;
        // The parent is still the main canvas only if Clear runs before the panel is parked
        // elsewhere. The pointer checks let a probe with no panel, or with a detached one, be
        // cleared too.
        panelStillShown = panel && panel->Parent() && panel->Parent()->Name() == "Canvas";
    }

    Ref<SceneObject> panel;
    int32_t clears = 0;
    bool panelStillShown = false;
};

// In the records "@" is the template's own object, "@List/A" a descendant by path, and
// "@Icon:Image" a component on a child. The tree holds six records: the panel, Icon, List with its
// A and B, and Buy. Tests that count entries depend on that number.
constexpr auto kShop = R"({
    "components": {
        "UiTransform": {"sizeDelta": [600, 400]},
        "CanvasGroup": {},
        "StatePlayer": {"playAutomatically": false, "states": [{"name": "_VisibleEnter", "clip": "ui/enter.clip.json"}]},
        "QVUIPanelInfoReg": {"panelRegInfo": {"key": "ShopPanel", "sourceGo": "@",
            "m_comRegInfo": ["@:CanvasGroup", "@:StatePlayer"],
            "m_childCtlRegInfo": [
                {"key": "Icon", "sourceGo": "@Icon", "m_comRegInfo": ["@Icon:Image"]},
                {"key": "List", "sourceGo": "@List", "m_childCtlRegInfo": [
                    {"key": "A", "sourceGo": "@List/A"}, {"key": "B", "sourceGo": "@List/B"}]},
                {"key": "Buy", "sourceGo": "@Buy", "m_comRegInfo": ["@Buy:Button", "@Buy:Image"]}]}}
    },
    "children": [
        {"name": "Icon", "components": {"UiTransform": {"anchoredPosition": [-200, 0]}, "Image": {}}},
        {"name": "List", "components": {"UiTransform": {}}, "children": [{"name": "A"}, {"name": "B"}]},
        {"name": "Buy", "components": {
            "UiTransform": {"anchoredPosition": [150, 0], "sizeDelta": [200, 100]}, "Image": {}, "Button": {}}}
    ]})";

// A record with faults on purpose: a null component, two images on one object, two children under
// the same key, and a child without an object. Registering it logs errors, which callers have to
// take.
constexpr auto kBanner = R"({
    "components": {
        "UiTransform": {},
        "RawImage": {},
        "Image": {},
        "Image#2": {},
        "QVUIControlInfoReg": {"controlRegInfo": {"sourceGo": "@",
            "m_comRegInfo": ["@:RawImage", "@:Image", "@:Image#2", null],
            "m_childCtlRegInfo": [
                {"key": "Same", "sourceGo": "@First"}, {"key": "Same", "sourceGo": "@Second"},
                {"key": "Lost", "sourceGo": null}]}}
    },
    "children": [{"name": "First"}, {"name": "Second"}]})";

// A single record with one raw image and no children, so each registration takes exactly one
// entry. The test on reused entries counts on this.
constexpr auto kPlain = R"({"components": {"UiTransform": {}, "RawImage": {},
    "QVUIControlInfoReg": {"controlRegInfo": {"sourceGo": "@", "m_comRegInfo": ["@:RawImage"]}}}})";

// Alpha ends at 0.75 after a quarter of a second. That differs from the 0.5 and 1 the tests ask
// for, so the value alone tells whether the clip has played.
constexpr auto kEnter =
    R"({"curves": [{"component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.25, 0.75]]}]})";

class QVUIGoCacheTest : public testing_support::UiRootFixture {
protected:
    // Texture A is 4 wide and B is 8, so a test can tell from the width which one is shown. Both
    // exist a second time under DynamicRes for the atlas tests, and the sprite a/b/c has a tagged
    // twin under AutoGen_T.
    QVUIGoCacheTest()
        : UiRootFixture({{"ui.dat",
                          {{"UI/Test/Shop", "ui/Shop.template.json", kShop},
                           {"UI/Test/Banner", "ui/Banner.template.json", kBanner},
                           {"UI/Test/Plain", "ui/Plain.template.json", kPlain},
                           {"", "ui/enter.clip.json", kEnter},
                           {"Texture/A", "a.png", Picture(4, 4), AssetKind::Texture2D},
                           {"Texture/B", "b.png", Picture(8, 4), AssetKind::Texture2D},
                           {"DynamicRes/Texture/A", "dyn_a.png", Picture(4, 4), AssetKind::Texture2D},
                           {"DynamicRes/Texture/B", "dyn_b.png", Picture(8, 4), AssetKind::Texture2D},
                           {"a/b/c", "abc.png", Picture(), AssetKind::Sprite},
                           {"AutoGen_T/a-b-c", "tagged.png", Picture(), AssetKind::Sprite}}}}) {}

    /// A new instance of the template, or one kept from before.
    Ref<SceneObject> Create(std::string_view name, bool preferCache = false) {
        return QVAssetMgr::CreateUIGo(name, ui->GetRootCanvas(E_UICanvasType::Noraml), preferCache);
    }

    // Pass expected as false when another live panel already holds the key ShopPanel: Register
    // then returns false, though the tree is still entered.
    int32_t Shop(E_UICanvasType canvas = E_UICanvasType::Noraml, bool noCache = false, bool expected = true) {
        // A kept instance is preferred, so a shop released with noCache 0 comes back here with the
        // same instance id.
        const Ref<SceneObject> shop = Create("UI/Test/Shop", true);
        EXPECT_EQ(shop->GetComponent<QVUIPanelInfoReg>()->Register("UI/Test/Shop", noCache, canvas, "Popup", 10),
                  expected);
        return shop->InstanceId();
    }

    int32_t Banner(bool noCache = false) {
        const Ref<SceneObject> banner = Create("UI/Test/Banner");
        banner->GetComponent<QVUIControlInfoReg>()->Register("UI/Test/Banner", noCache, E_UICanvasType::Noraml, "", 0);
        TakeErrors();  // what the banner's odd record says is checked on its own
        return banner->InstanceId();
    }

    static int32_t References(std::string_view name) { return ObjectReference1::GetObjectRefCount(name); }

    Ref<QVUIGoCacheMgr> cache = QVUIGoCacheMgr::Ins();
};

TEST_F(QVUIGoCacheTest, PanelTreeGivesEveryRecordAHandle) {
    const int32_t shop = Shop();
    EXPECT_EQ(cache->Count(), 6);
    const Ref<QVUIGoCache> panel = cache->GetPanelGoCache("ShopPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->InstanceId(), shop);
    EXPECT_EQ(panel->GoKey(), "ShopPanel");
    EXPECT_EQ(panel->BlueprintName(), "UI/Test/Shop");
    EXPECT_TRUE(panel->NotifyResMgr());

    const Ref<SceneObject> object = panel->sourceObj();
    std::vector<int32_t> expected;
    // The names are in record order, because the child ids are compared as a sequence.
    for (const char* name : {"Icon", "List", "Buy"}) expected.push_back(object->FindChild(name)->InstanceId());
    EXPECT_EQ(panel->ForEachChildSceneNodeId(), expected);
    EXPECT_EQ(cache->GetChild(shop, "Buy"), expected[2]);
    // A sits below List, so the panel does not find it: the lookup covers direct children and
    // answers 0 for anything else. Deeper objects are reached step by step, as with B through
    // List.
    EXPECT_EQ(cache->GetChild(shop, "A"), 0);
    const int32_t list = cache->GetChild(shop, "List");
    EXPECT_EQ(cache->GetGoCacheByInsId(list)->GetChildrenGoCount(), 2);
    EXPECT_EQ(cache->GetSceneNodeName(cache->GetChild(list, "B")), "B");
    const Ref<QVUIGoCache> icon = cache->GetGoCacheByInsId(expected[0]);
    // The blueprint name belongs to the root entry alone. A child has none and does not notify the
    // resource manager, because it goes with the template it is part of.
    EXPECT_EQ(icon->BlueprintName(), "");
    EXPECT_FALSE(icon->NotifyResMgr());
    EXPECT_EQ(icon->CanvasType(), E_UICanvasType::Noraml);
    EXPECT_EQ(cache->GetComponent<engine::Image>(expected[0]),
              object->FindChild("Icon")->GetComponent<engine::Image>());
    EXPECT_EQ(cache->GetTransform(expected[0]), object->FindChild("Icon")->GetTransform());
    // Asking the object by the base type finds the panel's own registration component. The count
    // is 3 because A and B belong to List.
    EXPECT_EQ(object->GetComponent<QVUIControlInfoReg>()->TryGetRuntimeSceneNodeChildrenCount(), 3);
    EXPECT_EQ(object->GetComponent<QVUIControlInfoReg>()->TryGetGoCache(), panel);

    // The panel sorts on its own, and answers pointers.
    const Ref<engine::Canvas> canvas = cache->GetComponent<engine::Canvas>(shop);
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingLayer(), "Popup");
    EXPECT_EQ(canvas->SortingOrder(), 10);
    EXPECT_TRUE(cache->GetComponent<engine::UiRaycaster>(shop));

    const Ref<ReleaseProbe> probe = cache->AddComponent<ReleaseProbe>(list);
    probe->panel = object;
    // A type the entry already holds is not added again and the answer is null, whereas
    // GetOrCreateComponent returns the existing one.
    EXPECT_FALSE(cache->AddComponent<ReleaseProbe>(list));
    EXPECT_EQ(cache->GetOrCreateComponent<ReleaseProbe>(list), probe);
    // Releasing the panel releases its whole tree, so the count falls from 6 to 0 and the probe on
    // List is cleared exactly once, while the panel is still in place.
    EXPECT_TRUE(cache->Destroy(shop, 0));
    EXPECT_EQ(cache->Count(), 0);
    EXPECT_FALSE(cache->GetPanelGoCache("ShopPanel"));
    EXPECT_EQ(probe->clears, 1);
    EXPECT_TRUE(probe->panelStillShown);
    // Kept for the next instance, out of sight.
    EXPECT_EQ(object->Parent(), ui->GetCanvasGoCacheRoot(E_UICanvasType::Noraml)->GetSceneObject());
    EXPECT_FALSE(object->IsActiveInHierarchy());
    // A reference held past the release still points to the entry, but its id has been reset to 0,
    // which is how a holder can tell that it is stale.
    EXPECT_EQ(panel->InstanceId(), 0);
    EXPECT_FALSE(cache->Destroy(shop, 0));

    // The kept instance is handed out again and registered anew.
    EXPECT_EQ(Shop(), shop);
    EXPECT_EQ(cache->Count(), 6);
    EXPECT_EQ(cache->GetChild(shop, "Icon"), expected[0]);
}

TEST_F(QVUIGoCacheTest, OddRecordsAreReportedAndTheRestRegistered) {
    const Ref<SceneObject> banner = Create("UI/Test/Banner");
    // Faults in parts of the record do not fail the registration. The blueprint name passed is
    // empty, so the path in the second error does not come from this argument.
    EXPECT_TRUE(banner->GetComponent<QVUIControlInfoReg>()->Register("", false, E_UICanvasType::Noraml, "", 0));
    EXPECT_TRUE(TakeError("收集的组件为空"));
    EXPECT_TRUE(TakeError("UIGoCache ChildInfo Error !! BlueprintName : UI/Test/Banner"));
    const int32_t id = banner->InstanceId();
    const Ref<QVUIGoCache> entry = cache->GetGoCacheByInsId(id);
    // Two of the three child records are counted, since Lost has no object to register.
    EXPECT_EQ(entry->GetChildrenGoCount(), 2);
    // With a repeated key the first child keeps the name. The second is still registered and can
    // be found by its instance id.
    EXPECT_EQ(cache->GetChild(id, "Same"), banner->FindChild("First")->InstanceId());
    EXPECT_TRUE(cache->GetGoCacheByInsId(banner->FindChild("Second")->InstanceId()));

    // Only the first image is kept; the object itself has both.
    const std::vector<Ref<engine::Image>> images = banner->GetComponents<engine::Image>();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(cache->GetComponent<engine::Image>(id), images[0]);
    EXPECT_EQ(cache->GetComponentByID<engine::Image>(id, images[0]->InstanceId()), images[0]);
    EXPECT_FALSE(cache->GetComponentByID<engine::Image>(id, images[1]->InstanceId()));
    EXPECT_EQ(cache->TesselGetComponent<engine::Image>(id), images[0]);
    // Unlike the lookups above, this one lists the images on the object itself, so the second
    // image appears as well.
    const Ref<List<Ref<engine::Image>>> listed = cache->GetComponents<engine::Image>(id);
    EXPECT_THAT(*listed, ElementsAre(images[0], images[1]));
    // A component of a base type is not found under it.
    EXPECT_FALSE(cache->GetComponent<engine::Graphic>(id));

    // The second call hands back the very same list, not a new one with equal contents.
    EXPECT_EQ(cache->GetComponents<engine::Image>(id), listed);
    // The entry already keeps a list of images, so asking it for another component type yields
    // null and an error, even though the object does have a raw image.
    EXPECT_FALSE(cache->GetComponents<engine::RawImage>(id));
    EXPECT_TRUE(TakeError("GetComponentsCache Failed!! Invalid ResultCollection Type"));
}

TEST_F(QVUIGoCacheTest, SecondRegistrationOfAnObjectIsRefusedAndChangesNothing) {
    const int32_t shop = Shop();
    const Ref<SceneObject> object = cache->GetGoCacheByInsId(shop)->sourceObj();
    // The arguments differ from the first registration in canvas, layer and order, so anything
    // that leaked through the refusal would show in the checks below.
    EXPECT_FALSE(
        object->GetComponent<QVUIPanelInfoReg>()->Register("UI/Test/Shop", false, E_UICanvasType::Foreground, "", 0));
    std::vector<std::string> duplicated;
    // Only the text from the id onwards is compared. An error without that text would make substr
    // throw, because find then returns npos.
    for (const std::string& error : TakeErrors()) duplicated.push_back(error.substr(error.find("Id : ")));
    const auto line = [&](std::string_view path) {
        return Format("Id : {0}Duplicated! ", (path.empty() ? object : object->FindChild(path))->InstanceId());
    };
    // The order shows that children are registered before their parent: A and B come before List,
    // and the panel itself comes last. An empty path stands for the panel.
    EXPECT_THAT(duplicated,
                ElementsAre(line("Icon"), line("List/A"), line("List/B"), line("List"), line("Buy"), line("")));
    EXPECT_EQ(cache->Count(), 6);
    EXPECT_EQ(cache->GetGoCacheByInsId(shop)->CanvasType(), E_UICanvasType::Noraml);
    EXPECT_EQ(cache->GetGoCacheByInsId(cache->GetChild(shop, "List"))->GetChildrenGoCount(), 2);
    // The refused call asked for the foreground canvas, which must not have started the split
    // rendering.
    EXPECT_FALSE(ui->BlurCamGo());
}

TEST_F(QVUIGoCacheTest, DuplicatePanelKeyKeepsNamingTheFirstPanel) {
    const int32_t first = Shop();
    // The first shop is still in use, so this is a separate instance. Its key is taken and
    // Register returns false, but its six entries are added all the same, which makes 12.
    const int32_t second = Shop(E_UICanvasType::Noraml, false, false);
    EXPECT_EQ(TimesLogged("UI Panel NameKey is Duplicated! : ShopPanel"), 1);
    EXPECT_EQ(cache->Count(), 12);
    EXPECT_NE(cache->GetChild(second, "Icon"), 0);
    // The panel that failed to get its name is not given a sorting canvas of its own either.
    EXPECT_FALSE(cache->GetComponent<engine::Canvas>(second));

    // Releasing the unnamed panel must not remove the name, which belongs to the first one.
    EXPECT_TRUE(cache->Destroy(second, 1));
    EXPECT_EQ(cache->GetPanelGoCache("ShopPanel")->InstanceId(), first);
    EXPECT_TRUE(cache->Destroy(first, 1));
    EXPECT_FALSE(cache->GetPanelGoCache("ShopPanel"));
}

TEST_F(QVUIGoCacheTest, ForegroundObjectsHoldTheSplitRenderUntilTheLastIsGone) {
    const int32_t banner = Banner();
    const int32_t shop = Shop(E_UICanvasType::Foreground);
    EXPECT_TRUE(cache->HasForegroundObjects());
    const Ref<SceneObject> blur = ui->BlurCamGo();
    ASSERT_TRUE(blur);
    // The canvas type given for the panel is passed down to the entries of its children.
    EXPECT_EQ(cache->GetGoCacheByInsId(cache->GetChild(shop, "Icon"))->CanvasType(), E_UICanvasType::Foreground);

    // The banner is on the normal canvas, so its release must leave the blur camera as it was. The
    // split ends with the shop, the last foreground object, and the canvas returns to the UI
    // camera.
    EXPECT_TRUE(cache->Destroy(banner, 0));
    EXPECT_EQ(ui->BlurCamGo(), blur);
    EXPECT_TRUE(cache->Destroy(shop, 0));
    EXPECT_FALSE(cache->HasForegroundObjects());
    EXPECT_FALSE(ui->BlurCamGo());
    EXPECT_EQ(ui->CanvasRoot2D()->WorldCamera(), ui->UICamera());
}

TEST_F(QVUIGoCacheTest, ReleaseDestroysParksOrLeavesTheObject) {
    // Either flag is enough to rule out keeping the object: registered with noCache and released
    // with 0, it is destroyed just as if released with 1. With notifyResMgr off neither flag
    // matters, and the object stays where it was.
    struct Case {
        bool registeredNoCache;
        int32_t noCache;
        bool notifyResMgr;
        const char* expected;
    };
    for (auto [registeredNoCache, noCache, notifyResMgr, expected] :
         {Case{false, 1, true, "destroyed"}, Case{false, 0, true, "parked"}, Case{true, 0, true, "destroyed"},
          Case{false, 1, false, "left"}, Case{false, 0, false, "left"}, Case{true, 0, false, "left"}}) {
        SCOPED_TRACE(testing::Message() << registeredNoCache << noCache << notifyResMgr);
        const int32_t banner = Banner(registeredNoCache);
        const Ref<SceneObject> object = cache->GetGoCacheByInsId(banner)->sourceObj();
        cache->GetGoCacheByInsId(banner)->SetOverrideNotifyResMgr(notifyResMgr);
        EXPECT_TRUE(cache->Destroy(banner, noCache));
        // What is destroyed or parked is drawn no more from now on, though a destroyed one goes only at the frame's
        // end.
        EXPECT_EQ(object->IsActiveInHierarchy(), std::string_view(expected) == "left");
        Step();
        // The null test has to come first, because the reference turns empty once the object is
        // destroyed and the other branches follow its parent.
        const std::string state = !object                                          ? "destroyed"
                                  : object->Parent()->Name() == "_InvisibleCanvas" ? "parked"
                                  : object->Parent()->Name() == "Canvas"           ? "left"
                                                                                   : object->Parent()->Name();
        EXPECT_EQ(state, expected);
        // Parked and left objects outlive the release, so they are removed before the next case.
        if (object) object->Destroy();
    }
    EXPECT_EQ(cache->Count(), 0);
}

TEST_F(QVUIGoCacheTest, AnObjectDestroyedWithItsParentLeavesTheAssetLayerOnRelease) {
    const Ref<SceneObject> parent =
        SceneObject::Create("Holder", ui->GetRootCanvas(E_UICanvasType::Noraml)->GetSceneObject());
    const Ref<SceneObject> banner = QVAssetMgr::CreateUIGo("UI/Test/Banner", parent->GetTransform(), true);
    banner->GetComponent<QVUIControlInfoReg>()->Register("UI/Test/Banner", false, E_UICanvasType::Noraml, "", 0);
    TakeErrors();
    const int32_t id = banner->InstanceId();
    EXPECT_EQ(References("UI/Test/Banner"), 1);
    // The banner goes at once together with its parent, while its entry is still registered and
    // its asset reference still counted.
    parent->DestroyNow();
    // The entry exists even though its object does not, so the release succeeds and has to give
    // the reference back.
    EXPECT_TRUE(cache->Destroy(id, 0));
    Step();
    // A reference to a destroyed object already tests as empty, so the identity is compared to
    // show that the pool has really forgotten the id.
    EXPECT_EQ(ZR::Framework::SceneNodePool::GetSceneNodeByID(id).Identity(), nullptr);
    EXPECT_EQ(References("UI/Test/Banner"), 0);
}

TEST_F(QVUIGoCacheTest, HiddenPanelShowsWithItsEnterAnimationOnce) {
    const int32_t shop = Shop();
    const Ref<QVUIGoCache> entry = cache->GetGoCacheByInsId(shop);
    const Ref<engine::CanvasGroup> group = cache->GetComponent<engine::CanvasGroup>(shop);
    // Hiding does not deactivate the object. It sets alpha to 0, blocks interaction and shrinks
    // the scale to 0.001, and the alpha argument of 1 has no effect.
    EXPECT_TRUE(entry->SetVisible(false, 1));
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->Interactable());
    EXPECT_EQ(entry->rectTransform()->LocalScale(), Vec3(0.001f, 0.001f, 0.001f));
    EXPECT_TRUE(entry->sourceObj()->IsActive());

    EXPECT_TRUE(entry->SetVisible(true, 0.5f));
    EXPECT_TRUE(group->Interactable());
    EXPECT_EQ(entry->rectTransform()->LocalScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(entry->GetSimpleAnimation()->IsPlaying("_VisibleEnter"));
    // Half a second is past the clip's last key at 0.25, so alpha rests at the clip's 0.75 and not
    // at the 0.5 asked for.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);

    // On the second showing alpha is the 0.5 that was asked for.
    entry->SetVisible(false, 1);
    entry->SetVisible(true, 0.5f);
    EXPECT_EQ(group->Alpha(), 0.5f);
    // Icon's record lists an image and no canvas group, so there is nothing to fade and the call
    // returns false.
    EXPECT_FALSE(cache->GetGoCacheByInsId(cache->GetChild(shop, "Icon"))->SetVisible(true, 1));
}

TEST_F(QVUIGoCacheTest, PicturesAreCountedAndReleasedWithTheEntry) {
    const int32_t shop = Shop();
    const Ref<QVUIGoCache> icon = cache->GetGoCacheByInsId(cache->GetChild(shop, "Icon"));
    // The tag becomes a folder, AutoGen_ plus the tag, and the slashes of the path become dashes.
    EXPECT_EQ(QVUIGoCache::modifyPathByAutoGenTag("a/b/c", "T"), "AutoGen_T/a-b-c");
    EXPECT_EQ(icon->SetImage("a/b/c", "T"), 0);
    EXPECT_EQ(References("AutoGen_T/a-b-c"), 1);
    EXPECT_EQ(icon->SetImage("a/b/c", ""), 0);
    EXPECT_EQ(References("a/b/c"), 1);
    // SetImage reports success as 0 and failure as -1. The entry for List fails in the same way
    // below, because it has no image.
    EXPECT_EQ(icon->SetImage("Nothing/Here", ""), -1);
    EXPECT_TRUE(TakeError("Set Image Failed!! Path is : Nothing/Here ObjectName : Icon"));
    EXPECT_EQ(cache->GetGoCacheByInsId(cache->GetChild(shop, "List"))->SetImage("a/b/c", ""), -1);
    icon->SetImageAlpha(0.25f);
    EXPECT_EQ(icon->GetImage()->GetColor().a, 0.25f);

    const int32_t banner = Banner();
    const Ref<QVUIGoCache> picture = cache->GetGoCacheByInsId(banner);
    picture->SetRawImage("Texture/A");
    // The same path set again is not counted again, so one reference remains.
    picture->SetRawImage("Texture/A");
    EXPECT_EQ(References("Texture/A"), 1);
    picture->SetRawImage("Texture/B");
    EXPECT_EQ(picture->GetRawImage()->GetTexture()->Width(), 8);
    // Moving on to B does not give A back: the entry keeps both until its pictures are released.
    EXPECT_EQ(References("Texture/A"), 1);
    picture->SetRawImage("Texture/Missing");
    EXPECT_TRUE(TakeError("Set Raw Image Failed!! Path is : Texture/Missing Object Name : UI/Test/Banner"));
    // An empty path does not release the earlier pictures either, as the count of A below still
    // includes the one taken here.
    picture->SetRawImage("");

    // Another component's resource, counted as often as it is set.
    const auto load = [](Ref<engine::Image>, const std::string& path) {
        return static_cast<bool>(ZR::Framework::ResourceManager::Load(path));
    };
    picture->SetOtherTypeRes<engine::Image>("Texture/A", load);
    picture->SetOtherTypeRes<engine::Image>("Texture/A", load);
    // One reference comes from the raw image and two from the loads just above, which are counted
    // per call: 1 + 2 = 3.
    EXPECT_EQ(References("Texture/A"), 3);
    picture->SetOtherTypeRes<engine::Image>("Texture/Missing", load);
    EXPECT_TRUE(TakeError("Set Res Failed!! Res Type : engine.Image Path is : Texture/Missing"));
    TakeErrors();

    EXPECT_TRUE(cache->Destroy(shop, 1));
    EXPECT_TRUE(cache->Destroy(banner, 1));
    // The counts are read only after settling, when the releases of both trees have gone through.
    Settle();
    for (const char* name : {"a/b/c", "AutoGen_T/a-b-c", "Texture/A", "Texture/B"})
        EXPECT_EQ(References(name), 0) << name;
}

TEST_F(QVUIGoCacheTest, LateTexturesGoBackAndEveryLaterSetFadesIn) {
    const int32_t banner = Banner();
    const Ref<QVUIGoCache> entry = cache->GetGoCacheByInsId(banner);
    const Ref<engine::RawImage> image = entry->GetRawImage();
    entry->SetRawImageAsync("Texture/A");
    // The widget is transparent while the texture loads, so no blank rectangle shows. Alpha
    // returns to 1 once the picture is in place.
    EXPECT_EQ(image->Tint().a, 0);
    Settle();
    EXPECT_EQ(image->GetTexture()->Width(), 4);
    EXPECT_EQ(image->Tint().a, 1);
    EXPECT_EQ(References("Texture/A"), 1);

    // A load that yields nothing leaves the widget hidden, until a later picture is set.
    entry->ReleaseRawImage();
    entry->SetRawImageAsync("Texture/Missing");
    Settle();
    TakeErrors();
    EXPECT_EQ(image->Tint().a, 0);
    entry->SetRawImage("Texture/B");
    EXPECT_EQ(image->Tint().a, 1);

    // A load that ends after its entry went to another object gives its texture back.
    entry->ReleaseRawImage();
    entry->SetRawImageAsync("Texture/A");
    EXPECT_TRUE(cache->Destroy(banner, 1));
    std::vector<Ref<engine::RawImage>> others;
    // Registers further objects until one of them is given the very entry the banner had. Only
    // then could the late texture land on the wrong object.
    while (others.empty() || cache->GetGoCacheByInsId(others.back()->GetSceneObject()->InstanceId()) != entry) {
        // The banner's tree freed three entries, so at most three registrations of one entry each
        // should be needed. The limit also keeps the loop from running forever.
        ASSERT_LT(others.size(), 3u);
        const Ref<SceneObject> plain = Create("UI/Test/Plain");
        plain->GetComponent<QVUIControlInfoReg>()->Register("UI/Test/Plain", true, E_UICanvasType::Noraml, "", 0);
        others.push_back(plain->GetComponent<engine::RawImage>());
    }
    Settle();
    for (const Ref<engine::RawImage>& other : others) EXPECT_FALSE(other->GetTexture());
    EXPECT_EQ(References("Texture/A"), 0);
    EXPECT_EQ(References("Texture/B"), 0);
}

TEST_F(QVUIGoCacheTest, RawImageShowsThePictureAskedForLast) {
    // Each ask is a path, and whether it is loaded asynchronously; then the loads end.
    struct Ask {
        const char* path;
        bool async;
    };
    struct Case {
        std::vector<Ask> asks;
        int32_t width;
    };
    // The width names the winner, 4 for A and 8 for B. In the second case A is shown, B starts
    // loading and A is asked for again, so B must be dropped when it arrives. The third and fourth
    // do the same with a synchronous set last, which must beat a load still under way.
    const std::vector<Case> cases = {
        {{{"Texture/A", true}, {"Texture/B", true}}, 8},
        {{{"Texture/A", false}, {"Texture/B", true}, {"Texture/A", true}}, 4},
        {{{"Texture/A", false}, {"Texture/B", true}, {"Texture/A", false}}, 4},
        {{{"Texture/B", true}, {"Texture/A", false}}, 4},
        {{{"Texture/A", true}, {"Texture/B", true}, {"Texture/A", true}}, 4},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const int32_t banner = Banner();
        const Ref<QVUIGoCache> entry = cache->GetGoCacheByInsId(banner);
        for (const Ask& ask : cases[i].asks)
            ask.async ? entry->SetRawImageAsync(ask.path) : entry->SetRawImage(ask.path);
        Settle();
        ASSERT_TRUE(entry->GetRawImage()->GetTexture());
        EXPECT_EQ(entry->GetRawImage()->GetTexture()->Width(), cases[i].width);
        EXPECT_EQ(entry->GetRawImage()->Tint().a, 1);
        // The picture that lost must not keep a reference, even though its load ran to the end.
        EXPECT_EQ(References(cases[i].width == 4 ? "Texture/B" : "Texture/A"), 0);
        EXPECT_TRUE(cache->Destroy(banner, 1));
        Settle();
        EXPECT_EQ(References("Texture/A"), 0);
        EXPECT_EQ(References("Texture/B"), 0);
    }

    // A picture released while it loads does not come back.
    const int32_t banner = Banner();
    const Ref<QVUIGoCache> entry = cache->GetGoCacheByInsId(banner);
    entry->SetRawImageAsync("Texture/A");
    entry->ReleaseRawImage();
    Settle();
    EXPECT_FALSE(entry->GetRawImage()->GetTexture());
    EXPECT_EQ(References("Texture/A"), 0);
}

TEST_F(QVUIGoCacheTest, AtlasPicturesAreCountedForTheRegistrationThatAskedForThem) {
    const Ref<DynamicTextureMgr> atlas = DynamicTextureMgr::Ins();
    const int32_t shop = Shop();
    const Ref<QVUIGoCache> icon = cache->GetGoCacheByInsId(cache->GetChild(shop, "Icon"));
    // The path is given without its folder, and the atlas stores the picture under
    // DynamicRes/Texture/A. A path that already has the folder, as in the next test, is used as it
    // is.
    icon->SetImageDynamic("Texture/A");
    Settle();
    ASSERT_TRUE(atlas->GetSprite("DynamicRes/Texture/A"));
    EXPECT_EQ(icon->GetImage()->GetSprite(), atlas->GetSprite("DynamicRes/Texture/A")->sprite);
    EXPECT_EQ(atlas->GetSprite("DynamicRes/Texture/A")->count, 1);

    // The debug console shows a page on a UI handle's raw image.
    const int32_t banner = Banner();
    EXPECT_EQ(DynamicTextureMgr::ShowPackerTextureByGameObjId(banner, 0, 3), 0);
    // The sprite's texture is the whole atlas page, and that page is what the raw image now shows.
    EXPECT_EQ(cache->GetComponent<engine::RawImage>(banner)->GetTexture(),
              atlas->GetSprite("DynamicRes/Texture/A")->sprite->GetTexture());
    // For a handle nobody registered the result is 3, the same as the last argument, where the
    // known handle gave 0.
    EXPECT_EQ(DynamicTextureMgr::ShowPackerTextureByGameObjId(12345, 0, 3), 3);

    // Released before the picture is ready: nobody counts it.
    icon->SetImageDynamic("Texture/B");
    // The release comes while B is still on its way, so B must not be counted on arrival. The
    // count on A falls to zero as well, and neither stays in the atlas.
    cache->Destroy(shop, 0);
    Settle();
    EXPECT_FALSE(atlas->GetSprite("DynamicRes/Texture/A"));
    EXPECT_FALSE(atlas->GetSprite("DynamicRes/Texture/B"));
}

TEST_F(QVUIGoCacheTest, AtlasPictureAskedForAgainWinsOverOneStillOnItsWay) {
    const Ref<DynamicTextureMgr> atlas = DynamicTextureMgr::Ins();
    const Ref<QVUIGoCache> icon = cache->GetGoCacheByInsId(cache->GetChild(Shop(), "Icon"));
    const Ref<QVUIGoCache> banner = cache->GetGoCacheByInsId(Banner());
    const Ref<engine::Image> image = icon->GetImage();
    // The null check comes first because the atlas has no record for a picture it does not hold.
    // The image must also be active, so a right sprite on a hidden widget does not pass.
    const auto showsA = [&] {
        const Ref<SpriteRecord> shown = atlas->GetSprite("DynamicRes/Texture/A");
        return shown && image->GetSprite() == shown->sprite && image->GetSceneObject()->IsActive();
    };
    icon->SetImageDynamic("DynamicRes/Texture/A");
    Settle();
    ASSERT_TRUE(showsA());
    icon->SetImageDynamic("DynamicRes/Texture/A");
    Settle();
    EXPECT_EQ(atlas->GetSprite("DynamicRes/Texture/A")->count, 1) << "shown already: not asked for again";

    // As a recycled list item does when it is scrolled away and back before its new picture is ready, whether that
    // is being packed or waits behind another.
    for (const bool queued : {false, true}) {
        SCOPED_TRACE(queued);
        // Drops the B that the banner may hold from the round before, so that B is not already at
        // hand when the icon asks for it.
        banner->ReleaseDT();
        if (queued) banner->SetImageDynamic("DynamicRes/Texture/B");
        icon->SetImageDynamic("DynamicRes/Texture/B");
        icon->SetImageDynamic("DynamicRes/Texture/A");
        Settle();
        EXPECT_TRUE(showsA());
        // Giving the picture up and asking for it again must load it anew, and it leaves A shown
        // for the next round.
        icon->ReleaseDT();
        icon->SetImageDynamic("DynamicRes/Texture/A");
        Settle();
    }

    // After a picture that cannot be shown, the one shown before can be shown again.
    icon->SetImageDynamic("DynamicRes/Texture/Missing");
    Settle();
    // Both errors belong to the one failed request, the first from the asset lookup and the second
    // from the atlas.
    EXPECT_TRUE(TakeError("assetInfo not exists. DynamicRes/Texture/Missing 0"));
    EXPECT_TRUE(TakeError("DT : cannt find image ! path : DynamicRes/Texture/Missing"));
    icon->SetImageDynamic("DynamicRes/Texture/A");
    Settle();
    EXPECT_TRUE(showsA());
}

TEST_F(QVUIGoCacheTest, PointerReachesARegisteredButtonUntilItsPanelIsReleased) {
    const int32_t shop = Shop();
    int32_t clicks = 0;
    const Ref<engine::Button> buy = cache->GetComponent<engine::Button>(cache->GetChild(shop, "Buy"));
    buy->onClick += [&clicks] { ++clicks; };
    Step();
    // The position is worked out while the button is on screen and kept, because the second click
    // has to go to the same place after the panel has left.
    const testing_support::ScreenSpot where(buy);
    mouse.Click(where);
    EXPECT_EQ(clicks, 1);
    // With noCache 0 the panel is parked, not destroyed, so the button and its click handler still
    // exist. The count staying at 1 shows that the pointer no longer reaches them.
    cache->Destroy(shop, 0);
    Step();
    // A tap where it showed reaches nothing now.
    mouse.Click(where.position);
    EXPECT_EQ(clicks, 1);
}

TEST_F(QVUIGoCacheTest, ThousandsOfHandlesStayFoundWhileOthersGoInAnyOrder) {
    constexpr int32_t kCount = 3000;
    std::vector<Ref<SceneObject>> objects;
    for (int32_t i = 0; i < kCount; ++i) {
        const Ref<SceneObject> widget = SceneObject::Create("Widget");
        const Ref<QVUIControlInfoReg> reg = widget->AddComponent<QVUIControlInfoReg>();
        // Each widget has the same key. Keys of plain controls need not be unique, unlike panel
        // names, so the full count is still reached below.
        reg->controlRegInfo = QVUIControlInfoReg::RegCtlInfo{.key = "Widget", .sourceGo = widget};
        reg->Register("Test/Widget", true, E_UICanvasType::Noraml, "", 0);
        objects.push_back(widget);
    }
    EXPECT_EQ(cache->Count(), kCount);
    // Two in three go, scattered, so that entries that followed them in the table must move back to be found.
    std::vector<bool> kept(kCount, true);
    for (int32_t step = 0; step < kCount; ++step) {
        // 7919 shares no factor with 3000, so the steps visit each index exactly once in a
        // scattered order: 0, 1919, 838 and so on.
        const int32_t i = static_cast<int32_t>((static_cast<int64_t>(step) * 7919) % kCount);
        // Multiples of 3 stay, which leaves 3000 / 3 = 1000 entries.
        if (i % 3 == 0) continue;
        EXPECT_TRUE(cache->Destroy(objects[i]->InstanceId(), 1));
        kept[i] = false;
    }
    EXPECT_EQ(cache->Count(), kCount / 3);
    for (int32_t i = 0; i < kCount; ++i) {
        const int32_t handle = objects[i]->InstanceId();
        if (kept[i]) {
            ASSERT_EQ(cache->GetGoCacheByInsId(handle)->sourceObj(), objects[i]) << i;
            ASSERT_EQ(cache->GetTransform(handle), objects[i]->GetTransform()) << i;
        } else {
            // Released handles have to miss as well. A stale slot would return an entry here or
            // let the second Destroy succeed.
            ASSERT_FALSE(cache->GetGoCacheByInsId(handle)) << i;
            ASSERT_FALSE(cache->GetTransform(handle)) << i;
            ASSERT_FALSE(cache->Destroy(handle, 1)) << i;
        }
    }
}

TEST_F(QVUIGoCacheTest, TheTransformOfAHandleFollowsItsReplacement) {
    const Ref<SceneObject> widget = SceneObject::Create("Widget");
    const Ref<QVUIControlInfoReg> reg = widget->AddComponent<QVUIControlInfoReg>();
    reg->controlRegInfo = QVUIControlInfoReg::RegCtlInfo{.key = "Widget", .sourceGo = widget};
    reg->Register("Test/Widget", true, E_UICanvasType::Noraml, "", 0);
    const int32_t handle = widget->InstanceId();
    const Ref<Transform> plain = cache->GetTransform(handle);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(Cast<engine::UiTransform>(plain));
    // Adding a UI transform replaces the plain one, so the manager must not go on answering with
    // the transform it returned before.
    const Ref<engine::UiTransform> rect = widget->AddComponent<engine::UiTransform>();
    EXPECT_EQ(cache->GetTransform(handle), rect);
    // The object is destroyed directly and the handle is never released, yet the transform must
    // come back empty once the frame has ended.
    widget->Destroy();
    Step();
    EXPECT_FALSE(cache->GetTransform(handle));
}

TEST_F(QVUIGoCacheTest, UnknownHandlesAnswerNothing) {
    EXPECT_EQ(cache->GetChild(12345, "Icon"), 0);
    EXPECT_EQ(cache->GetSceneNodeName(12345), "");
    // 0 is what GetChild answers for a missing child, so the result of a failed lookup can be
    // passed on and simply finds nothing.
    EXPECT_FALSE(cache->GetGoCacheByInsId(0));
    EXPECT_FALSE(cache->GetRectTransform(12345));
    EXPECT_FALSE(cache->GetComponent<engine::Image>(12345));
    EXPECT_FALSE(cache->TesselGetComponent<engine::Image>(12345));
    EXPECT_FALSE(cache->GetComponents<engine::Image>(12345));
    EXPECT_FALSE(cache->Destroy(12345, 1));
    // There is no result to compare: the call only has to return without harm for an unknown
    // handle.
    cache->SetActive(12345, false);
    EXPECT_FALSE(cache->GetPanelGoCache(""));
}

}  // namespace
}  // namespace QVClient
