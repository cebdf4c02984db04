// A fresh game world for each test: the engine's fixture, with the game's log heard and its procedure scheduler
// running.

#pragma once

#include "support/engine/engine_fixture.h"

namespace testing_support {

class GameFixture : public EngineFixture {
protected:
    GameFixture();
};

}  // namespace testing_support
