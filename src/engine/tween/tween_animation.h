// A tween that content sets up on a scene object: a panel that slides in, an arrow that bobs, a picture that fades.
//
//   "TweenAnimation": {"kind": "MoveLocal", "value": [0, 20, 0], "relative": true,
//                      "duration": 0.5, "loops": -1, "loopKind": "PingPong"}

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"

namespace engine {

enum class TweenKind {
    Move,
    MoveLocal,
    Rotate,
    RotateLocal,
    Scale,
    PunchPosition,
    PunchRotation,
    PunchScale,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    Fields,  ///< up to four numbers among a component's authored fields: a colour, an alpha, a fill
};

/// Makes its tween when it is created, and kills it when it is destroyed. An object may have several.
class TweenAnimation : public Component {
public:
    AUTHORED TweenKind kind = TweenKind::MoveLocal;
    /// Where it ends; the reach of a punch; the strength of a shake. Missing numbers are 0.
    AUTHORED std::vector<float> value;
    /// `value` is counted from where the object is. A rotation may then go round any number of times.
    AUTHORED bool relative = false;
    /// It jumps to `value` at once, and comes back from there.
    AUTHORED bool from = false;

    /// For `Fields`: the component, and a path such as "color.a" for each number of `value`.
    AUTHORED Weak<Component> component;
    AUTHORED std::vector<std::string> fields;

    // For punches and shakes.
    AUTHORED int32_t vibrato = 10;
    AUTHORED float elasticity = 1;
    AUTHORED float randomness = 90;

    AUTHORED float duration = 1;
    AUTHORED float delay = 0;
    /// Not for punches and shakes, which have their own rhythm.
    AUTHORED Ease ease = Ease::Default;
    /// Goes before `ease` if it has keys.
    AUTHORED Curve easeCurve;
    AUTHORED int32_t loops = 1;
    AUTHORED LoopKind loopKind = LoopKind::Restart;
    AUTHORED bool unscaledTime = false;
    AUTHORED int32_t id = Tween::kNoId;
    AUTHORED bool autoPlay = true;
    AUTHORED bool autoKill = true;

    void OnCreate() override;
    void OnDestroy() override;

    /// None until the component is created or restarted, and none if its settings are broken, which is logged.
    Ref<Tween> GetTween() const { return tween; }

    /// Plays it from the start values that it first had, even if the tween has been killed since.
    void Restart(bool includeDelay = true);
    /// Jumps to the end.
    void Complete();

private:
    void Build();
    Ref<Tween> MakeJolt() const;
    Ref<Tween> MakeChange();
    /// What it changes, as four numbers.
    Tweened<Vec4> Numbers() const;
    Vec4 Goal() const;
    Vec4 NumbersAt(float progress) const;

    Ref<Tween> tween;
    std::optional<Vec4> origin;  // the numbers as they were before it first changed them
};

}  // namespace engine
