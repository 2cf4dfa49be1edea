// "Character/PlayerGuideHud" and its mesh from content/guide/arrow.json: the tutorial's arrow, a
// flat chevron in the arrow node's x-y plane with its tip along +y, offset from the node so that
// turning the node about z swings it round the character. The node's x of -90 degrees lays the
// plane on the ground (the indicator keeps x and y and replaces z every frame).

#include "tools/content-bake/Bake.h"
#include "tools/content-bake/ContentJson.h"
#include "tools/content-bake/LowPolyMesh.h"

namespace content_bake {

namespace {

constexpr const char* kArrowSource = "guide/arrow.json";

// The chevron: a head triangle and a shaft, both `thickness` deep along z, the top face at +z.
LowPolyMesh Chevron(float radius, float length, float width, float thickness, float grow, float z,
                    const Rgb& c) {
    LowPolyMesh m;
    float tip = radius + grow, baseY = radius - length * 0.55f - grow * 0.5f, half = width * 0.5f + grow;
    float z0 = z - thickness * 0.5f, z1 = z + thickness * 0.5f;
    glm::vec3 a0(0, tip, z0), b0(-half, baseY, z0), c0(half, baseY, z0);
    glm::vec3 a1(0, tip, z1), b1(-half, baseY, z1), c1(half, baseY, z1);
    m.Convex({{a0, b0, c0},
              {a1, b1, c1},
              {a0, b0, b1},
              {a0, b1, a1},
              {a0, c0, c1},
              {a0, c1, a1},
              {b0, c0, c1},
              {b0, c1, b1}},
             (a0 + b1 + c0) / 3.0f, c);
    float shaftW = width * 0.34f + grow * 2.0f, shaftL = length * 0.55f + grow;
    m.Box({0, baseY - shaftL * 0.5f + 0.01f, z}, {shaftW, shaftL, thickness}, c);
    return m;
}

}  // namespace

void bakeGuideArrow(BakeContext& context) {
    nlohmann::json doc = context.readJson(kArrowSource);
    ContentJson src{"content/" + std::string(kArrowSource), doc};
    float radius = src.number(doc, "radius", 0, 10), length = src.number(doc, "length", 0.1f, 5);
    float width = src.number(doc, "width", 0.1f, 5), thickness = src.number(doc, "thickness", 0.01f, 1);
    float drop = src.number(doc, "drop", 0, 10);

    LowPolyMesh arrow =
        Chevron(radius, length, width, thickness, 0.0f, thickness * 0.5f, src.colour(doc, "fill"));
    LowPolyMesh rim =
        Chevron(radius, length, width, thickness, 0.1f, -thickness * 0.3f, src.colour(doc, "rim"));
    context.write("Mesh/Character/GuideArrow.obj", arrow.Obj("the tutorial arrow, tip along +y"));
    context.write("Mesh/Character/GuideArrowRim.obj", rim.Obj("the tutorial arrow's dark rim, under it"));

    auto meshNode = [](const char* name, const char* mesh) {
        return nlohmann::json{
            {"name", name},
            {"components", nlohmann::json::array({{{"type", "MeshRenderer"}, {"mesh", mesh}}})}};
    };
    nlohmann::json hud = {
        {"name", "PlayerGuideHud"},
        {"components", nlohmann::json::array({{{"type", "PlayerGuideHud"}, {"arrow", "Arrow"}}})},
        {"children", nlohmann::json::array({{{"name", "Arrow"},
                                             {"position", {0, -drop, 0}},
                                             {"rotation", {-90, 0, 0}},
                                             {"children", nlohmann::json::array({
                                                              meshNode("Rim", "Mesh/Character/GuideArrowRim"),
                                                              meshNode("Fill", "Mesh/Character/GuideArrow"),
                                                          })}}})}};
    context.writeJson("Character/PlayerGuideHud.prefab.json", hud);
}

}  // namespace content_bake
