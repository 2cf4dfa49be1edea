// The stick and the floating indicators from content/character/joystick.json and
// content/hud/hud.json: "Character/JoyStick" with its base and knob pictures, "Character/PlayerTextHud"
// (a world-space canvas that follows the character and faces the camera), and the pooled
// "PoolPrototype/HUD/TextHUD" and "PoolPrototype/HUD/CollectHUD".

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tools/content-bake/Bake.h"
#include "tools/content-bake/ContentJson.h"
#include "tools/content-bake/EffectArt.h"

namespace content_bake {
namespace {

using nlohmann::json;

// Both anchors are the same point, so `size` is the element's full size and `position` its offset
// from that point of the parent. Elements that fill their parent are written out separately, with
// anchors 0 to 1 and a zero sizeDelta.
json rect(glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {0, 0}) {
    return {{"type", "RectTransform"},
            {"anchorMin", {anchor.x, anchor.y}},
            {"anchorMax", {anchor.x, anchor.y}},
            {"sizeDelta", {size.x, size.y}},
            {"anchoredPosition", {position.x, position.y}}};
}

// The string holds binary data with zero bytes in it, so it must be passed on whole and not as a C
// string.
std::string png(const EffectPicture& p) {
    return encodePng(p.width(), p.height(), p.rgba());
}

// Draws the base and the knob, then writes the prefab that shows them at their content sizes. The
// sprites are named by the pictures' paths without `.png`, so a path has to change in both places.
void bakeJoyStick(BakeContext& context) {
    const std::string file = "character/joystick.json";
    json doc = context.readJson(file);
    ContentJson src{"content/" + file, doc};
    float baseSize = src.number(doc, "baseSize", 32, 600);
    float knobSize = src.number(doc, "knobSize", 16, 400);
    const json& base = src.at(doc, "base");
    const json& knob = src.at(doc, "knob");

    // Pictures at twice their size on the reference screen, so they stay crisp on phones.
    int b = static_cast<int>(baseSize) * 2;
    // The size is cut to a whole number before it is doubled, so `b` is always even and the centre
    // falls on a whole coordinate.
    EffectPicture ring(b, b);
    glm::vec2 c(b / 2.0f);
    // Painted from the back forwards. With a baseSize of 200, b is 400: the shade has radius 198,
    // two pixels short of the picture's edge, the fill covers it up to 184, and the ring takes 164
    // to 184. The shade stays visible as an outer band of 14.
    ring.disc(c, b * 0.5f - 2, src.colour(base, "shade", "shadeAlpha"));
    ring.disc(c, b * 0.46f, src.colour(base, "fill", "fillAlpha"));
    ring.ring(c, b * 0.41f, b * 0.46f, src.colour(base, "ring", "ringAlpha"));
    for (int i = 0; i < 4; ++i) {
        // Four small chevrons point the ways the stick steers.
        float a = glm::radians(90.0f * i);
        // d points outward and s is d turned a quarter, for the chevron's width: i = 0 gives d =
        // (0, -1) and s = (1, 0), i = 1 gives d = (1, 0).
        glm::vec2 d(std::sin(a), -std::cos(a)), s(-d.y, d.x);
        glm::vec2 tip = c + d * (b * 0.37f);
        // With b = 400 the tip is 148 from the centre and the back edge 124, 20 to either side, so
        // the chevron stays inside the ring's inner radius of 164.
        ring.polygon({tip, tip - d * (b * 0.06f) + s * (b * 0.05f), tip - d * (b * 0.06f) - s * (b * 0.05f)},
                     src.colour(base, "ring", "ringAlpha"));
    }
    context.write("Character/JoyStickBase.png", png(ring));

    int k = static_cast<int>(knobSize) * 2;
    EffectPicture nub(k, k);
    glm::vec2 kc(k / 2.0f);
    nub.facetedDisc(kc, k * 0.5f - 2, 10, 18, glm::vec4(src.colour(knob, "rim"), 1));
    // The fill is shifted towards smaller y, which makes the rim uneven and the knob look raised.
    // With knobSize 100, k is 200: the rim has radius 98 and the fill 80, moved by 6, leaving 12
    // of rim on one side and 24 on the other.
    nub.facetedDisc(kc - glm::vec2(0, k * 0.03f), k * 0.4f, 10, 18, glm::vec4(src.colour(knob, "fill"), 1));
    nub.disc(kc - glm::vec2(k * 0.12f, k * 0.14f), k * 0.1f, glm::vec4(src.colour(knob, "shine"), 0.9f));
    context.write("Character/JoyStickKnob.png", png(nub));

    // Makes a centred square picture at its on-screen size, half its pixel size. With
    // raycastTarget off, the picture takes no touches itself.
    auto image = [](const std::string& name, float size, const std::string& sprite) {
        return json{
            {"name", name},
            {"components", json::array({rect({size, size}),
                                        {{"type", "Image"}, {"sprite", sprite}, {"raycastTarget", false}}})}};
    };
    // The pad fills its parent and starts inactive, so the stick is hidden at first. Bottom comes
    // before Stick so that the knob is drawn over the base. json::array keeps the lists as arrays,
    // since nlohmann can read bare nested braces as an object.
    json pad = {{"name", "Pad"},
                {"active", false},
                {"components", json::array({{{"type", "RectTransform"},
                                             {"anchorMin", {0, 0}},
                                             {"anchorMax", {1, 1}},
                                             {"sizeDelta", {0, 0}}}})},
                {"children", json::array({image("Bottom", baseSize, "Character/JoyStickBase"),
                                          image("Stick", knobSize, "Character/JoyStickKnob")})}};
    // The JoyStick component finds its parts by node path, so Pad, Bottom and Stick can't be
    // renamed without changing these strings. A sortingOrder of -1 puts the stick below canvases
    // with order 0.
    context.writeJson("Character/JoyStick.prefab.json",
                      json{{"name", "JoyStick"},
                           {"layer", "UI"},
                           {"components", json::array({{{"type", "RectTransform"}},
                                                       {{"type", "Canvas"}, {"sortingOrder", -1}},
                                                       {{"type", "CanvasScaler"},
                                                        {"uiScaleMode", "ScaleWithScreenSize"},
                                                        {"referenceResolution", {750, 1334}},
                                                        {"matchWidthOrHeight", 0.5}},
                                                       {{"type", "JoyStick"},
                                                        {"m_OnPad", "Pad"},
                                                        {"m_Bottom", "Pad/Bottom"},
                                                        {"m_Stick", "Pad/Stick"}}})},
                           {"children", json::array({pad})}});
}

// Bakes the badge and three prefabs from one document, each prefab from its own section: textHud,
// collectHud and follow.
void bakeIndicators(BakeContext& context) {
    const std::string file = "hud/hud.json";
    json doc = context.readJson(file);
    ContentJson src{"content/" + file, doc};
    const json& text = src.at(doc, "textHud");
    // The width must exceed the height by more than 6, because the text gets w - h - 6 of it.
    float w = src.number(text, "width", 40, 800), h = src.number(text, "height", 20, 300);
    float icon = src.number(text, "iconSize", 8, 300);

    // A dark rounded badge under each text keeps it readable over sky, grass and bright buildings.
    int bw = static_cast<int>(w), bh = static_cast<int>(h);
    // A pill made of two discs and a rectangle, with a pixel free at the edge. At 200 by 60, r is
    // 30: discs of radius 29 sit at x = 30 and 170, and the rectangle joins them from y = 1 to 59.
    // It is painted white so that the Image's colour below sets the final tint.
    EffectPicture badge(bw, bh);
    float r = bh / 2.0f;
    badge.disc({r, r}, r - 1, glm::vec4(1));
    badge.disc({bw - r, r}, r - 1, glm::vec4(1));
    badge.polygon({{r, 1}, {bw - r, 1}, {bw - r, bh - 1.0f}, {r, bh - 1.0f}}, glm::vec4(1));
    context.write("Character/HudBadge.png", png(badge));

    // The badge is the first child, so it lies behind the icon and text. At 200 by 60 the icon's
    // centre is 34 from the left; the text is 134 wide with its centre 73 from the right, so it
    // spans 60 to 194 and keeps 6 free at the end. The icon's Image has no sprite in the prefab.
    json textHud = {
        {"name", "TextHUD"},
        {"components",
         json::array({rect({w, h}),
                      {{"type", "CanvasGroup"}, {"blocksRaycasts", false}},
                      {{"type", "TextHUD"}, {"txt", "Txt"}, {"icon", "Icon"}, {"canvasGroup", "."}}})},
        {"children",
         json::array(
             {{{"name", "Badge"},
               {"components", json::array({{{"type", "RectTransform"},
                                            {"anchorMin", {0, 0}},
                                            {"anchorMax", {1, 1}},
                                            {"sizeDelta", {0, 0}}},
                                           {{"type", "Image"},
                                            {"sprite", "Character/HudBadge"},
                                            {"color", colourJson(src.colour(text, "badge", "badgeAlpha"))},
                                            {"raycastTarget", false}}})}},
              {{"name", "Icon"},
               {"components",
                json::array({rect({icon, icon}, {0, 0.5f}, {h / 2 + 4, 0}),
                             {{"type", "Image"}, {"preserveAspect", true}, {"raycastTarget", false}}})}},
              {{"name", "Txt"},
               {"components",
                json::array({rect({w - h - 6, h}, {1, 0.5f}, {-(w - h - 6) / 2 - 6, 0}),
                             {{"type", "Text"},
                              {"text", "+1"},
                              {"fontSize", static_cast<int>(src.number(text, "fontSize", 8, 200))},
                              {"fontStyle", "Bold"},
                              {"alignment", "MiddleCenter"},
                              {"horizontalOverflow", "Overflow"},
                              {"color", colourJson(glm::vec4(src.colour(text, "text"), 1))},
                              {"raycastTarget", false}}})}}})}};
    context.writeJson("PoolPrototype/HUD/TextHUD.prefab.json", textHud);

    const json& collect = src.at(doc, "collectHud");
    float size = src.number(collect, "iconSize", 8, 300);
    // The root carries the size and the icon stretches to fill it. `jumpCurve` is passed through
    // unchanged as moveCurve, so its form in the content must be the one the component reads.
    context.writeJson(
        "PoolPrototype/HUD/CollectHUD.prefab.json",
        json{{"name", "CollectHUD"},
             {"components", json::array({rect({size, size}),
                                         {{"type", "CanvasGroup"}, {"blocksRaycasts", false}},
                                         {{"type", "CollectHUD"},
                                          {"icon", "Icon"},
                                          {"canvasGroup", "."},
                                          {"moveCurve", src.at(collect, "jumpCurve")}}})},
             {"children", json::array({{{"name", "Icon"},
                                        {"components", json::array({{{"type", "RectTransform"},
                                                                     {"anchorMin", {0, 0}},
                                                                     {"anchorMax", {1, 1}},
                                                                     {"sizeDelta", {0, 0}}},
                                                                    {{"type", "Image"},
                                                                     {"preserveAspect", true},
                                                                     {"raycastTarget", false}}})}}})}});

    const json& follow = src.at(doc, "follow");
    // This canvas is written without children; `height` from the content becomes the component's
    // followHeight.
    context.writeJson(
        "Character/PlayerTextHud.prefab.json",
        json{{"name", "PlayerTextHud"},
             {"components", json::array({rect({200, 200}),
                                         {{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
                                         {{"type", "WorldCanvasRenderer"}},
                                         {{"type", "FaceCamera"}},
                                         {{"type", "PlayerTextHud"},
                                          {"followHeight", src.number(follow, "height", 0, 10)}}})}});
}

}  // namespace

// The two halves read different documents and write different files, so their order doesn't
// matter.
void bakeHud(BakeContext& context) {
    bakeJoyStick(context);
    bakeIndicators(context);
}

}  // namespace content_bake
