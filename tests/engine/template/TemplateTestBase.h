#pragma once
// A fresh engine, the template fixtures as the resource root and the test components registered.

#include "tests/engine/template/Probe.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemplateFixture.h"

namespace bftest {

class TemplateTest : public TemplateFixture {
  protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        Probe::registerOnce();
        Probe::awakeCount = 0;
        useResources(BF_TEMPLATE_FIXTURES);
    }
    static Probe* probe(engine::SceneObject* root, const std::string& path) {
        return part<Probe>(root, path);
    }
};

}  // namespace bftest
