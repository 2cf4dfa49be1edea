/*
 * Turns OBJ text into an indexed mesh in one pass, line by line, stopping at the first error.
 * parseLine files the v, vt and vn data into source lists, and an f line resolves its corners
 * against what has been read so far, so data must come before the faces that use it. A corner not
 * met before becomes a new output vertex, held at the same place in four parallel lists, while
 * indices_ collects the triangles. run moves the lists into the mesh at the end, so a Parser
 * serves a single text.
 */
#include "engine/render/ObjMesh.h"

#include <charconv>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Applied twice: to positions, uvs and normals added together, and to the triangle indices, where
// it allows about 1.33 million triangles.
constexpr size_t kMaxElements = 4'000'000;  // far beyond any mesh we ship; stops runaway files

// Walks one line word by word without copying; an empty word means the line is used up. A carriage
// return counts as blank, so files with CRLF line ends read the same.
struct Cursor {
    std::string_view rest;
    std::string_view next() {
        size_t start = rest.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) {
            rest = {};
            return {};
        }
        size_t end = rest.find_first_of(" \t\r", start);
        std::string_view word =
            rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        return word;
    }
};

// The whole word must be used up, so "1.5x" fails instead of reading as 1.5. A leading plus is
// dropped because from_chars does not accept one.
bool toFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool toIndex(std::string_view s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// A corner: its position, uv and normal indices (-1 where the file gave none).
struct CornerKey {
    long long v, t, n;
    bool operator==(const CornerKey&) const = default;
};

// Mixes the three indices in turn so that their order counts. Equal hashes do no harm, since the
// map still compares whole keys.
struct CornerHash {
    size_t operator()(const CornerKey& k) const {
        size_t h = std::hash<long long>()(k.v);
        h = h * 1000003u ^ std::hash<long long>()(k.t);
        return h * 1000003u ^ std::hash<long long>()(k.n);
    }
};

class Parser {
  public:
    ObjParseResult run(std::string_view text, std::string name) {
        size_t lineNo = 0;
        while (!text.empty()) {
            // On a last line without a newline, find gives npos: substr takes all that is left and
            // text becomes empty, which ends the loop.
            size_t nl = text.find('\n');
            std::string_view line = text.substr(0, nl);
            text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
            ++lineNo;
            if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
            if (!parseLine(line)) return {nullptr, "line " + std::to_string(lineNo) + ": " + error_};
        }
        if (indices_.empty()) return {nullptr, "no faces"};
        auto mesh = Mesh::create(std::move(name));
        // Corners without a normal hold a zero placeholder, so a single one makes the list unfit
        // and an empty list is passed instead.
        if (!mesh->set(std::move(outPositions_), std::move(indices_),
                       allNormals_ ? std::move(outNormals_) : std::vector<glm::vec3>{}, std::move(outUvs_)))
            return {nullptr, "inconsistent geometry"};
        if (anyColor_ && !mesh->setColors(std::move(outColors_))) return {nullptr, "inconsistent colours"};
        return {mesh, {}};
    }

  private:
    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    // Reads up to `count` numbers, at least `required`; read_ tells how many were there.
    bool readFloats(Cursor& c, int count, float* out, int required) {
        read_ = 0;
        for (int i = 0; i < count; ++i) {
            std::string_view w = c.next();
            if (w.empty()) {
                // Running out of words is fine once the required ones are in; the slots left over
                // keep the caller's defaults.
                if (i >= required) return true;
                return fail("expected " + std::to_string(required) + " numbers");
            }
            if (!toFloat(w, out[i])) return fail("'" + std::string(w) + "' is not a number");
            read_ = i + 1;
        }
        return true;
    }

    // p holds x y z and then either nothing, w (ignored), r g b or r g b a.
    bool readColor(const float* p) {
        // The count decides: 3 or 4 numbers give white, 6 give r g b with alpha 1, 7 give r g b a.
        // Five can only be a colour cut short.
        if (read_ == 5) return fail("a vertex colour needs 3 or 4 parts");
        bool colored = read_ >= 6;
        glm::vec4 color(1.0f);
        if (colored) {
            color = {p[3], p[4], p[5], read_ == 7 ? p[6] : 1.0f};
            // Written as a negated range test so that a NaN, which from_chars can read, fails too.
            for (int i = 0; i < 4; ++i)
                if (!(color[i] >= 0.0f && color[i] <= 1.0f)) return fail("colour parts go from 0 to 1");
        }
        anyColor_ = anyColor_ || colored;
        colors_.push_back(color);
        return true;
    }

    // Blank lines and unknown statements count as success. An f line returns early because
    // parseFace checks its own limit.
    bool parseLine(std::string_view line) {
        Cursor c{line};
        std::string_view kind = c.next();
        if (kind.empty()) return true;
        if (kind == "v") {
            float p[7] = {0, 0, 0, 1, 1, 1, 1};
            if (!readFloats(c, 7, p, 3)) return false;
            if (!c.next().empty()) return fail("a vertex has at most 7 numbers");
            // Normals get the same mirroring below, and parseFace reverses the winding to match;
            // the three must change together.
            positions_.emplace_back(-p[0], p[1], p[2]);
            if (!readColor(p)) return false;
        } else if (kind == "s") {
            std::string_view group = c.next();
            // Any other group, even a missing one, goes back to shared corners. The setting holds
            // until the next s line.
            flat_ = group == "off" || group == "0";
        } else if (kind == "vt") {
            float t[2] = {0, 0};
            if (!readFloats(c, 2, t, 1)) return false;
            uvs_.emplace_back(t[0], t[1]);
        } else if (kind == "vn") {
            float n[3];
            if (!readFloats(c, 3, n, 3)) return false;
            normals_.emplace_back(-n[0], n[1], n[2]);
        } else if (kind == "f") {
            return parseFace(c);
        }
        if (positions_.size() + uvs_.size() + normals_.size() > kMaxElements)
            return fail("too many elements");
        return true;
    }

    // Resolves a 1-based (or negative, counting back) index into a list of `count` entries.
    bool resolve(std::string_view text, size_t count, const char* what, long long& out) {
        long long i = 0;
        if (!toIndex(text, i)) return fail("bad " + std::string(what) + " index '" + std::string(text) + "'");
        long long n = static_cast<long long>(count);
        // With 8 entries, 3 becomes 2 and -1 becomes 8 - 1 = 7, the latest one read. 0 is refused,
        // as the indices count from 1.
        long long r = i > 0 ? i - 1 : n + i;
        if (i == 0 || r < 0 || r >= n)
            return fail(std::string(what) + " index " + std::to_string(i) + " is outside the " +
                        std::to_string(n) + " defined");
        out = r;
        return true;
    }

    // Splits the word at its slashes, resolves each part, then reuses a matching output vertex or
    // appends one. "5//2" gives the parts "5", "" and "2", so v is 4, t stays -1 and n is 1.
    bool corner(std::string_view word, std::uint32_t& out) {
        std::string_view parts[3];
        int count = 0;
        size_t start = 0;
        while (count < 3) {
            size_t slash = word.find('/', start);
            parts[count++] =
                word.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
            if (slash == std::string_view::npos) break;
            start = slash + 1;
            // A slash found after the third part means that a fourth would follow.
            if (count == 3) return fail("too many '/' in '" + std::string(word) + "'");
        }
        long long v = -1, t = -1, n = -1;
        if (!resolve(parts[0], positions_.size(), "vertex", v)) return false;
        if (count > 1 && !parts[1].empty() && !resolve(parts[1], uvs_.size(), "uv", t)) return false;
        if (count > 2 && !parts[2].empty() && !resolve(parts[2], normals_.size(), "normal", n)) return false;
        // Flat faces keep their corners to themselves, unless the file gave the normal: such a
        // corner can only be shared within its own face, so it needs no look-up across the file.
        const CornerKey key{v, t, n};
        if (flat_ && n < 0) {
            for (const auto& [k, index] : faceCorners_)
                if (k == key) {
                    out = index;
                    return true;
                }
        } else if (auto it = corners_.find(key); it != corners_.end()) {
            out = it->second;
            return true;
        }
        // The new index is the list size before the pushes. All four lists must grow together, so
        // a missing uv or normal is filled with zeros.
        out = static_cast<std::uint32_t>(outPositions_.size());
        if (flat_ && n < 0)
            faceCorners_.emplace_back(key, out);
        else
            corners_.emplace(key, out);
        outPositions_.push_back(positions_[static_cast<size_t>(v)]);
        outUvs_.push_back(t >= 0 ? uvs_[static_cast<size_t>(t)] : glm::vec2(0.0f));
        outNormals_.push_back(n >= 0 ? normals_[static_cast<size_t>(n)] : glm::vec3(0.0f));
        outColors_.push_back(colors_[static_cast<size_t>(v)]);
        allNormals_ = allNormals_ && n >= 0;
        return true;
    }

    // Both scratch lists are emptied first: an entry left in faceCorners_ would let two flat faces
    // share a vertex.
    bool parseFace(Cursor& c) {
        std::vector<std::uint32_t>& face = face_;
        face.clear();
        faceCorners_.clear();
        for (std::string_view w = c.next(); !w.empty(); w = c.next()) {
            std::uint32_t idx = 0;
            if (!corner(w, idx)) return false;
            face.push_back(idx);
        }
        ++faceCount_;
        // With fewer than three corners the fan below would add nothing. Corners 0 1 2 3 come out
        // as the triangles 0 2 1 and 0 3 2.
        if (face.size() < 3)
            return fail("a face needs at least 3 corners, got " + std::to_string(face.size()));
        // A fan; the corners are reversed (a, c, b) because x was mirrored.
        for (size_t i = 1; i + 1 < face.size(); ++i)
            indices_.insert(indices_.end(), {face[0], face[i + 1], face[i]});
        if (indices_.size() > kMaxElements) return fail("too many faces");
        return true;
    }

    // The source lists, in file order; the indices on f lines refer to these.
    std::vector<glm::vec3> positions_, normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;  // one per position
    // The output vertices: these lists and the two below always grow by one entry together.
    std::vector<glm::vec3> outPositions_, outNormals_;
    std::vector<glm::vec2> outUvs_;
    std::vector<glm::vec4> outColors_;
    std::vector<std::uint32_t> indices_;
    // Corners that faces may share: those read while smooth and those with their own normal. It is
    // kept across s lines, so smooth faces on either side of a flat stretch can still share.
    std::unordered_map<CornerKey, std::uint32_t, CornerHash> corners_;
    std::vector<std::pair<CornerKey, std::uint32_t>> faceCorners_;  // the flat face being read
    std::vector<std::uint32_t> face_;
    bool allNormals_ = true;  // else the normals are computed from the faces
    bool anyColor_ = false;
    bool flat_ = false;
    long long faceCount_ = 0;
    // Set by the latest readFloats call and used by readColor, so no other numbers may be read
    // between the two.
    int read_ = 0;
    std::string error_;
};

}  // namespace

// Each call gets a fresh Parser, so no lists or flags carry over from one text to the next.
ObjParseResult parseObj(std::string_view text, std::string name) {
    return Parser().run(text, std::move(name));
}

}  // namespace engine
