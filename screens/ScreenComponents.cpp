#include "screens/ScreenComponents.h"

void registerScreenComponents() {
    // One line per class family: MainDialog::RegisterTemplateFields(), ...
}
