#pragma once
// An ordered list of callbacks without arguments, the C++ stand-in for a combined delegate. Pooled
// items and tasks keep their callbacks in these lists.
//
// Running a list walks a snapshot: a callback may add to or clear the list it was called from
// (a task's finish callback that recycles the task clears all of its lists) and the walk goes on
// safely over what was registered when it began. Empty functions are skipped. Not locked: a list
// belongs to one thread at a time.

#include <cstddef>
#include <functional>
#include <vector>

namespace BaseFramework {

class ActionList {
  public:
    using Action = std::function<void()>;

    void Add(Action action) { _actions.push_back(std::move(action)); }
    void Clear() { _actions.clear(); }
    bool Empty() const { return _actions.empty(); }
    std::size_t Count() const { return _actions.size(); }

    // Runs every registered action in the order it was added.
    void Invoke() const;

    // Like Invoke, but asks keepGoing() before each action and stops at the first false. Lets a
    // task stop the rest of a walk once a callback has cancelled or recycled it.
    template <class Pred>
    void InvokeWhile(Pred&& keepGoing) const {
        if (_actions.empty()) return;
        std::vector<Action> snapshot = _actions;
        for (auto& action : snapshot) {
            if (!keepGoing()) return;
            if (action) action();
        }
    }

    // One-shot use: takes the actions out, leaving the list empty, then runs them. An action that
    // registers a new one during the walk keeps it for the next time.
    void InvokeOnce();

  private:
    std::vector<Action> _actions;
};

}  // namespace BaseFramework
