#pragma once
// A named object in a scene: tag, physics layer, active flag, a Transform (always its first
// component) and further components. The engine owns every scene object; create them with
// SceneObject::create or engine::instantiate and end them with engine::destroy.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class SceneObject : public Object {
  public:
    // A new, active object at the root of the active scene (or under `parent`, keeping local values).
    static SceneObject* create(std::string name = "GameObject", Transform* parent = nullptr);

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    // An undefined tag is refused with an error line; the tag stays as it was.
    bool setTag(std::string_view tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform* transform() const { return transform_; }
    // The tree seen as objects (the Transform holds it).
    SceneObject* parentObject() const;
    size_t childCount() const;
    SceneObject* childObject(size_t index) const;
    Scene* scene() const;
    bool isPersistent() const;
    bool isDestroying() const { return destroying_; }
    // Asset holders (loaded templates kept as dormant copies) and everything under them are not
    // part of the game world: object lookups pass them over.
    bool isAssetHolder() const { return assetHolder_; }
    void setAssetHolder(bool holder) { assetHolder_ = holder; }
    bool isInAssetHolder() const;

    // components
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        addComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->isDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->isDestroying()) out.push_back(t);
        return out;
    }
    // Calls f(T*) with each component getComponents<T>() would list, without building the list
    // (for walks over many objects each frame).
    template <class T, class F>
    void forEachComponent(F&& f) const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->isDestroying()) f(t);
    }
    // The first of those components for which pred(T*) holds, or null.
    template <class T, class P>
    T* findComponent(P&& pred) const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->isDestroying() && pred(t)) return t;
        return nullptr;
    }
    // Depth first, this object first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Swaps the Transform for a subclass (e.g. a rectangle transform), keeping place and tree.
    template <class T>
    T* replaceTransform() {
        auto t = std::make_unique<T>();
        T* raw = t.get();
        replaceTransform(std::move(t));
        return raw;
    }

  private:
    friend class Engine;
    friend class Transform;
    explicit SceneObject(std::string name);
    // keepPlacement: copy the old local values into the replacement.
    void replaceTransform(std::unique_ptr<Transform> replacement, bool keepPlacement = true);
    template <class F>
    void forEachInTree(bool includeInactive, F&& f) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    bool tearingDown_ = false;
    bool assetHolder_ = false;
    bool hasDeadComponents_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t slot_ = 0;  // index in the engine's object list
};

}  // namespace engine

namespace engine {

template <class F>
void SceneObject::forEachInTree(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy()) return;
    if (!f(*this)) return;
    for (size_t i = 0; i < childCount(); ++i) {
        SceneObject* o = childObject(i);
        if (includeInactive || o->activeSelf()) o->forEachInTree(includeInactive, f);
    }
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    forEachInTree(includeInactive, [&](const SceneObject& o) {
        if (!found) found = o.getComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    forEachInTree(includeInactive, [&](const SceneObject& o) {
        for (T* t : o.getComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parentObject())
        if (T* found = o->getComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return owner_ ? owner_->getComponent<T>() : nullptr;
}

}  // namespace engine

#include "engine/core/Transform.h"
