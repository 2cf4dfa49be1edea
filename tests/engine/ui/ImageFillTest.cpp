/*
 * Checks how fillPieces cuts a rectangle into four-cornered pieces for the linear and radial fill
 * methods. Small helpers reduce a list of pieces to its total area and its centroid, so the tests
 * fix how much is filled and where it lies without depending on how the shape is split up. Further
 * tests cover steady growth with the amount, the ends of the range and the texture coordinates
 * that go with the positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ImageFill.h"

namespace {

using namespace engine::ui;

const Rect kUnit{0, 0, 1, 1};

// Half the cross product of two edges; the absolute value makes the winding of the corners
// irrelevant.
float triangleArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
}

// Splits the piece along the diagonal from corner 0 to corner 2, which gives the true area for a
// convex piece. A piece with a repeated corner still works: one of the two triangles then counts
// as zero.
float pieceArea(const FillPiece& p) {
    return triangleArea(p.positions[0], p.positions[1], p.positions[2]) +
           triangleArea(p.positions[0], p.positions[2], p.positions[3]);
}

float area(const std::vector<FillPiece>& pieces) {
    float a = 0;
    for (const auto& p : pieces) a += pieceArea(p);
    return a;
}

// The area-weighted centre of the filled part.
glm::vec2 centroid(const std::vector<FillPiece>& pieces) {
    // Each triangle's centre is weighted by its area, so the result stays the same however the
    // fill is divided into pieces.
    glm::vec2 sum(0.0f);
    float total = 0;
    for (const auto& p : pieces) {
        const glm::vec2* v = p.positions.data();
        for (auto [i, j, k] : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
            float a = triangleArea(v[i], v[j], v[k]);
            sum += (v[i] + v[j] + v[k]) / 3.0f * a;
            total += a;
        }
    }
    // With no area there is no centre. (-1, -1) lies outside the unit square, so an empty result
    // cannot match an expected centre by accident.
    return total > 0 ? sum / total : glm::vec2(-1.0f);
}

struct AreaCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float area;        // share of the unit square
    glm::vec2 centre;  // where the filled part lies (centroid)
};

// Area alone would not notice a fill on the wrong side, so each case also fixes the centroid. The
// clockwise eighth from the bottom is the triangle (0.5, 0.5), (0.5, 0), (0, 0): area 0.125,
// centre (1/3, 1/6). In the three-quarter case the missing quarter is centred at (0.75, 0.25),
// which moves the centre of the rest to (5/12, 7/12).
TEST(ImageFill, FilledAreaAndWhereItLies) {
    const AreaCase cases[] = {
        {"horizontal left 30%", FillMethod::Horizontal, 0, 0.3f, false, 0.3f, {0.15f, 0.5f}},
        {"horizontal right 30%", FillMethod::Horizontal, 1, 0.3f, false, 0.3f, {0.85f, 0.5f}},
        {"vertical bottom 25%", FillMethod::Vertical, 0, 0.25f, false, 0.25f, {0.5f, 0.125f}},
        {"vertical top 25%", FillMethod::Vertical, 1, 0.25f, false, 0.25f, {0.5f, 0.875f}},
        // Radial 360 from the bottom: clockwise on screen goes to the left first.
        {"radial 360 quarter clockwise", FillMethod::Radial360, 0, 0.25f, true, 0.25f, {0.25f, 0.25f}},
        {"radial 360 quarter counter", FillMethod::Radial360, 0, 0.25f, false, 0.25f, {0.75f, 0.25f}},
        {"radial 360 eighth clockwise", FillMethod::Radial360, 0, 0.125f, true, 0.125f, {1.0f / 3, 1.0f / 6}},
        {"radial 360 half from top", FillMethod::Radial360, 2, 0.5f, true, 0.5f, {0.75f, 0.5f}},
        {"radial 360 three quarters", FillMethod::Radial360, 1, 0.75f, false, 0.75f, {5.0f / 12, 7.0f / 12}},
        {"radial 180 half from bottom", FillMethod::Radial180, 0, 0.5f, false, 0.5f, {0.75f, 0.5f}},
        {"radial 180 half clockwise", FillMethod::Radial180, 0, 0.5f, true, 0.5f, {0.25f, 0.5f}},
        {"radial 180 from left", FillMethod::Radial180, 1, 0.5f, false, 0.5f, {0.5f, 0.25f}},
        {"radial 90 half, bottom-left", FillMethod::Radial90, 0, 0.5f, false, 0.5f, {2.0f / 3, 1.0f / 3}},
        {"radial 90 half clockwise", FillMethod::Radial90, 0, 0.5f, true, 0.5f, {1.0f / 3, 2.0f / 3}},
        {"radial 90 top-right", FillMethod::Radial90, 2, 0.5f, false, 0.5f, {1.0f / 3, 2.0f / 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = fillPieces(kUnit, kUnit, c.method, c.origin, c.amount, c.clockwise);
        EXPECT_NEAR(area(pieces), c.area, 1e-4f);
        glm::vec2 at = centroid(pieces);
        EXPECT_NEAR(at.x, c.centre.x, 1e-3f);
        EXPECT_NEAR(at.y, c.centre.y, 1e-3f);
    }
}

TEST(ImageFill, RadialAreaGrowsWithTheAmount) {
    for (FillMethod m : {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool cw : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << static_cast<int>(m) << " origin " << origin << " cw " << cw);
                float last = 0;
                // Starts at 5%, since amount 0 gives no area and could not exceed the initial
                // zero. The comparison is strict: a step that adds nothing fails.
                for (int step = 1; step <= 20; ++step) {
                    float a = area(fillPieces(kUnit, kUnit, m, origin, step / 20.0f, cw));
                    EXPECT_GT(a, last);
                    last = a;
                }
                // The last step is amount 1, which has to cover the whole square from each origin
                // in both directions.
                EXPECT_NEAR(last, 1.0f, 1e-5f);
            }
        }
    }
}

TEST(ImageFill, EndsAndOutOfRangeAmounts) {
    Rect r{10, 20, 100, 50};
    EXPECT_TRUE(fillPieces(r, kUnit, FillMethod::Radial360, 0, 0.0f, true).empty());
    EXPECT_TRUE(fillPieces(r, kUnit, FillMethod::Horizontal, 0, -1.0f, true).empty());
    // 7.0 counts as full. A full radial fill comes back as one piece spanning the rectangle, with
    // corner 0 at the lower left and corner 2 at the upper right: (10 + 100, 20 + 50).
    auto full = fillPieces(r, kUnit, FillMethod::Radial90, 3, 7.0f, true);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].positions[0], glm::vec2(10, 20));
    EXPECT_EQ(full[0].positions[2], glm::vec2(110, 70));
    // An origin outside the method's range is taken as the nearest one instead of reading past a table.
    EXPECT_NEAR(area(fillPieces(kUnit, kUnit, FillMethod::Radial360, 9, 0.5f, true)), 0.5f, 1e-4f);
}

TEST(ImageFill, TextureCoordinatesFollowThePositions) {
    Rect r{100, 100, 200, 100};
    Rect uv{0.5f, 0.25f, 0.25f, 0.5f};
    auto pieces = fillPieces(r, uv, FillMethod::Horizontal, 0, 0.5f, false);
    ASSERT_EQ(pieces.size(), 1u);
    // Half of the 200 width ends at x = 200. The texture is cut by the same share: 0.5 + 0.25 ×
    // 0.5 = 0.625 across, and the full height up to 0.75.
    EXPECT_EQ(pieces[0].positions[2], glm::vec2(200, 200));
    EXPECT_EQ(pieces[0].uvs[0], glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(pieces[0].uvs[2], glm::vec2(0.625f, 0.75f));
    // Radial: each corner maps to the same place on the texture as on the rectangle.
    for (const auto& p : fillPieces(r, uv, FillMethod::Radial360, 0, 0.6f, true))
        for (size_t i = 0; i < 4; ++i) {
            // Position as a share of the rectangle, then the same share of the texture rectangle:
            // (200, 200) gives (0.5, 1), hence (0.625, 0.75).
            glm::vec2 n = (p.positions[i] - r.min()) / r.size();
            glm::vec2 expected = uv.min() + n * uv.size();
            EXPECT_NEAR(p.uvs[i].x, expected.x, 1e-5f);
            EXPECT_NEAR(p.uvs[i].y, expected.y, 1e-5f);
        }
}

}  // namespace
