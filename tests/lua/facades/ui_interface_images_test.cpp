// Pictures that the scripts put on UI objects by handle.

#include <gmock/gmock.h>

#include "assets/loading/object_reference1.h"
#include "assets/qv_asset_mgr.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"

namespace QVClient {
namespace {

using testing_support::AssetKind, testing_support::Picture;

// Prefab with three cases of child: Icon registers its Image, Art registers its RawImage, and Bare
// has an Image that the registration leaves out. Bare's handle therefore resolves although no
// image is registered for it.
constexpr auto kCard = R"({
    "components": {
        "UiTransform": {},
        "QVUIPanelInfoReg": {"Panelname": "Card", "panelRegInfo": {"key": "CardPanel", "sourceGo": "@",
            "m_childCtlRegInfo": [
                {"key": "Icon", "sourceGo": "@Icon", "m_comRegInfo": ["@Icon:Image"]},
                {"key": "Art", "sourceGo": "@Art", "m_comRegInfo": ["@Art:RawImage"]},
                {"key": "Bare", "sourceGo": "@Bare"}]}}
    },
    "children": [
        {"name": "Icon", "components": {"UiTransform": {}, "Image": {}}},
        {"name": "Art", "components": {"UiTransform": {}, "RawImage": {}}},
        {"name": "Bare", "components": {"UiTransform": {}, "Image": {}}}
    ]})";

// Keeps one registered card on a UI root, with the handles of its children both as fields and as
// Lua globals. The scripts act through the handles, and the C++ side reads the same components
// back.
class UIInterfaceImagesTest : public testing_support::ScriptFixture {
protected:
    UIInterfaceImagesTest() {
        BootSample();
        // Texture/A is 4 wide and Texture/B is 8, so the width tells which one is shown. The
        // sprite exists as a/b/c and as AutoGen_T/a-b-c, the name that the path gets with the tag
        // T: the tag goes into the prefix and dashes replace the slashes.
        ui = testing_support::StartUiRoot({{"card.dat",
                                            {{"UI/Card", "ui/Card.template.json", kCard},
                                             {"Texture/A", "a.png", Picture(4, 4), AssetKind::Texture2D},
                                             {"Texture/B", "b.png", Picture(8, 4), AssetKind::Texture2D},
                                             {"a/b/c", "abc.png", Picture(), AssetKind::Sprite},
                                             {"AutoGen_T/a-b-c", "tagged.png", Picture(), AssetKind::Sprite},
                                             {"Material/CardIconUnused", "grey.material.json",
                                              R"({"shader": "Unlit/Texture"})", AssetKind::Material}}}});
        const Ref<SceneObject> card = QVAssetMgr::CreateUIGo("UI/Card", ui->GetRootCanvas(E_UICanvasType::Noraml));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a constructor.
        // Registration comes before the handles are fetched, since it makes them known.
        EXPECT_TRUE(card->GetComponent<QVUIPanelInfoReg>()->Register("UI/Card", false, E_UICanvasType::Noraml, "", 0));
        panel = card->InstanceId();
        icon = QVUIGoCacheMgr::Ins()->GetChild(panel, "Icon");
        art = QVUIGoCacheMgr::Ins()->GetChild(panel, "Art");
        bare = QVUIGoCacheMgr::Ins()->GetChild(panel, "Bare");
        Lua(Format("UI = QVClient.LuaInterface.UIInterface icon, art, bare = {0}, {1}, {2}", icon, art, bare));
    }

    // Asynchronous loads need several ticks to end. A fixed 16 rounds of the frame step and the
    // asset manager's update are run, with no wait for a signal, so this also serves loads that
    // fail or whose result is dropped.
    void Settle() {
        for (int tick = 0; tick < 16; ++tick) {
            Step();
            ZR::Framework::AssetManager::Update();
        }
    }

    Ref<engine::Image> IconImage() const { return QVUIGoCacheMgr::Ins()->GetComponent<engine::Image>(icon); }
    Ref<engine::RawImage> ArtImage() const { return QVUIGoCacheMgr::Ins()->GetComponent<engine::RawImage>(art); }

    Ref<QVUIManager> ui;
    int32_t panel = 0, icon = 0, art = 0, bare = 0;
};

TEST_F(UIInterfaceImagesTest, EverySuccessfulTextureFadesInAfterAnEmptyLoad) {
    const Ref<engine::RawImage> image = ArtImage();
    // The last argument 1 loads asynchronously and fades the image out by its alpha meanwhile; 0
    // sets the picture within the call.
    Lua("UI.SetRawImage(art, 'Texture/Missing', 1)");
    EXPECT_EQ(image->Tint().a, 0);
    Settle();
    TakeErrors();
    EXPECT_EQ(image->Tint().a, 0);  // nothing came: still faded out

    // A later immediate set shows its picture.
    Lua("UI.SetRawImage(art, 'Texture/A', 0)");
    // No Settle comes before this check: an immediate set must have both its texture and full
    // alpha in place when it returns.
    EXPECT_EQ(image->GetTexture()->Width(), 4);
    EXPECT_EQ(image->Tint().a, 1);

    // And so does a later asynchronous one, after another empty load.
    Lua("UI.ReleaseRawImage(art) UI.SetRawImage(art, 'Texture/Missing', 1)");
    Settle();
    TakeErrors();
    EXPECT_EQ(image->Tint().a, 0);
    Lua("UI.SetRawImage(art, 'Texture/B', 1)");
    Settle();
    EXPECT_EQ(image->GetTexture()->Width(), 8);
    EXPECT_EQ(image->Tint().a, 1);
    // One picture on show holds one reference.
    EXPECT_EQ(ZR::Framework::ObjectReference1::GetObjectRefCount("Texture/B"), 1);

    // The same path again is ignored; releasing gives the texture back.
    Lua("UI.SetRawImage(art, 'Texture/B', 0) UI.ReleaseRawImage(art)");
    // Had the second set of the same path taken another reference, the single release would leave
    // the count below at 1.
    EXPECT_FALSE(image->GetTexture());
    EXPECT_EQ(ZR::Framework::ObjectReference1::GetObjectRefCount("Texture/B"), 0);
}

TEST_F(UIInterfaceImagesTest, ARawImageShowsTheTextureAskedForLastWhicheverLoadEndsLast) {
    using ZR::Framework::ObjectReference1;
    const Ref<engine::RawImage> image = ArtImage();

    // An older load that ends after a newer immediate picture is given back, not shown.
    Lua("UI.SetRawImage(art, 'Texture/A', 1) UI.SetRawImage(art, 'Texture/B', 0)");
    // Both calls ran in one script chunk with no tick between them, so the load of A was still
    // under way when B was shown.
    Settle();
    EXPECT_EQ(image->GetTexture()->Width(), 8);
    EXPECT_EQ(ObjectReference1::GetObjectRefCount("Texture/A"), 0);

    // Asking again for the picture shown while another one is on its way keeps the one shown.
    Lua("UI.SetRawImage(art, 'Texture/A', 1) UI.SetRawImage(art, 'Texture/B', 1)");
    // B was on show already. Asking for it again still has to make the load of A obsolete, or A
    // would take its place on arrival.
    Settle();
    EXPECT_EQ(image->GetTexture()->Width(), 8);
    EXPECT_EQ(ObjectReference1::GetObjectRefCount("Texture/A"), 0);
    // B keeps the one reference it had; the repeated request must not add a second.
    EXPECT_EQ(ObjectReference1::GetObjectRefCount("Texture/B"), 1);

    // A load on its way when the picture is released shows nothing.
    Lua("UI.ReleaseRawImage(art) UI.SetRawImage(art, 'Texture/A', 1) UI.ReleaseRawImage(art)");
    // The first release gives back B, left from the step before, and the second one comes while A
    // is still loading. So both counts have to end at 0.
    Settle();
    EXPECT_FALSE(image->GetTexture());
    EXPECT_EQ(ObjectReference1::GetObjectRefCount("Texture/A"), 0);
    EXPECT_EQ(ObjectReference1::GetObjectRefCount("Texture/B"), 0);
}

TEST_F(UIInterfaceImagesTest, SpritesColoursAndAlphaGoOnTheRegisteredImage) {
    const Ref<engine::Image> image = IconImage();
    Lua("UI.SetIconByPath(icon, 'a/b/c', 'T')");
    ASSERT_TRUE(image->GetSprite());
    // The count is looked up under the tagged name, which shows that the tag chose this sprite and
    // not the plain a/b/c.
    EXPECT_EQ(ZR::Framework::ObjectReference1::GetObjectRefCount("AutoGen_T/a-b-c"), 1);
    Lua("UI.ReleaseImage(icon)");
    EXPECT_FALSE(image->GetSprite());
    EXPECT_EQ(ZR::Framework::ObjectReference1::GetObjectRefCount("AutoGen_T/a-b-c"), 0);

    struct Case {
        const char* call;
        engine::Color expected;
    };
    for (const Case& c : {
             // The parts run from 0 to 255, so 51 becomes 51 / 255 = 0.2, and the alpha is set to
             // 1. In the hex form a fourth pair is the alpha: 80 is 128, or about 0.5. Text that
             // cannot be read as a colour gives zero in all four parts.
             Case{"UI.SetImageColorByRGB(icon, 255, 0, 51)", {1, 0, 0.2f, 1}},
             Case{"UI.SetImageColorByHEX(icon, '00FF0080')", {0, 1, 0, 128 / 255.f}},
             Case{"UI.SetImageColorByHEX(icon, '#00FF00')", {0, 0, 0, 0}},  // "#" is put in front once more
             Case{"UI.SetImageColorByHEX(icon, nil)", {0, 0, 0, 0}},
         }) {
        Lua(c.call);
        const engine::Color got = image->GetColor();
        EXPECT_NEAR(got.r, c.expected.r, 1e-3) << c.call;
        EXPECT_NEAR(got.g, c.expected.g, 1e-3) << c.call;
        EXPECT_NEAR(got.b, c.expected.b, 1e-3) << c.call;
        EXPECT_NEAR(got.a, c.expected.a, 1e-3) << c.call;
    }
    // Starts from white because the last case left the colour at zero. SetImageAlpha then changes
    // the alpha alone. Both 0.25 and 0.5 are exact in binary, so the checks can compare without a
    // tolerance.
    Lua("UI.SetImageColorByRGB(icon, 255, 255, 255) UI.SetImageAlpha(icon, 0.25) UI.SetFillAmount(icon, 0.5)");
    EXPECT_EQ(image->GetColor(), (engine::Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(image->FillAmount(), 0.5f);

    // An image that is on the object but not registered for the handle is left alone.
    Lua("UI.SetImageColorByRGB(bare, 0, 0, 0) UI.SetIconByPath(bare, 'a/b/c', '')");
    // Fetched from the source object itself, past the registration, because Bare registers no
    // component.
    const Ref<engine::Image> unregistered =
        QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(bare)->sourceObj()->GetComponent<engine::Image>();
    EXPECT_EQ(unregistered->GetColor(), engine::Color::White());
    EXPECT_FALSE(unregistered->GetSprite());
    TakeErrors();
}

TEST_F(UIInterfaceImagesTest, GreyMaterialsAndGildingAlpha) {
    const Ref<engine::Image> image = IconImage();
    const Ref<engine::RawImage> raw = ArtImage();
    Lua("UI.SetImageGray(icon, true) UI.SetRawImageGray(art, true)");
    ASSERT_TRUE(image->GetMaterial());
    // Both graphics hold the same material object and not two copies, so a property changed on it
    // through one of them changes for the other as well.
    EXPECT_EQ(image->GetMaterial(), raw->GetMaterial());
    EXPECT_EQ(raw->GetColor().a, 1);  // greying never changes the alpha
    // Kept so that the checks below can compare by identity after the material has been changed.
    const Ref<engine::Material> grey = image->GetMaterial();
    // The two calls leave the grey material in different ways: one switches greying off, the other
    // puts a gilding material in its place and also sets the alpha to its last argument.
    Lua("UI.SetImageGray(icon, false) UI.SetGildingMat(art, 0, false, 0.5)");
    EXPECT_NE(image->GetMaterial(), grey);
    EXPECT_NE(raw->GetMaterial(), grey);
    EXPECT_EQ(raw->GetColor().a, 0.5f);
    Lua("UI.SetImageMaterial(icon, 'Material/CardIconUnused') UI.SetImageMaterial(icon, 'Texture/A')");
    const Ref<engine::Material> kept = image->GetMaterial();
    Lua("UI.SetImageMaterial(icon, '')");
    EXPECT_NE(image->GetMaterial(), kept);
    TakeErrors();
}

TEST_F(UIInterfaceImagesTest, UnknownHandlesAndItemsGiveTheDefaults) {
    // The default depends on the kind of answer: -1 from a set that reports its result, 0 for a
    // rarity level and an empty string for a path.
    EXPECT_EQ(Lua<int32_t>("return UI.SetRareImageByItemId(424242, 1)"), -1);
    EXPECT_EQ(Lua<int32_t>("return UI.getRareLevel(-5)"), 0);
    EXPECT_EQ(Lua<std::string>("return UI.tryGetResPathByItemId(-5)"), "");
    EXPECT_EQ(Lua<int32_t>("return UI._SetRareImageByItemId(nil, -5)"), -1);
    // The first three handles name nothing. The other two are real but lack a component that some
    // calls want, as icon has no RawImage and art has no Image. The asserts check the calls that
    // answer; for the others it is enough that they return without raising an error.
    Lua(R"(
        for _, h in ipairs({0, -1, 424242, icon, art}) do
            UI.SetIconByPath(h, nil, nil) UI.SetRawImage(h, nil, 1) UI.SetRawImageById(h, -7, 0)
            UI.DOFillAmount(h, 1, 0.1, nil, nil) UI.SetNativeSize(h) UI.SetRawImageNativeSize(h)
            UI.SetImageType(h, 99) UI.SetRawImageRaycastTarget(h, false) UI.SetLastCaptureScreen(h, true)
            UI.ChangeGray(h, true) UI.ChangeGrayByPath(h, 'Material/CardIconUnused', true)
            UI.SetRawImageGrayByPath(h, nil, true, 2) UI.SetClassItem(h, -3, true) UI.SetEquipIcon(h, -3)
            UI.SetImageByItemId(h, -3, nil) UI.SetImageByItemIdDynamic(h, -3) UI.SetImageDynamicByID(h, -3)
            UI.ReleaseImage(h) UI.ReleaseRawImage(h)
            UI.SetDeckIcon(h, -3) UI.SetEquipHeroIcon(h, -3) UI.SetDeckHeroImage(h, -3) UI.SetHeroBigIcon(h, -3)
            UI.SetDeckHeroImageBySkinID(h, -3) UI.SetHeroIllustration(h, -3) UI.SetHeroIconByHeroID(h, -3, 2)
            UI.SetHeroIconByHeroIdDynamic(h, -3, 1) UI.SetCardIconByCardID(h, -3) UI.SetCardIconByCardIdDynamic(h, -3)
            UI.SetPortrait(h, -3) UI.SetCardBigPic(h, -3) UI.SetLiteCard(h, -3, 1, 1)
            UI.SetCommonCardDesc(h, 1, -3, 0, true)
            assert(UI.SetCardViewItemInfo(h, h, h, h, 1, 2, 0, 1, 1) == 0)
            assert(UI.DoShareLastCaptureTexture(h, nil) == -1 and UI.DoShareLastCaptureTexture(h, {1, 2}) == -1)
        end
        assert(UI.GetDeckTexPathByCardId(-3) == '' and UI.GetDeckTexPathByBossId(-3) == '')
        assert(UI.GetDeckIconTexPathByBossID(-3) == ''))");
    // Lets the loads started by the loop end and takes their log lines, so that the check of the
    // log further down sees the lines of its own call.
    Settle();
    TakeErrors();
    // A list with something other than numbers is refused with a log line.
    EXPECT_EQ(Lua<int32_t>("return UI.DoShareLastCaptureTexture(icon, {1, 'wechat'})"), -1);
    // The list {1, 2} also gave -1 in the loop above, so the return value alone does not show a
    // refusal; the log line does. The first element here is a number, so the second one is the
    // cause.
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("DoShareLastCaptureTexture: error")));
    Settle();
    TakeErrors();
}

TEST_F(UIInterfaceImagesTest, ItemEquipmentAndClassPicturesComeFromTheirRows) {
    // The tables refer to each other by number: item 1 has rarity 2, and row 2 of RareStat holds
    // the frame for it. The path a/b/c is among the fixture's assets and Frame/None is not, which
    // decides whether a set succeeds.
    testing_support::InstallTables({
        {"Item", R"({ ID = 1, ItemType = "Gold", ItemIcon = "a/b/c", Rarity = 2 },
                    { ID = 7, ItemType = "Card", ItemIcon = "a/b/c", Rarity = 1 })"},
        {"RareStat", R"({ ID = 0, CardIconFrame = "Frame/None" }, { ID = 2, CardIconFrame = "a/b/c" },
                        { ID = 3, EquipRarityImage = "a/b/c" })"},
        {"Equip", R"({ ID = 5, ItemIcon = "a/b/c" })"},
        {"Class", R"({ ID = 0, TextRGB = "FF0000" }, { ID = 4, DeckIcon = "a/b/c", TextRGB = "00FF00" })"},
    });
    testing_support::LoadTables();
    const Ref<engine::Image> image = IconImage();
    EXPECT_EQ(Lua<std::string>("return UI.tryGetResPathByItemId(1)"), "a/b/c");
    EXPECT_EQ(Lua<std::string>("return UI.tryGetResPathByItemId(7)"), "");  // a card's picture is its builder's
    EXPECT_EQ(Lua<int32_t>("return UI.getRareLevel(1)"), 2);
    // Item 99 has no row, so the frame is that of row 0 in RareStat.
    EXPECT_EQ(Lua<std::string>("return UI.tryGetIconFrameByItemId(99)"), "Frame/None");  // rarity 0
    EXPECT_EQ(Lua<int32_t>("return UI.SetRareImageByItemId(icon, 1)"), 0);
    EXPECT_EQ(Lua<int32_t>("return UI.SetRareImageByItemId(icon, 99)"), -1);  // its frame does not load
    TakeErrors();

    // These calls take their picture from different places: ItemIcon of an item, ItemIcon of a
    // piece of equipment, EquipRarityImage of a rarity and DeckIcon of a class.
    const char* sets[] = {"UI.SetImageByItemId(icon, 1, '')", "UI.SetEquipIcon(icon, 5)", "UI.SetItemFrame(icon, 3)",
                          "UI.SetClassItem(icon, 4, false)"};
    for (const char* set : sets) {
        // Without this, a sprite left by the set before would let the next check pass.
        Lua("UI.ReleaseImage(icon)");
        Lua(set);
        EXPECT_TRUE(image->GetSprite()) << set;
    }
    // With true as the last argument the class's TextRGB colours the image: 00FF00 gives pure
    // green with alpha 1.
    Lua("UI.SetClassItem(icon, 4, true)");
    EXPECT_EQ(image->GetColor(), (engine::Color{0, 1, 0, 1}));
    Lua("UI.SetClassItem(icon, 12, true)");  // no row: the colour of class 0
    EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 0, 1}));
    TakeErrors();
}

TEST_F(UIInterfaceImagesTest, EditDeckAnimationKeepsTheShownTextureBehindTheNextOne) {
    const Ref<engine::RawImage> raw = ArtImage();
    // The animation needs a texture to start from, and its answer tells the script whether it
    // could run.
    EXPECT_FALSE(Lua<bool>("return UI.PlayEditDeckAnim(art, 0, 0)"));  // nothing shown yet
    Lua("UI.SetRawImage(art, 'Texture/A', 0)");
    const Ref<engine::Texture> first = raw->GetTexture();
    // Without a material of its own, the shared one is left alone.
    EXPECT_TRUE(Lua<bool>("return UI.PlayEditDeckAnim(art, 0, 0)"));
    // A back texture put on the default material would reach whatever else draws with it.
    EXPECT_FALSE(engine::Material::DefaultSprite()->GetTexture("_BackTexture"));
    // Greying gives the image a material other than the default one, which can then take the shown
    // texture as its back texture.
    Lua("UI.SetRawImageGray(art, true)");
    EXPECT_TRUE(Lua<bool>("return UI.PlayEditDeckAnim(art, 0, 0)"));
    EXPECT_EQ(raw->GetMaterial()->GetTexture("_BackTexture"), first);
    // The handle is valid, but icon has an Image and no RawImage.
    EXPECT_FALSE(Lua<bool>("return UI.PlayEditDeckAnim(icon, 0, 0)"));
}

TEST_F(UIInterfaceImagesTest, FillTweenCallsBackWithTheControl) {
    // The last table is passed to the callback as its argument, which is how the script learns
    // whose tween has ended. The variable is reset first so that an older value cannot pass the
    // check.
    Lua("heard = nil UI.DOFillAmount(icon, 0.25, 0.1, function(ctl) heard = ctl.name end, {name = 'bar'})");
    // Twice the tween's 0.1 seconds, so it has surely ended and the fill must sit exactly on its
    // target.
    StepSeconds(0.2);
    EXPECT_EQ(IconImage()->FillAmount(), 0.25f);
    EXPECT_EQ(Lua<std::string>("return heard"), "bar");
}

}  // namespace
}  // namespace QVClient
