/*
 * Captures the content panel's layout before each opening animation and restores it after the
 * disable callbacks.
 */
#include "framework/ui/dialog/BaseDialog.h"

#include "framework/ui/dialog/DialogClassName.h"

namespace BaseFramework::UI {

void BaseDialog::Reset() {
    if (gameObject()) gameObject()->setName(DialogClassName(typeid(*this)));
}

void BaseDialog::BeforeOpening() {
    if (!content) return;
    originScale_ = content->localScale();
    originPos_ = content->anchoredPosition();
}

// Dialog::OnDisable calls this before a queued reopen, so the next showing saves restored values.
void BaseDialog::AfterDisable() {
    if (!content) return;
    content->setLocalScale(originScale_);
    content->setAnchoredPosition(originPos_);
}

}  // namespace BaseFramework::UI
