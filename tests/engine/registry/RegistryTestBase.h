#pragma once
// A fresh engine with the engine's components registered and the registry fixtures as the
// resource root.

#include "engine/registry/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "tests/support/EngineFixture.h"

namespace bftest {

class RegistryTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::registerEngineComponents();
        engine::Templates::reset();
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(BF_REGISTRY_FIXTURES));
    }
    void TearDown() override {
        engine::Templates::reset();
        engine::Resources::reset();
        EngineTest::TearDown();
    }
    static engine::SceneObject* child(engine::SceneObject* root, const std::string& path) {
        engine::Transform* t = root->transform()->find(path);
        return t ? t->gameObject() : nullptr;
    }
    template <class T>
    static T* part(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* o = path == "." ? root : child(root, path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Two live copies of the template, checked to exist.
    static std::array<engine::SceneObject*, 2> twoCopies(const std::string& path) {
        engine::SceneObject* a = engine::Templates::instantiate(path);
        engine::SceneObject* b = engine::Templates::instantiate(path);
        EXPECT_NE(a, nullptr);
        EXPECT_NE(b, nullptr);
        EXPECT_NE(a, b);
        return {a, b};
    }
};

}  // namespace bftest
