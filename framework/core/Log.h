#pragma once
// The framework's levelled logger. A line is "[" + tag + "] " + message, printed on the engine log
// channel of its level. With arguments, "{0}", "{1}", ... are replaced by the arguments' texts;
// without arguments the message is printed as it is, placeholders and all.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/DotNetText.h"

namespace BaseFramework {

enum class LogLevel { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Assert = 7 };

class Log {
  public:
    static LogLevel logLevel;

    template <class... A>
    static void V(std::string_view tag, std::string_view msg, const A&... args) {
        Emit(LogLevel::Verbose, tag, msg, sizeof...(A) > 0, {ToText(args)...});
    }
    template <class... A>
    static void D(std::string_view tag, std::string_view msg, const A&... args) {
        Emit(LogLevel::Debug, tag, msg, sizeof...(A) > 0, {ToText(args)...});
    }
    template <class... A>
    static void I(std::string_view tag, std::string_view msg, const A&... args) {
        Emit(LogLevel::Info, tag, msg, sizeof...(A) > 0, {ToText(args)...});
    }
    template <class... A>
    static void W(std::string_view tag, std::string_view msg, const A&... args) {
        Emit(LogLevel::Warn, tag, msg, sizeof...(A) > 0, {ToText(args)...});
    }
    template <class... A>
    static void E(std::string_view tag, std::string_view msg, const A&... args) {
        Emit(LogLevel::Error, tag, msg, sizeof...(A) > 0, {ToText(args)...});
    }
    // An error object with its context object, passed to the engine's exception channel.
    static void E(const std::exception& e, const engine::Object* obj);

    // The arguments as a runtime list; an explicitly empty list still counts as "given".
    static void Write(LogLevel level, std::string_view tag, std::string_view msg,
                      const std::vector<std::string>* args);

    // Composite formatting ("{0}", "{0,3}", "{0:D2}", CompositeFormat.h). An item without an
    // argument, or that cannot be formatted, is left as it stands.
    static std::string Format(std::string_view msg, const std::vector<std::string>& args);

  private:
    static void Emit(LogLevel level, std::string_view tag, std::string_view msg, bool hasArgs,
                     std::vector<std::string> args) {
        Write(level, tag, msg, hasArgs ? &args : nullptr);
    }
};

}  // namespace BaseFramework
