/*
 * Turns one variant entry into a list of coloured meshes and an overall size. MakeBuilding picks a
 * builder by style; the builder reads its colours through PaletteOf, adds the roof pieces first
 * and then walks the floors from the highest to the ground, so the push order is what makes the
 * list run top down. Floor f starts at y = f * floorHeight in all of them, and nothing is kept
 * between calls. An unknown style or roof ends in a BakeError, while a missing key or a wrong type
 * surfaces as the JSON library's own exception.
 */
#include "tools/content-bake/BuildingPieces.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "tools/content-bake/Bake.h"

namespace content_bake {
namespace {

struct Palette {
    Rgb wall, trim, roof, window;
};

constexpr float kInset = 0.015f;  // windows stand this far out of their wall

// The values are matched to Palette by position, so their order must stay wall, trim, roof,
// window. The roof colour is read from "roof_color" because "roof" holds the name of the roof's
// form.
Palette PaletteOf(const nlohmann::json& v) {
    return {ParseColor(v.at("wall").get<std::string>()), ParseColor(v.at("trim").get<std::string>()),
            ParseColor(v.at("roof_color").get<std::string>()), ParseColor(v.at("window").get<std::string>())};
}

// A window on the outside face of a box part: `normal` is the face's outward axis.
void Window(LowPolyMesh& m, const glm::vec3& faceCenter, const glm::vec3& normal, float w, float h,
            const Rgb& c) {
    // The width runs along the wall: along z when the face looks down x, otherwise along x. The
    // 0.03 is the thickness, twice kInset, so the back of the box lies on the wall plane and the
    // front stands 0.03 out.
    glm::vec3 size = std::abs(normal.x) > 0.5f ? glm::vec3(0.03f, h, w) : glm::vec3(w, h, 0.03f);
    m.Box(faceCenter + normal * kInset, size, c);
}

// One floor split into quadrants: four boxes, each with a window on its two outer faces and
// a trim band along its top.
void QuadrantFloor(std::vector<LowPolyMesh>& out, float fw, float fd, float y0, float fh, const Palette& p,
                   bool door) {
    for (int q = 0; q < 4; ++q) {
        // Bit 0 of q picks the x side and bit 1 the z side: q = 1 is the +x, -z quadrant.
        const float sx = (q & 1) ? 1.0f : -1.0f, sz = (q & 2) ? 1.0f : -1.0f;
        LowPolyMesh m;
        // With fw = 2 the centres lie at x -0.5 and 0.5 and each box is 1 wide, so the quadrants
        // meet at x = 0 without a gap.
        const glm::vec3 c(sx * fw / 4, y0 + fh / 2, sz * fd / 4);
        m.Box(c, glm::vec3(fw / 2, fh, fd / 2), p.wall);
        // The band is 0.08 high and centred 0.04 below the floor's top, so both end at the same
        // height. It sticks out 0.015 on each side.
        m.Box(glm::vec3(c.x, y0 + fh - 0.04f, c.z), glm::vec3(fw / 2 + 0.03f, 0.08f, fd / 2 + 0.03f), p.trim);
        const float wy = y0 + fh * 0.5f;
        Window(m, glm::vec3(sx * fw / 2, wy, c.z), glm::vec3(sx, 0, 0), fd * 0.22f, fh * 0.38f, p.window);
        // Only the -x, -z quadrant takes the door, in place of its z window. The door's centre
        // height is half of its own height (0.32 and 0.64 of fh), so it stands on the floor's
        // base.
        if (door && sz < 0 && sx < 0)
            m.Box(glm::vec3(c.x * 0.6f, y0 + fh * 0.32f, -fd / 2 - kInset),
                  glm::vec3(fw * 0.16f, fh * 0.64f, 0.03f), Shade(p.trim, 0.7f));
        else
            Window(m, glm::vec3(c.x, wy, sz * fd / 2), glm::vec3(0, 0, sz), fw * 0.2f, fh * 0.38f, p.window);
        out.push_back(std::move(m));
    }
}

// Both roof kinds make 4 pieces; with the chimney and 4 quadrants per floor that is 5 + 4 *
// floors. The limit of 20 in bakeBuildings therefore allows 1 to 3 floors, the last giving 17.
BuildingShape House(const glm::vec2& fp, const nlohmann::json& v) {
    const Palette p = PaletteOf(v);
    const int floors = v.at("floors").get<int>();
    const float fh = v.at("floorHeight").get<float>();
    const float fw = fp.x, fd = fp.y, wallTop = floors * fh;
    const float over = 0.1f, roofH = fd * 0.55f;
    const std::string roof = v.at("roof").get<std::string>();
    BuildingShape s;

    LowPolyMesh chimney;
    // The shaft runs from 0.35 to 1.15 of the roof height, so its foot is buried in the slope and
    // its top clears the ridge, where the wider cap closes it.
    chimney.Box(glm::vec3(fw * 0.25f, wallTop + roofH * 0.75f, fd * 0.18f),
                glm::vec3(0.18f, roofH * 0.8f, 0.18f), Shade(p.trim, 0.85f));
    chimney.Box(glm::vec3(fw * 0.25f, wallTop + roofH * 1.17f, fd * 0.18f), glm::vec3(0.22f, 0.05f, 0.22f),
                Shade(p.trim, 0.6f));
    s.pieces.push_back(std::move(chimney));

    // The roof's outline reaches 0.1 past the walls on all sides; size below still reports the
    // plain footprint.
    const float x0 = -fw / 2 - over, x1 = fw / 2 + over, z0 = -fd / 2 - over, z1 = fd / 2 + over;
    if (roof == "gable") {
        // The ridge runs along x; each slope is split in two along the ridge.
        for (float side : {1.0f, -1.0f})
            for (int half = 0; half < 2; ++half) {
                LowPolyMesh m;
                // The first half spans x0 to 0 and the second 0 to x1, so they meet over the
                // middle of the house.
                const float a = half == 0 ? x0 : 0.0f, b = half == 0 ? 0.0f : x1;
                const Rgb c = side > 0 ? p.roof : Shade(p.roof, 0.88f);
                m.Gable(a, b, side > 0 ? 0.0f : z0, side > 0 ? z1 : 0.0f, wallTop, 0.0f, wallTop + roofH, c);
                // The end wall under this slope, so the roof does not look hollow.
                const float ex = half == 0 ? -fw / 2 : fw / 2 - 0.02f;
                // The slab is 0.02 thick with its outer side flush with the end of the house. Its
                // peak stays 0.04 below the ridge, which keeps it under the roof surface.
                m.Gable(ex, ex + 0.02f, side > 0 ? 0.0f : -fd / 2, side > 0 ? fd / 2 : 0.0f, wallTop, 0.0f,
                        wallTop + roofH - 0.04f, p.wall);
                s.pieces.push_back(std::move(m));
            }
    } else if (roof == "hip") {
        // The point mid, below the apex at wall height, is shared by the four pieces and gives
        // each a closed underside and sides, so a piece is still solid once it has come loose.
        const glm::vec3 apex(0, wallTop + roofH, 0), mid(0, wallTop, 0);
        const glm::vec3 corners[4] = {
            {x0, wallTop, z0}, {x1, wallTop, z0}, {x1, wallTop, z1}, {x0, wallTop, z1}};
        for (int i = 0; i < 4; ++i) {
            // The modulo closes the ring: for i = 3 the edge runs from corner 3 back to corner 0.
            const glm::vec3 a = corners[i], b = corners[(i + 1) % 4];
            LowPolyMesh m;
            // These four triangles bound a tetrahedron and are not listed in one consistent
            // winding. The point passed after them is the mean of the four corners, which always
            // lies inside; keep it inside if the shape changes.
            m.Convex({{a, b, apex}, {mid, a, b}, {mid, a, apex}, {mid, b, apex}}, (a + b + apex + mid) / 4.0f,
                     i % 2 ? p.roof : Shade(p.roof, 0.88f));
            s.pieces.push_back(std::move(m));
        }
    } else {
        throw BakeError("content/buildings/families.json: a house roof is \"gable\" or \"hip\", not \"" +
                        roof + "\"");
    }
    // Counting down keeps the top-first order, and only floor 0 asks for a door.
    for (int f = floors - 1; f >= 0; --f) QuadrantFloor(s.pieces, fw, fd, f * fh, fh, p, f == 0);
    s.size = glm::vec3(fw, wallTop + roofH, fd);
    return s;
}

// The roof gives one piece, or two for a spire, the cap one and each floor two. An antenna tower
// of 6 floors has 14 pieces; with 2 floors any roof stays under the minimum of 8 that
// bakeBuildings accepts.
BuildingShape Tower(const glm::vec2& fp, const nlohmann::json& v) {
    const Palette p = PaletteOf(v);
    const int floors = v.at("floors").get<int>();
    const float fh = v.at("floorHeight").get<float>();
    const float fw = fp.x, fd = fp.y, top = floors * fh;
    const std::string roof = v.at("roof").get<std::string>();
    BuildingShape s;
    float height = top;

    if (roof == "antenna") {
        LowPolyMesh mast;
        // The 0.12 is the thickness of the cap added further down, and 0.35 is half the mast, so
        // the mast stands on the cap. The knob spans 0.67 to 0.77 above the cap and encloses the
        // mast's tip at 0.7; the height of 0.9 covers both.
        mast.Box(glm::vec3(0, top + 0.12f + 0.35f, 0), glm::vec3(0.05f, 0.7f, 0.05f), p.trim);
        mast.Box(glm::vec3(0, top + 0.12f + 0.72f, 0), glm::vec3(0.1f, 0.1f, 0.1f), p.roof);
        s.pieces.push_back(std::move(mast));
        height = top + 0.9f;
    } else if (roof == "spire") {
        for (int half = 0; half < 2; ++half) {
            LowPolyMesh m;
            // The first half takes sides 0 and 1 of the four, the second sides 2 and 3, so
            // together they close the spire.
            m.Prism(glm::vec3(0, top + 0.12f, 0), fw * 0.5f, 0.9f, 4, half ? p.roof : Shade(p.roof, 0.85f),
                    0.0f, half * 2, half * 2 + 2, 45.0f);
            s.pieces.push_back(std::move(m));
        }
        height = top + 1.0f;
    } else if (roof == "flat") {
        LowPolyMesh unit;
        // Both boxes are lifted by half their own height above the cap, 0.12 for the larger and
        // 0.08 for the smaller, so they rest on it.
        unit.Box(glm::vec3(-fw * 0.15f, top + 0.12f + 0.12f, fd * 0.1f),
                 glm::vec3(fw * 0.35f, 0.24f, fd * 0.3f), p.roof);
        unit.Box(glm::vec3(fw * 0.2f, top + 0.12f + 0.08f, -fd * 0.15f), glm::vec3(0.2f, 0.16f, 0.2f),
                 Shade(p.trim, 0.8f));
        s.pieces.push_back(std::move(unit));
        height = top + 0.4f;
    } else {
        throw BakeError(
            "content/buildings/families.json: a tower roof is \"antenna\", \"spire\" or \"flat\", not \"" +
            roof + "\"");
    }
    // The cap lies under the roof parts, so it is pushed after them to keep the order. It fills
    // top to top + 0.12, the offset the roof parts start from.
    LowPolyMesh cap;
    cap.Box(glm::vec3(0, top + 0.06f, 0), glm::vec3(fw + 0.08f, 0.12f, fd + 0.08f), p.trim);
    s.pieces.push_back(std::move(cap));

    for (int f = floors - 1; f >= 0; --f) {
        const float y0 = f * fh;
        // The split changes direction from floor to floor, so the joints cross. With a footprint
        // of 2 by 1.6, even floors are two boxes of 1 by 1.6 and odd floors two of 2 by 0.8.
        const bool alongX = f % 2 == 0;
        for (int half = 0; half < 2; ++half) {
            const float sgn = half ? 1.0f : -1.0f;
            LowPolyMesh m;
            glm::vec3 c =
                alongX ? glm::vec3(sgn * fw / 4, y0 + fh / 2, 0) : glm::vec3(0, y0 + fh / 2, sgn * fd / 4);
            glm::vec3 size = alongX ? glm::vec3(fw / 2, fh, fd) : glm::vec3(fw, fh, fd / 2);
            m.Box(c, size, f == 0 ? Shade(p.wall, 0.8f) : p.wall);
            // A band of glass round the floor's outer faces.
            const float gy = y0 + fh * 0.55f, gh = fh * 0.45f;
            // Each half gets one wide pane on its outer face and a narrower one on each of the two
            // faces it shares with the other half. The face at the joint gets none, since it is
            // hidden by the other half.
            if (alongX) {
                m.Box(glm::vec3(sgn * (fw / 2 + kInset), gy, 0), glm::vec3(0.03f, gh, fd * 0.8f), p.window);
                for (float sz : {-1.0f, 1.0f})
                    m.Box(glm::vec3(sgn * fw / 4, gy, sz * (fd / 2 + kInset)),
                          glm::vec3(fw * 0.38f, gh, 0.03f), p.window);
            } else {
                m.Box(glm::vec3(0, gy, sgn * (fd / 2 + kInset)), glm::vec3(fw * 0.8f, gh, 0.03f), p.window);
                for (float sx : {-1.0f, 1.0f})
                    m.Box(glm::vec3(sx * (fw / 2 + kInset), gy, sgn * fd / 4),
                          glm::vec3(0.03f, gh, fd * 0.38f), p.window);
            }
            // Adding -fh + 0.06 to a size whose y is fh leaves a band 0.06 high, and the 0.04
            // makes it stick out 0.02 on each side. Its top ends level with the floor's.
            m.Box(glm::vec3(c.x, y0 + fh - 0.03f, c.z), size + glm::vec3(0.04f, -fh + 0.06f, 0.04f), p.trim);
            s.pieces.push_back(std::move(m));
        }
    }
    s.size = glm::vec3(fw, height, fd);
    return s;
}

// The building is cut in thirds along x, for the roof and for each floor, which makes 3 + 3 *
// floors pieces: 2 floors give 9. One floor gives 6, below the minimum in bakeBuildings.
BuildingShape Warehouse(const glm::vec2& fp, const nlohmann::json& v) {
    const Palette p = PaletteOf(v);
    const int floors = v.at("floors").get<int>();
    const float fh = v.at("floorHeight").get<float>();
    const float fw = fp.x, fd = fp.y, top = floors * fh, seg = fw / 3;
    const std::string roof = v.at("roof").get<std::string>();
    BuildingShape s;
    // Set inside the roof loop because its value depends on the roof kind, and needed after it for
    // the total height. An unknown kind throws on the first pass, so the 0 never reaches size.
    float roofH = 0;

    for (int i = 2; i >= 0; --i) {
        const float x0 = -fw / 2 + i * seg, x1 = x0 + seg;
        LowPolyMesh m;
        if (roof == "sawtooth") {
            // Teeth across x: a steep glazed face and a long slope.
            roofH = 0.42f;
            // The profile a, b, c is a right triangle that climbs from x0 to its full height at
            // x1, so the upright side that carries the glass is at x1. The second set of points
            // repeats it at the other long side.
            const glm::vec3 a(x0, top, -fd / 2 - 0.04f), b(x1, top, -fd / 2 - 0.04f),
                c(x1, top + roofH, -fd / 2 - 0.04f);
            const glm::vec3 a2(x0, top, fd / 2 + 0.04f), b2(x1, top, fd / 2 + 0.04f),
                c2(x1, top + roofH, fd / 2 + 0.04f);
            // Two triangles close the ends and two each make the underside, the slope and the
            // upright face. The mean of the six corners is a point inside the wedge.
            m.Convex({{a, b, c},
                      {a2, b2, c2},
                      {a, b, b2},
                      {a, b2, a2},
                      {a, c, c2},
                      {a, c2, a2},
                      {b, c, c2},
                      {b, c2, b2}},
                     (a + b + c + a2 + b2 + c2) / 6.0f, p.roof);
            m.Box(glm::vec3(x1 + kInset, top + roofH * 0.5f, 0), glm::vec3(0.03f, roofH * 0.7f, fd * 0.85f),
                  p.window);
        } else if (roof == "arch") {
            // A barrel vault along x, one third per piece.
            roofH = fd * 0.42f;
            std::vector<std::array<glm::vec3, 3>> t;
            const int n = 6;
            auto at = [&](float x, int k) {
                // Step 0 is the eave at -z, step 3 is 90 degrees and the crest, and step 6 the
                // eave at +z. The float literal comes first so that k / n is not an integer
                // division.
                float ang = glm::radians(180.0f * k / n);
                return glm::vec3(x, top + std::sin(ang) * roofH, -std::cos(ang) * (fd / 2 + 0.04f));
            };
            // Each step adds two triangles of curved skin and one slice of each end wall, fanned
            // out from the middle of its base.
            for (int k = 0; k < n; ++k) {
                t.push_back({at(x0, k), at(x1, k), at(x1, k + 1)});
                t.push_back({at(x0, k), at(x1, k + 1), at(x0, k + 1)});
                t.push_back({glm::vec3(x0, top, 0), at(x0, k), at(x0, k + 1)});
                t.push_back({glm::vec3(x1, top, 0), at(x1, k), at(x1, k + 1)});
            }
            // The last two triangles close the flat underside between the eaves.
            t.push_back({at(x0, 0), at(x1, 0), at(x1, n)});
            t.push_back({at(x0, 0), at(x1, n), at(x0, n)});
            m.Convex(t, glm::vec3((x0 + x1) / 2, top + roofH * 0.3f, 0),
                     i % 2 ? p.roof : Shade(p.roof, 0.9f));
        } else {
            throw BakeError(
                "content/buildings/families.json: a warehouse roof is \"sawtooth\" or \"arch\", not \"" +
                roof + "\"");
        }
        s.pieces.push_back(std::move(m));
    }
    for (int f = floors - 1; f >= 0; --f) {
        const float y0 = f * fh;
        for (int i = 2; i >= 0; --i) {
            // The half centres the box in its third: fw = 3 gives x -1, 0 and 1 for i = 0, 1 and
            // 2.
            const float cx = -fw / 2 + seg * (i + 0.5f);
            LowPolyMesh m;
            m.Box(glm::vec3(cx, y0 + fh / 2, 0), glm::vec3(seg, fh, fd), p.wall);
            // Corrugation: darker ribs on the long faces.
            for (float sz : {-1.0f, 1.0f})
                for (int r = 0; r < 3; ++r)
                    m.Box(glm::vec3(cx - seg / 3 + r * seg / 3, y0 + fh / 2, sz * (fd / 2 + kInset)),
                          glm::vec3(0.05f, fh * 0.9f, 0.03f), Shade(p.wall, 0.82f));
            // The middle third of the ground floor has a gate on both long faces, and the other
            // boxes have windows there. Twice kInset puts these boxes' fronts 0.045 from the wall,
            // past the ribs that end at 0.03, so the ribs do not show through.
            if (f == 0 && i == 1)
                for (float sz : {-1.0f, 1.0f})
                    m.Box(glm::vec3(cx, fh * 0.4f, sz * (fd / 2 + 2 * kInset)),
                          glm::vec3(seg * 0.7f, fh * 0.8f, 0.03f), p.trim);
            else if (f > 0 || i != 1)
                for (float sz : {-1.0f, 1.0f})
                    m.Box(glm::vec3(cx, y0 + fh * 0.62f, sz * (fd / 2 + 2 * kInset)),
                          glm::vec3(seg * 0.5f, fh * 0.22f, 0.03f), p.window);
            // Only the outer thirds have a free end face; the middle one touches a neighbour on
            // both sides.
            if (i != 1) {
                const float sx = i == 0 ? -1.0f : 1.0f;
                m.Box(glm::vec3(sx * (fw / 2 + kInset), y0 + fh * 0.6f, 0),
                      glm::vec3(0.03f, fh * 0.3f, fd * 0.5f), p.window);
            }
            // The band is exactly seg long, so bands of neighbouring pieces meet without
            // overlapping, and it sticks out only along z.
            m.Box(glm::vec3(cx, y0 + fh - 0.03f, 0), glm::vec3(seg, 0.06f, fd + 0.05f), p.trim);
            s.pieces.push_back(std::move(m));
        }
    }
    s.size = glm::vec3(fw, top + roofH, fd);
    return s;
}

// The plan is round, so the shorter footprint side sets the radius: 2 by 1.6 gives 0.8. The tip, 4
// dome wedges and 4 drum wedges per floor make 5 + 4 * floors pieces, so 3 floors give 17.
BuildingShape Dome(const glm::vec2& fp, const nlohmann::json& v) {
    const Palette p = PaletteOf(v);
    const int floors = v.at("floors").get<int>();
    const float fh = v.at("floorHeight").get<float>();
    const float radius = std::min(fp.x, fp.y) / 2, top = floors * fh;
    const std::string roof = v.at("roof").get<std::string>();
    const bool onion = roof == "onion";
    if (!onion && roof != "dome")
        throw BakeError("content/buildings/families.json: a dome roof is \"dome\" or \"onion\", not \"" +
                        roof + "\"");
    BuildingShape s;
    const float domeR = radius * (onion ? 0.9f : 0.95f);
    const float domeBase = top + 0.08f;
    // The factors below 1 start the tip less than one dome radius above the dome's base, so that
    // it sinks into the crown instead of resting on a single point.
    const float tipBase = domeBase + domeR * (onion ? 0.92f : 0.97f);
    const float tipH = onion ? 0.55f : 0.3f;

    LowPolyMesh tip;
    tip.Prism(glm::vec3(0, tipBase, 0), onion ? 0.22f : 0.06f, tipH, 6, onion ? p.roof : p.trim, 0.0f);
    tip.Box(glm::vec3(0, tipBase + tipH + 0.06f, 0), glm::vec3(0.07f, 0.12f, 0.07f), p.trim);
    s.pieces.push_back(std::move(tip));
    for (int w = 0; w < 4; ++w) {
        LowPolyMesh m;
        // Wedge w takes sides 2w and 2w + 1 of eight, so w = 3 takes 6 and 7. The drum below uses
        // the same split and the same 22.5 degree turn, which keeps edges and joints in line.
        m.Dome(glm::vec3(0, domeBase, 0), domeR, 8, 3, w % 2 ? p.roof : Shade(p.roof, 0.88f), w * 2,
               w * 2 + 2, 22.5f);
        s.pieces.push_back(std::move(m));
    }
    for (int f = floors - 1; f >= 0; --f) {
        const float y0 = f * fh;
        for (int w = 0; w < 4; ++w) {
            LowPolyMesh m;
            m.Prism(glm::vec3(0, y0, 0), radius, fh, 8, f == 0 ? Shade(p.wall, 0.9f) : p.wall, 1.0f, w * 2,
                    w * 2 + 2, 22.5f);
            // The position is the base of the ring, so starting 0.07 below the floor's top with a
            // height of 0.07 ends it level with the floor.
            m.Prism(glm::vec3(0, y0 + fh - 0.07f, 0), radius + 0.04f, 0.07f, 8, p.trim, 1.0f, w * 2,
                    w * 2 + 2, 22.5f);
            // The angle points at the middle of a face, half a side past its first edge: side 0
            // gives 45 degrees and side 1 gives 90.
            for (int side = w * 2; side < w * 2 + 2; ++side) {
                // Each of the drum's faces gets an arched window (a box with a small cap).
                float ang = 22.5f + 45.0f * side + 22.5f;
                // A flat face lies nearer the axis than the corners do, at radius * cos(22.5
                // degrees). A radius of 0.8 gives about 0.739; using the full radius would leave
                // the windows floating about 0.06 off the wall.
                float r = radius * std::cos(glm::radians(22.5f)) + kInset;
                glm::vec3 c(std::sin(glm::radians(ang)) * r, y0 + fh * 0.48f,
                            std::cos(glm::radians(ang)) * r);
                m.TurnedBox(c, glm::vec3(radius * 0.28f, fh * 0.42f, 0.03f), ang, p.window);
                m.TurnedBox(c + glm::vec3(0, fh * 0.25f, 0), glm::vec3(radius * 0.34f, 0.05f, 0.04f), ang,
                            p.trim);
            }
            s.pieces.push_back(std::move(m));
        }
    }
    // Both sides use the diameter, so on an oblong footprint the size is smaller than the
    // footprint along the longer side.
    s.size = glm::vec3(radius * 2, tipBase + tipH, radius * 2);
    return s;
}

}  // namespace

// The comparison is exact, so "House" with a capital ends in the error.
BuildingShape MakeBuilding(const std::string& style, const glm::vec2& footprint,
                           const nlohmann::json& variant) {
    if (style == "house") return House(footprint, variant);
    if (style == "tower") return Tower(footprint, variant);
    if (style == "warehouse") return Warehouse(footprint, variant);
    if (style == "dome") return Dome(footprint, variant);
    throw BakeError("content/buildings/families.json: unknown style \"" + style + "\"");
}

}  // namespace content_bake
