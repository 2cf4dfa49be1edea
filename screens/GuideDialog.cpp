/*
 * Switches the tutorial's two overlays independently of each other: the mask with its finger, and
 * the walking hint.
 */
#include "screens/GuideDialog.h"

#include "screens/GuideMask.h"

void GuideDialog::FoucsOn(engine::Transform* tf, int type, bool isUI, float size) {
    if (!mask) return;
    engine::SceneObject* maskObject = mask->gameObject();
    if (type == kHideType) {
        maskObject->setActive(false);
        if (mask->finger) mask->finger->gameObject()->setActive(false);
        return;
    }
    // Switched on before aiming: SetMat can recolour the mask and move its hole only once Awake
    // has created the material.
    maskObject->setActive(true);
    mask->SetMat(tf, type, isUI, size);
}

void GuideDialog::ShowWalkHint(bool shown) {
    if (!viewRoot || viewRoot->childCount() == 0) return;
    viewRoot->child(0)->gameObject()->setActive(shown);
}

void GuideDialog::RegisterTemplateFields() {
    Dialog::DefineFields(engine::ComponentRegistry::define<GuideDialog>("GuideDialog"))
        .field("viewRoot", &GuideDialog::viewRoot)
        .field("mask", &GuideDialog::mask);
}
