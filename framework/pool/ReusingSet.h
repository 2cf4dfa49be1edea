#pragma once
// A hash set of values that keeps the nodes of erased entries and reuses them for later
// inserts, so a pool's showing set stops allocating once it has seen its largest size.

#include <unordered_set>
#include <utility>
#include <vector>

namespace BaseFramework {

template <class V>
class ReusingSet {
  public:
    using Set = std::unordered_set<V>;

    void Insert(const V& value) {
        if (_spare.empty()) {
            _set.insert(value);
            return;
        }
        auto node = std::move(_spare.back());
        _spare.pop_back();
        node.value() = value;
        auto result = _set.insert(std::move(node));
        if (!result.inserted) _spare.push_back(std::move(result.node));
    }

    void Erase(const V& value) {
        auto node = _set.extract(value);
        if (node) _spare.push_back(std::move(node));
    }

    bool Contains(const V& value) const { return _set.count(value) > 0; }
    std::size_t Size() const { return _set.size(); }
    const Set& Items() const { return _set; }

    void Clear() {
        _set.clear();
        _spare.clear();
    }

  private:
    Set _set;
    std::vector<typename Set::node_type> _spare;
};

}  // namespace BaseFramework
