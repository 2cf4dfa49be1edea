#pragma once
// The click binding every dialog uses for its buttons. AddClick replaces whatever listened to the
// button before with one listener behind a guard shared by all buttons bound this way: a click
// within 0.1 s of the last accepted one, on any such button, is dropped, so a double tap cannot
// open a dialog twice or press two buttons at once.

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Button.h"

namespace BaseFramework::UI {

class ButtonLongPress;

class ButtonExtension {
  public:
    static constexpr float kGuardSeconds = 0.1f;
    // No click sound is played by default.
    static inline const std::string DEF_BTN_CLICK_SOUND;

    // The sound name is accepted for the callers' sake and not played.
    static void AddClick(engine::ui::Button* button, std::function<void()> onClick,
                         const std::string& sounds = DEF_BTN_CLICK_SOUND);
    static void AddClick(engine::ui::Button* button, std::function<void(engine::ui::Button*)> onClick,
                         const std::string& sounds = DEF_BTN_CLICK_SOUND);
    // Replaces the three callbacks of the long-press button.
    static void AddLongPress(ButtonLongPress* self,
                             std::function<void(engine::SceneObject*, bool)> onLongPress,
                             std::function<void()> pointerDown, std::function<void()> pointerUp);

    // Whether a click now passes the guard (and if so, it becomes the last accepted click).
    static bool PassGuard();
    // Forgets the last accepted click (tests, and a restarted game clock).
    static void ResetGuard() { _lastBtnClickTime.reset(); }

  private:
    static inline std::optional<double> _lastBtnClickTime;
};

}  // namespace BaseFramework::UI
