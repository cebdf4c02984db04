// A stretch of the game, such as a battle, at whose end what it has loaded is released. The scripts enter and leave it.

#pragma once

#include "core/runtime/prelude.h"

namespace ZR::Framework {

class GamePhase : public Object {
public:
    /// Without a name, it goes by its class's.
    explicit GamePhase(std::string name = {});

    std::string Name() const;
    void SetName(std::string name);

    virtual void OnEnter();
    /// Releases the recorded resources, and empties the caches and pools that outlive single screens.
    virtual void OnLeave();

    // The scripts record these.
    /// Each entry stands for one reference.
    const Ref<List<std::string>> loadedResources = MakeList<std::string>();
    /// Only forgotten at the end, not released.
    const Ref<List<std::string>> loadedAsssetBundles = MakeList<std::string>();

private:
    std::string phaseName;
};

}  // namespace ZR::Framework
