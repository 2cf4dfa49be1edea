// The hall SceneLv/Lv0 and its meshes, from content/levels/hall.json: a checkered floor, three
// walls, and the sales center, equip center and elevator with their trigger zones and signs.

#include "tools/content-bake/HallGen.h"

#include <fmt/format.h>

#include "tools/content-bake/LowPolyMesh.h"
#include "tools/content-bake/SceneParts.h"

namespace content_bake {
namespace {

using ojson = nlohmann::ordered_json;

// One of the hall's places: a platform with its look, a sign above it and a trigger zone.
ojson Place(BakeContext& ctx, const std::string& name, const nlohmann::json& src, float scale) {
    // Missing colours throw through at(), before this place has written a mesh.
    const Rgb color = ParseColor(src.at("color").get<std::string>());
    const Rgb accent = ParseColor(src.at("accent").get<std::string>());
    const Rgb dark = Shade(color, 0.6f);
    LowPolyMesh look;
    // The accent disc is 0.12 high with radius 1.5; the coloured one starts on its top with radius
    // 1.3, which leaves an accent rim 0.2 wide.
    look.Prism(glm::vec3(0), 1.5f, 0.12f, 10, accent);
    look.Prism(glm::vec3(0, 0.12f, 0), 1.3f, 0.03f, 10, color);
    LowPolyMesh sign;
    // The zone stands on the ground, from y = 0 to 1.5, and at 2.4 across it is narrower than the
    // platform's 3.0. These are the node's own units, before its scale.
    ojson zone = {{"type", "BoxCollider"},
                  {"center", Vec({0, 0.75f, 0})},
                  {"size", Vec({2.4f, 1.5f, 2.4f})},
                  {"isTrigger", true}};
    ojson children = ojson::array();
    if (name == "SalesCenter") {
        // A counter with a stack of gold coins: minerals become gold here.
        look.Box(glm::vec3(0, 0.55f, 1.0f), glm::vec3(2.2f, 0.9f, 0.6f), color);
        look.Box(glm::vec3(0, 1.02f, 1.0f), glm::vec3(2.3f, 0.06f, 0.7f), accent);
        // The first coin rests on the counter top at 1.02 + 0.03 = 1.05. Each next one is 0.07
        // higher and 0.02 further along x; being 0.06 thick, they keep a gap of 0.01, so the stack
        // reads as separate coins.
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
        // The lower body runs from 2.15 up to 2.6, the height at which the dome is placed, and is
        // 0.01 narrower than it.
        sign.Prism(glm::vec3(0, 2.6f - 0.45f, 1.1f), 0.54f, 0.45f, 10, ParseColor("#2b2d42"), 1.0f);
        sign.Prism(glm::vec3(0, 3.15f, 1.1f), 0.12f, 0.2f, 6, ParseColor("#8d99ae"));
        sign.Box(glm::vec3(0.08f, 3.45f, 1.1f), glm::vec3(0.05f, 0.25f, 0.05f), ParseColor("#ffb703"));
        sign.Box(glm::vec3(0, 1.7f, 1.2f), glm::vec3(0.08f, 0.9f, 0.08f), dark);
    } else {
        // The elevator: a frame with a lift platform, closed when idle, glowing when it rides.
        look.Box(glm::vec3(-1.3f, 1.4f, 0.6f), glm::vec3(0.25f, 2.8f, 0.25f), dark);
        look.Box(glm::vec3(1.3f, 1.4f, 0.6f), glm::vec3(0.25f, 2.8f, 0.25f), dark);
        // The lintel's 2.85 reaches the outer faces of both posts (2.6 between centres plus 0.25),
        // and its underside at 2.775 dips into their tops at 2.8, so no gap shows.
        look.Box(glm::vec3(0, 2.9f, 0.6f), glm::vec3(2.85f, 0.25f, 0.3f), dark);
        sign.Prism(glm::vec3(0, 3.3f, 0.6f), 0.35f, 0.5f, 3, ParseColor("#ffffff"), 0.0f);
    }
    const std::string base = "Mesh/Hall/" + name;
    ctx.write(base + ".obj", look.Obj("SceneLv/Lv0: " + name));
    ctx.write(base + "Sign.obj", sign.Obj("SceneLv/Lv0: " + name + "'s sign"));
    const Rgb kind = color;
    // The trigger collider and FuncTriggerPoint sit on the same node as the platform mesh; the
    // place's name doubles as the enum value, so renaming a place changes both.
    ojson node =
        Node(name, V3(src.at("position")),
             {Renderer(base),
              zone,
              {{"type", "FuncTriggerPoint"}, {"funcTriggerEnum", name == "Elevator" ? "Elevator" : name}}});
    if (name == "Elevator") {
        LowPolyMesh idle, riding;
        // Each door is 1.15 wide around x = 0.6, from 0.025 to 1.175: it meets the post's inner
        // face (1.3 - 0.125) and leaves a slit of 0.05 between the doors.
        idle.Box(glm::vec3(-0.6f, 1.35f, 0.6f), glm::vec3(1.15f, 2.6f, 0.1f), Shade(kind, 0.85f));
        idle.Box(glm::vec3(0.6f, 1.35f, 0.6f), glm::vec3(1.15f, 2.6f, 0.1f), kind);
        riding.Box(glm::vec3(0, 0.2f, 0), glm::vec3(2.2f, 0.15f, 2.2f), accent);
        // Four bars climb from 0.6 to 2.25 and shrink from 2.4 to 1.5 wide.
        for (int i = 0; i < 4; ++i)
            riding.Box(glm::vec3(0, 0.6f + 0.55f * i, 0.6f), glm::vec3(2.4f - 0.3f * i, 0.06f, 0.06f),
                       ParseColor("#ffffff"));
        ctx.write(base + "Idle.obj", idle.Obj("SceneLv/Lv0: the elevator's closed doors"));
        ctx.write(base + "Riding.obj", riding.Obj("SceneLv/Lv0: the elevator riding"));
        ojson ride = Node("Riding", glm::vec3(0), {Renderer(base + "Riding")});
        // The prefab starts with the closed doors showing; Riding is present but switched off.
        ride["active"] = false;
        children.push_back(Node("Idle", glm::vec3(0), {Renderer(base + "Idle")}));
        children.push_back(ride);
    }
    children.push_back(Node("Sign", glm::vec3(0), {Renderer(base + "Sign")}));
    node["children"] = children;
    // The scale sits on the place's node, so it covers the platform, zone, sign and doors
    // together, while the position from the content stays unscaled.
    node["scale"] = Vec(glm::vec3(scale));
    return node;
}

}  // namespace

// Writes the floor and wall meshes first, then each place's meshes as its node is built, and last
// the prefab that refers to them all. The hall is centred on the origin, with its back wall at +z
// and its open side at -z.
void BakeHall(BakeContext& ctx) {
    const nlohmann::json src = ctx.readJson("levels/hall.json");
    const glm::vec2 size = V2(src.at("size"));
    const Rgb f0 = ParseColor(src.at("floor").at(0).get<std::string>()),
              f1 = ParseColor(src.at("floor").at(1).get<std::string>());
    const Rgb wall = ParseColor(src.at("wall").get<std::string>()),
              trim = ParseColor(src.at("trim").get<std::string>());
    LowPolyMesh floor;
    const float t = 2.0f;  // floor tile size
    // The tile counts are cut to whole numbers, so the sides of `size` should be multiples of 2:
    // 12 gives six tiles centred from -5 to 5. Tile tops lie at y = 0.
    for (int i = 0; i < static_cast<int>(size.x / t); ++i)
        for (int k = 0; k < static_cast<int>(size.y / t); ++k)
            floor.Box(glm::vec3(-size.x / 2 + (i + 0.5f) * t, -0.05f, -size.y / 2 + (k + 0.5f) * t),
                      glm::vec3(t, 0.1f, t), (i + k) % 2 ? f0 : f1);
    // A runner from the entrance to the elevator, and a round rug in front of the three places.
    const Rgb rug = ParseColor(src.at("rug").get<std::string>());
    const glm::vec3 lift = V3(src.at("places").at("Elevator").at("position"));
    // Runs from the open edge to the elevator: with a depth of 16 and the elevator at z = 5, the
    // centre is -1.5 and the length 13, so it covers -8 to 5. Its top is at 0.01 and the round
    // rug's at 0.012, which keeps the two surfaces from coinciding where they overlap.
    floor.Box(glm::vec3(lift.x, 0.005f, (lift.z - size.y / 2) / 2),
              glm::vec3(2.0f, 0.01f, lift.z + size.y / 2), rug);
    floor.Prism(glm::vec3(lift.x, 0.0f, 2.0f), 1.6f, 0.012f, 16, Shade(rug, 1.2f));
    ctx.write("Mesh/Hall/Floor.obj", floor.Obj("SceneLv/Lv0: the checkered floor"));
    LowPolyMesh walls;
    const float h = 3.0f;
    // The walls stand outside the floor area, inner faces on its edge. The back wall is 0.8 wider
    // than the floor to cover the ends of both side walls, each 0.4 thick.
    walls.Box(glm::vec3(0, h / 2, size.y / 2 + 0.2f), glm::vec3(size.x + 0.8f, h, 0.4f), wall);
    walls.Box(glm::vec3(-size.x / 2 - 0.2f, h / 2, 0), glm::vec3(0.4f, h, size.y), Shade(wall, 0.92f));
    walls.Box(glm::vec3(size.x / 2 + 0.2f, h / 2, 0), glm::vec3(0.4f, h, size.y), Shade(wall, 0.92f));
    // The trim lies on the wall tops and is 0.1 thicker than the walls, so it overhangs them by
    // 0.05 on each face.
    walls.Box(glm::vec3(0, h + 0.1f, size.y / 2 + 0.2f), glm::vec3(size.x + 1.0f, 0.2f, 0.5f), trim);
    walls.Box(glm::vec3(-size.x / 2 - 0.2f, h + 0.1f, 0), glm::vec3(0.5f, 0.2f, size.y), trim);
    walls.Box(glm::vec3(size.x / 2 + 0.2f, h + 0.1f, 0), glm::vec3(0.5f, 0.2f, size.y), trim);
    // A low rail on the open side, with a gap to walk through.
    walls.Box(glm::vec3(-size.x / 4 - 1.0f, 0.3f, -size.y / 2), glm::vec3(size.x / 2 - 2.0f, 0.6f, 0.3f),
              trim);
    // Each rail runs from x = 2 to the side edge, so the gap is 4 wide whatever the hall's width;
    // for 12, the centre is 4 and the length 4. The hall must be wider than 4 for the rails to
    // have any length.
    walls.Box(glm::vec3(size.x / 4 + 1.0f, 0.3f, -size.y / 2), glm::vec3(size.x / 2 - 2.0f, 0.6f, 0.3f),
              trim);
    for (float x : {-size.x / 2 + 1.5f, size.x / 2 - 1.5f}) {
        walls.Prism(glm::vec3(x, 0, size.y / 2 - 1.0f), 0.45f, 0.5f, 8, ParseColor("#c97b4a"), 0.8f);
        // The foliage starts at 0.45, just below the pot's rim at 0.5, to hide the joint.
        walls.Prism(glm::vec3(x, 0.45f, size.y / 2 - 1.0f), 0.55f, 0.9f, 7, ParseColor("#4caf6a"), 0.0f);
    }
    ctx.write("Mesh/Hall/Walls.obj", walls.Obj("SceneLv/Lv0: walls, rail and plants"));
    // The collider is a slab 1 thick whose top is at y = 0, level with the tiles.
    ojson floorNode =
        Node("Floor", glm::vec3(0),
             {Renderer("Mesh/Hall/Floor"),
              {{"type", "BoxCollider"}, {"center", Vec({0, -0.5f, 0})}, {"size", Vec({size.x, 1, size.y})}}});
    floorNode["tag"] = "Ground";
    ojson wallNode = Node("Walls", glm::vec3(0), {Renderer("Mesh/Hall/Walls")});
    ojson colliders = ojson::array();
    // These boxes repeat the three walls' centres and sizes with the height written out as 1.5 and
    // 3, so a change to `h` has to be made here too. The rail and plants get no collider.
    for (auto [c, s] : {std::pair{glm::vec3(0, 1.5f, size.y / 2 + 0.2f), glm::vec3(size.x + 0.8f, 3, 0.4f)},
                        std::pair{glm::vec3(-size.x / 2 - 0.2f, 1.5f, 0), glm::vec3(0.4f, 3, size.y)},
                        std::pair{glm::vec3(size.x / 2 + 0.2f, 1.5f, 0), glm::vec3(0.4f, 3, size.y)}})
        colliders.push_back({{"type", "BoxCollider"}, {"center", Vec(c)}, {"size", Vec(s)}});
    wallNode["children"] = ojson::array();
    // Each collider goes on a child node of its own at the origin; the box's centre alone places
    // it.
    for (size_t i = 0; i < colliders.size(); ++i)
        wallNode["children"].push_back(Node(fmt::format("Wall{0}", i), glm::vec3(0), {colliders[i]}));

    ojson root;
    root["name"] = "Lv0";
    ojson children = ojson::array({Sun(src.at("sun")), floorNode, wallNode, Node("BuildRoot", glm::vec3(0))});
    // Place also writes the meshes of each place, so this loop has to run before the prefab is
    // written. One `placeScale` serves all three.
    for (const char* name : {"SalesCenter", "EquipCenter", "Elevator"})
        children.push_back(Place(ctx, name, src.at("places").at(name), src.at("placeScale").get<float>()));
    root["children"] = children;
    ctx.writeJson("SceneLv/Lv0.prefab.json", root);
}

}  // namespace content_bake
