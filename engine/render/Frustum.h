#pragma once
// The space a camera sees, as six planes taken from its view-projection matrix, for leaving out
// what lies wholly outside it before anything is handed to the backend.

#include <array>
#include <glm/glm.hpp>

namespace engine {

class Frustum {
  public:
    // Everything is inside a frustum made of no matrix.
    Frustum() = default;
    // `viewProjection` maps world space to clip space with depth from -w to w (OpenGL's range).
    static Frustum fromViewProjection(const glm::mat4& viewProjection) {
        Frustum f;
        const glm::mat4& m = viewProjection;
        auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
        f.planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
        f.all_ = false;
        return f;
    }

    // Whether a box, given by its local bounds and placed by `model`, may show: false only when
    // it lies wholly outside one of the planes.
    bool mayShow(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& model) const {
        if (all_) return true;
        const WorldBox box = WorldBox::around(localMin, localMax, model);
        return mayShow(box);
    }

    // A box in world axes, by its centre and half sizes.
    struct WorldBox {
        glm::vec3 centre{0.0f}, half{0.0f};
        // The world box around a local box placed by `model`: each world axis gathers the local
        // half sizes.
        static WorldBox around(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& model) {
            const glm::vec3 localCentre = (localMin + localMax) * 0.5f;
            const glm::vec3 localHalf = (localMax - localMin) * 0.5f;
            const glm::mat3 axes(model);
            return {glm::vec3(model * glm::vec4(localCentre, 1.0f)), glm::abs(axes[0]) * localHalf.x +
                                                                         glm::abs(axes[1]) * localHalf.y +
                                                                         glm::abs(axes[2]) * localHalf.z};
        }
    };

    bool mayShow(const WorldBox& box) const {
        if (all_) return true;
        const glm::vec3& centre = box.centre;
        const glm::vec3& half = box.half;
        for (const glm::vec4& p : planes_) {
            const glm::vec3 n(p);
            const float reach = glm::dot(glm::abs(n), half);
            if (glm::dot(n, centre) + p.w < -reach) return false;
        }
        return true;
    }

  private:
    std::array<glm::vec4, 6> planes_{};
    bool all_ = true;
};

}  // namespace engine
