/*
 * Two separate paths produce the outline. Awake prepares the graphic's material and LateUpdate
 * keeps the text's own outline equal to the fields, while ModifyMesh rewrites a vertex stream on
 * request. That rewrite goes through a list shared by all instances: letters are spread line by
 * line first, then each triangle is grown on its own. The stream must match the shown text glyph
 * for glyph, because spacing finds a glyph's vertices by its index alone.
 */
#include "framework/ui/widget/OutlineEx.h"

#include <cmath>
#include <string>

#include <glm/mat2x2.hpp>

#include "engine/core/Log.h"
#include "framework/resource/ResourceManager.h"

namespace BaseFramework::UI {

namespace {
// Characters per line (UTF-8 aware); every character but the line break has a glyph quad.
std::vector<size_t> lineLengths(const std::string& text) {
    // Starts with one line, and empty lines keep their entry: two letters, two line breaks and one
    // letter give 2, 0, 1.
    std::vector<size_t> lengths{0};
    for (unsigned char ch : text) {
        if (ch == '\n')
            lengths.push_back(0);
        else if ((ch & 0xC0) != 0x80)
            ++lengths.back();
    }
    return lengths;
}

// How far a line of n glyphs moves so its alignment still holds once its glyphs are spread.
float lineShift(engine::ui::TextAnchor a, size_t n, float step) {
    // A line of n glyphs has n - 1 gaps; the test keeps an empty line from wrapping below zero.
    float spread = step * static_cast<float>(n > 0 ? n - 1 : 0);
    switch (a) {
        case engine::ui::TextAnchor::UpperCenter:
        case engine::ui::TextAnchor::MiddleCenter:
        case engine::ui::TextAnchor::LowerCenter:
            return -spread / 2;
        case engine::ui::TextAnchor::UpperRight:
        case engine::ui::TextAnchor::MiddleRight:
        case engine::ui::TextAnchor::LowerRight:
            return -spread;
        default:
            return 0;
    }
}
}  // namespace

void OutlineEx::Awake() {
    auto* graphic = getComponent<engine::ui::Graphic>();
    if (!graphic) return;
    auto material = graphic->material();
    if (!material || material->shader() != kShader) {
        auto asset = ResourceManager::LoadAsset<engine::Material>(kMaterialPath);
        // The graphic gets its own copy of the loaded material, so the colour and width set below
        // do not change the asset for other users.
        graphic->setMaterial(asset ? std::make_shared<engine::Material>(*asset)
                                   : engine::Material::create(kShader));
    }
    // Asked for again, since the local pointer may still hold the material that was just replaced.
    graphic->material()->setColor("_OutlineColor", OutlineColor);
    graphic->material()->setFloat("_OutlineWidth", static_cast<float>(OutlineWidth));
}

void OutlineEx::LateUpdate() {
    auto* text = getComponent<engine::ui::Text>();
    if (!text) return;
    std::optional<engine::ui::TextOutline> want;
    if (OutlineWidth > 0) want = engine::ui::TextOutline{OutlineColor, static_cast<float>(OutlineWidth)};
    // Compared first, so the setter runs only when colour, width or presence has changed and not
    // on every frame.
    if (text->outline() != want) text->setOutline(want);
}

void OutlineEx::OnDisable() {
    if (auto* text = getComponent<engine::ui::Text>()) text->setOutline(std::nullopt);
}

void OutlineEx::ModifyMesh(std::vector<UIVertex>& stream) {
    // The shared list holds this result only until the next call on any instance, so the outcome
    // is copied back to the caller.
    m_VetexList = stream;
    ApplySpacing(m_VetexList);
    ApplyOutline(m_VetexList);
    stream = m_VetexList;
}

void OutlineEx::ApplySpacing(std::vector<UIVertex>& list) const {
    if (Spacing <= 0) return;
    auto* text = getComponent<engine::ui::Text>();
    if (!text) {
        engine::log::error("Missing Text component", this);
        return;
    }
    // Spacing 10 at font size 30 gives a step of 3 units. A centred line of three glyphs then has
    // a shift of -3, and its glyphs move by -3, 0 and 3.
    const float step = Spacing * static_cast<float>(text->fontSize()) / 100.0f;
    size_t glyph = 0;
    for (size_t length : lineLengths(text->shownText())) {
        float shift = lineShift(text->alignment(), length, step);
        for (size_t i = 0; i < length; ++i, ++glyph) {
            float dx = shift + step * static_cast<float>(i);
            // The size test covers a stream shorter than the text, whose surplus glyphs are passed
            // over.
            for (size_t v = glyph * 6; v < glyph * 6 + 6 && v < list.size(); ++v) list[v].position.x += dx;
        }
    }
}

void OutlineEx::ApplyOutline(std::vector<UIVertex>& list) const {
    if (OutlineWidth < 1 || list.size() < 3) return;
    // Whole triangles only; one or two vertices left over at the end stay as they are.
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
        UIVertex& a = list[i];
        UIVertex& b = list[i + 1];
        UIVertex& c = list[i + 2];
        // Centre, edges and bounds are taken before the inner loop, because that loop changes
        // position and uv0 in place and later vertices would otherwise see grown values.
        glm::vec2 center = (glm::vec2(a.position) + glm::vec2(b.position) + glm::vec2(c.position)) / 3.0f;
        glm::vec2 triX = glm::vec2(b.position - a.position), triY = glm::vec2(c.position - b.position);
        glm::vec2 uvX = b.uv0 - a.uv0, uvY = c.uv0 - b.uv0;
        glm::vec2 uvMin = _Min(a.uv0, b.uv0, c.uv0), uvMax = _Max(a.uv0, b.uv0, c.uv0);
        for (UIVertex* v : {&a, &b, &c}) {
            _SetNewPosAndUV(*v, OutlineWidth, center, triX, triY, uvX, uvY, uvMin, uvMax);
            v->uv3 = glm::vec2(static_cast<float>(OutlineWidth), 0.0f);
            v->tangent = OutlineColor;
        }
    }
}

void OutlineEx::_SetNewPosAndUV(UIVertex& pVertex, int pOutLineWidth, glm::vec2 pPosCenter,
                                glm::vec2 pTriangleX, glm::vec2 pTriangleY, glm::vec2 pUVX, glm::vec2 pUVY,
                                glm::vec2 pUVOriginMin, glm::vec2 pUVOriginMax) {
    const float w = static_cast<float>(pOutLineWidth);
    // Each corner moves diagonally away from the centroid. For (0, 0), (0, 10), (10, 10) and width
    // 2 the centre is about (3.3, 6.7), and the corners become (-2, -2), (-2, 12), (12, 12).
    glm::vec2 move(pVertex.position.x > pPosCenter.x ? w : -w, pVertex.position.y > pPosCenter.y ? w : -w);
    pVertex.position.x += move.x;
    pVertex.position.y += move.y;
    // The triangle's edges give the linear map from position to texture space; the grown corner
    // takes the coordinates that map gives it. A degenerate triangle keeps its coordinates.
    glm::mat2 edges(pTriangleX, pTriangleY);
    if (std::fabs(glm::determinant(edges)) > 1e-12f) {
        // Undoing the position edges and applying the texture edges turns a move into a texture
        // offset: where 10 units span 0.1 of the texture, a move of 2 adds 0.02.
        glm::mat2 toUv = glm::mat2(pUVX, pUVY) * glm::inverse(edges);
        pVertex.uv0 += toUv * move;
    }
    // These bounds come from before the growth, so they still enclose only the triangle's own part
    // of the texture.
    pVertex.uv1 = pUVOriginMin;
    pVertex.uv2 = pUVOriginMax;
}

glm::vec2 OutlineEx::_Min(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return glm::min(a, glm::min(b, c));
}

glm::vec2 OutlineEx::_Max(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return glm::max(a, glm::max(b, c));
}

}  // namespace BaseFramework::UI
