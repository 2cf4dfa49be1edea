/*
 * Keeps the renderer's device name and memory size in one shared record and judges from them
 * whether blur is affordable. IsGpuSupportBlur reads what SetGraphicsDevice stored last.
 */
#include "framework/android/SystemInfoUtil.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "framework/core/Log.h"

namespace BaseFramework {
namespace {

struct GraphicsDevice {
    std::string name;
    int memory = 0;
};

GraphicsDevice& device() {
    static GraphicsDevice d;
    return d;
}

// The last blank-separated piece as a decimal integer, if it is one.
bool lastNumber(const std::string& name, long long& number) {
    // Splits on whitespace, so "Adreno (TM) 540" leaves "540".
    std::istringstream words(name);
    std::string piece, last;
    while (words >> piece) last = piece;
    if (last.empty()) return false;
    const char* begin = last.data();
    const char* end = last.data() + last.size();
    if (*begin == '+') ++begin;  // .NET's integer parse takes a leading sign
    if (begin == end) return false;
    auto [ptr, ec] = std::from_chars(begin, end, number);
    // The whole piece has to be a number: "540v2" stops early and an overflowing value sets ec, so
    // both answer false.
    return ec == std::errc() && ptr == end;
}

}  // namespace

bool SystemInfoUtil::IsGpuSupportBlur() {
    const GraphicsDevice& d = device();
    Log::I("SystemInfoUtil", "graphicsDeviceName:" + d.name);
    if (d.name.empty()) return false;
    long long series = 0;
    // A trailing number decides alone: "Adreno (TM) 430" answers false whatever its memory. An
    // Adreno name without one falls through to the memory test.
    if (d.name.find("Adreno") != std::string::npos && lastNumber(d.name, series)) return series >= 500;
    return d.memory >= 1024;
}

void SystemInfoUtil::SetGraphicsDevice(std::string name, int memoryMegabytes) {
    device() = {std::move(name), memoryMegabytes};
}

void SystemInfoUtil::ClearGraphicsDevice() {
    device() = {};
}

const std::string& SystemInfoUtil::graphicsDeviceName() {
    return device().name;
}

int SystemInfoUtil::graphicsMemorySize() {
    return device().memory;
}

}  // namespace BaseFramework
