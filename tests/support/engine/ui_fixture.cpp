/*
 * Sets up a canvas with a raycaster beside it and an input module, whose event system answers what
 * lies under a point. The event system is taken from the module, so the module must be initialised
 * first.
 */
#include "support/engine/ui_fixture.h"

#include "engine/ui/events/raycasters.h"

namespace testing_support {

using namespace engine;

UiFixture::UiFixture(int32_t width, int32_t height, Drawing drawing)
    : RenderFixture(width, height, drawing),
      canvas(Spawn<Canvas>()),
      inputModule(Spawn<StandardInputModule>()),
      eventSystem(inputModule->GetEventSystem()) {
    AddBeside<UiRaycaster>(canvas);
}

Ref<UiTransform> UiFixture::AddRect(Rect rect, Ref<Component> parent) {
    if (!parent) parent = canvas;
    const Ref<UiTransform> made = UiTransform::Of(SceneObject::Create("Rect", parent->GetSceneObject()));
    // With both anchors at the parent's bottom left corner, the size delta is the size itself:
    // {10, 10, 80, 30} becomes 80 by 30, placed at (50, 25).
    made->SetAnchors(Vec2::Zero(), Vec2::Zero());
    made->SetSizeDelta(rect.Size());
    made->SetAnchoredPosition(rect.Center());
    return made;
}

std::vector<Ref<SceneObject>> UiFixture::ObjectsAt(Vec2 point) {
    const Ref<PointerEvent> event = Make<PointerEvent>(eventSystem);
    event->position = point;
    std::vector<PointerHit> hits;
    eventSystem->RaycastAll(event, hits);
    std::vector<Ref<SceneObject>> objects;
    objects.reserve(hits.size());
    for (const PointerHit& hit : hits) objects.push_back(hit.object);
    return objects;
}

}  // namespace testing_support
