#pragma once
// A first-in, first-out queue on one growing array. The pools' caches use it because a steady
// cycle of returns and reuses then allocates nothing (a deque keeps allocating and freeing blocks
// as its head moves).

#include <cstddef>
#include <utility>
#include <vector>

namespace BaseFramework {

template <class T>
class RingQueue {
  public:
    bool Empty() const { return _size == 0; }
    std::size_t Size() const { return _size; }

    void Push(T value) {
        if (_size == _slots.size()) Grow();
        _slots[(_head + _size) % _slots.size()] = std::move(value);
        ++_size;
    }

    // Head of the queue; the queue must not be empty.
    T& Front() { return _slots[_head]; }
    const T& Front() const { return _slots[_head]; }

    // Removes and returns the head; the queue must not be empty.
    T Pop() {
        T value = std::move(_slots[_head]);
        _slots[_head] = T();
        _head = (_head + 1) % _slots.size();
        --_size;
        return value;
    }

    // The i-th entry from the head.
    const T& At(std::size_t i) const { return _slots[(_head + i) % _slots.size()]; }

    void Clear() {
        for (auto& slot : _slots) slot = T();
        _head = 0;
        _size = 0;
    }

  private:
    void Grow() {
        std::vector<T> bigger(_slots.empty() ? 8 : _slots.size() * 2);
        for (std::size_t i = 0; i < _size; ++i) bigger[i] = std::move(_slots[(_head + i) % _slots.size()]);
        _slots.swap(bigger);
        _head = 0;
    }

    std::vector<T> _slots;
    std::size_t _head = 0;
    std::size_t _size = 0;
};

}  // namespace BaseFramework
