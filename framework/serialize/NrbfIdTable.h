#pragma once
// Object ids of a stream mapped to what they name. .NET numbers objects 1, 2, 3 ... (value types
// -1, -2 ...), so small ids live in two arrays indexed by the id; ids far from the ones seen so
// far (only a strange or hostile stream has them) go to a hash map, which keeps a stream of a few
// bytes from making a large array. V is a pointer-like type; an empty V marks a free slot.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace BaseFramework {

template <class V>
class NrbfIdTable {
  public:
    // False, with nothing changed, when the id is taken.
    bool Insert(int32_t id, V value) {
        if (V* slot = Dense(id, true)) {
            // The map may hold it from before the array grew this far.
            if (*slot || (!sparse_.empty() && sparse_.count(id))) return false;
            *slot = std::move(value);
            ++count_;
            return true;
        }
        bool inserted = sparse_.emplace(id, std::move(value)).second;
        if (inserted) ++count_;
        return inserted;
    }

    // Null when the id names nothing.
    const V* Find(int32_t id) const {
        const V* slot = const_cast<NrbfIdTable*>(this)->Dense(id, false);
        if (slot && *slot) return slot;
        if (sparse_.empty()) return nullptr;
        auto found = sparse_.find(id);
        return found == sparse_.end() ? nullptr : &found->second;
    }

  private:
    // The array slot of an id, grown when `grow`; null when the id is kept in the map. An array
    // grows only to a few times the ids held, plus a floor.
    V* Dense(int32_t id, bool grow) {
        std::vector<V>& side = id >= 0 ? positive_ : negative_;
        size_t index = id >= 0 ? static_cast<size_t>(id) : static_cast<size_t>(-static_cast<int64_t>(id));
        if (index < side.size()) return &side[index];
        if (!grow || index >= kFloor + 4 * count_) return nullptr;
        side.resize(std::max(index + 1, side.size() * 2));
        return &side[index];
    }

    static constexpr size_t kFloor = 64;
    std::vector<V> positive_, negative_;
    std::unordered_map<int32_t, V> sparse_;
    size_t count_ = 0;
};

}  // namespace BaseFramework
