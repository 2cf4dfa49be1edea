#pragma once
// Triangle geometry: positions, normals, texture coordinates and indices, in the object's own
// space. Front faces wind clockwise as seen from outside (the cross product of the two edges of
// a triangle points out of the surface in this left-handed world). The backend uploads a mesh
// on first use and again after each change (the version counts changes). An unreadable mesh (the
// ones loaded from the resources) gives its arrays up once the GPU holds them; its counts and
// bounds stay.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A mesh's local box; its own name, as physics has a world-space Bounds of another shape.
struct MeshBounds {
    glm::vec3 min{0.0f}, max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

class Mesh : public std::enable_shared_from_this<Mesh> {
  public:
    static std::shared_ptr<Mesh> create(std::string name = {});

    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Per-vertex colours; empty means white.
    const std::vector<glm::vec4>& colors() const { return colors_; }
    // False (nothing changes) unless there is one colour per vertex or none, or once the arrays
    // were dropped.
    bool setColors(std::vector<glm::vec4> colors);
    size_t vertexCount() const { return vertexCount_; }
    size_t triangleCount() const { return triangleCount_; }

    // Readable meshes (the default) keep their arrays after upload.
    bool readable() const { return readable_; }
    void setReadable(bool readable) { readable_ = readable; }
    // Called by the backend once the GPU holds the geometry: drops the arrays of an unreadable
    // mesh; until the next set() the colours cannot change.
    void uploaded();
    // False once the arrays were dropped (a mesh without triangles still has its arrays).
    bool hasArrays() const { return hasArrays_; }

    // Replaces the geometry. Missing normals are computed from the faces, missing texture
    // coordinates become (0, 0). False (the mesh stays as it was) when an index points past the
    // vertices, the index count is not a multiple of 3, or normals/uvs are given with a count
    // that does not match the positions.
    bool set(std::vector<glm::vec3> positions, std::vector<std::uint32_t> indices,
             std::vector<glm::vec3> normals = {}, std::vector<glm::vec2> uvs = {});
    MeshBounds bounds() const { return bounds_; }
    // set() and setColors() in one change, copied into the arrays the mesh already holds, so a
    // mesh rebuilt every frame keeps their capacity. Normals, uvs and colours must match the
    // positions in count (colours may be empty: white). False (unchanged) as set() refuses.
    bool assign(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices,
                std::span<const glm::vec3> normals, std::span<const glm::vec2> uvs,
                std::span<const glm::vec4> colors);

  private:
    bool refuses(size_t vertices, std::span<const std::uint32_t> indices, size_t normals, size_t uvs,
                 size_t colours = 0) const;
    void finishSet();
    explicit Mesh(std::string name);
    void computeNormals();
    std::string name_;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 0;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    std::vector<glm::vec4> colors_;
    MeshBounds bounds_;
    size_t vertexCount_ = 0, triangleCount_ = 0;
    bool readable_ = true;
    bool hasArrays_ = true;
};

}  // namespace engine
