#pragma once
// Settings for a whole subtree: an alpha that multiplies every graphic below, whether the
// selectables below can be used, and whether the graphics below take touches. Groups nest: each
// multiplies into its parents' alpha and can only narrow what they allow, unless it ignores the
// groups above it. A group acts as a raycast filter of its subtree (see Graphic::raycast).

#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine::ui {

class CanvasGroup : public ComponentBase<CanvasGroup>, public ICanvasRaycastFilter {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on);

    bool isRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;

    // The product of the alphas of the enabled groups on the object and above it, up to and
    // including the first that ignores its parents.
    static float alphaOf(const SceneObject* object);
    // False when an enabled group on the object or above it (same rule) is not interactable.
    static bool allowsInteraction(const SceneObject* object);

    void OnEnable() override { notifySelectables(); }
    void OnDisable() override { notifySelectables(); }

  private:
    // Buttons below show their disabled look at once instead of at their next event.
    void notifySelectables();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
