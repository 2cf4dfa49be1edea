/*
 * Implements the plumbing the command groups share: a registry of commands, the argument list and
 * file helpers. Constructing a ToolCommand puts its address in the registry, where Find and All
 * see it. Args is consumed step by step: each request removes what it returns, so a command takes
 * its options first, then its positional arguments, and calls Done to refuse the rest. Faults are
 * thrown as ToolFailure with an exit status.
 */
#include "tools/blastfield-tool/ToolCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

namespace tool {
namespace {

// A static inside a function is built on first use, so commands in other files can register during
// static initialization whatever order those files are initialized in.
std::vector<const ToolCommand*>& registry() {
    static std::vector<const ToolCommand*> commands;
    return commands;
}

}  // namespace

// Takes the first occurrence only; a repeated option stays in the list for Done to refuse. In the
// two-word form the next word is the value even if it begins with "--".
std::optional<std::string> Args::Option(std::string_view name) {
    std::string flag = "--" + std::string(name);
    for (size_t i = 0; i < args_.size(); ++i) {
        if (args_[i] == flag) {
            if (i + 1 >= args_.size()) throw ToolFailure(kUsage, flag + " needs a value");
            std::string value = args_[i + 1];
            // Removes the flag and its value together, or the value would later pass for a
            // positional argument.
            args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(i),
                        args_.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return value;
        }
        // The added "=" keeps a longer option with the same beginning from matching.
        // "--resources=" yields an empty string, which still counts as given.
        if (args_[i].rfind(flag + "=", 0) == 0) {
            std::string value = args_[i].substr(flag.size() + 1);
            args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(i));
            return value;
        }
    }
    return std::nullopt;
}

// Matches the whole word only, so "--check=1" is not taken and stays for Done.
bool Args::Flag(std::string_view name) {
    std::string flag = "--" + std::string(name);
    for (size_t i = 0; i < args_.size(); ++i) {
        if (args_[i] == flag) {
            args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

std::string Args::Take(std::string_view what) {
    std::optional<std::string> next = TakeOptional();
    if (!next) throw ToolFailure(kUsage, "missing " + std::string(what));
    return *next;
}

// Skipped "--" words stay in the list, which is how Done finds unknown options. An option's value
// does not look like an option, so Option must run before this.
std::optional<std::string> Args::TakeOptional() {
    for (size_t i = 0; i < args_.size(); ++i) {
        // "-" is standard input, not an option.
        if (args_[i].rfind("--", 0) == 0) continue;
        std::string value = args_[i];
        args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(i));
        return value;
    }
    return std::nullopt;
}

void Args::Done() {
    if (!args_.empty()) throw ToolFailure(kUsage, "unexpected argument '" + args_.front() + "'");
}

ToolCommand::ToolCommand(std::string name_, std::string summary_, std::string usage_, Run run_)
    : name(std::move(name_)), summary(std::move(summary_)), usage(std::move(usage_)), run(std::move(run_)) {
    // Stores a pointer to this object, so a command must not be moved or destroyed while the
    // registry is in use.
    registry().push_back(this);
}

const std::vector<const ToolCommand*>& ToolCommand::All() {
    return registry();
}

const ToolCommand* ToolCommand::Find(std::string_view name) {
    // Names are not checked for duplicates; the first one registered is found.
    for (const ToolCommand* command : registry()) {
        if (command->name == name) return command;
    }
    return nullptr;
}

std::vector<uint8_t> ReadInput(const std::string& fileOrDash) {
    if (fileOrDash == "-") {
        std::vector<uint8_t> bytes;
        char buffer[65536];
        size_t got = 0;
        // Reads until fread returns 0, so input of any length is gathered in blocks of up to 64
        // KiB.
        while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + got);
        return bytes;
    }
    std::ifstream in(fileOrDash, std::ios::binary);
    if (!in) throw ToolFailure(kUnreadable, "cannot open " + fileOrDash);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& fileOrDash) {
    std::vector<uint8_t> bytes = ReadInput(fileOrDash);
    return std::string(bytes.begin(), bytes.end());
}

void WriteFile(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and makes the write do nothing, so this
    // test covers that case too.
    if (!out) throw ToolFailure(kFailed, "cannot write " + file);
}

}  // namespace tool
