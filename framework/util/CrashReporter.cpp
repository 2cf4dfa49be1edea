/*
 * Feeds two sources into onPostException: error lines of the engine log and the uncaught error
 * that ends the process. Init hooks both up. A log entry goes through onLogEntry to
 * OnLogMessageReceived, which tidies the text trace that came with it; std::terminate goes through
 * onTerminate to OnUncaughtExceptionHandler, which captures a stack and has HandleException format
 * it from frames. Without a callback both paths end silently.
 */
#include "framework/util/CrashReporter.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <typeinfo>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

#include <fmt/format.h>

#include "engine/core/TypeName.h"

namespace BaseFramework {
namespace {

std::atomic<bool> initFinished{false};
std::terminate_handler previousTerminate = nullptr;

// Lines of the collection classes (the engine's C# heritage and ours), of the reporting
// service itself and of constructors say nothing about where an error came from.
bool isNoise(std::string_view line) {
    static constexpr std::string_view kPrefixes[] = {"System.Collections.Generic.", "ShimEnumerator",
                                                     "std::", "Bugly"};
    // The match starts at the first character, so TidyStackTrace trims the line first. It also
    // tests before tidyLine changes the colons, as "std::" would not match "std..vector".
    for (std::string_view prefix : kPrefixes)
        if (line.starts_with(prefix)) return true;
    return line.find("..ctor") != std::string_view::npos;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string colonsToDots(std::string_view s) {
    std::string out(s);
    std::replace(out.begin(), out.end(), ':', '.');
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Cuts a path down to its part from "/Assets/" on: "Foo:Bar () (at C:/p/Assets/x.cs:12)" becomes
// "Foo.Bar () (at /Assets/x.cs:12)". Only the text before "(at" has its colons changed, so the
// line number keeps its own. A line without both marks, or with one of them at position 0, just
// has all its colons turned into dots.
std::string tidyLine(std::string_view line) {
    std::string low = lower(line);
    auto at = low.find("(at");
    auto assets = low.find("/assets/");
    if (at == std::string::npos || at == 0 || assets == std::string::npos || assets == 0)
        return colonsToDots(line);
    return fmt::format("{}(at {}", colonsToDots(line.substr(0, at)), line.substr(assets));
}

// "/home/me/proj/Assets/x.cpp" -> "/Assets/x.cpp"; the cut happens only after the first character.
std::string shortenPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string low = lower(path);
    auto at = low.find("/assets/");
    // Covers a path without a leading slash: "Assets/x.cpp" is found at 0 and stays whole.
    if (at == std::string::npos) at = low.find("assets/");
    if (at != std::string::npos && at > 0) path.erase(0, at);
    return path;
}

void onTerminate() {
    static std::atomic<bool> inside{false};
    // The exchange lets only the first arrival report: a second failing thread, or a terminate
    // raised while reporting, goes straight on to the previous handler.
    if (!inside.exchange(true)) CrashReporter::OnUncaughtExceptionHandler(std::current_exception());
    if (previousTerminate) previousTerminate();
    // Reached when there was no previous handler or it came back; a terminate handler must not
    // return.
    std::abort();
}

void onLogEntry(const engine::LogEntry& entry) {
    // A forwarding callback that logs an error itself must not start an endless loop.
    thread_local bool forwarding = false;
    if (forwarding) return;
    forwarding = true;
    try {
        CrashReporter::OnLogMessageReceived(entry.message, entry.stackTrace, entry.channel);
    } catch (...) {
        // Reset before rethrowing, or this thread would drop all its later log entries.
        forwarding = false;
        throw;
    }
    forwarding = false;
}

}  // namespace

CrashReporter::PostCallback CrashReporter::onPostException;

void CrashReporter::Init() {
    // The exchange leaves the work to one caller even when several race. A second run would add
    // the listener twice and store onTerminate as its own previous handler, an endless recursion.
    if (initFinished.exchange(true)) return;
    engine::log::addListener(&onLogEntry);
    previousTerminate = std::set_terminate(&onTerminate);
}

bool CrashReporter::IsInitialized() {
    return initFinished.load();
}

// --- engine log ---------------------------------------------------------------------------

std::string CrashReporter::TidyStackTrace(std::string_view trace) {
    if (trace.empty()) return "Empty";
    try {
        std::string out;
        std::size_t start = 0;
        // With no newline left, end is the size and start moves one past it, which ends the loop.
        // A trace ending in a newline gives one empty last piece, skipped below.
        while (start <= trace.size()) {
            std::size_t end = trace.find('\n', start);
            if (end == std::string_view::npos) end = trace.size();
            std::string_view line = trim(trace.substr(start, end - start));
            start = end + 1;
            if (line.empty() || isNoise(line)) continue;
            out += tidyLine(line);
            out += '\n';
        }
        return out;
    } catch (const std::exception&) {
        return std::string(trace);  // keep the trace as it came rather than lose it
    }
}

void CrashReporter::OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                                         engine::LogChannel type) {
    if (type != engine::LogChannel::Error && type != engine::LogChannel::Exception) return;
    std::string trace = TidyStackTrace(stackTrace);
    if (onPostException) onPostException(condition, trace);
}

// --- uncaught errors ----------------------------------------------------------------------

void CrashReporter::OnUncaughtExceptionHandler(std::exception_ptr error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        try {
            // typeid of a reference gives the dynamic type, so a std::runtime_error is not
            // reported here. The 2 stands for the frames of CaptureStack and of this function.
            if (typeid(e) == typeid(std::exception)) HandleException(e, CaptureStack(2));
        } catch (...) {
        }
    } catch (...) {
        // Not an error object: nothing to report.
    }
}

std::string CrashReporter::FormatFrames(const std::vector<StackFrame>& frames) {
    std::string out;
    for (const StackFrame& frame : frames) {
        if (!frame.className.empty())
            out += fmt::format("{}.{}", frame.className, frame.methodName);
        else
            out += frame.methodName;  // a free function has no class, but its name still helps
        if (frame.parameters.empty()) {
            out += " () ";
        } else {
            out += " (";
            for (std::size_t i = 0; i < frame.parameters.size(); ++i) {
                if (i > 0) out += ", ";
                out += fmt::format("{} {}", frame.parameters[i].first, frame.parameters[i].second);
            }
            out += ") ";
        }
        if (!frame.fileName.empty() && lower(frame.fileName) != "unknown")
            out += fmt::format("(at {}:{})", shortenPath(frame.fileName), frame.line);
        out += '\n';
    }
    return out;
}

void CrashReporter::HandleException(const std::exception& e, const std::vector<StackFrame>& frames) {
    std::string trace = FormatFrames(frames);
    if (!onPostException) return;
    onPostException("AppDomain-exception " + engine::typeName(typeid(e)) + "\n" + e.what(), trace);
}

std::vector<CrashReporter::StackFrame> CrashReporter::CaptureStack(int skip) {
    std::vector<StackFrame> frames;
#if defined(__GLIBC__)
    void* addresses[64];
    int count = ::backtrace(addresses, 64);
    char** symbols = ::backtrace_symbols(addresses, count);
    if (!symbols) return frames;
    // Frames come innermost first, so skip drops the nearest calls; a negative skip counts as 0.
    for (int i = std::max(skip, 0); i < count; ++i) {
        // "file(mangled+0x1f) [0x...]": the mangled name is between "(" and "+".
        std::string_view text = symbols[i];
        auto open = text.find('(');
        auto plus = text.find('+', open == std::string_view::npos ? 0 : open);
        StackFrame frame;
        // A symbol without a name, as in "app(+0x1f) [0x...]", has the plus right after the
        // bracket and goes in whole as the method name.
        if (open != std::string_view::npos && plus != std::string_view::npos && plus > open + 1) {
            std::string name = engine::demangle(std::string(text.substr(open + 1, plus - open - 1)).c_str());
            // Drops the parameter list, then splits at the last "::": "A::B::run(int)" gives class
            // "A::B" and method "run".
            std::string bare = name.substr(0, name.find('('));
            auto scope = bare.rfind("::");
            if (scope != std::string::npos) {
                frame.className = bare.substr(0, scope);
                frame.methodName = bare.substr(scope + 2);
            } else {
                frame.methodName = bare;
            }
        } else {
            frame.methodName = std::string(text);
        }
        frames.push_back(std::move(frame));
    }
    // backtrace_symbols returns one malloc block that holds the strings too, so a single free
    // releases everything.
    std::free(symbols);
#else
    (void)skip;
#endif
    return frames;
}

}  // namespace BaseFramework
