/*
 * Copies the scroll bar's value and visibility to the slider when the view reports a scroll. It
 * goes one way: the slider is not listened to here, so moving it does not scroll the view.
 */
#include "ui/widgets/components/scroll_rect_slider_bar.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/ui_transform.h"

void ScrollRectSliderBar::OnStart() {
    if (scrollRect) scrollRect->onValueChanged += engine::Bind(this, &ScrollRectSliderBar::OnScrolled);
    if (scrollbar) scrollbar->onValueChanged += engine::Bind(this, &ScrollRectSliderBar::OnScrollBarChanged);
}

void ScrollRectSliderBar::OnScrolled(engine::Vec2 /*position*/) {
    if (!scrollRect || !scrollbar || !slider) return;
    const engine::Ref<engine::UiTransform> viewport = scrollRect->Viewport();
    const engine::Ref<engine::UiTransform> content = scrollRect->Content();
    // With a viewport 400 high, content of 1000 passes the value on, while content of 300 leaves
    // the slider where it was.
    if (viewport && content && viewport->Size().y < content->Size().y) slider->SetValue(scrollbar->Value());
    const bool barShown = scrollbar->GetSceneObject()->IsActive();
    // Done whether or not the value was copied, so the slider can hide along with the bar.
    if (slider->GetSceneObject()->IsActive() != barShown) slider->GetSceneObject()->SetActive(barShown);
}

void ScrollRectSliderBar::OnScrollBarChanged(float /*value*/) {}
