/*
 * Checks how game code gets assets by name and gives them back, with reference counts as the main
 * evidence. ResourceManager is the entry for screens and widgets, QVAssetMgr loads beneath it or
 * directly, and AtlasSprites maps a sprite name to its atlas. Each successful load or widget
 * assignment takes a reference that has to be released, through a call or through a record or game
 * phase that remembers it. Several tests therefore end by requiring that nothing is loaded or that
 * one known holder is left.
 */
#include "assets/game_phase.h"
#include "assets/paths/atlas_sprites.h"
#include "assets/paths/resource_manager.h"
#include "assets/paths/use_records.h"
#include "assets/qv_asset_mgr.h"
#include "binding/lua_vm.h"
#include "boot/data/table_loader.h"
#include "core/app/game_entry.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/render/atlas_requests.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/asset_source.h"
#include "engine/text/inline_sprites.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "lua/qv_lua_manager.h"
#include "resource_fixture.h"
#include "support/game/table_data.h"
#include "tables/string_local.h"

namespace ZR::Framework {
namespace {

using engine::AsyncOperation, engine::Image, engine::PixelTexture, engine::RawImage, QVClient::QVAssetMgr;
using Resources = ResourceManager;
using PathTest = testing_support::ResourceFixture;

TEST_F(PathTest, OperationCarriesTheAssetHoweverItWasLoaded) {
    // With true the second request joins a load that is still running; with false the first has
    // finished within its call. The callers must not be able to tell the difference in the asset
    // they get.
    for (const bool inBackground : {true, false}) {
        SCOPED_TRACE(inBackground);
        StaticConfig::isAsyncLoad = inBackground;
        const Ref<AsyncOperation> first = QVAssetMgr::LoadAsync("Card");
        Ref<engine::Asset> calledBack;
        // No operation comes back from this call, so the callback is the one way to the asset.
        EXPECT_FALSE(Resources::LoadAsync("Card", [&](auto& done) { calledBack = QVAssetMgr::CastObject(done); }));
        EXPECT_EQ(first->IsDone(), !inBackground);
        Settle();
        const Ref<AsyncOperation> known = QVAssetMgr::LoadAsync("Card");
        ASSERT_TRUE(calledBack);
        EXPECT_EQ(QVAssetMgr::CastObject(first), calledBack);
        EXPECT_EQ(QVAssetMgr::CastObject(known), calledBack);
        // Three requests were made for one asset, so it takes three releases to unload it, even
        // though the first two shared a load.
        for (int holder = 0; holder < 3; ++holder) EXPECT_TRUE(Resources::Release("Card"));
        ExpectNothingLoaded();
    }
}

TEST_F(PathTest, EnginesRequestGivesItsAssetOnlyWhileRunningFromBundles) {
    StaticConfig::isAsyncLoad = true;
    const Ref<AsyncOperation> loading = QVAssetMgr::LoadAsync("Card");
    ASSERT_TRUE(StepUntil([&] { return loading->IsDone(); }));
    // CastObject reads the flag at the time of the call, so the same finished operation gives
    // nothing now and its texture once the flag is back.
    StaticConfig::RUN_VIA_BUNDLES = false;
    EXPECT_FALSE(QVAssetMgr::CastObject(loading));
    StaticConfig::RUN_VIA_BUNDLES = true;
    EXPECT_TRUE(Cast<PixelTexture>(QVAssetMgr::CastObject(loading)));
    EXPECT_FALSE(QVAssetMgr::CastObject(nullptr));
    Settle();
    QVAssetMgr::Release("Card");
    ExpectNothingLoaded();
}

TEST_F(PathTest, ReleaseBetweenTheOperationAndTheTickIsHonouredOnce) {
    const Ref<AsyncOperation> loading = QVAssetMgr::LoadAsync("Card");
    // Nothing has been loaded yet, so there is nothing to give back and the load goes on.
    EXPECT_FALSE(QVAssetMgr::Release("Card"));
    ASSERT_TRUE(StepUntil([&] { return loading->IsDone(); }));
    // The operation is done but the manager has not yet ticked. The load's single reference can be
    // released already, and the second attempt is refused.
    EXPECT_TRUE(QVAssetMgr::Release("Card"));
    EXPECT_FALSE(QVAssetMgr::Release("Card"));
    ExpectNothingLoaded();
}

TEST_F(PathTest, CancelDoesNotGiveBackWhatACallerHasReleased) {
    Resources::Load("Card");
    // The asset is in memory, so the operation carries it at once, while the request itself still
    // waits to be settled. This brings the count to 2.
    EXPECT_TRUE(QVAssetMgr::CastObject(QVAssetMgr::LoadAsync("Card")));
    QVAssetMgr::Release("Card");
    // The release above has used up the request's reference. If the cancel returned it again, the
    // count would fall to 0 and the first holder would lose Card.
    QVAssetMgr::ClearBeforeLoading();
    Settle();
    EXPECT_EQ(References("Card"), 1);
}

TEST_F(PathTest, CancelledLoadLetsGoOfItsOperation) {
    // A weak handle, so that the test does not itself keep the operation alive and hide a leftover
    // owner.
    const Weak<AsyncOperation> loading = QVAssetMgr::LoadAsync("Lamp");
    QVAssetMgr::ClearBeforeLoading();
    ExpectNothingLoaded();
    EXPECT_FALSE(loading);
}

TEST_F(PathTest, UserCallbackHearsOfTheManagersLoadsOnly) {
    std::string heard;
    Resources::userCallback = [&](const std::string& path) { heard += path + ";"; };
    Resources::Load("Lamp");
    QVAssetMgr::Load("Spark");
    Resources::LoadAsync("Card");
    // Spark is missing because it was loaded past ResourceManager. Card is reported when it is
    // asked for, before its load has finished.
    EXPECT_EQ(heard, "Lamp;Card;");
}

TEST_F(PathTest, LoadOfTheWrongKindKeepsNoReference) {
    // Lamp exists but is a scene object, so it has to be loaded before the mismatch shows. The
    // reference taken for that must be returned, as the caller gets nothing to release.
    EXPECT_FALSE(QVAssetMgr::Load<PixelTexture>("Lamp"));
    EXPECT_FALSE(Resources::_SetRawImage(Spawn<RawImage>(), "Lamp"));
    EXPECT_TRUE(TakeError("SetRawImageFailed! Lamp"));
    EXPECT_FALSE(Resources::_SetImage(nullptr, "Coin"));
    EXPECT_TRUE(TakeError("There is no widget to show \"Coin\""));
    ExpectNothingLoaded();
}

TEST_F(PathTest, SpritesOfAnAtlasShareItsReferences) {
    const Ref<Image> image = Spawn<Image>();
    const auto renderer = Spawn<engine::SpriteRenderer>();
    // "Atlas/Coin" and "Coin" lead to the same sprite, and both uses are counted on Atlas/Main,
    // not on the sprite.
    EXPECT_TRUE(Resources::_SetImage(image, "Atlas/Coin"));
    EXPECT_TRUE(Resources::_SetSpirteRenderer(renderer, "Coin"));
    EXPECT_EQ(image->GetSprite(), renderer->sprite);
    // Nobody has taken Gem, so its release is refused and the atlas count stays at 2.
    EXPECT_FALSE(AtlasSprites::ReleaseAtlasSprite("Gem"));
    EXPECT_EQ(References("Atlas/Main"), 2);

    Resources::_ReleaseImage(image, "Coin");
    EXPECT_FALSE(image->GetSprite());
    Resources::ReleaseSprite("Coin");
    EXPECT_FALSE(AtlasSprites::ReleaseAtlasSprite("Coin"));
    ExpectNothingLoaded();
}

TEST_F(PathTest, SingleSpriteIsFoundUnderTheAtlasFolder) {
    // "Card" is a texture, which somebody else holds.
    Resources::Load("Card");
    EXPECT_TRUE(Resources::LoadSprite("Card"));
    EXPECT_EQ(References("Atlas/Card"), 1);
    // The name has to lead back to Atlas/Card, where LoadSprite took its reference. Releasing
    // plain Card would take the texture from its other holder.
    Resources::ReleaseSprite("Card");
    EXPECT_EQ(ObjectReference1::DumpObjectReferenceCount(), "1\tCard\n");

    StaticConfig::RUN_VIA_BUNDLES = false;
    EXPECT_FALSE(Resources::_SetImage(Spawn<Image>(), "Card"));
    EXPECT_EQ(TakeErrors(), std::vector<std::string>(2, "Load sprite failed. Card"));
}

TEST_F(PathTest, BadAtlasListLeavesTheNamesAsTheyWere) {
    // The first two texts hold no entries, the third is cut off and the fourth has a number where
    // the sprites belong. In each case the names loaded before must survive.
    for (const auto& [text, error] : {std::pair{"", "AtlasSprites is empty."},
                                      {"{}", "AtlasSprites is empty."},
                                      {"{\"A\": ", "Load AtlasSprites failed: "},
                                      {R"({"A": {"sprites": 3}})", "Load AtlasSprites failed: "}}) {
        testing_support::InstallDataFile("Config/AtlasSprites.json", text);
        AtlasSprites::LoadSpriteAtlasDict();
        EXPECT_TRUE(TakeError(error)) << text;
        EXPECT_TRUE(AtlasSprites::GetSpriteAtlasInfo("Gem"));
    }

    AtlasSprites::addSpriteInfo("Gem", "Lamp", "gem");
    EXPECT_TRUE(TakeError("Duplicate sprite asset name: Gem atlasName: Lamp"));
    // Neither entry is checked when it is added. The lookup fails later, at the atlas for
    // InNoAtlas, since Lamp is no atlas, and at the sprite for NoSprite.
    AtlasSprites::addSpriteInfo("InNoAtlas", "Lamp", "gem");
    AtlasSprites::addSpriteInfo("NoSprite", "Atlas/Main", "ruby");
    EXPECT_FALSE(AtlasSprites::GetAtlasSprite("InNoAtlas") || AtlasSprites::GetAtlasSprite("NoSprite"));
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"atlas == null. Lamp", "sprite == null. ruby"}));
}

TEST_F(PathTest, ContentGetsTheOneAtlasThatIsSuppliedByTag) {
    // The handler has to be in place before the sprites are loaded, because their files name an
    // atlas that the content cannot supply itself.
    engine::AtlasRequests::Handlers() += &GameEntry::OnRequestAtlas;
    WriteContent("a.sprite.json", R"({"atlas": "BeforeUpdate", "sprite": "gem"})");
    WriteContent("b.sprite.json", R"({"atlas": "BeforeUpdate", "sprite": "ruby"})");
    WriteContent("c.sprite.json", R"({"atlas": "Main", "sprite": "gem"})");
    EXPECT_EQ(Content()->Load<engine::Sprite>("a.sprite.json")->GetRect(), Rect(2, 0, 2, 2));
    // One file names a sprite that the supplied atlas lacks, the other an atlas that the handler
    // does not supply.
    EXPECT_FALSE(Content()->Load("b.sprite.json") || Content()->Load("c.sprite.json"));
    EXPECT_TRUE(TakeError("has no sprite \"ruby\"") && TakeError("nobody supplies the atlas \"Main\""));
}

TEST_F(PathTest, RichTextFindsItsSpriteSets) {
    EXPECT_TRUE(engine::InlineSprites::Request("Icons")->Named("coin"));
}

TEST_F(PathTest, TexturesFitTheirWidgets) {
    const Ref<RawImage> raw = Spawn<RawImage>();
    EXPECT_TRUE(Resources::_SetRawImage(raw, "Card", true));
    EXPECT_EQ(raw->GetUiTransform()->Size(), Vec2(6, 5));
    EXPECT_TRUE(Resources::_SetRawImageRect(raw, "Card", {0, 0, 0.5f, 1}));
    EXPECT_EQ(raw->UvRect().width, 0.5f);

    const Ref<Image> image = Spawn<Image>();
    EXPECT_TRUE(Resources::_SetImageObj(image, raw->GetTexture()));
    // Half of the 6 by 5 texture is (3, 2.5), and the pivot is in whole pixels, so it becomes (3,
    // 2). The 64 by 64 texture below is given the same pivot, not its own middle at (32, 32).
    EXPECT_EQ(image->GetSprite()->Pivot(), Vec2(3, 2));
    EXPECT_TRUE(Resources::_SetImageObj(image, Make<PixelTexture>(64, 64)));
    EXPECT_EQ(image->GetSprite()->Pivot(), Vec2(3, 2));
    EXPECT_FALSE(Resources::_SetImageObj(image, nullptr));
    EXPECT_TRUE(TakeError("Can not find resources: null"));
}

TEST_F(PathTest, RecordsReleaseEveryUseEvenOfWidgetsThatAreGone) {
    const auto paths = QVClient::ResourceRefInfo::Create();
    const auto images = QVClient::ImageRefInfo::Create();
    const auto rawImages = QVClient::RawImageRefInfo::Create();
    const Ref<Image> image = Spawn<Image>();
    const Ref<RawImage> raw = Spawn<RawImage>();
    for (int use = 0; use < 2; ++use) {
        // A use is recorded only if the load succeeded, so a record never releases more than was
        // taken.
        if (Resources::Load("Lamp")) paths->RecordResPath("Lamp");
        if (Resources::SetImage(image, "Gem")) images->RecordImageResPath(image, "Gem");
        if (Resources::SetRawImage(raw, "Card")) rawImages->RecordRawImageResPath(raw, "Card");
    }
    EXPECT_TRUE(rawImages->SameAsCurrent("Card"));
    // This third use is deliberately not recorded; it is the one reference that must be left at
    // the end.
    Resources::Load("Lamp");
    raw->DestroyNow();

    paths->ReleaseAllRes();
    // Everything was released in the line above, so returning the record must not release it
    // again. The other two records release their uses as part of ReturnToPool.
    paths->ReturnToPool();
    images->ReturnToPool();
    rawImages->ReturnToPool();
    // One message for each of the two uses, since the widget is gone. The references on Card are
    // given back all the same, as the final dump shows.
    EXPECT_EQ(TakeErrors(), std::vector<std::string>(2, "_ReleaseRawImage image is null."));
    EXPECT_FALSE(image->GetSprite() || rawImages->SameAsCurrent("Card"));
    EXPECT_EQ(ObjectReference1::DumpObjectReferenceCount(), "1\tLamp\n");
}

TEST_F(PathTest, PoolHandsOutEachObjectOnceAndEndsWithThePhase) {
    const Ref<GamePhase> phase = Make<GamePhase>();
    Ref<SceneObject> original;
    for (int use = 0; use < 3; ++use) original = Cast<SceneObject>(Resources::Load("Lamp"));
    // Lamp is listed twice and has three references, so leaving the phase brings it to 1. Nowhere
    // was never loaded and must do no harm.
    phase->loadedResources->assign({"Lamp", "Nowhere", "Lamp"});

    const Ref<SceneObject> shelf = SceneObject::Create("Shelf");
    const Ref<SceneObject> lamp = Resources::Instantiate(original, shelf->GetTransform());
    const Ref<SceneObject> stranger = SceneObject::Create("Stranger", shelf);
    // lamp is handed back twice on purpose. If the pool stored it twice, the two Instantiate calls
    // below would both return it.
    for (const auto& go : {lamp, lamp, stranger}) Resources::Destroy(go);
    EXPECT_TRUE(stranger->IsActive() && !lamp->IsActive());
    EXPECT_EQ(Resources::Instantiate(original, shelf->GetTransform()), lamp);
    // lamp was the first child of the shelf; taken from the pool again it is put last, after
    // stranger.
    EXPECT_TRUE(lamp->IsActive() && shelf->Child(1) == lamp);
    const Ref<SceneObject> another = Resources::Instantiate(original);
    EXPECT_NE(another, lamp);

    Resources::Destroy(lamp);
    phase->OnLeave();
    // The second call finds the list already emptied. If it released again, the last reference to
    // Lamp would be lost.
    phase->OnLeave();
    Step();
    // Leaving destroys what lies unused in the pool, here lamp, but not another, which is still in
    // use.
    EXPECT_TRUE(another && !lamp);
    EXPECT_EQ(References("Lamp"), 1);
    EXPECT_EQ(TimesLogged("Leave GamePhase OK: GamePhase"), 2);
}

TEST_F(PathTest, LeavingAPhaseEmptiesWhatOutlivesSingleScreens) {
    // The script counts its calls in a Lua global that starts out unset, so a value of 1 means
    // that the pool was cleared exactly once.
    testing_support::InstallDataFile(TableLoader::LuaModuleFileName("Boot"),
                                     "PooledObj = { ClearPool = function() cleared = (cleared or 0) + 1 end }");
    testing_support::InstallTables({});
    QVClient::QVLuaManager::Ins()->RequireBoot(false);
    const Ref<QVClient::ResourceRefInfo> record = QVClient::ResourceRefInfo::Create();
    // Puts the record in the pool, so that the Create after the phase would hand out this same
    // object if the pool had not been emptied.
    record->ReturnToPool();
    using QVClient::LuaInterface::StringLocal;
    StringLocal::Init();
    const int32_t text = StringLocal::Add("Leaving soon");
    StringLocal::AddCacheString(text);

    Make<GamePhase>("Battle")->OnLeave();
    EXPECT_EQ(TimesLogged("Leaving GamePhase: Battle") + TimesLogged("Leave GamePhase OK: Battle"), 2);
    EXPECT_EQ(QVClient::QVLuaManager::Ins()->LuaEnv()->Get<int32_t>("cleared"), 1);
    EXPECT_TRUE(QVClient::MemObjPoolIns::insList()->empty());
    EXPECT_NE(QVClient::ResourceRefInfo::Create(), record);
    EXPECT_EQ(StringLocal::GetString(text), "");
}

TEST_F(PathTest, NamesAndDevelopmentPathsLeadToEachOther) {
    // The .meta file shares its name with the icon and must not be taken for it.
    for (const char* file : {"UI/Icon.meta", "UI/Icon.png", "UI/Frame.png", "zh_TW/UI/Icon.png"}) {
        engine::File::Write(Format("{0}/GameResource/{1}", engine::DataFolders::Application(), file), "");
    }
    QVAssetMgr::Ins()->I18N_TAG = "zh_TW";
    // With true the folder of the current language goes first. Frame has no version there, so the
    // common file is used.
    EXPECT_EQ(Resources::GetAssetPathFromName("UI/Icon", true), "Assets/GameResource/zh_TW/UI/Icon.png");
    EXPECT_EQ(Resources::GetAssetPathFromName("UI/Frame", true), "Assets/GameResource/UI/Frame.png");
    // Case is ignored in the name, but the answer has the spelling of the file on disk. With false
    // the zh_TW version is passed over.
    EXPECT_EQ(Resources::GetAssetPathFromName("ui/ICON", false), "Assets/GameResource/UI/Icon.png");
    // The folder has to match too; an Icon elsewhere is not enough.
    EXPECT_EQ(Resources::GetAssetPathFromName("Fx/Icon", true), std::nullopt);
    EXPECT_EQ(Resources::GetNameFromAssetPath("Assets/GameResource/UI/Icon.png"), "UI/Icon");
    // A path without an extension is not taken for an asset file and gives an empty name.
    EXPECT_EQ(Resources::GetNameFromAssetPath("Assets/GameResource/UI/Icon"), "");
}

}  // namespace
}  // namespace ZR::Framework
