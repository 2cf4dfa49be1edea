#pragma once
// Base for registered components: cloning through the copy constructor (ComponentBase) and,
// after a tree is copied, re-pointing every reference field that the class registered, so no
// class writes remapReferences by hand.
//   class Spinner : public engine::TemplateComponent<Spinner> { ... };

#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

template <class Derived, class Base = Behaviour>
class TemplateComponent : public ComponentBase<Derived, Base> {
  public:
    void remapReferences(const ObjectRemap& remap) override {
        Base::remapReferences(remap);
        ComponentRegistry::remapFields(*this, remap);
    }
};

}  // namespace engine
