#pragma once
// Keeps an interface element inside the screen's safe area (away from a notch or rounded
// corners): its anchors follow the safe area's share of the screen, so with a full-screen parent
// the element covers exactly the safe area. It re-fits when the screen or the safe area changes.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/template/TemplateComponent.h"

namespace BaseFramework::UI {

class SafeAreaFit : public engine::TemplateComponent<SafeAreaFit> {
  public:
    // The anchors (min x, min y, max x, max y) that cover `safe` inside a screen of `screen` pixels.
    static glm::vec4 AnchorsFor(glm::vec4 safe, glm::vec2 screen);

    void Awake() override;
    void LateUpdate() override;

  private:
    void Fit();
    glm::vec4 applied_{-1.0f};
};

}  // namespace BaseFramework::UI
