#include "engine/http/internal/network_thread.h"

#include <csignal>
#include <list>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/http/internal/exchange.h"
#include "engine/object/error.h"
#include "engine/object/reset.h"
#include "engine/os/worker.h"

namespace engine::detail::NetworkThread {
namespace {

class Loop {
public:
    ~Loop() {
        worker.RequestStop();
        Wake();
    }

    void Add(std::shared_ptr<Transfer> transfer) {
        const std::lock_guard lock(mutex);
        waiting.push_back(std::move(transfer));
        Wake();
    }

    void Wake() { curl_multi_wakeup(multi.get()); }

private:
    static CURLM* MakeMulti() {
        static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        CURLM* made = ready ? curl_multi_init() : nullptr;
        if (!made) throw Error("Cannot start the HTTP client");
        return made;
    }

    /// Writing to a connection that the server has closed must be an error, not the end of the process.
    static void BlockBrokenPipeSignal() {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    }

    void Run(const ManualResetEvent& stop) {
        constexpr int kLongestSleepInMs = 1000;
        BlockBrokenPipeSignal();
        while (!stop.IsSet()) {
            StartWaiting();
            for (Exchange& exchange : exchanges) exchange.FollowReader();
            int running = 0;
            curl_multi_perform(multi.get(), &running);
            FinishCompleted();
            curl_multi_poll(multi.get(), nullptr, 0, kLongestSleepInMs, nullptr);
        }
        StartWaiting();
        exchanges.clear();
    }

    void StartWaiting() {
        std::unique_lock lock(mutex);
        const auto transfers = std::exchange(waiting, {});
        lock.unlock();
        for (const auto& transfer : transfers) {
            try {
                exchanges.emplace_back(transfer, multi.get());
            } catch (const std::exception& error) {
                transfer->PutOutcome({HttpFailure::Network, error.what()});
            }
        }
    }

    void FinishCompleted() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE) Exchange::Of(message->easy_handle).Finish(message->data.result);
        }
        const Exchange::Clock::time_point now = Exchange::Clock::now();
        for (Exchange& exchange : exchanges) exchange.CheckStall(now);
        exchanges.remove_if([](const Exchange& exchange) { return exchange.IsOver(); });
    }

    const std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{MakeMulti(), curl_multi_cleanup};
    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> waiting;
    std::list<Exchange> exchanges;  // the thread's own
    Worker worker{[this](const ManualResetEvent& stop) { Run(stop); }};
};

std::mutex loopMutex;
std::unique_ptr<Loop> loop;

void EndLoop() {
    std::unique_lock lock(loopMutex);
    const auto ending = std::move(loop);
    lock.unlock();
}

const ResetHook endLoop{ResetStage::Devices, &EndLoop};

}  // namespace

void Start(std::shared_ptr<Transfer> transfer) {
    const std::lock_guard lock(loopMutex);
    if (!loop) loop = std::make_unique<Loop>();
    loop->Add(std::move(transfer));
}

void Wake() {
    const std::lock_guard lock(loopMutex);
    if (loop) loop->Wake();
}

}  // namespace engine::detail::NetworkThread
