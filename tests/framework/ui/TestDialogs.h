#pragma once
// Dialogs for the tests: each writes what happens to it into one shared event list, and the
// animated one opens and closes with scale tweens on its content.

#include <string>
#include <vector>

#include "engine/template/TemplateComponent.h"
#include "framework/ui/dialog/BaseDialog.h"

namespace uifw {

class DialogProbe : public engine::TemplateComponent<DialogProbe, BaseFramework::UI::BaseDialog> {
  public:
    static inline std::vector<std::string> events;
    int backClicks = 0;
    bool countBackOnly = false;  // OnBackClick counts instead of closing
    int openAnimationAsked = 0;
    float openScale = 1.5f;

    void OnBackClick() override {
        ++backClicks;
        if (!countBackOnly) BaseDialog::OnBackClick();
    }
    engine::Tween* GetOpenAnimation() override;
    engine::Tween* GetCloseAnimation() override;
    void PlayOpenSound() override { events.push_back("openSound"); }
    void PlayCloseSound() override { events.push_back("closeSound"); }

  protected:
    void OnDialogAwake() override { events.push_back("awake"); }
    void OnDialogDestroy() override { events.push_back("destroy"); }
};

// Three dialog classes share the probe so templates can name them apart.
class KeptDialog : public engine::TemplateComponent<KeptDialog, DialogProbe> {};
class OtherDialog : public engine::TemplateComponent<OtherDialog, DialogProbe> {};
class BareDialog : public engine::TemplateComponent<BareDialog, DialogProbe> {};

void RegisterTestDialogs();

}  // namespace uifw
