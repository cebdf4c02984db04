// The base of the widgets that can be pointed at, pressed and selected, and that show it on a graphic.
//
// A derived class that overrides a component callback or a handler calls this one's.

#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/events/handlers.h"
#include "engine/ui/graphics/graphic.h"

namespace engine {

enum class ControlState { Normal, Highlighted, Pressed, Disabled };

/// How a control shows its state. `Sprites` needs an image as the target graphic.
enum class ControlTransition { None, Tint, Sprites };

struct StateTints {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f};
    Color pressed{0.78f, 0.78f, 0.78f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeSeconds = 0.1f;
};

/// Where one is absent, the image's own sprite shows.
struct StateSprites {
    Ref<Sprite> highlighted;
    Ref<Sprite> pressed;
    Ref<Sprite> disabled;
};

class Control : public UiComponent,
                public PointerEnterHandler,
                public PointerExitHandler,
                public PointerDownHandler,
                public PointerUpHandler,
                public SelectHandler,
                public DeselectHandler,
                public MoveHandler {
public:
    /// Its own switch.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Whether it is enabled, and neither its switch nor a canvas group locks it.
    bool IsUsable() const;

    /// The graphic on its own object, unless another is set.
    Ref<Graphic> TargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(Ref<Graphic> value);
    ControlTransition Transition() const { return transition; }
    void SetTransition(ControlTransition value);
    StateTints Tints() const { return tints; }
    void SetTints(StateTints value);
    StateSprites Sprites() const { return sprites; }
    void SetSprites(StateSprites value);

    /// Highlighted while the pointer is over it or it is selected.
    ControlState State() const;
    /// Makes its object the current event system's selected one.
    void Select();
    /// The nearest usable control in that direction, if any.
    Ref<Control> Neighbour(MoveDirection direction) const;

    /// Whether pressing it selects it, and the arrow keys lead to it and from it.
    AUTHORED bool navigable = true;

    void OnPointerEnter(Ref<PointerEvent> event) override;
    void OnPointerExit(Ref<PointerEvent> event) override;
    void OnPointerDown(Ref<PointerEvent> event) override;
    void OnPointerUp(Ref<PointerEvent> event) override;
    void OnSelect(Ref<UiEvent> event) override;
    void OnDeselect(Ref<UiEvent> event) override;
    void OnMove(Ref<MoveEvent> event) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnFieldsChanged() override;

protected:
    /// Whether it is usable and the event is a finger's or the left button's.
    bool Accepts(const Ref<PointerEvent>& event) const;

private:
    friend class CanvasGroup;

    void ShowState(bool instantly = false);
    void ShowNoState();
    void GiveUpSelection();

    AUTHORED bool interactable = true;
    AUTHORED Ref<Graphic> targetGraphic;
    AUTHORED ControlTransition transition = ControlTransition::Tint;
    AUTHORED StateTints tints;
    AUTHORED StateSprites sprites;

    bool pointedAt = false;
    bool heldDown = false;
    bool hasSelection = false;
};

}  // namespace engine
