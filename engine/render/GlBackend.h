#pragma once
// The OpenGL 3.3 core backend (through libepoxy). Needs a current context when created, used and
// destroyed. Meshes and textures are uploaded on first use and again when their version changes
// (unreadable ones give up their CPU copy then); GPU copies of meshes and textures that nobody
// holds any more are freed at the end of a frame.
// Shaders are compiled on first use (shaders with the same source share one program); one that
// fails to compile is reported once and drawn with the unlit shader instead.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

class GlBackend : public RenderBackend {
  public:
    // `es`: compile the shaders as GLSL ES 3.00 (a GLES 3 context, or a desktop one that accepts it).
    explicit GlBackend(bool es = false);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void render(const FrameData& frame) override;
    bool readPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;
    std::string name() const override { return "opengl"; }

    // Compiles and links a source; false and the driver's message when it fails.
    bool compile(const ShaderSource& source, std::string& error);
    // GL_VERSION and GL_RENDERER of the current context.
    static std::string describeContext();

    size_t meshesOnGpu() const { return meshes_.size(); }
    size_t texturesOnGpu() const { return textures_.size(); }
    size_t programsLinked() const;

  private:
    struct Program;
    struct GpuMesh;
    struct GpuTexture;

    Program* program(const std::string& shader, ShaderKind kind);
    // A program already linked from this very source, if any.
    Program* linkedFrom(const ShaderSource& source) const;
    std::string nameOf(const Program* program) const;
    GpuMesh* upload(Mesh& mesh);
    // Uploads on first use and after a change; an unreadable texture's pixels go once there.
    unsigned textureName(Texture& texture);
    void uploadPixels(const Texture& texture);
    void drawPass(const CameraPass& pass, const FrameData& frame);
    void drawItem(const DrawItem& item, const CameraPass& pass, const FrameData& frame, Program*& bound);
    void drawOverlay(const Canvas2D& canvas, const FrameData& frame);
    void setMaterialUniforms(Program& p, const Material* material);
    void sweep();
    // The picture of a screen that differs from the display is drawn here first, then scaled in.
    void bindTarget(const FrameData& frame);
    void showTarget(const FrameData& frame);
    void dropTarget();

    bool es_ = false;
    std::uint64_t shaderRevision_ = 0;
    std::map<std::string, std::unique_ptr<Program>, std::less<>> programs_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> textures_;
    unsigned canvasVao_ = 0, canvasVbo_ = 0, canvasEbo_ = 0;
    int width_ = 0, height_ = 0;
    unsigned targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool drawnOffscreen_ = false;
};

}  // namespace engine
