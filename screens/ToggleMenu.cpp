/*
 * Tracks which button of a group is selected and tells a callback about each accepted choice. Init
 * must run first, as it stores the callback and ties each button's click to Select with that
 * button's index.
 */
#include "screens/ToggleMenu.h"

#include "framework/ui/widget/ButtonExtension.h"

using BaseFramework::UI::ButtonExtension;

void ToggleMenu::Init(SelectFunc callback, bool repeat) {
    OnSelectFunc = std::move(callback);
    repeatExcute = repeat;
    selectedIdx = kNone;
    btns.clear();
    for (engine::ui::Button* button : gameObject()->getComponentsInChildren<engine::ui::Button>(true))
        btns.emplace_back(button);
    for (size_t i = 0; i < btns.size(); ++i) {
        int idx = static_cast<int>(i);
        ButtonExtension::AddClick(btns[i].get(), [this, idx] { Select(idx); });
    }
}

void ToggleMenu::Select(int idx) {
    if (idx == selectedIdx && !repeatExcute) return;
    int previous = selectedIdx;
    // Runs before selectedIdx changes; the first choice after Init reports kNone as previous.
    if (OnSelectFunc) OnSelectFunc(idx, previous);
    selectedIdx = idx;
}

void ToggleMenu::RegisterTemplateFields() {
    engine::ComponentRegistry::define<ToggleMenu>("ToggleMenu")
        .field("repeatExcute", &ToggleMenu::repeatExcute);
}
