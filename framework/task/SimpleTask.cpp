#include "framework/task/SimpleTask.h"

namespace BaseFramework {

SimpleTask& SimpleTask::ExecuteInternal() {
    const std::uint64_t use = CurrentUse();
    Start();
    if (!IsCurrentUse(use)) return *this;  // a start callback recycled the task
    Do();
    if (!IsCurrentUse(use)) return *this;
    Finish();
    return *this;
}

}  // namespace BaseFramework
