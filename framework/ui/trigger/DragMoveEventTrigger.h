#pragma once
// Drags its element with the finger: when a drag begins it remembers how far the finger is from
// the element, and every drag step puts the element back at that distance under the finger. The
// home position is taken before the first frame; Return2OriginPos sends the element back there.
// Interface canvases here are overlays, so screen points are met on the element's plane without
// a camera.

#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"
#include "framework/ui/trigger/CustomEventTrigger.h"

namespace BaseFramework::UI {

class DragMoveEventTrigger : public engine::TemplateComponent<DragMoveEventTrigger, CustomEventTrigger> {
  public:
    bool enableDragMove() const { return enableDragMove_; }
    void setEnableDragMove(bool on) { enableDragMove_ = on; }

    glm::vec3 GetOriginPos() const { return originPos; }
    void RefreshOriginPos();
    void Return2OriginPos();
    // The tween of the world position back home, for the caller to chain.
    engine::Tween& Return2OriginPos(float duration);

    glm::vec3 originPos{0.0f};
    glm::vec3 offset{0.0f};

    void Start() override;
    void onBeginDrag(engine::ui::PointerEventData& data) override;
    void onDrag(engine::ui::PointerEventData& data) override;

  protected:
    // The world point under the screen point on the element's plane; false when there is none.
    bool PointerWorldPoint(const engine::ui::PointerEventData& data, glm::vec3& point);
    // The drag step after the callback: where the element goes.
    virtual void MoveTo(const glm::vec3& aim);

  private:
    bool enableDragMove_ = true;
};

}  // namespace BaseFramework::UI
