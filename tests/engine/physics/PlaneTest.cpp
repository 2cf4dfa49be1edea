// [engine][physics] rays against planes

#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/Plane.h"

using namespace engine;

namespace {

// Checks the plane's ray distances, signed point distances and closest points against values
// worked out by hand. Ray distances count along the unit direction: (3, 0, 4) becomes (0.6, 0,
// 0.8), so the plane z = 5 is 5 / 0.8 = 6.25 away.
TEST(PlaneTest, RaycastGivesTheDistanceAlongTheNormalisedRay) {
    Plane facingCamera({0, 0, -1}, {0, 0, 5});  // z = 5, facing a camera that looks along +z
    struct Case {
        const char* label;
        Ray ray;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"straight on", {{0, 0, 0}, {0, 0, 1}}, 5.0f},
        {"long direction", {{0, 0, 0}, {0, 0, 10}}, 5.0f},
        {"slanted", {{0, 0, 0}, {3, 0, 4}}, 6.25f},
        {"from behind", {{0, 0, 9}, {0, 0, -1}}, 4.0f},
        {"pointing away", {{0, 0, 0}, {0, 0, -1}}, std::nullopt},
        {"parallel", {{0, 0, 0}, {1, 0, 0}}, std::nullopt},
        {"no direction", {{0, 0, 0}, {0, 0, 0}}, std::nullopt},
        {"on the plane", {{1, 1, 5}, {0, 0, 1}}, 0.0f},
    };
    for (const auto& c : cases) {
        auto got = facingCamera.raycast(c.ray);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.label;
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-5f) << c.label;
        }
    }
    // getPoint has to normalise just as raycast does: 6.25 along (0.6, 0, 0.8) gives (3.75, 0, 5),
    // while the raw direction would overshoot to (18.75, 0, 25).
    glm::vec3 hit = Ray{{0, 0, 0}, {3, 0, 4}}.getPoint(*facingCamera.raycast(Ray{{0, 0, 0}, {3, 0, 4}}));
    EXPECT_NEAR(hit.z, 5.0f, 1e-5f);
    EXPECT_NEAR(hit.x, 3.75f, 1e-5f);
}

TEST(PlaneTest, DistancesAndClosestPoints) {
    Plane p({0, 2, 0}, {0, 1, 0});  // y = 1, normal normalised
    EXPECT_NEAR(p.getDistanceToPoint({4, 3, 4}), 2.0f, 1e-6f);
    EXPECT_NEAR(p.getDistanceToPoint({0, -1, 0}), -2.0f, 1e-6f);
    EXPECT_EQ(p.closestPointOnPlane({4, 3, -2}), glm::vec3(4, 1, -2));
    // A zero normal has no direction to normalise, so the plane falls back to facing +y.
    EXPECT_EQ(Plane({0, 0, 0}, {0, 0, 0}).normal, glm::vec3(0, 1, 0));
}

}  // namespace
