/*
 * Keeps the list of live layout components: the constructors add each one and the destructor takes
 * it out.
 */
#include "engine/ui/LayoutComponent.h"

#include <algorithm>

namespace engine::ui {
namespace {

std::vector<LayoutComponent*>& registry() {
    static std::vector<LayoutComponent*> list;
    return list;
}

}  // namespace

LayoutComponent::LayoutComponent() {
    registry().push_back(this);
}

LayoutComponent::LayoutComponent(const LayoutComponent& other) : Behaviour(other) {
    registry().push_back(this);
}

LayoutComponent::~LayoutComponent() {
    auto& list = registry();
    // Order doesn't matter, so the last entry fills the gap instead of shifting the rest.
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

const std::vector<LayoutComponent*>& LayoutComponent::all() {
    return registry();
}

}  // namespace engine::ui
