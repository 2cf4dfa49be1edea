#include "framework/ui/widget/ButtonExtension.h"

#include "engine/core/Time.h"
#include "framework/ui/widget/ButtonLongPress.h"

namespace BaseFramework::UI {

namespace {
// Three frames of 1/30 s fall a hair short of 0.1 s in float steps; they still are 0.1 s apart.
constexpr double kTimeSlack = 1e-4;
}  // namespace

bool ButtonExtension::PassGuard() {
    double now = engine::Time::time();
    // A clock that went back (a new game clock) has no recent click to guard against.
    if (_lastBtnClickTime && now >= *_lastBtnClickTime &&
        now - *_lastBtnClickTime < kGuardSeconds - kTimeSlack)
        return false;
    _lastBtnClickTime = now;
    return true;
}

void ButtonExtension::AddClick(engine::ui::Button* button, std::function<void()> onClick,
                               const std::string&) {
    if (!button) return;
    button->onClick.removeAllListeners();
    button->onClick.addListener([onClick = std::move(onClick)] {
        if (PassGuard() && onClick) onClick();
    });
}

void ButtonExtension::AddClick(engine::ui::Button* button, std::function<void(engine::ui::Button*)> onClick,
                               const std::string&) {
    if (!button) return;
    button->onClick.removeAllListeners();
    engine::Ref<engine::ui::Button> ref(button);
    button->onClick.addListener([ref, onClick = std::move(onClick)] {
        if (PassGuard() && onClick) onClick(ref.get());
    });
}

void ButtonExtension::AddLongPress(ButtonLongPress* self,
                                   std::function<void(engine::SceneObject*, bool)> onLongPress,
                                   std::function<void()> pointerDown, std::function<void()> pointerUp) {
    if (!self) return;
    self->onLongPress = std::move(onLongPress);
    self->onPointerDownCallback = std::move(pointerDown);
    self->onPointerUpCallback = std::move(pointerUp);
}

}  // namespace BaseFramework::UI
