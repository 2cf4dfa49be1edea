#pragma once
// A selectable that reports clicks: a finger that goes down and up on it without starting a drag,
// or a submit (Return) while it is selected. Listeners are added to onClick and can be removed one
// by one or all at once. Nothing is reported while the button is not interactable or switched off.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public ComponentBase<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
  public:
    Button() = default;
    // Listeners added at run time belong to the original, not to copies made from it.
    Button(const Button& other) : ComponentBase(other) {}

    UiEvent<> onClick;

    void onPointerClick(PointerEventData& data) override;
    void onSubmit(BaseEventData& data) override;
    // Reports a click as if tapped (for scripts and tests); ignored when not interactable or off.
    void press();
};

}  // namespace engine::ui
