#pragma once
// Moves the open web requests on once per frame, after Update (so their callbacks run in the
// frame, before step sequences resume). Added by the first request.

#include "engine/core/System.h"

namespace engine {

class WebSystem : public System {
  public:
    void onUpdate(float dt) override;
    void onShutdown() override;
};

}  // namespace engine
