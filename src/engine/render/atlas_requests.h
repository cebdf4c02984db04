// Sprites whose atlas the game supplies. A file "*.sprite.json" names its atlas by a tag rather than by a path, so the
// game can choose it, by language for example.

#pragma once

#include <string>

#include "engine/object/delegate.h"

namespace engine {

class SpriteAtlas;

class NO_SCRIPT AtlasRequests {
public:
    AtlasRequests() = delete;

    using Answer = Delegate<void(Ref<SpriteAtlas>)>;

    /// Called while such a file is loaded. Unless a handler answers inside the call, that load fails.
    static Delegate<void(std::string tag, Answer answer)>& Handlers();
};

}  // namespace engine
