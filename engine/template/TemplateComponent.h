#pragma once
// Base for registered components: cloning through the copy constructor (ComponentBase). The
// reference fields a class registered are re-pointed by the engine after a tree is copied, for
// this base and any other, so no class writes remapReferences by hand.
//   class Spinner : public engine::TemplateComponent<Spinner> { ... };

#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

template <class Derived, class Base = Behaviour>
class TemplateComponent : public ComponentBase<Derived, Base> {};

}  // namespace engine
