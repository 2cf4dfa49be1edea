/*
 * Turns hex colour text into float colours by way of bytes, which colorFromBytes() scales to 0..1.
 */
#include "engine/render/Color.h"

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the form without alpha is opaque.
    int bytes[4] = {0, 0, 0, 255};
    // i steps over digit pairs, reaching 6 (alpha) only with nine characters; "#ff8000" gives 255,
    // 128, 0, 255.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = hi * 16 + lo;
    }
    return colorFromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color colorFromBytes(int r, int g, int b, int a) {
    return Color(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)) /
           255.0f;
}

}  // namespace engine
