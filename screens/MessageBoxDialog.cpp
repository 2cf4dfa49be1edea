/*
 * Shows one message box at a time and lets the caller shape it through chained setters.
 * ShowMessage opens the box, stores the button choice and has SetUpButtons apply it; title, labels
 * and callbacks are then added through the returned pointer. Taps and the timer of SetAutoClose
 * end in the same two callbacks, which are looked up at that moment, so the setters may be called
 * in any order.
 */
#include "screens/MessageBoxDialog.h"

#include "framework/core/TimerManager.h"
#include "framework/ui/dialog/DialogManager.h"
#include "framework/ui/widget/ButtonExtension.h"

using BaseFramework::TimerManager;
using BaseFramework::UI::ButtonExtension;
using BaseFramework::UI::DialogManager;

// Returns null when the dialog could not be opened, so a caller that chains setters has to check
// the result first.
MessageBoxDialog* MessageBoxDialog::ShowMessage(const std::string& msg, BtnType btnType, float /*duration*/) {
    // A box that is still up is closed before the new one opens, so the newer message replaces the
    // older one.
    if (MessageBoxDialog* old = DialogManager::GetDialog<MessageBoxDialog>()) old->Close();
    auto* box = DialogManager::Open<MessageBoxDialog>(kLayer);
    if (!box) return nullptr;
    if (box->txtMsg) box->txtMsg->setText(msg);
    if (box->txtTitle) box->txtTitle->setText("");
    box->btnType = btnType;
    box->SetUpButtons();
    return box;
}

void MessageBoxDialog::SetUpButtons() {
    // A template may lack either button; the null test lets the switch treat both alike.
    auto show = [](engine::Ref<engine::ui::Button>& button, bool shown) {
        if (button) button->gameObject()->setActive(shown);
    };
    switch (btnType) {
        case BtnType::NONE:
            show(btnOk, false), show(btnCancel, false);
            break;
        case BtnType::OK:
            show(btnOk, true), show(btnCancel, false);
            break;
        case BtnType::CANCEL:
            show(btnOk, false), show(btnCancel, true);
            break;
        case BtnType::OKCANCEL:
            show(btnOk, true), show(btnCancel, true);
            break;
    }
    // The callbacks are read when the button is tapped, so a later SetOkCallBack still counts.
    if (btnOk)
        ButtonExtension::AddClick(btnOk.get(), [this] {
            if (okCallBack) okCallBack();
        });
    if (btnCancel)
        ButtonExtension::AddClick(btnCancel.get(), [this] {
            if (cancleCallBack) cancleCallBack();
        });
}

MessageBoxDialog* MessageBoxDialog::SetTitle(const std::string& text) {
    if (txtTitle) txtTitle->setText(text);
    return this;
}

MessageBoxDialog* MessageBoxDialog::SetOkBtn(const std::string& text) {
    if (txtOk) txtOk->setText(text);
    return this;
}

MessageBoxDialog* MessageBoxDialog::SetCancelBtn(const std::string& text) {
    if (txtCancel) txtCancel->setText(text);
    return this;
}

MessageBoxDialog* MessageBoxDialog::SetOkCallBack(Callback callback) {
    okCallBack = std::move(callback);
    return this;
}

MessageBoxDialog* MessageBoxDialog::SetCancleCallBack(Callback callback) {
    cancleCallBack = std::move(callback);
    return this;
}

MessageBoxDialog* MessageBoxDialog::SetAutoClose(float duration, bool defaultIsOk) {
    // The timer can fire after the box is gone, so it holds a Ref and tests it instead of using a
    // bare this.
    engine::Ref<MessageBoxDialog> self(this);
    TimerManager::Start(
        kAutoCloseTimer,
        [self, defaultIsOk] {
            if (!self) return;
            // Chosen when the timer fires: true takes the OK callback, false the cancel one, and
            // one that was not set does nothing.
            const Callback& chosen = defaultIsOk ? self->okCallBack : self->cancleCallBack;
            if (chosen) chosen();
        },
        duration);
    return this;
}

void MessageBoxDialog::RegisterTemplateFields() {
    Dialog::DefineFields(engine::ComponentRegistry::define<MessageBoxDialog>("MessageBoxDialog"))
        .field("txtMsg", &MessageBoxDialog::txtMsg)
        .field("txtTitle", &MessageBoxDialog::txtTitle)
        .field("btnOk", &MessageBoxDialog::btnOk)
        .field("txtOk", &MessageBoxDialog::txtOk)
        .field("btnCancel", &MessageBoxDialog::btnCancel)
        .field("txtCancel", &MessageBoxDialog::txtCancel);
}
