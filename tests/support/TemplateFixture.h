#pragma once
// A fresh engine with a folder of fixture files as the resource root, for tests that load
// templates; finding parts of a loaded tree by path. Tests that include it link the template module.

#include <string>

#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "tests/support/EngineFixture.h"

namespace bftest {

class TemplateFixture : public EngineTest {
  protected:
    // Called from SetUp: forgets loaded templates and assets and serves `root` as the resources.
    void useResources(const char* root) {
        engine::Templates::reset();
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(root));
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
    // The T on the object at `path` ("." for the root itself).
    template <class T>
    static T* part(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* o = path == "." ? root : child(root, path);
        return o ? o->getComponent<T>() : nullptr;
    }
};

}  // namespace bftest
