#pragma once
// What the renderer hands to a backend each frame, and the backend interface itself. The GL
// backend draws it; the null backend (headless runs) only keeps the counts, so everything above
// the backend runs the same without a GPU.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Color.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Light.h"

namespace engine {

struct PointLightData {
    glm::vec3 position{0.0f};
    float range = 10;
    glm::vec3 color{1.0f};  // colour times intensity
};

struct LightingData {
    glm::vec3 ambient{0.0f};
    bool hasDirectional = false;
    glm::vec3 directionalDirection{0, -1, 0};  // the way the light travels
    glm::vec3 directionalColor{0.0f};          // colour times intensity
    std::vector<PointLightData> points;        // at most Light::kMaxPointLights
};

struct CameraPass {
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 eye{0.0f};
    CameraClear clear = CameraClear::SolidColor;
    Color clearColor = colors::black;
    std::vector<DrawItem> opaque;       // in drawing order
    std::vector<DrawItem> transparent;  // in drawing order (far to near)
};

struct FrameData {
    int width = 1, height = 1;  // the screen the frame is drawn for
    // The display it goes to and where on it the picture lies; a display that differs from the
    // screen gets the picture drawn at the screen's size and scaled into `shown`.
    int displayWidth = 1, displayHeight = 1;
    Rect shown{0, 0, 1, 1};
    LightingData lighting;
    std::vector<CameraPass> passes;  // in order of camera depth
    const Canvas2D* overlay = nullptr;
    double time = 0;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void render(const FrameData& frame) = 0;
    // The picture just drawn, RGBA rows top first; false when the backend has none.
    virtual bool readPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) = 0;
    virtual std::string name() const = 0;
};

// Draws nothing; counts frames and what they held.
class NullBackend : public RenderBackend {
  public:
    void render(const FrameData& frame) override;
    bool readPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    std::string name() const override { return "null"; }
    std::int64_t frames() const { return frames_; }

  private:
    std::int64_t frames_ = 0;
};

}  // namespace engine
