#pragma once

namespace ZR::Framework {

class Platform {
public:
    Platform() = delete;

    /// Once, on a device that can.
    static void Vibrate();
};

}  // namespace ZR::Framework
