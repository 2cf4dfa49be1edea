#pragma once
// Base of every game dialog: remembers the content panel's scale and anchored position when the
// dialog is shown and puts them back when it is hidden, so a reused dialog always starts from
// its template layout whatever its animations did. Plays no sound and no animation of its own.
//
//   class MainDialog : public engine::TemplateComponent<MainDialog, BaseFramework::UI::BaseDialog> {
//   protected:
//       void OnDialogAwake() override;  // find buttons, bind them with ButtonExtension::AddClick
//   };
//   Dialog::DefineFields(engine::ComponentRegistry::define<MainDialog>("MainDialog"));

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/ui/dialog/Dialog.h"

namespace BaseFramework::UI {

class BaseDialog : public Dialog {
  public:
    glm::vec3 originScale() const { return originScale_; }
    glm::vec2 originPos() const { return originPos_; }

    // Names the dialog's object after the dialog's class (a set-up aid for templates).
    void Reset();

  protected:
    BaseDialog() = default;
    BaseDialog(const BaseDialog& other) = default;

    void BeforeOpening() final;
    void AfterDisable() final;

  private:
    glm::vec3 originScale_{1.0f};
    glm::vec2 originPos_{0.0f};
};

}  // namespace BaseFramework::UI
