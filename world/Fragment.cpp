/*
 * Runs a broken-off piece through two stages, first under physics and then under its own control.
 * Separate adds the body, applies the blast and schedules the rest; StartFlying hands the movement
 * over to OnUpdate, which steers towards the character until StopFlying unhooks it.
 */
#include "world/Fragment.h"

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

#include "core/EventID.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/core/EventManager.h"
#include "framework/coroutine/CoroutineTaskExtension.h"
#include "world/BuildingGo.h"
#include "world/PlayerController.h"
#include "world/PlayerTextHud.h"

void Fragment::RegisterTemplateFields() {
    engine::ComponentRegistry::define<Fragment>("Fragment");
}

void Fragment::Separate(BuildingGo* building, const glm::vec3& /*point*/) {
    if (isSeparate) return;
    isSeparate = true;
    host = building;

    engine::Rigidbody* body = gameObject()->addComponent<engine::Rigidbody>();
    body->setKinematic(false);
    body->setUseGravity(false);
    rdBody = body;
    engine::Transform* parent = transform()->parent();
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    // A piece without a grandparent uses its own position as the blast centre.
    const glm::vec3 centre = grandparent ? grandparent->position() : transform()->position();
    body->addExplosionForce(kBlastForce, centre, kBlastRadius, 0.0f, engine::ForceMode::VelocityChange);

    // Times add up along the chain: box and gravity arrive 0.4 s after the break, the flight
    // starts at 1.4 s.
    BaseFramework::CoroutineTaskExtension::Delay(this, kFallAfter)
        .Do([this] {
            auto* box = gameObject()->addComponent<engine::BoxCollider>();
            // Meshes are built around their own origin, so the box follows the piece's mesh.
            if (auto* mesh = getComponent<engine::MeshRenderer>(); mesh && mesh->mesh()) {
                engine::MeshBounds b = mesh->mesh()->bounds();
                // A flat mesh has no thickness on one axis; the minimum of 0.01 still gives the
                // box a volume.
                box->setSize(glm::max(b.size(), glm::vec3(0.01f)));
                box->setCenter(b.center());
            }
            coll = box;
            if (rdBody) rdBody->setUseGravity(true);
        })
        .Delay(kFlyAfter)
        .Do([this] { StartFlying(); })
        .Execute();
}

void Fragment::StartFlying() {
    // OnUpdate sets the position from here on, so collisions, gravity and leftover speed must not
    // work against it.
    if (coll) coll->setEnabled(false);
    if (rdBody) {
        rdBody->setUseGravity(false);
        rdBody->setVelocity(glm::vec3(0.0f));
    }
    isMove = true;
    BaseFramework::EventManager::AddEvent(EventID::ON_UPDATE,
                                          BaseFramework::MakeListener(this, &Fragment::OnUpdate));
}

void Fragment::StopFlying() {
    BaseFramework::EventManager::RemoveEvent(EventID::ON_UPDATE,
                                             BaseFramework::MakeListener(this, &Fragment::OnUpdate));
}

void Fragment::OnUpdate() {
    if (!isMove) return;
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return;
    const glm::vec3 target = player->transform()->position();
    engine::Transform* t = transform();
    const glm::vec3 here = t->position();
    if (glm::distance(here, target) < kArriveDistance) {
        // Landed and unhooked before the credit, so a failing credit cannot pay a second time.
        isMove = false;
        gameObject()->setActive(false);
        StopFlying();
        // The mineral kind is read from the building on arrival, so the credit needs both the
        // building and the HUD to exist still.
        if (PlayerTextHud* hud = PlayerTextHud::Instance.get(); hud && host)
            hud->ShowTextHud(host->buildingSerialData.mineralEnum, 1);
        return;
    }
    const float dt = engine::Time::deltaTime();
    const glm::vec3 toTarget = target - here;
    const float step = kFlySpeed * dt;
    const float distance = glm::length(toTarget);
    // A frame of 0.05 s gives a step of 0.6, which would carry a piece 0.55 away past the
    // character, so it is put on the target instead. Distances under 0.5 returned above, so the
    // division never meets zero.
    t->setPosition(distance <= step ? target : here + toTarget / distance * step);
    const glm::vec3 scale = t->localScale();
    // Closes about a sixth of the gap to the final scale per frame at 60 frames a second. The cap
    // stops frames longer than 0.1 s from shrinking past it.
    t->setLocalScale(scale + (glm::vec3(kFlyScale) - scale) * std::min(1.0f, kShrinkRate * dt));
}
