/*
 * Checks rectangle layout on a canvas against positions worked out by hand: anchors and offsets, a
 * change of parent, canvas scaling, screen conversion through a camera, and widgets built from a
 * template. Rectangles added by the fixture have their pivot in the middle and are placed from the
 * parent's lower left corner, which most expected numbers rest on. Changes to anchors and sizes
 * are read back at once, while scaling, layout groups and cameras are given a step before the
 * checks.
 */
#include "engine/ui/ui_transform.h"

#include <tuple>

#include "engine/os/screen.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/ui/canvas/screen_scaler.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/layout/linear_layout.h"
#include "support/engine/math_checks.h"
#include "support/engine/ui_fixture.h"

namespace engine {
namespace {

using testing_support::IsNear;

class UiTransformTest : public testing_support::UiFixture {};

TEST_F(UiTransformTest, FollowsItsAnchorsAtOnce) {
    const Ref<UiTransform> panel = AddRect({0, 0, 200, 100});
    const Ref<UiTransform> bar = AddRect({}, panel);
    // Both anchors lie on the panel's top edge, so the width follows the panel and the height
    // comes from the offsets alone. The width is 200 - 10 - 20 = 170, or 30 less than the anchors
    // span, and the height is 30.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetOffsetMin({10, -30});
    bar->SetOffsetMax({-20, 0});
    const Ref<UiTransform> inner = AddRect({}, bar);
    inner->Stretch();
    EXPECT_EQ(bar->SizeDelta(), Vec2(-30, 30));
    // The panel's pivot is its middle, so its left edge is at -100 and its top at 50. The bar
    // therefore starts at -100 + 10 = -90 and 50 - 30 = 20.
    EXPECT_EQ(inner->RectIn(panel), Rect(-90, 20, 170, 30));

    panel->SetPivot({0, 0});
    panel->SetSizeDelta({300, 50});
    EXPECT_EQ(inner->RectIn(panel), Rect(10, 20, 270, 30));

    // Asking for a width of 100 must change only the size delta; the anchors stay stretched.
    bar->SetSizeAlong(0, 100);
    EXPECT_EQ(inner->Size(), Vec2(100, 30));
    EXPECT_EQ(bar->AnchorMax(), Vec2(1, 1));
}

TEST_F(UiTransformTest, KeepsEitherItsWorldPlaceOrItsAnchoredPositionUnderANewParent) {
    const Ref<UiTransform> left = AddRect({0, 0, 100, 100});
    const Ref<UiTransform> right = AddRect({200, 50, 60, 60});
    const Ref<UiTransform> item = AddRect({10, 10, 20, 20}, left);

    item->SetParent(right, true);
    EXPECT_TRUE(IsNear(item->Position(), Vec3(20, 20, 0)));
    // The world position stays (20, 20), so measured from the new parent's corner at (200, 50) it
    // becomes (-180, -30).
    EXPECT_TRUE(IsNear(item->AnchoredPosition(), Vec2(-180, -30)));

    item->SetAnchoredPosition3D({5, 5, 3});
    item->SetParent(left, false);
    // Without keeping the world place, the anchored numbers stay and are read from the corner of
    // left, which is the origin. The depth of 3 must survive too.
    EXPECT_TRUE(IsNear(item->Position(), Vec3(5, 5, 3)));
}

TEST_F(UiTransformTest, ScalerMatchesWidthOrHeight) {
    const Ref<ScreenScaler> scaler = AddBeside<ScreenScaler>(canvas);
    scaler->SetReferenceResolution({1136, 640});
    struct Case {
        int width, height;
        float match;
        Vec2 size;
    };
    // The first three cases scale by one ratio only: 1536 high at 2048 / 1136 = 1.803 gives 852.
    // The last has ratios 0.5 and 2, and half a match must give a scale of 1, their geometric
    // mean; the arithmetic mean of 1.25 would fail.
    for (auto [width, height, match, size] : {Case{2272, 1280, 1, {1136, 640}}, Case{2560, 1280, 1, {1280, 640}},
                                              Case{2048, 1536, 0, {1136, 852}}, Case{568, 1280, 0.5f, {568, 1280}}}) {
        scaler->SetMatch(match);
        Screen::SetResolution(width, height, false);
        Step();
        const Ref<UiTransform> rect = canvas->GetUiTransform();
        EXPECT_TRUE(IsNear(rect->Size(), size, 0.01f));
        // However the canvas is scaled, its upper right corner must land on the last pixel corner
        // of the screen.
        EXPECT_TRUE(IsNear(rect->WorldCorners()[2], Vec3(width, height, 0), 0.01f));
    }

    // Expanding, the canvas holds the whole reference at every shape, whatever the match: as wide as it where the
    // screen is narrower, as high where it is wider.
    scaler->SetExpand(true);
    scaler->SetMatch(0);
    // The smaller ratio wins. For 2560x1080 these are 2.254 and 1.6875, so the width becomes 2560
    // / 1.6875 = 1517.04 and the height stays 640.
    for (auto [width, height, size] :
         {std::tuple(2560, 1080, Vec2(1517.04f, 640)), std::tuple(720, 1280, Vec2(1136, 2019.56f)),
          std::tuple(1000, 1000, Vec2(1136, 1136)), std::tuple(1136, 640, Vec2(1136, 640))}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetResolution(width, height, false);
        Step();
        EXPECT_TRUE(IsNear(canvas->GetUiTransform()->Size(), size, 0.01f))
            << canvas->GetUiTransform()->Size().ToString();
    }
}

TEST_F(UiTransformTest, ConvertsScreenPointsThroughEitherKindOfCamera) {
    const Ref<Camera> camera = Spawn<Camera>();
    camera->GetTransform()->SetPosition({3, 4, 5});
    camera->GetTransform()->SetEulerAngles({20, 70, 0});
    canvas->SetMode(CanvasMode::ScreenCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetScaleFactor(2);
    const Ref<UiTransform> rect = AddRect({50, 50, 40, 20});

    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        Step();
        // At a scale factor of 2 the rectangle covers pixels 100 to 180 across and 100 to 140 up.
        // Its upper right corner is half its size from the pivot, (20, 10) in its own units, and
        // the points at 178 and 182 lie on either side of the right edge.
        EXPECT_TRUE(IsNear(UiTransform::WorldToScreen(rect->WorldCorners()[0], camera), Vec2(100, 100), 0.05f));
        EXPECT_TRUE(IsNear(rect->ScreenToLocal({180, 140}, camera).value(), Vec2(20, 10), 0.05f));
        EXPECT_TRUE(rect->ContainsScreenPoint({178, 138}, camera));
        EXPECT_FALSE(rect->ContainsScreenPoint({182, 138}, camera));
    }
    // A rectangle scaled to nothing has no inverse to bring the point into its space, so a point
    // that was inside a moment ago must simply miss.
    rect->SetLocalScale(Vec3::Zero());
    EXPECT_FALSE(rect->ContainsScreenPoint({178, 138}, camera));
}

TEST_F(UiTransformTest, WidgetsComeFromTemplatesAndCanBeCloned) {
    WriteContent("row.template.json", R"({"version": 1,
        "components": {
            "UiTransform": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0], "sizeDelta": [-100, 40]},
            "RowLayout": {"padding": {"left": 10}, "controlHeight": true, "expandHeight": true}},
        "children": [{"name": "Volume",
            "components": {"UiTransform": {"sizeDelta": [200, 0]}, "Image": {"color": "#808080"},
                           "Slider": {"handle": "@Knob", "value": 0.25}},
            "children": [{"name": "Knob", "components": {"UiTransform": {"sizeDelta": [10, 0]}}}]}]})");
    const Ref<SceneObject> first =
        Instantiate(Content()->Load<SceneObject>("row.template.json"), canvas->GetSceneObject());
    Step();
    // The copy is made from the live row after its layout has run, not from the template.
    const Ref<SceneObject> second = Instantiate(first, canvas->GetSceneObject());
    Step();
    for (const Ref<SceneObject>& row : {first, second}) {
        EXPECT_EQ(UiTransform::Of(row)->Size(), Vec2(300, 40));
        const Ref<UiTransform> knob = UiTransform::Of(row->FindChild("Volume/Knob"));
        // The slider starts at the padding of 10 and is 200 wide, so a value of 0.25 puts the
        // knob's middle at 10 + 50 = 60 and its left edge at 55.
        EXPECT_EQ(knob->RectIn(row->GetTransform()), Rect(55, 0, 10, 40));
    }
}

}  // namespace
}  // namespace engine
