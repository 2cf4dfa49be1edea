#pragma once
// Base of the widgets a finger can use (buttons, sliders): whether it is interactable, the look of
// each state on its target graphic (a colour tint faded over `fadeDuration`, or a sprite swap),
// and selection by the event system. A widget is interactable when its own flag is on and no
// canvas group above forbids it.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image;

enum class Transition { None, ColorTint, SpriteSwap };
// Automatic: a press selects the widget (so Return submits it and it shows its selected look) and
// the arrow keys move the selection from it to the nearest widget that way; None: the widget never
// takes the selection.
enum class NavigationMode { None, Automatic };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor{1.0f};
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    SpriteRef highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Its own flag and every canvas group above allow it. (Events reach it only while it is on.)
    bool isInteractable() const;

    Transition transition = Transition::ColorTint;
    NavigationMode navigation = NavigationMode::Automatic;
    ColorBlock colors;
    SpriteState spriteState;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g) { targetGraphic_ = g; }

    SelectionState currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // Shows the look of the current state at once (after outside changes such as canvas groups).
    void refreshState() { applyState(true); }

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onPointerEnter(PointerEventData& data) override;
    void onPointerExit(PointerEventData& data) override;
    void onSelect(BaseEventData& data) override;
    void onDeselect(BaseEventData& data) override;
    void onMove(AxisEventData& data) override;
    // The widget the selection moves to from this one in a screen direction, or null: of the
    // widgets that can take it, the one ahead that is most nearly straight ahead and near.
    Selectable* findSelectable(glm::vec2 direction) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void remapReferences(const ObjectRemap& remap) override;

  protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    void applyState(bool instant);

  private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    SpriteRef normalSprite_;
    bool normalSpriteTaken_ = false;
};

}  // namespace engine::ui
