#pragma once
// Chainable helpers on transforms, scene objects and components. Each does nothing for a missing
// (null or destroyed) object unless it says otherwise, and returns what it was given.

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace BaseFramework {

class TransformExtension {
  public:
    using T = engine::Transform;

    static T* Reset(T* t);
    // local values
    static T* LocalPosition(T* t, const glm::vec3& v);
    static T* LocalPositionX(T* t, float x);
    static T* LocalPositionY(T* t, float y);
    static T* LocalPositionZ(T* t, float z);
    static T* LocalPositionReset(T* t) { return LocalPosition(t, glm::vec3(0)); }
    static T* LocalRotation(T* t, const glm::quat& q);
    static T* LocalRotationReset(T* t) { return LocalRotation(t, glm::quat(1, 0, 0, 0)); }
    static T* LocalEulerAngles(T* t, const glm::vec3& degrees);
    static T* LocalEulerAnglesX(T* t, float x);
    static T* LocalEulerAnglesY(T* t, float y);
    static T* LocalEulerAnglesZ(T* t, float z);
    static T* LocalScale(T* t, const glm::vec3& v);
    static T* LocalScale(T* t, float all) { return LocalScale(t, glm::vec3(all)); }
    static T* LocalScaleX(T* t, float x);
    static T* LocalScaleY(T* t, float y);
    static T* LocalScaleZ(T* t, float z);
    static T* LocalScaleReset(T* t) { return LocalScale(t, glm::vec3(1)); }
    // world values
    static T* Position(T* t, const glm::vec3& v);
    static T* PositionX(T* t, float x);
    static T* PositionY(T* t, float y);
    static T* PositionZ(T* t, float z);
    static T* PositionReset(T* t) { return Position(t, glm::vec3(0)); }
    static T* Rotation(T* t, const glm::quat& q);
    static T* RotationReset(T* t) { return Rotation(t, glm::quat(1, 0, 0, 0)); }

    // tree
    static T* DestroyAllChildren(T* t, float delay = 0);
    static T* SetActiveAllChildren(T* t, bool active, bool recursive = false);
    // The first child the predicate accepts (the first child without one); null when none does.
    static T* FindChild(T* t, const std::function<bool(T*)>& predicate = nullptr);
    static T* FindFirstActiveChild(T* t);
    static T* FindFirstInactiveChild(T* t);
    // Takes the target's parent, local position, rotation and scale.
    static T* CopyInfo(T* t, T* target);
    // Names from the root down, joined by "/".
    static std::string GetPath(const T* t);
    static T* Parent(T* t, T* parent, bool worldPositionStays = true);
    static T* LastSibling(T* t);
    static T* FirstSibling(T* t);
    static T* SiblingIndex(T* t, int index);

  private:
    static bool ok(const T* t) { return t && t->alive(); }
};

class GameObjectExtension {
  public:
    using G = engine::SceneObject;
    static G* Active(G* g);
    static G* Inactive(G* g);
    static G* Layer(G* g, int layer);
    static G* Layer(G* g, const std::string& layerName);
    // The object's T, added when it has none; a missing object fails with std::invalid_argument.
    template <class C>
    static C* GetComponentNotNull(G* g) {
        if (!g || !g->alive()) throw std::invalid_argument("Null object can not get component!");
        if (C* c = g->getComponent<C>()) return c;
        return g->addComponent<C>();
    }
    template <class C>
    static G* EnableBehaviour(G* g, bool isEnable) {
        if (g && g->alive())
            if (C* c = g->getComponent<C>()) c->setEnabled(isEnable);
        return g;
    }
    static G* Name(G* g, const std::string& name);
    // Destroyed after `delay` seconds of game time (at the end of this frame for 0).
    static G* Destroy(G* g, float delay = 0);
    static G* DontDestroyOnLoad(G* g);
};

class ComponentExtension {
  public:
    using C = engine::Component;
    static C* Active(C* c);
    static C* Inactive(C* c);
    static C* Enable(C* c);
    static C* Disable(C* c);
    static C* DestroyGameObj(C* c, float delay = 0);
    template <class R>
    static C* RemoveComponent(C* c) {
        if (c && c->alive() && c->gameObject())
            if (R* r = c->gameObject()->getComponent<R>()) engine::destroy(r);
        return c;
    }
    // Gives the component's object its own canvas (added when it has none) drawn over or under
    // the others by `order`, in the sorting layer `layerName`; Unsorting switches that off again.
    static C* ChangeCanvasSorting(C* c, const std::string& layerName, int order);
    static C* ChangeCanvasUnsorting(C* c);
    // The component's own instance id as decimal text: a key for timers. Per component, so two
    // keyed components on one object (two frame animations) keep their own timers.
    static std::string GetTimerKey(const C* c);
};

struct VectorExtension {
    static glm::vec3 NewX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 NewY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 NewZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
};

struct ColorExtension {
    static glm::vec4 NewR(glm::vec4 c, float r) { return {r, c.g, c.b, c.a}; }
    static glm::vec4 NewG(glm::vec4 c, float g) { return {c.r, g, c.b, c.a}; }
    static glm::vec4 NewB(glm::vec4 c, float b) { return {c.r, c.g, b, c.a}; }
    static glm::vec4 NewA(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }
};

struct FloatExtension {
    // Whether the two differ by less than the smallest float step.
    static bool Eq(float a, float b);
};

}  // namespace BaseFramework
