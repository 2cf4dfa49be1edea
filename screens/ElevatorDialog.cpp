/*
 * Registers the dialog with the fields of the base dialog only.
 */
#include "screens/ElevatorDialog.h"

void ElevatorDialog::RegisterTemplateFields() {
    Dialog::DefineFields(engine::ComponentRegistry::define<ElevatorDialog>("ElevatorDialog"));
}
