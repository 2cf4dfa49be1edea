#include "tools/validate-templates/KnownComponents.h"

#include "config/LanguageHelper.h"
#include "engine/registry/EngineComponents.h"
#include "framework/sound/SoundComponents.h"
#include "framework/ui/UiComponents.h"

namespace validate_templates {

void registerKnownComponents() {
    engine::registerEngineComponents();
    BaseFramework::RegisterSoundComponents();
    BaseFramework::UI::RegisterUiComponents();
    LanguageHelper::Register();
}

}  // namespace validate_templates
