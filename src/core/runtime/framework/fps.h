#pragma once

#include "core/runtime/prelude.h"

namespace ZR::Framework {

/// Counts frames by the second.
class FPS : public Object {
public:
    void Start();
    /// Counts one frame.
    void Update();
    /// The frames of the last full second; 0 before there has been one.
    int32_t Get() const;

private:
    int64_t start = 0;
    int32_t fps = 0;
    int32_t frame = 0;
};

}  // namespace ZR::Framework
