#pragma once
// What every task can be asked to do: run, or stop a run. Both return the concrete task so that
// calls chain.

namespace BaseFramework {

template <class T>
class ITask {
  public:
    virtual ~ITask() = default;
    virtual T& Execute() = 0;
    virtual T& Cancel() = 0;
};

}  // namespace BaseFramework
