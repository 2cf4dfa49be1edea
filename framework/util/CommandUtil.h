#pragma once
// Runs a shell command or a program on the development desktop and returns its exit code and both
// outputs.
// The command is the single argument of "/bin/bash -c", started directly (no second shell in
// between), so the command text reaches bash exactly as given. The phone build has no commands:
// there ExecuteCommand returns nothing and starts nothing.

#include <optional>
#include <string>
#include <vector>

namespace BaseFramework {

class CommandUtil {
  public:
    struct CommandResult {
        int resultCode = 0;  // the exit code; 128 + the signal number when a signal ended it
        std::string output;  // everything written to standard output
        std::string error;   // everything written to standard error
    };

    // The shell that runs commands; a setting for tests of a shell that cannot start.
    static std::string shellPath;  // "/bin/bash"

    // Waits for the command to end. A shell that cannot start gives -1, "execute error",
    // "process is null". Standard input is empty.
    static std::optional<CommandResult> ExecuteCommand(const std::string& command);

    // Runs argv[0], looked up on PATH, with the other items as its arguments and no shell in
    // between, so no item is ever read as shell syntax. Otherwise as ExecuteCommand.
    static std::optional<CommandResult> ExecuteProgram(const std::vector<std::string>& argv);
};

}  // namespace BaseFramework
