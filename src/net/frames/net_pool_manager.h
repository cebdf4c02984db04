// Spare byte arrays for packets, in two size classes.

#pragma once

#include <deque>
#include <mutex>

#include "core/runtime/prelude.h"

class NetPoolManager : public engine::Object {
public:
    static engine::Ref<NetPoolManager> Instance();

    /// The size class, 128 or 512; 0 and false for more.
    bool GetKeyBySize(int32_t size, int32_t& outKey) const;
    /// Zeros: a spare array of the length's class if there is one, otherwise a new one of exactly this length.
    engine::Ref<engine::List<uint8_t>> TakeBytes(int32_t length);
    /// Keeps an array only if it has exactly a class's length.
    void BackBytes(engine::Ref<engine::List<uint8_t>> bytes);

private:
    struct QueueInfo {
        /// Lets half of the arrays go when few of them are in use.
        void Trim();

        std::deque<engine::Ref<engine::List<uint8_t>>> queue;
        /// How many have come back since the last trim, and were left by it.
        int32_t cap = 0;
    };

    QueueInfo& ClassOf(int32_t key);

    std::mutex mutex;
    QueueInfo bytesPool[2];
};
