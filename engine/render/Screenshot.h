#pragma once
// PNG files of RGBA pictures (rows top first), for screenshots and test output.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False and a message when the size does not match the bytes or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine
