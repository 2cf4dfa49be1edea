#include "framework/ui/UiComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "framework/ui/dialog/DialogRoot.h"

namespace BaseFramework::UI {

void RegisterUiComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    ComponentRegistry::define<DialogRoot>("DialogRoot");
}

}  // namespace BaseFramework::UI
