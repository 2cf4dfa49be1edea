#pragma once
// The space a camera sees, as six planes taken from its view-projection matrix, for leaving out
// what lies wholly outside it before anything is handed to the backend.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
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
        for (size_t i = 0; i < f.planes_.size(); ++i) f.reach_[i] = glm::abs(glm::vec3(f.planes_[i]));
        f.all_ = false;
        f.key_ = keyOf(f.planes_);
        return f;
    }

    // The same for two frustums of the same planes, bit for bit, and different otherwise; 0 for
    // the frustum of everything. What was tested against one frustum holds for another of its key
    // (a camera that stood still since the last frame).
    std::uint64_t key() const { return key_; }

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
        for (size_t i = 0; i < planes_.size(); ++i) {
            const glm::vec4& p = planes_[i];
            const float reach = glm::dot(reach_[i], half);
            if (glm::dot(glm::vec3(p), centre) + p.w < -reach) return false;
        }
        return true;
    }

  private:
    using Planes = std::array<glm::vec4, 6>;

    // The last few frustums built (a frame has one per camera) keep their keys.
    static std::uint64_t keyOf(const Planes& planes) {
        struct Known {
            Planes planes{};
            std::uint64_t key = 0;
        };
        constexpr size_t kKept = 4;
        thread_local Known known[kKept];
        thread_local size_t next = 0;
        for (const Known& k : known)
            if (k.key != 0 && std::memcmp(&k.planes, &planes, sizeof planes) == 0) return k.key;
        static std::atomic<std::uint64_t> keys{0};
        Known& slot = known[next];
        next = (next + 1) % kKept;
        std::memcpy(&slot.planes, &planes, sizeof planes);
        slot.key = keys.fetch_add(1, std::memory_order_relaxed) + 1;
        return slot.key;
    }

    Planes planes_{};
    std::array<glm::vec3, 6> reach_{};  // each plane's normal, made positive
    bool all_ = true;
    std::uint64_t key_ = 0;
};

}  // namespace engine
