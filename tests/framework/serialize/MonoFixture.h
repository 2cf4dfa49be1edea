#pragma once
// Runs the C# fixture (fixture/NrbfFixture.cs) under Mono. The fixture is compiled with mcs on
// first use and kept next to the test build until its source changes; several test processes may
// start at once, so each compiles to its own file and renames it into place.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace nrbftest {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs argv[0] (looked up on PATH) without a shell.
ProcessResult RunProcess(const std::vector<std::string>& argv);

class MonoFixture {
  public:
    // Compiles when needed; on failure `error()` says why.
    MonoFixture();
    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    ProcessResult Run(const std::vector<std::string>& args) const;
    // A scratch file path in the fixture's folder, unique to this process.
    std::filesystem::path Scratch(const std::string& name) const;

  private:
    std::filesystem::path dir_;
    std::filesystem::path exe_;
    std::string error_;
};

// "name=value" lines as a map; a repeated name keeps every value in order under "name#1", ...
std::map<std::string, std::string> ParseFields(const std::string& text);

}  // namespace nrbftest
