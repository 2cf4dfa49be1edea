/*
 * Slides a short message upward on one remembered toast and closes it on arrival. ShowToast reuses
 * or opens the toast, then Show restarts the movement.
 */
#include "screens/ToastDialog.h"

#include "engine/tween/Tweens.h"
#include "framework/ui/dialog/DialogManager.h"

using BaseFramework::UI::DialogManager;

ToastDialog* ToastDialog::ShowToast(const std::string& msg) {
    ToastDialog* toast = dialog.get();
    // A toast being destroyed can still be referenced, so it is tested for separately and replaced
    // by a new one.
    if (!toast || toast->gameObject()->isDestroying()) {
        toast = DialogManager::Open<ToastDialog>(kLayer);
        dialog = toast;
    } else {
        toast->Open();
    }
    if (!toast) return nullptr;
    toast->Show(msg);
    return toast;
}

void ToastDialog::Show(const std::string& msg) {
    if (!moveRoot) return;
    engine::Transform* root = moveRoot.get();
    // Without this the earlier rise would keep moving the same root and could close the toast too
    // soon.
    engine::tween::kill(root, false);
    if (txtMsg) txtMsg->setText(msg);
    root->setLocalPosition(toPos);
    engine::Ref<ToastDialog> self(this);
    engine::tween::localMoveY(root, 0.0f, kRiseSeconds).onComplete([self] {
        if (self) self->Close();
    });
}

void ToastDialog::RegisterTemplateFields() {
    Dialog::DefineFields(engine::ComponentRegistry::define<ToastDialog>("ToastDialog"))
        .field("txtMsg", &ToastDialog::txtMsg)
        .field("moveRoot", &ToastDialog::moveRoot)
        .field("toPos", &ToastDialog::toPos);
}
