/*
 * Implements chainable edits of transforms, scene objects and components, which check that the
 * object is alive, apply the change and hand the same pointer back. Single-axis setters share two
 * read-modify-write helpers. Timed destruction from all three classes goes through destroyAfter,
 * which either destroys at once or schedules a task. The search, path and key functions return
 * their own result instead of the input, so they end a chain.
 */
#include "framework/extension/SceneObjectExtension.h"

#include <cmath>
#include <limits>

#include "engine/ui/Canvas.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/task/TaskHelper.h"

namespace BaseFramework {
namespace {

using T = engine::Transform;

// Rewrites one component of a vector property, chosen by a getter and setter that must belong to
// the same property. Axis is 0, 1 or 2 for x, y or z. Despite the name it also serves the world
// position, through PositionX and its siblings. Setting axis 1 to 5 on (1, 2, 3) writes (1, 5, 3).
T* withLocalAxis(T* t, int axis, float v, glm::vec3 (T::*get)() const, void (T::*set)(const glm::vec3&)) {
    if (!t || !t->alive()) return t;
    glm::vec3 value = (t->*get)();
    value[axis] = v;
    (t->*set)(value);
    return t;
}

// The other two angles are written back exactly as localEulerAngles() reports them at this moment.
T* withEulerAxis(T* t, int axis, float v) {
    if (!t || !t->alive()) return t;
    glm::vec3 e = t->localEulerAngles();
    e[axis] = v;
    t->setLocalEulerAngles(e);
    return t;
}

// A zero or negative delay destroys directly without creating a task; a positive one leaves the
// object usable until the task fires.
void destroyAfter(engine::SceneObject* g, float delay) {
    if (!g || !g->alive()) return;
    if (delay <= 0) {
        engine::destroy(g);
        return;
    }
    // The task holds this reference instead of the raw pointer because something else may destroy
    // the object during the wait; the action then finds it dead and does nothing.
    engine::Ref<engine::SceneObject> ref(g);
    // Hosted on the persistent executor, so deactivating the object does not cancel the destroy.
    auto* task = TaskHelper::Create<CoroutineTask>();
    // The task name is built now, so renaming the object later does not affect it. The delay is
    // queued ahead of the action, and Execute comes last, once both are in place.
    task->Name(g->name() + "_destroy").Delay(delay).Do([ref] {
        if (ref.alive()) engine::destroy(ref.get());
    });
    task->Execute();
}

}  // namespace

T* TransformExtension::Reset(T* t) {
    if (!ok(t)) return t;
    t->setLocalPosition(glm::vec3(0));
    // glm::quat takes w first, so this is the identity rotation.
    t->setLocalRotation(glm::quat(1, 0, 0, 0));
    t->setLocalScale(glm::vec3(1));
    return t;
}

T* TransformExtension::LocalPosition(T* t, const glm::vec3& v) {
    if (ok(t)) t->setLocalPosition(v);
    return t;
}
T* TransformExtension::LocalPositionX(T* t, float x) {
    return withLocalAxis(t, 0, x, &T::localPosition, &T::setLocalPosition);
}
T* TransformExtension::LocalPositionY(T* t, float y) {
    return withLocalAxis(t, 1, y, &T::localPosition, &T::setLocalPosition);
}
T* TransformExtension::LocalPositionZ(T* t, float z) {
    return withLocalAxis(t, 2, z, &T::localPosition, &T::setLocalPosition);
}
T* TransformExtension::LocalRotation(T* t, const glm::quat& q) {
    if (ok(t)) t->setLocalRotation(q);
    return t;
}
T* TransformExtension::LocalEulerAngles(T* t, const glm::vec3& d) {
    if (ok(t)) t->setLocalEulerAngles(d);
    return t;
}
T* TransformExtension::LocalEulerAnglesX(T* t, float x) {
    return withEulerAxis(t, 0, x);
}
T* TransformExtension::LocalEulerAnglesY(T* t, float y) {
    return withEulerAxis(t, 1, y);
}
T* TransformExtension::LocalEulerAnglesZ(T* t, float z) {
    return withEulerAxis(t, 2, z);
}
T* TransformExtension::LocalScale(T* t, const glm::vec3& v) {
    if (ok(t)) t->setLocalScale(v);
    return t;
}
T* TransformExtension::LocalScaleX(T* t, float x) {
    return withLocalAxis(t, 0, x, &T::localScale, &T::setLocalScale);
}
T* TransformExtension::LocalScaleY(T* t, float y) {
    return withLocalAxis(t, 1, y, &T::localScale, &T::setLocalScale);
}
T* TransformExtension::LocalScaleZ(T* t, float z) {
    return withLocalAxis(t, 2, z, &T::localScale, &T::setLocalScale);
}
T* TransformExtension::Position(T* t, const glm::vec3& v) {
    if (ok(t)) t->setPosition(v);
    return t;
}
T* TransformExtension::PositionX(T* t, float x) {
    return withLocalAxis(t, 0, x, &T::position, &T::setPosition);
}
T* TransformExtension::PositionY(T* t, float y) {
    return withLocalAxis(t, 1, y, &T::position, &T::setPosition);
}
T* TransformExtension::PositionZ(T* t, float z) {
    return withLocalAxis(t, 2, z, &T::position, &T::setPosition);
}
T* TransformExtension::Rotation(T* t, const glm::quat& q) {
    if (ok(t)) t->setRotation(q);
    return t;
}

T* TransformExtension::DestroyAllChildren(T* t, float delay) {
    if (!ok(t)) return t;
    // Objects are collected before any is destroyed, so the loop never walks a child list that
    // destruction may be changing. With a positive delay each child gets its own task.
    std::vector<engine::SceneObject*> children;
    for (T* c : t->children()) children.push_back(c->gameObject());
    for (auto* c : children) destroyAfter(c, delay);
    return t;
}

T* TransformExtension::SetActiveAllChildren(T* t, bool active, bool recursive) {
    if (!ok(t)) return t;
    // Works on a copy, so code reacting to an activation change can alter the child list without
    // breaking the iteration.
    std::vector<T*> children = t->children();
    for (T* c : children) {
        c->gameObject()->setActive(active);
        // Depth first: a child is switched before its own descendants. The transform passed in by
        // the caller is not switched itself.
        if (recursive) SetActiveAllChildren(c, active, true);
    }
    return t;
}

// Looks at direct children only, in child order, and stops at the first match. Null also comes
// back for a missing transform, so check the result before using it.
T* TransformExtension::FindChild(T* t, const std::function<bool(T*)>& predicate) {
    if (!ok(t)) return nullptr;
    for (T* c : t->children())
        if (!predicate || predicate(c)) return c;
    return nullptr;
}

T* TransformExtension::FindFirstActiveChild(T* t) {
    return FindChild(t, [](T* c) { return c->gameObject()->activeSelf(); });
}

T* TransformExtension::FindFirstInactiveChild(T* t) {
    return FindChild(t, [](T* c) { return !c->gameObject()->activeSelf(); });
}

T* TransformExtension::CopyInfo(T* t, T* target) {
    if (!ok(t) || !ok(target)) return t;
    // Reparenting comes first because the local values below are relative to the parent; under the
    // same parent they place both transforms alike. Sibling order is not copied.
    t->setParent(target->parent(), false);
    t->setLocalPosition(target->localPosition());
    t->setLocalRotation(target->localRotation());
    t->setLocalScale(target->localScale());
    return t;
}

std::string TransformExtension::GetPath(const T* t) {
    if (!ok(t)) return {};
    std::string path = t->gameObject()->name();
    // Each ancestor is put in front: for C under B under A the path grows from "C" to "B/C" to
    // "A/B/C".
    for (const T* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

T* TransformExtension::Parent(T* t, T* parent, bool worldPositionStays) {
    if (ok(t)) t->setParent(parent, worldPositionStays);
    return t;
}
T* TransformExtension::LastSibling(T* t) {
    if (ok(t)) t->setAsLastSibling();
    return t;
}
T* TransformExtension::FirstSibling(T* t) {
    if (ok(t)) t->setAsFirstSibling();
    return t;
}
T* TransformExtension::SiblingIndex(T* t, int index) {
    if (ok(t)) t->setSiblingIndex(index);
    return t;
}

using G = engine::SceneObject;
G* GameObjectExtension::Active(G* g) {
    if (g && g->alive()) g->setActive(true);
    return g;
}
G* GameObjectExtension::Inactive(G* g) {
    if (g && g->alive()) g->setActive(false);
    return g;
}
G* GameObjectExtension::Layer(G* g, int layer) {
    if (g && g->alive()) g->setLayer(layer);
    return g;
}
G* GameObjectExtension::Layer(G* g, const std::string& layerName) {
    int layer = engine::Layers::nameToLayer(layerName);
    // A negative index from the lookup leaves the layer as it was. The missing-object check is
    // left to the other overload.
    if (layer >= 0) Layer(g, layer);
    return g;
}
G* GameObjectExtension::Name(G* g, const std::string& name) {
    if (g && g->alive()) g->setName(name);
    return g;
}
G* GameObjectExtension::Destroy(G* g, float delay) {
    // The pointer is still returned after destruction was requested, so callers should not rely on
    // the object staying alive.
    destroyAfter(g, delay);
    return g;
}
G* GameObjectExtension::DontDestroyOnLoad(G* g) {
    if (g && g->alive()) engine::dontDestroyOnLoad(g);
    return g;
}

using C = engine::Component;
C* ComponentExtension::Active(C* c) {
    if (c && c->alive()) GameObjectExtension::Active(c->gameObject());
    return c;
}
C* ComponentExtension::Inactive(C* c) {
    if (c && c->alive()) GameObjectExtension::Inactive(c->gameObject());
    return c;
}
// Switches only this component, whereas Active and Inactive act on the whole object that owns it.
C* ComponentExtension::Enable(C* c) {
    if (c && c->alive()) c->setEnabled(true);
    return c;
}
C* ComponentExtension::Disable(C* c) {
    if (c && c->alive()) c->setEnabled(false);
    return c;
}
C* ComponentExtension::DestroyGameObj(C* c, float delay) {
    // Takes the owning object, and so its other components too, not just this one.
    if (c && c->alive()) destroyAfter(c->gameObject(), delay);
    return c;
}
C* ComponentExtension::ChangeCanvasSorting(C* c, const std::string& layerName, int order) {
    if (!c || !c->alive() || !c->gameObject()) return c;
    engine::SceneObject* object = c->gameObject();
    auto* canvas = object->getComponent<engine::ui::Canvas>();
    // An existing canvas is reused, so repeated calls update the same one instead of stacking
    // more.
    if (!canvas) canvas = object->addComponent<engine::ui::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerName(layerName);
    canvas->setSortingOrder(order);
    return c;
}

C* ComponentExtension::ChangeCanvasUnsorting(C* c) {
    if (!c || !c->alive() || !c->gameObject()) return c;
    // Only the override is cleared: the canvas stays with its layer and order, and an object
    // without one does not gain one.
    if (auto* canvas = c->gameObject()->getComponent<engine::ui::Canvas>()) canvas->setOverrideSorting(false);
    return c;
}

std::string ComponentExtension::GetTimerKey(const C* c) {
    // Every missing component yields the same empty key, so callers should not register timers
    // under it.
    if (!c || !c->alive()) return {};
    return std::to_string(c->instanceId());
}

bool FloatExtension::Eq(float a, float b) {
    // No rounding tolerance is given: denorm_min is the smallest positive float, so 1.0f and the
    // next float above it already count as different. The second test is needed for equal
    // infinities, whose difference is NaN and fails the first. NaN equals nothing, itself
    // included.
    return std::fabs(a - b) < std::numeric_limits<float>::denorm_min() || a == b;
}

}  // namespace BaseFramework
