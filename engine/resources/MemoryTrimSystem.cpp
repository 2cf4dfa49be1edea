#include "engine/resources/MemoryTrimSystem.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/resources/Resources.h"

namespace engine {

MemoryTrimSystem::MemoryTrimSystem(std::function<void()> trim) : trim_(std::move(trim)) {}

void MemoryTrimSystem::onEndOfFrame() {
    const std::uint64_t loads = Resources::fileLoads();
    if (loads != seenLoads_) {
        // Still loading: wait until it settles, so one trim follows a whole level.
        seenLoads_ = loads;
        pending_ = true;
        quietFrames_ = 0;
        return;
    }
    if (!pending_ || ++quietFrames_ < kQuietFrames) return;
    pending_ = false;
    ++trims_;
    if (trim_) trim_();
}

void MemoryTrimSystem::releaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
