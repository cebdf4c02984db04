// An overlay canvas with one unit to the pixel, and an event system, for tests of widgets.
//
//   TEST_F(MenuTest, Opens) {
//       Ref<Button> button = Add<Image>({10, 10, 80, 30})->GetSceneObject()->AddComponent<Button>();
//       mouse.Click(button);
//   }

#pragma once

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/standard_input_module.h"
#include "support/engine/pointer_driver.h"
#include "support/engine/render_fixture.h"

namespace testing_support {

class UiFixture : public RenderFixture {
protected:
    explicit UiFixture(int32_t width = 400, int32_t height = 300, Drawing drawing = Drawing::Off);

    /// An object with that rectangle, counted from the bottom left corner of its parent, which by default is the
    /// canvas.
    engine::Ref<engine::UiTransform> AddRect(engine::Rect rect, engine::Ref<engine::Component> parent = nullptr);

    /// The same with a component, after whose type it is named.
    template <class T>
    engine::Ref<T> Add(engine::Rect rect, engine::Ref<engine::Component> parent = nullptr) {
        const engine::Ref<engine::SceneObject> object = AddRect(rect, parent)->GetSceneObject();
        object->SetName(engine::TypeOf<T>().Name());
        return object->AddComponent<T>();
    }

    /// Another component on the object of this one.
    template <class T>
    static engine::Ref<T> AddBeside(engine::Ref<engine::Component> component) {
        return component->GetSceneObject()->AddComponent<T>();
    }

    /// What lies under a point of the screen, the frontmost first.
    std::vector<engine::Ref<engine::SceneObject>> ObjectsAt(engine::Vec2 point);

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::StandardInputModule> inputModule;
    engine::Ref<engine::UiEventSystem> eventSystem;
    PointerDriver mouse = PointerDriver::Mouse();
    PointerDriver finger = PointerDriver::Finger();
};

}  // namespace testing_support
