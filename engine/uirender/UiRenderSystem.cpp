#include "engine/uirender/UiRenderSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/uirender/UiCameraProjection.h"
#include "engine/uirender/UiOverlayDrawing.h"
#include "engine/uirender/UiTextMeasurer.h"

namespace engine {

UiRenderSystem& UiRenderSystem::install() {
    return *Engine::instance().ensureSystem<UiRenderSystem>();
}

UiRenderSystem::UiRenderSystem() {
    // The drawer holds nothing of this system, so it is safe whichever of the two goes first.
    auto overlay = std::make_shared<UiOverlayDrawing>();
    drawer_ = RenderSystem::get().addOverlayDrawer([overlay](Canvas2D& canvas) { overlay->draw(canvas); });
    ui::TextMeasurer::setFunction(UiTextMeasurer::measure);
    ui::RectTransformUtility::setCameraProjection(UiCameraProjection::make());
}

void UiRenderSystem::onShutdown() {
    // The render system may be gone already (it drops its drawers itself); never create one here.
    if (auto* render = Engine::instance().getSystem<RenderSystem>()) render->removeOverlayDrawer(drawer_);
    drawer_ = 0;
    ui::TextMeasurer::setFunction({});
    ui::RectTransformUtility::setCameraProjection({});
}

}  // namespace engine
