#include "engine/ui/graphics/masks.h"
#include "list_fixture.h"
#include "support/engine/ui_fixture.h"

namespace ZR {
namespace {

class ListPictureTest : public testing_support::UiFixture {
protected:
    ListPictureTest() : UiFixture(400, 300, Drawing::On) {}
    ~ListPictureTest() override { WatchedItem::onShown() = nullptr; }
};

/// Lines shaded by their data index, so that a picture shows which items are out and where.
void ShadeByIndex(WatchedItem& item) {
    const float shade = static_cast<float>(item.Index % 10) / 10;
    item.GetSceneObject()->GetComponent<engine::Image>()->SetColor({0.2f + 0.8f * shade, 0.3f, 1 - 0.8f * shade});
}

TEST_F(ListPictureTest, APooledGridScrolledHalfALineShowsWholeLinesBehindItsMask) {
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
    EXPECT_NE(at(130, 250), at(130, 150)) << "lines of different indices";
    EXPECT_EQ(at(50, 150), at(350, 150)) << "nothing drawn beside the view";
}

}  // namespace
}  // namespace ZR
