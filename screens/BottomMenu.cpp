/*
 * Keeps a row of tab buttons and a page view on the same index. A tap calls Select, which swaps
 * the two tabs' looks and sends the view to the page; a page change reported by the view comes
 * back through OnPageChanged to the same Select. selectedIdx is what both paths compare against,
 * and it keeps them from calling each other in a circle.
 */
#include "screens/BottomMenu.h"

#include "core/GameConfig.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "framework/resource/TPAtlasManager.h"
#include "framework/ui/widget/ButtonExtension.h"
#include "framework/ui/widget/SpriteBridge.h"
#include "screens/PageView.h"

using BaseFramework::UI::ButtonExtension;

namespace {

engine::ui::SpriteRef TabSprite(const char* name) {
    return BaseFramework::UI::ToUiSprite(
        BaseFramework::TPAtlasManager::GetSprite(GameAtlas::MainAtlas, name));
}

}  // namespace

void BottomMenu::Start() {
    sptNormal = TabSprite("btn14");
    sptSelected = TabSprite("btn13");
    for (auto& tab : tbs) {
        if (!tab) continue;
        engine::Ref<engine::ui::Button> button = tab;
        ButtonExtension::AddClick(tab.get(), [this, button] {
            // The index is read at the tap, so a tab moved among its siblings selects by its new
            // place.
            if (button) Select(button->transform()->siblingIndex());
        });
    }
    if (!pageView) return;
    // The pictures and this callback must be set before the first PageTo, so that a page change it
    // reports can already dress the default tab.
    pageView->OnPageChanged = [this](int page) { OnPageChanged(page); };
    pageView->PageTo(defaultIdx, 0.0f);
}

void BottomMenu::OnPageChanged(int page) {
    if (page != selectedIdx) Select(page);
}

void BottomMenu::SetTabLook(int idx, glm::vec2 size, const engine::ui::SpriteRef& sprite) {
    for (auto& tab : tbs) {
        // Matches by sibling index, not by place in tbs, so the order of that list does not
        // matter.
        if (!tab || tab->transform()->siblingIndex() != idx) continue;
        auto* image = tab->gameObject()->getComponent<engine::ui::Image>();
        if (!image) return;
        engine::ui::tween::sizeDelta(image->rectTransform(), size, fadeTime);
        image->setSprite(sprite);
        return;
    }
}

void BottomMenu::Select(int idx) {
    if (idx == selectedIdx) return;
    // At the start selectedIdx is -1 and there is no earlier tab to shrink.
    if (selectedIdx >= 0) SetTabLook(selectedIdx, normalSize, sptNormal);
    // Stored before PageTo: going from 2 to 4, a report of page 4 finds 4 already selected and
    // stops in OnPageChanged.
    selectedIdx = idx;
    SetTabLook(idx, selectedSize, sptSelected);
    if (pageView) pageView->PageTo(idx, kPageSeconds);
}

void BottomMenu::RegisterTemplateFields() {
    engine::ComponentRegistry::define<BottomMenu>("BottomMenu")
        .field("tbs", &BottomMenu::tbs)
        .field("defaultIdx", &BottomMenu::defaultIdx)
        .field("normalSize", &BottomMenu::normalSize)
        .field("selectedSize", &BottomMenu::selectedSize)
        .field("fadeTime", &BottomMenu::fadeTime)
        .field("pageView", &BottomMenu::pageView);
}
