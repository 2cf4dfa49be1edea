/*
 * Holds triangle geometry on the CPU side and checks each replacement before any member changes.
 * set() and assign() pass their input through refuses(), store it, and let finishSet() fill the
 * gaps and refresh counts, bounds and version. setColors() replaces the colours alone and raises
 * the version too. After uploaded() has dropped the arrays, a successful set() or assign() is what
 * makes the mesh editable again.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace engine {

Mesh::Mesh(std::string name) : name_(std::move(name)) {
    // Atomic, so meshes created on different threads still get distinct ids; counting starts at 1,
    // so 0 is not handed out.
    static std::atomic<std::uint64_t> next{1};
    id_ = next++;
}

std::shared_ptr<Mesh> Mesh::create(std::string name) {
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<Mesh>(new Mesh(std::move(name)));
}

// Logs why and returns true when the arrays do not make a mesh.
bool Mesh::refuses(size_t vertices, std::span<const std::uint32_t> indices, size_t normals, size_t uvs,
                   size_t colours) const {
    auto refuse = [&](const std::string& why) {
        log::error("Mesh '" + name_ + "': " + why);
        return true;
    };
    if (indices.size() % 3 != 0)
        return refuse("index count " + std::to_string(indices.size()) + " is not a multiple of 3");
    for (std::uint32_t i : indices)
        if (i >= vertices)
            return refuse("index " + std::to_string(i) + " is past the " + std::to_string(vertices) +
                          " vertices");
    // A count of zero passes as "not given"; finishSet() then supplies normals and uvs, while
    // missing colours stay empty.
    if (normals != 0 && normals != vertices) return refuse("normal count does not match the vertices");
    if (uvs != 0 && uvs != vertices) return refuse("uv count does not match the vertices");
    if (colours != 0 && colours != vertices) return refuse("colour count does not match the vertices");
    return false;
}

bool Mesh::set(std::vector<glm::vec3> positions, std::vector<std::uint32_t> indices,
               std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs) {
    if (refuses(positions.size(), indices, normals.size(), uvs.size())) return false;
    positions_ = std::move(positions);
    indices_ = std::move(indices);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    // The former colours belonged to the former vertices and may not match the new count.
    colors_.clear();
    finishSet();
    return true;
}

bool Mesh::assign(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices,
                  std::span<const glm::vec3> normals, std::span<const glm::vec2> uvs,
                  std::span<const glm::vec4> colors) {
    if (refuses(positions.size(), indices, normals.size(), uvs.size(), colors.size())) return false;
    // The spans must not view this mesh's own arrays: a vector cannot be assigned from a range
    // inside itself.
    positions_.assign(positions.begin(), positions.end());
    indices_.assign(indices.begin(), indices.end());
    normals_.assign(normals.begin(), normals.end());
    uvs_.assign(uvs.begin(), uvs.end());
    colors_.assign(colors.begin(), colors.end());
    finishSet();
    return true;
}

void Mesh::finishSet() {
    if (uvs_.empty()) uvs_.assign(positions_.size(), glm::vec2(0.0f));
    // Needs the new positions and indices in place already, which is why the callers store them
    // first.
    if (normals_.empty()) computeNormals();
    // Kept apart from the arrays so that the counts outlive uploaded().
    vertexCount_ = positions_.size();
    triangleCount_ = indices_.size() / 3;
    hasArrays_ = true;
    bounds_ = {};
    if (!positions_.empty()) {
        // Starting from the first vertex instead of the origin keeps the box tight: x values 3 to
        // 5 give 3..5, not 0..5. An empty mesh keeps the zero box.
        bounds_.min = bounds_.max = positions_[0];
        for (const auto& p : positions_)
            bounds_.min = glm::min(bounds_.min, p), bounds_.max = glm::max(bounds_.max, p);
    }
    ++version_;
}

bool Mesh::setColors(std::vector<glm::vec4> colors) {
    // Tested first: with the positions gone, an empty colour list would pass the count check below
    // and raise the version.
    if (!hasArrays_) {
        log::error("Mesh '" + name_ + "': its arrays were dropped after upload; the colours stay");
        return false;
    }
    // The geometry stays: only the colours are checked against it.
    if (refuses(positions_.size(), {}, 0, 0, colors.size())) return false;
    colors_ = std::move(colors);
    ++version_;
    return true;
}

void Mesh::uploaded() {
    if (readable_) return;
    // Swapped with empty ones, so the memory goes too.
    std::vector<glm::vec3>().swap(positions_);
    std::vector<glm::vec3>().swap(normals_);
    std::vector<glm::vec2>().swap(uvs_);
    std::vector<std::uint32_t>().swap(indices_);
    std::vector<glm::vec4>().swap(colors_);
    hasArrays_ = false;
}

// Adds each face's cross product to its three corners, then normalises the sums. The cross product
// is twice the face's area long, so a face of area 2 pulls a shared vertex twice as hard as one of
// area 1.
void Mesh::computeNormals() {
    normals_.assign(positions_.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // Not normalised: larger faces weigh more, which smooths shared vertices sensibly.
        glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        normals_[a] += n, normals_[b] += n, normals_[c] += n;
    }
    for (auto& n : normals_) {
        float len = glm::length(n);
        // A vertex used by no face, or whose faces cancel out, gets straight up instead of a
        // division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

}  // namespace engine
