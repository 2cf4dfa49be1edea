#pragma once
// The developer tool's command groups. Each group lives in its own file and registers itself with
// a static ToolCommand object; main() picks the group by its first argument:
//
//     static const ToolCommand nrbf("nrbf", "read and write MS-NRBF streams", usage, run);
//
// A command reports failure by throwing ToolFailure with its exit status (kUnreadable for input
// that cannot be read, kUsage for bad arguments); main() prints its one-line message.

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

inline constexpr int kFailed = 1;
inline constexpr int kUnreadable = 2;
inline constexpr int kUsage = 64;

class ToolFailure : public std::runtime_error {
  public:
    ToolFailure(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

  private:
    int status_;
};

// The arguments after the group name, with "--name value" options and flags taken out on request.
class Args {
  public:
    explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}
    // The value of "--name VALUE" or "--name=VALUE" (removed from the list), if given.
    std::optional<std::string> Option(std::string_view name);
    bool Flag(std::string_view name);
    // The next positional argument, or a usage failure naming what was expected.
    std::string Take(std::string_view what);
    std::optional<std::string> TakeOptional();
    // Fails when anything is left over.
    void Done();

  private:
    std::vector<std::string> args_;
};

struct ToolCommand {
    using Run = std::function<int(Args& args)>;
    ToolCommand(std::string name, std::string summary, std::string usage, Run run);

    std::string name, summary, usage;
    Run run;

    static const std::vector<const ToolCommand*>& All();
    static const ToolCommand* Find(std::string_view name);
};

// I/O helpers shared by the groups.
std::vector<uint8_t> ReadInput(const std::string& fileOrDash);  // "-" is standard input
std::string ReadText(const std::string& fileOrDash);
void WriteFile(const std::string& file, const std::vector<uint8_t>& bytes);

}  // namespace tool
