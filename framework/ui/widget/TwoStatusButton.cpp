/*
 * Awake takes the image's current sprite as the active picture and subscribes Toggle to the
 * button's clicks.
 */
#include "framework/ui/widget/TwoStatusButton.h"

#include "framework/ui/widget/SpriteBridge.h"

namespace BaseFramework::UI {

void TwoStatusButton::Awake() {
    _button = getComponent<engine::ui::Button>();
    _image = getComponent<engine::ui::Image>();
    if (_image) _activeSprite = _image->sprite();
    if (!_button) return;
    engine::Ref<TwoStatusButton> self(this);
    _button->onClick.addListener([self] {
        if (self) self->Toggle();
    });
}

void TwoStatusButton::setInactiveSpriteAsset(std::shared_ptr<engine::Sprite> sprite) {
    inactiveAsset_ = std::move(sprite);
    // The picture on screen is left alone; the next switch to inactive shows this sprite.
    inactiveSprite = ToUiSprite(inactiveAsset_);
}

void TwoStatusButton::Toggle() {
    // Flipped first, so the sprite below is chosen for the new state.
    isActive = !isActive;
    if (_image) _image->setSprite(isActive ? _activeSprite : inactiveSprite);
}

}  // namespace BaseFramework::UI
