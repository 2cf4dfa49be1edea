/*
 * Keeps a surface's shader parameters by name in two tables, one for floats and one for
 * four-component vectors. Getters never insert: a name that was not set reads as a default worked
 * out on the spot. The texture scale and offset accessors are views onto one packed vector, so
 * they go through getVector() and setVector().
 */
#include "engine/render/Material.h"

namespace engine {
namespace {

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTexST = "_MainTex_ST";

}  // namespace

Material::Material(std::string shader) : shader_(std::move(shader)) {
    // The transparent shader implies blending; the flag can still be changed afterwards.
    transparent_ = shader_ == "Transparent";
}

// Only a switch to "Transparent" touches the flag; after leaving it, blending stays on until
// setTransparent(false).
void Material::setShader(std::string shader) {
    shader_ = std::move(shader);
    if (shader_ == "Transparent") transparent_ = true;
}

std::shared_ptr<Material> Material::create(std::string shader) {
    return std::make_shared<Material>(std::move(shader));
}

glm::vec2 Material::mainTextureScale() const {
    glm::vec4 st = getVector(kMainTexST);
    return {st.x, st.y};
}

void Material::setMainTextureScale(glm::vec2 scale) {
    // Read first so that the offset survives: (1, 1, 0.5, 0) with scale (2, 2) becomes (2, 2, 0.5,
    // 0).
    glm::vec4 st = getVector(kMainTexST);
    setVector(kMainTexST, {scale.x, scale.y, st.z, st.w});
}

glm::vec2 Material::mainTextureOffset() const {
    glm::vec4 st = getVector(kMainTexST);
    return {st.z, st.w};
}

void Material::setMainTextureOffset(glm::vec2 offset) {
    glm::vec4 st = getVector(kMainTexST);
    setVector(kMainTexST, {st.x, st.y, offset.x, offset.y});
}

void Material::setFloat(std::string_view name, float value) {
    // The map's transparent comparison looks up a string_view directly, so a std::string is built
    // only for a new name.
    auto it = floats_.find(name);
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(name), value);
}

float Material::getFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::hasFloat(std::string_view name) const {
    return floats_.find(name) != floats_.end();
}

void Material::setVector(std::string_view name, const glm::vec4& value) {
    auto it = vectors_.find(name);
    if (it != vectors_.end())
        it->second = value;
    else
        vectors_.emplace(std::string(name), value);
}

glm::vec4 Material::getVector(std::string_view name) const {
    auto it = vectors_.find(name);
    if (it != vectors_.end()) return it->second;
    if (name == kColor) return colors::white;
    if (name == kMainTexST) return {1, 1, 0, 0};
    return glm::vec4(0.0f);
}

// Tells a stored value from a default: false for "_Color" until it is set, though getVector()
// returns white.
bool Material::hasVector(std::string_view name) const {
    return vectors_.find(name) != vectors_.end();
}

}  // namespace engine
