// The objects that the client keeps alive, by type, with the free objects of the pools apart (a pool keeps what it was
// given back), and the scripts' memory, counted after a full collection of the scripts' garbage: what tests and soak
// runs compare to tell that a session, a battle or a round of play leaves nothing behind.
//
//   Step(5);   // what was let go in the last frames is gone
//   const Census before = TakeCensus();
//   PlayARound();
//   Step(5);
//   EXPECT_LE(TakeCensus().objects, before.objects);

#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>

namespace testing_support {

struct Census {
    std::map<std::string, int> alive;
    /// The scene objects that are alive but in no scene, by their paths (with "(destroyed)" after those that are),
    /// once `TrackSceneObjects` has been called: what a leak of scene objects leaves.
    std::map<std::string, int> detached;
    std::map<std::string, int> freeInPools;
    int sceneObjects = 0;
    int components = 0;
    int textures = 0;
    int objects = 0;
    int pooled = 0;
    size_t luaBytes = 0;
};

std::ostream& operator<<(std::ostream& out, const Census& census);

/// Collects the scripts' garbage twice and counts. The game's scripts must be running.
Census TakeCensus();

/// From now on, the census names the detached scene objects that are made.
void TrackSceneObjects();

}  // namespace testing_support
