// validate-templates: builds every template under a resource folder and reports the broken ones,
// so a broken template never reaches a player. Runs in ./test on resources/.
//
//   validate-templates RESOURCE_DIR            check every *.prefab.json below the folder
//   validate-templates --describe              the registered component types and their fields
//   validate-templates --dump RESOURCE_DIR T   template T as built, in the file format
//
// Exit status: 0 when every template builds, 1 when any fails, 2 for a usage mistake.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Templates.h"
#include "tools/validate-templates/KnownComponents.h"

namespace {

constexpr const char* kUsage =
    "usage: validate-templates RESOURCE_DIR\n"
    "       validate-templates --describe\n"
    "       validate-templates --dump RESOURCE_DIR TEMPLATE\n";

bool mount(const std::string& dir) {
    if (engine::Resources::setRoot(dir)) return true;
    std::fprintf(stderr, "validate-templates: %s is not a resource folder\n", dir.c_str());
    return false;
}

int validateAll(const std::string& dir) {
    if (!mount(dir)) return 1;
    std::vector<std::string> paths = engine::Templates::list("");
    int failed = 0;
    for (const std::string& path : paths) {
        std::string error = engine::Templates::validate(path);
        if (error.empty()) continue;
        ++failed;
        std::printf("FAIL %s\n", error.c_str());
    }
    std::printf("validate-templates: %d of %zu templates failed\n", failed, paths.size());
    return failed ? 1 : 0;
}

int dump(const std::string& dir, const std::string& path) {
    if (!mount(dir)) return 1;
    std::string error = engine::Templates::validate(path);
    if (!error.empty()) {
        std::printf("FAIL %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", engine::Templates::describe(*engine::Templates::load(path)).dump(2).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::log::setOutputEnabled(false);  // the report says everything; no log noise
    validate_templates::registerKnownComponents();
    int status = 2;
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--describe") {
        std::printf("%s\n", engine::ComponentRegistry::describe().dump(2).c_str());
        return 0;
    }
    if (args.size() == 1)
        status = validateAll(args[0]);
    else if (args.size() == 3 && args[0] == "--dump")
        status = dump(args[1], args[2]);
    else
        std::fputs(kUsage, stderr);
    engine::Templates::reset();
    engine::Engine::reset();
    engine::Resources::reset();
    return status;
}
