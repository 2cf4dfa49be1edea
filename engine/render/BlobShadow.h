#pragma once
// A soft dark disc on the ground under its object, so a player can judge where a moving object
// is. The ground is the horizontal plane at `groundHeight`; the disc fades out as the object rises
// to `fadeHeight` above it, and vanishes below the ground.

#include "engine/render/Renderer.h"

namespace engine {

class BlobShadow : public ComponentBase<BlobShadow, Renderer> {
  public:
    BlobShadow();

    float size = 1;        // diameter on the ground
    float opacity = 0.5f;  // darkness when the object touches the ground
    float groundHeight = 0;
    float fadeHeight = 6;

    // The disc's darkness for the object's current height (0 draws nothing).
    float currentOpacity() const;
    void collect(const Camera& camera, const Frustum& frustum, std::vector<DrawItem>& out) override;

    // The shared soft-disc texture.
    static const std::shared_ptr<Texture>& discTexture();
};

}  // namespace engine
