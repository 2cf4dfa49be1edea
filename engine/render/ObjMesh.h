#pragma once
// Reads the small subset of Wavefront OBJ our mesh files use: "v", "vt", "vn" and "f" lines
// (faces of three or more corners as "i", "i/j", "i//k" or "i/j/k", negative indices counting
// back), "#" comments; other statements (o, g, usemtl, mtllib) are skipped. Two common
// extensions carry the flat-coloured low-poly look without materials per face:
//   v x y z r g b [a]   a vertex colour, each part 0..1 ("v x y z w" is accepted, w ignored);
//                       once any vertex has one, the others are white
//   s off / s 0         faces that follow share no vertices (so each gets its own face normal,
//                       flat shading); "s 1" (or any group) goes back to shared, smooth corners
// A face whose corners carry "vn" normals keeps them either way. OBJ files are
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
