/*
 * Drives buttons, toggles, sliders and scroll views with simulated fingers, mice and keys, and
 * checks the values, events and looks that result. Input goes through the fixture's pointer
 * drivers or `Tap`, which advance the engine so that the event system can pass it on to the
 * control under the pointer or to the selected one. The handlers of the controls count or record
 * what they are told, so a test can check both that an event came and that no extra one did.
 */
#include <cmath>

#include "engine/input/input_feed.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/event_trigger.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/linear_layout.h"
#include "support/engine/math_checks.h"
#include "support/engine/ui_fixture.h"

namespace engine {
namespace {

using testing_support::IsNear;
using testing_support::PointerDriver;

class ControlsTest : public testing_support::UiFixture {
protected:
    // The control shares its object with an image, which gives the pointer something to hit and
    // the control something to tint.
    template <class T>
    Ref<T> AddControl(Rect rect, Ref<Component> parent = nullptr) {
        return AddBeside<T>(Add<Image>(rect, parent));
    }

    // The press and the release each need a frame of their own; set within one frame, the key
    // would never be seen as down.
    void Tap(Key key) {
        InputFeed::SetKey(key, true);
        Step();
        InputFeed::SetKey(key, false);
        Step();
    }
};

TEST_F(ControlsTest, ButtonClicksUnlessLocked) {
    const Ref<CanvasGroup> group = Add<CanvasGroup>({0, 0, 100, 100});
    const Ref<Button> button = AddControl<Button>({0, 0, 100, 40}, group);
    int clicks = 0;
    button->onClick += [&] { ++clicks; };

    finger.Click(button);
    mouse.Click(button);
    // Enter is not aimed at any control, yet it reaches the button after the two clicks.
    Tap(Key::Enter);
    EXPECT_EQ(clicks, 3);

    // The right mouse button must not click, nor may any click pass while the group or the button
    // itself is locked. The group is unlocked again first, so that the last attempt tests the
    // button's own lock.
    PointerDriver::Mouse(MouseButton::Right).Click(button);
    group->SetInteractable(false);
    finger.Click(button);
    group->SetInteractable(true);
    button->SetInteractable(false);
    finger.Click(button);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, CodeCanHandAClickOrAPressToAChosenControl) {
    const Ref<Button> button = AddControl<Button>({0, 0, 100, 40});
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    const Ref<PointerEvent> event = Make<PointerEvent>(eventSystem);
    // The position is far outside the button. `Send` goes straight to the given object and does
    // not ask what lies under the pointer.
    event->position = {500, 500};

    EXPECT_TRUE(UiEvents::Send(button->GetSceneObject(), &PointerClickHandler::OnPointerClick, event));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(UiEvents::Send(button->GetSceneObject(), &PointerDownHandler::OnPointerDown, event));
    EXPECT_EQ(button->State(), ControlState::Pressed);
    // A press and a release sent by hand do not add up to a click: the count is still 1 at the
    // end.
    UiEvents::Send(button->GetSceneObject(), &PointerUpHandler::OnPointerUp, event);
    EXPECT_NE(button->State(), ControlState::Pressed);

    button->GetSceneObject()->SetActive(false);
    UiEvents::Send(button->GetSceneObject(), &PointerClickHandler::OnPointerClick, event);
    // The result tells whether anything handled the event, so an object without a handler and a
    // null object both give false.
    EXPECT_FALSE(UiEvents::Send(canvas->GetSceneObject(), &PointerClickHandler::OnPointerClick, event));
    EXPECT_FALSE(UiEvents::Send(nullptr, &PointerClickHandler::OnPointerClick, event));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, StateShowsAsATintOrASprite) {
    // The fades must run even while the game's time stands still.
    Clock::SetTimeScale(0);
    const Ref<Button> button = AddControl<Button>({100, 100, 100, 40});
    const Ref<Image> image = button->GetComponent<Image>();
    const StateTints tints = button->Tints();
    mouse.Press(button);
    EXPECT_GT(image->Tint().r, tints.pressed.r) << "it fades";
    StepSeconds(tints.fadeSeconds);
    EXPECT_EQ(image->Tint(), tints.pressed);
    // A lock on the canvas reaches the button while it is still held down, and the disabled look
    // wins over the pressed one.
    AddBeside<CanvasGroup>(canvas)->SetInteractable(false);
    StepSeconds(tints.fadeSeconds);
    EXPECT_EQ(image->Tint(), tints.disabled);
    canvas->GetComponent<CanvasGroup>()->DestroyNow();

    const Ref<Sprite> lit = Make<PixelTexture>(4, 4)->AsSprite();
    button->SetTransition(ControlTransition::Sprites);
    // Only the highlighted state gets a sprite. The button is still pressed, so nothing replaces
    // its image yet, and the leftover tint must be reset to white.
    button->SetSprites({.highlighted = lit});
    EXPECT_EQ(image->Tint(), Color::White());
    EXPECT_FALSE(image->OverrideSprite());
    mouse.Release();
    // The pointer still rests on the button after the release, so the button is highlighted until
    // the click elsewhere.
    EXPECT_EQ(image->OverrideSprite(), lit);
    mouse.Click({5, 5});
    EXPECT_FALSE(image->OverrideSprite());
}

TEST_F(ControlsTest, ArrowsMoveTheSelectionToTheNearestUsableControl) {
    const Ref<Button> start = AddControl<Button>({0, 0, 40, 40});
    // This one is nearer on the right but locked, so the selection has to skip it.
    AddControl<Button>({50, 0, 40, 40})->SetInteractable(false);
    const Ref<Button> ahead = AddControl<Button>({100, 0, 40, 40});
    const Ref<Button> above = AddControl<Button>({60, 200, 40, 40});
    start->Select();
    // The second step up finds nothing further and must keep the selection instead of losing it.
    for (const auto& [key, expected] : {std::pair{Key::Right, ahead}, {Key::Up, above}, {Key::Up, above}}) {
        Tap(key);
        EXPECT_EQ(eventSystem->Selected(), expected->GetSceneObject());
    }
    // A control that is switched off gives up the selection at once, without a frame in between.
    above->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(eventSystem->Selected());
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    const Ref<ToggleGroup> group = AddBeside<ToggleGroup>(canvas);
    std::string story;
    std::vector<Ref<Toggle>> tabs;
    for (int i = 0; i < 3; ++i) {
        const Ref<Toggle> tab = tabs.emplace_back(AddControl<Toggle>({i * 50.f, 0, 40, 40}));
        tab->SetCheckMark(Add<Image>({5, 5, 30, 30}, tab));
        tab->SetGroup(group);
        // `i` is copied because the handler outlives the loop.
        tab->onValueChanged += [&story, i](bool on) { story += std::to_string(i) + (on ? "+" : "-"); };
    }
    const auto told = [&] { return std::exchange(story, ""); };

    tabs[0]->SetIsOn(true);
    finger.Click(tabs[1]);
    // The toggle that goes off is reported before the one that comes on.
    EXPECT_EQ(told(), "0+0-1+");
    finger.Click(tabs[1]);
    // The group does not let its last toggle go off, but the click is still answered with a report
    // that it is on.
    EXPECT_EQ(told(), "1+");
    StepSeconds(0.2);
    EXPECT_EQ(tabs[0]->CheckMark()->Tint().a, 0);
    EXPECT_EQ(tabs[1]->CheckMark()->Tint().a, 1);

    // The silent change switches the second tab off as well, and neither of the two reports it.
    tabs[2]->SetIsOnSilently(true);
    EXPECT_EQ(group->TogglesOn(), std::vector{tabs[2]});
    // This works although the group does not allow switching off by clicks yet.
    group->SwitchAllOff();
    EXPECT_EQ(told(), "2-");

    group->allowSwitchOff = true;
    finger.Click(tabs[0]);
    finger.Click(tabs[0]);
    EXPECT_EQ(told(), "0+0-");

    tabs[0]->SetIsOn(true);
    // Outside the group the second tab can be on beside the first. When it joins, the newcomer
    // stays on and the first one goes off.
    tabs[1]->SetGroup(nullptr);
    tabs[1]->SetIsOn(true);
    tabs[1]->SetGroup(group);
    EXPECT_EQ(told(), "0+1+0-");
}

TEST_F(ControlsTest, SliderFollowsThePointerInEveryDirection) {
    const Ref<Slider> slider = AddControl<Slider>({0, 0, 200, 200});
    const Ref<UiTransform> fill = AddRect({}, slider);
    slider->SetFill(fill);
    slider->SetMaxValue(10);
    using enum TrackDirection;
    struct Case {
        TrackDirection direction;
        float value;
        Rect fill;
    };
    // The click is at a quarter of the width and half the height, so with a maximum of 10 the
    // values are 2.5 or 7.5 across and 5 along the height. The fill is measured from the slider's
    // centre, so its edges lie at -100 and 100.
    for (const Case& each :
         {Case{LeftToRight, 2.5f, {-100, -100, 50, 200}}, Case{RightToLeft, 7.5f, {-50, -100, 150, 200}},
          Case{BottomToTop, 5, {-100, -100, 200, 100}}, Case{TopToBottom, 5, {-100, 0, 200, 100}}}) {
        slider->SetDirection(each.direction);
        finger.Click({50, 100});
        EXPECT_EQ(slider->Value(), each.value);
        EXPECT_EQ(fill->RectIn(slider->GetTransform()), each.fill);
    }
}

TEST_F(ControlsTest, SliderHandleDoesNotJumpWhenGrabbedAndValuesAreClamped) {
    const Ref<Slider> slider = AddControl<Slider>({0, 0, 200, 20});
    slider->SetHandle(Add<Image>({-10, 0, 20, 0}, slider)->GetUiTransform());
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    // Rounded to 50, which puts the middle of the handle at x = 100. The handler is added later
    // and does not record this.
    slider->SetValue(49.7f);
    std::vector<float> values;
    slider->onValueChanged += [&](float value) { values.push_back(value); };

    // Pressed 8 beside the middle of the handle, the value stays. Moving on by 4 of 200 adds 2,
    // giving 52; a handle that jumped to the pointer would give 56.
    finger.Press({108, 10});
    finger.MoveTo({112, 10});
    finger.MoveTo({390, 10});
    finger.Release();
    Tap(Key::Left);
    // Lowering the maximum pulls the value of 99 down to 20 and reports it. A value that is not a
    // number becomes the minimum.
    slider->SetMaxValue(20);
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(values, (std::vector<float>{52, 100, 99, 20, 0}));
}

/// A view of 100 by 100 onto a column of ten rows of 50, which shows its top.
class ScrollViewTest : public ControlsTest {
protected:
    // Anchor and pivot are both at the top left, so the anchored y is the distance scrolled down.
    // The fitter makes the content 500 high, which leaves 400 to scroll, and the step lets the
    // layout run before a test begins.
    ScrollViewTest() {
        view->horizontal = false;
        view->SetContent(content);
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        AddBeside<ColumnLayout>(content);
        AddBeside<ContentFitter>(content)->SetVerticalFit(FitMode::Preferred);
        for (int i = 0; i < 10; ++i) AddControl<Button>({0, 0, 100, 50}, content)->onClick += [this] { ++clicks; };
        Step();
    }

    float Scrolled() { return content->AnchoredPosition().y; }

    Ref<ScrollView> view = AddControl<ScrollView>({0, 100, 100, 100});
    // Must be declared after `view`, because members are initialized in this order and the content
    // is created inside the view.
    Ref<UiTransform> content = AddRect({0, 0, 100, 0}, view);
    int clicks = 0;
};

TEST_F(ScrollViewTest, DragFlingsTheContentAndClicksNothing) {
    finger.Press({50, 110});
    // The first 10 units only turn the press into a drag. The content follows from here on: 30 up,
    // and nothing sideways, as `horizontal` is off.
    finger.MoveTo({50, 120});
    finger.SlideTo({70, 150});
    EXPECT_EQ(content->AnchoredPosition(), Vec2(0, 30));
    finger.Release();
    ASSERT_TRUE(StepUntil([&] { return view->velocity == Vec2::Zero(); }));
    EXPECT_GT(Scrolled(), 80);
    EXPECT_EQ(clicks, 0);

    view->inertia = false;
    const float before = Scrolled();
    // Again 10 of the 40 go into starting the drag. Without inertia the content then stays where
    // it was let go.
    finger.Drag({50, 110}, {50, 150}, 4);
    Step(5);
    EXPECT_NEAR(Scrolled(), before + 30, 0.01f);
    finger.Click({50, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ADragThatAnotherObjectTookCanBeHandedOnToTheView) {
    // A card in the list takes the drag itself, and passes it on to the list while the drag runs up and down.
    const Ref<EventTrigger> card = AddBeside<EventTrigger>(content->Child(1));
    card->Add(UiEventKind::BeginDrag, [&](Ref<UiEvent> event) { view->OnBeginDrag(Cast<PointerEvent>(event)); });
    card->Add(UiEventKind::Drag, [&](Ref<UiEvent> event) { view->OnDrag(Cast<PointerEvent>(event)); });
    card->Add(UiEventKind::EndDrag, [&](Ref<UiEvent> event) { view->OnEndDrag(Cast<PointerEvent>(event)); });
    view->inertia = false;
    finger.Press({50, 140});
    finger.MoveTo({50, 150});
    finger.SlideTo({50, 180});
    EXPECT_NEAR(Scrolled(), 30, 0.01f);
    finger.Release();
    Step(3);
    EXPECT_NEAR(Scrolled(), 30, 0.01f) << "the view has let go";
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, EdgesResistStopOrDoNothing) {
    struct Case {
        ScrollMovement movement;
        float pulled, resting;
    };
    view->inertia = false;
    // The pull goes 100 beyond the top edge. Elastic follows only part of the way and springs back
    // within the second, clamped does not move, and unrestricted stays where it was put. That case
    // comes last because it leaves the content out of place.
    for (auto [movement, pulled, resting] :
         {Case{ScrollMovement::Elastic, -35.48f, 0}, Case{ScrollMovement::Clamped, 0, 0},
          Case{ScrollMovement::Unrestricted, -100, -100}}) {
        view->movement = movement;
        mouse.Press({50, 190});
        mouse.MoveTo({50, 180});
        mouse.MoveTo({50, 80});
        EXPECT_NEAR(Scrolled(), pulled, 0.01f);
        mouse.Release();
        StepSeconds(1);
        EXPECT_NEAR(Scrolled(), resting, 0.02f);
    }
}

TEST_F(ScrollViewTest, GoesToNormalizedPositionsOnBothAxesAndAFlingStopsAtAClampedEdge) {
    view->horizontal = true;
    content->SetSizeDelta({300, content->SizeDelta().y});
    // The room to scroll is 200 across and 400 down. Vertically 1 is the top, so 0.5 gives 200 and
    // 0.25 across gives -50.
    view->SetNormalizedPosition({0.25f, 0.5f});
    EXPECT_EQ(content->AnchoredPosition(), Vec2(-50, 200));
    EXPECT_EQ(view->NormalizedPosition(), Vec2(0.25f, 0.5f));
    view->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(view->HorizontalNormalizedPosition(), 1);
    EXPECT_EQ(content->AnchoredPosition().x, -200);

    view->horizontal = false;
    view->movement = ScrollMovement::Clamped;
    // This is 320 down, and the drag adds 30. The fling then has 50 left and must stop exactly at
    // 400.
    view->SetVerticalNormalizedPosition(0.2f);
    finger.Press({50, 110});
    finger.MoveTo({50, 120});
    finger.SlideTo({50, 150});
    finger.Release();
    EXPECT_GT(view->velocity.y, 0);
    ASSERT_TRUE(StepUntil([&] { return view->velocity == Vec2::Zero(); }));
    EXPECT_EQ(Scrolled(), 400);
    EXPECT_EQ(view->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, PositionCountsNewItemsAndIsReportedOnlyWhenItChanges) {
    std::vector<float> reports;
    view->onValueChanged += [&](Vec2 position) { reports.push_back(position.y); };
    EXPECT_EQ(view->VerticalNormalizedPosition(), 1);
    // The content is now 600 high. The position set next must already count the new item, with no
    // frame in between: 600 - 100 = 500.
    AddRect({0, 0, 100, 100}, content);
    view->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(Scrolled(), 500);
    Step(2);
    // Five notches move the content by 150 of 500, so the position becomes 0.3.
    mouse.Scroll(view, 5);
    // Shrinking the view changes the world coordinates but not the position, so no further report
    // may come.
    view->GetTransform()->SetLocalScale(Vec3::One() * 0.001f);
    Step(2);
    EXPECT_EQ(reports, (std::vector{0.f, 0.3f}));
}

TEST_F(ScrollViewTest, BarShowsAndMovesTheContentAndHidesWhenAllFits) {
    const Ref<ScrollBar> bar = AddControl<ScrollBar>({100, 100, 20, 100});
    bar->SetDirection(TrackDirection::BottomToTop);
    bar->SetHandle(Add<Image>({}, bar)->GetUiTransform());
    view->SetVerticalBar(bar);
    view->autoHideBars = true;
    Step();
    // A fifth of the content is visible, so the handle is 20 of the bar's 100 and, at the top,
    // begins at 180.
    EXPECT_TRUE(IsNear(bar->Handle()->WorldCorners()[0], Vec3(100, 180, 0)));

    // The handle has 80 to travel for 400 of content, so 20 down scrolls by 100.
    mouse.Drag({110, 195}, {110, 175});
    EXPECT_NEAR(Scrolled(), 100, 0.1f);
    // A press on the track below the handle moves one page of 100, and holding it goes on page by
    // page until the handle lies under the pointer at the bottom.
    mouse.Press({110, 105});
    EXPECT_NEAR(Scrolled(), 200, 0.1f) << "one page";
    StepSeconds(1);
    EXPECT_NEAR(Scrolled(), 400, 0.1f);
    mouse.Release();

    while (content->ChildCount() > 1) content->GetSceneObject()->Child(0)->DestroyNow();
    // One row of 50 is left in a view of 100. There is nothing to scroll, so the bar hides and the
    // content springs back to the top.
    StepSeconds(2);
    EXPECT_FALSE(bar->GetSceneObject()->IsActive());
    EXPECT_NEAR(Scrolled(), 0, 0.02f);
}

}  // namespace
}  // namespace engine
