#include "engine/uirender/UiOverlayDrawing.h"

#include <algorithm>
#include <bit>
#include <variant>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/uirender/UiDrawer.h"
#include "engine/uirender/UiFonts.h"
#include "engine/uirender/UiTextLayout.h"

namespace engine {

void UiOverlayDrawing::readState() {
    state_.clear();
    for (ui::Canvas* root : ui::Canvas::rootCanvases())
        if (!root->isWorldSpace()) state_.append(*root, true);
    glm::vec2 screen = Screen::size();
    state_.add(std::bit_cast<std::uint32_t>(screen.x) | std::uint64_t(std::bit_cast<std::uint32_t>(screen.y))
                                                            << 32);
    state_.add(UiFonts::version());
    state_.add(reinterpret_cast<std::uintptr_t>(Font::defaultFont(false).get()));
    state_.add(reinterpret_cast<std::uintptr_t>(Font::defaultFont(true).get()));
}

bool UiOverlayDrawing::facesCurrent() const {
    return std::all_of(faces_.begin(), faces_.end(),
                       [](const auto& face) { return face.first->generation() == face.second; });
}

// The faces as UiDrawer finds them for each text of the list.
void UiOverlayDrawing::keepFaces() {
    faces_.clear();
    auto keep = [this](const std::shared_ptr<Font>& font) {
        if (!font) return;
        for (const auto& face : faces_)
            if (face.first == font) return;
        faces_.emplace_back(font, font->generation());
    };
    for (const ui::DrawCommand& command : list_.commands) {
        const auto* text = std::get_if<ui::DrawText>(&command);
        if (!text) continue;
        UiFonts::Faces named = UiFonts::find(text->font);
        UiTextOptions options;
        options.font = named.regular;
        options.boldFont = named.bold;
        UiTextFaces faces = uiTextFacesOf(options);
        keep(faces.regular);
        keep(faces.bold);
    }
}

void UiOverlayDrawing::draw(Canvas2D& canvas) {
    ui::Canvas::updateLayouts();
    readState();
    if (!built_ || !(state_ == builtState_) || !facesCurrent()) {
        std::swap(state_, builtState_);
        built_ = builtState_.complete();
        ++buildsMade_;
        pass_.clear();
        ui::DrawList::listOverlay(list_);
        // Read before drawing: should a glyph cache start over while the texts are laid out, the
        // texts laid out before that point at pages that are gone, and the next frame builds again.
        keepFaces();
        UiDrawer::draw(list_, pass_);
    }
    for (const Batch2D& batch : pass_.batches())
        canvas.drawTriangles(batch.vertices, batch.indices, batch.texture, batch.clip, batch.material);
}

}  // namespace engine
