#pragma once
// A button that tells a long press from a click: held for holdTime it reports a long-press step
// (false), optionally repeated while held, faster and faster with acceleration; released before
// any step it reports a normal click (true). Leaving the button, disabling or destroying the
// component stops what is pending.

#include <functional>

#include "engine/core/Sequence.h"
#include "engine/template/TemplateComponent.h"
#include "engine/ui/EventHandlers.h"

namespace BaseFramework::UI {

class ButtonLongPress : public engine::TemplateComponent<ButtonLongPress>,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IPointerExitHandler {
  public:
    ButtonLongPress() = default;
    // Callbacks belong to the original; a copy keeps only the settings.
    ButtonLongPress(const ButtonLongPress& other);

    std::function<void(engine::SceneObject*, bool)> onLongPress;
    std::function<void()> onPointerDownCallback;
    std::function<void()> onPointerUpCallback;

    float holdTime = 0.5f;
    bool isRepeat = false;
    bool acc = true;
    float repeatRate = 0.2f;
    float minRate = 0.0f;
    float factor = 0.02f;
    float rate = 0.2f;
    bool isNormalClick = true;

    void onPointerDown(engine::ui::PointerEventData& data) override;
    void onPointerUp(engine::ui::PointerEventData& data) override;
    void onPointerExit(engine::ui::PointerEventData& data) override;
    void OnDisable() override { Kill(); }
    void OnDestroy() override { Kill(); }

    // Stops the repeat routine or the pending single step.
    void Kill();

  private:
    void OnLongPress();
    engine::Sequence DelayedStep();
    engine::Sequence StartLoop();

    engine::SequenceHandle co = 0;
};

}  // namespace BaseFramework::UI
