/*
 * Compiles the C# fixture program with mcs when it is out of date, runs it under mono and turns
 * its printed lines into a map. The constructor reports a failed build through error_ instead of
 * throwing, and Run starts the executable without looking at that, so a caller checks ready()
 * first.
 */
#include "tests/framework/serialize/MonoFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "framework/util/CommandUtil.h"

namespace nrbftest {
namespace fs = std::filesystem;

namespace {

fs::path SourceDir() {
    if (const char* root = std::getenv("BF_SOURCE_DIR")) return fs::path(root) / "tests/framework/serialize";
    return fs::path(__FILE__).parent_path();
}

fs::path WorkDir() {
    if (const char* build = std::getenv("BF_BINARY_DIR"))
        return fs::path(build) / "tests/framework/serialize/mono";
    // The user id keeps users of one shared temp folder from colliding.
    return fs::temp_directory_path() / ("blastfield-nrbf-" + std::to_string(getuid()));
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv) {
    auto run = BaseFramework::CommandUtil::ExecuteProgram(argv);
    // A program that cannot be started looks to callers like one that ended with -1, the reason
    // being in err.
    if (!run) return {-1, "", "cannot start " + (argv.empty() ? std::string() : argv[0])};
    return {run->resultCode, run->output, run->error};
}

MonoFixture::MonoFixture() : dir_(WorkDir()), exe_(dir_ / "NrbfFixture.exe") {
    fs::path source = SourceDir() / "fixture/NrbfFixture.cs";
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (!fs::exists(source)) {
        error_ = "fixture source missing: " + source.string();
        return;
    }
    // Equal timestamps count as current. Returning with error_ empty leaves the fixture ready.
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
    // The rename replaces an older executable in one step, so a process starting meanwhile finds
    // the old file or the new one, not half of one.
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
        // Only the first '=' splits, so "a=b=c" gives the name "a" and the value "b=c"; a line
        // without one is skipped.
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = line.substr(0, eq);
        // The count before this line is the suffix: three "x" lines become "x", "x#1" and "x#2".
        int n = seen[name]++;
        fields[n ? name + "#" + std::to_string(n) : name] = line.substr(eq + 1);
    }
    return fields;
}

}  // namespace nrbftest
