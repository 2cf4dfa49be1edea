#pragma once
// Gives the memory freed after a burst of loading back to the system. Loading a level or a screen
// reads files into buffers and decodes them into more, all dropped once the objects are built; the
// allocator keeps those pages for later, so the resident size would stay at the loading peak. Once
// a second of frames has passed without a file load, the free pages go back (glibc's
// malloc_trim; elsewhere nothing happens).

#include <cstdint>
#include <functional>

#include "engine/core/System.h"

namespace engine {

class MemoryTrimSystem : public System {
  public:
    static constexpr int kQuietFrames = 30;

    // `trim` gives the free pages back; the default is the C library's.
    explicit MemoryTrimSystem(std::function<void()> trim = releaseFreeMemory);
    void onEndOfFrame() override;
    int trims() const { return trims_; }

    static void releaseFreeMemory();

  private:
    std::function<void()> trim_;
    std::uint64_t seenLoads_ = 0;
    int quietFrames_ = 0;
    bool pending_ = false;
    int trims_ = 0;
};

}  // namespace engine
