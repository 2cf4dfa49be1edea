#pragma once
// The tutorial's overlay on layer 9: the walking hint (first child of viewRoot) and the mask that
// dims the screen except a hole over the target. Apart from the mask nothing in it takes touches,
// so the joystick still works below it.

#include "engine/core/Transform.h"
#include "engine/template/TemplateComponent.h"
#include "framework/ui/dialog/BaseDialog.h"

class GuideMask;

class GuideDialog : public engine::TemplateComponent<GuideDialog, BaseFramework::UI::BaseDialog> {
  public:
    static constexpr int kLayer = 9;
    static constexpr int kHideType = 7;

    engine::Ref<engine::Transform> viewRoot;
    engine::Ref<GuideMask> mask;

    // Type 7 hides the mask and its finger; any other type aims the mask.
    void FoucsOn(engine::Transform* tf, int type, bool isUI, float size);
    void ShowWalkHint(bool shown);

    static void RegisterTemplateFields();
};
