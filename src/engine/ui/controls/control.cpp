/*
 * Keeps flags for being pointed at, held down and selected, and turns them, with usability, into
 * one state shown on the target graphic as a tint or a sprite. Handlers change a flag first and
 * then call ShowState, which works the state out afresh. The selection belongs to the current
 * UiEventSystem: Select and GiveUpSelection ask it to change, and hasSelection follows through
 * OnSelect and OnDeselect.
 */
#include "engine/ui/controls/control.h"

#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/ui_event_system.h"
#include "engine/ui/graphics/image.h"

namespace engine {
namespace {

Vec2 HeadingOf(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left: return Vec2::Left();
        case MoveDirection::Up: return Vec2::Up();
        case MoveDirection::Right: return Vec2::Right();
        case MoveDirection::Down: return Vec2::Down();
        default: return Vec2::Zero();
    }
}

Color TintFor(const StateTints& tints, ControlState state) {
    switch (state) {
        case ControlState::Highlighted: return tints.highlighted;
        case ControlState::Pressed: return tints.pressed;
        case ControlState::Disabled: return tints.disabled;
        default: return tints.normal;
    }
}

Ref<Sprite> SpriteFor(const StateSprites& sprites, ControlState state) {
    switch (state) {
        case ControlState::Highlighted: return sprites.highlighted;
        case ControlState::Pressed: return sprites.pressed;
        case ControlState::Disabled: return sprites.disabled;
        default: return nullptr;
    }
}

}  // namespace

void Control::SetInteractable(bool value) {
    if (!Change(interactable, value)) return;
    if (!interactable) GiveUpSelection();
    ShowState();
}

bool Control::IsUsable() const {
    return IsActiveAndEnabled() && interactable && CanvasGroup::AllowsInteraction(GetSceneObject());
}

bool Control::Accepts(const Ref<PointerEvent>& event) const {
    return event->button == MouseButton::Left && IsUsable();
}

// The old graphic is cleared before it is let go, or it would keep the look of the last state.
// SetTransition likewise clears while the old transition still tells what to undo.
void Control::SetTargetGraphic(Ref<Graphic> value) {
    ShowNoState();
    targetGraphic = std::move(value);
    ShowState(true);
}

void Control::SetTransition(ControlTransition value) {
    ShowNoState();
    transition = value;
    ShowState(true);
}

void Control::SetTints(StateTints value) {
    tints = value;
    ShowState(true);
}

void Control::SetSprites(StateSprites value) {
    sprites = std::move(value);
    ShowState(true);
}

// The order ranks the states: a locked control shows Disabled even while held down, and a held one
// Pressed although the pointer is over it.
ControlState Control::State() const {
    if (!IsUsable()) return ControlState::Disabled;
    if (heldDown) return ControlState::Pressed;
    return pointedAt || hasSelection ? ControlState::Highlighted : ControlState::Normal;
}

void Control::ShowState(bool instantly) {
    if (!IsActiveAndEnabled() || !targetGraphic) return;
    if (transition == ControlTransition::Tint) {
        targetGraphic->CrossFadeTint(TintFor(tints, State()), instantly ? 0 : tints.fadeSeconds, true);
    } else if (transition == ControlTransition::Sprites) {
        if (const Ref<Image> image = Cast<Image>(targetGraphic)) image->SetOverrideSprite(SpriteFor(sprites, State()));
    }
}

void Control::ShowNoState() {
    if (!targetGraphic) return;
    if (transition == ControlTransition::Tint) {
        targetGraphic->SetTint(Color::White());
    } else if (transition == ControlTransition::Sprites) {
        if (const Ref<Image> image = Cast<Image>(targetGraphic)) image->SetOverrideSprite(nullptr);
    }
}

void Control::Select() {
    const Ref<UiEventSystem> system = UiEventSystem::Current();
    if (system && !system->IsSelecting()) system->SetSelected(GetSceneObject());
}

void Control::GiveUpSelection() {
    const Ref<UiEventSystem> system = UiEventSystem::Current();
    if (system && !system->IsSelecting() && system->Selected() == GetSceneObject()) system->SetSelected(nullptr);
}

// The best is near and straight ahead, as seen from the edge that faces that way.
Ref<Control> Control::Neighbour(MoveDirection direction) const {
    const Ref<UiTransform> own = GetUiTransform();
    const Vec2 heading = HeadingOf(direction);
    // Maps the heading from -1..1 to 0..1 within the rectangle: right gives (1, 0.5), the middle
    // of the right edge.
    const Vec2 edge = own->GetRect().PointAt((heading + Vec2::One()) / 2);
    Ref<Control> best;
    float bestScore = 0;
    for (const Ref<Control>& other : SceneObject::FindComponents<Control>()) {
        if (other == this || !other->navigable || !other->IsUsable()) continue;
        const Vec2 way = other->GetUiTransform()->RectIn(own).Center() - edge;
        const float ahead = Vec2::Dot(way, heading);
        // The score is the cosine of the angle off the heading, divided by the distance: 100 units
        // straight ahead gives 100 / 10000 = 0.01, 100 ahead and 100 aside 100 / 20000 = 0.005.
        // What is level or behind drops out first, so the length divided by is not zero.
        if (ahead <= 0 || ahead / way.SquaredLength() <= bestScore) continue;
        bestScore = ahead / way.SquaredLength();
        best = other;
    }
    return best;
}

void Control::OnPointerEnter(Ref<PointerEvent>) {
    pointedAt = true;
    ShowState();
}

void Control::OnPointerExit(Ref<PointerEvent>) {
    pointedAt = false;
    ShowState();
}

void Control::OnPointerDown(Ref<PointerEvent> event) {
    if (!Accepts(event)) return;
    // Set before the selection changes, so a ShowState from OnSelect already finds the control
    // pressed.
    heldDown = true;
    const Ref<UiEventSystem> system = UiEventSystem::Current();
    if (navigable && system && !system->IsSelecting()) system->SetSelected(GetSceneObject(), event);
    ShowState();
}

// Usability is not asked here, unlike in OnPointerDown: a control locked during the press must
// still drop heldDown, or it would show Pressed once unlocked.
void Control::OnPointerUp(Ref<PointerEvent> event) {
    if (event->button != MouseButton::Left) return;
    heldDown = false;
    ShowState();
}

void Control::OnSelect(Ref<UiEvent>) {
    hasSelection = true;
    ShowState();
}

void Control::OnDeselect(Ref<UiEvent>) {
    hasSelection = false;
    ShowState();
}

void Control::OnMove(Ref<MoveEvent> event) {
    if (!navigable) return;
    if (const Ref<Control> next = Neighbour(event->direction)) next->Select();
}

void Control::OnCreate() {
    GetUiTransform();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// The flag is read back from the event system, because OnDisable cleared it and the object may
// have been selected in the meantime.
void Control::OnEnable() {
    const Ref<UiEventSystem> system = UiEventSystem::Current();
    hasSelection = system && system->Selected() == GetSceneObject();
    ShowState(true);
}

void Control::OnDisable() {
    pointedAt = heldDown = hasSelection = false;
    GiveUpSelection();
    // ShowState does nothing on a disabled control, so the graphic is reset directly.
    ShowNoState();
}

// Another parent can bring another canvas group, and with it another answer from IsUsable.
void Control::OnParentChanged() {
    ShowState(true);
}

void Control::OnFieldsChanged() {
    ShowState();
}

}  // namespace engine
