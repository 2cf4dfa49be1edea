#pragma once
// Whether a screen point lies over the interface, through the event system's own raycast (so the
// same elements count as for touches: those that take touches, inside their masks).
//   if (EventSystemExtension::IsPointerOverUIObject()) return;  // the finger is on a button

#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace BaseFramework::UI {

struct EventSystemExtension {
    // With `uiObject`: whether it is among the elements hit at the point; without: whether any is.
    static bool IsPointerOverUIObject(const engine::ui::EventSystem* system, glm::vec2 screenPoint,
                                      const engine::SceneObject* uiObject = nullptr) {
        if (!system || !system->alive()) return false;
        for (const engine::ui::RaycastResult& hit : system->raycastAll(screenPoint)) {
            if (!uiObject || hit.gameObject.get() == uiObject) return true;
        }
        return false;
    }
    // The first finger (on the desktop the left mouse button) over the interface of the current
    // event system; false while nothing touches the screen.
    static bool IsPointerOverUIObject() {
        if (engine::Input::touchCount() == 0) return false;
        return IsPointerOverUIObject(engine::ui::EventSystem::current(), engine::Input::getTouch(0).position);
    }
};

}  // namespace BaseFramework::UI
