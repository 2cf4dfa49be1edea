/*
 * Takes what follows the last "::" of the engine's name for the type; a name without one stays
 * whole.
 */
#include "framework/ui/dialog/DialogClassName.h"

#include "engine/core/TypeName.h"

namespace BaseFramework::UI {

std::string DialogClassName(const std::type_info& type) {
    std::string full = engine::typeName(type);
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace BaseFramework::UI
