#pragma once
// A group of buttons of which one is selected. Init collects the buttons among the descendants in
// hierarchy order; selecting one (by click or Select) reports the new and the previous index,
// again for the selected one only when repeatExcute is set.

#include <climits>
#include <functional>
#include <vector>

#include "engine/template/TemplateComponent.h"
#include "engine/ui/Button.h"

class ToggleMenu : public engine::TemplateComponent<ToggleMenu> {
  public:
    static constexpr int kNone = INT_MIN;
    using SelectFunc = std::function<void(int selected, int previous)>;

    std::vector<engine::Ref<engine::ui::Button>> btns;
    int selectedIdx = kNone;
    bool repeatExcute = false;
    SelectFunc OnSelectFunc;

    void Init(SelectFunc callback, bool repeatExcute);
    void Select(int idx);

    static void RegisterTemplateFields();
};
