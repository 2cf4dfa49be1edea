#pragma once
// A task that runs at once: Execute runs the start callbacks, the do-callbacks and the finish
// callbacks in that order before it returns (and, with autoRecycle, the task is back in its pool
// by then). Executing the same use again runs all three again.

#include "framework/task/Task.h"

namespace BaseFramework {

class SimpleTask : public Task<SimpleTask> {
  protected:
    SimpleTask& ExecuteInternal() override;
};

}  // namespace BaseFramework
