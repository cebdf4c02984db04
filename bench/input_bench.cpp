// What a tap on a UI object costs once the input's records are warm.

#include "bench/support/figures.h"
#include "engine/input/input_feed.h"
#include "engine/object/reset.h"
#include "engine/os/window.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui_transform.h"
#include "ui/input/qv_input_module.h"
#include "ui/input/qv_touch_input.h"
#include "ui/triggers/qv_ui_event_click_trigger.h"
#include "ui/triggers/qv_ui_pointer_triggers.h"
#include "ui/triggers/qv_ui_two_fingers_triggers.h"

namespace {

using namespace engine;

constexpr Vec2 kButtonMiddle{200, 150};
// A multiple of 16 taps keeps the feed's own queue making the same number of blocks in
// every run, wherever its ring stands.
constexpr int kTaps = 32;

void SetUpScreen() {
    Window::Open({.width = 400, .height = 300, .mode = WindowMode::NoDrawing});
    Clock::SetFixedFrameTime(1 / 60.0);
    const Ref<SceneObject> input = SceneObject::Create("QVInput");
    const Ref<QVClient::CustomInput::QVInputModule> module =
        input->AddComponent<QVClient::CustomInput::QVInputModule>();
    module->SetSource(input->AddComponent<QVClient::CustomInput::QVTouchInput>());

    const Ref<Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->GetSceneObject()->AddComponent<UiRaycaster>();
    const Ref<SceneObject> button = SceneObject::Create("Button", canvas->GetSceneObject());
    const Ref<UiTransform> rect = UiTransform::Of(button);
    rect->SetSizeDelta({100, 60});
    button->AddComponent<Image>();
    button->AddComponent<QVClient::QVUIEventClickTrigger>()->RegisterOperationEventInfo(0, false, 3);
    button->AddComponent<QVClient::QVUIEventPointerDown>()->RegisterOperationEventInfo(0, false, 1);
    button->AddComponent<QVClient::QVUIEventPinchOut>()->RegisterOperationEventInfo(0, true, 1);
}

// A click and a drag: five events.
void Tap() {
    InputFeed::BeginTouch(0, kButtonMiddle);
    Frame::Run();
    InputFeed::EndTouch(0);
    Frame::Run();
    InputFeed::BeginTouch(0, kButtonMiddle);
    Frame::Run();
    InputFeed::MoveTouch(0, kButtonMiddle + Vec2(20, 0));
    Frame::Run();
    InputFeed::EndTouch(0);
    Frame::Run();
}

// Two fingers spread on the button in two steps: eight events, as the feed's queue needs.
void Pinch() {
    InputFeed::BeginTouch(0, kButtonMiddle - Vec2(20, 0));
    InputFeed::BeginTouch(1, kButtonMiddle + Vec2(20, 0));
    Frame::Run();
    for (float step : {1.0f, 2.0f}) {
        InputFeed::MoveTouch(0, kButtonMiddle - Vec2(20 + 10 * step, 0));
        InputFeed::MoveTouch(1, kButtonMiddle + Vec2(20 + 10 * step, 0));
        Frame::Run();
    }
    InputFeed::EndTouch(0);
    InputFeed::EndTouch(1);
    Frame::Run();
}

void Taps() {
    for (int tap = 0; tap < kTaps; ++tap) Tap();
}

void Pinches() {
    for (int pinch = 0; pinch < kTaps / 2; ++pinch) Pinch();
}

}  // namespace

int main() {
    SetUpScreen();
    // A pinch leaves two records free, which the taps then take in turn.
    Pinches();
    Taps();
    const size_t tapsWithModule = bench::CountAllocations(Taps);
    const size_t pinchesWithModule = bench::CountAllocations(Pinches);
    // The engine's own feed of injected input is counted apart, so that the figures are the UI's share.
    SceneObject::Find("QVInput")->SetActive(false);
    const size_t tapsFeedAlone = bench::CountAllocations(Taps);
    const size_t pinchesFeedAlone = bench::CountAllocations(Pinches);
    bench::Report("input: allocations of the UI's input in 32 warm clicks and drags",
                  static_cast<double>(tapsWithModule) - static_cast<double>(tapsFeedAlone), 0);
    bench::Report("input: allocations of the UI's input in 16 warm two-finger pinches",
                  static_cast<double>(pinchesWithModule) - static_cast<double>(pinchesFeedAlone), 0);
    engine::ResetAll();
    return bench::Finish();
}
