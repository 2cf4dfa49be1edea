#pragma once
// Engine hook of the interface toolkit: when the engine resets or shuts down, the toolkit's
// process-wide state (screen overrides, the current event system) is dropped with it.

#include "engine/core/System.h"

namespace engine::ui {

class UiSystem : public System {
  public:
    void onShutdown() override;
};

}  // namespace engine::ui
