/*
 * Drives a mouse, a finger, raw key states and a two-touch source through the UI event system and
 * compares what the receivers noted down. Triggers attached with Listen append to one shared
 * string, so a check covers the order of events as well as their kinds, and TakeStory empties it
 * between steps. The tests on hits skip delivery and compare the objects under a point, frontmost
 * first. The last test puts its own event kind, module and source in place of the standard ones.
 */
#include "engine/input/input_feed.h"
#include "engine/os/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/physics/polygon_collider.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/event_trigger.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/masks.h"
#include "support/engine/math_checks.h"
#include "support/engine/ui_fixture.h"

namespace engine {
namespace {

using testing_support::PointerDriver;
using Objects = std::vector<Ref<SceneObject>>;

// Handles clicks and nothing else, so a drag that starts on it goes up to a parent that does
// listen for drags.
struct Clicker : Component, PointerClickHandler {
    void OnPointerClick(Ref<PointerEvent> event) override { counts.push_back(event->clickCount); }
    std::vector<int> counts;
};

class EventsTest : public testing_support::UiFixture {
protected:
    /// Writes each event into the story, as "name:Kind".
    Ref<EventTrigger> Listen(const Ref<Component>& on, std::string name) {
        const Ref<EventTrigger> trigger = AddBeside<EventTrigger>(on);
        // Goes through the enumerators by reflection, so a kind added to UiEventKind would appear
        // in the stories and change the exact strings expected below.
        for (const Enumerator& kind : TypeOf<UiEventKind>().Enumerators()) {
            const std::string line = name + ":" + std::string(kind.name) + " ";
            // The lambda holds its own copy of the shared pointer instead of this. The story
            // member dies before the base fixture does, and an event sent during that teardown
            // still has a string to write to.
            trigger->Add(static_cast<UiEventKind>(kind.value), [story = story, line](Ref<UiEvent>) { *story += line; });
        }
        return trigger;
    }

    // Empties the string in place, so the triggers go on writing to the same one and the next
    // check sees just what came after this call.
    std::string TakeStory() { return std::exchange(*story, ""); }

    static Objects Of(std::initializer_list<Ref<Component>> components) {
        Objects objects;
        for (const auto& component : components) objects.push_back(component->GetSceneObject());
        return objects;
    }

    std::shared_ptr<std::string> story = std::make_shared<std::string>();
};

TEST_F(EventsTest, TapGoesUpToTheNearestReceiver) {
    const Ref<UiTransform> card = AddRect({0, 0, 100, 100});
    Listen(card, "card");
    const Ref<Image> picture = Add<Image>({10, 10, 50, 50}, card);
    // The picture has no handlers, so its events climb to the card. PotentialDrag comes with the
    // press, before any movement, and the finger leaves the card once it is lifted.
    finger.Click(picture);
    EXPECT_EQ(
        TakeStory(),
        "card:PointerEnter card:PointerDown card:PotentialDrag card:PointerUp card:PointerClick card:PointerExit ");

    finger.Press(picture);
    TakeStory();
    // A cancelled touch still gets its PointerUp and PointerExit, so receivers can undo their
    // pressed look, but no PointerClick.
    InputFeed::CancelTouch(0);
    Step();
    EXPECT_EQ(TakeStory(), "card:PointerUp card:PointerExit ");
}

TEST_F(EventsTest, SelectedObjectHearsOfUpdatesMovesSubmitsAndCancels) {
    const Ref<EventTrigger> first = Listen(Add<Image>({0, 200, 50, 50}), "first");
    const Ref<EventTrigger> second = Listen(Add<Image>({100, 200, 50, 50}), "second");
    // Selection is reported within the call, without a Step; UpdateSelected then comes once a
    // frame.
    eventSystem->SetSelected(first->GetSceneObject());
    EXPECT_EQ(TakeStory(), "first:Select ");
    Step();
    EXPECT_EQ(TakeStory(), "first:UpdateSelected ");
    // The frame with the key down gives UpdateSelected and then the key's own event. The frame
    // after the release gives UpdateSelected alone, which shows that the release sends nothing.
    for (const auto& [key, heard] : {std::pair{Key::Enter, "Submit"}, {Key::Escape, "Cancel"}, {Key::Right, "Move"}}) {
        InputFeed::SetKey(key, true);
        Step();
        InputFeed::SetKey(key, false);
        Step();
        EXPECT_EQ(TakeStory(), Format("first:UpdateSelected first:{0} first:UpdateSelected ", heard));
    }
    eventSystem->SetSelected(second->GetSceneObject());
    EXPECT_EQ(TakeStory(), "first:Deselect second:Select ");
    // Switching navigation off stops Submit, while UpdateSelected goes on.
    eventSystem->sendNavigationEvents = false;
    InputFeed::SetKey(Key::Enter, true);
    Step();
    EXPECT_EQ(TakeStory(), "second:UpdateSelected ");
}

TEST_F(EventsTest, HoverEntersAndLeavesOnlyWhatDiffers) {
    const Ref<Image> panel = Add<Image>({100, 100, 200, 100});
    Listen(panel, "panel");
    const Ref<EventTrigger> left = Listen(Add<Image>({0, 0, 50, 50}, panel), "left");
    const Ref<EventTrigger> right = Listen(Add<Image>({100, 0, 50, 50}, panel), "right");

    // Entering goes from the child up to its parents. On the way from left to right the panel is a
    // parent of both, so it hears neither an exit nor an enter.
    mouse.MoveTo(left);
    EXPECT_EQ(TakeStory(), "left:PointerEnter panel:PointerEnter ");
    mouse.MoveTo(right);
    EXPECT_EQ(TakeStory(), "left:PointerExit right:PointerEnter ");
    mouse.Scroll(right, 1);
    EXPECT_EQ(TakeStory(), "right:Scroll ");
    // The hovered object is destroyed under the pointer. The next move must skip it and still tell
    // the panel, which is left as well because {5, 5} lies outside it.
    right->GetSceneObject()->DestroyNow();
    mouse.MoveTo({5, 5});
    EXPECT_EQ(TakeStory(), "panel:PointerExit ");
}

TEST_F(EventsTest, DragBeginsAtTheThresholdAndDropsBeforeItEnds) {
    const Ref<Image> list = Add<Image>({0, 0, 100, 100});
    Listen(list, "list");
    // The item covers the list and takes the press for clicks, but has no drag handler, so the
    // list is what gets dragged. Its empty counts at the end show that a drag never became a
    // click.
    const Ref<Clicker> item = AddBeside<Clicker>(Add<Image>({0, 0, 100, 100}, list));
    Listen(Add<Image>({200, 0, 100, 100}), "bin");

    for (PointerDriver* pointer : {&mouse, &finger}) {
        pointer->Press({50, 50});
        TakeStory();
        // Nine units from the press start nothing and ten do, so the threshold is reached at
        // exactly ten.
        pointer->MoveTo({59, 50});
        EXPECT_EQ(TakeStory(), "");
        pointer->MoveTo({60, 50});
        EXPECT_EQ(TakeStory(), "list:BeginDrag list:Drag ");
        // A frame without movement sends no Drag: the next story holds a single one, from the move
        // after it.
        Step();
        pointer->MoveTo({250, 50});
        EXPECT_EQ(TakeStory(), "list:PointerExit bin:PointerEnter list:Drag ");
        pointer->Release();
        // Only the start is compared, because what follows the release differs: a lifted finger
        // leaves what it was over, while a mouse goes on hovering. Drop must come before EndDrag,
        // so that the target can act while the drag is still on.
        EXPECT_TRUE(TakeStory().starts_with("list:PointerUp bin:Drop list:EndDrag "));
    }
    EXPECT_TRUE(item->counts.empty());
}

TEST_F(EventsTest, CountsQuickClicksAndNeedsPressAndReleaseOnOneReceiver) {
    const Ref<Clicker> clicker = AddBeside<Clicker>(Add<Image>({0, 0, 100, 100}));
    mouse.Click(clicker);
    mouse.Click(clicker);
    // The first two clicks count 1 and 2. A pause of 0.4 seconds is long enough to start again at
    // 1. The two drags, one out of the clicker and one into it, add nothing.
    StepSeconds(0.4);
    mouse.Click(clicker);
    mouse.Drag(clicker, {300, 200});
    mouse.Drag({300, 200}, clicker);
    EXPECT_EQ(clicker->counts, (std::vector{1, 2, 1}));
}

TEST_F(EventsTest, LosingTheFocusOrTheModuleEndsADragWithoutAClick) {
    const Ref<EventTrigger> card = Listen(Add<Image>({0, 0, 100, 100}), "card");
    mouse.Press(card);
    mouse.MoveTo({80, 80});
    TakeStory();
    // The pointer is still over the card, so a plain release could have counted as a click. With
    // the focus lost, the card gets PointerUp and EndDrag alone.
    Application::ReportFocus(false);
    mouse.Release();
    EXPECT_EQ(TakeStory(), "card:PointerUp card:EndDrag ");

    Application::ReportFocus(true);
    mouse.Press(card);
    TakeStory();
    // Disabling the module lets go of the press and the hover within the call, with no Step in
    // between.
    inputModule->SetEnabled(false);
    EXPECT_EQ(TakeStory(), "card:PointerUp card:PointerExit ");
}

TEST_F(EventsTest, ReceiversMayThrowOrDestroyAnything) {
    const Ref<Image> image = Add<Image>({0, 0, 100, 100});
    // This receiver is attached first, so the story's PointerDown shows that an exception in one
    // does not keep the next from hearing the event.
    AddBeside<EventTrigger>(image)->Add(UiEventKind::PointerDown,
                                        [](Ref<UiEvent>) { throw std::runtime_error("oops"); });
    Listen(image, "card")->Add(UiEventKind::PointerDown, [&](Ref<UiEvent>) {
        // The canvas, with the image on it, and the module go while the event is still being
        // delivered. The rest of the click then sends nothing: the story ends at PointerDown.
        canvas->GetSceneObject()->DestroyNow();
        inputModule->GetSceneObject()->DestroyNow();
    });
    finger.Click(image);
    EXPECT_TRUE(TakeError("oops"));
    EXPECT_EQ(TakeStory(), "card:PointerEnter card:PointerDown ");
}

TEST_F(EventsTest, HitsComeFrontmostFirst) {
    const Rect area{0, 0, 100, 100};
    const Ref<Image> back = Add<Image>(area);
    const Ref<Image> popup = Add<Image>(area);
    const Ref<Canvas> popupCanvas = AddBeside<Canvas>(popup);
    const Ref<Image> child = Add<Image>(area, back);
    // The child now has two components that can be hit, yet it is expected once in the list.
    AddBeside<HitArea>(child);
    const Ref<Image> front = Add<Image>(area);
    // Children lie in front of their parent and later siblings in front of earlier ones. The popup
    // is missing because its own canvas takes it away from the outer ray caster.
    EXPECT_EQ(ObjectsAt({50, 50}), Of({front, child, back})) << "a canvas needs a ray caster of its own";

    AddBeside<UiRaycaster>(popup);
    EXPECT_EQ(ObjectsAt({50, 50}), Of({front, popup, child, back}));
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(1);
    EXPECT_EQ(ObjectsAt({50, 50}), Of({popup, front, child, back}));
    // An order of -1 puts the popup behind the outer canvas, even though it is a later sibling
    // than some of what covers it. Moving back to the end brings its child along.
    popupCanvas->SetSortingOrder(-1);
    back->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(ObjectsAt({50, 50}), Of({child, back, front, popup}));
    canvas->SetEnabled(false);
    EXPECT_EQ(ObjectsAt({50, 50}), Objects());
}

struct LeftHalf : Image {
    bool IsRaycastLocationValid(Vec2 point, Ref<Camera> camera) override {
        // Local x counts from the pivot. With it in the middle of a rectangle 100 wide, screen x
        // 25 gives -25 and is hit, and 75 gives 25 and is not.
        return GetUiTransform()->ScreenToLocal(point, camera)->x < 0;
    }
};

TEST_F(EventsTest, MasksGroupsAndGraphicsNarrowTheHits) {
    const Ref<RectMask> mask = Add<RectMask>({0, 0, 100, 50});
    const Ref<CanvasGroup> group = AddBeside<CanvasGroup>(mask);
    const Ref<LeftHalf> image = Add<LeftHalf>({0, 0, 100, 100}, mask);
    const auto hit = [&](Vec2 point = {25, 25}) { return !ObjectsAt(point).empty(); };
    // Being fully transparent does not stop hits. {75, 25} fails by the image's own test, and {25,
    // 75} lies in the image but outside the mask, which is 50 high.
    group->SetAlpha(0);
    EXPECT_TRUE(hit());
    EXPECT_FALSE(hit({75, 25}));
    EXPECT_FALSE(hit({25, 75}));

    group->SetBlocksRaycasts(false);
    EXPECT_FALSE(hit());
    // The nearer group cuts off the one above it, so the parent's block no longer applies to the
    // image.
    AddBeside<CanvasGroup>(image)->SetIgnoreParentGroups(true);
    EXPECT_TRUE(hit());

    image->GetTransform()->SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(hit({75, 25})) << "mirrored";
    // The half turn and the scale of -1 cancel out in x, so {25, 25} is in the accepted half
    // again. Only the check for reversed graphics rejects it, as the next lines show by switching
    // that off.
    image->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_FALSE(hit()) << "seen from behind";
    canvas->GetComponent<UiRaycaster>()->ignoreReversed = false;
    EXPECT_TRUE(hit());
    image->SetRaycastTarget(false);
    EXPECT_FALSE(hit());
}

TEST_F(EventsTest, CollidersAndWorldCanvasesAreHitByDistanceBehindTheOverlay) {
    const Ref<Camera> camera = Spawn<Camera>();
    camera->GetSceneObject()->SetTag(Camera::kMainTag);
    const Ref<ColliderRaycaster> raycaster = AddBeside<ColliderRaycaster>(camera);
    AddBeside<PolygonRaycaster>(camera);
    const auto atDepth = [](auto component, float z) {
        component->GetTransform()->SetPosition({0, 0, z});
        return component;
    };
    const Ref<BoxCollider> far = atDepth(Spawn<BoxCollider>(), 20);
    const Ref<BoxCollider> near = atDepth(Spawn<BoxCollider>(), 5);
    // Just beyond the far plane, so it must not appear in the hits.
    atDepth(Spawn<BoxCollider>(), camera->farPlane + 5);
    const Ref<PolygonCollider> polygon = atDepth(Spawn<PolygonCollider>(), 15);
    polygon->points = {{-1, -1}, {0, 1}, {1, -1}};
    const Ref<Canvas> sign = atDepth(Spawn<Canvas>(), 10);
    sign->SetMode(CanvasMode::World);
    // Set again after the mode, so that the depth of 10 holds whatever the change of mode does to
    // the transform.
    sign->GetTransform()->SetPosition({0, 0, 10});
    AddBeside<UiRaycaster>(sign);
    AddBeside<Image>(sign);
    const Ref<Image> overlay = Add<Image>({190, 140, 20, 20});
    // The overlay comes before the world objects, which follow by depth whatever their kind: 5,
    // 10, 15, 20.
    EXPECT_EQ(ObjectsAt({200, 150}), Of({overlay, near, sign, polygon, far}));

    // A sorting order of 1 outranks distance and brings the polygon, at 15, ahead of the box at 5.
    // The mask clears bit 3, so the far box on layer 3 drops out.
    AddBeside<SpriteRenderer>(polygon)->sortingOrder = 1;
    far->GetSceneObject()->SetLayer(3);
    raycaster->layerMask = ~(1 << 3);
    EXPECT_EQ(ObjectsAt({200, 150}), Of({overlay, polygon, near, sign}));

    // Both would take the click before the near box does.
    for (const Ref<Component>& cover : std::initializer_list<Ref<Component>>{overlay, polygon})
        cover->SetEnabled(false);
    Ref<Camera> pressCamera;
    AddBeside<EventTrigger>(near)->Add(
        UiEventKind::PointerClick, [&](Ref<UiEvent> event) { pressCamera = Cast<PointerEvent>(event)->PressCamera(); });
    finger.Click(near);
    EXPECT_EQ(pressCamera, camera);
}

TEST_F(EventsTest, ACardThatFollowsTheFingerLetsItsDropReachTheColliderBelow) {
    const Ref<Camera> camera = Spawn<Camera>();
    camera->GetSceneObject()->SetTag(Camera::kMainTag);
    AddBeside<ColliderRaycaster>(camera);
    const Ref<BoxCollider> slot = Spawn<BoxCollider>();
    slot->GetTransform()->SetPosition({0, 0, 5});
    Listen(slot, "slot");

    // The card's touch area, and a picture on it that blocks by its group, both let the pointer through while dragged.
    const Ref<HitArea> card = Add<HitArea>({20, 20, 60, 80});
    const Ref<CanvasGroup> picture = AddBeside<CanvasGroup>(Add<Image>({0, 0, 60, 80}, card));
    const Ref<EventTrigger> trigger = Listen(card, "card");
    trigger->Add(UiEventKind::BeginDrag, [&](Ref<UiEvent>) {
        // The group sits on the child and has no say over the card's own touch area, so each must
        // be switched off for the slot to be hit.
        card->SetRaycastTarget(false);
        picture->SetBlocksRaycasts(false);
    });
    trigger->Add(UiEventKind::Drag, [&](Ref<UiEvent> event) {
        const Ref<PointerEvent> pointer = Cast<PointerEvent>(event);
        EXPECT_EQ(pointer->dragTarget, card->GetSceneObject());
        pointer->dragTarget->GetTransform()->SetPosition(Vec3(pointer->position, 0));
    });
    trigger->Add(UiEventKind::EndDrag, [&](Ref<UiEvent>) {
        // Blocking comes back only now, after Drop has been sent; any earlier and the card would
        // be hit in place of the slot.
        card->SetRaycastTarget(true);
        picture->SetBlocksRaycasts(true);
    });

    finger.Press({50, 50});
    finger.MoveTo({70, 70});
    finger.SlideTo({200, 150});
    EXPECT_EQ(ObjectsAt({200, 150}), Of({slot}));
    TakeStory();
    finger.Release();
    EXPECT_TRUE(TakeStory().starts_with("card:PointerUp slot:Drop card:EndDrag ")) << "no click on either";
    EXPECT_EQ(ObjectsAt({200, 150}), Of({picture, card, slot}));
}

struct PinchEvent : UiEvent {
    float spread = 0;
};

// An interface with no engine base: SendUp finds receivers from the member pointer alone.
struct PinchHandler {
    virtual void OnPinch(Ref<PinchEvent> event) = 0;
    virtual ~PinchHandler() = default;
};

struct Map2D : Component, PinchHandler {
    void OnPinch(Ref<PinchEvent> event) override { spread = event->spread; }
    float spread = 0;
};

/// Sends a kind of its own in place of the standard ones.
struct PinchModule : StandardInputModule {
    // Never calls the base version, so while this module is current no standard pointer events are
    // sent.
    void Process() override {
        if (Source()->TouchCount() != 2) return;
        const Ref<PointerEvent> first = PointerFor(0, Source()->GetTouch(0).position);
        // Fills in currentHit, which SendUp starts from below.
        Raycast(first);
        const Ref<PinchEvent> pinch = Make<PinchEvent>();
        pinch->spread = Vec2::Distance(first->position, Source()->GetTouch(1).position);
        UiEvents::SendUp(first->currentHit.object, &PinchHandler::OnPinch, pinch);
    }
};

struct TwoFingers : InputSource {
    int32_t TouchCount() const override { return 2; }
    // Touches at x 10 and 40, so the spread is 30.
    Touch GetTouch(int32_t index) const override { return {.id = index, .position = {10.f + 30 * index, 10}}; }
};

TEST_F(EventsTest, ModuleSourceAndKindsCanBeReplaced) {
    const Ref<Map2D> map = Add<Map2D>({0, 0, 100, 100});
    // Lies over the map and has no pinch handler, so the event has to climb to reach it.
    Add<Image>({0, 0, 100, 100}, map);
    const Ref<PinchModule> module = Spawn<PinchModule>();
    module->SetSource(AddBeside<TwoFingers>(module));
    // The first module is still the current one, so the new one is not processed and the spread
    // stays 0. It takes over as soon as the first is inactive.
    Step();
    EXPECT_EQ(map->spread, 0);

    EXPECT_EQ(UiEventSystem::Current()->CurrentModule(), inputModule);
    inputModule->GetSceneObject()->SetActive(false);
    EXPECT_EQ(UiEventSystem::Current()->CurrentModule(), module);
    Step();
    EXPECT_EQ(map->spread, 30);
}

}  // namespace
}  // namespace engine
