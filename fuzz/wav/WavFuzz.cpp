// Feeds arbitrary bytes to the WAV header reader. A header it accepts must describe a sound that
// could exist: channels and rate positive, a finite length that agrees with the frame count, and
// no more frames than the file has bytes for (a frame is at least one byte).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/AudioClip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    engine::WavInfo info;
    std::string error;
    if (!engine::AudioClip::parseWav(bytes, info, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (info.channels <= 0 || info.frequency <= 0) std::abort();
    if (!std::isfinite(info.lengthSeconds) || info.lengthSeconds < 0) std::abort();
    if (info.frames > size) std::abort();
    double expected = static_cast<double>(info.frames) / info.frequency;
    if (std::fabs(expected - info.lengthSeconds) > 1e-9 * (1 + expected)) std::abort();
    return 0;
}
