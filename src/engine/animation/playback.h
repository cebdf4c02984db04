// The base of the components that play something: animators, clip players and directors. The frame advances them in its
// animation phase, unless they are on manual time.
//
//   animator->timeSource = TimeSource::Manual;
//   animator->Advance(step * battleSpeed);

#pragma once

#include "engine/scene/component.h"

namespace engine {

enum class TimeSource {
    Game,      ///< follows the time scale
    Unscaled,  ///< runs on while the game stands still
    Manual,    ///< moves only when it is told to
};

/// How long this frame is on that clock; 0 for `Manual`.
float FrameSeconds(TimeSource source);

/// A derived class that overrides `OnEnable` calls this one's. One that is enabled during the animation phase is still
/// advanced in it, so that its object is never drawn unposed.
class Playback : public Component {
public:
    AUTHORED TimeSource timeSource = TimeSource::Game;

    /// Moves on by this much and shows the result, whether the component is enabled or not.
    virtual void Advance(float seconds) = 0;

    void OnEnable() override;

private:
    friend class PlaybackList;

    bool isListed = false;
};

}  // namespace engine
