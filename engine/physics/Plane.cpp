/*
 * Works on the form dot(normal, p) + distance = 0: the constructor fixes both terms, and the
 * closest point and the ray cast are built on the signed distance.
 */
#include "engine/physics/Plane.h"

#include <cmath>

namespace engine {

Plane::Plane(const glm::vec3& n, const glm::vec3& point) {
    float len = glm::length(n);
    normal = len > 0 ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    distance = -glm::dot(normal, point);
}

float Plane::getDistanceToPoint(const glm::vec3& point) const {
    return glm::dot(normal, point) + distance;
}

glm::vec3 Plane::closestPointOnPlane(const glm::vec3& point) const {
    return point - normal * getDistanceToPoint(point);
}

std::optional<float> Plane::raycast(const Ray& ray) const {
    float len = glm::length(ray.direction);
    if (len <= 0) return std::nullopt;
    glm::vec3 dir = ray.direction / len;
    float along = glm::dot(dir, normal);
    if (std::abs(along) < 1e-6f) return std::nullopt;
    // From 6 above an upward plane, looking straight down: along = -1, enter = -6 / -1 = 6;
    // looking up gives -6.
    float enter = -getDistanceToPoint(ray.origin) / along;
    if (enter < 0) return std::nullopt;
    return enter;
}

}  // namespace engine
