#pragma once
// Every component class that templates may name, each described once (ComponentType.h). A
// module registers its classes from one function that the app, the tools and the tests call at
// start-up (static registration objects would be dropped by the linker from static libraries).

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/template/ComponentType.h"

namespace engine {

class ComponentRegistry {
  public:
    // Registers T under `name`; a second registration of the name or the class is a programmer's
    // mistake and throws std::logic_error.
    template <class T>
    static ComponentTypeBuilder<T> define(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(!std::is_base_of_v<Transform, T>, "transforms are part of every object already");
        static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
        ComponentType& type = add(std::make_unique<ComponentType>(std::move(name), typeid(T),
                                                                  [] { return std::make_unique<T>(); }));
        return ComponentTypeBuilder<T>(type);
    }

    // A transform subclass under `name`: a node that lists it among its components gets its
    // transform swapped for one (placement and children kept) and its fields set like any other.
    template <class T>
    static ComponentTypeBuilder<T> defineTransform(std::string name) {
        static_assert(std::is_base_of_v<Transform, T> && !std::is_same_v<Transform, T>,
                      "only subclasses of Transform are transform kinds; its own values are node keys");
        static_assert(std::is_default_constructible_v<T>, "registered transforms need a default constructor");
        auto swap = [](SceneObject& object) -> Transform* {
            const Transform& current = *object.transform();
            if (typeid(current) == typeid(T)) return object.transform();
            return object.replaceTransform<T>();
        };
        ComponentType& type = add(std::make_unique<ComponentType>(
            std::move(name), typeid(T), [] { return std::make_unique<T>(); }, swap));
        return ComponentTypeBuilder<T>(type);
    }

    static const ComponentType* find(std::string_view name);
    static const ComponentType* find(const std::type_info& type);
    template <class T>
    static const ComponentType* find() {
        return find(typeid(T));
    }
    // Registered types in name order.
    static std::vector<const ComponentType*> types();
    // Re-points the reference fields of `component` after instancing, from its registered
    // description; nothing happens for a class that is not registered.
    static void remapFields(Component& component, const ObjectRemap& remap);
    // { "components": [ { "type": ..., "fields": [ { "name", "kind", ... } ] } ] }
    static nlohmann::json describe();

  private:
    static ComponentType& add(std::unique_ptr<ComponentType> type);
};

}  // namespace engine
