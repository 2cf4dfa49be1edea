#pragma once
// A pool's list of the items it has handed out. Each item keeps its place in the list (its
// IRecycleable::poolSlot), so adding and removing one needs no hashing and no search. The answer
// is always the one a set would give: an item whose slot names another pool (one pushed into a
// pool it did not come from) is looked for by a walk, and a pool writes only slots that name
// itself, so it never spoils another pool's.
//
// Not locked: the pool calls it under its own lock.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "framework/pool/IRecycleable.h"

namespace BaseFramework {

template <class T>
class ShowingList {
  public:
    void Insert(T* item) {
        if (Find(item) != kAbsent) return;
        item->poolSlot = {this, _items.size()};
        _items.push_back(item);
    }

    void Erase(T* item) {
        const std::size_t index = Find(item);
        if (index != kAbsent) {
            T* last = _items.back();
            _items[index] = last;
            if (last->poolSlot.pool == this) last->poolSlot.index = index;
            _items.pop_back();
        }
        // Known to be out of this list now, so the next insert needs no walk.
        item->poolSlot = {this, kAbsent};
    }

    bool Contains(T* item) const { return Find(item) != kAbsent; }
    std::size_t Size() const { return _items.size(); }
    // In no defined order.
    const std::vector<T*>& Items() const { return _items; }
    // The items keep slots that name this list; Find checks a slot before it trusts it.
    void Clear() { _items.clear(); }

  private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    std::size_t Find(T* item) const {
        const IRecycleable::PoolSlot slot = item->poolSlot;
        if (slot.pool == nullptr) return kAbsent;  // in no pool's list yet
        if (slot.pool == this) {
            if (slot.index == kAbsent) return kAbsent;
            if (slot.index < _items.size() && _items[slot.index] == item) return slot.index;
        }
        auto it = std::find(_items.begin(), _items.end(), item);
        return it == _items.end() ? kAbsent : static_cast<std::size_t>(it - _items.begin());
    }

    std::vector<T*> _items;
};

}  // namespace BaseFramework
