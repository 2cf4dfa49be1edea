#pragma once
// A toggle button with two pictures: every click flips isActive and shows the picture of the new
// state (the image's own picture for active, inactiveSprite for inactive).

#include "engine/core/Sprite.h"
#include "engine/template/TemplateComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace BaseFramework::UI {

class TwoStatusButton : public engine::TemplateComponent<TwoStatusButton> {
  public:
    bool isActive = true;
    engine::ui::SpriteRef inactiveSprite;
    // The template's picture for inactiveSprite, kept as loaded.
    void setInactiveSpriteAsset(std::shared_ptr<engine::Sprite> sprite);
    const std::shared_ptr<engine::Sprite>& inactiveSpriteAsset() const { return inactiveAsset_; }

    void Awake() override;

  private:
    void Toggle();

    std::shared_ptr<engine::Sprite> inactiveAsset_;
    engine::ui::SpriteRef _activeSprite;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _image;
};

}  // namespace BaseFramework::UI
