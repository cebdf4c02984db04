/*
 * Tests a carousel that keeps its children in a ring and places them by evaluating curves at a
 * position t from 0 to 1. The fixture builds six cards from a template and runs a canvas update so
 * that the ring is ready. Some tests then set dragOffset and call the layout directly through
 * Shift, while others use the drag handlers, the mouse or AutoScroll. Results are read from the
 * order of childrenLinkedList, the offset left over and the names gathered by the selection
 * listener.
 */
#include "ui/widgets/grid_layout_curve.h"

#include <gmock/gmock.h>

#include "assets/qv_asset_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/ui_transform.h"
#include "support/engine/math_checks.h"
#include "support/game/ui_root_fixture.h"

namespace ZR::Framework {
namespace {

using QVClient::E_UICanvasType, QVClient::QVAssetMgr;
using testing::ElementsAre;

// Six cards, five of them shown; the position falls with t, from 100 to -100.
constexpr auto kCarousel = R"({
    "components": {"UiTransform": {"sizeDelta": [600, 300]}, "HitArea": {}, "GridLayoutCurve": {
        "DisplayNumber": 5, "curvePosX": [[0, 1, -2, -2], [1, -1, -2, -2]], "curvePosY": [[0, 0], [1, 0]],
        "curveScaleX": [[0, 1], [1, 1]], "curveScaleY": [[0, 1], [1, 1]], "curveAlpha": [[0, 1], [1, 0.5, -0.5, -0.5]]}},
    "children": [
        {"name": "A", "components": {"UiTransform": {}, "CanvasGroup": {}}},
        {"name": "B", "components": {"UiTransform": {}, "CanvasGroup": {}}},
        {"name": "C", "components": {"UiTransform": {}, "CanvasGroup": {}}},
        {"name": "D", "components": {"UiTransform": {}, "CanvasGroup": {}}},
        {"name": "E", "components": {"UiTransform": {}, "CanvasGroup": {}}},
        {"name": "F", "components": {"UiTransform": {}, "CanvasGroup": {}}}
    ]})";

class GridLayoutCurveTest : public testing_support::UiRootFixture {
protected:
    GridLayoutCurveTest()
        : UiRootFixture({{"ui.dat", {{"UI/Test/Carousel", "ui/Carousel.template.json", kCarousel}}}}) {
        object = QVAssetMgr::CreateUIGo("UI/Test/Carousel", ui->GetRootCanvas(E_UICanvasType::Noraml));
        carousel = object->GetComponent<GridLayoutCurve>();
        carousel->onSelectItemChanged +=
            [selected = selected](Ref<SceneObject> item) { selected->push_back(item->Name()); };
        // The slots are worked out during a canvas update, so this has to run before a test reads
        // the ring or a position.
        engine::Canvas::UpdateAll();
    }

    /// The ring's names, slot 0 first.
    std::string Ring() const {
        std::string names;
        for (const auto& child : carousel->childrenLinkedList) names += child->Name();
        return names;
    }

    float X(std::string_view name) const {
        return object->FindChild(name)->GetComponent<engine::UiTransform>()->AnchoredPosition().x;
    }

    // Sets the offset instead of adding to it, so what an earlier Shift left over is dropped,
    // while the ring order carries on.
    void Shift(float offset) {
        carousel->dragOffset = offset;
        carousel->LayoutChildrenUpdate(carousel->dragOffset);
    }

    Ref<SceneObject> object;
    Ref<GridLayoutCurve> carousel;
    std::shared_ptr<std::vector<std::string>> selected = std::make_shared<std::vector<std::string>>();
};

TEST_F(GridLayoutCurveTest, TheRingSitsAtItsSlotsAndHidesWhatIsBeyondThem) {
    ASSERT_TRUE(carousel->needInited);
    // The range of 100 is divided by the gaps between five slots: 100 / (5 - 1) = 25.
    EXPECT_FLOAT_EQ(carousel->changeDisplayThreshold, 25);
    EXPECT_EQ(Ring(), "ABCDEF");
    // Slot i lies at t = i / 4 and x is 100 * (1 - 2t), so B in slot 1 has t = 0.25 and x = 50.
    const float expected[] = {100, 50, 0, -50, -100};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(X(std::string(1, char('A' + i))), expected[i], 1e-3f) << i;
    const Ref<engine::CanvasGroup> shown = object->FindChild("B")->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(shown->BlocksRaycasts());
    EXPECT_GT(shown->Alpha(), 0.5f);
    const Ref<engine::CanvasGroup> hidden = object->FindChild("F")->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(hidden->Alpha(), 0);
    EXPECT_FALSE(hidden->BlocksRaycasts());
    EXPECT_FALSE(hidden->Interactable());
    EXPECT_EQ(carousel->GetCurSelectItem()->Name(), "A");
    // An index past the end picks the last child and does not wrap: 40 modulo 6 would be 4, which
    // is E.
    carousel->ActiveChildIndex = 40;
    EXPECT_EQ(carousel->GetCurSelectItem()->Name(), "F");
}

TEST_F(GridLayoutCurveTest, AShiftTurnsTheRingOnceForEverySlotItPasses) {
    Shift(20);
    EXPECT_EQ(Ring(), "ABCDEF");
    EXPECT_NEAR(X("A"), 100 * (1 - 2 * 0.2f), 1e-3f);
    Shift(25);  // exactly one slot: not yet
    EXPECT_EQ(Ring(), "ABCDEF");
    // 30 is above the threshold of 25, so the last child F moves to the front and 30 - 25 = 5
    // remains. Slot 0 is the selected one, hence the report of F.
    Shift(30);
    EXPECT_EQ(Ring(), "FABCDE");
    EXPECT_FLOAT_EQ(carousel->dragOffset, 5);
    EXPECT_THAT(*selected, ElementsAre("F"));
    EXPECT_EQ(object->FindChild("F")->SiblingIndex(), 0);

    // A fast frame: as many turns as slots taken off, and the picture stays where the drag put it.
    selected->clear();
    // 60 - 25 - 25 = 10 makes two turns, FABCDE to EFABCD to DEFABC, with one selection event for
    // each.
    Shift(60);
    EXPECT_EQ(Ring(), "DEFABC");
    EXPECT_FLOAT_EQ(carousel->dragOffset, 10);
    EXPECT_EQ(selected->size(), 2u);
    // A negative offset moves the first child to the back instead: -60 + 25 + 25 = -10, again two
    // turns.
    Shift(-60);
    EXPECT_EQ(Ring(), "FABCDE");
    EXPECT_FLOAT_EQ(carousel->dragOffset, -10);

    // Absurd shifts neither hang nor leave the slot.
    Shift(1e30f);
    EXPECT_LE(std::abs(carousel->dragOffset), 25);
    Shift(std::numeric_limits<float>::infinity());
    EXPECT_EQ(carousel->childrenLinkedList.size(), 6u);
}

TEST_F(GridLayoutCurveTest, AListenerMayEmptyOrDestroyTheCarouselWhileItTurns) {
    // The carousel holds this listener, so the listener takes only a weak handle back to it.
    carousel->onSelectItemChanged +=
        [carousel = Weak<GridLayoutCurve>(carousel)](Ref<SceneObject>) { carousel.Lock()->RemoveAllChildren(); };
    // An offset of 80 is worth three turns (80, 55, 30, 5), so the ring is emptied while turns are
    // still due.
    Shift(80);
    EXPECT_TRUE(carousel->childrenLinkedList.empty());
    carousel->onSelectItemChanged = nullptr;
    carousel->onSelectItemChanged += [object = object](Ref<SceneObject>) { object->Destroy(); };
    carousel->PlayableShowOptionPlaying();
    // Nothing but the listener destroys the object, so the last check also proves that the ring
    // turned here.
    Shift(-80);
    Step();
    EXPECT_FALSE(object);
}

TEST_F(GridLayoutCurveTest, ReleasingGlidesToTheNearestSlot) {
    const Ref<engine::PointerEvent> drag = Make<engine::PointerEvent>();
    int32_t begins = 0;
    carousel->onGridBeginDrag += [&begins](Ref<engine::PointerEvent>) { ++begins; };
    // The cases share one carousel and start from the ring the case before left. Half a slot is
    // 12.5: an offset of 10 glides back, 12.5 goes on to the next slot, and -20 turns FABCDE back
    // to ABCDEF.
    for (auto [release, ring] : {std::pair{10.f, "ABCDEF"}, {12.5f, "FABCDE"}, {-20.f, "ABCDEF"}}) {
        SCOPED_TRACE(release);
        carousel->OnBeginDrag(drag);
        EXPECT_TRUE(carousel->IsDrag());
        Shift(release);
        carousel->OnEndDrag(drag);
        StepSeconds(0.6);
        EXPECT_FALSE(carousel->IsDrag());
        EXPECT_EQ(Ring(), ring);
        EXPECT_EQ(carousel->dragOffset, 0);
    }
    EXPECT_EQ(begins, 3);

    // Moving the pointer right lowers the offset.
    carousel->OnBeginDrag(drag);
    drag->delta = {-30, 0};
    carousel->OnDrag(drag);
    EXPECT_EQ(Ring(), "FABCDE");
    EXPECT_FLOAT_EQ(carousel->dragOffset, 5);
}

TEST_F(GridLayoutCurveTest, APointerDragScrollsAndSettles) {
    int32_t drags = 0;
    carousel->onGridDrag += [&drags](Ref<engine::PointerEvent>) { ++drags; };
    const testing_support::ScreenSpot start(object);
    mouse.Drag(start, start.position + Vec2{-40, 0}, 4);
    EXPECT_GT(drags, 0);
    EXPECT_TRUE(carousel->IsDrag());
    Settle();
    StepSeconds(1);
    EXPECT_FALSE(carousel->IsDrag());
    EXPECT_EQ(carousel->dragOffset, 0);
    EXPECT_EQ(object->FindChild(carousel->childrenLinkedList[0]->Name())->SiblingIndex(), 0);
}

TEST_F(GridLayoutCurveTest, AutoScrollBringsAChildToTheSelectedSlot) {
    int32_t ends = 0;
    carousel->onAutoScrollEnd += [&ends] { ++ends; };
    carousel->ActiveChildIndex = 2;
    // A has to get from slot 0 to slot 2, which takes two turns. B passes through slot 2 after the
    // first turn, yet the listener hears only of A.
    carousel->AutoScroll(object->FindChild("A"));
    EXPECT_EQ(carousel->GetCurSelectItem()->Name(), "A");
    EXPECT_EQ(Ring(), "EFABCD");
    EXPECT_THAT(*selected, ElementsAre("A"));
    EXPECT_EQ(ends, 1);

    carousel->AutoScroll(SceneObject::Create("Stranger"));
    EXPECT_EQ(ends, 1);

    carousel->DragDirection = GridLayoutCurve::DragType::Free;
    carousel->AutoScroll(object->FindChild("C"));
    // In this mode the ring stays as it is, but the selection and end events are still raised.
    EXPECT_EQ(Ring(), "EFABCD");
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(selected->size(), 2u);
}

TEST_F(GridLayoutCurveTest, OneSlotOrNone) {
    carousel->DisplayNumber = 0;
    // Clearing the flag requests a new initialisation at the next canvas update. It fails for a
    // DisplayNumber of 0, so the flag stays false.
    carousel->SetNeedInited(false);
    engine::Canvas::UpdateAll();
    EXPECT_TRUE(TakeError("DisplayNumber less than one"));
    EXPECT_FALSE(carousel->needInited);

    carousel->DisplayNumber = 1;
    carousel->SetNeedInited(false);
    engine::Canvas::UpdateAll();
    // One slot leaves no gaps to divide by, so the threshold is the whole range, and the shift of
    // 50 below causes no turn.
    EXPECT_FLOAT_EQ(carousel->changeDisplayThreshold, 100);
    Shift(50);
    EXPECT_NEAR(X("A"), 0, 1e-3f);  // t = 0.5 of the whole range
    EXPECT_EQ(object->FindChild("B")->GetComponent<engine::CanvasGroup>()->Alpha(), 0);

    // Children are added and removed through the ring.
    const Ref<SceneObject> extra = SceneObject::Create("G");
    extra->AddComponent<engine::UiTransform>();
    carousel->AddChild(extra->GetComponent<engine::UiTransform>());
    EXPECT_FALSE(extra->Parent());  // without a canvas group: refused
    EXPECT_TRUE(carousel->needInited);
    extra->AddComponent<engine::CanvasGroup>();
    carousel->AddChild(extra->GetComponent<engine::UiTransform>());
    EXPECT_EQ(extra->Parent(), object);
    // Accepting a child clears the flag, and the next canvas update brings G into the ring.
    EXPECT_FALSE(carousel->needInited);
    engine::Canvas::UpdateAll();
    EXPECT_EQ(Ring(), "ABCDEFG");
    carousel->RemoveChild(extra->GetComponent<engine::UiTransform>());
    EXPECT_FALSE(carousel->needInited);
    carousel->RemoveChild(extra->GetComponent<engine::UiTransform>());
    EXPECT_TRUE(carousel->needInited);
}

}  // namespace
}  // namespace ZR::Framework
