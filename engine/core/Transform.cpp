/*
 * Keeps local position, rotation and scale as the source of truth and derives world values from
 * them on demand. A setter changes local values and marks the subtree dirty; the next world query
 * recomputes the matrix, parents first, and gives it a new version, by which the cached inverse
 * knows whether it is still current. World setters convert their input into the parent's space and
 * go through the local setters. Tree changes keep the parent pointer, the sibling lists and the
 * scene pointers of a moved subtree in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformMath.h"

namespace engine {
namespace {

float wrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself. Snapping to 0 keeps results
    // below 360 and stops a zero angle from reading as 359.9999.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

}  // namespace

// Parent, children and scene stay null and the world cache stays dirty, so the copy belongs to no
// tree yet.
Transform::Transform(const Transform& other)
    : ComponentBase<Transform, Component>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
    isTransform_ = true;
}

glm::quat Transform::eulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, which gives the order z, x, y. quatToEuler depends on this
    // same order.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::quatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // For this order the element equals -sin(x). Rounding can push it just past 1, where asin
    // would give NaN, hence the clamp.
    float r12 = m[2][1];
    float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float y, z;
    if (std::abs(r12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis and only their combination
        // is known. It all goes into y: x 90, y 30, z 10 reads back as x 90, y 20, z 0, the same
        // rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    return {wrapDegrees(deg.x), wrapDegrees(deg.y), wrapDegrees(deg.z)};
}

void Transform::markDirty() {
    // A clean child implies a clean parent, so a dirty transform has a dirty subtree already.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
glm::vec3 Transform::localEulerAngles() const {
    return quatToEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    setLocalRotation(eulerToQuat(d));
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

const glm::mat4& Transform::computeWorld() const {
    // Asking the parent for its matrix first cleans any dirty ancestors. That keeps the rule
    // markDirty relies on: a clean transform has no dirty parent.
    world_ = placeInWorld(parent_ ? &parent_->localToWorldMatrix() : nullptr, localPosition_, localRotation_,
                          localScale_);
    // The parent's rotation is clean now too: keep this one with the matrix, so asking for it
    // no longer walks up to the root each time.
    worldRotation_ = parent_ ? glm::normalize(parent_->worldRotation_ * localRotation_) : localRotation_;
    worldDirty_ = false;
    static std::atomic<std::uint64_t> versions{0};
    // The counter is shared by all transforms and starts handing out at 1, so the initial 0 in
    // inverseVersion_ never matches a computed matrix. Only uniqueness matters, so relaxed order
    // is enough.
    worldVersion_ = versions.fetch_add(1, std::memory_order_relaxed) + 1;
    return world_;
}

const glm::mat4& Transform::inverseWorld() const {
    // This must come before the version check, because it may recompute the matrix and change
    // worldVersion_.
    const glm::mat4& world = localToWorldMatrix();
    if (inverseVersion_ == worldVersion_) return inverse_;
    inverse_ = glm::inverse(world);
    inverseVersion_ = worldVersion_;
    return inverse_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::setPosition(const glm::vec3& p) {
    // Under an unrotated parent at x 10 with scale 2, world x 14 is stored as local x 2.
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    // Called for its side effect: it refreshes worldRotation_ when the transform is dirty.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return quatToEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& d) {
    setRotation(eulerToQuat(d));
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies scales axis by axis up to the root and leaves rotation out.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(inverseWorld() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::transformDirection(const glm::vec3& d) const {
    // Uses rotation alone, so the length of d is kept; transformVector also applies scale. Neither
    // adds the position.
    return rotation() * d;
}
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}
glm::vec3 Transform::transformVector(const glm::vec3& v) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::translate(const glm::vec3& delta, Space space) {
    // Even in Self space the distance is in world units, since transformDirection ignores scale.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat q = eulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the own position gives no direction to normalize, so the rotation is left as it
    // is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // Looking along worldUp would make the cross product below nearly zero. With the default up
    // and a target straight overhead, z takes its place.
    glm::vec3 up = std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
    // Columns: right, up, forward (z forward, left-handed view of the same math).
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 basis(right, realUp, dir);
    setRotation(glm::quat_cast(basis));
}

std::vector<Transform*>& Transform::siblings() const {
    // A transform without a parent is listed in its scene's roots, so scene_ must be set by then.
    if (parent_) return parent_->children_;
    return scene_->roots_;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // isChildOf walks up from the new parent; a cycle would make that walk and root() endless.
    if (parent == this || (parent && parent->isChildOf(this))) {
        log::error(
            "Transform.setParent: '" + name() + "' cannot become a child of itself or of its descendant",
            this);
        return;
    }
    SceneObject* object = gameObject();
    const bool wasActive = object && object->activeInHierarchy();
    // World values depend on the parent chain, so they are read before parent_ changes. Reading
    // them also leaves this transform clean, so markDirty below really reaches the children.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();

    auto& old = siblings();
    // A transform is among its siblings once: a pool's root holds hundreds of them.
    if (auto at = std::find(old.begin(), old.end(), this); at != old.end()) old.erase(at);
    parent_ = parent;
    // An object moved to the root joins the active scene, or stays in its own when there is none.
    Scene* newScene = parent ? parent->scene_ : Engine::instance().activeScene();
    if (!newScene) newScene = scene_;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->scene_ = newScene;
        for (Transform* c : t->children_) stack.push_back(c);
    }
    // siblings() now follows the new parent and scene, so this has to wait until both are set.
    siblings().push_back(this);

    if (worldPositionStays) {
        localPosition_ = parent ? parent->inverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // World scale 3 under a parent of scale 2 becomes 1.5. A parent axis of 0 cannot be
        // divided out, so the world scale is stored unchanged there.
        localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    markDirty();
    // Whether components are on follows only from the object being active in the hierarchy: a
    // move that keeps it so (a pool parking an object, before switching it off) changes none.
    if (object && object->activeInHierarchy() != wasActive) Engine::instance().refreshTree(object);
}

int Transform::siblingIndex() const {
    auto& s = siblings();
    auto it = std::find(s.begin(), s.end(), this);
    return it == s.end() ? -1 : static_cast<int>(it - s.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& s = siblings();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts the other siblings only. In A, B, C, moving A
    // to 3 is cut to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() {
    setSiblingIndex(static_cast<int>(siblings().size()));
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b". Among children of
        // equal name the first wins.
        if (!part.empty()) {
            for (Transform* c : current->children_)
                if (c->gameObject() && c->gameObject()->name() == part) {
                    next = c;
                    break;
                }
            if (!next) return nullptr;
            current = next;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // A path without any name, such as "" or "/", never leaves this transform and yields null.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself here, and a null argument gives false.
bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
