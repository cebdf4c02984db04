// The persistent holder of CG scenes, kept for the scripts.

#pragma once

#include "core/runtime/singleton_behavior.h"

namespace ZR::Framework {

class CGManager : public SingletonBehavior<CGManager> {
public:
    using EndPlay = Delegate<void()>;

    /// Does nothing, and does not call `endPlay`.
    void Play(EndPlay endPlay);
};

}  // namespace ZR::Framework
