// The portal from content/widget/portal.json: a low-poly ring (Mesh/Widget/PortalRing) around the
// swirling surface of the effects ("Effects/Portal"), as the template "Widget/Portal".

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tools/content-bake/Bake.h"
#include "tools/content-bake/ContentJson.h"
#include "tools/content-bake/FacetMesh.h"

namespace content_bake {

// Bakes the ring mesh first, then a template whose root carries the ring and whose two children,
// the surface and a light, are sized from the same radius, so one number in the source scales the
// whole portal.
void bakePortal(BakeContext& context) {
    const std::string file = "widget/portal.json";
    nlohmann::json doc = context.readJson(file);
    ContentJson src{"content/" + file, doc};
    float radius = src.number(doc, "radius", 0.1f, 20);
    glm::vec3 ring = src.colour(doc, "ring"), light = src.colour(doc, "ringLight");

    // Sixteen stones around the rim, every other one lighter, standing a little proud.
    FacetMesh m;
    const int stones = 16;
    for (int i = 0; i < stones; ++i) {
        float a = glm::radians(360.0f * static_cast<float>(i) / stones);
        glm::vec3 at(std::sin(a) * radius, 0, std::cos(a) * radius);
        FacetMesh stone;
        // The chord between neighbouring stones plus 5 percent, so their feet overlap: radius 1
        // gives 0.390 and a length of 0.410.
        float len = 2 * radius * std::sin(glm::radians(180.0f / stones)) * 1.05f;
        // Unit vectors along the rim and away from the centre; they turn each stone to follow the
        // circle.
        glm::vec3 along(std::cos(a), 0, -std::sin(a)), out(std::sin(a), 0, std::cos(a));
        glm::vec3 colour = i % 2 ? light : ring;
        // The lighter stones are also the taller ones, 0.55 against 0.4.
        float hgt = i % 2 ? 0.55f : 0.4f;
        glm::vec3 p[8];
        for (int k = 0; k < 8; ++k) {
            // The bits of k choose the end along the rim, the inner or outer side, and foot or
            // top.
            float s = (k & 1) ? 0.5f : -0.5f, o = (k & 2) ? 0.35f : -0.35f, y = (k & 4) ? hgt : 0.0f;
            // The top shrinks to 0.8 in both directions, so a stone 0.7 deep at the foot is 0.56
            // deep above, and gaps open between the tops.
            float taper = (k & 4) ? 0.8f : 1.0f;
            p[k] = at + along * (s * len * taper) + out * (o * taper) + glm::vec3(0, y, 0);
        }
        // Corner indices by those bits, in order around each face; the first row is the underside
        // and the second the top.
        int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (auto& f : faces)
            m.face({p[f[0]], p[f[1]], p[f[2]], p[f[3]]}, at + glm::vec3(0, hgt / 2, 0), colour);
    }
    context.write("Mesh/Widget/PortalRing.obj", m.obj("the portal's ring of stones"));

    // The surface is 0.92 of the ring's diameter: radius 2.5 gives 4.6, hence a scale of 0.46.
    float d = radius * 2 * 0.92f;
    nlohmann::json surface = {
        {"name", "Surface"},
        {"position", {0, 0.12f, 0}},
        {"scale", {d / 10, 1, d / 10}},  // the built-in plane is 10 wide
        {"components",
         nlohmann::json::array({{{"type", "MeshRenderer"}, {"mesh", "Plane"}, {"material", "Effects/Portal"}},
                                {{"type", "ScrollUV"}, {"speed", src.number(doc, "spin", 0, 10)}}})}};
    // The light's range grows with the ring, 5 units for radius 2, so it reaches past the stones.
    nlohmann::json glow = {
        {"name", "Glow"},
        {"position", {0, 1.2f, 0}},
        {"components", nlohmann::json::array({{{"type", "Light"},
                                               {"lightType", "Point"},
                                               {"color", colourJson(glm::vec4(src.colour(doc, "glow"), 1))},
                                               {"intensity", 1.6},
                                               {"range", radius * 2.5f}}})}};
    context.writeJson(
        "Widget/Portal.prefab.json",
        nlohmann::json{{"name", "Portal"},
                       {"components", nlohmann::json::array(
                                          {{{"type", "MeshRenderer"}, {"mesh", "Mesh/Widget/PortalRing"}}})},
                       {"children", nlohmann::json::array({surface, glow})}});
}

}  // namespace content_bake
