#pragma once
// Builds one template file's object tree. A node is
//   { "name": "Arm", "tag": "Player", "layer": "Building" (or 8), "active": true,
//     "position": [0, 1, 0], "rotation": [0, 90, 0] (Euler degrees), "scale": [1, 1, 1],
//     "components": [ { "type": "Spinner", "enabled": true, "speed": 2, "target": "Body/Arm" } ],
//     "children": [ ...nodes... ] }
// or a node made from another template, { "template": "Building/Base", ... }, which copies that
// template and then applies the node's own keys: name, placement and flags replace the copy's,
// children are added, and a component whose type the copy already has sets fields on that one
// (the first of the type) instead of adding a second. A registered transform kind in the list
// ({ "type": "RectTransform", "sizeDelta": [200, 80] }) swaps the object's transform for one of that
// kind instead of adding a component; "position", "rotation" and "scale" stay the starting local
// values, which the kind's own fields may then move.
//
// Objects and components are made first and fields set afterwards, so a reference may name any
// object of the file's tree, before or after it. Every mistake throws TemplateError with the
// JSON pointer of the value; the half-built tree is destroyed first. The caller wraps the build
// in Engine::beginBuild()/endBuild(), so no Awake runs until the tree is whole.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/template/FieldContext.h"

namespace engine {

class Component;
class ComponentType;
class SceneObject;
class Transform;

class TemplateBuilder {
  public:
    // Gives the built (dormant) tree of another template, or throws.
    using NestedLoader = std::function<SceneObject*(const std::string& path, const ReadContext& where)>;

    TemplateBuilder(std::string file, NestedLoader nested)
        : file_(std::move(file)), nested_(std::move(nested)) {}

    // The root of the new tree under `parent` (the active scene's top when null), named
    // `defaultName` unless the document names it.
    SceneObject* build(const nlohmann::json& doc, Transform* parent, const std::string& defaultName);

  private:
    struct Pending {
        Component* component;
        const ComponentType* type;
        const nlohmann::json* node;
        std::string pointer;
    };

    SceneObject* buildNode(const nlohmann::json& node, const std::string& pointer, Transform* parent,
                           const std::string& defaultName);
    void applyObjectKeys(SceneObject* object, const nlohmann::json& node, const ReadContext& where);
    void addComponents(SceneObject* object, const nlohmann::json& list, const ReadContext& where,
                       bool fromTemplate);
    void setFields(const Pending& p);
    ReadContext at(const std::string& pointer) const { return {file_, pointer, root_}; }

    std::string file_;
    NestedLoader nested_;
    SceneObject* root_ = nullptr;
    std::vector<Pending> pending_;
};

}  // namespace engine
