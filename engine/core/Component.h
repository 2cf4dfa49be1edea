#pragma once
// Components add behaviour to scene objects. The engine calls the hooks below; each has an empty
// default, so a subclass overrides only what it needs and never calls its parent.
//
// Callback order (what game code may rely on):
//  - Awake: once, when the component's object is first active in the hierarchy (at once when
//    added to an active object; when instancing, after the whole copy is built and its references
//    re-pointed, object by object in tree order, component by component).
//  - OnEnable: right after Awake, and whenever the component becomes enabled while its object is
//    active in the hierarchy (or the object becomes active while the component is enabled).
//  - Start: once, before the component's first FixedUpdate/Update/LateUpdate: at the start of the
//    next frame's fixed steps or its Update phase, whichever comes first. A component enabled
//    during Update gets its Start at the next frame.
//  - FixedUpdate: once per fixed step, before the physics step (0..n per frame).
//  - Update: once per frame; then the step sequences hosted by components are resumed.
//  - LateUpdate: once per frame after every Update and the step sequences; tweens run after it.
//  - OnDisable: when the component is disabled, its object leaves the active hierarchy, or it is
//    destroyed while enabled.
//  - OnDestroy: once, when destroyed, if Awake ran. Destroy() acts at the end of the frame (the
//    object stays alive until then but gets no further per-frame calls); destroyImmediate() at once.
//  - OnTriggerEnter/Exit/Stay: from the physics step (after FixedUpdate).
//  - OnControllerColliderHit: at the end of each character-mover move, once per collider touched.
//  - OnApplicationFocus/Pause/Quit: to every enabled component of an active object.
// A hook that throws is caught by the engine, written to the exception channel of the log with
// the component as context, and the frame goes on.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class Sequence;
struct ControllerColliderHit;
using SequenceHandle = std::uint64_t;

// Maps objects of an original tree to their copies while instancing.
class ObjectRemap {
  public:
    void add(const Object* original, Object* copy) { map_[original] = copy; }
    // The copy of `original`, or `original` itself when it lies outside the copied tree.
    Object* find(const Object* original) const;
    template <class T>
    T* remap(T* original) const {
        if (!original) return nullptr;
        return dynamic_cast<T*>(find(original));
    }
    template <class T>
    Ref<T> remap(const Ref<T>& original) const {
        return Ref<T>(remap(original.get()));
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

class Component;

// Where a component's Update, LateUpdate and FixedUpdate run in each pass: lower first, and in
// the order they were enabled among equals. A component that must see others' work of the same
// frame returns a larger number from updateOrder(): a camera that follows the character runs
// after the character, an indicator placed over the character on screen after the camera.
namespace update_order {
constexpr int kEarly = -100;     // input readers and the like, before the game logic
constexpr int kDefault = 0;      // game logic
constexpr int kFollowers = 100;  // cameras and things that follow others
constexpr int kOnScreen = 200;   // interface placed over what the camera shows
}  // namespace update_order

// Re-points the reference fields a class described once for templates. The component registry
// installs it, so every copied component gets it whatever base class it was built on.
using FieldRemapper = void (*)(Component&, const ObjectRemap&);
void setFieldRemapper(FieldRemapper remapper);
FieldRemapper fieldRemapper();

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    SceneObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const;

    // Plain components are always enabled; the flag matters for every component that has hooks.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return isOn_; }

    template <class T>
    T* getComponent() const;

    // Instancing: a copy of this component with its field values (see ComponentBase).
    virtual std::unique_ptr<Component> clone() const = 0;
    // After a tree was copied: re-point references to objects of the original tree to the copy.
    // Registered reference fields are re-pointed by the engine after this; override it only for
    // references that are not registered fields.
    virtual void remapReferences(const ObjectRemap&) {}

    // Step sequences hosted by this component; they stop when it is destroyed or its object
    // leaves the active hierarchy. The sequence runs at once up to its first wait.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    // Read when the component is enabled and again before the next frame's passes, so an order
    // set just after creation holds too (see update_order above). An order that changes later
    // takes effect when the component is next enabled.
    virtual int updateOrder() const { return update_order::kDefault; }

    // lifecycle hooks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // physics hooks
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // application hooks
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    bool isDestroying() const { return destroying_; }
    bool hasStarted() const { return started_; }

    // The per-frame hooks a class overrides, so the passes leave out components that have none
    // (most renderers, colliders and bodies), and whether it overrides any trigger hook, so that
    // contacts nobody listens to are not looked for. ComponentBase works it out for its class; any
    // other component counts as having them all.
    enum Hooks : std::uint8_t {
        kFixedUpdateHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kAllHooks = 7,  // the three frame hooks
        kTriggerHook = 8,
    };
    std::uint8_t frameHooks() const { return hooks_ & kAllHooks; }
    bool listensToTriggers() const { return (hooks_ & kTriggerHook) != 0; }

  protected:
    void setHooks(std::uint8_t hooks) { hooks_ = hooks; }

  private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool isOn_ = false;  // OnEnable was called and OnDisable not yet
    bool started_ = false;
    bool destroying_ = false;
    bool tearingDown_ = false;
    bool startQueued_ = false;
    bool isTransform_ = false;  // set by Transform: the engine calls no hooks of a transform
    std::uint8_t hooks_ = kAllHooks | kTriggerHook;
    std::int64_t updateSlot_ = -1;
    int updateOrder_ = 0;  // updateOrder() as last read
};

// Behaviours are components meant to carry game logic; the name marks intent.
class Behaviour : public Component {};

// Gives a component class its clone() through its copy constructor:
//   class Spinner : public engine::ComponentBase<Spinner> { ... };
// Whether class D overrides a frame hook: `&D::Update` still names Component's own when D and
// its bases between leave it alone. A hook D hides from view counts as overridden.
template <class D>
constexpr std::uint8_t frameHooksOf() {
    using Hook = void (Component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&D::FixedUpdate), Hook>; })
        hooks |= Component::kFixedUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&D::Update), Hook>; })
        hooks |= Component::kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&D::LateUpdate), Hook>; })
        hooks |= Component::kLateUpdateHook;
    return hooks;
}

// Whether class D overrides any of the three trigger hooks, by the same test.
template <class D>
constexpr bool triggerHooksOf() {
    using Hook = void (Component::*)(Collider*);
    return !requires {
        requires std::is_same_v<decltype(&D::OnTriggerEnter), Hook>;
    }
    || !requires {
        requires std::is_same_v<decltype(&D::OnTriggerStay), Hook>;
    }
    || !requires {
        requires std::is_same_v<decltype(&D::OnTriggerExit), Hook>;
    };
}

// All the hooks of D, as Component::setHooks takes them. A base that knows its final class (as
// ComponentBase below) sets them in its constructor.
template <class D>
constexpr std::uint8_t hooksOf() {
    return frameHooksOf<D>() | (triggerHooksOf<D>() ? Component::kTriggerHook : 0);
}

template <class Derived, class Base = Behaviour>
class ComponentBase : public Base {
  public:
    ComponentBase() { this->setHooks(hooksOf<Derived>()); }

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

#include "engine/core/SceneObject.h"
