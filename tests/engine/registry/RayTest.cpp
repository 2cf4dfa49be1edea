#include <gtest/gtest.h>

// Camera rays feed physics casts: both headers in one file, one Ray type.
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"

namespace {

TEST(RayTest, AtFollowsTheDirectionAsItStandsAndGetPointMeasuresWorldUnits) {
    engine::Ray ray{{1, 0, 0}, {0, 0, 2}};
    EXPECT_EQ(ray.at(1.5f), glm::vec3(1, 0, 3));
    EXPECT_EQ(ray.getPoint(1.5f), glm::vec3(1, 0, 1.5f));
}

}  // namespace
