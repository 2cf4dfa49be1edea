#pragma once
// Helpers for the physics tests: a fresh engine per test with a 0.02 s fixed step, frames of
// exactly one step, and one-line builders for objects with colliders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace physicstest {

constexpr float kStep = 0.02f;

class PhysicsTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::setFixedDeltaTime(kStep);
    }
    // n frames of one fixed step each
    void steps(int n) { frames(n, kStep); }

    engine::SceneObject* box(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1.0f),
                             int layer = 0) {
        auto* o = engine::SceneObject::create(name);
        o->setLayer(layer);
        o->transform()->setPosition(pos);
        o->addComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }
    engine::SceneObject* sphere(const std::string& name, glm::vec3 pos, float radius, int layer = 0) {
        auto* o = engine::SceneObject::create(name);
        o->setLayer(layer);
        o->transform()->setPosition(pos);
        o->addComponent<engine::SphereCollider>()->setRadius(radius);
        return o;
    }
    // A mover standing on y = 0 at pos (capsule centre one height-half up).
    engine::CharacterController* mover(glm::vec3 pos, float radius = 0.5f, float height = 2.0f) {
        auto* o = engine::SceneObject::create("Player");
        o->transform()->setPosition(pos);
        auto* cc = o->addComponent<engine::CharacterController>();
        cc->setRadius(radius);
        cc->setHeight(height);
        cc->setCenter({0, height / 2, 0});
        return cc;
    }
};

inline std::vector<std::string> names(const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> out;
    for (auto* c : colliders) out.push_back(c->gameObject()->name());
    return out;
}

}  // namespace physicstest
