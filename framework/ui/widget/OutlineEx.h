#pragma once
// Letter spacing and an outline for an interface text, done on the text's glyph triangles: each
// glyph is moved apart from its neighbours, then each triangle is grown outwards by the outline
// width with its texture coordinates extended to match, so the shader "CustomShader/OutlineEx"
// can draw the glyph inside its original texture bounds and the outline colour around it.
//
// What the shader gets per vertex: uv0 the (extended) glyph coordinates, uv1 and uv2 the lower
// and upper bounds of the glyph's own coordinates, uv3.x the outline width, and the outline
// colour in the tangent (rgba).
//
// ModifyMesh() is the rebuild step for a renderer that hands text meshes to modifiers; ours does
// not yet, so on screen the outline comes from the text's own outline (drawn under the glyphs by
// the interface overlay), which this component keeps in step with its colour and width.

#include <vector>

#include "engine/template/TemplateComponent.h"
#include "engine/ui/Text.h"
#include "framework/ui/widget/UIVertex.h"

namespace BaseFramework::UI {

class OutlineEx : public engine::TemplateComponent<OutlineEx> {
  public:
    static constexpr const char* kShader = "CustomShader/OutlineEx";
    static constexpr const char* kMaterialPath = "Shader/OutlineEx";

    engine::ui::Color OutlineColor{1.0f};
    int OutlineWidth = 0;
    // Extra room between letters, in hundredths of the font size.
    float Spacing = 1.0f;

    // One list for every instance, reused at each rebuild.
    static inline std::vector<UIVertex> m_VetexList;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    // Rewrites a triangle stream of the text on this object (six vertices per glyph, glyphs in
    // text order without line breaks).
    void ModifyMesh(std::vector<UIVertex>& stream);

    // geometry steps, public for the shader's sake and for tests
    void ApplySpacing(std::vector<UIVertex>& list) const;
    void ApplyOutline(std::vector<UIVertex>& list) const;
    static void _SetNewPosAndUV(UIVertex& pVertex, int pOutLineWidth, glm::vec2 pPosCenter,
                                glm::vec2 pTriangleX, glm::vec2 pTriangleY, glm::vec2 pUVX, glm::vec2 pUVY,
                                glm::vec2 pUVOriginMin, glm::vec2 pUVOriginMax);
    static glm::vec2 _Min(glm::vec2 a, glm::vec2 b, glm::vec2 c);
    static glm::vec2 _Max(glm::vec2 a, glm::vec2 b, glm::vec2 c);
};

}  // namespace BaseFramework::UI
