/*
 * Times the start-up with a fixed one-second tween, not by real loading progress. Start sets off
 * the bar and the typed text side by side, and the end of the bar alone leads on, through
 * OnFillComplete, to the main screen and the tutorial.
 */
#include "screens/LoadingDialog.h"

#include "config/LocalizationManager.h"
#include "config/TextKey.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/GuideModule.h"
#include "screens/MainDialog.h"
#include "screens/WorldLink.h"

using BaseFramework::UI::DialogManager;

void LoadingDialog::Start() {
    if (imgFill) {
        fillTween_ = engine::TweenHandle(
            engine::ui::tween::fillAmount(imgFill.get(), 1.0f, kFillSeconds).onComplete([this] {
                OnFillComplete();
            }));
    } else {
        // Without a bar the start-up must still go on.
        fillTween_ = engine::TweenHandle(
            engine::tween::delayedCall(kFillSeconds, [this] { OnFillComplete(); }).setTarget(this));
    }
    WorldLink::ResumeFight();
    if (txt) {
        engine::ui::Text* label = txt.get();
        label->setSupportRichText(true);
        engine::Ref<engine::ui::Text> ref(label);
        textTween_ =
            engine::TweenHandle(engine::tween::text(
                                    [ref](const std::string& s) {
                                        if (ref) ref->setText(s);
                                    },
                                    LocalizationManager::Instance().Get(TextKey::Loading), kTypeSeconds)
                                    .setLoops(-1)
                                    .setTarget(label));
    }
}

void LoadingDialog::OnFillComplete() {
    // The typing loops without end, so it has to be stopped by hand; OnDialogDestroy does the same
    // in case the dialog goes before the bar is full.
    textTween_.kill();
    Close();
    DialogManager::Open<MainDialog>(0);
    // Comes after the main screen is opened, because the tutorial's actions look up that screen's
    // back button.
    GuideModule::instance()->Analysis();
}

void LoadingDialog::OnDialogDestroy() {
    textTween_.kill();
}

void LoadingDialog::RegisterTemplateFields() {
    Dialog::DefineFields(engine::ComponentRegistry::define<LoadingDialog>("LoadingDialog"))
        .field("imgFill", &LoadingDialog::imgFill)
        .field("txt", &LoadingDialog::txt);
}
