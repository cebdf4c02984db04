// A label that counts down in minutes and seconds on game time.
//
//   countdown->StartCountdown(90);   // shows 1:30, and 1:29 as soon as any time has passed

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Label;
}

namespace ZR {

class Countdown : public Component {
public:
    void StartCountdown(float time);
    /// The label keeps its last text.
    void StopCountdown();
    /// From hundredths of a second to "m:ss"; the seconds are cut, not rounded.
    std::string FormatTime(float time);

    void OnUpdate() override;

    AUTHORED Ref<engine::Label> text;
    /// Hundredths of a second left; 0 when stopped.
    float time = 0;
};

}  // namespace ZR
