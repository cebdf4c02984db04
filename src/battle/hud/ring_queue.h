// A first-in first-out queue on one ring of slots, for the pools of the battle's screens: taking from its head and
// giving back to its tail never allocates once it has grown to hold all it is given.
//
//   RingQueue<Ref<Widget>> idle;
//   idle.push_back(widget);
//   Ref<Widget> next = idle.front();
//   idle.pop_front();

#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace QVClient::Battle {

/// Grows only when it is full.
template <class T>
class RingQueue {
public:
    template <class Queue, class Value>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Value& operator*() const { return queue->At(index); }
        Value* operator->() const { return &queue->At(index); }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index;
            return before;
        }
        bool operator==(const Iterator& other) const { return index == other.index; }

        Queue* queue;
        size_t index;
    };

    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    T& front() { return At(0); }
    T& back() { return At(count - 1); }
    void push_back(T value) {
        if (count == slots.size()) Grow();
        slots[(head + count) % slots.size()] = std::move(value);
        ++count;
    }
    void pop_front() {
        slots[head] = T();
        head = (head + 1) % slots.size();
        --count;
    }
    void clear() {
        for (T& slot : slots) slot = T();
        head = 0;
        count = 0;
    }
    Iterator<RingQueue, T> begin() { return {this, 0}; }
    Iterator<RingQueue, T> end() { return {this, count}; }
    Iterator<const RingQueue, const T> begin() const { return {this, 0}; }
    Iterator<const RingQueue, const T> end() const { return {this, count}; }

    T& At(size_t i) { return slots[(head + i) % slots.size()]; }
    const T& At(size_t i) const { return slots[(head + i) % slots.size()]; }

private:
    void Grow() {
        std::vector<T> bigger(slots.empty() ? 4 : slots.size() * 2);
        for (size_t i = 0; i < count; ++i) bigger[i] = std::move(At(i));
        slots = std::move(bigger);
        head = 0;
    }

    std::vector<T> slots;
    size_t head = 0;
    size_t count = 0;
};

}  // namespace QVClient::Battle
