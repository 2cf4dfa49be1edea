// The hall SceneLv/Lv0 and level 1 SceneLv/Lv1 with their meshes, the rock "rock_01" that the
// level's terrain editor scatters, and the portal point FuncPoint/FuncPointGo1. Sources:
// content/levels/hall.json, content/levels/level1.json and the level's placement table
// content/tables/SceneBuildData1Bean.json (rocks keep clear of its buildings).

#include <cmath>
#include <random>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "tools/content-bake/Bake.h"
#include "tools/content-bake/LowPolyMesh.h"
#include "tools/content-bake/TemplateJson.h"

namespace content_bake {
namespace {

using ojson = nlohmann::ordered_json;

constexpr float kLevelYaw = 45.0f;       // how the game turns a level
constexpr float kTerrainSize = 1000.0f;  // tree positions are stored divided by this

glm::vec2 V2(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}
glm::vec3 V3(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

ojson Renderer(const std::string& mesh) {
    return {{"type", "MeshRenderer"}, {"mesh", mesh}};
}

ojson Sun(const nlohmann::json& sun) {
    ojson node =
        Node("Sun", glm::vec3(0),
             {{{"type", "Light"}, {"lightType", "Directional"}, {"intensity", sun.at("intensity")}}});
    node["rotation"] = Vec(V3(sun.at("rotation")));
    return node;
}

// A low tree: trunk and two stacked cones.
void Tree(LowPolyMesh& m, const glm::vec3& at, float size, const Rgb& trunk, const Rgb& leaves) {
    m.Prism(at, 0.12f * size, 0.5f * size, 5, trunk);
    m.Prism(at + glm::vec3(0, 0.4f * size, 0), 0.6f * size, 0.8f * size, 7, leaves, 0.0f);
    m.Prism(at + glm::vec3(0, 0.85f * size, 0), 0.45f * size, 0.7f * size, 7, Shade(leaves, 1.12f), 0.0f);
}

std::vector<glm::vec2> Buildings(const BakeContext& ctx) {
    std::vector<glm::vec2> out;
    for (const nlohmann::json& row : ctx.readJson("tables/SceneBuildData1Bean.json"))
        out.emplace_back(row.at("x").get<float>(), row.at("z").get<float>());
    return out;
}

void BakeRock(BakeContext& ctx, const nlohmann::json& rock) {
    const Rgb base = ParseColor(rock.at("colors").at(0).get<std::string>());
    const Rgb light = ParseColor(rock.at("colors").at(1).get<std::string>());
    const Rgb dark = ParseColor(rock.at("colors").at(2).get<std::string>());
    LowPolyMesh m;
    m.Prism(glm::vec3(0, 0, 0), 0.45f, 0.35f, 6, base, 0.6f, 0, -1, 10.0f);
    m.Prism(glm::vec3(0.18f, 0, 0.12f), 0.28f, 0.45f, 5, light, 0.45f, 0, -1, 30.0f);
    m.Prism(glm::vec3(-0.25f, 0, -0.15f), 0.22f, 0.22f, 5, dark, 0.5f);
    ctx.write("Mesh/Level/Rock.obj", m.Obj("rock_01: three boulders"));
    ctx.writeJson("rock_01.prefab.json", Node("rock_01", glm::vec3(0), {Renderer("Mesh/Level/Rock")}));
}

void BakePortalPoint(BakeContext& ctx) {
    // A glowing pad with a ring of posts: where the tutorial sends a new player first.
    LowPolyMesh m;
    const Rgb pad = ParseColor("#7a5cff"), glow = ParseColor("#c8b8ff"), post = ParseColor("#f2f0ff");
    m.Prism(glm::vec3(0, -1.0f, 0), 1.0f, 0.08f, 12, pad);
    m.Prism(glm::vec3(0, -0.92f, 0), 0.7f, 0.04f, 12, glow);
    for (int i = 0; i < 6; ++i) {
        float a = glm::radians(60.0f * i);
        m.Prism(glm::vec3(std::sin(a) * 0.9f, -1.0f, std::cos(a) * 0.9f), 0.07f, 0.7f, 5, post);
        m.Box(glm::vec3(std::sin(a) * 0.9f, -0.25f, std::cos(a) * 0.9f), glm::vec3(0.16f), glow);
    }
    ctx.write("Mesh/Level/PortalPoint.obj", m.Obj("FuncPointGo1: the portal point's pad"));
    // Placed one unit above the ground, so the pad sits one unit down.
    ojson root = Node("FuncPointGo1", glm::vec3(0),
                      {Renderer("Mesh/Level/PortalPoint"),
                       {{"type", "BoxCollider"},
                        {"center", Vec({0, -0.5f, 0})},
                        {"size", Vec({1.6f, 1.2f, 1.6f})},
                        {"isTrigger", true}},
                       {{"type", "FuncTriggerPoint"}, {"funcTriggerEnum", "Portal"}}});
    ctx.writeJson("FuncPoint/FuncPointGo1.prefab.json", root);
}

void BakeLevel1(BakeContext& ctx) {
    const nlohmann::json src = ctx.readJson("levels/level1.json");
    const glm::vec2 centre = V2(src.at("center"));
    const float size = src.at("size").get<float>(), tile = src.at("tile").get<float>();
    std::vector<Rgb> grass;
    for (auto& c : src.at("grass")) grass.push_back(ParseColor(c.get<std::string>()));
    const Rgb path = ParseColor(src.at("path").get<std::string>());

    LowPolyMesh ground;
    const int tiles = static_cast<int>(std::ceil(size / tile));
    const float x0 = centre.x - tiles * tile / 2, z0 = centre.y - tiles * tile / 2;
    for (int i = 0; i < tiles; ++i)
        for (int k = 0; k < tiles; ++k)
            ground.Box(glm::vec3(x0 + (i + 0.5f) * tile, -0.05f, z0 + (k + 0.5f) * tile),
                       glm::vec3(tile, 0.1f, tile),
                       grass[static_cast<size_t>((i * 7 + k * 3 + (i * k) % 5) % grass.size())]);
    const float width = src.at("paths").at("width").get<float>(), span = tiles * tile;
    for (auto& x : src.at("paths").at("x"))
        ground.Box(glm::vec3(x.get<float>(), 0.004f, centre.y), glm::vec3(width, 0.01f, span), path);
    for (auto& z : src.at("paths").at("z"))
        ground.Box(glm::vec3(centre.x, 0.006f, z.get<float>()), glm::vec3(span, 0.01f, width),
                   Shade(path, 0.97f));
    ctx.write("Mesh/Level/Lv1Ground.obj", ground.Obj("SceneLv/Lv1: grass tiles and sand paths"));

    // Trees all round the edge keep the field closed.
    const nlohmann::json& border = src.at("border");
    const Rgb trunk = ParseColor(border.at("trunk").get<std::string>());
    LowPolyMesh trees;
    const float spacing = border.at("spacing").get<float>(), half = span / 2 + 0.8f;
    int n = 0;
    for (float t = -half; t <= half; t += spacing)
        for (glm::vec2 p :
             {glm::vec2(t, -half), glm::vec2(t, half), glm::vec2(-half, t), glm::vec2(half, t)}) {
            const Rgb leaves =
                ParseColor(border.at("leaves").at(static_cast<size_t>(n % 3)).get<std::string>());
            const float s = 1.1f + 0.35f * static_cast<float>((n * 37) % 5) / 4.0f;
            Tree(trees, glm::vec3(centre.x + p.x, 0, centre.y + p.y), s, trunk, leaves);
            ++n;
        }
    ctx.write("Mesh/Level/Lv1Trees.obj", trees.Obj("SceneLv/Lv1: the trees round the field"));

    // Rocks: a seeded scatter that keeps clear of buildings, paths and the start.
    const nlohmann::json& rock = src.at("rock");
    std::mt19937 rng(rock.at("seed").get<unsigned>());
    std::uniform_real_distribution<float> u(-span / 2 + 1, span / 2 - 1), turn(0, 360);
    const std::vector<glm::vec2> buildings = Buildings(ctx);
    const float clearance = rock.at("clearance").get<float>();
    ojson instances = ojson::array();
    const float c = std::cos(glm::radians(kLevelYaw)), s = std::sin(glm::radians(kLevelYaw));
    for (int tries = 0; static_cast<int>(instances.size()) < rock.at("count").get<int>() && tries < 5000;
         ++tries) {
        glm::vec2 p(centre.x + u(rng), centre.y + u(rng));
        const float r = turn(rng);
        bool clear = glm::distance(p, centre) > 4.0f;
        for (const glm::vec2& b : buildings) clear = clear && glm::distance(p, b) > clearance;
        for (auto& x : src.at("paths").at("x")) clear = clear && std::abs(p.x - x.get<float>()) > width;
        for (auto& z : src.at("paths").at("z")) clear = clear && std::abs(p.y - z.get<float>()) > width;
        if (!clear) continue;
        // The editor places rocks in world space, from the level's origin.
        const glm::vec3 world(c * p.x + s * p.y, 0, -s * p.x + c * p.y);
        instances.push_back(
            {Round(world.x / kTerrainSize), 0.0, Round(world.z / kTerrainSize), std::round(r)});
    }
    for (auto& v : instances)
        for (auto& x : v) x = static_cast<double>(std::round(x.get<double>() * 1e6) / 1e6);

    ojson groundNode = Node("Ground", glm::vec3(0),
                            {Renderer("Mesh/Level/Lv1Ground"),
                             {{"type", "BoxCollider"},
                              {"center", Vec({centre.x, -0.5f, centre.y})},
                              {"size", Vec({span, 1, span})}}});
    groundNode["tag"] = "Ground";
    ojson root;
    root["name"] = "Lv1";
    root["children"] = ojson::array({
        Sun(src.at("sun")),
        groundNode,
        Node("Trees", glm::vec3(0), {Renderer("Mesh/Level/Lv1Trees")}),
        Node("BuildRoot", glm::vec3(0)),
        Node("Terrain", glm::vec3(0), {{{"type", "Terrain"}, {"treeInstances", instances}}}),
        Node("RockEditor", glm::vec3(0), {{{"type", "SceneTerrainEditor"}, {"terrain", "Terrain"}}}),
    });
    ctx.writeJson("SceneLv/Lv1.prefab.json", root);
}

// One of the hall's places: a platform with its look, a sign above it and a trigger zone.
ojson Place(BakeContext& ctx, const std::string& name, const nlohmann::json& src, float scale) {
    const Rgb color = ParseColor(src.at("color").get<std::string>());
    const Rgb accent = ParseColor(src.at("accent").get<std::string>());
    const Rgb dark = Shade(color, 0.6f);
    LowPolyMesh look;
    look.Prism(glm::vec3(0), 1.5f, 0.12f, 10, accent);
    look.Prism(glm::vec3(0, 0.12f, 0), 1.3f, 0.03f, 10, color);
    LowPolyMesh sign;
    ojson zone = {{"type", "BoxCollider"},
                  {"center", Vec({0, 0.75f, 0})},
                  {"size", Vec({2.4f, 1.5f, 2.4f})},
                  {"isTrigger", true}};
    ojson children = ojson::array();
    if (name == "SalesCenter") {
        // A counter with a stack of gold coins: minerals become gold here.
        look.Box(glm::vec3(0, 0.55f, 1.0f), glm::vec3(2.2f, 0.9f, 0.6f), color);
        look.Box(glm::vec3(0, 1.02f, 1.0f), glm::vec3(2.3f, 0.06f, 0.7f), accent);
        for (int i = 0; i < 4; ++i)
            look.Prism(glm::vec3(-0.6f + 0.02f * i, 1.05f + 0.07f * i, 1.0f), 0.22f, 0.06f, 10,
                       ParseColor("#ffd23f"));
        sign.Prism(glm::vec3(0, 2.6f, 1.1f), 0.6f, 0.12f, 12, ParseColor("#ffd23f"), 1.0f);
        sign.Prism(glm::vec3(0, 2.72f, 1.1f), 0.42f, 0.03f, 12, ParseColor("#f29f05"));
        sign.Box(glm::vec3(0, 1.9f, 1.2f), glm::vec3(0.08f, 1.4f, 0.08f), dark);
    } else if (name == "EquipCenter") {
        // A workbench with a big bomb: stronger bombs are bought here.
        look.Box(glm::vec3(0, 0.5f, 1.0f), glm::vec3(2.0f, 0.8f, 0.7f), color);
        look.Box(glm::vec3(0, 0.93f, 1.0f), glm::vec3(2.1f, 0.06f, 0.8f), accent);
        sign.Dome(glm::vec3(0, 2.6f, 1.1f), 0.55f, 10, 3, ParseColor("#2b2d42"));
        sign.Prism(glm::vec3(0, 2.6f - 0.45f, 1.1f), 0.54f, 0.45f, 10, ParseColor("#2b2d42"), 1.0f);
        sign.Prism(glm::vec3(0, 3.15f, 1.1f), 0.12f, 0.2f, 6, ParseColor("#8d99ae"));
        sign.Box(glm::vec3(0.08f, 3.45f, 1.1f), glm::vec3(0.05f, 0.25f, 0.05f), ParseColor("#ffb703"));
        sign.Box(glm::vec3(0, 1.7f, 1.2f), glm::vec3(0.08f, 0.9f, 0.08f), dark);
    } else {
        // The elevator: a frame with a lift platform, closed when idle, glowing when it rides.
        look.Box(glm::vec3(-1.3f, 1.4f, 0.6f), glm::vec3(0.25f, 2.8f, 0.25f), dark);
        look.Box(glm::vec3(1.3f, 1.4f, 0.6f), glm::vec3(0.25f, 2.8f, 0.25f), dark);
        look.Box(glm::vec3(0, 2.9f, 0.6f), glm::vec3(2.85f, 0.25f, 0.3f), dark);
        sign.Prism(glm::vec3(0, 3.3f, 0.6f), 0.35f, 0.5f, 3, ParseColor("#ffffff"), 0.0f);
    }
    const std::string base = "Mesh/Hall/" + name;
    ctx.write(base + ".obj", look.Obj("SceneLv/Lv0: " + name));
    ctx.write(base + "Sign.obj", sign.Obj("SceneLv/Lv0: " + name + "'s sign"));
    const Rgb kind = color;
    ojson node =
        Node(name, V3(src.at("position")),
             {Renderer(base),
              zone,
              {{"type", "FuncTriggerPoint"}, {"funcTriggerEnum", name == "Elevator" ? "Elevator" : name}}});
    if (name == "Elevator") {
        LowPolyMesh idle, riding;
        idle.Box(glm::vec3(-0.6f, 1.35f, 0.6f), glm::vec3(1.15f, 2.6f, 0.1f), Shade(kind, 0.85f));
        idle.Box(glm::vec3(0.6f, 1.35f, 0.6f), glm::vec3(1.15f, 2.6f, 0.1f), kind);
        riding.Box(glm::vec3(0, 0.2f, 0), glm::vec3(2.2f, 0.15f, 2.2f), accent);
        for (int i = 0; i < 4; ++i)
            riding.Box(glm::vec3(0, 0.6f + 0.55f * i, 0.6f), glm::vec3(2.4f - 0.3f * i, 0.06f, 0.06f),
                       ParseColor("#ffffff"));
        ctx.write(base + "Idle.obj", idle.Obj("SceneLv/Lv0: the elevator's closed doors"));
        ctx.write(base + "Riding.obj", riding.Obj("SceneLv/Lv0: the elevator riding"));
        ojson ride = Node("Riding", glm::vec3(0), {Renderer(base + "Riding")});
        ride["active"] = false;
        children.push_back(Node("Idle", glm::vec3(0), {Renderer(base + "Idle")}));
        children.push_back(ride);
    }
    children.push_back(Node("Sign", glm::vec3(0), {Renderer(base + "Sign")}));
    node["children"] = children;
    node["scale"] = Vec(glm::vec3(scale));
    return node;
}

void BakeHall(BakeContext& ctx) {
    const nlohmann::json src = ctx.readJson("levels/hall.json");
    const glm::vec2 size = V2(src.at("size"));
    const Rgb f0 = ParseColor(src.at("floor").at(0).get<std::string>()),
              f1 = ParseColor(src.at("floor").at(1).get<std::string>());
    const Rgb wall = ParseColor(src.at("wall").get<std::string>()),
              trim = ParseColor(src.at("trim").get<std::string>());
    LowPolyMesh floor;
    const float t = 2.0f;  // floor tile size
    for (int i = 0; i < static_cast<int>(size.x / t); ++i)
        for (int k = 0; k < static_cast<int>(size.y / t); ++k)
            floor.Box(glm::vec3(-size.x / 2 + (i + 0.5f) * t, -0.05f, -size.y / 2 + (k + 0.5f) * t),
                      glm::vec3(t, 0.1f, t), (i + k) % 2 ? f0 : f1);
    // A runner from the entrance to the elevator, and a round rug in front of the three places.
    const Rgb rug = ParseColor(src.at("rug").get<std::string>());
    const glm::vec3 lift = V3(src.at("places").at("Elevator").at("position"));
    floor.Box(glm::vec3(lift.x, 0.005f, (lift.z - size.y / 2) / 2),
              glm::vec3(2.0f, 0.01f, lift.z + size.y / 2), rug);
    floor.Prism(glm::vec3(lift.x, 0.0f, 2.0f), 1.6f, 0.012f, 16, Shade(rug, 1.2f));
    ctx.write("Mesh/Hall/Floor.obj", floor.Obj("SceneLv/Lv0: the checkered floor"));
    LowPolyMesh walls;
    const float h = 3.0f;
    walls.Box(glm::vec3(0, h / 2, size.y / 2 + 0.2f), glm::vec3(size.x + 0.8f, h, 0.4f), wall);
    walls.Box(glm::vec3(-size.x / 2 - 0.2f, h / 2, 0), glm::vec3(0.4f, h, size.y), Shade(wall, 0.92f));
    walls.Box(glm::vec3(size.x / 2 + 0.2f, h / 2, 0), glm::vec3(0.4f, h, size.y), Shade(wall, 0.92f));
    walls.Box(glm::vec3(0, h + 0.1f, size.y / 2 + 0.2f), glm::vec3(size.x + 1.0f, 0.2f, 0.5f), trim);
    walls.Box(glm::vec3(-size.x / 2 - 0.2f, h + 0.1f, 0), glm::vec3(0.5f, 0.2f, size.y), trim);
    walls.Box(glm::vec3(size.x / 2 + 0.2f, h + 0.1f, 0), glm::vec3(0.5f, 0.2f, size.y), trim);
    // A low rail on the open side, with a gap to walk through.
    walls.Box(glm::vec3(-size.x / 4 - 1.0f, 0.3f, -size.y / 2), glm::vec3(size.x / 2 - 2.0f, 0.6f, 0.3f),
              trim);
    walls.Box(glm::vec3(size.x / 4 + 1.0f, 0.3f, -size.y / 2), glm::vec3(size.x / 2 - 2.0f, 0.6f, 0.3f),
              trim);
    for (float x : {-size.x / 2 + 1.5f, size.x / 2 - 1.5f}) {
        walls.Prism(glm::vec3(x, 0, size.y / 2 - 1.0f), 0.45f, 0.5f, 8, ParseColor("#c97b4a"), 0.8f);
        walls.Prism(glm::vec3(x, 0.45f, size.y / 2 - 1.0f), 0.55f, 0.9f, 7, ParseColor("#4caf6a"), 0.0f);
    }
    ctx.write("Mesh/Hall/Walls.obj", walls.Obj("SceneLv/Lv0: walls, rail and plants"));
    ojson floorNode =
        Node("Floor", glm::vec3(0),
             {Renderer("Mesh/Hall/Floor"),
              {{"type", "BoxCollider"}, {"center", Vec({0, -0.5f, 0})}, {"size", Vec({size.x, 1, size.y})}}});
    floorNode["tag"] = "Ground";
    ojson wallNode = Node("Walls", glm::vec3(0), {Renderer("Mesh/Hall/Walls")});
    ojson colliders = ojson::array();
    for (auto [c, s] : {std::pair{glm::vec3(0, 1.5f, size.y / 2 + 0.2f), glm::vec3(size.x + 0.8f, 3, 0.4f)},
                        std::pair{glm::vec3(-size.x / 2 - 0.2f, 1.5f, 0), glm::vec3(0.4f, 3, size.y)},
                        std::pair{glm::vec3(size.x / 2 + 0.2f, 1.5f, 0), glm::vec3(0.4f, 3, size.y)}})
        colliders.push_back({{"type", "BoxCollider"}, {"center", Vec(c)}, {"size", Vec(s)}});
    wallNode["children"] = ojson::array();
    for (size_t i = 0; i < colliders.size(); ++i)
        wallNode["children"].push_back(Node(fmt::format("Wall{0}", i), glm::vec3(0), {colliders[i]}));

    ojson root;
    root["name"] = "Lv0";
    ojson children = ojson::array({Sun(src.at("sun")), floorNode, wallNode, Node("BuildRoot", glm::vec3(0))});
    for (const char* name : {"SalesCenter", "EquipCenter", "Elevator"})
        children.push_back(Place(ctx, name, src.at("places").at(name), src.at("placeScale").get<float>()));
    root["children"] = children;
    ctx.writeJson("SceneLv/Lv0.prefab.json", root);
}

}  // namespace

void bakeLevels(BakeContext& ctx) {
    BakeHall(ctx);
    BakeLevel1(ctx);
    BakeRock(ctx, ctx.readJson("levels/level1.json").at("rock"));
    BakePortalPoint(ctx);
}

}  // namespace content_bake
