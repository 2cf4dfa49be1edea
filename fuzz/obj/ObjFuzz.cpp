// Feeds arbitrary bytes to the OBJ mesh reader. A mesh it accepts must be one the renderer can
// draw as is (whole triangles, every index inside the vertices, one normal and one texture
// coordinate per vertex); a refusal must say why.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/ObjMesh.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ObjParseResult result = engine::parseObj(text, "Fuzz");
    if (!result.mesh) {
        if (result.error.empty()) std::abort();
        return 0;
    }
    const engine::Mesh& mesh = *result.mesh;
    if (mesh.indices().size() % 3 != 0) std::abort();
    for (std::uint32_t index : mesh.indices())
        if (index >= mesh.vertexCount()) std::abort();
    if (mesh.normals().size() != mesh.vertexCount() || mesh.uvs().size() != mesh.vertexCount()) std::abort();
    return 0;
}
