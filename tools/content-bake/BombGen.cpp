// The bomb PoolPrototype/Bomb/BombGo with its two lights, the burst PoolPrototype/Bomb/ExplosionGo
// and the bomb indicator Character/PlayerBombHud, from content/bombs/bomb.json.

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "tools/content-bake/Bake.h"
#include "tools/content-bake/LowPolyMesh.h"
#include "tools/content-bake/TemplateJson.h"

namespace content_bake {
namespace {

using ojson = nlohmann::ordered_json;

// A missing key makes at() throw instead of giving a default colour.
Rgb Color(const nlohmann::json& j, const char* key) {
    return ParseColor(j.at(key).get<std::string>());
}

// Gives the colour as the four-number array used in the templates, with alpha fixed at 1.
ojson Hex(const nlohmann::json& j, const char* key) {
    Rgb c = Color(j, key);
    return {Round(c.r), Round(c.g), Round(c.b), 1.0};
}

// A low-poly ball: rings of corners between the poles.
void Ball(LowPolyMesh& m, const glm::vec3& centre, float radius, int sides, int rings, const Rgb& color) {
    std::vector<std::array<glm::vec3, 3>> t;
    auto at = [&](int side, int ring) {
        // Ring 0 is the bottom pole and ring number "rings" the top one. With 10 sides and 6 rings
        // the steps are 36 and 30 degrees. Side number "sides" lands on 360 degrees, which closes
        // the ball.
        float a = glm::radians(360.0f * side / sides), e = glm::radians(-90.0f + 180.0f * ring / rings);
        return centre + glm::vec3(std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)) * radius;
    };
    for (int i = 0; i < sides; ++i)
        for (int k = 0; k < rings; ++k) {
            glm::vec3 a = at(i, k), b = at(i + 1, k), c = at(i + 1, k + 1), d = at(i, k + 1);
            // At the bottom pole a and b coincide, and at the top pole c and d do, so the triangle
            // that would have no area is left out there. 10 sides and 6 rings give 100 triangles.
            if (k > 0) t.push_back({a, b, c});
            if (k + 1 < rings) t.push_back({a, c, d});
        }
    m.Convex(t, centre, color);
}

// Writes the body mesh, one bulb mesh and the template that joins them. All sizes and positions
// except the fuse's sideways offset and thickness scale with the radius.
void BakeBomb(BakeContext& ctx, const nlohmann::json& b) {
    const float r = b.at("radius").get<float>();
    LowPolyMesh body;
    // Centred one radius up, so the ball rests on height 0 and the template's origin is at its
    // foot.
    Ball(body, glm::vec3(0, r, 0), r, 10, 6, Color(b, "body"));
    body.Prism(glm::vec3(0, r * 0.85f, 0), r * 1.03f, r * 0.3f, 10, Color(b, "band"));
    body.Prism(glm::vec3(0, r * 1.9f, 0), r * 0.32f, r * 0.3f, 6, Color(b, "cap"));
    body.TurnedBox(glm::vec3(0.04f, r * 2.35f, 0), glm::vec3(0.04f, r * 0.45f, 0.04f), 20.0f,
                   Color(b, "fuse"));
    ctx.write("Mesh/Bomb/Bomb.obj", body.Obj("BombGo: the bomb"));
    LowPolyMesh bulb;
    // Modelled around the origin because both light nodes use this one mesh and each sets its own
    // position.
    Ball(bulb, glm::vec3(0), r * 0.22f, 6, 4, Shade(Color(b, "light"), 1.3f));
    ctx.write("Mesh/Bomb/Bulb.obj", bulb.Obj("BombGo: a blinking light"));

    ojson lights = ojson::array();
    ojson children = ojson::array();
    for (int i = 0; i < 2; ++i) {
        // Mirrors the lights in x: a radius of 0.4 puts them at x -0.3 and 0.3, both at height
        // 0.62 and z -0.22.
        const float side = i == 0 ? -1.0f : 1.0f;
        std::string name = fmt::format("Light{0}", i);
        children.push_back(Node(name, glm::vec3(side * r * 0.75f, r * 1.55f, -r * 0.55f),
                                {{{"type", "MeshRenderer"}, {"mesh", "Mesh/Bomb/Bulb"}},
                                 {{"type", "Light"},
                                  {"lightType", "Point"},
                                  {"color", Hex(b, "light")},
                                  {"intensity", b.at("lightIntensity")},
                                  {"range", b.at("lightRange")}}}));
        // The same string names the child node and its entry in BombGo's list, so the two cannot
        // drift apart.
        lights.push_back(name);
    }
    // The collider repeats the centre and radius of the body's ball; change them together.
    ojson root = Node(
        "BombGo", glm::vec3(0),
        {{{"type", "MeshRenderer"}, {"mesh", "Mesh/Bomb/Bomb"}},
         {{"type", "SphereCollider"}, {"center", Vec({0, r, 0})}, {"radius", Round(r)}, {"isTrigger", true}},
         {{"type", "BombGo"}, {"lights", lights}}});
    root["layer"] = "Bomb";
    root["children"] = children;
    ctx.writeJson("PoolPrototype/Bomb/BombGo.prefab.json", root);
}

void BakeExplosion(BakeContext& ctx, const nlohmann::json& e) {
    const float r = e.at("radius").get<float>();
    // With 0 spikes the loop below does not run, so its division by this number is never reached.
    const int spikes = e.at("spikes").get<int>();
    LowPolyMesh burst;
    Ball(burst, glm::vec3(0), r * 0.45f, 8, 5, Color(e, "core"));
    Ball(burst, glm::vec3(0), r * 0.6f, 7, 4, Color(e, "inner"));
    // Spikes spread evenly over the sphere (a golden-angle spiral), each a cone out of the core.
    for (int i = 0; i < spikes; ++i) {
        // The half step keeps directions off the poles: 10 spikes run from y 0.9 down to -0.9.
        // ring is the horizontal radius that makes dir a unit vector, about 0.44 for y 0.9.
        float y = 1.0f - 2.0f * (i + 0.5f) / spikes, ring = std::sqrt(1.0f - y * y);
        float a = 2.39996f * static_cast<float>(i);
        glm::vec3 dir(std::cos(a) * ring, y, std::sin(a) * ring);
        // A cross product with the vertical axis shrinks to nothing for a nearly vertical dir and
        // could not be normalized, so from 0.9 up the x axis is used instead.
        glm::vec3 side =
            glm::normalize(glm::cross(dir, std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
        // dir and side are perpendicular unit vectors, so this is one too and needs no
        // normalizing.
        glm::vec3 up = glm::cross(dir, side);
        // Spikes 0, 3, 6 and so on reach the full radius, the others 0.8 of it.
        const float w = r * 0.22f, len = r * (i % 3 == 0 ? 1.0f : 0.8f);
        // The base starts at 0.3 of the radius, inside the core ball of 0.45, so no gap shows
        // between spike and ball.
        glm::vec3 tip = dir * len, b0 = dir * r * 0.3f;
        glm::vec3 c0 = b0 + side * w, c1 = b0 + up * w, c2 = b0 - side * w, c3 = b0 - up * w;
        // Four triangles form the sides and two close the square base. The point passed after them
        // lies on the axis between base and tip, inside the spike.
        burst.Convex({{c0, c1, tip}, {c1, c2, tip}, {c2, c3, tip}, {c3, c0, tip}, {c0, c1, c2}, {c0, c2, c3}},
                     dir * r * 0.45f, i % 2 ? Color(e, "outer") : Color(e, "inner"));
    }
    ctx.write("Mesh/Bomb/Explosion.obj", burst.Obj("ExplosionGo: the burst"));
    ojson root = Node("ExplosionGo", glm::vec3(0),
                      {{{"type", "MeshRenderer"}, {"mesh", "Mesh/Bomb/Explosion"}},
                       {{"type", "Light"},
                        {"lightType", "Point"},
                        {"color", Hex(e, "light")},
                        {"intensity", e.at("lightIntensity")},
                        {"range", e.at("lightRange")}},
                       {{"type", "ExplosionGo"}}});
    ctx.writeJson("PoolPrototype/Bomb/ExplosionGo.prefab.json", root);
}

// The position comes first and the size second, the reverse of the order in the JSON it returns.
ojson Rect(const glm::vec2& pos, const glm::vec2& size) {
    return {{"type", "RectTransform"},
            {"sizeDelta", {Round(size.x), Round(size.y)}},
            {"anchoredPosition", {Round(pos.x), Round(pos.y)}}};
}

ojson Sprite(const std::string& name) {
    return {{"sprite", "SpriteAtlas/MainUIAtlas:" + name}};
}

// Builds a row of slots on a canvas, each with a radial fill and an icon. Components refer to
// nodes by path text, so a renamed node needs its paths changed as well.
void BakeIndicator(BakeContext& ctx, const nlohmann::json& h) {
    const int slots = h.at("slots").get<int>();
    const float spacing = h.at("spacing").get<float>(), size = h.at("size").get<float>();
    ojson slotNodes = ojson::array(), huds = ojson::array();
    for (int i = 0; i < slots; ++i) {
        // Centres the row on 0: 3 slots spaced 50 apart stand at -50, 0 and 50, and 4 slots at
        // -75, -25, 25 and 75. Dividing by 2.0f matters, since whole-number division would shift
        // an even row by half a step.
        const float x = (i - (slots - 1) / 2.0f) * spacing;
        std::string name = fmt::format("Slot{0}", i);
        // At 0.86 of the slot's size, the fill leaves a rim of the slot picture uncovered.
        ojson fill = Node("Fill", glm::vec3(0),
                          {Rect({0, 0}, {size * 0.86f, size * 0.86f}),
                           {{"type", "Image"},
                            {"sprite", Sprite("btn_round")},
                            {"color", Hex(h, "fill")},
                            {"imageType", "Filled"},
                            {"fillMethod", "Radial360"},
                            {"fillOrigin", 2},
                            {"fillAmount", 1.0}}});
        ojson icon = Node(
            "Icon", glm::vec3(0),
            {Rect({0, 0}, {size * 0.6f, size * 0.6f}), {{"type", "Image"}, {"sprite", Sprite("icn_bomb")}}});
        // fillImg spells the path from below the root, such as "Canvas/Slot0/Fill", so it has to
        // match the Canvas, slot and Fill node names.
        ojson slot = Node(name, glm::vec3(0),
                          {Rect({x, 0}, {size, size}),
                           {{"type", "Image"}, {"sprite", Sprite("slot")}},
                           {{"type", "BombHud"}, {"fillImg", "Canvas/" + name + "/Fill"}}});
        slot["children"] = ojson::array({fill, icon});
        slotNodes.push_back(slot);
        // Listed in slot order, left to right for a positive spacing, and stored in the root
        // component's bombHuds.
        huds.push_back("Canvas/" + name);
    }
    const float scale = h.at("canvasScale").get<float>();
    // The loader gives the indicator's own object scale 1, so the small canvas scale sits one below.
    // It hangs under the character, whose model is small: lifted clear of the head.
    ojson canvas =
        Node("Canvas", glm::vec3(0, h.at("lift").get<float>(), 0),
             {{{"type", "RectTransform"}, {"sizeDelta", {Round(spacing * slots), Round(size + 10)}}},
              {{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
              {{"type", "WorldCanvasRenderer"}}});
    canvas["scale"] = Vec(glm::vec3(scale));
    canvas["children"] = slotNodes;
    ojson root = Node("PlayerBombHud", glm::vec3(0), {{{"type", "PlayerBombHud"}, {"bombHuds", huds}}});
    // The explicit array() keeps the single canvas inside a list, as children needs; plain braces
    // around one JSON value can be taken as a copy of it.
    root["children"] = ojson::array({canvas});
    ctx.writeJson("Character/PlayerBombHud.prefab.json", root);
}

}  // namespace

// The three parts use separate sections of the source and write separate files, so their order
// does not matter. A missing section throws from at(), and files baked before it stay in the
// context.
void bakeBombs(BakeContext& ctx) {
    const nlohmann::json src = ctx.readJson("bombs/bomb.json");
    BakeBomb(ctx, src.at("bomb"));
    BakeExplosion(ctx, src.at("explosion"));
    BakeIndicator(ctx, src.at("indicator"));
}

}  // namespace content_bake
