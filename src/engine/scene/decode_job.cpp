#include "engine/scene/decode_job.h"

#include <deque>

#include "engine/object/error.h"
#include "engine/os/worker.h"

namespace engine {
namespace {

constexpr int kMostWorkers = 3;

/// It holds its jobs weakly, so those of loads that were dropped are skipped.
class JobQueue {
public:
    /// Answers whether it needs another worker, and counts that one in.
    bool Add(std::weak_ptr<DecodeJob> job) {
        std::lock_guard lock(mutex);
        waiting.push_back(std::move(job));
        if (workers == kMostWorkers) return false;
        ++workers;
        return true;
    }

    /// None tells the worker to end, and counts it out.
    std::shared_ptr<DecodeJob> Next() {
        std::lock_guard lock(mutex);
        while (!waiting.empty()) {
            std::shared_ptr<DecodeJob> job = waiting.front().lock();
            waiting.pop_front();
            if (job) return job;
        }
        --workers;
        return nullptr;
    }

private:
    std::mutex mutex;
    std::deque<std::weak_ptr<DecodeJob>> waiting;
    int workers = 0;
};

}  // namespace

std::shared_ptr<DecodeJob> DecodeJob::Start(AssetSource::Reader read, const AssetDecoder& decoder) {
    static const auto queue = std::make_shared<JobQueue>();
    auto job = std::make_shared<DecodeJob>(std::move(read), decoder);
    if (queue->Add(job)) {
        Worker::Run([queue = queue](const ManualResetEvent&) {
            while (const std::shared_ptr<DecodeJob> next = queue->Next()) next->Run();
        });
    }
    return job;
}

void DecodeJob::Run() {
    std::lock_guard lock(mutex);
    if (done) return;
    try {
        data = decoder.Decode(read());
    } catch (const std::exception& exception) {
        failure = exception.what();
    }
    done = true;
}

AssetDecoder::PlainData DecodeJob::TakeResult() {
    Run();
    if (!data) throw Error(failure);
    return std::move(data);
}

}  // namespace engine
