// A slider that follows a scroll view's bar, for screens that show the bar's position on a slider of their own.

#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class ScrollBar;
class ScrollView;
class Slider;
}  // namespace engine

class ScrollRectSliderBar : public engine::Component {
public:
    void OnStart() override;

    AUTHORED engine::Ref<engine::ScrollView> scrollRect;
    AUTHORED engine::Ref<engine::ScrollBar> scrollbar;
    AUTHORED engine::Ref<engine::Slider> slider;

private:
    /// Only while the content is taller than the viewport does the slider take the bar's value.
    void OnScrolled(engine::Vec2 position);
    void OnScrollBarChanged(float value);
};
