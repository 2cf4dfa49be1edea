#pragma once
// The elevator's dialog: a screen class with no behaviour of its own (its template closes it by
// the back key).

#include "engine/template/TemplateComponent.h"
#include "framework/ui/dialog/BaseDialog.h"

class ElevatorDialog : public engine::TemplateComponent<ElevatorDialog, BaseFramework::UI::BaseDialog> {
  public:
    static void RegisterTemplateFields();
};
