// Tells the scripts of the shared video player's events that it lists, as "MediaPlayerEvent" with the event's number.

#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/video/video_player.h"

class MovPlayerEventCallback : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;
    /// Once per event, however often its number is listed.
    void Event(engine::Ref<engine::VideoPlayer> mp, engine::VideoEvent e, engine::VideoError e2);

    AUTHORED std::vector<engine::VideoEvent> eventList;

private:
    /// The player that it listens to, so that it stops listening to that one.
    engine::Weak<engine::VideoPlayer> player;
};
