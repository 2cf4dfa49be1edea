#pragma once
// Reads the small subset of Wavefront OBJ our mesh files use: "v", "vt", "vn" and "f" lines
// (faces of three or more corners as "i", "i/j", "i//k" or "i/j/k", negative indices counting
// back), "#" comments; other statements (o, g, s, usemtl, mtllib) are skipped. OBJ files are
// authored right-handed, so x is mirrored and the winding reversed on the way in, which keeps
// the surface facing out in our left-handed world. Bad input gives an error naming the line.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

struct ObjParseResult {
    std::shared_ptr<Mesh> mesh;  // null on error
    std::string error;           // "line N: ..." when mesh is null
};

ObjParseResult parseObj(std::string_view text, std::string name = {});

}  // namespace engine
