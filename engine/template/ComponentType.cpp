/*
 * Answers questions about one component class from its ordered list of fields, and guards that
 * list while the builder fills it. addField checks and appends, and lastField hands back the
 * newest entry so that limits or a label can be added. Lookup, re-pointing and the JSON
 * description walk the same list in registration order.
 */
#include "engine/template/ComponentType.h"

#include <cmath>
#include <cstdio>

namespace engine {

const FieldInfo* ComponentType::findField(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

bool ComponentType::hasReferences() const {
    for (const FieldInfo& f : fields_)
        if (f.remap) return true;
    return false;
}

void ComponentType::remapReferences(Component& component, const ObjectRemap& remap) const {
    for (const FieldInfo& f : fields_)
        if (f.remap) f.remap(component, remap);
}

nlohmann::json ComponentType::describe() const {
    nlohmann::json fields = nlohmann::json::array();
    for (const FieldInfo& f : fields_) {
        nlohmann::json entry = {{"name", f.name}, {"kind", f.kind}};
        // Details are merged beside name and kind, not nested, so a limited field reads {"name":
        // "speed", "kind": "float", "min": 0}.
        for (auto& [k, v] : f.detail.items()) entry[k] = v;
        fields.push_back(std::move(entry));
    }
    nlohmann::json out = {{"type", name_}, {"fields", std::move(fields)}};
    if (isTransform()) out["transform"] = true;
    return out;
}

void ComponentType::addField(FieldInfo field) {
    // "type" and "enabled" are read by the loader itself.
    if (field.name.empty() || field.name == "type" || field.name == "enabled")
        throw std::logic_error("component type \"" + name_ + "\": the field name \"" + field.name +
                               "\" is reserved");
    if (findField(field.name))
        throw std::logic_error("component type \"" + name_ + "\": the field \"" + field.name +
                               "\" is listed twice");
    fields_.push_back(std::move(field));
}

// The reference points into the vector, so it holds only until the next addField.
FieldInfo& ComponentType::lastField() {
    if (fields_.empty()) throw std::logic_error("component type \"" + name_ + "\": no field to refine yet");
    return fields_.back();
}

namespace detail {

std::string numberText(double value) {
    char buffer[32];
    // Whole numbers avoid %g, which would show 1000000 as 1e+06; infinity fails the size test and
    // takes the other branch.
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace detail

}  // namespace engine
