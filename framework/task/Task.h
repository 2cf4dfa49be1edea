#pragma once
// The base of every task: a pooled object with a status, four callback lists (start, do, finish,
// cancel), a name for log lines and an automatic-recycling switch. Builders return the concrete
// task (T), so calls chain: TaskHelper::Create<SimpleTask>()->Name("x").Do(f).Execute().
//
// One use runs Unexecuted -> Executing -> Done or Canceled; recycling ends the use and the pool
// starts the next one at Unexecuted. Each use has a number (bumped at every recycle), so a
// callback that recycles its own task stops the rest of that use's walk, and nothing left over
// from an old use acts on a later one.
//
// Both forms of Do hand each action to AddDo, which a derived class overrides to put it
// elsewhere (CoroutineTask makes each a step); one that overrides a list form of a builder hides
// the variadic form: add `using Task<Derived>::Do;`. Status and the use number are atomic so that
// RunableTask's worker may read them; everything else belongs to one thread at a time.

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/Log.h"
#include "framework/pool/ActionList.h"
#include "framework/pool/SimpleRecycleItem.h"
#include "framework/pool/TypeNames.h"
#include "framework/task/ITask.h"
#include "framework/task/TaskStatus.h"

namespace BaseFramework {

template <class T>
class Task : public SimpleRecycleItem<T>, public ITask<T> {
  public:
    using Action = ActionList::Action;
    using Actions = std::vector<Action>;
    using SimpleRecycleItem<void>::OnRecycle;

    // building
    T& Name(std::string taskName) {
        name = std::move(taskName);
        return Self();
    }
    // The name as pieces put together in the task's own text, whose room a pooled task keeps
    // from use to use: naming it again then allocates nothing.
    T& Name(std::initializer_list<std::string_view> parts) {
        name.clear();
        for (std::string_view part : parts) name.append(part);
        return Self();
    }
    // The list forms: a null list adds nothing and logs a warning.
    virtual T& OnStart(const Actions* actions) { return Append(onStart, actions); }
    virtual T& Do(const Actions* actions) {
        if (!actions) return WarnNullList();
        for (const auto& action : *actions) AddDo(Action(action));
        return Self();
    }
    virtual T& OnFinish(const Actions* actions) { return Append(onFinish, actions); }
    virtual T& OnCancel(const Actions* actions) { return Append(onCancel, actions); }

    template <class... F>
    requires(std::is_constructible_v<Action, F&&>&&...) T& OnStart(F&&... actions) {
        Actions list{Action(std::forward<F>(actions))...};
        return OnStart(&list);
    }
    template <class... F>
    requires(std::is_constructible_v<Action, F&&>&&...) T& Do(F&&... actions) {
        // Each action goes straight to its place: no list of copies in between.
        (AddDo(Action(std::forward<F>(actions))), ...);
        return Self();
    }
    template <class... F>
    requires(std::is_constructible_v<Action, F&&>&&...) T& OnFinish(F&&... actions) {
        Actions list{Action(std::forward<F>(actions))...};
        return OnFinish(&list);
    }
    template <class... F>
    requires(std::is_constructible_v<Action, F&&>&&...) T& OnCancel(F&&... actions) {
        Actions list{Action(std::forward<F>(actions))...};
        return OnCancel(&list);
    }

    virtual T& AutoRecycle(bool value) {
        autoRecycle.store(value);
        return Self();
    }

    // running. A task already back in its pool is not run: it belongs to the pool, or to its
    // next user.
    T& Execute() override {
        if (this->isRecycled()) {
            Log::W("Task<" + FullTypeName<T>() + ">", "execute failed! the task is already back in its pool");
            return Self();
        }
        return ExecuteInternal();
    }

    // An executing task becomes Canceled, runs its cancel callbacks and goes back to its pool.
    // Any other status only logs a warning.
    T& Cancel() final {
        if (TryBeginCancel()) {
            DoCancel();
            return Self();
        }
        Log::W("Task<" + FullTypeName<T>() + ">",
               "cancel failed! you can only cancel executing task, current status is {0}",
               TaskStatusName(Status()));
        return Self();
    }

    // pool hooks. A handed-out task starts with automatic recycling on, even when a former user
    // switched it off after the task had already gone back to the pool.
    void OnShow() override {
        status.store(TaskStatus::Unexecuted);
        autoRecycle.store(true);
        SimpleRecycleItem<void>::OnShow();
    }

    // Ends the use: callbacks cleared, automatic recycling back on, then the one-shot recycle
    // callbacks. Name and status stay.
    void OnRecycle() override {
        EndUse();
        onStart.Clear();
        doAction.Clear();
        onFinish.Clear();
        onCancel.Clear();
        autoRecycle.store(true);
        SimpleRecycleItem<void>::OnRecycle();
    }

    // reading
    const std::string& GetName() const { return name; }
    TaskStatus Status() const { return status.load(); }
    bool IsAutoRecycle() const { return autoRecycle.load(); }
    // Bumped each time the task goes back to its pool (see TaskHandle).
    std::uint64_t UseNumber() const { return _use.load(); }

  protected:
    virtual T& ExecuteInternal() = 0;

    // Where one do-callback goes, for both forms of Do: the do list here, a step elsewhere.
    virtual void AddDo(Action action) { doAction.Add(std::move(action)); }

    // Cancel callbacks, then back to the pool.
    virtual void DoCancel() {
        onCancel.Invoke();
        this->ReturnToPool();
    }

    // Start callbacks, then Executing (unless a callback recycled the task).
    virtual void Start() {
        const std::uint64_t use = CurrentUse();
        onStart.Invoke();
        if (IsCurrentUse(use)) status.store(TaskStatus::Executing);
    }

    // The do-callbacks, while the task is still executing this use.
    virtual void Do() {
        if (Status() != TaskStatus::Executing) return;
        const std::uint64_t use = CurrentUse();
        doAction.InvokeWhile([&] { return StillRuns(use); });
    }

    // Executing -> Done, the finish callbacks, then back to the pool when autoRecycle is on.
    // A finish callback may recycle the task (and someone may take it again at once); the
    // automatic return then leaves that later use alone.
    virtual void Finish() {
        TaskStatus expected = TaskStatus::Executing;
        if (!status.compare_exchange_strong(expected, TaskStatus::Done)) return;
        const std::uint64_t use = CurrentUse();
        onFinish.Invoke();
        if (autoRecycle.load() && IsCurrentUse(use)) this->ReturnToPool();
    }

    // The Executing -> Canceled step of Cancel; false when the task was not executing.
    virtual bool TryBeginCancel() {
        TaskStatus expected = TaskStatus::Executing;
        return status.compare_exchange_strong(expected, TaskStatus::Canceled);
    }

    // use numbers
    std::uint64_t CurrentUse() const { return _use.load(); }
    bool IsCurrentUse(std::uint64_t use) const { return _use.load() == use; }
    bool StillRuns(std::uint64_t use) const { return IsCurrentUse(use) && Status() == TaskStatus::Executing; }
    void EndUse() { _use.fetch_add(1); }

    T& Self() { return static_cast<T&>(*this); }

    std::string name;
    ActionList onStart;
    ActionList doAction;
    ActionList onFinish;
    ActionList onCancel;
    std::atomic<bool> autoRecycle{true};
    std::atomic<TaskStatus> status{TaskStatus::Unexecuted};

  private:
    T& Append(ActionList& list, const Actions* actions) {
        if (!actions) return WarnNullList();
        for (const auto& action : *actions) list.Add(action);
        return Self();
    }
    T& WarnNullList() {
        Log::W("IEnumerableExtension", "IEnumerable is null!");
        return Self();
    }

    std::atomic<std::uint64_t> _use{0};
};

}  // namespace BaseFramework
