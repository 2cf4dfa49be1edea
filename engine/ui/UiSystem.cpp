#include "engine/ui/UiSystem.h"

#include "engine/ui/Screen.h"

namespace engine::ui {

void UiSystem::onShutdown() {
    Screen::resetOverrides();
}

}  // namespace engine::ui
