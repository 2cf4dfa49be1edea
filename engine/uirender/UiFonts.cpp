/*
 * Keeps a process-wide table of named font faces, plus the unknown names already warned about.
 * Registering and clearing both raise a counter that callers compare to notice changes.
 */
#include "engine/uirender/UiFonts.h"

#include <map>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, UiFonts::Faces, std::less<>> faces;
    std::set<std::string, std::less<>> reported;
};

// Kept outside Registry so that clear() raises the count; resetting it could repeat a version
// already seen.
std::uint64_t& changes() {
    static std::uint64_t n = 0;
    return n;
}

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void UiFonts::registerFont(std::string name, std::shared_ptr<Font> regular, std::shared_ptr<Font> bold) {
    // Must come before the moves below, which empty regular.
    if (!bold) bold = regular;
    registry().faces[std::move(name)] = {std::move(regular), std::move(bold)};
    ++changes();
}

UiFonts::Faces UiFonts::find(std::string_view name) {
    if (name.empty()) return {};
    Registry& r = registry();
    if (auto it = r.faces.find(name); it != r.faces.end()) return it->second;
    // insert().second is true only for a name not yet in the set, which limits the warning to
    // once.
    if (r.reported.insert(std::string(name)).second)
        log::warning("UiFonts: no font named '" + std::string(name) + "'; texts use the default font");
    return {};
}

void UiFonts::clear() {
    registry() = Registry{};
    ++changes();
}

std::uint64_t UiFonts::version() {
    return changes();
}

}  // namespace engine
