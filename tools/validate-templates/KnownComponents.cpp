#include "tools/validate-templates/KnownComponents.h"

namespace validate_templates {

void registerKnownComponents() {
    // No module registers template components yet; the engine's built-in parts of a node
    // (name, tag, layer, placement, children, nested templates) need no registration.
}

}  // namespace validate_templates
