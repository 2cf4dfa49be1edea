#pragma once
// A drag move that can be frozen along x or y and kept from crossing barrier lines (x = value,
// y = value), given in the parent's local coordinates or in world coordinates. A step that would
// cross or leave a barrier keeps that coordinate where it is, so an element lying exactly on a
// barrier cannot move along that axis at all.

#include <vector>

#include "framework/ui/trigger/DragMoveEventTrigger.h"

namespace BaseFramework::UI {

class LimitDragMoveEventTrigger
    : public engine::TemplateComponent<LimitDragMoveEventTrigger, DragMoveEventTrigger> {
  public:
    bool freezeX = false;
    bool freezeY = false;
    std::vector<float> barrierX;
    std::vector<float> barrierY;
    bool isLocalBarrier = true;

    // `aim` with each coordinate that would cross a barrier from `current` set back to current.
    static glm::vec3 ApplyBarriers(const glm::vec3& current, glm::vec3 aim, const std::vector<float>& xs,
                                   const std::vector<float>& ys);

  protected:
    void MoveTo(const glm::vec3& aim) override;
};

}  // namespace BaseFramework::UI
