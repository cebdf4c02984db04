/*
 * Draws a pooled grid and a fixed-item grid to a picture, saves it and compares a few pixels.
 * Items are coloured by their data index, in a hook for the pooled list and after binding for the
 * fixed one, so a wrong item or place shows as a wrong colour.
 */
#include "core/runtime/timing_mgr.h"
#include "engine/ui/graphics/masks.h"
#include "fixed_list_fixture.h"
#include "support/engine/ui_fixture.h"

namespace ZR {
namespace {

class ListPictureTest : public testing_support::UiFixture {
protected:
    // The fixed-item list binds its items on the procedure scheduler.
    ListPictureTest() : UiFixture(400, 300, Drawing::On) { QVClient::TimingMgr::Ins()->Init(); }
    ~ListPictureTest() override { WatchedItem::onShown() = nullptr; }
};

/// Lines shaded by their data index, so that a picture shows which items are out and where.
void ShadeByIndex(WatchedItem& item) {
    // Index 13 gives 0.3, so red 0.44 and blue 0.76. Indices ten apart look alike.
    const float shade = static_cast<float>(item.Index % 10) / 10;
    item.GetSceneObject()->GetComponent<engine::Image>()->SetColor({0.2f + 0.8f * shade, 0.3f, 1 - 0.8f * shade});
}

TEST_F(ListPictureTest, APooledGridScrolledHalfALineShowsWholeLinesBehindItsMask) {
    // Set before the list is initialised, so that the first items shown are shaded too.
    WatchedItem::onShown() = ShadeByIndex;
    const Ref<BetterScrollV2> list = BuildList(canvas, Shape::Grid, 100, 0);
    list->viewRect()->GetSceneObject()->AddComponent<engine::RectMask>();
    list->InitBetterScrollV2(40, 1, nullptr, 0);
    Step();
    list->SetContentAnchoredPosition({0, 150});
    Step(2);
    SavePicture("pooled_list_grid");
    const engine::Bitmap pixels = ScreenPixels();
    const auto at = [&](int x, int y) { return pixels.Pixel(x, y); };
    // The points are one line apart in the same column, so their indices differ by three and their
    // shades cannot match.
    EXPECT_NE(at(130, 250), at(130, 150)) << "lines of different indices";
    EXPECT_EQ(at(50, 150), at(350, 150)) << "nothing drawn beside the view";
}

TEST_F(ListPictureTest, AFixedItemGridShowsItsBoundItemsAtTheirSlots) {
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {60, 90}, 3);
    list->SpacingSize = {10, 10};
    AddItems(list);
    list->SetDataCount(40, false);
    list->Content()->SetAnchoredPosition({0, 50});
    Step(2);
    for (const Ref<BetterScrollItem>& item : list->Items()) {
        if (!item->DRect()) continue;
        const float shade = static_cast<float>(item->DRect()->Index % 10) / 10;
        item->GetSceneObject()->GetComponent<engine::Image>()->SetColor({1 - 0.8f * shade, 0.8f, 0.2f + 0.8f * shade});
    }
    Step();
    SavePicture("fixed_list_grid");
    const engine::Bitmap pixels = ScreenPixels();
    // Counted from the view's left edge at 100, the columns start at 0, 70 and 140: x 130 and 200
    // hit the first two, 165 the gap.
    EXPECT_NE(pixels.Pixel(130, 200), pixels.Pixel(200, 200)) << "neighbouring slots of different indices";
    EXPECT_NE(pixels.Pixel(165, 200), pixels.Pixel(130, 200)) << "the spacing between them is no item";
}

}  // namespace
}  // namespace ZR
