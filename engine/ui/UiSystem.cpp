/*
 * Clears the screen overrides when the engine shuts the toolkit down.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Screen.h"

namespace engine::ui {

void UiSystem::onShutdown() {
    Screen::resetOverrides();
}

}  // namespace engine::ui
