#pragma once
// The base of the components the canvas layout pass applies (content-size fitters and layout
// groups). Each one is listed while it exists, so that the pass visits only the branches that
// hold one: most of an interface (floating texts, icons) holds none and costs nothing.

#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class LayoutComponent : public Behaviour {
  public:
    ~LayoutComponent() override;

    // Every layout component that exists, in no particular order.
    static const std::vector<LayoutComponent*>& all();

  protected:
    LayoutComponent();
    LayoutComponent(const LayoutComponent& other);
};

}  // namespace engine::ui
