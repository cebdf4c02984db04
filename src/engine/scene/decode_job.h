// The part of a background load that runs off the main thread. Private to the scene.

#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_source.h"

namespace engine {

/// The reading and decoding of one file. Whichever thread comes to it first does it.
class NO_SCRIPT DecodeJob {
public:
    /// Queues a job. A few workers share the queue, and end when it is empty.
    static std::shared_ptr<DecodeJob> Start(AssetSource::Reader read, const AssetDecoder& decoder);

    DecodeJob(AssetSource::Reader read, const AssetDecoder& decoder) : read(std::move(read)), decoder(decoder) {}

    void Run();
    bool IsDone() const { return done; }

    /// Waits for the job, or does it. Throws `Error` if it failed.
    AssetDecoder::PlainData TakeResult();

private:
    AssetSource::Reader read;
    const AssetDecoder& decoder;
    std::mutex mutex;
    std::atomic<bool> done = false;
    AssetDecoder::PlainData data;
    std::string failure;
};

}  // namespace engine
