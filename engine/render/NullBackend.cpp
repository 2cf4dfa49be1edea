/*
 * Counts the frames it is given and draws nothing.
 */
#include "engine/render/RenderBackend.h"

namespace engine {

void NullBackend::render(const FrameData&) {
    ++frames_;
}

}  // namespace engine
