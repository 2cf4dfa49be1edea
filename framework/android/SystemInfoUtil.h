#pragma once
// What the game asks about the graphics hardware. The renderer reports its device name and video
// memory with SetGraphicsDevice when it starts (and ClearGraphicsDevice when it stops); without a
// running renderer both are empty, and IsGpuSupportBlur answers false.

#include <string>

namespace BaseFramework {

class SystemInfoUtil {
  public:
    // Whether the device can afford the blur effect: an Adreno of series 500 or later, or any
    // other device with at least 1024 MB of graphics memory.
    static bool IsGpuSupportBlur();

    static void SetGraphicsDevice(std::string name, int memoryMegabytes);
    static void ClearGraphicsDevice();
    static const std::string& graphicsDeviceName();
    static int graphicsMemorySize();
};

}  // namespace BaseFramework
