#include "engine/ui/Button.h"

namespace engine::ui {

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

void Button::onPointerClick(PointerEventData&) {
    press();
}

void Button::onSubmit(BaseEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    // The pressed look flashes and fades back, as a tap would show it.
    if (Graphic* g = targetGraphic(); g && transition == Transition::ColorTint) {
        g->crossFadeColor(colors.pressedColor * colors.colorMultiplier, 0.0f, true, true);
        applyState(false);
    }
    press();
}

}  // namespace engine::ui
