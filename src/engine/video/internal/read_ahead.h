#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/object/error.h"
#include "engine/os/worker.h"

namespace engine::detail {

/// Items that a thread of its own makes ahead of their use. Only one other thread may use it.
template <class Item>
class ReadAhead {
public:
    /// Answers with none at the end. One that works for long looks at `stop`.
    using Producer = std::function<std::optional<Item>(const ManualResetEvent& stop)>;

    ReadAhead(size_t capacity, Producer produce)
        : capacity(capacity), worker([this, produce](const ManualResetEvent& stop) { Fill(produce, stop); }) {}

    ~ReadAhead() {
        Change([&] { closing = true; });
    }

    /// The next item, valid until `Take`. None at the end and, unless it may wait, if none is ready. Where the producer
    /// threw, this throws `Error`.
    const Item* Peek(bool wait) {
        std::unique_lock lock(mutex);
        if (wait) changed.wait(lock, [&] { return !items.empty() || done; });
        if (!items.empty()) return &items.front();
        if (failure) throw Error(*failure);
        return nullptr;
    }

    /// Only after `Peek` has shown one.
    Item Take() {
        Item item;
        Change([&] {
            item = std::move(items.front());
            items.pop_front();
        });
        return item;
    }

    bool HasEnded() const {
        const std::scoped_lock lock(mutex);
        return items.empty() && done && !failure;
    }

    /// More is to come, but nothing is ready.
    bool IsStarved() const {
        const std::scoped_lock lock(mutex);
        return items.empty() && !done;
    }

private:
    template <class Step>
    void Change(Step step) {
        const std::scoped_lock lock(mutex);
        step();
        changed.notify_all();
    }

    bool AwaitRoom() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return items.size() < capacity || closing; });
        return !closing;
    }

    void Fill(const Producer& produce, const ManualResetEvent& stop) {
        try {
            while (AwaitRoom()) {
                std::optional<Item> item = produce(stop);
                if (!item) break;
                Change([&] { items.push_back(std::move(*item)); });
            }
        } catch (const std::exception& exception) {
            Change([&] { failure = exception.what(); });
        }
        Change([&] { done = true; });
    }

    const size_t capacity;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Item> items;
    std::optional<std::string> failure;
    bool done = false;
    bool closing = false;
    Worker worker;  // last, so that it starts after the rest is made and ends before that goes
};

}  // namespace engine::detail
