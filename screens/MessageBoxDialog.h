#pragma once
// A message with an optional OK and Cancel button on layer 9. The buttons only run their
// callbacks (a missing one does nothing); neither closes the box by itself. SetAutoClose runs the
// chosen callback after a delay.

#include <functional>
#include <string>

#include "engine/template/TemplateComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/dialog/BaseDialog.h"

class MessageBoxDialog : public engine::TemplateComponent<MessageBoxDialog, BaseFramework::UI::BaseDialog> {
  public:
    enum class BtnType { NONE = 0, OK = 1, CANCEL = 2, OKCANCEL = 3 };
    using Callback = std::function<void()>;
    static constexpr int kLayer = 9;
    static constexpr const char* kAutoCloseTimer = "MessageBoxDialog_AutoClose";

    // template
    engine::Ref<engine::ui::Text> txtMsg;
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Button> btnOk;
    engine::Ref<engine::ui::Text> txtOk;
    engine::Ref<engine::ui::Button> btnCancel;
    engine::Ref<engine::ui::Text> txtCancel;

    BtnType btnType = BtnType::NONE;
    Callback okCallBack;
    Callback cancleCallBack;

    // `duration` is accepted for the callers' sake and has no effect.
    static MessageBoxDialog* ShowMessage(const std::string& msg, BtnType btnType, float duration = 0.0f);

    MessageBoxDialog* SetTitle(const std::string& text);
    MessageBoxDialog* SetOkBtn(const std::string& text);
    MessageBoxDialog* SetCancelBtn(const std::string& text);
    MessageBoxDialog* SetOkCallBack(Callback callback);
    MessageBoxDialog* SetCancleCallBack(Callback callback);
    MessageBoxDialog* SetAutoClose(float duration, bool defaultIsOk);

    static void RegisterTemplateFields();

  private:
    void SetUpButtons();
};
