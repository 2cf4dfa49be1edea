// Building families: PoolPrototype/Building/BuildingGo{model}_{1..5} with their piece meshes
// under Mesh/Building/, from content/buildings/families.json.

#include <fmt/format.h>

#include "tools/content-bake/Bake.h"
#include "tools/content-bake/BuildingPieces.h"
#include "tools/content-bake/TemplateJson.h"

namespace content_bake {

// Each variant is checked before its own meshes go out, and the prefab that refers to them is
// written last. An error in a later variant stops the bake when earlier ones have already been
// passed to ctx.write.
void bakeBuildings(BakeContext& ctx) {
    const nlohmann::json doc = ctx.readJson("buildings/families.json");
    for (const nlohmann::json& family : doc.at("families")) {
        const int model = family.at("model").get<int>();
        const std::string style = family.at("style").get<std::string>();
        const glm::vec2 footprint(family.at("footprint").at(0).get<float>(),
                                  family.at("footprint").at(1).get<float>());
        const nlohmann::json& variants = family.at("variants");
        // The prefab names end in _1 to _5, so a family has to supply exactly that many.
        if (variants.size() != 5)
            throw BakeError(
                fmt::format("content/buildings/families.json: model {0} needs 5 variants", model));
        for (size_t v = 0; v < variants.size(); ++v) {
            const std::string name = fmt::format("BuildingGo{0}_{1}", model, v + 1);
            BuildingShape shape = MakeBuilding(style, footprint, variants[v]);
            // The count follows from the floors: a house has 5 pieces above its walls and 4 per
            // floor, so 2 floors give 13, while 4 floors give 21 and stop here.
            if (shape.pieces.size() < 8 || shape.pieces.size() > 20)
                throw BakeError(
                    fmt::format("{0}: {1} pieces, a building has 8 to 20", name, shape.pieces.size()));

            nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
            nlohmann::ordered_json refs = nlohmann::ordered_json::array();
            for (size_t i = 0; i < shape.pieces.size(); ++i) {
                LowPolyMesh& piece = shape.pieces[i];
                // Each piece is written around its own centre, so it shrinks and tumbles in place.
                const glm::vec3 centre = (piece.Min() + piece.Max()) * 0.5f;
                // The centre has to be taken before this shift. It becomes the node position
                // below, which puts the piece back in place: a piece from y 1 to 2 is written as
                // -0.5 to 0.5 and placed at 1.5.
                piece.Shift(-centre);
                const std::string mesh = fmt::format("Mesh/Building/{0}/Piece{1}", name, i);
                ctx.write(mesh + ".obj",
                          piece.Obj(fmt::format("{0}, piece {1} of {2}", name, i, shape.pieces.size())));
                nlohmann::ordered_json node =
                    Node(fmt::format("Piece{0}", i), centre,
                         {{{"type", "MeshRenderer"}, {"mesh", mesh}}, {{"type", "Fragment"}}});
                node["layer"] = "Fragment";  // loose pieces fall through each other
                pieces.push_back(std::move(node));
                // The path repeats the node names Body and Piece{i}, and the list keeps the
                // top-first order of shape.pieces.
                refs.push_back(fmt::format("Body/Piece{0}", i));
            }
            nlohmann::ordered_json root;
            root["name"] = name;
            root["layer"] = "Building";
            // The root stands on the ground, so a height of 3 puts the collider's centre at y 1.5.
            // The shadow follows the longer side: 2 by 1.6 gives 3.
            root["components"] = nlohmann::ordered_json::array(
                {{{"type", "BuildingGo"}, {"fragmentCount", shape.pieces.size()}, {"fragments", refs}},
                 {{"type", "BoxCollider"},
                  {"center", Vec(glm::vec3(0, shape.size.y / 2, 0))},
                  {"size", Vec(shape.size)}},
                 {{"type", "BlobShadow"},
                  {"size", Round(std::max(shape.size.x, shape.size.z) * 1.5f)},
                  {"opacity", 0.35}}});
            nlohmann::ordered_json body;
            body["name"] = "Body";
            body["children"] = pieces;
            root["children"] = nlohmann::ordered_json::array({body});
            ctx.writeJson("PoolPrototype/Building/" + name + ".prefab.json", root);
        }
    }
}

}  // namespace content_bake
