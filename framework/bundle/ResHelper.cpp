/*
 * Strips the built-in marker from a resource path and appends the asset name directly, with no
 * slash put between them.
 */
#include "framework/bundle/ResHelper.h"

namespace BaseFramework {
namespace {

std::string removeAll(std::string text, const std::string& what) {
    size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) text.erase(pos, what.size());
    return text;
}

}  // namespace

std::string ResHelper::BuiltInName(const std::string& path, const std::string& name) {
    // Every occurrence goes, not just the leading one.
    if (path.rfind("Resources/", 0) == 0) return removeAll(path, "Resources/") + name;
    return removeAll(path, "Resources") + name;
}

}  // namespace BaseFramework
