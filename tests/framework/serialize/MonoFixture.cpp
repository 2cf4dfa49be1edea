#include "tests/framework/serialize/MonoFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace nrbftest {
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path SourceDir() {
    if (const char* root = std::getenv("BF_SOURCE_DIR")) return fs::path(root) / "tests/framework/serialize";
    return fs::path(__FILE__).parent_path();
}

fs::path WorkDir() {
    if (const char* build = std::getenv("BF_BINARY_DIR"))
        return fs::path(build) / "tests/framework/serialize/mono";
    return fs::temp_directory_path() / ("blastfield-nrbf-" + std::to_string(getuid()));
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv) {
    ProcessResult result;
    char outName[] = "/tmp/nrbf-out-XXXXXX";
    char errName[] = "/tmp/nrbf-err-XXXXXX";
    int outFd = mkstemp(outName);
    int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0) {
        result.err = "cannot create temporary files";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        result.err = "cannot start " + argv[0];
    }
    close(outFd);
    close(errFd);
    result.out = ReadFile(outName);
    result.err += ReadFile(errName);
    unlink(outName);
    unlink(errName);
    return result;
}

MonoFixture::MonoFixture() : dir_(WorkDir()), exe_(dir_ / "NrbfFixture.exe") {
    fs::path source = SourceDir() / "fixture/NrbfFixture.cs";
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (!fs::exists(source)) {
        error_ = "fixture source missing: " + source.string();
        return;
    }
    if (fs::exists(exe_) && fs::last_write_time(exe_) >= fs::last_write_time(source)) return;
    // The file name becomes the assembly name, so build under the final name in a folder of our own.
    fs::path tempDir = dir_ / ("build-" + std::to_string(getpid()));
    fs::create_directories(tempDir, ec);
    fs::path temp = tempDir / exe_.filename();
    ProcessResult built = RunProcess({"mcs", "-nologo", "-out:" + temp.string(), source.string()});
    if (built.exitCode != 0) {
        error_ = "mcs failed (" + std::to_string(built.exitCode) + "): " + built.out + built.err;
        fs::remove_all(tempDir, ec);
        return;
    }
    fs::rename(temp, exe_, ec);
    if (ec) error_ = "cannot place the fixture: " + ec.message();
    fs::remove_all(tempDir, ec);
}

ProcessResult MonoFixture::Run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"mono", exe_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv);
}

fs::path MonoFixture::Scratch(const std::string& name) const {
    return dir_ / (std::to_string(getpid()) + "-" + name);
}

std::map<std::string, std::string> ParseFields(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::map<std::string, int> seen;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = line.substr(0, eq);
        int n = seen[name]++;
        fields[n ? name + "#" + std::to_string(n) : name] = line.substr(eq + 1);
    }
    return fields;
}

}  // namespace nrbftest
