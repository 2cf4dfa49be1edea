/*
 * Holds the built-in shader texts and a process-wide table that maps names to sources. The table
 * fills itself with the built-ins on first use; registerShader() then adds or replaces entries and
 * raises the revision, which a reader can compare with the one it last saw. The texts carry no
 * version line, so prelude() has to go in front of them before they compile.
 */
#include "engine/render/ShaderLibrary.h"

namespace engine {
namespace {

// _MainTex_ST scales by xy, then shifts by zw: a uv of (0.5, 0.5) with (2, 2, 0.25, 0) becomes
// (1.25, 1). The normal may leave here with any length, and interpolation changes it again, so the
// lit fragment shader normalizes it.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// uDirLightDir points the way the light travels, hence the minus sign. A point light fades with
// the square of the remaining range: at distance 5 with range 10, fade is 0.5 and the light counts
// a quarter. The 0.0001 floors keep a zero range or a light exactly on the surface from dividing
// by zero. Emission is added after lighting, so it shows in the dark. The 8 in the loop must match
// both array sizes.
constexpr const char* kStandardFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec3 uAmbient;
uniform vec3 uDirLightDir;
uniform vec3 uDirLightColor;
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
out vec4 fragColor;
void main() {
    vec4 base = texture(_MainTex, vUv) * _Color * vColor;
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uDirLightColor * max(dot(n, -uDirLightDir), 0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosRange[i].xyz - vWorldPos;
        float dist = length(toLight);
        float fade = clamp(1.0 - dist / max(uPointPosRange[i].w, 0.0001), 0.0, 1.0);
        light += uPointColor[i] * fade * fade * max(dot(n, toLight / max(dist, 0.0001)), 0.0);
    }
    fragColor = vec4(base.rgb * light + _EmissionColor.rgb, base.a);
}
)";

constexpr const char* kUnlitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUv) * _Color * vColor;
}
)";

// Location 1 is skipped because 2D vertices have no normal; uv and colour keep the locations they
// have for meshes.
constexpr const char* kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kCanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUv) * vColor;
}
)";

// Greys a picture: _Factor1 sets the brightness (5 keeps it, lower darkens in fifths) and
// _Factor2 how much of the original colour stays (0 none, 1 all).
constexpr const char* kGrayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform float _Factor1;
uniform float _Factor2;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vUv) * vColor;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    vec3 rgb = mix(vec3(grey), c.rgb, clamp(_Factor2, 0.0, 1.0)) * (_Factor1 / 5.0);
    fragColor = vec4(rgb, c.a);
}
)";

// Dims everything with _Color except a round hole: centre _Origin.xy pixels from the screen's
// centre, diameter _Origin.z pixels, with a soft rim of a tenth of the diameter.
constexpr const char* kHoleMaskFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
uniform vec4 _Origin;
uniform vec2 uScreenSize;
out vec4 fragColor;
void main() {
    vec2 centre = floor(uScreenSize * 0.5) + _Origin.xy;
    float radius = max(_Origin.z * 0.5, 0.0);
    float rim = max(radius * 0.2, 1.0);
    float d = distance(gl_FragCoord.xy, centre);
    float outside = smoothstep(radius - rim, radius, d);
    fragColor = vec4(_Color.rgb, _Color.a * outside * vColor.a);
}
)";

struct Library {
    // The transparent comparator std::less<> lets find() look up a string_view without building a
    // string.
    std::map<std::string, ShaderSource, std::less<>> shaders;
    // Starts at 1, so a reader can use 0 for "nothing seen yet".
    std::uint64_t revision = 1;
    Library() {
        shaders["Standard"] = {ShaderKind::Mesh, kMeshVertex, kStandardFragment};
        shaders["Unlit"] = {ShaderKind::Mesh, kMeshVertex, kUnlitFragment};
        // The same sources as "Unlit", so the shader text itself makes no difference between the
        // two names.
        shaders["Transparent"] = {ShaderKind::Mesh, kMeshVertex, kUnlitFragment};
        shaders["UI"] = {ShaderKind::Canvas, kCanvasVertex, kCanvasFragment};
        shaders["UI/Gray"] = {ShaderKind::Canvas, kCanvasVertex, kGrayFragment};
        shaders["UI/HoleMask"] = {ShaderKind::Canvas, kCanvasVertex, kHoleMaskFragment};
    }
};

Library& library() {
    // Built on first call, so a registration made during another file's static initialization
    // still finds the built-ins in place and is not overwritten by them later.
    static Library lib;
    return lib;
}

}  // namespace

void ShaderLibrary::registerShader(const std::string& name, ShaderSource source) {
    library().shaders[name] = std::move(source);
    // Raised even when the new source equals the old one; the texts are not compared.
    ++library().revision;
}

std::optional<ShaderSource> ShaderLibrary::find(std::string_view name) {
    auto& s = library().shaders;
    auto it = s.find(name);
    if (it == s.end()) return std::nullopt;
    // Returns a copy, so the caller's source stays valid when the name is registered again.
    return it->second;
}

std::vector<std::string> ShaderLibrary::names() {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted by character code, "UI" before "UI/Gray".
    for (auto& [name, _] : library().shaders) out.push_back(name);
    return out;
}

std::uint64_t ShaderLibrary::revision() {
    return library().revision;
}

std::string ShaderLibrary::prelude(bool es) {
    // GLSL wants the version directive before other code, so this text must come first. ES
    // fragment shaders have no default float precision and would not compile without the precision
    // line.
    if (es) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

}  // namespace engine
