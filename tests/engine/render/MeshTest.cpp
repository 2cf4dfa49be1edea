// [engine][render][mesh] Generated primitives, mesh checks and the OBJ reader.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/MeshPrimitives.h"
#include "engine/render/ObjMesh.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Positive for a closed surface whose faces wind outward (by the rule in Mesh.h), negative when
// inside out; the enclosed volume either way.
double signedVolume(const Mesh& m) {
    // Each triangle forms a tetrahedron with the origin, of signed volume a . (b x c) / 6. On a
    // closed surface the parts outside the shape cancel, so the sum does not depend on where the
    // origin lies. Doubles keep rounding small over many triangles.
    double v = 0;
    const auto& p = m.positions();
    const auto& i = m.indices();
    // Testing t + 2 against the size leaves out an incomplete last triangle and also works for an
    // empty array, where size() - 2 would wrap around.
    for (size_t t = 0; t + 2 < i.size(); t += 3)
        v += glm::dot(glm::dvec3(p[i[t]]), glm::cross(glm::dvec3(p[i[t + 1]]), glm::dvec3(p[i[t + 2]])));
    return v / 6;
}

// One row of the shape table: the exact corners of the bounding box, and the volume of the ideal
// shape, which also decides which of the two volume checks runs.
struct PrimitiveCase {
    PrimitiveType type;
    glm::vec3 min, max;
    double volume;  // 0 for flat shapes
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Checks one shape's generated arrays. Box and normals are tested directly, while the winding is
// tested through the volume: a shape turned inside out has the right size but a negative volume.
TEST_P(PrimitiveTest, SizeWindingAndNormals) {
    const PrimitiveCase& c = GetParam();
    auto mesh = MeshPrimitives::create(c.type);
    // An empty mesh has volume 0 and no normals to loop over, so without this check a flat shape
    // with no triangles could get through much of the test.
    ASSERT_GT(mesh->triangleCount(), 0u);
    EXPECT_NEAR(mesh->bounds().min.x, c.min.x, 1e-4);
    EXPECT_NEAR(mesh->bounds().min.y, c.min.y, 1e-4);
    EXPECT_NEAR(mesh->bounds().min.z, c.min.z, 1e-4);
    EXPECT_NEAR(mesh->bounds().max.x, c.max.x, 1e-4);
    EXPECT_NEAR(mesh->bounds().max.y, c.max.y, 1e-4);
    EXPECT_NEAR(mesh->bounds().max.z, c.max.z, 1e-4);
    // The loop stops at the first normal of the wrong length, so a bad mesh does not print one
    // failure per vertex.
    for (const glm::vec3& n : mesh->normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4);
    for (const glm::vec2& uv : mesh->uvs()) {
        ASSERT_GE(uv.x, 0.0f);
        ASSERT_LE(uv.x, 1.0f);
    }
    // The tolerance is 4 percent of the volume. For the sphere, pi / 6 is about 0.524, so the mesh
    // may be off by about 0.021.
    if (c.volume > 0) {
        // Tessellated curves hold a little less than the true shape.
        EXPECT_NEAR(signedVolume(*mesh), c.volume, c.volume * 0.04) << primitiveName(c.type);
    } else {
        // Plane and quad lie in planes through the origin, so each of their tetrahedra is flat and
        // the sum is zero whichever way they face. Their facing has a test of its own below.
        EXPECT_NEAR(signedVolume(*mesh), 0, 1e-6);
    }
}

const double kPi = 3.14159265358979;

// Round shapes have radius 0.5, hence the area pi * 0.25. The cylinder is 2 high, about 1.571. The
// capsule is also 2 high, but its two caps make one sphere and leave a middle of height 1: 0.785 +
// 0.524 = 1.309. The cone is a third of its cylinder of height 1, about 0.262. The function at the
// end names each test after its shape; googletest needs these names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0},
        PrimitiveCase{PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi / 6},
        PrimitiveCase{PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25 * 2},
        PrimitiveCase{PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25 + kPi / 6},
        PrimitiveCase{PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi * 0.25 / 3},
        PrimitiveCase{PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}, 0},
        PrimitiveCase{PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0}),
    [](const auto& info) { return std::string(primitiveName(info.param.type)); });

// The face normals of the flat shapes point where the data expect them.
TEST(FlatPrimitiveTest, PlaneFacesUpAndQuadFacesTheCamera) {
    for (auto [type, expected] : {std::pair{PrimitiveType::Plane, glm::vec3(0, 1, 0)},
                                  std::pair{PrimitiveType::Quad, glm::vec3(0, 0, -1)}}) {
        auto m = MeshPrimitives::create(type);
        const auto& p = m->positions();
        const auto& i = m->indices();
        for (size_t t = 0; t < i.size(); t += 3) {
            // The normal comes from the order of the corners, not from the stored normals, so it
            // tests the winding itself. The dot product is 1 only for the same direction; a
            // flipped face gives -1.
            glm::vec3 face = glm::normalize(glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]));
            ASSERT_NEAR(glm::dot(face, expected), 1.0f, 1e-5) << primitiveName(type);
        }
    }
}

// Bad input must be refused as a whole: the return value is false, one error is logged, and the
// old geometry and version stay.
TEST(MeshSetTest, RefusesBadGeometryAndKeepsTheOld) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> positions;
        std::vector<std::uint32_t> indices;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec2> uvs;
    };
    const std::vector<glm::vec3> tri = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // Each case breaks one rule and keeps the others. With three vertices the highest index is 2,
    // indices come in threes, and normals and uvs are either left out or given once per vertex.
    const Case cases[] = {
        {"index past the end", tri, {0, 1, 3}, {}, {}},
        {"not whole triangles", tri, {0, 1}, {}, {}},
        {"normal count", tri, {0, 1, 2}, {{0, 0, 1}}, {}},
        {"uv count", tri, {0, 1, 2}, {}, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        // Both ways in: set() with its own arrays, assign() copying into the mesh's.
        for (bool assign : {false, true}) {
            // A new quad for each try, so one case cannot spoil the next. Its 4 vertices also tell
            // the old geometry from the 3 of the refused triangle.
            auto mesh = MeshPrimitives::quad();
            auto version = mesh->version();
            // Made inside the loop, so the count of one error below belongs to this try alone.
            bftest::LogCapture log;
            bool taken = assign ? mesh->assign(c.positions, c.indices, c.normals, c.uvs, {})
                                : mesh->set(c.positions, c.indices, c.normals, c.uvs);
            EXPECT_FALSE(taken) << c.what << (assign ? " (assign)" : "");
            EXPECT_EQ(mesh->vertexCount(), 4u) << c.what;
            EXPECT_EQ(mesh->version(), version) << c.what;
            EXPECT_EQ(log.lines(LogChannel::Error).size(), 1u) << c.what;
        }
    }
    auto mesh = MeshPrimitives::quad();
    bftest::LogCapture log;
    const std::vector<glm::vec4> twoColours(2, glm::vec4(1.0f));
    const std::vector<std::uint32_t> one = {0, 1, 2};
    // Colours are passed to assign() but not to the set() call above, so their count is checked
    // here: two colours for three vertices are refused.
    EXPECT_FALSE(mesh->assign(tri, one, {}, {}, twoColours));
    EXPECT_EQ(mesh->vertexCount(), 4u);
}

TEST(MeshSetTest, AssignReplacesEverythingAndKeepsTheArraysCapacity) {
    auto mesh = Mesh::create("Reused");
    const std::vector<glm::vec3> quad = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const std::vector<std::uint32_t> two = {0, 1, 2, 0, 2, 3};
    const std::vector<glm::vec4> red(4, glm::vec4(1, 0, 0, 1));
    ASSERT_TRUE(mesh->assign(quad, two, {}, {}, red));
    // The address is kept to show later that the array was reused. Three vertices fit where four
    // were, so the second assign() needs no new memory.
    const glm::vec3* storage = mesh->positions().data();
    auto version = mesh->version();

    // A smaller mesh in the same arrays: nothing of the bigger one is left, colours included.
    const std::vector<glm::vec3> tri = {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}};
    const std::vector<glm::vec2> uvs = {{0, 0}, {0, 1}, {1, 0}};
    const std::vector<std::uint32_t> one = {0, 1, 2};
    ASSERT_TRUE(mesh->assign(tri, one, {}, uvs, {}));
    EXPECT_GT(mesh->version(), version);
    EXPECT_EQ(mesh->positions().data(), storage);
    EXPECT_EQ(mesh->vertexCount(), 3u);
    EXPECT_EQ(mesh->triangleCount(), 1u);
    // The red colours of the first call must go: four of them would not match three vertices.
    EXPECT_TRUE(mesh->colors().empty());
    EXPECT_EQ(mesh->uvs(), uvs);
    // No normals were passed, so the mesh worked out one for each vertex.
    EXPECT_EQ(mesh->normals().size(), 3u);
    // The bounds follow the new points; the first shape reached only to 1.
    EXPECT_EQ(mesh->bounds().max, glm::vec3(2, 2, 0));
}

TEST(MeshSetTest, OnlyUnreadableMeshesDropTheirArraysOnceUploadedAndKeepCountsAndBounds) {
    auto kept = MeshPrimitives::cube();
    auto dropped = MeshPrimitives::cube();
    dropped->setReadable(false);
    // Both meshes get the same call; only the readable flag set beforehand makes the results
    // differ.
    kept->uploaded();
    dropped->uploaded();
    EXPECT_TRUE(kept->hasArrays());
    EXPECT_EQ(kept->positions().size(), kept->vertexCount());
    EXPECT_FALSE(dropped->hasArrays());
    EXPECT_TRUE(dropped->positions().empty() && dropped->indices().empty() && dropped->normals().empty());
    // The counts and the bounds must be kept apart from the arrays, since they are still asked for
    // after the arrays are gone.
    EXPECT_EQ(dropped->vertexCount(), kept->vertexCount());
    EXPECT_EQ(dropped->triangleCount(), kept->triangleCount());
    EXPECT_EQ(dropped->bounds().max, kept->bounds().max);
    {
        bftest::LogCapture log;
        auto version = dropped->version();
        // The number of colours is right, as vertexCount() still answers, so the refusal comes
        // from the missing arrays alone.
        EXPECT_FALSE(dropped->setColors(std::vector<glm::vec4>(dropped->vertexCount(), glm::vec4(1))));
        EXPECT_EQ(dropped->version(), version);
        EXPECT_EQ(log.lines(LogChannel::Error).size(), 1u);
    }
    // New geometry brings arrays back until the next upload.
    ASSERT_TRUE(dropped->set({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}));
    // The mesh is still marked unreadable. The flag acts at upload, so until then the new arrays
    // can be read and coloured.
    EXPECT_TRUE(dropped->hasArrays());
    EXPECT_EQ(dropped->triangleCount(), 1u);
    EXPECT_TRUE(dropped->setColors({glm::vec4(1), glm::vec4(1), glm::vec4(1)}));
}

TEST(MeshSetTest, ComputesNormalsFromTheWinding) {
    auto mesh = Mesh::create();
    // Clockwise seen from -z: the face points at a viewer on the -z side.
    ASSERT_TRUE(mesh->set({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}));
    // The edges from the first corner are (0, 1, 0) and (1, 0, 0). Their cross product is (0, 0,
    // -1), which every corner of this single face gets.
    for (const glm::vec3& n : mesh->normals()) EXPECT_NEAR(n.z, -1.0f, 1e-6);
    bftest::LogCapture log;
    // Colours need one entry per vertex; one for three is refused, not spread over the mesh.
    EXPECT_FALSE(mesh->setColors({{1, 0, 0, 1}}));
    EXPECT_EQ(log.lines(LogChannel::Error).size(), 1u);
    EXPECT_TRUE(mesh->setColors({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}}));
}

// ---- OBJ

TEST(ObjMeshTest, ReadsFacesInEveryCornerForm) {
    struct Case {
        const char* what;
        const char* text;
        size_t vertices, triangles;
    };
    // The vertex count is that of distinct corners, not of "v" lines. Corners with equal indices
    // share a vertex, so two triangles over four points give 4; the last case uses three points
    // with two uvs each and gives 6. A face of n corners becomes n - 2 triangles. Negative indices
    // count back from the latest vertex, so with three defined, -3 is the first.
    const Case cases[] = {
        {"plain triangle", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 3, 1},
        {"quad as a fan", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", 4, 2},
        {"with uvs", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n", 3, 1},
        {"with normals only", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n", 3, 1},
        {"full corners", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n", 3, 1},
        {"negative indices", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", 3, 1},
        {"comments, groups, CRLF",
         "# a mesh\r\no thing\r\ng part\r\ns 1\r\nusemtl x\r\nv 0 0 0\r\nv 1 0 0 # end\r\nv 0 1 0\r\nf 1 2 "
         "3\r\n",
         3, 1},
        {"shared corners", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n", 4, 2},
        {"same position, different uv",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 1\nf 1/1 2/1 3/1\nf 1/2 3/2 2/2\n", 6, 2},
    };
    for (const Case& c : cases) {
        ObjParseResult r = parseObj(c.text, "case");
        // The reader's own message is printed on failure, and the assertion stops before a null
        // mesh is used.
        ASSERT_TRUE(r.mesh) << c.what << ": " << r.error;
        EXPECT_EQ(r.mesh->vertexCount(), c.vertices) << c.what;
        EXPECT_EQ(r.mesh->triangleCount(), c.triangles) << c.what;
    }
}

// The messages are compared whole, so changing a word in the reader means changing it here. Lines
// count from 1; a file without faces has no line to blame and gets a message without one.
TEST(ObjMeshTest, RejectsBrokenFilesNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Indices start at 1, so 0 is as wrong as 4, and with three vertices -4 points one before the
    // first. A "v" line may hold 3 numbers, 4 with a weight, 6 with a colour or 7 with colour and
    // alpha. Five numbers leave two for the colour, and eight are too many.
    const Case cases[] = {
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: vertex index 4 is outside the 3 defined"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "line 4: vertex index 0 is outside the 3 defined"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 1 2\n", "line 4: vertex index -4 is outside the 3 defined"},
        {"v 0 x 0\n", "line 1: 'x' is not a number"},
        {"v 0 0\n", "line 1: expected 3 numbers"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least 3 corners, got 2"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2 3\n", "line 4: uv index 1 is outside the 0 defined"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1/1/1 2 3\n", "line 4: too many '/' in '1/1/1/1'"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf a 2 3\n", "line 4: bad vertex index 'a'"},
        {"v 0 0 0 1 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "line 1: a vertex colour needs 3 or 4 parts"},
        {"v 0 0 0 1 0 0 1 1\n", "line 1: a vertex has at most 7 numbers"},
        {"v 0 0 0 1 -0.1 0\n", "line 1: colour parts go from 0 to 1"},
        {"v 0 0 0 255 0 0\n", "line 1: colour parts go from 0 to 1"},
        {"v 0 0 0\n", "no faces"},
        {"", "no faces"},
    };
    for (const Case& c : cases) {
        ObjParseResult r = parseObj(c.text);
        EXPECT_FALSE(r.mesh) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

TEST(ObjMeshTest, CarriesVertexColoursAndFlatFaces) {
    // Two triangles sharing an edge, folded, so smooth and flat normals differ.
    const std::string fold = "v 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 0 1 0 0 0 1 0.5\nv 0 0 1 0 0 1\n";
    struct Case {
        const char* what;
        std::string text;
        size_t vertices;
        bool flat;
    };
    // Smooth faces share the two corners on their common edge, giving 4 vertices. Flat ones share
    // none, giving 2 * 3 = 6. The "s" line works on the faces after it, so the last case, switched
    // back before any face, is smooth again.
    const Case cases[] = {
        {"smooth by default", fold + "f 1 2 3\nf 1 4 2\n", 4, false},
        {"s 1 is smooth", fold + "s 1\nf 1 2 3\nf 1 4 2\n", 4, false},
        {"s off splits the faces", fold + "s off\nf 1 2 3\nf 1 4 2\n", 6, true},
        {"s 0 splits the faces", fold + "s 0\nf 1 2 3\nf 1 4 2\n", 6, true},
        {"s 1 after s off shares again", fold + "s off\ns 1\nf 1 2 3\nf 1 4 2\n", 4, false},
    };
    for (const Case& c : cases) {
        ObjParseResult r = parseObj(c.text);
        ASSERT_TRUE(r.mesh) << c.what << ": " << r.error;
        const Mesh& m = *r.mesh;
        ASSERT_EQ(m.vertexCount(), c.vertices) << c.what;
        ASSERT_EQ(m.colors().size(), c.vertices) << c.what;
        // Every corner keeps the colour of its "v" line, whichever copy it is.
        for (size_t i = 0; i < m.vertexCount(); ++i) {
            glm::vec3 p = m.positions()[i];
            // Vertices are recognised by position, as their order may differ when corners are
            // split. The file's (1, 0, 0) is looked for at x = -1 because the reader mirrors x.
            // Exact comparison works here since the coordinates are only 0, 1 and -1.
            glm::vec4 want = p == glm::vec3(0, 0, 0)    ? glm::vec4(1, 0, 0, 1)
                             : p == glm::vec3(-1, 0, 0) ? glm::vec4(0, 1, 0, 1)
                             : p == glm::vec3(0, 1, 0)  ? glm::vec4(0, 0, 1, 0.5f)
                                                        : glm::vec4(0, 0, 1, 1);
            EXPECT_EQ(m.colors()[i], want) << c.what << " corner " << i;
        }
        // Flat: every corner of a triangle has that triangle's own normal.
        bool allFaceNormals = true;
        for (size_t t = 0; t < m.triangleCount(); ++t) {
            const auto& ix = m.indices();
            glm::vec3 a = m.positions()[ix[3 * t]], b = m.positions()[ix[3 * t + 1]],
                      d = m.positions()[ix[3 * t + 2]];
            // The expected normal is taken from the winding as read, after mirroring, so it
            // follows the same rule as the mesh's own normals.
            glm::vec3 face = glm::normalize(glm::cross(b - a, d - a));
            for (int k = 0; k < 3; ++k)
                allFaceNormals = allFaceNormals && glm::length(m.normals()[ix[3 * t + k]] - face) < 1e-5f;
        }
        // Smooth cases must fail the comparison: a corner shared across the fold has one normal,
        // which cannot match two faces that point different ways.
        EXPECT_EQ(allFaceNormals, c.flat) << c.what;
    }
    // Without any colour there are none (white); "v x y z w" is a position with a weight.
    ObjParseResult plain = parseObj("v 0 0 0 1\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    ASSERT_TRUE(plain.mesh) << plain.error;
    // An absent colour array, not one filled with white, is the sign that the file had no colours.
    EXPECT_TRUE(plain.mesh->colors().empty());
    // Once one vertex has a colour, the others are white.
    ObjParseResult some = parseObj("v 0 0 0 1 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    ASSERT_TRUE(some.mesh) << some.error;
    ASSERT_EQ(some.mesh->colors().size(), 3u);
    // The second vertex has no colour of its own, but the array needs an entry for it, so it gets
    // opaque white.
    EXPECT_EQ(some.mesh->colors()[1], glm::vec4(1.0f));
}

TEST(ObjMeshTest, RightHandedCubeComesInFacingOut) {
    // A unit cube as Blender writes it: counter-clockwise faces seen from outside, right-handed.
    const char* cube =
        "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
        "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
        "f 1 2 3 4\nf 6 5 8 7\nf 5 1 4 8\nf 2 6 7 3\nf 4 3 7 8\nf 5 6 2 1\n";
    ObjParseResult r = parseObj(cube);
    ASSERT_TRUE(r.mesh) << r.error;
    // Mirroring x alone would turn the cube inside out and give -1. A volume of +1 shows that the
    // reader also reverses the order of the corners.
    EXPECT_NEAR(signedVolume(*r.mesh), 1.0, 1e-6);
    // x is mirrored: the file's vertex 2 (x = 0.5) lands at x = -0.5.
    EXPECT_FLOAT_EQ(r.mesh->positions()[1].x, -0.5f);
}

}  // namespace
