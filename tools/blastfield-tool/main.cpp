// blastfield-tool: the developer's tool for the game's data. `blastfield-tool --help` lists the
// command groups; `blastfield-tool GROUP --help` shows a group's usage.

#include <iostream>

#include "tools/blastfield-tool/ToolCommand.h"

namespace {

// Takes the stream as a parameter because help that was asked for goes to standard output, while
// help shown for missing arguments goes to standard error.
void printHelp(std::ostream& out) {
    out << "usage: blastfield-tool GROUP COMMAND [ARGS...]\n\ngroups:\n";
    for (const tool::ToolCommand* command : tool::ToolCommand::All())
        out << "  " << command->name << "\t" << command->summary << "\n";
    out << "\n`blastfield-tool GROUP --help` shows a group's commands.\n"
           "exit status: 0 done, 1 failed, 2 unreadable input, 64 bad arguments\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Running without arguments is a usage error with status 64; asking for help is a success with
    // status 0.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        printHelp(args.empty() ? std::cerr : std::cout);
        return args.empty() ? tool::kUsage : 0;
    }
    const tool::ToolCommand* command = tool::ToolCommand::Find(args[0]);
    if (!command) {
        std::cerr << "blastfield-tool: no command group '" << args[0] << "' (see --help)\n";
        return tool::kUsage;
    }
    // Without the group name, the first positional argument a command takes is its own subcommand.
    args.erase(args.begin());
    // Recognized only directly after the group name; a later --help reaches the command as an
    // ordinary argument.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << command->usage;
        return 0;
    }
    // ToolFailure is itself a std::exception, so its handler must come first, or its status would
    // be lost and every failure would end with 1.
    try {
        tool::Args rest(std::move(args));
        return command->run(rest);
    } catch (const tool::ToolFailure& failure) {
        std::cerr << "blastfield-tool " << command->name << ": " << failure.what() << "\n";
        if (failure.status() == tool::kUsage) std::cerr << command->usage;
        return failure.status();
    } catch (const std::exception& e) {
        std::cerr << "blastfield-tool " << command->name << ": " << e.what() << "\n";
        return tool::kFailed;
    }
}
