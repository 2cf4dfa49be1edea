/*
 * Builds the props of a level's border out of prisms and boxes appended to a mesh the caller owns.
 * BorderProp picks a builder by the style's name, and the builder scales all its offsets and radii
 * by the size, so a prop keeps its proportions. Parts overlap on purpose, since each is a closed
 * solid of its own and a mere touch could show a gap.
 */
#include "tools/content-bake/LevelProps.h"

#include "tools/content-bake/Bake.h"

namespace content_bake {
namespace {

// A low tree: trunk and two stacked cones.
void Cone(LowPolyMesh& m, const glm::vec3& at, float size, const Rgb& trunk, const Rgb& leaves) {
    m.Prism(at, 0.12f * size, 0.5f * size, 5, trunk);
    // The crown starts at 0.4 while the trunk reaches 0.5, so the trunk ends inside it. The upper
    // cone ends at 1.55 times the size.
    m.Prism(at + glm::vec3(0, 0.4f * size, 0), 0.6f * size, 0.8f * size, 7, leaves, 0.0f);
    m.Prism(at + glm::vec3(0, 0.85f * size, 0), 0.45f * size, 0.7f * size, 7, Shade(leaves, 1.12f), 0.0f);
}

// A tall pine: three narrowing tiers with snow-light tips.
void Pine(LowPolyMesh& m, const glm::vec3& at, float size, const Rgb& trunk, const Rgb& leaves) {
    m.Prism(at, 0.1f * size, 0.4f * size, 5, trunk);
    // Tiers start at 0.3, 0.72 and 1.14 and are 0.6 high, so each reaches 0.18 into the next, with
    // radii 0.55, 0.42 and 0.29.
    for (int i = 0; i < 3; ++i) {
        const float r = (0.55f - 0.13f * static_cast<float>(i)) * size;
        m.Prism(at + glm::vec3(0, (0.3f + 0.42f * static_cast<float>(i)) * size, 0), r, 0.6f * size, 6,
                Shade(leaves, 1.0f + 0.08f * static_cast<float>(i)), 0.0f);
    }
    m.Prism(at + glm::vec3(0, 1.45f * size, 0), 0.12f * size, 0.2f * size, 6, ParseColor("#f4f8fb"), 0.0f);
}

// A saguaro: a ribbed column with two raised arms and a flower on top.
void Cactus(LowPolyMesh& m, const glm::vec3& at, float size, const Rgb& body, const Rgb& light) {
    m.Prism(at, 0.18f * size, 1.3f * size, 7, body, 0.85f);
    // The arm starts at x 0.08, inside the column of radius 0.18, and its upright part rises from
    // the arm's outer end.
    m.Box(at + glm::vec3(0.28f * size, 0.55f * size, 0), glm::vec3(0.4f * size, 0.16f * size, 0.16f * size),
          light);
    m.Prism(at + glm::vec3(0.42f * size, 0.55f * size, 0), 0.09f * size, 0.45f * size, 6, light, 0.8f);
    m.Box(at + glm::vec3(-0.25f * size, 0.8f * size, 0), glm::vec3(0.34f * size, 0.14f * size, 0.14f * size),
          light);
    m.Prism(at + glm::vec3(-0.38f * size, 0.8f * size, 0), 0.08f * size, 0.35f * size, 6, light, 0.8f);
    m.Prism(at + glm::vec3(0, 1.3f * size, 0), 0.1f * size, 0.08f * size, 6, ParseColor("#ff7a9a"));
}

// A cluster of three glowing crystal spikes on a dark foot.
void Crystal(LowPolyMesh& m, const glm::vec3& at, float size, const Rgb& foot, const Rgb& glow) {
    m.Prism(at, 0.35f * size, 0.15f * size, 6, foot, 0.7f);
    // Spikes start at 0.1, below the foot's top at 0.15, so they look grown into it. The 45 degree
    // start turns the flat sides of this one towards the axes.
    m.Prism(at + glm::vec3(0, 0.1f * size, 0), 0.2f * size, 1.4f * size, 4, glow, 0.0f, 0, -1, 45.0f);
    m.Prism(at + glm::vec3(0.22f * size, 0.1f * size, 0.1f * size), 0.13f * size, 0.8f * size, 4,
            Shade(glow, 1.15f), 0.0f);
    m.Prism(at + glm::vec3(-0.18f * size, 0.1f * size, -0.12f * size), 0.11f * size, 0.65f * size, 4,
            Shade(glow, 0.85f), 0.0f, 0, -1, 20.0f);
}

}  // namespace

// The two colours change role with the style: trunk is also the cactus body and the crystal's
// foot, leaves its arms and the glow. Names must match exactly.
void BorderProp(LowPolyMesh& m, const glm::vec3& at, float size, const BorderLook& look) {
    if (look.style.empty() || look.style == "cone") return Cone(m, at, size, look.trunk, look.leaves);
    if (look.style == "pine") return Pine(m, at, size, look.trunk, look.leaves);
    if (look.style == "cactus") return Cactus(m, at, size, look.trunk, look.leaves);
    if (look.style == "crystal") return Crystal(m, at, size, look.trunk, look.leaves);
    throw BakeError("unknown border style \"" + look.style + "\"");
}

}  // namespace content_bake
