#include "engine/render/RenderRegistry.h"

namespace engine {

RenderRegistry& RenderRegistry::get() {
    static RenderRegistry registry;
    return registry;
}

}  // namespace engine
