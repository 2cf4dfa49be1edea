#include "tools/validate-templates/KnownComponents.h"

#include "engine/registry/EngineComponents.h"
#include "framework/sound/SoundComponents.h"

namespace validate_templates {

void registerKnownComponents() {
    engine::registerEngineComponents();
    BaseFramework::RegisterSoundComponents();
}

}  // namespace validate_templates
