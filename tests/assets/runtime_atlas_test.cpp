/*
 * Checks how separate pictures are packed into shared texture pages at run time, from the bare
 * rectangle packer up to the manager that serves UI images. A test asks for a picture through
 * SetImage, lets loading and packing finish with Settle, and then looks at the widget's sprite,
 * the page behind it and the list of paths called back. Each shown picture has a record; once its
 * users are gone its slot is idle and can be reused, or its page freed by Release. The last test
 * covers AssetPacker, which builds a sheet of its own from a given list.
 */
#include <random>

#include "assets/runtime_atlas/asset_packer.h"
#include "assets/runtime_atlas/dynamic_texture_mgr.h"
#include "assets/runtime_atlas/rectangle_packer.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "resource_fixture.h"

namespace QVClient {
namespace {

using namespace testing_support;
using engine::Image, engine::PixelTexture;

using RectanglePackerTest = GameFixture;

// The first packer is filled to the brim, 512x512 on a page of that size, before it goes back to
// the pool. The next one taken must show no trace of that: its saved list is empty right after
// Init.
TEST_F(RectanglePackerTest, FillsColumnsFromTheLeftAndStartsAfreshAfterItsPool) {
    Ref<RectanglePacker> packer = MemObjPool<RectanglePacker>::GetObj();
    packer->Init(512, 512, 1, "0");
    packer->insertRectangle(512, 512, 0);
    EXPECT_EQ(packer->packRectangles(), 1);
    EXPECT_FALSE(packer->CanUse(1, 1));
    packer->ReturnToPool();

    packer = MemObjPool<RectanglePacker>::GetObj();
    packer->Init(512, 512, 1, "1");
    EXPECT_EQ(packer->GetSaveJsonString(), R"({"assets":[]})");
    packer->insertRectangle(100, 50, 7);
    packer->insertRectangle(513, 1, 8);
    packer->insertRectangle(90, 50, 9);
    // The rectangle with id 8 is 513 wide and cannot fit a 512 page, so it is left out and two are
    // placed. Id 9 starts at y 51, which is the height of 50 above it plus the gap of 1 given to
    // Init, and ends at 101.
    EXPECT_EQ(packer->packRectangles(), 2);
    EXPECT_EQ(packer->GetSaveJsonString(),
              R"({"assets":[{"x":0,"y":0,"width":100,"height":50,"right":100,"bottom":50,"id":7},)"
              R"({"x":0,"y":51,"width":90,"height":50,"right":90,"bottom":101,"id":9}]})");
}

// The sizes come from a generator seeded with kSeed, so a failure can be repeated. Width and
// height are separate declarators and are therefore drawn in a fixed order.
TEST_F(RectanglePackerTest, NeverOverlapsOrLeavesThePage) {
    std::mt19937 random(kSeed);
    RectanglePacker packer;
    packer.Init(256, 256, 1, "");
    for (int round = 0; round < 300; ++round) {
        const int32_t width = 1 + random() % 40, height = 1 + random() % 40, before = packer.rectangleCount();
        const bool fits = packer.CanUse(width, height);
        packer.insertRectangle(width, height, 0);
        // The bool adds 0 or 1, so this holds CanUse to its word both ways: a promised rectangle
        // is placed, and a refused one leaves the count as it was.
        ASSERT_EQ(packer.packRectangles(), before + fits);
        if (!fits) continue;
        const IntegerRectangle placed = packer.getRectangle(before);
        // Right and bottom are exclusive edges, so 256 itself is still inside the page.
        ASSERT_LE(std::max(placed.right, placed.bottom), 256);
        for (int32_t other = 0; other < before; ++other)
            ASSERT_FALSE(placed.ToRect().Overlaps(packer.getRectangle(other).ToRect()));
    }
    // Keeps the test from passing emptily if the packer refused nearly everything.
    EXPECT_GT(packer.rectangleCount(), 100);
}

// The sizes are chosen around the page size and around 8x8, so tests can fill a page, overshoot it
// by one pixel, or offer a picture that almost fits an idle slot. The side file next to
// Card/Locked makes that texture unreadable.
TestBundle Pictures() {
    const int32_t page = DynamicTextureMgr::TEXTURE_SIZE();
    TestBundle bundle{"art.dat", {{"", "Card/Locked.png.json", R"({"readable": false})"}}};
    const auto add = [&](const std::string& name, int32_t width, int32_t height) {
        bundle.assets.push_back({name, name + ".png", Picture(width, height), AssetKind::Texture2D});
    };
    for (const char* name : {"Card/Wolf", "Card/Bear", "Card/Locked", "DynamicRes/Card/Wolf"}) add(name, 8, 8);
    // One pixel lower than the 8x8 pictures, so that none of these may take over an 8x8 slot.
    for (int number = 0; number < 11; ++number) add(Format("Card/Small{0}", number), 8, 7);
    add("Card/Page", page, page);
    add("Card/Wide", page + 1, 1);
    return bundle;
}

class RuntimeAtlasTest : public ResourceFixture {
protected:
    RuntimeAtlasTest() : ResourceFixture({Pictures()}) {}

    // Records the path that the callback reports, which can differ from the one asked for.
    void Request(const Ref<Image>& image, const std::string& path) {
        atlas->SetImage(image, path, [this](const std::string& shownPath) { shown.push_back(shownPath); });
    }

    // Returns after Settle, so a picture that can be shown is on the widget by then. After a
    // failed request the widget is still returned, but inactive.
    Ref<Image> Show(const std::string& path) {
        const Ref<Image> image = Spawn<Image>();
        Request(image, path);
        Settle();
        return image;
    }

    // Set up after the base class constructor, so the asset layer is already running when the
    // manager is first fetched here.
    Ref<DynamicTextureMgr> atlas = DynamicTextureMgr::Ins();
    std::vector<std::string> shown;
};

TEST_F(RuntimeAtlasTest, PicturesShareAPageAndTheirTexturesAreReleased) {
    // The second path starts with Atlas/ but is served, and reported, as DynamicRes/Card/Wolf.
    // That makes it a different picture from Card/Wolf, with a slot of its own.
    const Ref<Image> wolf = Show("Card/Wolf"), other = Show("Atlas/Card/Wolf");
    EXPECT_EQ(shown, (std::vector<std::string>{"Card/Wolf", "DynamicRes/Card/Wolf"}));
    const auto page = Cast<PixelTexture>(wolf->GetSprite()->GetTexture());
    EXPECT_EQ(other->GetSprite()->GetTexture(), page);
    // The first picture takes rows 0 to 7, row 8 is the transparent gap, and the second picture
    // begins at row 9.
    EXPECT_EQ(page->Pixel(0, 9), Color::Red());
    EXPECT_EQ(page->Pixel(0, 8).a, 0);
    // Both widgets still show their sprites here. The page has its own copy of the pixels, so the
    // loaded textures can go.
    ExpectNothingLoaded();

    atlas->DebugShowPacker();
    EXPECT_TRUE(engine::File::Exists(atlas->GetSavePath() + "0.png"));
}

TEST_F(RuntimeAtlasTest, WidgetIsHiddenUntilItShowsItsLatestRequest) {
    const Ref<Image> image = Spawn<Image>();
    for (const char* path : {"Card/Wolf", "Card/Small0", "Card/Bear"}) Request(image, path);
    EXPECT_FALSE(image->GetSceneObject()->IsActive());
    Settle();
    // The second round gives a superseded request time to call back late, which would add to the
    // list.
    Settle();
    EXPECT_EQ(shown, std::vector<std::string>{"Card/Bear"});
    EXPECT_TRUE(image->GetSceneObject()->IsActive());
}

// The first picture may already be on its way into a page when the second request arrives. It
// still gets packed, but it must neither reach the widget nor be counted as in use.
TEST_F(RuntimeAtlasTest, RequestThatArrivesWhileItsWidgetIsBeingPackedDecidesWhatItShows) {
    const Ref<Image> image = Spawn<Image>();
    Request(image, "Card/Wolf");
    Request(image, "Card/Bear");
    Settle();
    EXPECT_EQ(shown, std::vector<std::string>{"Card/Bear"});
    EXPECT_FALSE(atlas->GetSprite("Card/Wolf")) << "packed, but shown by nobody";
    EXPECT_EQ(atlas->GetSprite("Card/Bear")->sprite, image->GetSprite());

    // Asking twice for the same picture on one widget yields one callback and a count of 1, not 2.
    Request(image, "Card/Small0");
    Request(image, "Card/Small0");
    Settle();
    EXPECT_EQ(shown, (std::vector<std::string>{"Card/Bear", "Card/Small0"}));
    EXPECT_EQ(atlas->GetSprite("Card/Small0")->count, 1);
    ExpectNothingLoaded();
}

// The refusal comes before anything is touched: the widget is not hidden and no record is made,
// which is why removing the record fails too.
TEST_F(RuntimeAtlasTest, RequestWithoutACallbackIsRefused) {
    const Ref<Image> image = Spawn<Image>();
    atlas->SetImage(image, "Card/Wolf", nullptr);
    EXPECT_TRUE(TakeError("DT : callback function is null !"));
    EXPECT_TRUE(image->GetSceneObject()->IsActive());
    atlas->RemoveRecord("Card/Wolf");
    EXPECT_TRUE(TakeError("DT : remove record error ! path : Card/Wolf"));
}

// Covers page indexes that do not exist. With no pages, index 3 gives 0 and the description is
// empty; with two pages, both -1 and 3 end up at the last one, named 1.
TEST_F(RuntimeAtlasTest, ConsoleShowsAndSavesThePages) {
    const Ref<engine::RawImage> view = Spawn<engine::RawImage>();
    EXPECT_EQ(atlas->ShowPackerTexture(view, 3), 0);
    EXPECT_EQ(atlas->DescribePacker(0), "");
    // This picture fills page 0 completely, so the wolf has to open page 1.
    Show("Card/Page");
    Show("Card/Wolf");
    EXPECT_EQ(atlas->ShowPackerTexture(view, -1), 1);
    EXPECT_EQ(view->GetTexture(), atlas->GetPackerByName("1")->texture);
    EXPECT_EQ(atlas->DescribePacker(3), "Name:1-MaxSize:512x512\nDynSize:8x8");

    engine::File::Write(atlas->GetSavePath() + "stale.png", "old");
    // DebugShowPacker must not depend on the name left here: afterwards the save path is back
    // under dt/1/, and that folder has been cleared of the stale file.
    atlas->cacheName = "elsewhere";
    atlas->DebugShowPacker();
    EXPECT_FALSE(engine::File::Exists(atlas->GetSavePath() + "stale.png"));
    EXPECT_EQ(atlas->GetSavePath(), engine::DataFolders::Persistent() + "/AssetPacker/dt/1/");
    EXPECT_EQ(engine::File::ReadText(atlas->GetSavePath() + "/1.json"),
              R"({"assets":[{"x":0,"y":0,"width":8,"height":8,"right":8,"bottom":8,"id":0}]})");
    const engine::Bitmap saved = engine::Bitmap::Decode(engine::File::Read(atlas->GetSavePath() + "/1.png"));
    EXPECT_EQ(saved.Width(), 512);
    EXPECT_EQ(saved.Pixel(0, 0), Color::Red());
}

// Follows one 8x8 slot through its uses. It first goes idle when the use record is returned to its
// pool, which also takes the sprite off the widget.
TEST_F(RuntimeAtlasTest, IdleSlotServesItsOwnPictureAgainOrAnotherOfExactlyItsSize) {
    const Ref<DTImageRefInfo> uses = DTImageRefInfo::Create();
    const Ref<Image> wolf = Show("Card/Wolf");
    const Rect slot = wolf->GetSprite()->GetRect();
    uses->RecordDTImageResPath(wolf, "Card/Wolf");
    uses->ReturnToPool();
    EXPECT_FALSE(wolf->GetSprite());

    Request(wolf, "Card/Wolf");
    // There is no Settle in between, so the sprite can only come from the idle slot that still
    // holds the wolf.
    EXPECT_TRUE(wolf->GetSprite()) << "without a load";
    atlas->RemoveRecord("Card/Wolf");

    // Small0 is 8x7 and must not take the 8x8 slot, while Bear matches it exactly and does. The
    // wolf's pixels are then overwritten, so asking for it again leads to a different slot.
    EXPECT_NE(Show("Card/Small0")->GetSprite()->GetRect(), slot);
    EXPECT_EQ(Show("Card/Bear")->GetSprite()->GetRect(), slot);
    EXPECT_NE(Show("Card/Wolf")->GetSprite()->GetRect(), slot);
}

// Page 0 is kept because its picture is still shown; page 1 lost its only record and goes. The
// next page is named 2, so a freed name is not handed out again.
TEST_F(RuntimeAtlasTest, ReleaseFreesOnlyPagesOfWhichNothingIsShown) {
    Show("Card/Page");
    Show("Card/Wolf");
    atlas->RemoveRecord("Card/Wolf");
    atlas->Release();
    EXPECT_TRUE(atlas->GetPackerByName("0"));
    EXPECT_FALSE(atlas->GetPackerByName("1"));
    Show("Card/Wolf");
    EXPECT_TRUE(atlas->GetPackerByName("2"));
}

// Makes twelve idle slots, of which only the wolf's is 8x8, so that the search is still running
// when it returns to the caller. Release then removes the slots under it, and it must end without
// a result instead of touching them.
TEST_F(RuntimeAtlasTest, SlotSearchSurvivesARelease) {
    for (int number = 0; number < 11; ++number) Show(Format("Card/Small{0}", number));
    Show("Card/Wolf");
    for (const std::string& path : shown) atlas->RemoveRecord(path);
    const engine::RoutineHandle search = atlas->GetUselessSprite(8, 8);
    ASSERT_TRUE(search.IsRunning());
    atlas->Release();
    ASSERT_TRUE(StepUntil([&] { return !search.IsRunning(); }));
    EXPECT_FALSE(atlas->UselessSprite);
}

// Covers a picture one pixel too wide, an unreadable one and a missing one. Each leaves its widget
// hidden with an error in the log.
TEST_F(RuntimeAtlasTest, FailedRequestIsLoggedAndDoesNotHoldUpTheNext) {
    for (const auto& [path, complaint] : {std::pair{"Card/Wide", "bigger than the sprite sheet"},
                                          {"Card/Locked", "isReadable is FALSE"},
                                          {"Card/Nowhere", "cannt find image"}}) {
        EXPECT_FALSE(Show(path)->GetSceneObject()->IsActive());
        EXPECT_TRUE(TakeError(complaint));
    }
    // Clears whatever else the failures logged, so it cannot be mistaken for an error of the next
    // part.
    TakeErrors();
    const Ref<Image> gone = Spawn<Image>();
    Request(gone, "Card/Bear");
    // The widget dies while its request is pending. Its callback must not run, and the wolf
    // requested afterwards must still get through.
    gone->GetSceneObject()->Destroy();
    Settle();
    Show("Card/Wolf");
    EXPECT_EQ(shown, std::vector<std::string>{"Card/Wolf"});
    ExpectNothingLoaded();
}

// Each item pairs an asset with the name its sprite gets on the sheet. GetSprites selects by name
// prefix and returns the sprites in name order, so bear comes before wolf although wolf was listed
// first.
TEST_F(RuntimeAtlasTest, SheetPackerCutsSpritesFromOneSheet) {
    const Ref<AssetPacker> packer = Spawn<AssetPacker>();
    packer->itemsToRaster = {{"Card/Wolf", "beast/wolf"}, {"Card/Small0", "dot"}, {"Card/Bear", "beast/bear"}};
    bool done = false;
    packer->OnProcessCompleted = [&] { done = true; };
    packer->Process();
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(packer->GetSprites("beast/"),
              (std::vector{packer->GetSprite("beast/bear"), packer->GetSprite("beast/wolf")}));
    EXPECT_EQ(packer->GetSprite("dot")->GetTexture(), packer->GetSprite("beast/wolf")->GetTexture());
    // Process refuses to run with the cache switched on and throws.
    packer->useCache = true;
    EXPECT_THROW(packer->Process(), engine::Error);
}

}  // namespace
}  // namespace QVClient
