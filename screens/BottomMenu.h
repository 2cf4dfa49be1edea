#pragma once
// A tab bar bound to a page view: tapping a tab (its index is the button's sibling index) or
// paging the view selects the tab, which grows to selectedSize with the selected picture while the
// previous one shrinks back. Acts by itself once placed in a template.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/template/TemplateComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

class PageView;

class BottomMenu : public engine::TemplateComponent<BottomMenu> {
  public:
    static constexpr float kPageSeconds = 0.6f;

    std::vector<engine::Ref<engine::ui::Button>> tbs;
    int defaultIdx = 2;
    int selectedIdx = -1;
    glm::vec2 normalSize{160.0f, 64.0f};
    glm::vec2 selectedSize{200.0f, 80.0f};
    float fadeTime = 0.2f;
    engine::Ref<PageView> pageView;
    engine::ui::SpriteRef sptNormal;
    engine::ui::SpriteRef sptSelected;

    void Select(int idx);

    static void RegisterTemplateFields();

  protected:
    void Start() override;

  private:
    void OnPageChanged(int page);
    void SetTabLook(int idx, glm::vec2 size, const engine::ui::SpriteRef& sprite);
};
