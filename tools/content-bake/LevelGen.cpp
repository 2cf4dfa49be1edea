// The hall SceneLv/Lv0 (HallGen.cpp), every level SceneLv/Lv{N} with its meshes, the rock
// "rock_01" that a level's terrain editor scatters, and the portal point FuncPoint/FuncPointGo1.
// Sources: content/levels/hall.json, content/levels/level{N}.json and each level's placement table
// content/tables/SceneBuildData{N}Bean.json (rocks keep clear of its buildings).

#include <cmath>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "tools/content-bake/Bake.h"
#include "tools/content-bake/HallGen.h"
#include "tools/content-bake/LevelProps.h"
#include "tools/content-bake/LowPolyMesh.h"
#include "tools/content-bake/SceneParts.h"

namespace content_bake {
namespace {

using ojson = nlohmann::ordered_json;

// Used here on rock positions alone; the ground and border meshes are written in the level's own
// unturned axes.
constexpr float kLevelYaw = 45.0f;       // how the game turns a level
// With Round's four decimals a stored step of 0.0001 is 0.1 units, so rocks land on a 0.1 unit
// grid.
constexpr float kTerrainSize = 1000.0f;  // tree positions are stored divided by this

// Returns each row's x and z as x and y of a vec2, in the same unturned axes as the rock
// candidates they are compared with.
std::vector<glm::vec2> Buildings(const BakeContext& ctx, int n) {
    std::vector<glm::vec2> out;
    for (const nlohmann::json& row : ctx.readJson(fmt::format("tables/SceneBuildData{0}Bean.json", n)))
        out.emplace_back(row.at("x").get<float>(), row.at("z").get<float>());
    return out;
}

void BakeRock(BakeContext& ctx, const nlohmann::json& rock) {
    const Rgb base = ParseColor(rock.at("colors").at(0).get<std::string>());
    const Rgb light = ParseColor(rock.at("colors").at(1).get<std::string>());
    const Rgb dark = ParseColor(rock.at("colors").at(2).get<std::string>());
    LowPolyMesh m;
    // The 0, -1 pair keeps the full turn and is passed only to reach the start angle, which turns
    // the boulders against each other so their edges don't line up.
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
    // The pad fills y -1.0 to -0.92 and the glowing disc starts exactly there, so it lies on top
    // of the pad.
    m.Prism(glm::vec3(0, -1.0f, 0), 1.0f, 0.08f, 12, pad);
    m.Prism(glm::vec3(0, -0.92f, 0), 0.7f, 0.04f, 12, glow);
    // Posts stand 60 degrees apart at 0.9, on the lines to every second corner of the 12-sided
    // pad. A post ends at y -0.3 and its cap starts at -0.33, so the two overlap without a gap.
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

// Where paths and plazas keep the ground free (rocks stay off them).
struct OpenGround {
    // The x of paths that run along z, and the z of paths that run along x.
    std::vector<float> xs, zs;
    // The full path width, compared with the distance from the centre line. For width 2 the paving
    // reaches 1 unit to each side while rock centres stay more than 2 away.
    float width = 0;
    std::vector<std::pair<glm::vec2, float>> plazas;
    // Takes a point in level axes before the turn, with z held in p.y. A point exactly on a limit
    // counts as blocked.
    bool Clear(const glm::vec2& p) const {
        for (float x : xs)
            if (std::abs(p.x - x) <= width) return false;
        for (float z : zs)
            if (std::abs(p.y - z) <= width) return false;
        // The half unit is room for the rock's own body: a square of radius 3 refuses centres up
        // to 3.5 from its middle.
        for (const auto& [at, radius] : plazas)
            if (glm::distance(p, at) <= radius + 0.5f) return false;
        return true;
    }
};

// Builds one level in an order that matters: the ground pass also fills `open` and fixes `span`,
// which the border and the rock scatter then rely on, and the prefab comes last because it holds
// the rock list and names both meshes.
void BakeLevel(BakeContext& ctx, int n) {
    const nlohmann::json src = ctx.readJson(fmt::format("levels/level{0}.json", n));
    const std::string name = fmt::format("Lv{0}", n), scene = "SceneLv/" + name;
    const glm::vec2 centre = V2(src.at("center"));
    const float size = src.at("size").get<float>(), tile = src.at("tile").get<float>();
    std::vector<Rgb> grass;
    for (auto& c : src.at("grass")) grass.push_back(ParseColor(c.get<std::string>()));
    // The tile colour is picked modulo the list's size, so an empty list has to stop here.
    if (grass.empty()) throw BakeError(fmt::format("level{0}.json: no ground colours", n));
    const Rgb path = ParseColor(src.at("path").get<std::string>());

    LowPolyMesh ground;
    // Rounds up so the field never falls short of the asked size: size 50 with tile 4 gives 13
    // tiles and a span of 52. The tile must be above zero.
    const int tiles = static_cast<int>(std::ceil(size / tile));
    const float x0 = centre.x - tiles * tile / 2, z0 = centre.y - tiles * tile / 2;
    // Tile tops lie at y 0. The colour comes from the indices alone, so every bake repeats the
    // pattern: i 1, k 2 gives 7 + 6 + 2 = 15, which is colour 3 of four.
    for (int i = 0; i < tiles; ++i)
        for (int k = 0; k < tiles; ++k)
            ground.Box(glm::vec3(x0 + (i + 0.5f) * tile, -0.05f, z0 + (k + 0.5f) * tile),
                       glm::vec3(tile, 0.1f, tile),
                       grass[static_cast<size_t>((i * 7 + k * 3 + (i * k) % 5) % grass.size())]);
    OpenGround open;
    open.width = src.at("paths").at("width").get<float>();
    const float span = tiles * tile;
    // These strips top out at y 0.009 and the ones along x at 0.011, so surfaces never share a
    // height where roads cross and can't flicker.
    for (auto& x : src.at("paths").at("x")) {
        open.xs.push_back(x.get<float>());
        ground.Box(glm::vec3(open.xs.back(), 0.004f, centre.y), glm::vec3(open.width, 0.01f, span), path);
    }
    for (auto& z : src.at("paths").at("z")) {
        open.zs.push_back(z.get<float>());
        ground.Box(glm::vec3(centre.x, 0.006f, open.zs.back()), glm::vec3(span, 0.01f, open.width),
                   Shade(path, 0.97f));
    }
    // Squares: a paved disc with a lighter rim, drawn over the roads that meet there.
    for (auto& plaza : src.value("plazas", nlohmann::json::array())) {
        const glm::vec2 at = V2(plaza.at("at"));
        const float radius = plaza.at("radius").get<float>();
        open.plazas.emplace_back(at, radius);
        // The disc tops out at 0.014, above both kinds of road, and the inner one at 0.020, which
        // leaves the outer fifth of the radius visible as the rim.
        ground.Prism(glm::vec3(at.x, 0.002f, at.y), radius, 0.012f, 16, Shade(path, 1.06f));
        ground.Prism(glm::vec3(at.x, 0.008f, at.y), radius * 0.8f, 0.012f, 16, path);
    }
    ctx.write(fmt::format("Mesh/Level/{0}Ground.obj", name), ground.Obj(scene + ": ground tiles and paths"));

    // Props all round the edge keep the field closed.
    const nlohmann::json& border = src.at("border");
    BorderLook look{
        border.value("style", std::string()), ParseColor(border.at("trunk").get<std::string>()), {}};
    LowPolyMesh props;
    // Props stand 0.8 units outside the last tile. The spacing must be above zero for the loop
    // below to end.
    const float spacing = border.at("spacing").get<float>(), half = span / 2 + 0.8f;
    int count = 0;
    // Each step places one prop on each of the four sides, and count runs on across the sides.
    for (float t = -half; t <= half; t += spacing)
        for (glm::vec2 p :
             {glm::vec2(t, -half), glm::vec2(t, half), glm::vec2(-half, t), glm::vec2(half, t)}) {
            const nlohmann::json& leaves = border.at("leaves");
            // Colours follow count, so the sides take turns: a list of two or four colours gives
            // each side a single one.
            look.leaves =
                ParseColor(leaves.at(static_cast<size_t>(count) % leaves.size()).get<std::string>());
            // The remainder runs 0, 2, 4, 1, 3 and repeats, giving sizes 1.1, 1.275, 1.45, 1.1875
            // and 1.3625, which looks irregular without a random source.
            const float s = 1.1f + 0.35f * static_cast<float>((count * 37) % 5) / 4.0f;
            BorderProp(props, glm::vec3(centre.x + p.x, 0, centre.y + p.y), s, look);
            ++count;
        }
    ctx.write(fmt::format("Mesh/Level/{0}Trees.obj", name), props.Obj(scene + ": the props round the field"));

    // Rocks: a seeded scatter that keeps clear of buildings, paths, squares and the start.
    const nlohmann::json& rock = src.at("rock");
    std::mt19937 rng(rock.at("seed").get<unsigned>());
    // Offsets from the centre that stay 1 unit inside the tiled edge.
    std::uniform_real_distribution<float> u(-span / 2 + 1, span / 2 - 1), turn(0, 360);
    const std::vector<glm::vec2> buildings = Buildings(ctx, n);
    const float clearance = rock.at("clearance").get<float>();
    ojson instances = ojson::array();
    const float c = std::cos(glm::radians(kLevelYaw)), s = std::sin(glm::radians(kLevelYaw));
    // The cap on tries ends the search on a crowded level, which then gets fewer rocks than asked,
    // without an error.
    for (int tries = 0; static_cast<int>(instances.size()) < rock.at("count").get<int>() && tries < 5000;
         ++tries) {
        glm::vec2 p(centre.x + u(rng), centre.y + u(rng));
        // Drawn before the test, so a refused spot uses up as many numbers as an accepted one. A
        // new building therefore drops the rocks near it without moving the other candidates.
        const float r = turn(rng);
        bool clear = glm::distance(p, centre) > 4.0f && open.Clear(p);
        for (const glm::vec2& b : buildings) clear = clear && glm::distance(p, b) > clearance;
        if (!clear) continue;
        // The editor places rocks in world space, from the level's origin.
        const glm::vec3 world(c * p.x + s * p.y, 0, -s * p.x + c * p.y);
        // Stored as x, height, z and a yaw in whole degrees. The spot (10, 0) turns to (7.07,
        // -7.07) and is written as 0.0071 and -0.0071.
        instances.push_back(
            {Round(world.x / kTerrainSize), 0.0, Round(world.z / kTerrainSize), std::round(r)});
    }
    for (auto& v : instances)
        for (auto& x : v) x = static_cast<double>(std::round(x.get<double>() * 1e6) / 1e6);

    // The collider is 1 unit thick around y -0.5, so its top is level with the tiles, and it ends
    // where they end, inside the border props.
    ojson groundNode = Node("Ground", glm::vec3(0),
                            {Renderer(fmt::format("Mesh/Level/{0}Ground", name)),
                             {{"type", "BoxCollider"},
                              {"center", Vec({centre.x, -0.5f, centre.y})},
                              {"size", Vec({span, 1, span})}}});
    groundNode["tag"] = "Ground";
    ojson root;
    root["name"] = name;
    root["children"] = ojson::array({
        Sun(src.at("sun")),
        groundNode,
        Node("Trees", glm::vec3(0), {Renderer(fmt::format("Mesh/Level/{0}Trees", name))}),
        Node("BuildRoot", glm::vec3(0)),
        Node("Terrain", glm::vec3(0), {{{"type", "Terrain"}, {"treeInstances", instances}}}),
        Node("RockEditor", glm::vec3(0), {{{"type", "SceneTerrainEditor"}, {"terrain", "Terrain"}}}),
    });
    ctx.writeJson(scene + ".prefab.json", root);
}

}  // namespace

// The search stops at the first missing number, so a level after a gap is not baked.
void bakeLevels(BakeContext& ctx) {
    BakeHall(ctx);
    // Levels are numbered from 1 without gaps, like their placement tables.
    for (int n = 1; std::filesystem::exists(ctx.contentDir() / fmt::format("levels/level{0}.json", n)); ++n)
        BakeLevel(ctx, n);
    // All levels share the one rock mesh, and its colours come from level 1, which must therefore
    // exist.
    BakeRock(ctx, ctx.readJson("levels/level1.json").at("rock"));
    BakePortalPoint(ctx);
}

}  // namespace content_bake
