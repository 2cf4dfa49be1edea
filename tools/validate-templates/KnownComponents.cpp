/*
 * Passes the validator's component registration straight on to registerGameComponents.
 */
#include "tools/validate-templates/KnownComponents.h"

#include "game/GameComponents.h"

namespace validate_templates {

void registerKnownComponents() {
    registerGameComponents();
}

}  // namespace validate_templates
