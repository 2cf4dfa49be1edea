#pragma once
// Collects error reports for a crash-reporting service: once started, it hears the engine log's
// error and exception lines and the process's uncaught errors, tidies their stack traces into
// a compact text and hands message and trace to onPostException. It talks to no service itself.
//
// Log lines may come from any thread, and an uncaught error arrives on the thread that failed:
// set onPostException before Init() and make it safe to call from there.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace BaseFramework {

class CrashReporter {
  public:
    using PostCallback = std::function<void(const std::string& message, const std::string& trace)>;
    static PostCallback onPostException;

    // One frame of an error's stack, as far as it is known.
    struct StackFrame {
        std::string className;  // empty for a free function
        std::string methodName;
        std::vector<std::pair<std::string, std::string>> parameters;  // type, name
        std::string fileName;
        int line = 0;
    };

    // Once only: subscribes to the engine log and installs the uncaught-error handler (which
    // hands over to the previous handler afterwards, so the process still ends as before).
    static void Init();
    static bool IsInitialized();

    static void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                                     engine::LogChannel type);
    // Reports only an error whose class is exactly std::exception (more specific errors are left
    // to the logs that caught them); anything that fails here is swallowed.
    static void OnUncaughtExceptionHandler(std::exception_ptr error);
    static void HandleException(const std::exception& e, const std::vector<StackFrame>& frames);

    // The compact form of an engine log trace; "Empty" for an empty one.
    static std::string TidyStackTrace(std::string_view trace);
    // "Class.Method (Type name, ...) (at /Assets/file:line)" lines of the frames.
    static std::string FormatFrames(const std::vector<StackFrame>& frames);
    // The frames of the calling thread's stack, as far as the symbols tell.
    static std::vector<StackFrame> CaptureStack(int skip);
};

}  // namespace BaseFramework
