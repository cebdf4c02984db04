/*
 * Checks that layout groups, fitters and the grid give children the right rectangles, and that
 * rebuilding comes to an end. A test changes a property, lets a frame pass or forces a rebuild,
 * and only then reads positions through Place, since a change by itself just marks the layout as
 * out of date. Small components defined between the tests join in through the same interfaces, to
 * ask for a size, place children, note the passes or cause trouble in the middle of one.
 */
#include "engine/ui/layout/layout.h"

#include "engine/ui/events/handlers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/linear_layout.h"
#include "support/engine/math_checks.h"
#include "support/engine/ui_fixture.h"

namespace engine {
namespace {

class LayoutTest : public testing_support::UiFixture {
protected:
    /// From the parent's top left corner, with y downwards.
    static Rect Place(const Ref<Component>& child) {
        const Ref<UiTransform> rect = UiTransform::Of(child->GetSceneObject());
        const Rect outer = Cast<UiTransform>(rect->Parent())->GetRect();
        const Rect inner = rect->RectIn(rect->Parent());
        // Both rectangles are in the parent's space, so its pivot cancels out. Measuring down from
        // the top edges flips y: in a parent reaching up to 100, a child whose top is at 60 gets y
        // 40.
        return {inner.x - outer.x, outer.YMax() - inner.YMax(), inner.width, inner.height};
    }
};

/// Like a text: the narrower it is, the higher it must be.
struct Paragraph : UiComponent, LayoutSource {
    // Depends on the width already given: 20 at a width of 50, but 1000 at a width of 1. Read
    // before the widths are set, it would be far off.
    float PreferredHeight() override { return 1000 / GetUiTransform()->Size().x; }
};

TEST_F(LayoutTest, RowGivesLeastThenPreferredThenFlexibleWidths) {
    const Ref<RowLayout> row = Add<RowLayout>({0, 0, 100, 50});
    row->SetControlsSize(true, false);
    row->SetPadding({.left = 5, .right = 5, .top = 2});
    row->SetSpacing(10);
    const Ref<LayoutElement> first = Add<LayoutElement>({0, 0, 1, 20}, row);
    first->SetMinWidth(20);
    first->SetPreferredWidth(60);
    const Ref<LayoutElement> second = Add<LayoutElement>({0, 0, 1, 30}, row);
    second->SetMinWidth(10);
    second->SetPreferredWidth(30);
    second->SetFlexibleWidth(1);

    struct Case {
        float width, first, second;
    };
    // Padding and spacing take 20. At 80 the remaining 60 is halfway between the least total of 30
    // and the preferred 90, so each child goes halfway: 40 and 20. At 200 the 90 left over goes to
    // the second, which alone is flexible: 30 + 90 = 120. At 10 the children keep their least
    // widths and overflow.
    for (auto [width, firstWidth, secondWidth] :
         {Case{10, 20, 10}, Case{80, 40, 20}, Case{110, 60, 30}, Case{200, 60, 120}}) {
        row->GetUiTransform()->SetSizeAlong(0, width);
        Step();
        // Heights stay at 20 and 30 because the row controls widths only.
        EXPECT_EQ(Place(first), Rect(5, 2, firstWidth, 20));
        EXPECT_EQ(Place(second), Rect(15 + firstWidth, 2, secondWidth, 30));
    }
    EXPECT_EQ(first->GetUiTransform()->Driver(), row);
    // Disabling the row releases its children at once, without a Step.
    row->SetEnabled(false);
    EXPECT_FALSE(first->GetUiTransform()->Driver());

    // The same downwards. The widths stay as the row left them.
    const Ref<ColumnLayout> column = Add<ColumnLayout>({200, 0, 50, 100});
    column->SetControlsSize(false, true);
    column->SetPadding({.top = 5, .bottom = 5});
    column->SetSpacing(10);
    // Moved over with the widths of the row's last case, 60 and 120. The column controls heights
    // only, so these appear unchanged in its checks, while the heights repeat the row's
    // arithmetic.
    first->GetUiTransform()->SetParent(column->GetTransform());
    first->SetMinHeight(20);
    first->SetPreferredHeight(60);
    second->GetUiTransform()->SetParent(column->GetTransform());
    second->SetMinHeight(10);
    second->SetPreferredHeight(30);
    second->SetFlexibleHeight(1);
    for (auto [height, firstHeight, secondHeight] :
         {Case{10, 20, 10}, Case{80, 40, 20}, Case{110, 60, 30}, Case{200, 60, 120}}) {
        column->GetUiTransform()->SetSizeAlong(1, height);
        Step();
        EXPECT_EQ(Place(first), Rect(0, 5, 60, firstHeight));
        EXPECT_EQ(Place(second), Rect(0, 15 + firstHeight, 120, secondHeight));
    }
}

TEST_F(LayoutTest, ColumnAlignsAndFollowsItsChildrenComingAndGoing) {
    const Ref<ColumnLayout> column = Add<ColumnLayout>({0, 0, 100, 100});
    column->SetChildAlignment(Alignment::LowerCenter);
    const Ref<UiTransform> top = AddRect({0, 0, 40, 10}, column);
    const Ref<UiTransform> middle = AddRect({0, 0, 40, 20}, column);
    const Ref<LayoutElement> bottom = Add<LayoutElement>({0, 0, 40, 30}, column);
    // The changes add up from one call to the next, so the order of the checks matters.
    const auto topAfter = [&](const std::function<void()>& change) {
        change();
        Step();
        return Place(top).Min();
    };
    // The children are 60 high together and sit at the bottom of 100, so the first starts at 40;
    // across, (100 - 40) / 2 = 30. Making the middle one 5 higher gives 35, and taking it out
    // gives 100 - 10 - 30 = 60.
    EXPECT_EQ(topAfter([] {}), Vec2(30, 40));
    EXPECT_EQ(topAfter([&] { middle->SetSizeAlong(1, 25); }), Vec2(30, 35));
    EXPECT_EQ(topAfter([&] { middle->GetSceneObject()->SetActive(false); }), Vec2(30, 60));
    EXPECT_EQ(topAfter([&] { top->SetAsLastSibling(); }), Vec2(30, 90));
    EXPECT_EQ(topAfter([&] { top->SetAsFirstSibling(); }), Vec2(30, 60));
    // The middle one is still inactive, so top is now alone at the bottom: 100 - 10 = 90.
    // Expanding then gives it the whole height as its cell, but not as its size, and it stays at
    // the lower edge.
    EXPECT_EQ(topAfter([&] { bottom->SetIgnoreLayout(true); }), Vec2(30, 90));
    EXPECT_EQ(topAfter([&] { column->SetExpands(false, true); }), Vec2(30, 90));
}

/// A row whose children slide sideways as it is dragged, and which is as high as its highest child.
struct SlidingRow : LayoutGroup, DragHandler {
    void CalculateLayoutInputVertical() override {
        float highest = 0;
        for (const Ref<UiTransform>& child : LayoutChildren()) highest = std::max(highest, child->Size().y);
        // The second value is what the Preferred fit uses: with a highest child of 50 and a top
        // padding of 3 the row becomes 53 high.
        SetTotal(1, {highest, highest + Padding().Along(1), 0});
    }

    void SetLayoutHorizontal() override {
        // The drag offset moves the start only, so the children keep their distances from one
        // another.
        float x = StartOffset(0, 0) + offset;
        for (const Ref<UiTransform>& child : LayoutChildren()) {
            PlaceChild(child, 0, x, child->Size().x);
            x += child->Size().x;
        }
    }

    void SetLayoutVertical() override {
        for (const Ref<UiTransform>& child : LayoutChildren()) PlaceChild(child, 1, Padding().top, child->Size().y);
    }

    void OnDrag(Ref<PointerEvent> event) override {
        offset += event->delta.x;
        // The offset is a plain field that the layout does not watch, so without this call the
        // children would stay where they were.
        MarkDirty();
    }

    float offset = 0;
};

TEST_F(LayoutTest, ADerivedGroupPlacesTheChildrenThatTakePartAndFollowsItsOwnDrags) {
    const Ref<SlidingRow> row = Add<SlidingRow>({0, 100, 200, 10});
    row->SetPadding({.left = 5, .top = 3});
    AddBeside<ContentFitter>(row)->SetVerticalFit(FitMode::Preferred);
    // The drag lands on a picture in the row, and goes up to the row.
    const Ref<UiTransform> first = Add<Image>({0, 0, 40, 20}, row)->GetUiTransform();
    const Ref<UiTransform> second = AddRect({0, 0, 30, 50}, row);
    const Ref<UiTransform> third = AddRect({0, 0, 20, 10}, row);
    Step();
    EXPECT_EQ(row->GetUiTransform()->Size().y, 53);
    // 5 of padding, then 40 and 30 of the children before it. Once the second is inactive it takes
    // no room, and this becomes 45.
    EXPECT_EQ(Place(third), Rect(75, 3, 20, 10));

    second->GetSceneObject()->SetActive(false);
    Step();
    EXPECT_EQ(row->GetUiTransform()->Size().y, 23);
    EXPECT_EQ(Place(third), Rect(45, 3, 20, 10));

    mouse.Press({20, 110});
    // This first move of 20 begins the drag and also counts in full, so the two moves bring the
    // offset to 40.
    mouse.MoveTo({40, 110});
    mouse.MoveTo({60, 110});
    mouse.Release();
    Step();
    EXPECT_EQ(row->offset, 40);
    EXPECT_EQ(Place(first).x, 45);
    EXPECT_EQ(Place(third).x, 85);
}

TEST_F(LayoutTest, NestedFittersSettleInOneRebuildAndThenRest) {
    const Ref<ColumnLayout> outer = Add<ColumnLayout>({0, 0, 50, 1});
    outer->SetControlsSize(true, false);
    // The footer states no width of its own, and expanding is what stretches it to the full 50.
    outer->SetExpands(true, false);
    AddBeside<ContentFitter>(outer)->SetVerticalFit(FitMode::Preferred);
    const Ref<Paragraph> paragraph = Add<Paragraph>({0, 0, 1, 1}, outer);
    AddBeside<ContentFitter>(paragraph)->SetVerticalFit(FitMode::Preferred);
    const Ref<UiTransform> footer = AddRect({0, 0, 1, 5}, outer);
    // Not a part of the outer layout, but resized by it.
    const Ref<RowLayout> inner = Add<RowLayout>({}, footer);
    inner->GetUiTransform()->Stretch();
    inner->SetChildAlignment(Alignment::UpperRight);
    const Ref<UiTransform> icon = AddRect({0, 0, 5, 5}, inner);

    // One call has to settle the chain: the outer width of 50 gives the paragraph its height of
    // 20, which with the footer's 5 makes the outer height 25. The inner row, stretched over the
    // footer, then puts the icon at 50 - 5 = 45.
    Layout::RebuildNow(outer->GetUiTransform());
    EXPECT_EQ(outer->GetUiTransform()->Size(), Vec2(50, 25));
    EXPECT_EQ(Place(footer), Rect(0, 20, 50, 5));
    EXPECT_EQ(Place(icon).x, 45);

    // The counter runs on, so it is compared with its own earlier value. A rise would mean that a
    // layout's own changes had marked it dirty again.
    const int64_t layouts = Canvas::Statistics().layouts;
    Step(3);
    EXPECT_EQ(Canvas::Statistics().layouts, layouts);
}

TEST_F(LayoutTest, GridPlacesByCornerAxisAndConstraint) {
    const Ref<GridLayout> grid = Add<GridLayout>({0, 0, 100, 100});
    grid->SetCellSize({30, 20});
    grid->SetSpacing({5, 10});
    Ref<UiTransform> last;
    for (int i = 0; i < 5; ++i) last = AddRect({}, grid);

    using enum GridCorner;
    using enum GridConstraint;
    struct Case {
        GridConstraint constraint;
        GridCorner corner;
        GridAxis axis;
        Vec2 last, preferred;
    };
    // Three cells fit across, 3 * 30 + 2 * 5 = 100, so the fifth is the second in the second row,
    // at {35, 30}. Starting from the lower right, the second row is the upper one, at y 0. The
    // fixed counts come out as two: two columns make three rows, and the fifth is at y 2 * (20 +
    // 10) = 60.
    for (const Case& each : {Case{Flexible, UpperLeft, GridAxis::Horizontal, {35, 30}, {100, 50}},
                             Case{Flexible, LowerRight, GridAxis::Horizontal, {35, 0}, {100, 50}},
                             Case{FixedColumnCount, UpperLeft, GridAxis::Horizontal, {0, 60}, {65, 80}},
                             Case{FixedColumnCount, UpperLeft, GridAxis::Vertical, {35, 30}, {65, 80}},
                             Case{FixedRowCount, UpperRight, GridAxis::Vertical, {0, 0}, {100, 50}}}) {
        grid->SetConstraint(each.constraint);
        grid->SetStartCorner(each.corner);
        grid->SetStartAxis(each.axis);
        Step();
        EXPECT_EQ(Place(last), Rect(each.last, {30, 20}));
        EXPECT_EQ(Vec2(grid->PreferredWidth(), grid->PreferredHeight()), each.preferred);
    }

    grid->SetConstraint(Flexible);
    grid->SetStartCorner(UpperLeft);
    grid->SetStartAxis(GridAxis::Horizontal);
    // A cell and its gap now come to 30 - 30 = 0, so the number that fits cannot be found by
    // dividing by that step.
    grid->SetSpacing({-30, 0});
    Step();
    EXPECT_EQ(Place(last).Min(), Vec2(0, 0)) << "cells that take no room are all in one run";
}

// Notes the listener passes as digits, the two layout steps as letters and the end as a dot, so
// one string shows the whole order.
struct Watcher : UiComponent, LayoutController, RebuildListener {
    void SetLayoutHorizontal() override { story += "H"; }
    void SetLayoutVertical() override { story += "V"; }
    void Rebuild(RebuildPass pass) override { story += std::to_string(static_cast<int>(pass)); }
    void LayoutComplete() override { story += "."; }

    std::string story;
};

TEST_F(LayoutTest, ListenersRunOnceAroundTheLayouts) {
    const Ref<Watcher> watcher = Add<Watcher>({0, 0, 10, 10});
    // Enlisted and marked twice, yet it must run once: passes 0 and 1 before the layout, 2 after
    // it. The second frame adds nothing.
    for (int twice = 0; twice < 2; ++twice) {
        Layout::Enlist(watcher);
        Layout::MarkDirty(watcher->GetUiTransform());
    }
    Step(2);
    EXPECT_EQ(watcher->story, "01HV2.");
}

// Runs the given function whenever its rectangle changes, which can be in the middle of a layout.
struct Meddler : UiComponent {
    void OnRectChanged() override { meddle(); }
    std::function<void()> meddle;
};

TEST_F(LayoutTest, SurvivesComponentsThatDestroyThrowOrNeverSettle) {
    const Ref<RowLayout> row = Add<RowLayout>({0, 0, 100, 10});
    row->SetControlsSize(true, true);
    const Ref<Meddler> first = Add<Meddler>({0, 0, 5, 5}, row);
    const Ref<UiTransform> second = AddRect({0, 0, 5, 5}, row);
    first->meddle = [&] {
        // The function may run more than once, so the sibling can already be gone.
        second->GetSceneObject() ? second->GetSceneObject()->DestroyNow() : void();
        throw std::runtime_error("meddled");
    };
    Step();
    // The exception ends up among the reported errors and does not leave Step.
    EXPECT_FALSE(TakeErrors().empty());

    // Each of two fitted rectangles asks the other to grow.
    Ref<LayoutElement> elements[2];
    for (int i : {0, 1}) {
        elements[i] = Add<LayoutElement>({});
        AddBeside<ContentFitter>(elements[i])->SetHorizontalFit(FitMode::Min);
        // The array is held by reference, since the first function is made before the second
        // element exists, and i by value, since it changes with the loop.
        AddBeside<Meddler>(elements[i])->meddle = [&, i] { elements[1 - i]->SetMinWidth(elements[i]->MinWidth() + 1); };
    }
    // Starts an exchange with no natural end: 1 here asks for 2 there, which asks for 3 here. The
    // test passes only if Step gives up and returns, and a width above 1 shows that the exchange
    // did take place.
    elements[0]->SetMinWidth(1);
    Step();
    EXPECT_GT(elements[0]->MinWidth(), 1);
    // The earlier function holds the local second by reference, and a change of the rectangle
    // after this test returns would still call it.
    first->meddle = [] {};
}

}  // namespace
}  // namespace engine
