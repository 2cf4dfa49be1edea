#include "tools/validate-templates/KnownComponents.h"

#include "framework/sound/SoundComponents.h"

namespace validate_templates {

void registerKnownComponents() {
    BaseFramework::RegisterSoundComponents();
}

}  // namespace validate_templates
