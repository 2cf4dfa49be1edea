/*
 * RunTool turns one call into files and a process: it writes the input into a fresh TempFolder,
 * spawns the tool with descriptors 0, 1 and 2 opened on files there, waits for it, and reads both
 * outputs back before the folder goes. As the streams are files and not pipes, a tool that prints
 * a lot cannot stall on a full pipe while the caller waits. The wait has no time limit.
 */
#pragma once
// Runs blastfield-tool from the build as a child process: arguments as given (no shell), standard
// input from a text, standard output and error captured, and the exit status. Each run works in
// its own temporary folder, removed with the runner.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace tooltest {

struct ToolResult {
    // Stays -1 when posix_spawn reports an error. Otherwise it is the exit code, or 128 plus the
    // signal that ended the tool, so signal 11 gives 139.
    int status = -1;
    std::string out, err;
    // The lines of standard error.
    std::vector<std::string> errLines() const {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < err.size()) {
            size_t end = err.find('\n', start);
            // A last line without a newline still counts. "a\n\nb" gives "a", "" and "b", while a
            // closing newline adds no empty line.
            if (end == std::string::npos) end = err.size();
            lines.push_back(err.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
};

class TempFolder {
  public:
    TempFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("bf-tool-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Bytes as a text, to write or compare them as one.
inline std::string Bytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline std::string ReadFile(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty text.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ToolPath() {
    return std::string(std::getenv("BF_BINARY_DIR")) + "/bin/blastfield-tool";
}

inline ToolResult RunTool(const std::vector<std::string>& args, const std::string& input = {}) {
    TempFolder io;
    WriteFile(io / "in", input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, (io / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string tool = ToolPath();
    std::vector<char*> argv = {tool.data()};
    // argv needs writable strings. The copies are complete before their addresses are taken, so no
    // pointer moves while the child is started.
    std::vector<std::string> copies = args;
    for (auto& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ToolResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after the child has ended, when both files are complete, and before io removes
    // them.
    result.out = ReadFile(io / "out");
    result.err = ReadFile(io / "err");
    return result;
}

}  // namespace tooltest
