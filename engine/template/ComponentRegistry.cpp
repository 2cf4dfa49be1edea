/*
 * Keeps the process-wide table of component types, found by registered name or by C++ class. add
 * fills both indexes together; the finders, remapFields and describe read them.
 */
#include "engine/template/ComponentRegistry.h"

#include <map>
#include <typeindex>

namespace engine {
namespace {

// byName owns the types and byType only points at them, so an entry must never leave byName alone.
struct Registry {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

// `type` must not be null. The checks run before either map changes, so a refused type is in
// neither.
ComponentType& ComponentRegistry::add(std::unique_ptr<ComponentType> type) {
    Registry& r = registry();
    setFieldRemapper(&ComponentRegistry::remapFields);
    if (type->name().empty()) throw std::logic_error("a component type needs a name");
    if (r.byName.count(type->name()))
        throw std::logic_error("component type \"" + type->name() + "\" is registered twice");
    if (r.byType.count(std::type_index(type->typeInfo())))
        throw std::logic_error("the class of component type \"" + type->name() + "\" is registered twice");
    // Kept because `type` is empty once moved into the map.
    ComponentType* raw = type.get();
    r.byType[std::type_index(raw->typeInfo())] = raw;
    r.byName.emplace(raw->name(), std::move(type));
    return *raw;
}

const ComponentType* ComponentRegistry::find(std::string_view name) {
    Registry& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(const std::type_info& type) {
    Registry& r = registry();
    auto it = r.byType.find(std::type_index(type));
    return it == r.byType.end() ? nullptr : it->second;
}

// In name order, not registration order, which also fixes the order of describe's list.
std::vector<const ComponentType*> ComponentRegistry::types() {
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : registry().byName) out.push_back(type.get());
    return out;
}

// Looks up the exact class; a component whose class is not registered is left unchanged without a
// message.
void ComponentRegistry::remapFields(Component& component, const ObjectRemap& remap) {
    if (const ComponentType* type = find(typeid(component))) type->remapReferences(component, remap);
}

nlohmann::json ComponentRegistry::describe() {
    nlohmann::json list = nlohmann::json::array();
    for (const ComponentType* t : types()) list.push_back(t->describe());
    return {{"components", std::move(list)}};
}

namespace detail {

const ComponentType* registeredType(const std::type_info& type) {
    return ComponentRegistry::find(type);
}

}  // namespace detail

}  // namespace engine
