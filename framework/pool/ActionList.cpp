/*
 * Runs the stored callbacks, either keeping or consuming them.
 */
#include "framework/pool/ActionList.h"

namespace BaseFramework {

void ActionList::Invoke() const {
    InvokeWhile([] { return true; });
}

void ActionList::InvokeOnce() {
    if (_actions.empty()) return;
    std::vector<Action> taken;
    // Emptied before the first call, so a nested InvokeOnce repeats nothing.
    taken.swap(_actions);
    for (auto& action : taken)
        if (action) action();
}

}  // namespace BaseFramework
