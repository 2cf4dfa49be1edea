// The reward gems PoolPrototype/Gem/GemGo{type}, one per gem type of content/gems/gems.json:
// a cut stone (a crown of facets over a pointed pavilion) in the type's colour.

#include <cmath>

#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include "tools/content-bake/Bake.h"
#include "tools/content-bake/EffectTemplates.h"
#include "tools/content-bake/LowPolyMesh.h"
#include "tools/content-bake/TemplateJson.h"

namespace content_bake {

// Builds each stone from eight 45 degree sectors around the y axis, all sized from the gem's
// `size`, so s scales the whole shape. The point of the pavilion sits at the node's origin. Both
// output paths come from `type`, so every entry in the list needs its own number.
void bakeGems(BakeContext& ctx) {
    const nlohmann::json src = ctx.readJson("gems/gems.json");
    for (const nlohmann::json& gem : src.at("gems")) {
        const int type = gem.at("type").get<int>();
        const float s = gem.at("size").get<float>();
        const Rgb color = ParseColor(gem.at("color").get<std::string>());
        LowPolyMesh m;
        const int sides = 8;
        const glm::vec3 top(0, s * 1.35f, 0), bottom(0, 0, 0);
        for (int i = 0; i < sides; ++i) {
            // The last sector ends at 360 degrees, where sine and cosine repeat those of 0, so it
            // closes against the first.
            float a0 = glm::radians(360.0f * i / sides), a1 = glm::radians(360.0f * (i + 1) / sides);
            glm::vec3 g0(std::sin(a0) * s, s * 0.85f, std::cos(a0) * s),
                g1(std::sin(a1) * s, s * 0.85f, std::cos(a1) * s);
            glm::vec3 t0(std::sin(a0) * s * 0.55f, s * 1.2f, std::cos(a0) * s * 0.55f);
            glm::vec3 t1(std::sin(a1) * s * 0.55f, s * 1.2f, std::cos(a1) * s * 0.55f);
            // A reference point on the axis, within the stone: with s = 1 it is at 0.8, between
            // the point at 0 and the top at 1.35.
            const glm::vec3 inside(0, s * 0.8f, 0);
            // Alternate facets a little lighter, so the stone sparkles as it turns.
            m.Convex({{g0, g1, bottom}}, inside, i % 2 ? Shade(color, 0.8f) : Shade(color, 0.65f));
            m.Convex({{g0, g1, t1}, {g0, t1, t0}}, inside, i % 2 ? color : Shade(color, 1.25f));
            m.Convex({{t0, t1, top}}, inside, Shade(color, 1.45f));
        }
        const std::string mesh = fmt::format("Mesh/Gem/Gem{0}", type);
        ctx.write(mesh + ".obj", m.Obj(fmt::format("GemGo{0}: a reward gem", type)));
        const std::string name = fmt::format("GemGo{0}", type);
        nlohmann::ordered_json gemNode = Node(name, glm::vec3(0), {{{"type", "GemGo"}}});
        // The renderer names the mesh without `.obj`. All gems share one `spin`, and a missing one
        // throws here.
        gemNode["children"] = nlohmann::ordered_json::array(
            {SpinInModel({{{"type", "MeshRenderer"}, {"mesh", mesh}}}, src.at("spin"))});
        ctx.writeJson("PoolPrototype/Gem/" + name + ".prefab.json", gemNode);
    }
}

}  // namespace content_bake
