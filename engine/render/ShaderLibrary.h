#pragma once
// Shader sources by name. Sources are written once in the common subset of GLSL 3.30 core and
// GLSL ES 3.00; the backend puts the version line (and, for ES, default precisions) in front.
//
// Mesh shaders get the vertex inputs aPosition (location 0), aNormal (1), aUv (2), aColor (3)
// and the uniforms uModel, uViewProj, uNormalMatrix, uScreenSize, uTime, _MainTex, _MainTex_ST,
// _Color, and for lit shaders uAmbient, uDirLightDir, uDirLightColor, uPointCount,
// uPointPosRange[8], uPointColor[8]. 2D shaders get aPosition (vec2, 0), aUv (2), aColor (3),
// uProjection, uScreenSize, uTime, _MainTex. Every material property whose name matches a
// uniform of the shader is set each draw.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderKind { Mesh, Canvas };

struct ShaderSource {
    ShaderKind kind = ShaderKind::Mesh;
    std::string vertex;
    std::string fragment;
};

class ShaderLibrary {
  public:
    // Replaces a shader of the same name (the backend recompiles it on next use).
    static void registerShader(const std::string& name, ShaderSource source);
    static std::optional<ShaderSource> find(std::string_view name);
    static std::vector<std::string> names();
    // Changes on every registration, so a backend knows its compiled programs may be stale.
    static std::uint64_t revision();
    // The text put in front of every source.
    static std::string prelude(bool es);
};

}  // namespace engine
