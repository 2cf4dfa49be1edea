/*
 * Builds an object tree from JSON in two passes. buildNode() recurses through the nodes, creating
 * objects and components and queueing each component entry in pending_; build() then runs
 * setFields() over that queue, when every object a reference could name exists. root_ is the first
 * object made: it is the base for references and what build() destroys when anything throws. The
 * queue points into the JSON document, so the document must stay unchanged until build() returns.
 */
#include "engine/template/TemplateBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateError.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kNodeKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                     "rotation", "scale", "components", "children", "template"};

bool isNodeKey(const std::string& key) {
    for (const char* k : kNodeKeys)
        if (key == k) return true;
    return false;
}

}  // namespace

// Both members are reset first, so one builder can build again, even after a build that threw and
// left entries in pending_.
SceneObject* TemplateBuilder::build(const json& doc, Transform* parent, const std::string& defaultName) {
    root_ = nullptr;
    pending_.clear();
    try {
        buildNode(doc, "", parent, defaultName);
        for (const Pending& p : pending_) setFields(p);
    } catch (...) {
        // root_ is still null when the top node failed before its object was made, and then there
        // is nothing to destroy.
        if (root_) destroyImmediate(root_);
        root_ = nullptr;
        throw;
    }
    pending_.clear();
    return root_;
}

SceneObject* TemplateBuilder::buildNode(const json& node, const std::string& pointer, Transform* parent,
                                        const std::string& defaultName) {
    // A context copies root_ as it is now, which is null for the top node. That is enough for
    // reporting errors, but the contexts passed on below are made anew once root_ is set.
    ReadContext where(file_, pointer, root_);
    if (!node.is_object()) where.fail("expected an object node");
    for (auto& [key, value] : node.items())
        if (!isNodeKey(key)) where.at(key).fail("unknown key \"" + key + "\"");

    SceneObject* object = nullptr;
    // defaultName is used only for a plain node; a copied template does not receive it.
    bool fromTemplate = node.contains("template");
    if (fromTemplate) {
        const json& ref = node["template"];
        ReadContext at = where.at("template");
        if (!ref.is_string()) at.fail("expected the path of a template");
        SceneObject* original = nested_(ref.get<std::string>(), at);
        object = instantiate(*original, parent, false);
        if (!object) at.fail("the template \"" + ref.get<std::string>() + "\" could not be copied");
    } else {
        object = SceneObject::create(defaultName, parent);
    }
    // Set before the keys, components and children are handled, so a failure in any of them can
    // still be cleaned up by build(). Child nodes find it set and leave it alone.
    if (!root_) root_ = object;
    applyObjectKeys(object, node, ReadContext(file_, pointer, root_));

    if (auto it = node.find("components"); it != node.end())
        addComponents(object, *it, ReadContext(file_, pointer, root_).at("components"), fromTemplate);
    // Children come after the components because a listed transform kind replaces the object's
    // transform, and the children must be attached to the new one.
    if (auto it = node.find("children"); it != node.end()) {
        ReadContext at = ReadContext(file_, pointer, root_).at("children");
        if (!it->is_array()) at.fail("expected an array of nodes");
        for (size_t i = 0; i < it->size(); ++i)
            buildNode((*it)[i], at.at(i).pointer(), object->transform(), "GameObject");
    }
    return object;
}

// A key that is absent leaves the object's value alone, which is how a template copy keeps what
// the node does not override. It runs before addComponents(), so the placement is already there
// when a transform kind is installed.
void TemplateBuilder::applyObjectKeys(SceneObject* object, const json& node, const ReadContext& where) {
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            where.at("name").fail("expected a name");
        object->setName(it->get<std::string>());
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) where.at("tag").fail("expected a tag name");
        if (!Tags::isDefined(it->get<std::string>()))
            where.at("tag").fail("unknown tag \"" + it->get<std::string>() + "\"");
        object->setTag(it->get<std::string>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // A string is looked up as a layer name and a number is taken as the index. So 8 selects
        // layer 8, while "8" works only if a layer has that name.
        int layer = -1;
        if (it->is_string()) {
            layer = Layers::nameToLayer(it->get<std::string>());
            if (layer < 0) where.at("layer").fail("unknown layer \"" + it->get<std::string>() + "\"");
        } else {
            layer = FieldCodec<int>::read(*it, where.at("layer"));
            if (layer < 0 || layer >= Layers::kCount) where.at("layer").fail("layer out of range 0..31");
        }
        object->setLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end())
        object->setActive(FieldCodec<bool>::read(*it, where.at("active")));
    Transform* t = object->transform();
    if (auto it = node.find("position"); it != node.end())
        t->setLocalPosition(FieldCodec<glm::vec3>::read(*it, where.at("position")));
    if (auto it = node.find("rotation"); it != node.end())
        t->setLocalRotation(FieldCodec<glm::quat>::read(*it, where.at("rotation")));
    if (auto it = node.find("scale"); it != node.end())
        t->setLocalScale(FieldCodec<glm::vec3>::read(*it, where.at("scale")));
}

// Creates or finds the component for each entry and queues the entry; its fields are not read
// until setFields().
void TemplateBuilder::addComponents(SceneObject* object, const json& list, const ReadContext& where,
                                    bool fromTemplate) {
    if (!list.is_array()) where.fail("expected an array of components");
    // Counts transform kinds in this list only, so a template copy that already has one may still
    // be given another.
    bool transformListed = false;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        ReadContext at = where.at(i);
        if (!entry.is_object()) at.fail("expected a component object");
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string())
            at.at("type").fail("expected the component's type name");
        const ComponentType* desc = ComponentRegistry::find(type->get<std::string>());
        if (!desc) at.at("type").fail("unknown component type \"" + type->get<std::string>() + "\"");

        Component* component = nullptr;
        // The search for an existing component is made only on template copies. On a plain node
        // two entries of one type make two components.
        if (desc->isTransform()) {
            if (transformListed)
                at.at("type").fail("an object has one transform; \"" + desc->name() + "\" is its second");
            transformListed = true;
            component = desc->installTransform(*object);
        } else if (fromTemplate)
            for (auto& c : object->components()) {
                const Component& existing = *c;
                // The dynamic type must match exactly, so a component of a derived class is not
                // taken for its base. Two entries of a type the copy already has both land on its
                // first component, the later entry's fields overwriting the earlier's.
                if (typeid(existing) == desc->typeInfo() && !existing.isDestroying()) {
                    component = c.get();
                    break;
                }
            }
        if (!component) component = object->addComponent(desc->create());
        if (auto en = entry.find("enabled"); en != entry.end()) {
            // The key itself is refused for a transform, even with the value true.
            if (desc->isTransform()) at.at("enabled").fail("a transform cannot be switched off");
            component->setEnabled(FieldCodec<bool>::read(*en, at.at("enabled")));
        }
        // The pointer is stored as text because setFields() makes its own context from it, with
        // the final root_.
        pending_.push_back({component, desc, &entry, at.pointer()});
    }
}

// All keys of the entry are checked before any field is set. "type" and "enabled" are passed over
// because addComponents() has used them.
void TemplateBuilder::setFields(const Pending& p) {
    ReadContext where = at(p.pointer);
    for (auto& [key, value] : p.node->items()) {
        if (key == "type" || key == "enabled") continue;
        if (!p.type->findField(key)) where.at(key).fail("unknown field \"" + key + "\" of " + p.type->name());
    }
    // In the class's order, not the file's: a slider's range is set before its value.
    for (const FieldInfo& field : p.type->fields())
        if (auto it = p.node->find(field.name); it != p.node->end())
            field.read(*p.component, *it, where.at(field.name));
}

}  // namespace engine
