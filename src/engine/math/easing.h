// The classic easing curves, which shape the progress of a movement.
//
//   position = Vec3::LerpUnclamped(from, to, Eased(Ease::OutBack, elapsed / duration));

#pragma once

namespace engine {

/// Content and scripts may give these by number. `Default` is `OutQuad`.
enum class Ease {
    // clang-format off
    Default, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // clang-format on
};

/// Exactly 0 up to a progress of 0 and exactly 1 from 1 on; the elastic and back curves leave that range in between.
/// An unknown curve counts as the default one.
float Eased(Ease ease, float progress);

}  // namespace engine
