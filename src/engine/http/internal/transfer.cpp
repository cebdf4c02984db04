#include "engine/http/internal/transfer.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/http/internal/network_thread.h"

namespace engine::detail {

Transfer::Transfer(HttpOptions options, std::function<void()> announce)
    : options(std::move(options)), announce(std::move(announce)) {}

Transfer::News Transfer::Take() {
    const std::lock_guard lock(mutex);
    News taken = std::exchange(news, {.uploaded = news.uploaded});
    hasNews = false;
    return taken;
}

void Transfer::GiveBack(Bytes chunk) {
    std::unique_lock lock(mutex);
    chunk.clear();
    if (chunk.capacity() == kChunkSize && spare.size() < kChunkCount) {
        spare.push_back(std::move(chunk));
    } else if (made > 0) {
        // One grown for a large piece, or one beyond the bound, is dropped; another is made when needed.
        --made;
    }
    if (!std::exchange(waitsForRoom, false)) return;
    lock.unlock();
    NetworkThread::Wake();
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
    if (!change()) return;
    if (std::exchange(hasNews, true)) return;
    lock.unlock();
    arrived.notify_all();
    if (announce) announce();
}

void Transfer::PutHead(HttpHead head) {
    Put([&] {
        news.head = std::move(head);
        return true;
    });
}

bool Transfer::PutBytes(ByteView bytes, bool bounded) {
    bool taken = false;
    Put([&] {
        if (bytes.empty()) return false;
        std::vector<Bytes>& chunks = news.chunks;
        const bool fits = !chunks.empty() && chunks.back().size() + bytes.size() <= chunks.back().capacity();
        if (!fits) {
            if (!spare.empty()) {
                chunks.push_back(std::move(spare.back()));
                spare.pop_back();
            } else if (made < kChunkCount || !bounded) {
                chunks.emplace_back().reserve(std::max(kChunkSize, bytes.size()));
                ++made;
            } else {
                waitsForRoom = true;
                return false;
            }
        }
        chunks.back().insert(chunks.back().end(), bytes.data(), bytes.data() + bytes.size());
        taken = true;
        return true;
    });
    return taken;
}

void Transfer::PutUploaded(int64_t count) {
    Put([&] {
        news.uploaded = count;
        return true;
    });
}

void Transfer::PutOutcome(HttpOutcome outcome) {
    Put([&] {
        news.outcome = std::move(outcome);
        return true;
    });
}

bool Transfer::HasRoom() const {
    const std::lock_guard lock(mutex);
    return !spare.empty() || made < kChunkCount;
}

bool Transfer::IsAborted() const {
    const std::lock_guard lock(mutex);
    return aborted;
}

size_t Transfer::ChunksOut() const {
    const std::lock_guard lock(mutex);
    return made - spare.size();
}

}  // namespace engine::detail
