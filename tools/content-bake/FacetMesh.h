#pragma once
// A flat-shaded, vertex-coloured low-poly mesh built from boxes, tapered boxes and prisms, written
// as OBJ with `s off` (every face its own corners and colour). Positions are given in the game's
// axes (x right, y up, z forward); the file is written right-handed, as the reader expects.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace content_bake {

class FacetMesh {
  public:
    // A box centred on `centre`, `bottom` wide and deep at its base and `top` at its top.
    void box(glm::vec3 centre, glm::vec3 size, glm::vec3 colour);
    void taperedBox(glm::vec3 centre, glm::vec2 bottom, glm::vec2 top, float height, glm::vec3 colour);
    // An upright prism with `sides` faces, its base centred on `base`.
    void prism(glm::vec3 base, float bottomRadius, float topRadius, float height, int sides, glm::vec3 colour,
               float degrees = 0);
    // One face; its corners in any winding, turned to face away from `inside`.
    void face(std::vector<glm::vec3> corners, glm::vec3 inside, glm::vec3 colour);

    std::string obj(const std::string& comment) const;

  private:
    struct Face {
        std::vector<glm::vec3> corners;
        glm::vec3 colour;
    };
    std::vector<Face> faces_;
};

}  // namespace content_bake
