/*
 * Gives objects the rotation of a camera, or only its heading when `upright` is set. Enabled
 * components sit in one list of raw pointers, which turnAll() walks.
 */
#include "engine/render/FaceCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

std::vector<FaceCamera*>& active() {
    static std::vector<FaceCamera*> list;
    return list;
}

void forget(FaceCamera* f) {
    auto& list = active();
    list.erase(std::remove(list.begin(), list.end(), f), list.end());
}

}  // namespace

bool FaceCamera::turn() {
    Camera* eye = camera ? camera.get() : Camera::main();
    if (!eye || !eye->transform()) return false;
    glm::quat rotation = eye->transform()->rotation();
    if (upright) {
        glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        // Straight down or up has no heading; keep the camera's up as the way forward then.
        if (std::abs(forward.x) + std::abs(forward.z) < 1e-6f) forward = rotation * glm::vec3(0, 1, 0);
        // Heading about y, measured from +z: a forward of +z gives 0, +x gives 90 degrees.
        float yaw = std::atan2(forward.x, forward.z);
        rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    }
    transform()->setRotation(rotation);
    return true;
}

// Nothing set off by turn() may enable or disable a FaceCamera, as that would change the list
// under this loop.
void FaceCamera::turnAll() {
    for (FaceCamera* f : active()) f->turn();
}

void FaceCamera::OnEnable() {
    // Removing first keeps the object from being listed twice.
    forget(this);
    active().push_back(this);
}

void FaceCamera::OnDisable() {
    forget(this);
}

FaceCamera::~FaceCamera() {
    forget(this);
}

}  // namespace engine
