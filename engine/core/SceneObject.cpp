/*
 * Implements scene objects on top of the Engine, which owns them, and the Transform, which holds
 * the tree: parent, child and scene queries go through transform_. setActive and addComponent
 * store their change first and then tell the Engine, so it sees the new state. Adding a component
 * and swapping the Transform both move ownership into components_, while raw pointers serve for
 * access.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::create(std::string name, Transform* parent) {
    return Engine::instance().createObject(std::move(name), parent, nullptr);
}

bool SceneObject::setTag(std::string_view tag) {
    if (!Tags::isDefined(tag)) {
        log::error("Tag: " + std::string(tag) + " is not defined.", this);
        return false;
    }
    tag_ = std::string(tag);
    return true;
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        log::error("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                   this);
        return;
    }
    layer_ = layer;
}

// One inactive ancestor is enough for false, even when this object's own flag is set.
bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parentObject())
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    Engine::instance().refreshTree(this);
}

bool SceneObject::isInAssetHolder() const {
    for (const SceneObject* o = this; o; o = o->parentObject())
        if (o->assetHolder_) return true;
    return false;
}

Scene* SceneObject::scene() const {
    return transform_ ? transform_->scene() : nullptr;
}

bool SceneObject::isPersistent() const {
    Scene* s = scene();
    return s && s->isPersistent();
}

SceneObject* SceneObject::parentObject() const {
    return transform_ && transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

size_t SceneObject::childCount() const {
    return transform_ ? transform_->childCount() : 0;
}

SceneObject* SceneObject::childObject(size_t index) const {
    Transform* c = transform_ ? transform_->child(index) : nullptr;
    return c ? c->gameObject() : nullptr;
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (destroying_) {
        log::error("Cannot add a component to '" + name_ + "': it is being destroyed", this);
        return nullptr;
    }
    Component* raw = component.get();
    // Owner and list entry are in place before the Engine hears of the component, so it can
    // already reach the object and its other components.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    Engine::instance().onComponentAdded(raw);
    return raw;
}

// Needs an existing transform_ and a non-null replacement, as both are used unchecked. The tree
// links are taken over in either case; keepPlacement decides only about the local values.
void SceneObject::replaceTransform(std::unique_ptr<Transform> replacement, bool keepPlacement) {
    Transform* old = transform_;
    Transform* t = replacement.get();
    t->owner_ = this;
    if (keepPlacement) {
        t->localPosition_ = old->localPosition_;
        t->localRotation_ = old->localRotation_;
        t->localScale_ = old->localScale_;
    }
    t->parent_ = old->parent_;
    t->scene_ = old->scene_;
    t->children_ = std::move(old->children_);
    for (Transform* c : t->children_) c->parent_ = t;
    // Overwriting the entry in place keeps the object's order among its siblings.
    auto& sibs = old->siblings();
    for (auto& s : sibs)
        if (s == old) s = t;
    t->markDirty();
    for (auto& c : components_)
        if (c.get() == old) {
            // The new Transform takes the old one's slot, so its index in components_ stays the
            // same. The old one is given up only here, after its values and links have been read.
            std::unique_ptr<Component> retired = std::move(c);
            c = std::move(replacement);
            Engine::instance().retire(std::move(retired));
            break;
        }
    transform_ = t;
}

}  // namespace engine
