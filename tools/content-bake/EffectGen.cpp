// The effects' pictures, drawn from content/effects/effects.json: the explosion's flash and smoke
// and the new-mineral pop as frames of the atlas "SpriteAtlas/Effects", the chain-lightning sheet
// "Effects/Bolt" (cells of equal size, one bolt each) and the portal's scrolling surface
// "Effects/PortalSwirl", with their materials; the templates that use them: the sequence-frame
// blast effect "Blast" (smoke under a flash), the chain reaction's bolt and the new-mineral pop. Shapes are
// flat-coloured with soft edges, in the style of the rest of the art.

#include <cmath>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/resources/AtlasPacker.h"
#include "tools/content-bake/Bake.h"
#include "tools/content-bake/EffectArt.h"

namespace content_bake {
namespace {

constexpr const char* kEffectSource = "effects/effects.json";
constexpr float kPi = 3.14159265358979f;

// "#rrggbb" -> colour with the given alpha.
glm::vec4 colour(const nlohmann::json& section, const char* key, float alpha = 1.0f) {
    const auto it = section.find(key);
    if (it == section.end() || !it->is_string() || it->get<std::string>().size() != 7 ||
        it->get<std::string>()[0] != '#')
        throw BakeError(std::string("content/") + kEffectSource + ": \"" + key +
                        "\" must be a colour \"#rrggbb\"");
    const std::string text = it->get<std::string>();
    auto channel = [&](int i) {
        try {
            return static_cast<float>(
                       std::stoi(text.substr(static_cast<size_t>(1 + 2 * i), 2), nullptr, 16)) /
                   255.0f;
        } catch (const std::exception&) {
            throw BakeError(std::string("content/") + kEffectSource + ": \"" + key + "\" is not a colour");
        }
    };
    return {channel(0), channel(1), channel(2), alpha};
}

int number(const nlohmann::json& section, const char* key, int min, int max) {
    const auto it = section.find(key);
    if (it == section.end() || !it->is_number_integer() || it->get<int>() < min || it->get<int>() > max)
        throw BakeError(std::string("content/") + kEffectSource + ": \"" + key +
                        "\" must be a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max));
    return it->get<int>();
}

const nlohmann::json& section(const nlohmann::json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_object())
        throw BakeError(std::string("content/") + kEffectSource + ": missing section \"" + key + "\"");
    return *it;
}

glm::vec4 faded(glm::vec4 c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

engine::AtlasImage frame(const std::string& name, const EffectPicture& picture) {
    return {name, picture.width(), picture.height(), picture.rgba(), {0.5f, 0.5f}};
}

// ---- the atlas frames

// A starburst that opens up and burns out: orange tips, a yellow star, a white core.
void flashFrames(const nlohmann::json& s, std::vector<engine::AtlasImage>& out) {
    const int frames = number(s, "frames", 2, 16), size = number(s, "size", 16, 512),
              points = number(s, "points", 3, 16);
    const glm::vec2 c(size / 2.0f);
    for (int k = 0; k < frames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(frames - 1);
        const float grow = 0.35f + 0.65f * std::sqrt(t);
        const float fade = 1.0f - 0.8f * t * t;
        const float r = size * 0.48f * grow;
        EffectPicture p(size, size);
        p.star(c, r * 0.45f, r, points, 8.0f * k, faded(colour(s, "outer"), fade));
        p.star(c, r * 0.32f, r * 0.72f, points, 8.0f * k + 180.0f / points, faded(colour(s, "middle"), fade));
        p.facetedDisc(c, r * 0.34f * (1.0f - 0.6f * t), 10, 0, faded(colour(s, "core"), fade));
        out.push_back(frame("flash_" + std::to_string(k), p));
    }
}

// A cluster of faceted puffs that swells, rises a little and thins out; each puff has a shaded
// underside and a lit top, like the buildings' faces.
void smokeFrames(const nlohmann::json& s, std::vector<engine::AtlasImage>& out) {
    const int frames = number(s, "frames", 2, 16), size = number(s, "size", 16, 512);
    struct Puff {
        float x, y, r;
    };
    const Puff puffs[] = {{0.0f, 0.05f, 0.22f},
                          {-0.2f, 0.1f, 0.16f},
                          {0.21f, 0.12f, 0.17f},
                          {-0.09f, -0.12f, 0.15f},
                          {0.12f, -0.1f, 0.14f}};
    for (int k = 0; k < frames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(frames - 1);
        const float spread = 0.55f + 0.6f * t, swell = 0.6f + 0.55f * t;
        const float alpha = 0.95f * std::pow(1.0f - t, 1.3f) + 0.05f * (1.0f - t);
        const float rise = -0.08f * t * static_cast<float>(size);
        EffectPicture p(size, size);
        for (const Puff& puff : puffs) {
            const glm::vec2 at(size * (0.5f + puff.x * spread), size * (0.5f + puff.y * spread) + rise);
            const float r = size * puff.r * swell;
            const float turn = 17.0f * k + puff.x * 90.0f;
            p.facetedDisc(at, r, 7, turn, faded(colour(s, "shade"), alpha));
            p.facetedDisc(at - glm::vec2(0, r * 0.12f), r * 0.88f, 7, turn, faded(colour(s, "body"), alpha));
            p.facetedDisc(at - glm::vec2(r * 0.25f, r * 0.35f), r * 0.38f, 6, turn,
                          faded(colour(s, "light"), alpha));
        }
        out.push_back(frame("smoke_" + std::to_string(k), p));
    }
}

// A golden ring that widens and fades with four sparkles riding on it.
void popFrames(const nlohmann::json& s, std::vector<engine::AtlasImage>& out) {
    const int frames = number(s, "frames", 2, 16), size = number(s, "size", 16, 512);
    const glm::vec2 c(size / 2.0f);
    for (int k = 0; k < frames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(frames - 1);
        const float r = size * (0.14f + 0.32f * t);
        const float width = size * (0.09f * (1.0f - t) + 0.015f);
        const float fade = 1.0f - 0.85f * t;
        EffectPicture p(size, size);
        p.ring(c, r - width, r, faded(colour(s, "ring"), fade));
        for (int i = 0; i < 4; ++i) {
            const float a = kPi / 4 + kPi / 2 * static_cast<float>(i) + 0.3f * t;
            const glm::vec2 at = c + (r + size * 0.02f) * glm::vec2(std::cos(a), std::sin(a));
            p.star(at, size * 0.018f, size * (0.075f - 0.03f * t), 4, 0, faded(colour(s, "sparkle"), fade));
        }
        out.push_back(frame("pop_" + std::to_string(k), p));
    }
}

// ---- textures

// Cells of one bolt each, the bolt running across the cell's width (along the line): a white
// core with a blue glow, tapering at both ends; every cell wobbles and thickens differently.
EffectPicture boltSheet(const nlohmann::json& s) {
    const int w = number(s, "cellWidth", 8, 1024), h = number(s, "cellHeight", 4, 512);
    const int rows = number(s, "rows", 1, 8), columns = number(s, "columns", 1, 8);
    EffectPicture p(w * columns, h * rows);
    const glm::vec4 glow = colour(s, "glow"), core = colour(s, "core");
    for (int cell = 0; cell < rows * columns; ++cell) {
        const int ox = (cell % columns) * w, oy = (cell / columns) * h;
        const float phase = 1.7f * static_cast<float>(cell), waves = 2.0f + static_cast<float>(cell % 3);
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float taper = std::min(1.0f, std::min(u, 1.0f - u) / 0.08f);
            const float centre = h * 0.5f + h * 0.09f * std::sin(2 * kPi * waves * u + phase);
            const float coreHalf = (0.06f + 0.04f * std::sin(2 * kPi * 5.0f * u + phase * 2)) * h * taper;
            const float glowHalf = h * 0.24f * taper + 0.5f;
            for (int y = 0; y < h; ++y) {
                const float dy = std::fabs(static_cast<float>(y) + 0.5f - centre);
                p.blend(ox + x, oy + y, glow, 0.9f * taper * std::exp(-(dy / glowHalf) * (dy / glowHalf)));
                p.blend(ox + x, oy + y, core, std::clamp(coreHalf + 0.5f - dy, 0.0f, 1.0f));
            }
        }
    }
    return p;
}

// Slanted bands of deep and bright blue that repeat seamlessly upwards, for the portal's surface.
EffectPicture portalSwirl(const nlohmann::json& s) {
    const int w = number(s, "width", 8, 1024), h = number(s, "height", 8, 1024);
    const glm::vec4 deep = colour(s, "deep"), bright = colour(s, "bright");
    EffectPicture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            // Two whole bands per height, so the picture tiles when its offset wraps.
            const float band = 0.5f + 0.5f * std::sin(2 * kPi * (2.0f * v + 0.35f * std::sin(2 * kPi * u)));
            const float edge = std::clamp((band - 0.55f) / 0.08f, 0.0f, 1.0f);  // crisp, low-poly bands
            const glm::vec4 c = deep + (bright - deep) * edge;
            p.blend(x, y, {c.r, c.g, c.b, 0.55f + 0.35f * edge}, 1.0f);
        }
    return p;
}

nlohmann::json material(const std::string& texture, glm::vec4 tint) {
    return {{"shader", "Transparent"},
            {"transparent", true},
            {"mainTexture", texture},
            {"color", {tint.r, tint.g, tint.b, tint.a}}};
}

// ---- templates

nlohmann::json sprites(const std::string& prefix, int frames) {
    nlohmann::json out = nlohmann::json::array();
    for (int k = 0; k < frames; ++k) out.push_back("SpriteAtlas/Effects:" + prefix + std::to_string(k));
    return out;
}

// One image of a sequence-frame effect that plays `frames` once.
nlohmann::json frameChild(const std::string& name, const nlohmann::json& frames, int frameRate, float size,
                          float delay) {
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}, {"sizeDelta", {size, size}}},
              {{"type", "Image"}, {"sprite", frames[0]}, {"raycastTarget", false}},
              {{"type", "FrameAnimation"},
               {"spts", frames},
               {"frameRate", frameRate},
               {"loop", 1},
               {"delay", delay}}}}};
}

// The explosion's burst: a world-space canvas (100 canvas units a metre) with the smoke under
// the flash. The root turns to the camera and the canvas sits a little in front of the blast, so
// the building the bomb was on and the ground do not cut the picture. The smoke comes first, so
// it is the animation whose end returns the effect: it lasts longer.
nlohmann::json blastTemplate(int flashFrames, int smokeFrames) {
    return {{"name", "Blast"},
            {"components", {{{"type", "FaceCamera"}}, {{"type", "SequenceFrameAnim"}}}},
            {"children",
             {{{"name", "Canvas"},
               {"position", {0, 0, -1.2}},
               {"scale", {0.01, 0.01, 0.01}},
               {"components",
                {{{"type", "RectTransform"}, {"sizeDelta", {300, 300}}},
                 {{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
                 {{"type", "WorldCanvasRenderer"}}}},
               {"children",
                {frameChild("Smoke", sprites("smoke_", smokeFrames), 12, 420, 0.08f),
                 frameChild("Flash", sprites("flash_", flashFrames), 18, 250, 0)}}}}}};
}

// The chain reaction's bolt: a line with the lightning sheet, redrawn by UVChainLightning.
nlohmann::json chainBoltTemplate(const nlohmann::json& bolt) {
    return {{"name", "ChainBoltGo"},
            {"components",
             {{{"type", "LineRenderer"},
               {"material", "Effects/Bolt"},
               {"startWidth", 0.28},
               {"endWidth", 0.2},
               {"useWorldSpace", true}},
              {{"type", "UVChainLightning"},
               {"segment", 5},
               {"onceDuration", 0.05},
               {"chaosFactor", 0.16},
               {"matTextureRows", number(bolt, "rows", 1, 8)},
               {"matTextureColumns", number(bolt, "columns", 1, 8)},
               {"animationMode", "Random"}},
              {{"type", "ChainBoltGo"}, {"bolt", "."}}}}};
}

// The new-mineral pop: plays its frames once over a slot; left out of the slot's layout.
nlohmann::json mineralPopTemplate(int frames) {
    const nlohmann::json pops = sprites("pop_", frames);
    return {{"name", "Effect_P_MineralPop"},
            {"components",
             {{{"type", "RectTransform"}, {"sizeDelta", {150, 150}}},
              {{"type", "LayoutElement"}, {"ignoreLayout", true}},
              {{"type", "Effect_P_MineralPop"}, {"showTime", 2}}}},
            {"children",
             {{{"name", "Frames"},
               {"components",
                {{{"type", "RectTransform"}, {"sizeDelta", {150, 150}}},
                 {{"type", "Image"}, {"sprite", pops[0]}, {"raycastTarget", false}},
                 {{"type", "FrameAnimation"}, {"spts", pops}, {"frameRate", 15}, {"loop", 1}}}}}}}};
}

}  // namespace

void bakeEffects(BakeContext& context) {
    const nlohmann::json doc = context.readJson(kEffectSource);

    std::vector<engine::AtlasImage> images;
    const nlohmann::json& flash = section(doc, "flash");
    const nlohmann::json& smoke = section(doc, "smoke");
    flashFrames(flash, images);
    smokeFrames(smoke, images);
    popFrames(section(doc, "pop"), images);
    const nlohmann::json& atlasSection = section(doc, "atlas");
    const std::string atlasName = atlasSection.value("name", "Effects");
    engine::PackedAtlas atlas =
        engine::AtlasPacker::pack(std::move(images), number(atlasSection, "padding", 0, 16));
    if (!atlas.ok()) throw BakeError(std::string("content/") + kEffectSource + ": " + atlas.error);
    context.write("SpriteAtlas/" + atlasName + ".png", encodePng(atlas.width, atlas.height, atlas.rgba));
    context.writeJson("SpriteAtlas/" + atlasName + ".atlas.json",
                      engine::AtlasPacker::toJson(atlas, atlasName + ".png"));

    const EffectPicture bolt = boltSheet(section(doc, "bolt"));
    context.write("Effects/Bolt.png", encodePng(bolt.width(), bolt.height(), bolt.rgba()));
    context.writeJson("Effects/Bolt.mat.json", material("Effects/Bolt", {1, 1, 1, 1}));
    const EffectPicture portal = portalSwirl(section(doc, "portal"));
    context.write("Effects/PortalSwirl.png", encodePng(portal.width(), portal.height(), portal.rgba()));
    context.writeJson("Effects/Portal.mat.json", material("Effects/PortalSwirl", {1, 1, 1, 0.9f}));

    context.writeJson("PoolPrototype/Bomb/ChainBoltGo.prefab.json", chainBoltTemplate(section(doc, "bolt")));
    context.writeJson("PoolPrototype/Expression/PlaceEffect/Effect_P_MineralPop.prefab.json",
                      mineralPopTemplate(number(section(doc, "pop"), "frames", 2, 16)));

    context.writeJson("PoolPrototype/Expression/InstantEffect/SequenceFrameAnim/Blast.prefab.json",
                      blastTemplate(number(flash, "frames", 2, 16), number(smoke, "frames", 2, 16)));
}

}  // namespace content_bake
