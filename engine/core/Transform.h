#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the object tree
// itself (ordered children). World values are derived from the parent chain; the world matrix is
// cached and marked dirty for the whole subtree on every change.
// Axes: x right, y up, z forward. Euler angles are in degrees, applied z, then x, then y.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;

enum class Space { Self, World };

class Transform : public ComponentBase<Transform, Component> {
  public:
    Transform() { isTransform_ = true; }
    // A copy has the local values only; the tree places it.
    Transform(const Transform& other);

    // local values
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s);

    // world values
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    // The world scale, ignoring any skew from rotated, non-uniformly scaled parents.
    glm::vec3 lossyScale() const;

    const glm::mat4& localToWorldMatrix() const {
        if (!worldDirty_) return world_;
        return computeWorld();
    }
    // Changes whenever the world matrix is worked out anew, and no two transforms share a value:
    // what is derived from the matrix is current while this stays the same.
    std::uint64_t worldVersion() const {
        localToWorldMatrix();
        return worldVersion_;
    }
    // The inverse of the world matrix, kept with it until the matrix changes.
    glm::mat4 worldToLocalMatrix() const { return inverseWorld(); }
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 transformVector(const glm::vec3& v) const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // tree
    Transform* parent() const { return parent_; }
    // worldPositionStays: keep the world placement (local values change) or keep the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // A direct child by name, or a descendant by a "a/b/c" path; null when absent.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform* other) const;
    Scene* scene() const { return scene_; }

    static glm::quat eulerToQuat(const glm::vec3& degrees);
    static glm::vec3 quatToEuler(const glm::quat& q);

  private:
    friend class SceneObject;
    friend class Engine;

    void markDirty();
    const glm::mat4& computeWorld() const;
    const glm::mat4& inverseWorld() const;
    std::vector<Transform*>& siblings() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Scene* scene_ = nullptr;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // kept with world_
    mutable bool worldDirty_ = true;
    mutable std::uint64_t worldVersion_ = 0;
    // Every world-space setter of a child inverts this matrix: it is worked out once per version.
    mutable glm::mat4 inverse_{1.0f};
    mutable std::uint64_t inverseVersion_ = 0;
};

}  // namespace engine
