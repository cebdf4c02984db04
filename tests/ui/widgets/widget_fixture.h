// A game world with the sample's scripts and an overlay canvas of one unit to the pixel, for widgets that answer
// injected pointer input by telling the scripts.

#pragma once

#include "engine/os/window.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/events/standard_input_module.h"
#include "engine/ui/ui_transform.h"
#include "support/engine/pointer_driver.h"
#include "support/game/script_fixture.h"

namespace testing_support {

class WidgetFixture : public ScriptFixture {
protected:
    WidgetFixture() {
        engine::Window::Open({.width = 400, .height = 300, .mode = engine::WindowMode::NoDrawing});
        canvas = Spawn<engine::Canvas>();
        canvas->GetSceneObject()->AddComponent<engine::UiRaycaster>();
        inputModule = Spawn<engine::StandardInputModule>();
    }

    /// An object with that rectangle, counted from the bottom left corner of its parent (the canvas by default).
    engine::Ref<engine::UiTransform> AddRect(engine::Rect rect, engine::Ref<engine::Component> parent = nullptr) {
        if (!parent) parent = canvas;
        const auto made = engine::UiTransform::Of(engine::SceneObject::Create("Rect", parent->GetSceneObject()));
        made->SetAnchors(engine::Vec2::Zero(), engine::Vec2::Zero());
        made->SetSizeDelta(rect.Size());
        made->SetAnchoredPosition(rect.Center());
        return made;
    }

    template <class T>
    engine::Ref<T> Add(engine::Rect rect, engine::Ref<engine::Component> parent = nullptr) {
        return AddRect(rect, parent)->GetSceneObject()->AddComponent<T>();
    }

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::StandardInputModule> inputModule;
    PointerDriver mouse = PointerDriver::Mouse();
};

}  // namespace testing_support
