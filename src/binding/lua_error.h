#pragma once

#include "engine/object/error.h"

namespace binding {

/// A script failed, or a value is not what the host asked for. `Trace()` is Lua's traceback.
class LuaError : public engine::Error {
public:
    using Error::Error;

    /// Type, message and trace, for a log line.
    std::string ToString() const { return "LuaError: " + std::string(what()) + "\n" + Trace(); }
};

}  // namespace binding
