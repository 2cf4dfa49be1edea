// `tables bake` turns the table sources into the shipped files (or, with --check, tells whether
// the shipped files are up to date); `tables dump` shows a shipped table as JSON.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

#include "framework/serialize/NrbfJson.h"
#include "framework/serialize/NrbfReader.h"
#include "framework/serialize/SerializationError.h"
#include "tools/blastfield-tool/TableBaker.h"
#include "tools/blastfield-tool/ToolCommand.h"

namespace {

namespace fs = std::filesystem;
using tool::ToolFailure;

// Inside this namespace kUsage is the help text; the exit status has to be written tool::kUsage.
const char* kUsage =
    "usage:\n"
    "  blastfield-tool tables bake SRC OUT [--check]\n"
    "      bakes every SRC/<Name>.json into the MS-NRBF file OUT/<Name>. To regenerate the\n"
    "      shipped tables: tables bake content/tables resources/Config/Bean\n"
    "      With --check nothing is written: the status is 1, with one line per file, when a\n"
    "      file in OUT differs from its source, is missing, or has no source.\n"
    "  blastfield-tool tables dump NAME [--resources DIR]\n"
    "      prints the shipped table NAME (e.g. BombBean) as JSON; DIR defaults to the resources\n"
    "      beside the tool's folder.\n";

// A file that cannot be opened gives the same empty result as an empty file.
std::vector<uint8_t> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares in both directions: every baked table must have an identical file, and every regular
// file in the folder must have a table. It goes on after a fault so that one run lists them all.
int check(const std::vector<tool::BakedTable>& tables, const fs::path& out) {
    int faults = 0;
    std::set<std::string> names;
    for (const auto& table : tables) {
        names.insert(table.name);
        fs::path file = out / table.name;
        if (!fs::exists(file)) {
            std::cout << "missing: " << file.string() << "\n";
            ++faults;
        } else if (readFile(file) != table.bytes) {
            std::cout << "out of date: " << file.string() << "\n";
            ++faults;
        }
    }
    // With the error code, a missing folder gives an empty loop instead of an exception. Its
    // tables have already been reported as missing above.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(out, ec)) {
        // Subfolders are ignored; names holds what the first loop collected.
        if (entry.is_regular_file() && !names.count(entry.path().filename().string())) {
            std::cout << "no source: " << entry.path().string() << "\n";
            ++faults;
        }
    }
    if (faults > 0) {
        std::cout << "rebake with: blastfield-tool tables bake SRC OUT\n";
        return tool::kFailed;
    }
    std::cout << tables.size() << " tables up to date\n";
    return 0;
}

int bake(tool::Args& args) {
    // The flag has to be taken out before Done, which would otherwise refuse it as left over. Take
    // skips it, so it may stand before, between or after the folders.
    bool checkOnly = args.Flag("check");
    fs::path source = args.Take("the source folder SRC");
    fs::path out = args.Take("the output folder OUT");
    args.Done();
    // All tables are baked and checked in memory first, so a faulty source throws before any
    // output file is touched.
    std::vector<tool::BakedTable> tables = tool::TableBaker::BakeFolder(source);
    if (checkOnly) return check(tables, out);
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(out, ec);
    if (ec) throw ToolFailure(tool::kFailed, "cannot make " + out.string() + ": " + ec.message());
    for (const auto& table : tables) {
        tool::WriteFile((out / table.name).string(), table.bytes);
        std::cout << "baked " << table.name << " (" << table.rows << " rows)\n";
    }
    return 0;
}

// Goes up two levels from the running program, using Linux's /proc: /game/bin/blastfield-tool
// gives /game/resources.
fs::path defaultResources() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path() / "resources";
}

// Finds the table under the given root or the default one, decodes it and prints it. A table that
// is not there ends with status 1, one that cannot be decoded with status 2.
int dump(const std::optional<std::string>& root, tool::Args& args) {
    std::string name = args.Take("the table NAME");
    args.Done();
    // A table name, never a path: nothing outside the table folder can be read this way.
    bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) throw ToolFailure(tool::kUsage, "'" + name + "' is not a table name");
    // An explicit --resources replaces only the root; Config/Bean is appended either way.
    fs::path file = (root ? fs::path(*root) : defaultResources()) / "Config" / "Bean" / name;
    if (!fs::is_regular_file(file)) throw ToolFailure(tool::kFailed, "no table " + file.string());
    try {
        std::vector<uint8_t> bytes = readFile(file);
        std::cout << BaseFramework::NrbfToJson(BaseFramework::NrbfReader::Read(bytes)).dump(2) << "\n";
    } catch (const BaseFramework::SerializationError& e) {
        throw ToolFailure(tool::kUnreadable, file.string() + ": " + e.what());
    }
    return 0;
}

int run(tool::Args& args) {
    // Options first: their values must not be taken for the command or its arguments.
    std::optional<std::string> root = args.Option("resources");
    std::string command = args.Take("a command (bake or dump)");
    if (command == "bake") {
        // The option was taken out of the list above, so Done in bake could not notice it; it has
        // to be refused here.
        if (root) throw ToolFailure(tool::kUsage, "bake takes no --resources");
        return bake(args);
    }
    if (command == "dump") return dump(root, args);
    throw ToolFailure(tool::kUsage, "no tables command '" + command + "'");
}

// Constructing this object registers the group before main looks it up. The registry keeps its
// address, so it must stay a static object.
const tool::ToolCommand tables("tables", "bake and show the config tables", kUsage, run);

}  // namespace
