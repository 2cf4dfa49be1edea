/*
 * Animates the probe dialog's content by scale when it opens and closes, and registers the four
 * test dialogs once so that templates can name them.
 */
#include "tests/framework/ui/TestDialogs.h"

#include "engine/tween/Tweens.h"

namespace uifw {

engine::Tween* DialogProbe::GetOpenAnimation() {
    // Counted before the content check, so a dialog without content still shows that it was asked.
    ++openAnimationAsked;
    if (!content) return nullptr;
    return &engine::tween::scale(content.get(), openScale, openAniDuration);
}

engine::Tween* DialogProbe::GetCloseAnimation() {
    if (!content) return nullptr;
    return &engine::tween::scale(content.get(), 0.5f, closeAniDuration);
}

void RegisterTestDialogs() {
    // The fixture calls this before every test, while the definitions last for the whole process.
    static bool done = false;
    if (done) return;
    done = true;
    using BaseFramework::UI::Dialog;
    using engine::ComponentRegistry;
    Dialog::DefineFields(ComponentRegistry::define<DialogProbe>("DialogProbe"))
        .field("countBackOnly", &DialogProbe::countBackOnly);
    Dialog::DefineFields(ComponentRegistry::define<KeptDialog>("KeptDialog"));
    Dialog::DefineFields(ComponentRegistry::define<OtherDialog>("OtherDialog"));
    Dialog::DefineFields(ComponentRegistry::define<BareDialog>("BareDialog"));
}

}  // namespace uifw
