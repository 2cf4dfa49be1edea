// content-bake: bakes content/ into resources/.
//
//   content-bake [--content DIR] [--out DIR] [--only NAME] [--check]
//
// DIR defaults to ./content and ./resources (run it from the repository root):
//   build/debug/bin/content-bake              rewrites every baked file
//   build/debug/bin/content-bake --check      exits 1 and names each baked file that differs from
//                                             what the sources make now (./test runs this)
// Never edit a baked file by hand: change its source and bake again.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/content-bake/Bake.h"

namespace fs = std::filesystem;
using namespace content_bake;

namespace {

int usage(FILE* to) {
    std::fprintf(to,
                 "usage: content-bake [--content DIR] [--out DIR] [--only NAME] [--check]\n\ngenerators:\n");
    for (const auto& g : generators()) std::fprintf(to, "  %-14s %s\n", g.name, g.help);
    return to == stdout ? 0 : 2;
}

bool sameAsOnDisk(const fs::path& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str() == bytes;
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path contentDir = "content";
    fs::path outDir = "resources";
    std::string only;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") return usage(stdout);
        if (arg == "--check") {
            check = true;
        } else if (arg == "--content" && hasValue) {
            contentDir = argv[++i];
        } else if (arg == "--out" && hasValue) {
            outDir = argv[++i];
        } else if (arg == "--only" && hasValue) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "content-bake: unknown or incomplete option %s\n", arg.c_str());
            return usage(stderr);
        }
    }
    BakeContext context(contentDir);
    try {
        for (const auto& g : generators()) {
            if (only.empty() || only == g.name) g.run(context);
        }
    } catch (const BakeError& e) {
        std::fprintf(stderr, "content-bake: %s\n", e.what());
        return 2;
    }
    int differing = 0;
    for (const auto& [relative, bytes] : context.files()) {
        fs::path target = outDir / relative;
        if (sameAsOnDisk(target, bytes)) continue;
        if (check) {
            std::fprintf(stderr, "content-bake: resources/%s differs from what content/ makes\n",
                         relative.c_str());
            ++differing;
        } else if (!writeFile(target, bytes)) {
            std::fprintf(stderr, "content-bake: cannot write %s\n", target.string().c_str());
            return 2;
        }
    }
    if (check && differing > 0) {
        std::fprintf(stderr, "content-bake: %d file(s) out of date; run build/debug/bin/content-bake\n",
                     differing);
        return 1;
    }
    std::printf("content-bake: %zu file(s) %s\n", context.files().size(), check ? "up to date" : "baked");
    return 0;
}
