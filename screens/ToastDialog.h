#pragma once
// A short message that rises 100 units in 0.6 s on layer 10 and closes as soon as it arrives. One
// toast is kept and reused: a new message during the rise restarts it with the new text.

#include <string>

#include <glm/vec3.hpp>

#include "engine/template/TemplateComponent.h"
#include "engine/ui/Text.h"
#include "framework/ui/dialog/BaseDialog.h"

class ToastDialog : public engine::TemplateComponent<ToastDialog, BaseFramework::UI::BaseDialog> {
  public:
    static constexpr int kLayer = 10;
    static constexpr float kRiseSeconds = 0.6f;

    engine::Ref<engine::ui::Text> txtMsg;
    engine::Ref<engine::Transform> moveRoot;
    glm::vec3 toPos{0.0f, -100.0f, 0.0f};

    static ToastDialog* ShowToast(const std::string& msg);
    // The remembered toast while it is alive.
    static ToastDialog* Current() { return dialog.get(); }

    static void RegisterTemplateFields();

  private:
    void Show(const std::string& msg);

    static inline engine::Ref<ToastDialog> dialog;
};
