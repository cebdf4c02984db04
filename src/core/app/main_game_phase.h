#pragma once

#include "assets/game_phase.h"

namespace ZR {

/// The phase of the main scene.
class MainGamePhase : public Framework::GamePhase {
public:
    explicit MainGamePhase(std::string name);

    /// Finds the scene's root and hides it until `OnBegin`. A scene without one is logged.
    void OnEnter() override;
    void OnLeave() override;

    // These show and hide the main scene within the phase.
    void OnBegin();
    void OnEnd();

    Ref<Transform> sceneRoot;
};

}  // namespace ZR
