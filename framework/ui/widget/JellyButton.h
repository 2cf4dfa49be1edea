#pragma once
// A button that bounces like jelly: it swells a little while pressed and, when released, wobbles
// back to its size through five shrinking scale swings. Callbacks run when the press swell has
// started and when the wobble has ended.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/template/TemplateComponent.h"
#include "engine/ui/EventHandlers.h"

namespace BaseFramework::UI {

class JellyButton : public engine::TemplateComponent<JellyButton>,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
  public:
    JellyButton() = default;
    JellyButton(const JellyButton& other);

    float pointDownScale = 1.1f;
    float pointDownScaleTime = 0.13f;
    float time = 0.1f;
    float decreaseTime = 0.01f;
    float shrink = 0.8f;
    float increaseShrink = 0.1f;
    float expand = 1.05f;
    float decreaseExpand = 0.03f;

    std::vector<std::function<void()>> onPointDownEvent;
    std::vector<std::function<void()>> onPointUpEvent;

    glm::vec3 originScale() const { return _originScale; }

    void Awake() override;
    void onPointerDown(engine::ui::PointerEventData& data) override;
    void onPointerUp(engine::ui::PointerEventData& data) override;

  private:
    glm::vec3 _originScale{1.0f};
};

}  // namespace BaseFramework::UI
