#pragma once
// Where one use of a task stands. Done and Canceled end the use; the pool starts the next use at
// Unexecuted.

#include <string_view>

namespace BaseFramework {

enum class TaskStatus { Unexecuted = 0, Executing = 1, Canceled = 2, Done = 3 };

inline std::string_view TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Unexecuted:
            return "Unexecuted";
        case TaskStatus::Executing:
            return "Executing";
        case TaskStatus::Canceled:
            return "Canceled";
        case TaskStatus::Done:
            return "Done";
    }
    return "Unknown";
}

}  // namespace BaseFramework
