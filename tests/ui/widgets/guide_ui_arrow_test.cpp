/*
 * Tests an arrow image that is placed at a start point, turned towards an end point and stretched
 * to the distance between them. The last two arguments of SetArrow choose an animation and whether
 * it loops. The tests step time forward and read the image's width and alpha, since the tween
 * sequence changes exactly these.
 */
#include "ui/widgets/guide/guide_ui_arrow.h"

#include "engine/ui/graphics/image.h"
#include "support/engine/near.h"
#include "support/engine/ui_fixture.h"

namespace ZR {
namespace {

class GuideUIArrowTest : public testing_support::UiFixture {
protected:
    GuideUIArrowTest() {
        image = Add<engine::Image>({0, 0, 50, 30});
        arrow = AddBeside<GuideUIArrow>(image);
        rect = image->GetUiTransform();
    }

    float Width() const { return rect->SizeDelta().x; }
    float Alpha() const { return image->GetColor().a; }

    Ref<engine::Image> image;
    Ref<GuideUIArrow> arrow;
    Ref<engine::UiTransform> rect;
};

TEST_F(GuideUIArrowTest, PointsFromStartToEndAtFullLengthWithoutAnimation) {
    struct Case {
        Vec3 end;
        float angle;
        float length;
    };
    // The length is the distance and the angle is measured from the x axis: (30, 40) gives
    // sqrt(900 + 1600) = 50 and atan2(40, 30) = 53.13 degrees. The height keeps its 30.
    for (auto [end, angle, length] :
         {Case{{0, 100, 0}, 90, 100}, Case{{-100, 0, 0}, 180, 100}, Case{{30, 40, 0}, 53.13f, 50}}) {
        arrow->SetArrow({0, 0, 0}, end, false, false);
        EXPECT_NEAR(rect->LocalEulerAngles().z, angle, 0.01f);
        EXPECT_FLOAT_EQ(Width(), length);
        EXPECT_FLOAT_EQ(rect->SizeDelta().y, 30);
    }
    arrow->SetArrow({10, 20, 0}, {10, 120, 0}, false, false);
    EXPECT_EQ(rect->LocalPosition(), Vec3(10, 20, 0));
}

TEST_F(GuideUIArrowTest, GrowsFromAStubAfterFadingInAndRestsBeforeTheNextLoop) {
    arrow->SetArrow({0, 0, 0}, {500, 0, 0}, true, true);
    EXPECT_FLOAT_EQ(Width(), 200);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // The steps add up: checks fall at 0.15 s during the fade, 0.35 s before the growth, 1.45 s at
    // full length and 1.85 s in the next loop.
    StepSeconds(0.15);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 1);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(Width(), 200) << "it grows from 0.4 s on";
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Width(), 500);
    StepSeconds(0.4);
    EXPECT_LT(Alpha(), 0.5f) << "the next loop has begun";
    EXPECT_NEAR(Width(), 200, 1);
}

TEST_F(GuideUIArrowTest, DisablingCompletesAnAnimationThatPlaysOnce) {
    arrow->SetArrow({0, 0, 0}, {400, 0, 0}, true, false);
    StepSeconds(0.5);
    // At 0.5 s the arrow is still growing, so disabling has to jump to the final alpha and width
    // and drop the sequence.
    arrow->SetEnabled(false);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(Width(), 400);
    EXPECT_FALSE(arrow->sequence);
}

TEST_F(GuideUIArrowTest, ANewArrowStopsTheLoopBeforeIt) {
    arrow->SetArrow({0, 0, 0}, {400, 0, 0}, true, true);
    StepSeconds(0.1);
    // Keeps a handle to the old sequence, because the new arrow takes over the member.
    const Ref<engine::TweenSequence> first = arrow->sequence;
    arrow->SetArrow({0, 0, 0}, {300, 0, 0}, false, false);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FLOAT_EQ(Alpha(), 1) << "not left half faded";
    // A tween still running would by now have pulled the width towards 400.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Width(), 300);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

}  // namespace
}  // namespace ZR
