// The player's character from content/character/player.json: a low-poly demolition worker in a
// hard hat, one OBJ mesh per moving part (Mesh/Character/*), and the template "Character/Player"
// with its mover, blob shadow, tuning values and idle/walk clips; and "Character/MainCamera", the
// main camera's follow offset and lens.

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tools/content-bake/Bake.h"
#include "tools/content-bake/ContentJson.h"
#include "tools/content-bake/FacetMesh.h"

namespace content_bake {
namespace {

using nlohmann::json;

constexpr const char* kCharacterSource = "character/player.json";

// Filled by position in bakeCharacter, and the members share one type, so a changed order would
// still compile and only swap colours.
struct CharacterPalette {
    glm::vec3 skin, helmet, brim, vest, stripe, shirt, trousers, boots, eyes, cheeks;
};

// Each part is modelled around its joint, so the clips turn it at the hip, shoulder or neck.
FacetMesh leg(const CharacterPalette& p) {
    // The trousers span y -1.1 to 0 and the boot -1.26 to -1.04, so they overlap by 0.06. With the
    // hip placed at 1.3 the sole ends up at 0.04. The boot is moved towards +z, the side the face
    // is on.
    FacetMesh m;
    m.taperedBox({0, -0.55f, 0}, {0.46f, 0.5f}, {0.5f, 0.54f}, 1.1f, p.trousers);
    m.box({0, -1.15f, 0.07f}, {0.5f, 0.22f, 0.66f}, p.boots);
    return m;
}

// The side is -1 for the left arm and 1 for the right; it only mirrors the hand's small sideways
// offset.
FacetMesh arm(const CharacterPalette& p, float side) {
    FacetMesh m;
    m.taperedBox({0, -0.42f, 0}, {0.3f, 0.32f}, {0.38f, 0.4f}, 0.84f, p.shirt);
    m.box({side * 0.01f, -0.98f, 0.02f}, {0.3f, 0.26f, 0.32f}, p.skin);
    return m;
}

FacetMesh torso(const CharacterPalette& p) {
    FacetMesh m;
    // The vest widens upwards, and the band's sizes are fitted to that taper. At the band's lower
    // edge, y 0.42, the vest is 1.0 + 0.28 * 0.35 = 1.098 wide and the band 1.1, so a new vest
    // shape needs new band sizes or the band sinks in.
    m.taperedBox({0, 0.6f, 0}, {1.0f, 0.62f}, {1.28f, 0.7f}, 1.2f, p.vest);
    // The reflective band around the vest, and the shirt at the collar.
    m.taperedBox({0, 0.5f, 0}, {1.1f, 0.67f}, {1.15f, 0.69f}, 0.16f, p.stripe);
    // The collar spans 1.14 to 1.22, so only its top 0.02 shows above the vest.
    m.box({0, 1.18f, 0}, {0.56f, 0.08f, 0.5f}, p.shirt);
    return m;
}

FacetMesh head(const CharacterPalette& p) {
    FacetMesh m;
    m.taperedBox({0, 0.5f, 0}, {0.78f, 0.74f}, {0.84f, 0.8f}, 0.8f, p.skin);
    for (float side : {-1.0f, 1.0f}) {
        // The back of the eye at z 0.385 sits just inside the face, which is at about 0.387 at
        // this height, and its front stands out at 0.425.
        m.box({side * 0.19f, 0.55f, 0.405f}, {0.11f, 0.17f, 0.04f}, p.eyes);
        m.box({side * 0.29f, 0.36f, 0.405f}, {0.13f, 0.08f, 0.03f}, p.cheeks);
    }
    // The hard hat: an eight-sided dome with a brim that juts out over the face.
    m.prism({0, 0.86f, 0}, 0.5f, 0.36f, 0.32f, 8, p.helmet, 22.5f);
    // This tier continues the one below: that one ends at 0.86 + 0.32 = 1.18 with radius 0.36,
    // where this one starts. Both need the same number of sides and the same turn for their edges
    // to meet.
    m.prism({0, 1.18f, 0}, 0.36f, 0.16f, 0.12f, 8, p.helmet, 22.5f);
    m.taperedBox({0, 0.88f, 0.16f}, {1.02f, 1.12f}, {1.0f, 1.08f}, 0.07f, p.brim);
    m.box({0, 1.06f, 0}, {0.12f, 0.3f, 0.86f}, p.brim);
    return m;
}

// The position is where the part's joint sits in the Model node, since the meshes have their joint
// at the origin. The explicit json::array keeps a single component a list.
json meshNode(const std::string& name, const std::string& mesh, glm::vec3 position) {
    return {{"name", name},
            {"position", {position.x, position.y, position.z}},
            {"components", json::array({{{"type", "MeshRenderer"}, {"mesh", "Mesh/Character/" + mesh}}})}};
}

}  // namespace

// The palette is read before the first mesh is written, but tuning, controller, shadow and camera
// come later, so an error in one of those is raised after the meshes have been handed to
// context.write.
void bakeCharacter(BakeContext& context) {
    json doc = context.readJson(kCharacterSource);
    // The "content/" prefix only completes the path for error messages; readJson takes the path
    // without it.
    ContentJson src{"content/" + std::string(kCharacterSource), doc};
    const json& pal = src.at(doc, "palette");
    CharacterPalette p{src.colour(pal, "skin"),     src.colour(pal, "helmet"), src.colour(pal, "helmetBrim"),
                       src.colour(pal, "vest"),     src.colour(pal, "stripe"), src.colour(pal, "shirt"),
                       src.colour(pal, "trousers"), src.colour(pal, "boots"),  src.colour(pal, "eyes"),
                       src.colour(pal, "cheeks")};
    // One leg mesh serves both sides, as LegL and LegR below differ only in position. The arms
    // need two because of the mirrored hand.
    context.write("Mesh/Character/Leg.obj", leg(p).obj("the character's leg, hip at the origin"));
    context.write("Mesh/Character/ArmL.obj",
                  arm(p, -1).obj("the character's left arm, shoulder at the origin"));
    context.write("Mesh/Character/ArmR.obj",
                  arm(p, 1).obj("the character's right arm, shoulder at the origin"));
    context.write("Mesh/Character/Torso.obj", torso(p).obj("the character's body, hips at the origin"));
    context.write("Mesh/Character/Head.obj",
                  head(p).obj("the character's head in its hard hat, neck at the origin"));

    const json& tuning = src.at(doc, "tuning");
    const json& mover = src.at(doc, "controller");
    const json& shadow = src.at(doc, "shadow");
    glm::vec3 centre = src.vec3(mover, "center");
    // The joints fit the part sizes: the torso starts at 1.25 and is 1.2 high, so the neck is at
    // 2.45. States and transitions are copied as they stand, with only their presence checked, so
    // the source must use the parameter name "Moving" itself.
    json model = {
        {"name", "Model"},
        {"components", json::array({{{"type", "Animator"},
                                     {"parameters", json::array({"Moving"})},
                                     {"states", src.at(doc, "states")},
                                     {"transitions", src.at(doc, "transitions")}}})},
        {"children",
         json::array({meshNode("LegL", "Leg", {-0.27f, 1.3f, 0}), meshNode("LegR", "Leg", {0.27f, 1.3f, 0}),
                      meshNode("Torso", "Torso", {0, 1.25f, 0}), meshNode("Head", "Head", {0, 2.45f, 0}),
                      meshNode("ArmL", "ArmL", {-0.78f, 2.3f, 0}),
                      meshNode("ArmR", "ArmR", {0.78f, 2.3f, 0})})}};
    // The animator entry repeats the name of the child node built above, so the two have to change
    // together. Numbers outside the given limits stop the bake; detectDistance is the one here
    // that may be negative.
    json player = {
        {"name", "Player"},
        {"tag", "Player"},
        {"components", json::array({{{"type", "CharacterController"},
                                     {"radius", src.number(mover, "radius", 0.01f, 10)},
                                     {"height", src.number(mover, "height", 0.01f, 20)},
                                     {"center", {centre.x, centre.y, centre.z}},
                                     {"stepOffset", src.number(mover, "stepOffset", 0, 5)}},
                                    {{"type", "BlobShadow"},
                                     {"size", src.number(shadow, "size", 0, 10)},
                                     {"opacity", src.number(shadow, "opacity", 0, 1)}},
                                    {{"type", "PlayerController"},
                                     {"animator", "Model"},
                                     {"character", "."},
                                     {"moveSpeed", src.number(tuning, "moveSpeed", 0, 10)},
                                     {"smooth", src.number(tuning, "smooth", 0, 100)},
                                     {"detectDistance", src.number(tuning, "detectDistance", -10, 10)},
                                     {"putIntervalTime", src.number(tuning, "putIntervalTime", 0, 60)}}})},
        {"children", json::array({model})}};
    context.writeJson("Character/Player.prefab.json", player);

    const json& cam = src.at(doc, "camera");
    glm::vec3 offset = src.vec3(cam, "offset");
    // The source colour has no alpha, so 1 is added to give the four numbers that colourJson
    // writes.
    context.writeJson(
        "Character/MainCamera.prefab.json",
        json{
            {"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"components",
             json::array({{{"type", "Camera"},
                           {"fieldOfView", src.number(cam, "fieldOfView", 1, 179)},
                           {"backgroundColor", colourJson(glm::vec4(src.colour(cam, "backgroundColor"), 1))}},
                          {{"type", "CameraController"}, {"offset", {offset.x, offset.y, offset.z}}}})}});
}

}  // namespace content_bake
