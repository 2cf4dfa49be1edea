#include "world/ExplosionGo.h"

#include "engine/template/ComponentRegistry.h"

void ExplosionGo::RegisterTemplateFields() {
    engine::ComponentRegistry::define<ExplosionGo>("ExplosionGo");
}
