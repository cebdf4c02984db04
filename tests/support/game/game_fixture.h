// A fresh game world for each test: the engine's fixture, with the game's log heard and its procedure scheduler
// running.

#pragma once

#include "support/engine/engine_fixture.h"

namespace testing_support {

/// Has the game's log reach the fixture's checks, and starts the procedure scheduler: what every game fixture does.
void StartGameServices();

class GameFixture : public EngineFixture {
protected:
    GameFixture();
};

}  // namespace testing_support
