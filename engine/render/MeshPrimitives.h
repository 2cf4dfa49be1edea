#pragma once
// Generated meshes for the built-in shapes, all centred on the origin with the sizes the data
// assume: cube 1 × 1 × 1; sphere of diameter 1; cylinder and capsule 2 high with radius 0.5 along
// y; cone 1 high with a base of radius 0.5 (base at y = -0.5, tip at y = 0.5); plane 10 × 10 in
// x-z facing up; quad 1 × 1 in x-y facing -z (towards a camera that looks along +z).
// Each call builds a new mesh; shared() hands out one cached copy per shape.

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Cone, Quad };

class MeshPrimitives {
  public:
    static std::shared_ptr<Mesh> create(PrimitiveType type);
    static const std::shared_ptr<Mesh>& shared(PrimitiveType type);

    static std::shared_ptr<Mesh> cube();
    static std::shared_ptr<Mesh> sphere(int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> cylinder(int segments = 24);
    static std::shared_ptr<Mesh> capsule(int segments = 24, int ringsPerCap = 8);
    static std::shared_ptr<Mesh> plane(int divisions = 10);
    static std::shared_ptr<Mesh> cone(int segments = 24);
    static std::shared_ptr<Mesh> quad();
};

std::string_view primitiveName(PrimitiveType type);

}  // namespace engine
