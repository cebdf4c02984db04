#include "engine/http/internal/transfer.h"

#include <chrono>
#include <utility>

#include "engine/http/internal/network_thread.h"

namespace engine::detail {
namespace {

constexpr size_t kBacklog = size_t{4} << 20;

}  // namespace

Transfer::Transfer(HttpOptions options, std::function<void()> announce)
    : options(std::move(options)), announce(std::move(announce)) {}

Transfer::News Transfer::Take() {
    std::unique_lock lock(mutex);
    News taken = std::exchange(news, {.uploaded = news.uploaded});
    hasNews = false;
    lock.unlock();
    if (taken.bytes.size() >= kBacklog) NetworkThread::Wake();
    return taken;
}

void Transfer::WaitForNews(double seconds) {
    std::unique_lock lock(mutex);
    arrived.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return hasNews; });
}

void Transfer::Abort() {
    std::unique_lock lock(mutex);
    aborted = true;
    lock.unlock();
    NetworkThread::Wake();
}

template <class Change>
void Transfer::Put(Change change) {
    std::unique_lock lock(mutex);
    change();
    if (std::exchange(hasNews, true)) return;
    lock.unlock();
    arrived.notify_all();
    if (announce) announce();
}

void Transfer::PutHead(HttpHead head) {
    Put([&] { news.head = std::move(head); });
}

void Transfer::PutBytes(ByteView bytes) {
    Put([&] { news.bytes.insert(news.bytes.end(), bytes.data(), bytes.data() + bytes.size()); });
}

void Transfer::PutUploaded(int64_t count) {
    Put([&] { news.uploaded = count; });
}

void Transfer::PutOutcome(HttpOutcome outcome) {
    Put([&] { news.outcome = std::move(outcome); });
}

bool Transfer::IsFull() const {
    const std::lock_guard lock(mutex);
    return news.bytes.size() >= kBacklog;
}

bool Transfer::IsAborted() const {
    const std::lock_guard lock(mutex);
    return aborted;
}

}  // namespace engine::detail
