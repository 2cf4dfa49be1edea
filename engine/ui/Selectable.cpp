/*
 * Turns pointer, selection and enable events into a look on one target graphic, and finds the
 * neighbour that takes over the selection on a move. The event handlers set or clear three flags,
 * and applyState then works out one state from them through currentState and shows it as a tint or
 * a sprite. Widgets join a shared list in OnEnable and leave it in OnDisable; findSelectable
 * searches that list.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

// Widgets that are on, for moving the selection between them.
std::vector<Ref<Selectable>>& enabledSelectables() {
    static std::vector<Ref<Selectable>> list;
    return list;
}

// World space, so that widgets under different parents can be compared.
glm::vec2 centreOf(const Selectable& s) {
    RectTransform* rt = RectTransform::of(s.gameObject());
    return rt ? rt->worldRect().center() : glm::vec2(0.0f);
}

}  // namespace

void Selectable::Awake() {
    // Like a freshly added widget: it tints the graphic on its own object unless told otherwise.
    if (!targetGraphic_) targetGraphic_ = getComponent<Graphic>();
}

void Selectable::OnEnable() {
    enabledSelectables().emplace_back(this);
    applyState(true);
}

void Selectable::OnDisable() {
    auto& list = enabledSelectables();
    // Drops dead references along with this widget, so the list does not grow with entries whose
    // objects are gone.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Selectable>& r) { return !r.alive() || r.get() == this; }),
               list.end());
    // Events reach a widget only while it is on, so a release or exit that happens meanwhile would
    // be missed and the widget would come back looking pressed.
    pointerInside_ = pointerDown_ = selected_ = false;
    applyState(true);
}

void Selectable::remapReferences(const ObjectRemap& remap) {
    targetGraphic_ = remap.remap(targetGraphic_);
}

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    // Set before the selection is dropped, so a state worked out during that call is already
    // Disabled.
    interactable_ = on;
    if (!on && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == gameObject())
        EventSystem::current()->setSelectedGameObject(nullptr);
    applyState(false);
}

// Asked afresh on each call. A change in a canvas group therefore counts at once for input, but
// shows only when applyState next runs.
bool Selectable::isInteractable() const {
    return interactable_ && CanvasGroup::allowsInteraction(gameObject());
}

// The order of the tests is the priority. A finger that goes down on the widget and slides off it
// is no longer Pressed: the look falls to Selected if the press selected it, otherwise to Normal.
SelectionState Selectable::currentState() const {
    if (!isActiveAndEnabled()) return SelectionState::Normal;  // switched off: back to the plain look
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// `instant` matters to the tint only; a sprite is swapped in one step either way.
void Selectable::applyState(bool instant) {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    SelectionState s = currentState();
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (s) {
            case SelectionState::Normal:
                break;
            case SelectionState::Highlighted:
                c = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                c = colors.pressedColor;
                break;
            case SelectionState::Selected:
                c = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                c = colors.disabledColor;
                break;
        }
        g->crossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
        return;
    }
    if (transition != Transition::SpriteSwap) return;
    auto* image = dynamic_cast<Image*>(g);
    if (!image) return;
    // Taken once, before the first swap overwrites it, because the image itself keeps no record of
    // its plain sprite.
    if (!normalSpriteTaken_) {
        normalSprite_ = image->sprite();
        normalSpriteTaken_ = true;
    }
    SpriteRef sprite;
    switch (s) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            sprite = spriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            sprite = spriteState.pressedSprite;
            break;
        case SelectionState::Selected:
            sprite = spriteState.selectedSprite;
            break;
        case SelectionState::Disabled:
            sprite = spriteState.disabledSprite;
            break;
    }
    // A state without a sprite of its own shows the plain one.
    image->setSprite(sprite ? sprite : normalSprite_);
}

void Selectable::onPointerDown(PointerEventData& data) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (data.eventSystem && navigation != NavigationMode::None)
        data.eventSystem->setSelectedGameObject(gameObject(), &data);
    pointerDown_ = true;
    applyState(false);
}

void Selectable::onPointerUp(PointerEventData&) {
    // Not guarded by isInteractable, so a press that began before the widget was switched to
    // non-interactable still ends.
    pointerDown_ = false;
    applyState(false);
}

void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    applyState(false);
}

void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
    applyState(false);
}

void Selectable::onSelect(BaseEventData&) {
    selected_ = true;
    applyState(false);
}

void Selectable::onDeselect(BaseEventData&) {
    selected_ = false;
    applyState(false);
}

Selectable* Selectable::findSelectable(glm::vec2 direction) const {
    // A zero vector has no direction, and normalizing it would divide by zero.
    if (glm::dot(direction, direction) <= 0) return nullptr;
    direction = glm::normalize(direction);
    glm::vec2 from = centreOf(*this);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (const Ref<Selectable>& ref : enabledSelectables()) {
        Selectable* s = ref.get();
        if (!s || s == this || !s->isActiveAndEnabled() || !s->isInteractable()) continue;
        if (s->navigation == NavigationMode::None) continue;
        glm::vec2 v = centreOf(*s) - from;
        float ahead = glm::dot(direction, v);
        // Leaves out widgets behind or exactly sideways, and those with the same centre, so the
        // division below never meets a zero distance.
        if (ahead <= 0) continue;
        // Straight ahead and near scores high: the cosine over the distance.
        float score = ahead / glm::dot(v, v);
        // For direction (1, 0), a widget at offset (100, 0) scores 100 / 10000 = 0.01 and one at
        // (40, 40) scores 40 / 3200 = 0.0125, so the nearer diagonal one wins. On a tie the one
        // enabled earlier stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void Selectable::onMove(AxisEventData& data) {
    if (navigation == NavigationMode::None || !data.eventSystem) return;
    // The event is marked used only when a neighbour was found; at the edge of a layout it stays
    // unused.
    if (Selectable* next = findSelectable(data.moveVector)) {
        data.eventSystem->setSelectedGameObject(next->gameObject(), &data);
        data.use();
    }
}

}  // namespace engine::ui
