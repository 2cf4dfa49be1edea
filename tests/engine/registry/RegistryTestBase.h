#pragma once
// A fresh engine with the engine's components registered and the registry fixtures as the
// resource root.

#include "engine/registry/EngineComponents.h"
#include "engine/template/Templates.h"
#include "tests/support/TemplateFixture.h"

namespace bftest {

class RegistryTest : public TemplateFixture {
  protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        engine::registerEngineComponents();
        useResources(BF_REGISTRY_FIXTURES);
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
