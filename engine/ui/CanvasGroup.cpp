/*
 * Answers what nested groups do to an object by walking from it up through its parents, and tells
 * the selectables below when a change may alter their state. Disabled groups count for nothing in
 * either walk. Alpha and raycast blocking are read on demand, so their setters notify nobody.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

void CanvasGroup::setAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

void CanvasGroup::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    notifySelectables();
}

void CanvasGroup::setIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    notifySelectables();
}

bool CanvasGroup::isRaycastLocationValid(glm::vec2, const Camera*) const {
    return blocksRaycasts_;
}

float CanvasGroup::alphaOf(const SceneObject* object) {
    float a = 1.0f;
    for (const SceneObject* o = object; o; o = o->parentObject()) {
        bool stop = false;
        o->forEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
            if (!g->enabled()) return;
            a *= g->alpha_;
            stop = stop || g->ignoreParentGroups_;
        });
        // Tested only after every group on the object is read: alphas 0.5 and 0.8 on it give 0.4
        // even if the first one ignores its parents.
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::allowsInteraction(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parentObject()) {
        bool stop = false, blocked = false;
        o->forEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
            if (!g->enabled()) return;
            blocked = blocked || !g->interactable_;
            stop = stop || g->ignoreParentGroups_;
        });
        // Comes before the stop test, so a group that ignores its parents still blocks by its own
        // setting.
        if (blocked) return false;
        if (stop) break;
    }
    return true;
}

void CanvasGroup::notifySelectables() {
    if (!gameObject() || gameObject()->isDestroying()) return;
    for (Selectable* s : gameObject()->getComponentsInChildren<Selectable>(true)) s->refreshState();
}

}  // namespace engine::ui
