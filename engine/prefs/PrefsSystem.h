#pragma once
// Hooks the process-wide preference store into the frame: once per frame, after the frame's
// work, it lets the store report its writer's failures (commits themselves run off the main thread).

#include "engine/core/System.h"

namespace engine {

class PrefsSystem : public System {
  public:
    void onEndOfFrame() override;
};

}  // namespace engine
