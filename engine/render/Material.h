#pragma once
// How a surface is drawn: a shader name, a colour, a main texture with offset and scale, named
// float, vector and colour properties and a transparency switch. The shader reads the properties
// by name ("_Color" is the colour, "_MainTex_ST" packs the main texture's scale and offset as
// (scale.x, scale.y, offset.x, offset.y), as effect code sets them). Materials are values: copy
// one to get an independent instance; renderers share them through shared_ptr.
//
// Built-in shaders: "Standard" (lit), "Unlit", "Transparent" (unlit, blended); for the 2D pass
// "UI" (the default), "UI/Gray" and "UI/HoleMask" (see ShaderLibrary.cpp for their properties).
// Others can be registered with ShaderLibrary.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
  public:
    explicit Material(std::string shader = "Standard");
    static std::shared_ptr<Material> create(std::string shader = "Standard");

    const std::string& shader() const { return shader_; }
    // Switching to "Transparent" also switches blending on, as creating with it does.
    void setShader(std::string shader);

    // the main colour and texture
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }
    // Null means the shared white texture.
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
    glm::vec2 mainTextureScale() const;
    void setMainTextureScale(glm::vec2 scale);
    glm::vec2 mainTextureOffset() const;
    void setMainTextureOffset(glm::vec2 offset);

    // named properties; a missing one reads as the fallback ("_Color" as white, "_MainTex_ST" as
    // scale 1 and offset 0)
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name, float fallback = 0) const;
    bool hasFloat(std::string_view name) const;
    void setVector(std::string_view name, const glm::vec4& value);
    glm::vec4 getVector(std::string_view name) const;
    bool hasVector(std::string_view name) const;
    // Colours and vectors share one table, as shaders see both as four floats.
    void setColor(std::string_view name, const Color& value) { setVector(name, value); }
    Color getColor(std::string_view name) const { return getVector(name); }

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, glm::vec4, std::less<>>& vectors() const { return vectors_; }

    // Transparent materials draw after the opaque ones, far to near, blended, without writing depth.
    bool transparent() const { return transparent_; }
    void setTransparent(bool on) { transparent_ = on; }
    // Draw order inside the opaque and the transparent group; lower first.
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    // Back faces are culled unless this is on (quads seen from both sides, lines).
    bool doubleSided() const { return doubleSided_; }
    void setDoubleSided(bool on) { doubleSided_ = on; }

  private:
    std::string shader_;
    std::shared_ptr<Texture> mainTexture_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> vectors_;
    bool transparent_ = false;
    bool doubleSided_ = false;
    int renderQueue_ = 0;
};

}  // namespace engine
