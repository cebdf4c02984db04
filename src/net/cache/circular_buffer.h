// A ring of fixed capacity: items go in at the back and come out at the front, one at a time or in runs.
//
//   CircularBuffer<uint8_t> ring(20);
//   ring.Put(std::span<const uint8_t>(head));
//   int32_t read = ring.Get(std::span<uint8_t>(room));
//
// Puts, skips and gets hold the ring's lock; the rest reads the positions without it, so a reader on another thread
// sees some consistent moment but no snapshot. Misuse throws, and leaves the ring as it was.

#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/object/annotations.h"
#include "engine/object/error.h"
#include "engine/object/format.h"

namespace ZR::Framework {

template <class T>
class NO_SCRIPT CircularBuffer {
public:
    /// The longest run that is always copied item by item; longer runs of bytes are copied as blocks.
    static constexpr int32_t COPY_SIZE = 12;

    /// Walks the items oldest first, as they stand at each step. It notices no change made meanwhile.
    class Enumerator {
    public:
        explicit Enumerator(const CircularBuffer& ring) : ring(&ring), slot(ring.head.load()) {}

        bool MoveNext() {
            if (yielded >= ring->size.load()) return false;
            current = ring->buffer[slot];
            slot = slot + 1 == ring->capacity ? 0 : slot + 1;
            ++yielded;
            return true;
        }
        const T& Current() const { return current; }
        [[noreturn]] void Reset() { throw engine::Error("A ring's enumerator cannot be reset"); }

    private:
        const CircularBuffer* ring;
        int32_t slot;
        int32_t yielded = 0;
        T current{};
    };

    /// Lets a range-for walk the ring like `Enumerator`.
    class Iterator {
    public:
        Iterator() = default;
        explicit Iterator(const CircularBuffer& ring) : walk(ring) { Next(); }

        const T& operator*() const { return walk->Current(); }
        Iterator& operator++() {
            Next();
            return *this;
        }
        bool operator==(const Iterator& other) const { return done == other.done; }

    private:
        void Next() { done = !walk->MoveNext(); }

        std::optional<Enumerator> walk;
        bool done = true;
    };

    explicit CircularBuffer(int32_t capacity, bool allowOverflow = false) {
        if (capacity < 0) throw engine::Error(engine::Format("Capacity set to {0} (parameter capacity)", capacity));
        this->capacity = capacity;
        buffer.assign(capacity, T{});
        AllowOverflow = allowOverflow;
    }
    CircularBuffer(const CircularBuffer&) = delete;
    CircularBuffer& operator=(const CircularBuffer&) = delete;

    int32_t Capacity() const { return capacity; }

    /// Keeps the items, oldest first from slot 0.
    void SetCapacity(int32_t value) {
        if (value == capacity) return;
        if (value < 0) throw engine::Error(engine::Format("Capacity set to {0} (parameter value)", value));
        const int32_t held = size;
        if (value < held) throw engine::Error("Capacity to small (parameter value)");
        std::vector<T> slots(value, T{});
        if (held > 0) CopyTo(0, std::span<T>(slots), 0, held);
        buffer = std::move(slots);
        capacity = value;
        head = 0;
        tail = held == value ? 0 : held;
    }

    int32_t Size() const { return size; }

    bool Contains(const T& item) const {
        int32_t slot = head;
        for (int32_t i = 0; i < size; ++i) {
            if (buffer[slot] == item) return true;
            slot = Wrap(slot + 1);
        }
        return false;
    }

    /// The slots keep what they held.
    void Clear() {
        size = 0;
        head = 0;
        tail = 0;
    }

    int32_t Put(std::span<const T> src) { return Put(src, 0, static_cast<int32_t>(src.size())); }

    /// Answers with `count`.
    int32_t Put(std::span<const T> src, int32_t offset, int32_t count) {
        const std::lock_guard lock(_syncRoot);
        Within(src.size(), offset, count);
        if (!AllowOverflow && count > capacity - size) throw engine::Error("Buffer Overflow");
        if (capacity == 0) return count;

        // Of a run longer than the ring, only the last `capacity` items would survive.
        const int32_t lost = std::max(0, count - capacity);
        int32_t at = Wrap(static_cast<int32_t>((int64_t{tail} + lost) % capacity));
        const T* from = src.data() + offset + lost;
        const int32_t kept = count - lost;
        if (BlockCopies(kept)) {
            const int32_t first = std::min(kept, capacity - at);
            std::memcpy(buffer.data() + at, from, first);
            std::memcpy(buffer.data(), from + first, kept - first);
        } else {
            for (int32_t i = 0; i < kept; ++i) buffer[(at + i) % capacity] = from[i];
        }
        Grow(count, static_cast<int32_t>((int64_t{at} + kept) % capacity));
        return count;
    }

    void Put(const T& item) {
        const std::lock_guard lock(_syncRoot);
        if (!AllowOverflow && size == capacity) throw engine::Error("Buffer Overflow");
        if (capacity == 0) return;
        buffer[tail] = item;
        Grow(1, Wrap(tail + 1));
    }

    /// Backward for a negative count, which gives back items that were read. The count lies between `Size() -
    /// Capacity()` and `Size()`.
    void Skip(int32_t count) {
        const std::lock_guard lock(_syncRoot);
        if (count > size || count < size - capacity) {
            throw engine::Error(engine::Format("Cannot skip {0} of {1} items", count, size.load()));
        }
        int32_t at = head + count;
        if (at >= capacity) at -= capacity;
        if (at < 0) at += capacity;
        head = capacity == 0 ? 0 : at;
        size -= count;
    }

    /// All `count` items, those beyond the ones held being defaults.
    std::vector<T> Get(int32_t count) {
        if (count < 0) throw engine::Error(engine::Format("Cannot get {0} items", count));
        std::vector<T> items(count, T{});
        Get(std::span<T>(items));
        return items;
    }

    int32_t Get(std::span<T> dst) { return Get(dst, 0, static_cast<int32_t>(dst.size())); }

    /// Takes up to `count` of the oldest items, and answers how many.
    int32_t Get(std::span<T> dst, int32_t offset, int32_t count) {
        const std::lock_guard lock(_syncRoot);
        const int32_t n = std::min(std::max(count, 0), size.load());
        Within(dst.size(), offset, n);
        if (n == 0) return 0;
        const int32_t at = head;
        if (BlockCopies(count)) {
            const int32_t first = std::min(n, capacity - at);
            std::memcpy(dst.data() + offset, buffer.data() + at, first);
            std::memcpy(dst.data() + offset + first, buffer.data(), n - first);
        } else {
            for (int32_t i = 0; i < n; ++i) dst[offset + i] = buffer[(at + i) % capacity];
        }
        head = Wrap(at + n >= capacity ? at + n - capacity : at + n);
        size -= n;
        return n;
    }

    T Get() {
        const std::lock_guard lock(_syncRoot);
        if (size == 0) throw engine::Error("Buffer Empty");
        T item = buffer[head];
        head = Wrap(head + 1);
        size -= 1;
        return item;
    }

    void CopyTo(std::span<T> array) const { CopyTo(array, 0); }
    void CopyTo(std::span<T> array, int32_t arrayIndex) const { CopyTo(0, array, arrayIndex, size); }

    /// Leaves the ring as it is. `index` counts from the oldest item.
    void CopyTo(int32_t index, std::span<T> array, int32_t arrayIndex, int32_t count) const {
        if (count > size || index < 0 || count < 0 || int64_t{index} + count > size) {
            throw engine::Error("Read size to large (parameter count)");
        }
        Within(array.size(), arrayIndex, count);
        int32_t slot = Wrap(static_cast<int32_t>((int64_t{head} + index) % std::max(capacity, 1)));
        for (int32_t i = 0; i < count; ++i) {
            array[arrayIndex + i] = buffer[slot];
            slot = Wrap(slot + 1);
        }
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }
    Iterator begin() const { return Iterator(*this); }
    Iterator end() const { return {}; }

    /// The slots themselves.
    std::vector<T>& GetBuffer() { return buffer; }

    std::vector<T> ToArray() const {
        std::vector<T> items(size, T{});
        CopyTo(std::span<T>(items));
        return items;
    }

    // What a collection offers.

    int32_t Count() const { return size; }
    bool IsReadOnly() const { return false; }
    void Add(const T& item) { Put(item); }
    /// Takes the oldest item, whichever is given.
    bool Remove(const T&) {
        const std::lock_guard lock(_syncRoot);
        if (size == 0) return false;
        head = Wrap(head + 1);
        size -= 1;
        return true;
    }
    bool IsSynchronized() const { return false; }
    std::mutex& SyncRoot() { return _syncRoot; }

    /// Whether a put may write over the oldest items. Then reads start at the oldest item left.
    bool AllowOverflow = false;

private:
    int32_t Wrap(int32_t slot) const { return slot >= capacity ? 0 : slot; }

    static bool BlockCopies(int32_t count) { return std::is_same_v<T, uint8_t> && count > COPY_SIZE; }

    static void Within(size_t length, int64_t offset, int64_t count) {
        if (offset < 0 || count < 0 || offset + count > static_cast<int64_t>(length)) {
            throw engine::Error(engine::Format("{0} items at {1} lie outside an array of {2}", count, offset, length));
        }
    }

    /// After a put that ends at `at`.
    void Grow(int32_t count, int32_t at) {
        const bool overflowed = int64_t{size} + count > capacity;
        tail = at;
        size = static_cast<int32_t>(std::min<int64_t>(int64_t{size} + count, capacity));
        if (overflowed) head = at;
    }

    int32_t capacity = 0;
    std::atomic<int32_t> size = 0;
    std::atomic<int32_t> head = 0;
    std::atomic<int32_t> tail = 0;
    std::vector<T> buffer;
    std::mutex _syncRoot;
};

}  // namespace ZR::Framework
