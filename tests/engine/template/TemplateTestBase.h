#pragma once
// A fresh engine, the template fixtures as the resource root and the test components registered.

#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "tests/engine/template/Probe.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace bftest {

class TemplateTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Probe::registerOnce();
        Probe::awakeCount = 0;
        engine::Templates::reset();
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(BF_TEMPLATE_FIXTURES));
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
    static Probe* probe(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* o = path == "." ? root : child(root, path);
        return o ? o->getComponent<Probe>() : nullptr;
    }
};

}  // namespace bftest
