#pragma once
// The physics front game code calls: world settings and scene queries.
//
// Queries see colliders where the last physics step (or syncTransforms()) left them; a collider
// enabled since then is seen where it was enabled. Turn autoSyncTransforms on to have every
// query copy moved transforms first (costs a pass over all colliders per query).
// Layer masks select colliders by the physics layer of their object (Layers / LayerMask).
//
// overlapSphere order: nearest first, by the distance from the centre to the collider's closest
// point (0 for a collider the centre lies in); equal distances go by creation order of the
// colliders (older first). The same scene built the same way gives the same order every run.

#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;

class Physics {
  public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr LayerMask kDefaultRaycastLayers = LayerMask(~(1u << 2));

    // settings (they live in the world, so an engine reset restores the defaults)
    static glm::vec3 gravity();
    static void setGravity(const glm::vec3& g);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);
    static bool autoSyncTransforms();
    static void setAutoSyncTransforms(bool on);
    // Copies transforms moved since the last step into the world now.
    static void syncTransforms();
    // Whether objects on the two layers pass through each other (see LayerCollision.h). The change
    // holds at once for the objects already in the world. Layers outside 0..31 are refused.
    static void ignoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool getIgnoreLayerCollision(int layer1, int layer2);

    // queries
    // Colliders touching or inside the sphere, in the order described above.
    static std::vector<Collider*> overlapSphere(
        const glm::vec3& center, float radius, LayerMask mask = LayerMask::all(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first collider along the ray within maxDistance, if any.
    static std::optional<RaycastHit> raycast(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The point of the collider closest to `point` (the point itself when inside).
    static glm::vec3 closestPoint(const glm::vec3& point, const Collider& collider);
};

}  // namespace engine
