/*
 * Runs placeInWorld() over a table of awkward placements and compares the bytes of each result
 * with glm's translation * rotation * scale, with the parent's matrix on the left where there is
 * one. No scene or engine is set up: the parents are plain matrices on the stack.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/core/TransformMath.h"

using namespace engine;

namespace {

// The world matrix must match glm's formula to the bit, signs of zero included: stored
// placements, physics and pictures were all made with it.
TEST(TransformMathTest, PlacesAsGlmDoesToTheBit) {
    // A turned parent with uneven scale and one mirrored axis, so that its upper 3x3 part is no
    // pure rotation.
    const glm::mat4 skewed =
        glm::scale(glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(1, 2, 3)), {3, -1, 0.5f});
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {-0.0f, 1e-30f, -7.25f});
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        // Null stands for an object at the root.
        const glm::mat4* parent;
    };
    const Case cases[] = {
        {"identity", {0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}, nullptr},
        {"negative zeros", {-0.0f, -0.0f, 0.0f}, {1, -0.0f, 0, -0.0f}, {-0.0f, 1, -1}, nullptr},
        {"half turns", {1, -2, 3}, Transform::eulerToQuat({0, 180, 0}), {1, 1, 1}, &moved},
        {"quarter turns, mirrored", {-5, 0, 0}, Transform::eulerToQuat({90, 0, 90}), {-1, 2, -3}, &skewed},
        {"squashed flat", {0.1f, 0.2f, 0.3f}, Transform::eulerToQuat({10, 20, 30}), {0, 1, 0}, &skewed},
        {"unnormalised turn", {4, 4, 4}, {2, 0.5f, -1, 0.25f}, {1, 1, 1}, &moved},
        {"tiny and huge",
         {1e-40f, -3e38f, 1e-20f},
         Transform::eulerToQuat({0, 0, 45}),
         {1e-20f, 1e20f, 1},
         &moved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::mat4 expected = glm::translate(glm::mat4(1.0f), c.position) * glm::mat4_cast(c.rotation) *
                             glm::scale(glm::mat4(1.0f), c.scale);
        // Left out for a root, because multiplying by an identity matrix is not neutral to the
        // bit: adding the zero products can turn -0 into +0.
        if (c.parent) expected = *c.parent * expected;
        const glm::mat4 got = placeInWorld(c.parent, c.position, c.rotation, c.scale);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);
    }
}

}  // namespace
